// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/fileaccess_native.h"
#include "system/filecommon.h"
#include "system/systemcalls.h"

#include <acl/libacl.h>
#include <algorithm>
#include <attr/libattr.h>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

// This layer links no Qt: the marker only shows lupdate a reason of ours,
// which reasonText translates where it becomes a text of the window.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace fileaccess {
namespace {

using namespace native;

const systemcalls::Table& calls()
{
    return systemcalls::inUse();
}

Error errorKind(int code)
{
    switch (code) {
    case ENOENT:
    case ENOTDIR:
        return Error::NotFound;
    case EACCES:
    case EPERM:
    case EROFS:
        return Error::AccessDenied;
    case EWOULDBLOCK:
        return Error::InUse;
    case EEXIST:
        return Error::NameTaken;
    case EISDIR:
        return Error::NotAFile;
    case EINVAL:
        return Error::InvalidArgument;
    case ENOSPC:
    case EDQUOT:
        return Error::NoSpace;
    case ENAMETOOLONG:
        return Error::NameTooLong;
    default:
        return Error::Other;
    }
}

Status lastError(int code = errno)
{
    return Status::failure(std::strerror(code), errorKind(code));
}

Status notAFile()
{
    return Status::failure("not a plain file", Error::NotAFile);
}

int retrying(auto call)
{
    int result;
    do
        result = call();
    while (result < 0 && errno == EINTR);
    return result;
}

FileIdentity identityOf(const struct stat& info)
{
    return {uint64_t(info.st_dev), uint64_t(info.st_ino)};
}

constexpr int64_t NanosecondsPerSecond = 1'000'000'000;

int64_t modifiedAt(const struct stat& info)
{
    return int64_t(info.st_mtim.tv_sec) * NanosecondsPerSecond + int64_t(info.st_mtim.tv_nsec);
}

// fsync of the folder makes a rename or a new name in it last.
Status syncFolderOf(const Path& path)
{
    Path folder = path.parent_path();
    if (folder.empty())
        folder = ".";
    const int fd = retrying(
        [&] { return calls().open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0); });
    if (fd < 0)
        return lastError();
    // Some file systems cannot sync a folder; the rename has still happened.
    const int synced = retrying([&] { return calls().fsync(fd); });
    const int code = errno;
    const int closed = calls().close(fd);
    if (synced != 0 && code != EINVAL)
        return lastError(code);
    return closed == 0 ? Status::success() : lastError();
}

class NativeFile : public NewFile {
public:
    NativeFile(int fd, Path path)
        : m_fd(fd)
        , m_path(std::move(path))
    {
    }
    ~NativeFile() override { close(); }

    int descriptor() const { return m_fd; }
    const Path& path() const override { return m_path; }

    int64_t size() const override
    {
        struct stat info {};
        return calls().fstat(m_fd, &info) == 0 ? int64_t(info.st_size) : -1;
    }

    Status readAt(int64_t offset, void* out, std::size_t n) override
    {
        if (offset < 0)
            return negativeOffset();
        auto* bytes = static_cast<char*>(out);
        while (n > 0) {
            const ssize_t got = calls().pread(m_fd, bytes, n, off_t(offset));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return lastError();
            if (got == 0)
                return pastEnd();
            bytes += got;
            offset += got;
            n -= std::size_t(got);
        }
        return Status::success();
    }

    Status writeAt(int64_t offset, const void* data, std::size_t n) override
    {
        if (offset < 0)
            return negativeOffset();
        const auto* bytes = static_cast<const char*>(data);
        while (n > 0) {
            const ssize_t put = calls().pwrite(m_fd, bytes, n, off_t(offset));
            if (put < 0 && errno == EINTR)
                continue;
            if (put < 0)
                return lastError();
            if (put == 0)
                return lastError(ENOSPC);
            bytes += put;
            offset += put;
            n -= std::size_t(put);
        }
        return Status::success();
    }

