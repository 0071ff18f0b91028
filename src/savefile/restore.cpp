// SPDX-License-Identifier: GPL-3.0-or-later
#include "savefile/restore.h"

#include "savefile/qtpaths.h"
#include "savefile/saveloader.h"
#include "savefile/savesteps.h"

namespace restore {
namespace {

using fileaccess::Status;
using savewriter::SaveStatus;

RestoreResult& refuse(RestoreResult& result, RestoreStatus status, const QString& reason = {})
{
    result.status = status;
    result.reason = reason;
    return result;
}

// A backup that is gone, or whose name now leads to another kind of file or
// a shorter one, is no longer the file listed; any other failure is the
// read's own, with the system's reason.
RestoreResult& refuseTheRead(RestoreResult& result, const Status& failed)
{
    const bool changed = failed.error == fileaccess::Error::NotFound ||
                         failed.error == fileaccess::Error::NotAFile ||
                         failed.error == fileaccess::Error::PastEnd;
    return refuse(result, changed ? RestoreStatus::BackupChanged : RestoreStatus::BackupUnreadable,
                  fileaccess::reasonText(failed));
}

// The backup's bytes, read once, when it is still the file that was listed:
// the same file, of the same size and bytes, read as a save. What is put in
// place is what was checked, so a change after the read does not matter.
bool readAsListed(fileaccess::FileSystem& files, const backups::Backup& backup,
                  fileaccess::Bytes& image, RestoreResult& result)
{
    Status opened;
    const auto file = files.openShared(fileaccess::toPath(backup.path), opened);
    if (!file) {
        refuseTheRead(result, opened);
        return false;
    }
    fileaccess::FileInfo info;
    if (const Status described = file->info(info); !described) {
        refuseTheRead(result, described);
        return false;
    }
    if (info.identity != backup.identity || info.size != backup.size) {
        refuse(result, RestoreStatus::BackupChanged);
        return false;
    }
    // Read here rather than by the loader, so that the system's kind of
    // failure tells a shorter file from a read that failed.
    fileaccess::Bytes bytes(std::size_t(info.size));
    if (const Status read = file->readAt(0, bytes.data(), bytes.size()); !read) {
        refuseTheRead(result, read);
        return false;
    }
    saveloader::LoadResult loaded = saveloader::loadImage(std::move(bytes));
    if (loaded.status != saveloader::LoadStatus::Loaded ||
        backups::fingerprint(loaded.document.saveimage) != backup.bytesPrint) {
        refuse(result, RestoreStatus::BackupChanged);
        return false;
    }
    image = std::move(loaded.document.saveimage);
    return true;
}

// Where only writes into the save keep it as it is, the whole image goes in
// at once; a save of another size would need a cut, which the file layer
// does not make.
bool writeWholeInPlace(fileaccess::WritableFile& save, int64_t size, std::span<const uint8_t> image,
                       RestoreResult& result)
{
    savewriter::SaveResult& steps = result.steps;
    steps.inPlace = true;
    if (int64_t(image.size()) != size) {
        result.status = RestoreStatus::SizeDiffers;
        savesteps::fail(steps, SaveStatus::NotWritten);
        return false;
    }
    Status status = save.writeAt(0, image.data(), image.size());
    if (status)
        status = save.flush();
    if (status)
        status = savesteps::holdsTheImageWritten(save, image);
    if (!status)
        savesteps::fail(steps, SaveStatus::WriteFailed, status);
    return bool(status);
}

// The document holds the old save's values, not the backup's: after writes
// into the save that failed (a close included), no image the file may hold
// stands for them, or the next save would write the old values into it. It
// is unknown, and the next save refused while the file is not the old image.
void forgetWhatWasWritten(savewriter::SaveResult& steps)
{
    if (steps.inPlace && steps.status == SaveStatus::WriteFailed) {
        steps.image.clear();
        steps.imageUnknown = true;
    }
}

void restoreHeld(fileaccess::FileSystem& files, savesteps::HeldSave& save,
                 const SaveDocument& document, const QString& savename,
                 std::span<const uint8_t> image, RestoreResult& result)
{
    savewriter::SaveResult& steps = result.steps;
    fileaccess::Bytes current;
    if (!savesteps::holdsTheImage(save, document, current, steps))
        return;
    if (const Status made = savesteps::makeBackup(files, current, savename, save, steps); !made) {
        savesteps::fail(steps, SaveStatus::BackupFailed, made);
        return;
    }
    const auto inPlace = [&](fileaccess::WritableFile& file, savewriter::SaveResult&) {
        return writeWholeInPlace(file, save.opened.size, image, result);
    };
    if (savesteps::putInPlace(files, save, current, image, inPlace, steps))
        steps.image.assign(image.begin(), image.end());
}

} // namespace

RestoreResult readBeforeRestore(fileaccess::FileSystem& files, backups::Backup& backup)
{
    RestoreResult result;
    if (!backup.isRead() && !backups::readContents(files, backup))
        return refuse(result, RestoreStatus::BackupChanged, backup.reason);
    if (backup.reading == backups::Reading::Unreadable)
        return refuse(result, RestoreStatus::BackupUnreadable, backup.reason);
    if (!backup.isSave())
        return refuse(result, RestoreStatus::NotASave);
    return result;
}

RestoreResult restoreBackup(fileaccess::FileSystem& files, const SaveDocument& document,
                            const QString& savename, const backups::Backup& backup)
{
    RestoreResult result;
    if (!backup.isSave())
        return refuse(result, RestoreStatus::NotASave);
    fileaccess::Bytes image;
    if (!readAsListed(files, backup, image, result))
        return result;
    savesteps::HeldSave save;
    if (savesteps::holdAlone(files, savename, save, result.steps)) {
        restoreHeld(files, save, document, savename, image, result);
        savesteps::letGo(save, result.steps);
        forgetWhatWasWritten(result.steps);
    }
    if (result.steps.status != SaveStatus::Saved && result.status == RestoreStatus::Restored)
        result.status = RestoreStatus::SaveFailed;
    return result;
}

} // namespace restore
