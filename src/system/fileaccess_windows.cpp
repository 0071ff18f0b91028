// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/fileaccess_native.h"
#include "system/filecommon.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <system_error>
#include <vector>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <io.h>
#include <windows.h>

namespace fileaccess {
namespace {

using namespace native;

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

// A FILETIME counts 100-nanosecond ticks from 1601-01-01 UTC.
constexpr int64_t TicksFrom1601To1970 = 116'444'736'000'000'000;
constexpr int64_t NanosecondsPerTick = 100;

int64_t unixNanoseconds(const FILETIME& time)
{
    const uint64_t ticks = (uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    return (int64_t(ticks) - TicksFrom1601To1970) * NanosecondsPerTick;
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
        out.modified = unixNanoseconds(info.ftLastWriteTime);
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

// Windows takes no part of a path longer than 255 UTF-16 units, but answers
// such a name as not there (Wine) or with errors of other kinds, so it is
// measured here.
bool partTooLong(const Path& path)
{
    for (const Path& part : path.relative_path()) {
        if (part.native().size() > NameLimit)
            return true;
    }
    return false;
}

// Every folder has the DOS devices under their names, in any case, whatever
// follows a dot or a colon and with blanks before it: CON, PRN, AUX, NUL, and
// COM and LPT with a digit from 1 to 9 (the superscripts 1 to 3 count too).
// Opening one reaches the device, which may wait, or answer as a file does.
bool namesDevice(const Path& path)
{
    std::wstring base = path.filename().native();
    base.resize(std::min(base.size(), base.find_first_of(L".:")));
    while (!base.empty() && base.back() == L' ')
        base.pop_back();
    if (base.size() != 3 && base.size() != 4)
        return false;
    for (wchar_t& unit : base) {
        if (unit >= L'a' && unit <= L'z')
            unit = wchar_t(unit - L'a' + L'A');
    }
    const std::wstring_view stem = std::wstring_view(base).substr(0, 3);
    if (base.size() == 3)
        return stem == L"CON" || stem == L"PRN" || stem == L"AUX" || stem == L"NUL";
    const wchar_t digit = base[3];
    const bool numbered = (digit >= L'1' && digit <= L'9') || digit == L'\u00B9' ||
                          digit == L'\u00B2' || digit == L'\u00B3';
    return numbered && (stem == L"COM" || stem == L"LPT");
}

// What the system would make of the name, told before it is asked to open it.
Status nameRefusal(const Path& path)
{
    if (partTooLong(path))
        return lastError(ERROR_FILENAME_EXCED_RANGE);
    if (namesDevice(path))
        return notAFile();
    return Status::success();
}

// Pipes and the devices reached by other names open like files and are
// refused once open; a folder does not open without FILE_FLAG_BACKUP_SEMANTICS,
// and says it is denied.
std::unique_ptr<NativeFile> openNative(const Path& path, DWORD access, DWORD share, Status& status)
{
    if (status = nameRefusal(path); !status)
        return nullptr;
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
        if (status = nameRefusal(name); !status)
            return nullptr;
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
    if (status = nameRefusal(path); !status)
        return status.error == Error::NotAFile ? cannotReplace("not a plain file", status) : Path();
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
    if (Status refused = nameRefusal(path); !refused)
        return {std::move(refused), false};
    if (attributesOf(path) != INVALID_FILE_ATTRIBUTES)
        return {Status::success(), true};
    const DWORD code = GetLastError();
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND)
        return {Status::success(), false};
    return {lastError(code), false};
}

// A symlink or a folder under the name is itself.
Status identityUnder(const Path& path, FileIdentity& identity)
{
    if (Status refused = nameRefusal(path); !refused)
        return refused;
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
    FileIdentity current;
    const Status looked = identityAt(to, current);
    if (renamed.status = stillHeld(looked, current, held); !renamed.status)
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
    if (renamed.status = nameRefusal(to); !renamed.status)
        return renamed;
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

// Every name, by the pattern "*": a narrower one would match the short 8.3
// names as well. A folder that cannot be read to its end gives no names.
Status listNames(const Path& folder, std::vector<Path>& names)
{
    names.clear();
    const Path where = folder.empty() ? Path(L".") : folder;
    if (Status refused = nameRefusal(where); !refused)
        return refused;
    std::wstring pattern = longPath(where);
    if (!pattern.ends_with(L'\\'))
        pattern += L'\\';
    pattern += L'*';
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        // The root of a drive lists no "." and "..", and may hold nothing.
        const DWORD code = GetLastError();
        return code == ERROR_FILE_NOT_FOUND ? Status::success() : lastError(code);
    }
    do {
        const std::wstring_view name = found.cFileName;
        if (name != L"." && name != L"..")
            names.emplace_back(name);
    } while (FindNextFileW(search, &found));
    const DWORD code = GetLastError();
    FindClose(search);
    if (code == ERROR_NO_MORE_FILES)
        return Status::success();
    names.clear();
    return lastError(code);
}

} // namespace

namespace native {

Status identityAt(const Path& path, FileIdentity& identity)
{
    return identityUnder(path, identity);
}

std::unique_ptr<ReadableFile> openShared(const Path& path, Status& status)
{
    return openNative(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      status);
}

std::unique_ptr<WritableFile> openExclusive(const Path& path, Status& status)
{
    // No other reader or writer, but the rename over the file that replaces it.
    return openNative(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_DELETE, status);
}

std::unique_ptr<NewFile> createBeside(const Path& beside, const FileInfo&, Status& status)
{
    return createNew(beside, FILE_ATTRIBUTE_NORMAL, status);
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

// Wine's ntdll alone tells its version.
bool runsUnderWine()
{
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

namespace {

bool goesSomewhere(DWORD stream)
{
    const HANDLE handle = GetStdHandle(stream);
    return handle && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

} // namespace

void writeToTheStartersConsole()
{
    const bool outputGoes = goesSomewhere(STD_OUTPUT_HANDLE);
    const bool errorsGo = goesSomewhere(STD_ERROR_HANDLE);
    if ((outputGoes && errorsGo) || !AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    // The C streams were set up before the console was there.
    if (!outputGoes && std::freopen("CONOUT$", "w", stdout))
        SetStdHandle(STD_OUTPUT_HANDLE, reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stdout))));
    if (!errorsGo && std::freopen("CONOUT$", "w", stderr))
        SetStdHandle(STD_ERROR_HANDLE, reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stderr))));
}

// The exclusive open shares the file only for the rename over it.
bool othersWriteWhileHeld()
{
    return false;
}

bool namesTellCaseApart()
{
    return false;
}

// A name is UTF-16 already, and a wchar_t one unit of it: the units are
// copied as they are, where the library's conversion would refuse a
// surrogate standing alone.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

std::u16string textOfName(const Path& path)
{
    const std::wstring& units = path.native();
    return std::u16string(units.begin(), units.end());
}

Path nameOfText(std::u16string_view text)
{
    return Path(std::wstring(text.begin(), text.end()));
}

bool namesAreBytes()
{
    return false;
}

// As a symlink or junction leads, long paths too.
bool isFolder(const Path& path)
{
    const DWORD attributes = attributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

} // namespace fileaccess