    Status flush() override
    {
        return retrying([&] { return calls().fsync(m_fd); }) == 0 ? Status::success() : lastError();
    }

    // Not retried: Linux releases the descriptor even when close is interrupted.
    Status close() override
    {
        if (m_fd < 0)
            return Status::success();
        const int result = calls().close(m_fd);
        m_fd = -1;
        return result == 0 ? Status::success() : lastError();
    }

    Status info(FileInfo& out) const override
    {
        struct stat info {};
        if (calls().fstat(m_fd, &info) != 0)
            return lastError();
        out.size = int64_t(info.st_size);
        out.identity = identityOf(info);
        out.links = uint64_t(info.st_nlink);
        out.mode = uint32_t(info.st_mode & 07777);
        out.owner = uint32_t(info.st_uid);
        out.group = uint32_t(info.st_gid);
        out.modified = modifiedAt(info);
        out.descriptor = m_fd;
        return Status::success();
    }

private:
    int m_fd;
    Path m_path;
};

// Opens without waiting on a FIFO or a device, then refuses anything but a
// plain file.
std::unique_ptr<NativeFile> openNative(const Path& path, int flags, Status& status)
{
    const int fd = retrying(
        [&] { return calls().open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0); });
    if (fd < 0) {
        status = lastError();
        return nullptr;
    }
    auto file = std::make_unique<NativeFile>(fd, path);
    struct stat info {};
    if (calls().fstat(fd, &info) != 0) {
        status = lastError();
        return nullptr;
    }
    if (!S_ISREG(info.st_mode)) {
        status = notAFile();
        return nullptr;
    }
    // Blocking again for the reads and writes. A failed F_GETFL is -1, which
    // would set every flag there is, O_APPEND and O_DIRECT among them.
    const int current = retrying([&] { return calls().fcntl(fd, F_GETFL, 0); });
    if (current < 0 ||
        retrying([&] { return calls().fcntl(fd, F_SETFL, current & ~O_NONBLOCK); }) != 0) {
        status = lastError();
        return nullptr;
    }
    status = Status::success();
    return file;
}

// Reading a save should not touch its access time; that also spares the
// system an update on every read. Only the file's owner may ask for it.
std::unique_ptr<NativeFile> openForReading(const Path& path, Status& status)
{
#ifdef O_NOATIME
    if (auto file = openNative(path, O_RDONLY | O_NOATIME, status))
        return file;
    if (status.error != Error::AccessDenied)
        return nullptr;
#endif
    return openNative(path, O_RDONLY, status);
}

// Programs lock a file in one of two ways, so both are taken. Both kinds
// belong to the open file description, so closing some other descriptor of
// the same file in this process does not drop them, unlike classic fcntl
// locks, and both conflict with another process's classic fcntl lock.
Status lockAlone(int fd)
{
    const auto inUse = [] {
        return Status::failure(QT_TRANSLATE_NOOP("fileaccess", "另一个程序正在使用此文件"),
                               Error::InUse);
    };
    if (retrying([&] { return ::flock(fd, LOCK_EX | LOCK_NB); }) != 0)
        return errno == EWOULDBLOCK ? inUse() : lastError();
#ifdef F_OFD_SETLK
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (retrying([&] {
            return calls().fcntl(fd, F_OFD_SETLK, reinterpret_cast<intptr_t>(&whole));
        }) != 0) {
        if (errno == EAGAIN || errno == EACCES)
            return inUse();
        // A file system without such locks still has the flock.
        if (errno != EINVAL)
            return lastError();
    }
#endif
    return Status::success();
}

std::unique_ptr<NativeFile> createNew(const Path& beside, mode_t mode, Status& status)
{
    for (int attempt = 0; attempt < TemporaryNameTries; ++attempt) {
        Path name = temporaryName(beside);
        const int fd = retrying([&] {
            return calls().open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                mode);
        });
        if (fd >= 0) {
            status = Status::success();
            return std::make_unique<NativeFile>(fd, std::move(name));
        }
        if (errno != EEXIST) {
            status = lastError();
            return nullptr;
        }
    }
    status = Status::failure("no free temporary name", Error::NameTaken);
    return nullptr;
}

