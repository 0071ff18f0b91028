// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Writes the edited values back into the save they were loaded from. Only the
// fields the editor shows are written; every other byte of the file stays.

#include "fileaccess.h"
#include "savedocument.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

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

// Whether a save writes the item list back: it must hold an ordinary entry,
// and no more of them than `bag` can take.
bool writesItemList(const SaveDocument& state);

QString backupNameFor(const QString& savename, int n);

// savename + ".ba" + N for the first N from 1 upward that nothing has taken
// in any form (a gap is filled); or, with the system's reason, the first name
// it could not look up, which ends the search.
struct BackupName {
    QString name;
    fileaccess::Status status;
};
BackupName nextBackupName(fileaccess::FileSystem& files, const QString& savename);

// The kept image with the edited values written into it, as a save writes
// it; nothing when a save refuses it: the item list would run past the end
// of the file, or the image would not open as the document shows.
std::optional<fileaccess::Bytes> savedImage(const SaveDocument& state);

// Writes the document into the save at `savename`, after a backup of the
// checked file when asked. The save goes ahead only while the file holds
// exactly the document's image, and only when the image it would write opens
// again as the document shows; the image written is returned, for the
// caller to keep for the next save.
SaveResult writeSave(fileaccess::FileSystem& files, const SaveDocument& document,
                     const QString& savename, bool backup);

// The refusal a save of the document at `savename` would meet before it
// writes anything, a backup included, looked for without writing: the file
// cannot be held alone, is no longer the document's image, or the image
// would not fit or open as the document shows. Saved where none is found now.
SaveResult checkSave(fileaccess::FileSystem& files, const SaveDocument& document,
                     const QString& savename);

// Takes into the document what a save left on the disk: the image it wrote
// or read back, for the next save to check, or that it is unknown.
void keepWhatWasWritten(SaveDocument& document, SaveResult& result);

} // namespace savewriter
