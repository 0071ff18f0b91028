#include "fileaccess.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>
#include <system_error>
#include <vector>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include "systemcalls.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fileaccess {
namespace {

constexpr std::size_t CopyChunk = 1 << 20;
constexpr int TemporaryNameTries = 100;
// The longest name of one file that the systems take: 255 bytes on Linux,
// 255 UTF-16 units on Windows.
constexpr std::size_t NameLimit = 255;
constexpr const char* ChangedReason = "another file has taken the place of the save";
constexpr const char* PastEndReason = "read past the end of the file";
constexpr const char* NegativeOffsetReason = "negative file offset";

Status pastEnd()
{
    return Status::failure(PastEndReason, Error::PastEnd);
}

Status negativeOffset()
{
    return Status::failure(NegativeOffsetReason, Error::InvalidArgument);
}

Status changed()
{
    return Status::failure(ChangedReason, Error::Changed);
}

// The file under the name now, as each system tells it (below).
Status identityAt(const Path& path, FileIdentity& identity);

// Whether the name still leads to the file held: a program that renamed its
// own file over it would lose that file to a rename now. Where no swap can be
// had, this is checked right before the rename, and a program that renames
// over the save in between still loses its file.
Status stillHeld(const Path& name, const FileIdentity& held)
{
    FileIdentity current;
    if (Status looked = identityAt(name, current); !looked)
        return looked;
    return current == held ? Status::success() : changed();
}

// Whether the unit at this place of a name continues a character begun before
// it: a UTF-8 continuation byte, or the low half of a UTF-16 surrogate pair.
bool continuesCharacter(Path::value_type unit)
{
    if constexpr (sizeof(Path::value_type) == 1)
        return (uint32_t(uint8_t(unit)) & 0xC0u) == 0x80u;
    else
        return (uint32_t(unit) & 0xFC00u) == 0xDC00u;
}

// A name beside `beside` that no save and no backup is ever given: the
// file's own name followed by ".tmp" and a random number. Where the whole
// would pass the limit on a name, the own name is cut short, between two
// characters, so that every file whose own name fits can have one.
Path temporaryName(const Path& beside)
{
    static std::atomic<unsigned> counter{0};
    static std::mt19937_64 random{
        std::random_device{}() ^
        uint64_t(std::chrono::steady_clock::now().time_since_epoch().count())};
    char suffix[32];
    const int length = std::snprintf(suffix, sizeof suffix, ".tmp%08x%02x",
                                     unsigned(random() & 0xFFFFFFFFu), counter++ & 0xFFu);
    Path::string_type name = beside.filename().native();
    const std::size_t room = NameLimit - std::size_t(length);
    if (name.size() > room) {
        std::size_t cut = room;
        while (cut > 0 && continuesCharacter(name[cut]))
            --cut;
        name.resize(cut);
    }
    name.append(suffix, suffix + length);
    // In the form of `beside`, with its own separators.
    Path temporary = beside;
    return temporary.replace_filename(name);
}

#ifdef _WIN32

std::string utf8(const std::wstring& wide)
{
    if (wide.empty())
        return {};
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string out(std::size_t(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), out.data(), length, nullptr,
                        nullptr);
    return out;
}

Error errorKind(DWORD code)
{
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return Error::NotFound;
    case ERROR_ACCESS_DENIED:
        return Error::AccessDenied;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return Error::InUse;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return Error::NameTaken;
    case ERROR_HANDLE_EOF:
        return Error::PastEnd;
    case ERROR_INVALID_PARAMETER:
    case ERROR_NEGATIVE_SEEK:
        return Error::InvalidArgument;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return Error::NoSpace;
    case ERROR_FILENAME_EXCED_RANGE:
        return Error::NameTooLong;
    default:
        return Error::Other;
    }
}

Status lastError(DWORD code = GetLastError())
{
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = length ? std::wstring(text, length) : L"error " + std::to_wstring(code);
    LocalFree(text);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r'))
        message.pop_back();
    return Status::failure(utf8(message), errorKind(code));
}

// What a call that fills in a buffer gives; such a call returns the length
// it needs when the buffer is too small, 0 when it fails.
std::wstring filledIn(const auto& call)
{
    std::wstring text(MAX_PATH, L'\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        const DWORD length = call(text.data(), DWORD(text.size()));
        if (length == 0)
            return {};
        if (length < text.size()) {
            text.resize(length);
            return text;
        }
        text.resize(length);
    }
    return {};
}

