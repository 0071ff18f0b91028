// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a save, and the steps on the disk it shares with the restore, did.

#include "system/bytes.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace savewriter {

enum class SaveStatus {
    Saved,
    BackupFailed,   // the backup could not be made; nothing was written
    OpenFailed,     // the save could not be opened alone or read; nothing was written
    FileChanged,    // the file is no longer the one that was loaded; nothing was written
    ListDoesNotFit, // the item list would run past the end of the file; nothing was written
    NotReadBack,    // the file written would not open as the document shows; nothing was written
    NotWritten,     // the new file could not be made or put in place; the save is as it was
    WriteFailed,    // writing, flushing or closing failed; the file may be half written
    // The save is complete under its name, but the file that was there could
    // not be put back and lies under the temporary name `stranded`.
    Stranded,
    // The file is not the image kept, which an earlier save that failed left
    // unknown; nothing was written.
    EarlierSaveFailed,
};

// A temporary file a save made and could not remove, and why.
struct Leftover {
    QString path;
    QString reason;
    bool operator==(const Leftover&) const = default;
};

struct SaveResult {
    SaveStatus status = SaveStatus::Saved;
    QString backupName;   // the backup made or attempted, else empty
    QString reason;       // the system's reason, when it gave one
    bool inPlace = false; // written field by field into the save, not replaced by a new file
    // After a save: why the system could not confirm that the save or its
    // backup is on the disk, else empty.
    QString unconfirmed;
    // Every temporary file the save made and could not remove, in the order
    // they were left.
    QList<Leftover> leftovers;
    // For NotReadBack: what the next open would show otherwise, a line each.
    QStringList differences;
    // For Stranded: where the file that was under the name lies, and whether
    // it is known to be another program's rather than perhaps the old save.
    QString stranded;
    bool strandedIsOther = false;
    // Once the image is in place: where the bytes lie that another program
    // wrote into the save in place, without a lock, after the check, kept
    // under a name of their own; else empty.
    QString anotherProgramsWrite;
    // After writes in place that failed and a file that could not be read
    // back: what it holds is unknown.
    bool imageUnknown = false;
    // Once the file holds the edited image (even when closing it then
    // failed), that image: the one the next save checks. Else empty.
    fileaccess::Bytes image;
};

} // namespace savewriter
