// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The steps on the disk that a save and a restore share: the save opened
// alone and checked against the image the editor holds, the backup of that
// image, and the complete new image put in the save's place.

#include "savefile/saveresult.h"
#include "state/savedocument.h"
#include "system/fileaccess.h"

#include <QString>
#include <functional>
#include <memory>
#include <span>

namespace savesteps {

savewriter::SaveResult& fail(savewriter::SaveResult& result, savewriter::SaveStatus status,
                             const fileaccess::Status& why = {});

// The save as a writer holds it: its name, the file it opens and replaces
// (empty where only writes in place keep it, see FileSystem::replaceTarget),
// that file opened alone, and what the system said of it then.
struct HeldSave {
    fileaccess::Path path;
    fileaccess::Path target;
    std::unique_ptr<fileaccess::WritableFile> file;
    fileaccess::FileInfo opened;
};

// Opens the save alone, resolving a symlink once, before the open, so that
// the lock, the check and the replace all concern one file. False, with the
// result failed, when it cannot.
bool holdAlone(fileaccess::FileSystem& files, const QString& savename, HeldSave& save,
               savewriter::SaveResult& result);

// Whether the held file is exactly the document's image. The bytes read are
// kept in `read`: equal to the kept image, they are a copy of it for the
// caller to use. False, with the result failed, when it is not.
bool holdsTheImage(HeldSave& save, const SaveDocument& state, fileaccess::Bytes& read,
                   savewriter::SaveResult& result);

// Closes the held save whatever happened, so that it is not left locked.
// After writes in place a failed close can still mean lost data; after a
// replace the handle is the old file's, which no longer matters.
void letGo(HeldSave& save, savewriter::SaveResult& result);

// From n on, the first number whose backup name nothing has taken.
fileaccess::Status firstFreeBackup(fileaccess::FileSystem& files, const QString& savename, int& n);

// A backup of the checked image beside the save, made like the held file,
// under the first free number; result.backupName says which.
fileaccess::Status makeBackup(fileaccess::FileSystem& files, std::span<const uint8_t> image,
                              const QString& savename, const HeldSave& save,
                              savewriter::SaveResult& result);

// Whether the file holds exactly `image`, read back after writes in place:
// a file system may report a write done that it stored wrong.
fileaccess::Status holdsTheImageWritten(fileaccess::ReadableFile& file,
                                        std::span<const uint8_t> image);

// After writes in place that failed, what the file holds, or that it is
// unknown, goes into the result for the next save to check.
void keepWhatTheFileHolds(fileaccess::WritableFile& save, savewriter::SaveResult& result);

// Writes into the held save itself, where no new file can stand in for it;
// true when all went in. Sets result.inPlace and fails the result otherwise.
using WriteInPlace = std::function<bool(fileaccess::WritableFile&, savewriter::SaveResult&)>;

// Puts the complete image in the save's place by a new file beside its
// target, or, where none can stand in for it, by `inPlace`. True when the
// save holds the image. The file it replaces is removed only while it is
// still `checked`, the image the save held at the check; what another
// program wrote into it meanwhile is kept (result.anotherProgramsWrite).
bool putInPlace(fileaccess::FileSystem& files, HeldSave& save, std::span<const uint8_t> checked,
                std::span<const uint8_t> image, const WriteInPlace& inPlace,
                savewriter::SaveResult& result);

} // namespace savesteps
