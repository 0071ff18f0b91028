// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Puts a listed backup's bytes in the place of the save, after a backup of
// the save as it is, by the steps and with the checks of a save.

#include "savefile/backups.h"
#include "savefile/saveresult.h"
#include "state/savedocument.h"
#include "system/fileaccess.h"

#include <QString>

namespace restore {

enum class RestoreStatus {
    Restored,
    // The backup did not read as a save when it was listed; nothing was done.
    NotASave,
    // The backup is no longer the file listed: changed, replaced, gone, or
    // no longer a save (`reason` says why where the system gave one);
    // nothing was done.
    BackupChanged,
    // The backup could not be opened or read (`reason` says why); nothing
    // was done.
    BackupUnreadable,
    // Only writes into the save itself could restore it (as a save would
    // write there), and the backup's size is not the save's: after the backup
    // of the save (`steps.backupName`), nothing was written.
    SizeDiffers,
    // A step a save takes failed; `steps` says which as a save's result does:
    // OpenFailed, FileChanged, EarlierSaveFailed, BackupFailed, NotWritten,
    // WriteFailed, Stranded.
    SaveFailed,
};

struct RestoreResult {
    RestoreStatus status = RestoreStatus::Restored;
    // For BackupChanged and BackupUnreadable, the system's reason where it
    // gave one.
    QString reason;
    // The backup of the save as it was (`backupName`, made or attempted) and
    // the replace, as a save reports them: `status` is Saved once the save
    // holds the backup's bytes, and `image` is then those bytes. After writes
    // in place that failed, the save's image is unknown (`imageUnknown`).
    savewriter::SaveResult steps;
};

// Whether `backup` can be restored, before the restore is asked: a backup
// listed but not yet read is read first (and `backup` then says what it
// holds), and must still be the file listed. Restored when it can be, else
// NotASave, BackupChanged or BackupUnreadable; nothing is written.
RestoreResult readBeforeRestore(fileaccess::FileSystem& files, backups::Backup& backup);

// Restores `backup` into the save at `savename` that `document` was read
// from (its `saveimage` is what the file held at the open or the last
// save). In order: the backup is read and must be the file listed, whose
// bytes it puts in place; the save is opened alone and must hold exactly the
// document's image; that image is backed up as a save backs it up, under the
// next free number; then the backup's bytes take the save's place as a
// save's image does. The caller opens the save again after it.
RestoreResult restoreBackup(fileaccess::FileSystem& files, const SaveDocument& document,
                            const QString& savename, const backups::Backup& backup);

} // namespace restore