// A file system that cannot do it at all.
bool notSupported(int code)
{
    return code == ENOSYS || code == EOPNOTSUPP || code == ENOTSUP;
}

// A file system that cannot do it at all, or a program that may not.
bool cannotBeGiven(int code)
{
    return code == EPERM || notSupported(code);
}

// What a new file could not be given of the file it stands in for.
struct Refused {
    bool owner = false;
    bool mode = false;
};

// The owner first, as a change of owner drops the set-user-ID and
// set-group-ID bits that the mode then gives back. A file that has them
// already needs no call. An owner that cannot be given, or a mode that the
// file system cannot give at all, is left as it is, and `refused` says so.
Status giveOwnerAndMode(int fd, const FileInfo& like, Refused& refused)
{
    struct stat now {};
    if (calls().fstat(fd, &now) != 0)
        return lastError();
    bool ownerGiven = false;
    if (now.st_uid != uid_t(like.owner) || now.st_gid != gid_t(like.group)) {
        if (retrying([&] { return calls().fchown(fd, uid_t(like.owner), gid_t(like.group)); }) == 0)
            ownerGiven = true;
        else if (cannotBeGiven(errno))
            refused.owner = true;
        else
            return lastError();
    }
    if (!ownerGiven && uint32_t(now.st_mode & 07777) == like.mode)
        return Status::success();
    if (retrying([&] { return calls().fchmod(fd, mode_t(like.mode)); }) != 0) {
        if (!notSupported(errno))
            return lastError();
        refused.mode = true;
    }
    return Status::success();
}

// The access control list and the extended attributes of `from`, the file
// that `to` is made like. With an access control list, the group bits of the
// mode are its mask, so the mode alone would give the group the mask's
// rights: the list goes along. A file system without either copies nothing;
// a list that may not be read (EPERM) may be there, and is not copied.
Status copyAccessAndAttributes(int from, int to)
{
    const int extended = calls().aclExtended(from);
    if (extended < 0 && !notSupported(errno))
        return lastError();
    if (extended == 1 && calls().copyPermissions(from, to) != 0)
        return lastError();
    if (calls().copyAttributes(from, to) != 0)
        return lastError();
    return Status::success();
}

// A backup keeps the save's mode, access control list and extended
// attributes, and its owner where the system allows; the file system's own
// mode where it gives files none. A file made that cannot be given them is
// returned all the same, for the caller to remove.
std::unique_ptr<NativeFile> createBesideLike(const Path& beside, const FileInfo& like,
                                             Status& status)
{
    auto file = createNew(beside, S_IRUSR | S_IWUSR, status);
    Refused refused;
    if (file)
        status = giveOwnerAndMode(file->descriptor(), like, refused);
    if (file && status && like.descriptor >= 0)
        status = copyAccessAndAttributes(like.descriptor, file->descriptor());
    return file;
}

Path cannotReplace(const char* why, Status& status)
{
    status = Status::failure(why, Error::CannotReplace);
    return {};
}

Path failed(Status& status)
{
    status = lastError();
    return {};
}

Path replaceTargetOf(const Path& path, Status& status)
{
    struct stat info {};
    if (calls().lstat(path.c_str(), &info) != 0)
        return failed(status);
    if (S_ISREG(info.st_mode)) {
        status = Status::success();
        return path;
    }
    if (!S_ISLNK(info.st_mode))
        return cannotReplace("not a plain file", status);
    std::error_code error;
    const Path link = std::filesystem::read_symlink(path, error);
    if (error) {
        status = Status::failure(error.message(), errorKind(error.value()));
        return {};
    }
    Path target = link.is_absolute() ? link : path.parent_path() / link;
    if (calls().lstat(target.c_str(), &info) != 0)
        return failed(status);
    if (!S_ISREG(info.st_mode))
        return cannotReplace("the symlink's target is not a plain file", status);
    status = Status::success();
    return target;
}

