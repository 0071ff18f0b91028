// SPDX-License-Identifier: GPL-3.0-or-later
#include "savefile/savesteps.h"

#include "savefile/backups.h"
#include "savefile/qtpaths.h"

#include <algorithm>

namespace savesteps {
namespace {

using fileaccess::Status;
using savewriter::SaveResult;
using savewriter::SaveStatus;

// A file the save made that stays on the disk is named in its report, so
// that it is not taken for anything else.
void noteLeftover(const fileaccess::Path& path, const Status& removed, SaveResult& result)
{
    if (!removed)
        result.leftovers.push_back({fileaccess::fromPath(path), fileaccess::reasonText(removed)});
}

// What a rename that happened leaves to tell.
void noteRenamed(const fileaccess::Renamed& renamed, SaveResult& result)
{
    if (!renamed.synced && result.unconfirmed.isEmpty())
        result.unconfirmed = fileaccess::reasonText(renamed.synced);
    if (!renamed.leftover.empty())
        noteLeftover(renamed.leftover, renamed.removal, result);
}

// Removes a temporary file the save no longer needs. Its close is of no
// account: whatever it held is thrown away.
void discard(fileaccess::FileSystem& files, fileaccess::NewFile& file, SaveResult& result)
{
    file.close();
    noteLeftover(file.path(), files.remove(file.path()), result);
}

// The whole file as the writer's own opening sees it, when it is exactly the
// kept image; the size is compared first, so a changed size costs no read.
Status checkUnchanged(fileaccess::WritableFile& file, int64_t size, const SaveDocument& state,
                      bool& unchanged, fileaccess::Bytes& read)
{
    unchanged = false;
    if (size != int64_t(state.saveimage.size()))
        return Status::success();
    read.resize(static_cast<std::size_t>(size));
    if (Status status = file.readAt(0, read.data(), read.size()); !status)
        return status;
    unchanged = read == state.saveimage;
    return Status::success();
}

// Writes a complete image into a new file and closes it.
Status writeNewFile(fileaccess::NewFile& file, std::span<const uint8_t> image)
{
    Status status = file.writeAt(0, image.data(), image.size());
    if (status)
        status = file.flush();
    if (Status closed = file.close(); status && !closed)
        status = closed;
    return status;
}

// The held file is compared with the checked image a piece at a time: a
// buffer of the whole file, made anew for each save, costs more than the
// comparison itself.
constexpr std::size_t ComparedPiece = std::size_t(1) << 20;

// Whether the whole of the held file, as its opening reads it now, is
// exactly the checked image.
Status holdsTheChecked(fileaccess::WritableFile& file, std::span<const uint8_t> checked, bool& same)
{
    same = false;
    fileaccess::FileInfo info;
    if (Status described = file.info(info); !described)
        return described;
    if (info.size != int64_t(checked.size()))
        return Status::success();
    fileaccess::Bytes piece(std::min(checked.size(), ComparedPiece));
    for (std::size_t at = 0; at < checked.size(); at += piece.size()) {
        const std::size_t size = std::min(piece.size(), checked.size() - at);
        if (Status read = file.readAt(int64_t(at), piece.data(), size); !read)
            return read;
        if (!std::equal(piece.begin(), piece.begin() + std::ptrdiff_t(size),
                        checked.begin() + std::ptrdiff_t(at)))
            return Status::success();
    }
    same = true;
    return Status::success();
}

// The whole of the held file as its opening reads it now.
Status readWhole(fileaccess::WritableFile& file, fileaccess::Bytes& bytes)
{
    fileaccess::FileInfo info;
    if (Status described = file.info(info); !described)
        return described;
    bytes.resize(static_cast<std::size_t>(std::max<int64_t>(info.size, 0)));
    return file.readAt(0, bytes.data(), bytes.size());
}

// Where the replace left the held file without a name, what another program
// wrote into it goes into a new file beside the save, which is kept.
void keepBeside(fileaccess::FileSystem& files, const HeldSave& save, std::span<const uint8_t> bytes,
                SaveResult& result)
{
    Status status;
    const auto file = files.createBeside(save.path, save.opened, status);
    if (file && status)
        status = writeNewFile(*file, bytes);
    if (file && status)
        result.anotherProgramsWrite = fileaccess::fromPath(file->path());
    else if (file)
        discard(files, *file, result);
}

// The lock binds only the programs that take it: another may have written
// into the save in place after the check. The file that came out of the
// replace is removed only while it is the checked image; else what it holds
// is kept, under its own name or, where it has none, in a new file. One that
// cannot be read back is kept as well, for it may hold such a write.
void settleTheOldFile(fileaccess::FileSystem& files, const HeldSave& save, bool held,
                      std::span<const uint8_t> checked, const fileaccess::Path& out,
                      SaveResult& result)
{
    if (!held || !fileaccess::othersWriteWhileHeld()) {
        if (!out.empty())
            noteLeftover(out, files.remove(out), result);
        return;
    }
    bool same = false;
    const Status read = holdsTheChecked(*save.file, checked, same);
    if (out.empty()) {
        fileaccess::Bytes bytes;
        if (read && !same && readWhole(*save.file, bytes))
            keepBeside(files, save, bytes, result);
    } else if (!read) {
        noteLeftover(out, read, result);
    } else if (same) {
        noteLeftover(out, files.remove(out), result);
    } else {
        result.anotherProgramsWrite = fileaccess::fromPath(out);
    }
}

} // namespace

SaveResult& fail(SaveResult& result, SaveStatus status, const Status& why)
{
    result.status = status;
    result.reason = fileaccess::reasonText(why);
    return result;
}

bool holdAlone(fileaccess::FileSystem& files, const QString& savename, HeldSave& save,
               SaveResult& result)
{
    save.path = fileaccess::toPath(savename);
    Status resolved;
    save.target = files.replaceTarget(save.path, resolved);
    if (!resolved && resolved.error != fileaccess::Error::CannotReplace) {
        fail(result, SaveStatus::OpenFailed, resolved);
        return false;
    }
    Status opened;
    save.file = files.openExclusive(save.target.empty() ? save.path : save.target, opened);
    if (!save.file) {
        fail(result, SaveStatus::OpenFailed, opened);
        return false;
    }
    return true;
}

bool holdsTheImage(HeldSave& save, const SaveDocument& state, fileaccess::Bytes& read,
                   SaveResult& result)
{
    if (const Status described = save.file->info(save.opened); !described) {
        fail(result, SaveStatus::OpenFailed, described);
        return false;
    }
    bool unchanged = false;
    if (const Status checked = checkUnchanged(*save.file, save.opened.size, state, unchanged, read);
        !checked) {
        fail(result, SaveStatus::OpenFailed, checked);
        return false;
    }
    if (!unchanged) {
        fail(result,
             state.saveimageUnknown ? SaveStatus::EarlierSaveFailed : SaveStatus::FileChanged);
        return false;
    }
    return true;
}

void letGo(HeldSave& save, SaveResult& result)
{
    if (const Status closed = save.file->close();
        !closed && result.status == SaveStatus::Saved && result.inPlace)
        fail(result, SaveStatus::WriteFailed, closed);
}

// Only a name that exists is passed over, so the search ends: at a free
// name, or at the first one the system cannot look up (at the latest when
// the names grow too long). The numbers one listing of the folder shows are
// taken; the first beyond them is looked up, for a name the listing shows in
// another form.
Status firstFreeBackup(fileaccess::FileSystem& files, const QString& savename, int& n)
{
    std::vector<int> listed;
    if (!backups::listBackupNumbers(files, savename, listed))
        listed.clear();
    auto next = std::lower_bound(listed.begin(), listed.end(), n);
    for (;; ++n) {
        while (next != listed.end() && *next <= n) {
            if (*next == n)
                ++n;
            ++next;
        }
        const fileaccess::NameLookup name =
            files.lookUp(fileaccess::toPath(backups::backupNameFor(savename, n)));
        if (!name.status || !name.taken)
            return name.status;
    }
}

// The backup holds the checked image, with the save's mode, under a temporary
// name until it is complete; then it takes the first free number. A name
// taken in any form is passed over, and nothing is ever replaced. Its name is
// looked up first, so that a backup that cannot have one writes nothing.
Status makeBackup(fileaccess::FileSystem& files, std::span<const uint8_t> image,
                  const QString& savename, const HeldSave& save, SaveResult& result)
{
    int n = 1;
    Status status = firstFreeBackup(files, savename, n);
    result.backupName = backups::backupNameFor(savename, n);
    if (!status)
        return status;
    const auto file = files.createBeside(save.path, save.opened, status);
    if (file && status)
        status = writeNewFile(*file, image);
    while (status) {
        const fileaccess::Renamed renamed =
            files.publish(file->path(), fileaccess::toPath(result.backupName));
        // A copy that failed and could not be removed is named as well.
        noteRenamed(renamed, result);
        if (renamed.status)
            return renamed.status;
        status = renamed.status;
        if (status.error != fileaccess::Error::NameTaken)
            break;
        // Taken since the look: the search goes on from there. A name that the
        // look finds free and the system still refuses ends it.
        const int refused = n;
        const Status looked = firstFreeBackup(files, savename, n);
        result.backupName = backups::backupNameFor(savename, n);
        if (!looked || n == refused) {
            status = looked ? status : looked;
            break;
        }
    }
    if (file)
        discard(files, *file, result);
    return status;
}

// Read back through the writer's own opening: the next save checks against
// that, and so writes what is missing, instead of taking it for another
// program's change. A file that cannot be read back is unknown.
Status holdsTheImageWritten(fileaccess::ReadableFile& file, std::span<const uint8_t> image)
{
    fileaccess::Bytes held(image.size());
    if (file.size() == int64_t(image.size())) {
        if (const Status read = file.readAt(0, held.data(), held.size()); !read)
            return read;
        if (std::equal(held.begin(), held.end(), image.begin()))
            return Status::success();
    }
    return Status::failure("the file does not hold what was written");
}

void keepWhatTheFileHolds(fileaccess::WritableFile& save, SaveResult& result)
{
    const int64_t size = save.size();
    fileaccess::Bytes held(std::size_t(std::max<int64_t>(size, 0)));
    if (size >= 0 && save.readAt(0, held.data(), held.size()))
        result.image = std::move(held);
    else
        result.imageUnknown = true;
}

// The image goes into a new file beside the save's target, which then takes
// the target's place only while that is still the file opened and checked:
// killed at any moment, the save is wholly the old file or wholly the new
// one, and a file another program put there is never lost.
bool putInPlace(fileaccess::FileSystem& files, HeldSave& save, std::span<const uint8_t> checked,
                std::span<const uint8_t> image, const WriteInPlace& inPlace, SaveResult& result)
{
    if (save.target.empty())
        return inPlace(*save.file, result);
    Status status;
    const auto file = files.createReplacement(save.target, save.opened, status);
    if (!status) {
        if (file)
            discard(files, *file, result);
        if (status.error == fileaccess::Error::CannotReplace)
            return inPlace(*save.file, result);
        fail(result, SaveStatus::NotWritten, status);
        return false;
    }
    if (status = writeNewFile(*file, image); !status) {
        discard(files, *file, result);
        fail(result, SaveStatus::NotWritten, status);
        return false;
    }
    fileaccess::Renamed renamed = files.replace(file->path(), save.target, save.opened.identity);
    bool held = true;
    if (!renamed.status && renamed.status.error == fileaccess::Error::InUse) {
        // Some systems rename over no open file, not even over the writer's
        // own: it lets go of the save for the rename.
        if (const Status closed = save.file->close(); !closed) {
            discard(files, *file, result);
            fail(result, SaveStatus::NotWritten, closed);
            return false;
        }
        held = false;
        renamed = files.replace(file->path(), save.target, save.opened.identity);
    }
    if (renamed.stranded) {
        // The new file stands in the save's place after all, and the file
        // that came out under the temporary name: nothing is removed. The
        // image under the name is the one the next save checks.
        fail(result, SaveStatus::Stranded, renamed.status);
        result.stranded = fileaccess::fromPath(file->path());
        result.strandedIsOther = renamed.strandedIsOther;
        result.image.assign(image.begin(), image.end());
        return false;
    }
    if (!renamed.status) {
        discard(files, *file, result);
        if (renamed.status.error == fileaccess::Error::Changed)
            fail(result, SaveStatus::FileChanged);
        else
            fail(result, SaveStatus::NotWritten, renamed.status);
        return false;
    }
    noteRenamed(renamed, result);
    settleTheOldFile(files, save, held, checked, renamed.swappedOut, result);
    return true;
}

} // namespace savesteps