bool hasNamespacePrefix(const std::wstring& text)
{
    return text.starts_with(LR"(\\?\)") || text.starts_with(LR"(\\.\)");
}

// The path in the form that lifts the 260-character limit: the full path
// Windows makes of it (from a relative, drive-relative or forward-slash one)
// behind \\?\, or \\?\UNC\ for a share. Paths in the system's own \\?\ form
// and device paths (\\.\) are passed on untouched; std::filesystem::absolute
// is no help, as MinGW's turns \\server\share into Z:\server\share.
std::wstring longPath(const Path& path)
{
    const std::wstring& text = path.native();
    if (hasNamespacePrefix(text))
        return text;
    const std::wstring full = filledIn([&](wchar_t* buffer, DWORD size) {
        return GetFullPathNameW(text.c_str(), size, buffer, nullptr);
    });
    if (full.empty())
        return text;
    if (hasNamespacePrefix(full)) // a device name such as NUL
        return full;
    if (full.starts_with(LR"(\\)"))
        return LR"(\\?\UNC\)" + full.substr(2);
    return LR"(\\?\)" + full;
}

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

// A handle for the file's attributes alone, which sharing never refuses;
// empty, with the reason in GetLastError, when there is none.
Handle attributesHandle(const std::wstring& name, DWORD flags)
{
    HANDLE handle = CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, flags, nullptr);
    return Handle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

// The attributes of a file on a disk; false for a pipe or a device.
bool diskFileTag(HANDLE handle, FILE_ATTRIBUTE_TAG_INFO& tag)
{
    return GetFileType(handle) == FILE_TYPE_DISK &&
           GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &tag, sizeof tag);
}

FileIdentity identityOf(const BY_HANDLE_FILE_INFORMATION& info)
{
    return {info.dwVolumeSerialNumber,
            (uint64_t(info.nFileIndexHigh) << 32) | uint64_t(info.nFileIndexLow)};
}

OVERLAPPED at(int64_t offset)
{
    OVERLAPPED where{};
    where.Offset = DWORD(uint64_t(offset) & 0xFFFFFFFFu);
    where.OffsetHigh = DWORD(uint64_t(offset) >> 32);
    return where;
}

class NativeFile : public NewFile {
public:
    NativeFile(HANDLE handle, Path path)
        : m_handle(handle)
        , m_path(std::move(path))
    {
    }
    ~NativeFile() override { close(); }

    const Path& path() const override { return m_path; }

    int64_t size() const override
    {
        LARGE_INTEGER size{};
        return GetFileSizeEx(m_handle, &size) ? int64_t(size.QuadPart) : -1;
    }

    Status readAt(int64_t offset, void* out, std::size_t n) override
    {
        if (offset < 0)
            return negativeOffset();
        auto* bytes = static_cast<char*>(out);
        while (n > 0) {
            OVERLAPPED where = at(offset);
            const DWORD chunk = DWORD(std::min<std::size_t>(n, 1u << 30));
            DWORD got = 0;
            if (!ReadFile(m_handle, bytes, chunk, &got, &where)) {
                const DWORD code = GetLastError();
                return code == ERROR_HANDLE_EOF ? pastEnd() : lastError(code);
            }
            if (got == 0)
                return pastEnd();
            bytes += got;
            offset += got;
            n -= got;
        }
        return Status::success();
    }

    Status writeAt(int64_t offset, const void* data, std::size_t n) override
    {
        if (offset < 0)
            return negativeOffset();
        const auto* bytes = static_cast<const char*>(data);
        while (n > 0) {
            OVERLAPPED where = at(offset);
            const DWORD chunk = DWORD(std::min<std::size_t>(n, 1u << 30));
            DWORD put = 0;
            if (!WriteFile(m_handle, bytes, chunk, &put, &where))
                return lastError();
            if (put == 0)
                return lastError(ERROR_DISK_FULL);
            bytes += put;
            offset += put;
            n -= put;
        }
        return Status::success();
    }

    Status flush() override { return FlushFileBuffers(m_handle) ? Status::success() : lastError(); }

    Status close() override
    {
        if (m_handle == INVALID_HANDLE_VALUE)
            return Status::success();
        const bool closed = CloseHandle(m_handle);
        m_handle = INVALID_HANDLE_VALUE;
        return closed ? Status::success() : lastError();
    }