std::unique_ptr<NativeFile> createReplacementOf(const Path& target, const FileInfo& like,
                                                Status& status)
{
    if (like.links != 1) {
        status = Status::failure("the file has other hard links", Error::CannotReplace);
        return nullptr;
    }
    auto file = createNew(target, S_IRUSR | S_IWUSR, status);
    if (!file) {
        // EACCES, EPERM or EROFS: the folder takes no new file.
        if (status.error == Error::AccessDenied)
            status.error = Error::CannotReplace;
        return nullptr;
    }
    Refused refused;
    status = giveOwnerAndMode(file->descriptor(), like, refused);
    if (status && refused.owner)
        status = Status::failure("the owner of the file cannot be given to a new file",
                                 Error::CannotReplace);
    else if ((status && refused.mode) || (!status && status.error == Error::AccessDenied))
        status = Status::failure("the mode of the file cannot be given to a new file",
                                 Error::CannotReplace);
    else if (status && like.descriptor >= 0 &&
             !(status = copyAccessAndAttributes(like.descriptor, file->descriptor())))
        status = Status::failure("the access control list or the extended attributes of the "
                                 "file cannot be given to a new file",
                                 Error::CannotReplace);
    return file;
}

NameLookup lookUpName(const Path& path)
{
    struct stat info {};
    if (calls().lstat(path.c_str(), &info) == 0)
        return {Status::success(), true};
    if (errno == ENOENT)
        return {Status::success(), false};
    return {lastError(), false};
}

// A symlink under the name is itself.
Status identityUnder(const Path& path, FileIdentity& identity)
{
    struct stat info {};
    if (calls().lstat(path.c_str(), &info) != 0)
        return lastError();
    identity = identityOf(info);
    return Status::success();
}

// Removes what this program made, noting what stays.
void removeLeftover(const Path& path, Renamed& renamed)
{
    if (calls().unlink(path.c_str()) != 0 && renamed.leftover.empty()) {
        renamed.leftover = path;
        renamed.removal = lastError();
    }
}

#ifdef __linux__
// After the swap, what came out under the new file's name must be the file
// that was opened, locked and checked. If another program renamed its own
// file over the save meanwhile, that file is swapped back into its place.
// The held file that came out is the caller's to remove.
Renamed checkedSwap(const Path& from, const Path& to, const FileIdentity& held)
{
    Renamed renamed;
    FileIdentity out;
    const Status looked = identityAt(from, out);
    if (looked && out == held) {
        renamed.swappedOut = from;
        renamed.synced = syncFolderOf(to);
        return renamed;
    }
    renamed.status = looked ? changed() : looked;
    // A swap back that fails is tried once more before the file is left.
    const auto swapBack = [&] {
        return calls().renameat2(from.c_str(), to.c_str(), RENAME_EXCHANGE) == 0;
    };
    if (!swapBack() && !swapBack()) {
        renamed.status = lastError();
        renamed.stranded = true;
        renamed.strandedIsOther = bool(looked);
        return renamed;
    }
    renamed.synced = syncFolderOf(to);
    return renamed;
}
#endif

Renamed replaceWith(const Path& from, const Path& to, const FileIdentity& held)
{
    Renamed renamed;
#ifdef __linux__
    if (calls().renameat2(from.c_str(), to.c_str(), RENAME_EXCHANGE) == 0)
        return checkedSwap(from, to, held);
    if (errno != EINVAL && errno != ENOSYS) {
        renamed.status = lastError();
        return renamed;
    }
#endif
    FileIdentity current;
    const Status looked = identityAt(to, current);
    if (renamed.status = stillHeld(looked, current, held); !renamed.status)
        return renamed;
    if (calls().rename(from.c_str(), to.c_str()) != 0) {
        renamed.status = lastError();
        return renamed;
    }
    renamed.synced = syncFolderOf(to);
    return renamed;
}

