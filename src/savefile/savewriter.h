// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Writes the edited values back into the save they were loaded from. Only the
// fields the editor shows are written; every other byte of the file stays.

#include "savefile/saveresult.h"
#include "state/savedocument.h"
#include "system/fileaccess.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace savewriter {

// Whether a save writes the item list back: it must hold an ordinary entry,
// and no more of them than `bag` can take.
bool writesItemList(const SaveDocument& state);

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