    Status info(FileInfo& out) const override
    {
        BY_HANDLE_FILE_INFORMATION info{};
        if (!GetFileInformationByHandle(m_handle, &info))
            return lastError();
        out = FileInfo{};
        out.size = int64_t((uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
        out.identity = identityOf(info);
        out.links = info.nNumberOfLinks;
        return Status::success();
    }

private:
    HANDLE m_handle;
    Path m_path;
};

DWORD attributesOf(const Path& path)
{
    return GetFileAttributesW(longPath(path).c_str());
}

Status notAFile()
{
    return Status::failure("not a plain file", Error::NotAFile);
}

// Pipes and devices open like files and are refused once open; a folder does
// not open without FILE_FLAG_BACKUP_SEMANTICS, and says it is denied.
std::unique_ptr<NativeFile> openNative(const Path& path, DWORD access, DWORD share, Status& status)
{
    const std::wstring name = longPath(path);
    HANDLE handle = CreateFileW(name.c_str(), access, share, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        const DWORD attributes = GetFileAttributesW(name.c_str());
        const bool folder = code == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
                            (attributes & FILE_ATTRIBUTE_DIRECTORY);
        status = folder ? notAFile() : lastError(code);
        return nullptr;
    }
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        CloseHandle(handle);
        status = notAFile();
        return nullptr;
    }
    status = Status::success();
    return std::make_unique<NativeFile>(handle, path);
}

std::unique_ptr<NativeFile> createNew(const Path& beside, DWORD attributes, Status& status)
{
    for (int attempt = 0; attempt < TemporaryNameTries; ++attempt) {
        Path name = temporaryName(beside);
        HANDLE handle = CreateFileW(longPath(name).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                    nullptr, CREATE_NEW, attributes, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            status = Status::success();
            return std::make_unique<NativeFile>(handle, std::move(name));
        }
        const DWORD code = GetLastError();
        if (code != ERROR_FILE_EXISTS && code != ERROR_ALREADY_EXISTS) {
            status = lastError(code);
            return nullptr;
        }
    }
    status = Status::failure("no free temporary name", Error::NameTaken);
    return nullptr;
}

Path cannotReplace(const char* why, Status& status)
{
    status = Status::failure(why, Error::CannotReplace);
    return {};
}

Path failed(Status& status, DWORD code = GetLastError())
{
    status = lastError(code);
    return {};
}

// A symlink leads to its target; every other reparse point (a junction, a
// file in the cloud) is left to writes in place.
Path replaceTargetOf(const Path& path, Status& status)
{
    const std::wstring name = longPath(path);
    FILE_ATTRIBUTE_TAG_INFO tag{};
    const Handle link =
        attributesHandle(name, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS);
    if (!link)
        return failed(status);
    if (!diskFileTag(link.get(), tag) || (tag.FileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return cannotReplace("not a plain file", status);
    status = Status::success();
    if (!(tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return path;
    if (tag.ReparseTag != IO_REPARSE_TAG_SYMLINK)
        return cannotReplace("a reparse point other than a symlink", status);
    // Opened through the link, without FILE_FLAG_BACKUP_SEMANTICS: no folder.
    const Handle target = attributesHandle(name, 0);
    if (!target)
        return failed(status);
    if (!diskFileTag(target.get(), tag) ||
        (tag.FileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
        return cannotReplace("the symlink's target is not a plain file", status);
    // In the \\?\ form, which longPath passes on as it is.
    Path resolved = filledIn([&](wchar_t* buffer, DWORD size) {
        return GetFinalPathNameByHandleW(target.get(), buffer, size,
                                         FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    });
    if (resolved.empty())
        return failed(status);
    return resolved;
}

std::unique_ptr<NativeFile> createReplacementOf(const Path& target, const FileInfo& like,
                                                Status& status)
{
    if (like.links != 1) {
        status = Status::failure("the file has other hard links", Error::CannotReplace);
        return nullptr;
    }
    const Handle probe = attributesHandle(longPath(target), FILE_ATTRIBUTE_NORMAL);
    BY_HANDLE_FILE_INFORMATION info{};
    if (!probe || !GetFileInformationByHandle(probe.get(), &info)) {
        status = lastError();
        return nullptr;
    }
    // A new file made read-only can still be written through its handle, but
    // Windows renames over no read-only file; a writable one must not stand
    // in for it either.
    if (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) {
        status = Status::failure("the file is read-only", Error::CannotReplace);
        return nullptr;
    }
    constexpr DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                           FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    const DWORD attributes =
        (info.dwFileAttributes & kept) ? (info.dwFileAttributes & kept) : FILE_ATTRIBUTE_NORMAL;
    auto file = createNew(target, attributes, status);
    if (!file && status.error == Error::AccessDenied)
        status.error = Error::CannotReplace;
    return file;
}

NameLookup lookUpName(const Path& path)
{
    if (attributesOf(path) != INVALID_FILE_ATTRIBUTES)
        return {Status::success(), true};
    const DWORD code = GetLastError();
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND)
        return {Status::success(), false};
    return {lastError(code), false};
}

// A symlink or a folder under the name is itself.
Status identityAt(const Path& path, FileIdentity& identity)
{
    const Handle handle =
        attributesHandle(longPath(path), FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS);
    BY_HANDLE_FILE_INFORMATION info{};
    if (!handle || !GetFileInformationByHandle(handle.get(), &info))
        return lastError();
    identity = identityOf(info);
    return Status::success();
}

#ifndef FILE_RENAME_FLAG_REPLACE_IF_EXISTS
#define FILE_RENAME_FLAG_REPLACE_IF_EXISTS 0x1
#endif
#ifndef FILE_RENAME_FLAG_POSIX_SEMANTICS
#define FILE_RENAME_FLAG_POSIX_SEMANTICS 0x2
#endif
constexpr auto RenameInfoEx = FILE_INFO_BY_HANDLE_CLASS(22); // FileRenameInfoEx

// A rename over a file that is still open (by handles that share delete),
// which MoveFileExW refuses; it needs the rename of Windows 10 and NTFS.
// False when the rename did not happen; once it has, a failing flush or
// close leaves it unconfirmed.
bool renameOverOpenFile(const Path& from, const Path& to, Renamed& renamed)
{
    HANDLE file = CreateFileW(longPath(from).c_str(), DELETE | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const std::wstring target = longPath(to);
    std::vector<uint8_t> buffer(sizeof(FILE_RENAME_INFO) + target.size() * sizeof(wchar_t));
    auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    info->Flags = FILE_RENAME_FLAG_REPLACE_IF_EXISTS | FILE_RENAME_FLAG_POSIX_SEMANTICS;
    info->RootDirectory = nullptr;
    info->FileNameLength = DWORD(target.size() * sizeof(wchar_t));
    std::copy(target.begin(), target.end(), info->FileName);
    if (!SetFileInformationByHandle(file, RenameInfoEx, info, DWORD(buffer.size()))) {
        CloseHandle(file);
        return false;
    }
    if (!FlushFileBuffers(file))
        renamed.synced = lastError();
    if (!CloseHandle(file) && renamed.synced)
        renamed.synced = lastError();
    return true;
}

// Windows renames no file into the place of another by a swap.
Renamed replaceWith(const Path& from, const Path& to, const FileIdentity& held)
{
    Renamed renamed;
    if (renamed.status = stillHeld(to, held); !renamed.status)
        return renamed;
    if (MoveFileExW(longPath(from).c_str(), longPath(to).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return renamed;
    const DWORD code = GetLastError();
    if (code != ERROR_ACCESS_DENIED && code != ERROR_SHARING_VIOLATION) {
        renamed.status = lastError(code);
        return renamed;
    }
    if (renameOverOpenFile(from, to, renamed))
        return renamed;
    // Most likely the save is still open; its holder may close it and retry.
    renamed.status = lastError(code);
    renamed.status.error = Error::InUse;
    return renamed;
}

Renamed publishAs(const Path& from, const Path& to)
{
    Renamed renamed;
    if (MoveFileExW(longPath(from).c_str(), longPath(to).c_str(), MOVEFILE_WRITE_THROUGH))
        return renamed;
    renamed.status = lastError();
    if (lookUpName(to).taken)
        renamed.status.error = Error::NameTaken;
    return renamed;
}

Status removeFile(const Path& path)
{
    return DeleteFileW(longPath(path).c_str()) ? Status::success() : lastError();
}

#else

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
        return Status::failure("另一个程序正在使用此文件", Error::InUse);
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

// The owner first, as a change of owner drops the set-user-ID and
// set-group-ID bits that the mode then gives back. Where the owner may not be
// given (EPERM), `ownerRefused` says so and the mode is given all the same.
Status giveOwnerAndMode(int fd, const FileInfo& like, bool& ownerRefused)
{
    ownerRefused = false;
    if (retrying([&] { return calls().fchown(fd, uid_t(like.owner), gid_t(like.group)); }) != 0) {
        if (errno != EPERM)
            return lastError();
        ownerRefused = true;
    }
    if (retrying([&] { return calls().fchmod(fd, mode_t(like.mode)); }) != 0)
        return lastError();
    return Status::success();
}

// A backup keeps the save's mode, and its owner where the system allows. A
// file that cannot be given them is returned all the same, for the caller to
// remove.
std::unique_ptr<NativeFile> createBesideLike(const Path& beside, const FileInfo& like,
                                             Status& status)
{
    auto file = createNew(beside, S_IRUSR | S_IWUSR, status);
    if (file) {
        bool ownerRefused = false;
        status = giveOwnerAndMode(file->descriptor(), like, ownerRefused);
    }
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
    bool ownerRefused = false;
    status = giveOwnerAndMode(file->descriptor(), like, ownerRefused);
    if (status && ownerRefused)
        status = Status::failure("the owner of the file cannot be given to a new file",
                                 Error::CannotReplace);
    else if (!status && status.error == Error::AccessDenied)
        status = Status::failure("the mode of the file cannot be given to a new file",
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
Status identityAt(const Path& path, FileIdentity& identity)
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
Renamed checkedSwap(const Path& from, const Path& to, const FileIdentity& held)
{
    Renamed renamed;
    FileIdentity out;
    const Status looked = identityAt(from, out);
    if (looked && out == held) {
        removeLeftover(from, renamed); // the old save
        renamed.synced = syncFolderOf(to);
        return renamed;
    }
    renamed.status = looked ? changed() : looked;
    if (calls().renameat2(from.c_str(), to.c_str(), RENAME_EXCHANGE) != 0) {
        renamed.status = lastError();
        renamed.stranded = true;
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
    if (renamed.status = stillHeld(to, held); !renamed.status)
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
// beside `to`, with its mode and owner, and flushed: only a complete copy
// is ever given the name. A copy that fails is returned closed, for the
// caller to remove.
std::unique_ptr<NativeFile> completeCopy(const Path& from, const Path& to, Status& status)
{
    auto source = openNative(from, O_RDONLY, status);
    if (!source)
        return nullptr;
    FileInfo like;
    if (status = source->info(like); !status)
        return nullptr;
    auto copy = createBesideLike(to, like, status);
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
    const auto copy = completeCopy(from, to, renamed.status);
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

#endif

class NativeFileSystem final : public FileSystem {
public:
    std::unique_ptr<ReadableFile> openShared(const Path& path, Status& status) override
    {
#ifdef _WIN32
        return openNative(path, GENERIC_READ,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, status);
#else
        return openForReading(path, status);
#endif
    }

    std::unique_ptr<WritableFile> openExclusive(const Path& path, Status& status) override
    {
#ifdef _WIN32
        // No other reader or writer, but the rename over the file that
        // replaces it.
        return openNative(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_DELETE, status);
#else
        auto file = openNative(path, O_RDWR, status);
        if (file) {
            if (status = lockAlone(file->descriptor()); !status)
                return nullptr;
        }
        return file;
#endif
    }

    NameLookup lookUp(const Path& path) override
    {
        return lookUpName(path);
    }

    Path replaceTarget(const Path& path, Status& status) override
    {
        return replaceTargetOf(path, status);
    }

    std::unique_ptr<NewFile> createBeside(const Path& beside, [[maybe_unused]] const FileInfo& like,
                                          Status& status) override
    {
#ifdef _WIN32
        return createNew(beside, FILE_ATTRIBUTE_NORMAL, status);
#else
        return createBesideLike(beside, like, status);
#endif
    }

    std::unique_ptr<NewFile> createReplacement(const Path& target, const FileInfo& like,
                                               Status& status) override
    {
        return createReplacementOf(target, like, status);
    }

    Renamed replace(const Path& from, const Path& to, const FileIdentity& held) override
    {
        return replaceWith(from, to, held);
    }

    Renamed publish(const Path& from, const Path& to) override
    {
        return publishAs(from, to);
    }

    Status remove(const Path& path) override
    {
        return removeFile(path);
    }
};

} // namespace

FileSystem& nativeFileSystem()
{
    static NativeFileSystem files;
    return files;
}

#ifndef _WIN32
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

const Table SystemCalls = {
    openFile, ::close,  ::fstat,  ::lstat,       control, ::pread,  ::pwrite,
    ::fsync,  ::fchown, ::fchmod, renameFlagged, ::link,  ::rename, ::unlink,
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
#endif

} // namespace fileaccess