// The last way to give a name without replacing anything: a look that finds
// it free and the rename right after it. A file another program makes under
// that name in between is replaced.
Renamed renameIfFree(const Path& from, const Path& to)
{
    Renamed renamed;
    const NameLookup name = lookUpName(to);
    if (!name.status)
        renamed.status = name.status;
    else if (name.taken)
        renamed.status = lastError(EEXIST);
    else if (calls().rename(from.c_str(), to.c_str()) != 0)
        renamed.status = lastError();
    else
        renamed.synced = syncFolderOf(to);
    return renamed;
}

// The complete file `from` copied into a new file under a temporary name
// beside it, with its mode and owner, and flushed: only a complete copy
// is ever given the name. A copy that fails is returned closed, for the
// caller to remove.
std::unique_ptr<NativeFile> completeCopy(const Path& from, Status& status)
{
    auto source = openNative(from, O_RDONLY, status);
    if (!source)
        return nullptr;
    FileInfo like;
    if (status = source->info(like); !status)
        return nullptr;
    // Named after the save, as the file it copies is.
    auto copy = createBesideLike(temporaryBase(from), like, status);
    if (!copy || !status)
        return copy;
    std::vector<char> buffer(CopyChunk);
    for (int64_t offset = 0; offset < like.size && status;) {
        const std::size_t chunk = std::size_t(std::min<int64_t>(like.size - offset, CopyChunk));
        if (status = source->readAt(offset, buffer.data(), chunk); status)
            status = copy->writeAt(offset, buffer.data(), chunk);
        offset += int64_t(chunk);
    }
    if (status)
        status = copy->flush();
    if (Status closed = copy->close(); status && !closed)
        status = closed;
    return copy;
}

// Where a file system refuses both ways of naming without replacing (some
// network and FUSE file systems), the name goes to a complete copy.
Renamed copyToNewName(const Path& from, const Path& to)
{
    Renamed renamed;
    const auto copy = completeCopy(from, renamed.status);
    if (!copy)
        return renamed;
    if (!renamed.status) {
        copy->close();
        removeLeftover(copy->path(), renamed);
        return renamed;
    }
    renamed = renameIfFree(copy->path(), to);
    if (!renamed.status) {
        removeLeftover(copy->path(), renamed);
        return renamed;
    }
    removeLeftover(from, renamed);
    return renamed;
}

Renamed publishAs(const Path& from, const Path& to)
{
    Renamed renamed;
    int code = EINVAL;
#ifdef __linux__
    if (calls().renameat2(from.c_str(), to.c_str(), RENAME_NOREPLACE) == 0) {
        renamed.synced = syncFolderOf(to);
        return renamed;
    }
    code = errno;
#endif
    // NFS and CIFS refuse the flag; link never replaces either.
    if (code == EINVAL || code == ENOSYS) {
        if (calls().link(from.c_str(), to.c_str()) == 0) {
            removeLeftover(from, renamed);
            renamed.synced = syncFolderOf(to);
            return renamed;
        }
        code = errno;
        if (code == EPERM || code == EOPNOTSUPP)
            return copyToNewName(from, to);
    }
    renamed.status = lastError(code);
    return renamed;
}

Status removeFile(const Path& path)
{
    return calls().unlink(path.c_str()) == 0 ? Status::success() : lastError();
}

// readdir tells its end from a failure by errno alone. A folder that cannot
// be read to its end gives no names, so that none is taken for the whole.
Status listNames(const Path& folder, std::vector<Path>& names)
{
    names.clear();
    DIR* listing = calls().opendir(folder.empty() ? "." : folder.c_str());
    if (!listing)
        return lastError();
    Status status;
    for (;;) {
        errno = 0;
        const struct dirent* entry = calls().readdir(listing);
        if (!entry) {
            if (errno != 0)
                status = lastError();
            break;
        }
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    if (calls().closedir(listing) != 0 && status)
        status = lastError();
    if (!status)
        names.clear();
    return status;
}

} // namespace

namespace native {

Status identityAt(const Path& path, FileIdentity& identity)
{
    return identityUnder(path, identity);
}

std::unique_ptr<ReadableFile> openShared(const Path& path, Status& status)
{
    return openForReading(path, status);
}

std::unique_ptr<WritableFile> openExclusive(const Path& path, Status& status)
{
    auto file = openNative(path, O_RDWR, status);
    if (file) {
        if (status = lockAlone(file->descriptor()); !status)
            return nullptr;
    }
    return file;
}

std::unique_ptr<NewFile> createBeside(const Path& beside, const FileInfo& like, Status& status)
{
    return createBesideLike(beside, like, status);
}

NameLookup lookUp(const Path& path)
{
    return lookUpName(path);
}

Path replaceTarget(const Path& path, Status& status)
{
    return replaceTargetOf(path, status);
}

std::unique_ptr<NewFile> createReplacement(const Path& target, const FileInfo& like, Status& status)
{
    return createReplacementOf(target, like, status);
}

Renamed replace(const Path& from, const Path& to, const FileIdentity& held)
{
    return replaceWith(from, to, held);
}

Renamed publish(const Path& from, const Path& to)
{
    return publishAs(from, to);
}

Status remove(const Path& path)
{
    return removeFile(path);
}

Status listFolder(const Path& folder, std::vector<Path>& names)
{
    return listNames(folder, names);
}

} // namespace native

// Wine runs Windows programs alone.
bool runsUnderWine()
{
    return false;
}

// A POSIX program's streams are what its starter gave it.
void writeToTheStartersConsole() {}

bool othersWriteWhileHeld()
{
    return true;
}

bool namesTellCaseApart()
{
    return true;
}

// A name is its bytes, whatever they are.
std::u16string textOfName(const Path& path)
{
    return textOfBytes(path.native());
}

Path nameOfText(std::u16string_view text)
{
    return Path(bytesOfText(text));
}

bool namesAreBytes()
{
    return true;
}

// As a symlink leads.
bool isFolder(const Path& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

namespace systemcalls {
namespace {

int openFile(const char* path, int flags, mode_t mode)
{
    return ::open(path, flags, mode);
}

int control(int fd, int command, intptr_t argument)
{
    switch (command) {
    case F_SETLK:
    case F_SETLKW:
    case F_GETLK:
#ifdef F_OFD_SETLK
    case F_OFD_SETLK:
    case F_OFD_SETLKW:
    case F_OFD_GETLK:
#endif
        return ::fcntl(fd, command, reinterpret_cast<struct flock*>(argument));
    default:
        return ::fcntl(fd, command, int(argument));
    }
}

int renameFlagged(const char* from, const char* to, unsigned flags)
{
#ifdef __linux__
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, flags);
#else
    (void)from, (void)to, (void)flags;
    errno = ENOSYS;
    return -1;
#endif
}

int copyPermissionsOf(int from, int to)
{
    return ::perm_copy_fd(nullptr, from, nullptr, to, nullptr);
}

int copyAttributesOf(int from, int to)
{
    return ::attr_copy_fd(nullptr, from, nullptr, to, nullptr, nullptr);
}

const Table SystemCalls = {
    openFile,          ::close,          ::fstat,   ::lstat,   control,
    ::pread,           ::pwrite,         ::fsync,   ::fchown,  ::fchmod,
    renameFlagged,     ::link,           ::rename,  ::unlink,  ::acl_extended_fd,
    copyPermissionsOf, copyAttributesOf, ::opendir, ::readdir, ::closedir,
};

} // namespace

const Table& system()
{
    return SystemCalls;
}

Table& inUse()
{
    static Table calls = SystemCalls;
    return calls;
}

} // namespace systemcalls

} // namespace fileaccess
