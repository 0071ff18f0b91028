// SPDX-License-Identifier: GPL-3.0-or-later
// The file layer on its own, without Qt, so that the same checks run on the
// POSIX branch here and on the Windows branch (built with mingw-w64, run
// under Wine): both must give the same results and the same error kinds.
//   tst_fileaccess              every case but the read-only save
//   tst_fileaccess --read-only  the read-only and the write-only save; run it
//                               as a user without root, whom permissions bind

#include "saveformat/savelayout.h"
#include "system/fileaccess.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include "support/systemcallfaults.h"

#include <acl/libacl.h>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/acl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#endif

namespace {

using fileaccess::Error;
using fileaccess::Path;
using fileaccess::Status;

int g_failures = 0;

void check(bool ok, const char* what, int line)
{
    if (!ok) {
        std::printf("FAIL (line %d): %s\n", line, what);
        ++g_failures;
    }
}
#define CHECK(condition) check((condition), #condition, __LINE__)

const char* errorName(Error error)
{
    static const char* const names[] = {
        "None",    "NotFound",        "AccessDenied", "InUse",         "NameTaken",   "NotAFile",
        "PastEnd", "InvalidArgument", "NoSpace",      "CannotReplace", "NameTooLong", "Changed",
        "Other"};
    return names[int(error)];
}

void checkError(const Status& status, Error expected, int line)
{
    if (status.ok || status.error != expected) {
        std::printf("FAIL (line %d): expected %s, got %s (%s)\n", line, errorName(expected),
                    status.ok ? "success" : errorName(status.error), status.reason.c_str());
        ++g_failures;
    }
}
#define CHECK_ERROR(status, expected) checkError((status), (expected), __LINE__)

fileaccess::FileSystem& files()
{
    return fileaccess::nativeFileSystem();
}

// Whether the name is taken; a name the system cannot look up is a failure.
bool taken(const Path& path)
{
    const fileaccess::NameLookup name = files().lookUp(path);
    if (!name.status)
        std::printf("FAIL: cannot look up %s: %s\n",
                    reinterpret_cast<const char*>(path.u8string().c_str()),
                    name.status.reason.c_str());
    g_failures += name.status ? 0 : 1;
    return name.taken;
}

// A replace that went ahead, with the file that came out of a swap, if any,
// removed as the writer removes it once it knows it for the old save: that
// file lies under the new file's temporary name.
fileaccess::Renamed replaceRemovingTheOld(const Path& from, const Path& to,
                                          const fileaccess::FileIdentity& held)
{
    fileaccess::Renamed replaced = files().replace(from, to, held);
    if (replaced.status && !replaced.swappedOut.empty()) {
        CHECK(replaced.swappedOut == from);
        CHECK(files().remove(replaced.swappedOut).ok);
    }
    return replaced;
}

// What an ordinary new file of this program's is given.
fileaccess::FileInfo ordinaryFile()
{
    fileaccess::FileInfo like;
    like.mode = 0644;
    return like;
}

// What the system says of the file under the name, opened for reading.
fileaccess::FileInfo infoOf(const Path& path)
{
    Status status;
    fileaccess::FileInfo info;
    auto file = files().openShared(path, status);
    CHECK(file != nullptr);
    if (file)
        CHECK(file->info(info).ok);
    return info;
}

std::vector<uint8_t> pattern(std::size_t size, uint8_t seed)
{
    std::vector<uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = uint8_t(seed + i * 7);
    return bytes;
}

#ifdef _WIN32
// The test's own folders are absolute already, on a drive or a share.
std::wstring longPath(const Path& path)
{
    const std::wstring& text = path.native();
    if (text.starts_with(LR"(\\?\)"))
        return text;
    return text.starts_with(LR"(\\)") ? LR"(\\?\UNC\)" + text.substr(2) : LR"(\\?\)" + text;
}
#endif

// Folders are made by the test itself; the editor never makes one.
bool makeFolder(const Path& path)
{
#ifdef _WIN32
    return CreateDirectoryW(longPath(path).c_str(), nullptr) != 0;
#else
    std::error_code error;
    return std::filesystem::create_directory(path, error);
#endif
}

// Removes the folder with all in it, which std::filesystem cannot do past 260
// characters on Windows.
void removeAll(const Path& folder)
{
#ifdef _WIN32
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((longPath(folder) + LR"(\*)").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..")
                continue;
            const std::wstring inside = longPath(folder / name);
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
                SetFileAttributesW(inside.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(inside.c_str());
            } else if (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
                RemoveDirectoryW(inside.c_str());
            } else {
                removeAll(folder / name);
            }
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    RemoveDirectoryW(longPath(folder).c_str());
#else
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
#endif
}

// A new file under the name, through the editor's own way of making one.
bool putFile(const Path& path, const std::vector<uint8_t>& bytes)
{
    Status status;
    auto file = files().createBeside(path, ordinaryFile(), status);
    if (!file || !status)
        return false;
    const Path temporary = file->path();
    if (!file->writeAt(0, bytes.data(), bytes.size()) || !file->flush() || !file->close() ||
        !files().publish(temporary, path).status) {
        files().remove(temporary);
        return false;
    }
    return true;
}

// The names in the folder, sorted.
std::vector<Path> namesIn(const Path& folder)
{
    std::vector<Path> names;
#ifdef _WIN32
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((longPath(folder) + LR"(\*)").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name != L"." && name != L"..")
                names.push_back(name);
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
#else
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        names.push_back(entry.path().filename());
#endif
    std::sort(names.begin(), names.end());
    return names;
}

bool isTemporary(const Path& name)
{
    const auto& text = name.native();
    const std::size_t mark = text.rfind(Path(".tmp").native());
    return mark != text.npos && text.size() - mark == 14;
}

std::vector<uint8_t> contents(const Path& path)
{
    Status status;
    auto file = files().openShared(path, status);
    if (!file)
        return {};
    std::vector<uint8_t> bytes(std::size_t(file->size()));
    return file->readAt(0, bytes.data(), bytes.size()) ? bytes : std::vector<uint8_t>{};
}

// Reads, refusals of offsets and reads at the end.
void readsAndOffsets(const Path& save)
{
    Status status;
    uint8_t buffer[8];
    {
        auto file = files().openShared(save, status);
        CHECK(file != nullptr);
        if (!file)
            return;
        CHECK_ERROR(file->readAt(-1, buffer, 4), Error::InvalidArgument);
        CHECK_ERROR(file->readAt(file->size() - 2, buffer, 4), Error::PastEnd);
        CHECK_ERROR(file->readAt(file->size(), buffer, 1), Error::PastEnd);
        CHECK(file->readAt(file->size() - 4, buffer, 4).ok);
    }

    auto alone = files().openExclusive(save, status);
    CHECK(alone != nullptr);
    if (!alone)
        return;
    CHECK_ERROR(alone->writeAt(-4, buffer, 4), Error::InvalidArgument);
    CHECK_ERROR(alone->readAt(-4, buffer, 4), Error::InvalidArgument);
    CHECK(alone->close().ok);
}

// A new file renamed over the save while the writer holds it alone.
void replaceWhileHeld(const Path& save, uint8_t seed = 99)
{
    Status status;
    const Path target = files().replaceTarget(save, status);
    CHECK(status.ok);
    CHECK(target == save);
    auto alone = files().openExclusive(target, status);
    CHECK(alone != nullptr);
    fileaccess::FileInfo held;
    CHECK(alone && alone->info(held).ok);
    auto replacement = files().createReplacement(target, held, status);
    CHECK(replacement != nullptr && status.ok);
    if (!alone || !replacement)
        return;
    const std::vector<uint8_t> edited = pattern(4096, seed);
    const Path temporary = replacement->path();
    CHECK(replacement->writeAt(0, edited.data(), edited.size()).ok);
    CHECK(replacement->flush().ok);
    CHECK(replacement->close().ok);
    fileaccess::Renamed replaced = replaceRemovingTheOld(temporary, target, held.identity);
    if (!replaced.status && replaced.status.error == Error::InUse) {
        // As the writer does where the system renames over no open file.
        static bool noted = false;
        if (!std::exchange(noted, true))
            std::printf("note: the rename over the open save was refused; retried after closing\n");
        CHECK(alone->close().ok);
        replaced = replaceRemovingTheOld(temporary, target, held.identity);
    }
    if (!replaced.status)
        std::printf("replace: %s\n", replaced.status.reason.c_str());
    CHECK(replaced.status.ok);
    CHECK(replaced.synced.ok);
    CHECK(replaced.leftover.empty());
    CHECK(alone->close().ok);
    CHECK(contents(save) == edited);
    CHECK(!taken(temporary));
}

// Names the failures since `failures` with the path they were found with.
void noteName(int failures, const Path& name)
{
    if (g_failures != failures)
        std::printf("  (by the name %s)\n", reinterpret_cast<const char*>(name.u8string().c_str()));
}

// The same save by the other names a user or the system may give it: each
// reaches it, and the save replaced by way of it stays the same file.
void otherNames(const Path& save)
{
    const Path folder = save.parent_path();
    const Path relative = save.lexically_relative(std::filesystem::current_path());
    std::vector<Path> names = {folder / ".." / folder.filename() / save.filename()};
    if (!relative.empty())
        names.push_back(relative);
#ifdef _WIN32
    std::wstring slashes = save.native();
    std::replace(slashes.begin(), slashes.end(), L'\\', L'/');
    names.push_back(slashes);
    names.push_back(longPath(save));
    if (!relative.empty())
        names.push_back(save.root_name().native() + relative.native()); // relative to the drive
#endif
    uint8_t seed = 40;
    for (const Path& name : names) {
        const int failures = g_failures;
        CHECK(taken(name));
        replaceWhileHeld(name, ++seed);
        CHECK(contents(save) == pattern(4096, seed));
        noteName(failures, name);
    }
}

// Backups get their name only while nothing has it.
void backupNames(const Path& folder, const Path& save)
{
    Path backup = save;
    backup += ".ba1";
    CHECK(!taken(backup));
    CHECK(putFile(backup, pattern(100, 1)));
    CHECK(taken(backup));

    Status status;
    auto second = files().createBeside(save, ordinaryFile(), status);
    CHECK(second != nullptr);
    if (!second)
        return;
    const Path temporary = second->path();
    CHECK(temporary.parent_path() == save.parent_path());
    CHECK(second->writeAt(0, "new", 3).ok && second->close().ok);
    CHECK_ERROR(files().publish(temporary, backup).status, Error::NameTaken);
    CHECK(contents(backup) == pattern(100, 1));
    Path folderName = save;
    folderName += ".ba2";
    CHECK(makeFolder(folderName));
    CHECK(taken(folderName));
    CHECK_ERROR(files().publish(temporary, folderName).status, Error::NameTaken);
    CHECK(taken(temporary));
    Path third = save;
    third += ".ba3";
    CHECK(files().publish(temporary, third).status.ok);
    CHECK(!taken(temporary));
    CHECK(contents(third).size() == 3);
    CHECK_ERROR(files().remove(folder / "missing"), Error::NotFound);
}

// A name refused to open either way, and as the target of a replace.
void refusedByName(const Path& name, Error opening, Error replacing)
{
    Status status;
    CHECK(files().openShared(name, status) == nullptr);
    CHECK_ERROR(status, opening);
    CHECK(files().openExclusive(name, status) == nullptr);
    CHECK_ERROR(status, opening);
    CHECK(files().replaceTarget(name, status).empty());
    CHECK_ERROR(status, replacing);
}

// A name that is not a file is refused as one.
void refusedAsNotAFile(const Path& name)
{
    refusedByName(name, Error::NotAFile, Error::CannotReplace);
}

void notFiles(const Path& folder)
{
    refusedAsNotAFile(folder);
    Status status;
    CHECK(files().openShared(folder / "missing.Sav", status) == nullptr);
    CHECK_ERROR(status, Error::NotFound);
    CHECK(files().openExclusive(folder / "missing.Sav", status) == nullptr);
    CHECK_ERROR(status, Error::NotFound);
}

// Devices and pipes are not files, and are refused without waiting on them.
void devicesAndPipes([[maybe_unused]] const Path& folder)
{
#ifdef _WIN32
    const std::wstring pipe = LR"(\\.\pipe\qorvane-)" + std::to_wstring(GetCurrentProcessId());
    // Each call below that opens the pipe takes up one end of it.
    std::vector<HANDLE> ends;
    for (int i = 0; i < 3; ++i) {
        ends.push_back(CreateNamedPipeW(pipe.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE,
                                        PIPE_UNLIMITED_INSTANCES, 0, 0, 0, nullptr));
        CHECK(ends.back() != INVALID_HANDLE_VALUE);
    }
    const std::vector<Path> names = {LR"(\\.\NUL)", L"NUL", pipe};
#else
    const Path fifo = folder / "fifo";
    CHECK(::mkfifo(fifo.c_str(), 0600) == 0);
    const std::vector<Path> names = {"/dev/null", fifo};
#endif
    for (const Path& name : names) {
        const int failures = g_failures;
        refusedAsNotAFile(name);
        noteName(failures, name);
    }
#ifdef _WIN32
    for (HANDLE end : ends)
        CloseHandle(end);
#endif
}

#ifdef _WIN32
// Every folder on Windows has the DOS devices under their names, in any case
// and whatever the extension or what follows a colon: each is refused as no
// file before it is opened, by every call that opens or looks up a save.
// Names that only look like one are files as any other.
void deviceNames(const Path& folder)
{
    const std::wstring devices[] = {
        L"CON",      L"con",     L"Con.Sav",   L"CON .Sav",    L"PRN",      L"prn.txt", L"AUX",
        L"aUx.Sav",  L"NUL.Sav", L"nul",       L"COM1",        L"com5.Sav", L"COM9",    L"LPT1",
        L"lpt9.sav", L"Lpt3",    L"COM\u00B9", L"CON.Sav.ba1", L"NUL:",     L"CON:x",   L"com2:",
    };
    Status status;
    auto file = files().createBeside(folder / "Save08.Sav", ordinaryFile(), status);
    CHECK(file != nullptr && file->close().ok);
    if (!file)
        return;
    const Path temporary = file->path();
    for (const std::wstring& device : devices) {
        for (const Path& name : {Path(device), folder / device}) {
            const int failures = g_failures;
            refusedAsNotAFile(name);
            const fileaccess::NameLookup looked = files().lookUp(name);
            CHECK_ERROR(looked.status, Error::NotAFile);
            CHECK(!looked.taken);
            const fileaccess::Renamed published = files().publish(temporary, name);
            CHECK_ERROR(published.status, Error::NotAFile);
            CHECK(!published.stranded && published.leftover.empty());
            CHECK_ERROR(files().replace(temporary, name, {}).status, Error::NotAFile);
            CHECK(taken(temporary));
            noteName(failures, name);
        }
    }
    CHECK(files().remove(temporary).ok);

    const std::wstring lookalikes[] = {L"CONSOLE.Sav", L"COM10.Sav", L"NULL.Sav",
                                       L"LPT.Sav",     L"PRN_1.Sav", L"CO.Sav"};
    for (const std::wstring& lookalike : lookalikes) {
        const int failures = g_failures;
        const Path name = folder / lookalike;
        CHECK(!taken(name));
        CHECK(putFile(name, pattern(64, 8)));
        CHECK(taken(name));
        CHECK(contents(name) == pattern(64, 8));
        CHECK(files().openExclusive(name, status) != nullptr);
        CHECK(files().remove(name).ok);
        noteName(failures, name);
    }
}
#endif

bool isSymlink(const Path& path)
{
#ifdef _WIN32
    const DWORD attributes = GetFileAttributesW(longPath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
#else
    std::error_code error;
    return std::filesystem::is_symlink(path, error);
#endif
}

// A symlink to `to`, relative to the link's folder. Wine says it made one
// but makes none.
bool makeSymlink(const Path& link, const Path& to, bool folder = false)
{
#ifdef _WIN32
    const DWORD flags =
        SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE | (folder ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0);
    return CreateSymbolicLinkW(longPath(link).c_str(), to.c_str(), flags) && isSymlink(link);
#else
    std::error_code error;
    if (folder)
        std::filesystem::create_directory_symlink(to, link, error);
    else
        std::filesystem::create_symlink(to, link, error);
    return !error;
#endif
}

// A save that is a symlink is replaced by way of its target: the link stays
// and leads to the new file. A link to a folder or to nothing has no target.
void symlinkedSave(const Path& folder)
{
    const Path target = folder / u8"目标 Save05.Sav";
    const Path link = folder / u8"链接 Save05.Sav";
    CHECK(putFile(target, pattern(4096, 11)));
    if (!makeSymlink(link, target.filename())) {
        static bool noted = false;
        if (!std::exchange(noted, true))
            std::printf("note: no symlink can be made here; the symlink cases are skipped\n");
        return;
    }
    Status status;
    const Path resolved = files().replaceTarget(link, status);
    CHECK(status.ok);
    const fileaccess::FileInfo held = infoOf(resolved);
    auto replacement = files().createReplacement(resolved, held, status);
    CHECK(replacement != nullptr && status.ok);
    if (replacement) {
        const Path temporary = replacement->path();
        const std::vector<uint8_t> edited = pattern(4096, 12);
        CHECK(replacement->writeAt(0, edited.data(), edited.size()).ok);
        CHECK(replacement->close().ok);
        CHECK(replaceRemovingTheOld(temporary, resolved, held.identity).status.ok);
        CHECK(isSymlink(link));
        CHECK(contents(target) == edited);
    }

    const Path subfolder = folder / u8"子文件夹";
    const Path toFolder = folder / u8"链接 文件夹";
    const Path toNothing = folder / u8"链接 missing.Sav";
    CHECK(makeFolder(subfolder));
    CHECK(makeSymlink(toFolder, subfolder.filename(), true));
    CHECK(makeSymlink(toNothing, "missing.Sav"));
    CHECK(files().replaceTarget(toFolder, status).empty());
    CHECK_ERROR(status, Error::CannotReplace);
    CHECK(files().replaceTarget(toNothing, status).empty());
    CHECK_ERROR(status, Error::NotFound);
    // A link to a link has no target to replace: the save is written in place.
    const Path toLink = folder / u8"链接 链接 Save05.Sav";
    CHECK(makeSymlink(toLink, link.filename()));
    CHECK(files().replaceTarget(toLink, status).empty());
    CHECK_ERROR(status, Error::CannotReplace);
}

// A new empty file under the name, opened alone as the writer opens a save.
std::unique_ptr<fileaccess::WritableFile> emptyFileAlone(const Path& path)
{
    CHECK(putFile(path, {}));
    Status status;
    auto file = files().openExclusive(path, status);
    CHECK(file != nullptr);
    return file;
}

void pastFourGiB(const Path& folder)
{
    const Path big = folder / "big.bin";
    auto file = emptyFileAlone(big);
    if (!file)
        return;
    const int64_t offset = (int64_t(1) << 32) + 8;
    CHECK(file->writeAt(offset, "abcd", 4).ok);
    CHECK(file->size() == offset + 4);
    char back[4] = {};
    CHECK(file->readAt(offset, back, 4).ok && std::memcmp(back, "abcd", 4) == 0);
    CHECK_ERROR(file->readAt(offset + 2, back, 4), Error::PastEnd);
    CHECK(file->close().ok);
    CHECK(files().remove(big).ok);
}

#ifndef _WIN32
// What the system refuses is reported with its reason, never taken for
// success: every call on a file already closed fails.
void refusedCalls(const Path& save)
{
    Status status;
    auto file = files().openExclusive(save, status);
    CHECK(file != nullptr);
    if (!file)
        return;
    CHECK(file->close().ok);
    uint8_t bytes[4] = {};
    const std::string badFile = std::strerror(EBADF);
    for (const Status& refused :
         {file->readAt(0, bytes, 4), file->writeAt(0, bytes, 4), file->flush()}) {
        CHECK_ERROR(refused, Error::Other);
        CHECK(refused.reason == badFile);
    }
    CHECK(file->size() == -1);
}

// A write that the system cuts short and then refuses, as a full disk does:
// the limit on file sizes makes it so for real, for this process and only
// while the writes last.
void writesPastTheSizeLimit(const Path& folder)
{
    const Path name = folder / "limited.bin";
    auto file = emptyFileAlone(name);
    rlimit old{};
    if (!file || ::getrlimit(RLIMIT_FSIZE, &old) != 0)
        return;
    rlimit limit = old;
    limit.rlim_cur = 1000;
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    CHECK(::setrlimit(RLIMIT_FSIZE, &limit) == 0);
    const std::vector<uint8_t> bytes = pattern(4096, 1);
    const Status cutShort = file->writeAt(0, bytes.data(), bytes.size());
    const Status past = file->writeAt(2000, bytes.data(), 4);
    const Status within = file->writeAt(996, bytes.data(), 4);
    CHECK(::setrlimit(RLIMIT_FSIZE, &old) == 0);
    std::signal(SIGXFSZ, oldHandler);
    const std::string tooLarge = std::strerror(EFBIG);
    CHECK_ERROR(cutShort, Error::Other);
    CHECK(cutShort.reason == tooLarge);
    CHECK_ERROR(past, Error::Other);
    CHECK(past.reason == tooLarge);
    CHECK(within.ok);
    CHECK(file->size() == 1000);
    CHECK(file->close().ok);
    CHECK(files().remove(name).ok);
}
#endif

// A name of exactly that many of the system's units: bytes on POSIX, made of
// three-byte Chinese characters as far as they go; UTF-16 units on Windows,
// in ASCII, as Wine keeps Windows names in UTF-8.
Path nameOfLength(std::size_t units)
{
#ifdef _WIN32
    return std::wstring(units, L'x');
#else
    std::string name;
    for (std::size_t i = 0; i < units / 3; ++i)
        name += "\xE5\xAD\x98";
    return name + std::string(units % 3, 'x');
#endif
}

// A file whose own name fits the system has a temporary name that fits too:
// its own name, cut between two characters where it must be, then ".tmp"
// and ten hexadecimal digits. A backup name that would not fit is refused.
void longNames(const Path& base)
{
    const Path folder = base / "long names";
    CHECK(makeFolder(folder));
    struct Row {
        std::size_t units;
        std::size_t kept; // of the own name, in the temporary name
    };
#ifdef _WIN32
    const Row rows[] = {{241, 241}, {242, 241}, {251, 241}, {252, 241}, {255, 241}};
#else
    const Row rows[] = {{241, 241}, {242, 241}, {251, 240}, {252, 240}, {255, 240}};
#endif
    std::vector<Path> made;
    for (const Row& row : rows) {
        const int failures = g_failures;
        const Path save = folder / nameOfLength(row.units);
        CHECK(save.filename().native().size() == row.units);
        CHECK(putFile(save, pattern(4096, uint8_t(row.units))));
        made.push_back(save.filename());
        replaceWhileHeld(save, uint8_t(row.units + 1));
        Status status;
        auto file = files().createBeside(save, ordinaryFile(), status);
        CHECK(file != nullptr && status.ok);
        if (file) {
            const Path::string_type name = file->path().filename().native();
            CHECK(isTemporary(file->path().filename()));
            CHECK(name.size() == row.kept + 14);
            CHECK(name.substr(0, row.kept) == save.filename().native().substr(0, row.kept));
            CHECK(file->close().ok);
            CHECK(files().remove(file->path()).ok);
        }
        Path backup = save;
        backup += ".ba1";
        const fileaccess::NameLookup looked = files().lookUp(backup);
        if (row.units + 4 <= 255) {
            CHECK(looked.status.ok && !looked.taken);
        } else {
            CHECK_ERROR(looked.status, Error::NameTooLong);
#ifndef _WIN32
            CHECK(looked.status.reason == std::strerror(ENAMETOOLONG));
#endif
            CHECK(!putFile(backup, pattern(10, 1)));
        }
        std::sort(made.begin(), made.end());
        CHECK(namesIn(folder) == made);
        CHECK(contents(save) == pattern(4096, uint8_t(row.units + 1)));
        noteName(failures, save);
    }
}

// A name with a part past the system's limit is refused as too long by every
// call that takes it, alike on both systems (Wine would take it for a name
// that is not there); a complete file refused that name stays under its own.
void namesPastTheLimit(const Path& base)
{
    const Path folder = base / "past the limit";
    CHECK(makeFolder(folder));
    const Path fits = folder / nameOfLength(255);
    const Path past = folder / nameOfLength(256);
    for (const Path& name : {past, past / "Save01.Sav"}) {
        const int failures = g_failures;
        const fileaccess::NameLookup looked = files().lookUp(name);
        CHECK_ERROR(looked.status, Error::NameTooLong);
        CHECK(!looked.taken);
        refusedByName(name, Error::NameTooLong, Error::NameTooLong);
        noteName(failures, name);
    }
    const fileaccess::NameLookup free = files().lookUp(fits);
    CHECK(free.status.ok && !free.taken);

    Status status;
    auto file = files().createBeside(fits, ordinaryFile(), status);
    CHECK(file != nullptr && status.ok);
    if (!file)
        return;
    const Path temporary = file->path();
    const std::vector<uint8_t> bytes = pattern(100, 7);
    CHECK(file->writeAt(0, bytes.data(), bytes.size()).ok && file->close().ok);
    const fileaccess::Renamed refused = files().publish(temporary, past);
    CHECK_ERROR(refused.status, Error::NameTooLong);
    CHECK(!refused.stranded && refused.leftover.empty());
    CHECK(namesIn(folder) == std::vector<Path>{temporary.filename()});
    CHECK(contents(temporary) == bytes);
    CHECK(files().publish(temporary, fits).status.ok);
    CHECK(namesIn(folder) == std::vector<Path>{fits.filename()});
    CHECK(contents(fits) == bytes);
}

// Another program renames its own new file over the save (to be its new
// save) while this one holds it, or after this one let go of it for the
// rename, as the writer does where the system renames over no open file:
// `rename` is how it does so.
void anotherProgramRenamesOver(const Path& save, const Path& folder,
                               const std::vector<uint8_t>& edited,
                               const std::function<bool(const Path&, const Path&)>& rename,
                               bool letGo = false)
{
    const Path theirs = folder / "theirs.new";
    const std::vector<uint8_t> theirBytes = pattern(4096, 61);
    Status status;
    auto alone = files().openExclusive(save, status);
    fileaccess::FileInfo held;
    CHECK(alone != nullptr && alone->info(held).ok);
    auto replacement = files().createReplacement(save, held, status);
    CHECK(replacement != nullptr && status.ok);
    if (!alone || !replacement)
        return;
    const Path temporary = replacement->path();
    CHECK(replacement->writeAt(0, edited.data(), edited.size()).ok);
    CHECK(replacement->flush().ok && replacement->close().ok);
    CHECK(putFile(theirs, theirBytes));
    if (letGo)
        CHECK(alone->close().ok);
    if (!rename(theirs, save)) {
        std::printf("note: no other program can rename over a held save here\n");
        CHECK(files().remove(theirs).ok);
        CHECK(files().remove(temporary).ok);
        return;
    }
    const fileaccess::Renamed replaced = files().replace(temporary, save, held.identity);
    CHECK_ERROR(replaced.status, Error::Changed);
    CHECK(!replaced.stranded && replaced.leftover.empty() && replaced.swappedOut.empty());
    CHECK(contents(save) == theirBytes);
    CHECK(contents(temporary) == edited);
    CHECK(files().remove(temporary).ok);
    CHECK(alone->close().ok);
    CHECK(namesIn(folder) == std::vector<Path>{save.filename()});
}

#ifdef _WIN32
bool renameOverOnWindows(const Path& from, const Path& to)
{
    return MoveFileExW(longPath(from).c_str(), longPath(to).c_str(), MOVEFILE_REPLACE_EXISTING);
}
#else
bool renameOverOnPosix(const Path& from, const Path& to)
{
    return ::rename(from.c_str(), to.c_str()) == 0;
}
#endif

// A save that another program replaced by its own while this one held it is
// never replaced in turn: its file stays, and the new one is left to remove.
void takenPlace(const Path& base)
{
    const Path folder = base / "taken place";
    CHECK(makeFolder(folder));
    const Path save = folder / u8"存档 Save06.Sav";
    CHECK(putFile(save, pattern(4096, 60)));
#ifdef _WIN32
    anotherProgramRenamesOver(save, folder, pattern(4096, 62), renameOverOnWindows);
    anotherProgramRenamesOver(save, folder, pattern(4096, 64), renameOverOnWindows, true);
#else
    anotherProgramRenamesOver(save, folder, pattern(4096, 62), renameOverOnPosix);
    anotherProgramRenamesOver(save, folder, pattern(4096, 64), renameOverOnPosix, true);
    // Where there is no swap, the name's file is compared before the rename.
    for (int refusal : {EINVAL, ENOSYS}) {
        const int failures = g_failures;
        SystemCallFaults faults({CallFault(Call::Renameat2, refusal).withFlags(RENAME_EXCHANGE)});
        anotherProgramRenamesOver(save, folder, pattern(4096, 63), renameOverOnPosix);
        CHECK(faults.made(Call::Rename) == 0);
        if (g_failures != failures)
            std::printf("  (with the swap refused: %s)\n", std::strerror(refusal));
    }
#endif
}

#ifndef _WIN32
// A save held open, alone, with a complete replacement beside it.
struct HeldSave {
    std::unique_ptr<fileaccess::WritableFile> alone;
    fileaccess::FileInfo info;
    Path temporary;
};

HeldSave holdWithReplacement(const Path& save, const std::vector<uint8_t>& edited)
{
    HeldSave held;
    Status status;
    held.alone = files().openExclusive(save, status);
    CHECK(held.alone != nullptr && held.alone->info(held.info).ok);
    auto replacement = files().createReplacement(save, held.info, status);
    CHECK(replacement != nullptr && status.ok);
    if (replacement) {
        held.temporary = replacement->path();
        CHECK(replacement->writeAt(0, edited.data(), edited.size()).ok);
        CHECK(replacement->flush().ok && replacement->close().ok);
    }
    return held;
}

// What the swap does when a check after it fails.
void swapBack(const Path& base)
{
    const Path folder = base / "swap back";
    CHECK(makeFolder(folder));
    const Path save = folder / "Save07.Sav";
    const std::vector<uint8_t> original = pattern(4096, 70);
    const std::vector<uint8_t> edited = pattern(4096, 71);
    CHECK(putFile(save, original));
    {
        // The old file cannot be told apart after the swap: it is put back.
        HeldSave held = holdWithReplacement(save, edited);
        fileaccess::Renamed replaced;
        {
            SystemCallFaults faults({CallFault(Call::Lstat).on(held.temporary.filename())});
            replaced = files().replace(held.temporary, save, held.info.identity);
        }
        CHECK_ERROR(replaced.status, Error::Other);
        CHECK(replaced.status.reason == std::strerror(EIO) && !replaced.stranded);
        CHECK(contents(save) == original && contents(held.temporary) == edited);
        CHECK(files().remove(held.temporary).ok);
    }
    // The swap back fails: it is tried once more; when that fails too,
    // nothing is removed, and the caller is told what lies where.
    struct SwapRow {
        int failedSwapsBack;
        bool lookFails; // the look after the swap cannot tell whose file came out
    };
    for (const SwapRow row : {SwapRow{1, false}, SwapRow{2, false}, SwapRow{2, true}}) {
        HeldSave held = holdWithReplacement(save, edited);
        const Path theirs = folder / "theirs.new";
        CHECK(putFile(theirs, pattern(4096, 72)));
        fileaccess::Renamed replaced;
        {
            SystemCallFaults faults;
            faults.add(
                CallFault(Call::Renameat2).withFlags(RENAME_EXCHANGE).nthCall(1).preceded([&] {
                    CHECK(::rename(theirs.c_str(), save.c_str()) == 0);
                }));
            // A fault counts the calls that reach it, and a refused call goes
            // no further: each of these refuses the second call it sees.
            for (int n = 0; n < row.failedSwapsBack; ++n)
                faults.add(CallFault(Call::Renameat2).withFlags(RENAME_EXCHANGE).nthCall(2));
            if (row.lookFails)
                faults.add(CallFault(Call::Lstat).on(held.temporary.filename()));
            replaced = files().replace(held.temporary, save, held.info.identity);
        }
        const bool stranded = row.failedSwapsBack == 2;
        CHECK_ERROR(replaced.status, stranded ? Error::Other : Error::Changed);
        CHECK(replaced.stranded == stranded);
        CHECK(replaced.strandedIsOther == (stranded && !row.lookFails));
        CHECK(contents(save) == (stranded ? edited : pattern(4096, 72)));
        CHECK(contents(held.temporary) == (stranded ? pattern(4096, 72) : edited));
        CHECK(files().remove(held.temporary).ok);
        if (g_failures > 0)
            std::printf("  (the swap back failing %d times)\n", row.failedSwapsBack);
    }
    {
        // The held file comes out of the swap under the new file's name, and
        // is left for the caller: nothing is removed.
        const std::vector<uint8_t> again = pattern(4096, 73);
        HeldSave held = holdWithReplacement(save, again);
        fileaccess::Renamed replaced;
        {
            SystemCallFaults faults;
            replaced = files().replace(held.temporary, save, held.info.identity);
            CHECK(faults.made(Call::Unlink) == 0);
        }
        CHECK(replaced.status.ok && replaced.synced.ok);
        CHECK(replaced.swappedOut == held.temporary && replaced.leftover.empty());
        CHECK(contents(held.temporary) == edited); // the old save
        CHECK(contents(save) == again);
        CHECK(files().remove(held.temporary).ok);
    }
    CHECK(files().remove(folder / "Save07.Sav").ok);
    for (const Path& name : namesIn(folder))
        CHECK(files().remove(folder / name).ok);
}

// A backup big enough for several chunks of the copy, and odd in size.
std::vector<uint8_t> bigBackup()
{
    return pattern((std::size_t(5) << 19) + 3, 90);
}

// The complete backup under a temporary name beside the save, with a mode.
Path backupTemporary(const Path& save, const std::vector<uint8_t>& bytes, uint32_t mode = 0640)
{
    fileaccess::FileInfo like = ordinaryFile();
    like.mode = mode;
    Status status;
    auto file = files().createBeside(save, like, status);
    CHECK(file != nullptr && status.ok);
    if (!file)
        return {};
    CHECK(file->writeAt(0, bytes.data(), bytes.size()).ok);
    CHECK(file->flush().ok && file->close().ok);
    return file->path();
}

uint32_t modeOf(const Path& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? uint32_t(info.st_mode & 07777) : 0;
}

void emptyFolder(const Path& folder)
{
    for (const Path& name : namesIn(folder))
        ::unlink((folder / name).c_str());
}

// The file systems that give no name without replacing, by renameat2 or by
// link: the backup is copied under a temporary name of its own, flushed, and
// only then named, so that a kill leaves a complete backup or none.
void publishedByCopy(const Path& base)
{
    const Path folder = base / "copy";
    CHECK(makeFolder(folder));
    const Path save = folder / "Save08.Sav";
    Path backup = save;
    backup += ".ba1";
    const std::vector<uint8_t> bytes = bigBackup();
    const std::pair<int, int> refusals[] = {
        {EINVAL, EPERM}, {ENOSYS, EOPNOTSUPP}, {EINVAL, EOPNOTSUPP}};
    const auto refusing = [](std::pair<int, int> refusal) {
        return std::vector<CallFault>{
            CallFault(Call::Renameat2, refusal.first).withFlags(RENAME_NOREPLACE),
            CallFault(Call::Link, refusal.second)};
    };
    for (const auto& refusal : refusals) {
        const int failures = g_failures;
        const Path temporary = backupTemporary(save, bytes);
        SystemCallFaults faults(refusing(refusal));
        const fileaccess::Renamed named = files().publish(temporary, backup);
        CHECK(named.status.ok && named.synced.ok && named.leftover.empty());
        CHECK(faults.made(Call::Link) == 1 && faults.made(Call::Rename) == 1);
        // The copy is named after the save, as every temporary file is.
        const Path copy = faults.paths(Call::Rename).at(0);
        CHECK(copy.parent_path() == folder && copy != temporary && isTemporary(copy.filename()) &&
              copy.filename().native().rfind(save.filename().native() + ".tmp", 0) == 0);
        CHECK(faults.namedUnflushed().empty());
        CHECK(contents(backup) == bytes);
        CHECK(modeOf(backup) == 0640);
        CHECK(namesIn(folder) == std::vector<Path>{backup.filename()});
        emptyFolder(folder);
        if (g_failures != failures)
            std::printf("  (renameat2 refused by %s, link by %s)\n", std::strerror(refusal.first),
                        std::strerror(refusal.second));
    }
    const std::vector<CallFault> refused = refusing({EINVAL, EPERM});
    {
        // A name taken stays as it is.
        CHECK(putFile(backup, pattern(100, 5)));
        const Path temporary = backupTemporary(save, bytes);
        {
            SystemCallFaults faults(refused);
            CHECK_ERROR(files().publish(temporary, backup).status, Error::NameTaken);
        }
        CHECK(contents(backup) == pattern(100, 5) && contents(temporary) == bytes);
        std::vector<Path> both = {backup.filename(), temporary.filename()};
        std::sort(both.begin(), both.end());
        CHECK(namesIn(folder) == both);
        emptyFolder(folder);
    }
    // A copy that fails is removed, and the backup keeps its temporary name.
    struct Failure {
        CallFault fault;
        Error error;
    };
    // Only the copy is written, flushed and closed first; only the complete
    // backup is read.
    const std::string temporaries = save.filename().string() + ".tmp";
    const Failure failures[] = {
        {CallFault(Call::Pwrite, ENOSPC).on(temporaries).nthCall(1), Error::NoSpace},
        {CallFault(Call::Pwrite, ENOSPC).on(temporaries).nthCall(2), Error::NoSpace},
        {CallFault(Call::Fsync, EIO).on(temporaries), Error::Other},
        {CallFault(Call::Close, EIO).on(temporaries).nthCall(1), Error::Other},
        {CallFault(Call::Pread, EIO).on(temporaries), Error::Other},
        {CallFault(Call::Rename, EIO), Error::Other},
    };
    for (const Failure& failure : failures) {
        const Path temporary = backupTemporary(save, bytes);
        fileaccess::Renamed named;
        {
            SystemCallFaults faults(refused);
            faults.add(failure.fault);
            named = files().publish(temporary, backup);
        }
        CHECK_ERROR(named.status, failure.error);
        CHECK(named.leftover.empty());
        CHECK(contents(temporary) == bytes);
        CHECK(namesIn(folder) == std::vector<Path>{temporary.filename()});
        emptyFolder(folder);
    }
    // Killed before each system call in turn: the backup's name holds the
    // whole backup or nothing, and the backup is never lost.
    bool sawUnnamed = false;
    bool sawNamed = false;
    for (int k = 1;; ++k) {
        const Path temporary = backupTemporary(save, bytes);
        const int exit = inChildProcess([&] {
            SystemCallFaults faults(refused);
            faults.add(CallFault(Call::Any).nthCall(k).killing());
            return files().publish(temporary, backup).status ? 0 : 1;
        });
        CHECK(exit == 0 || exit == KilledExit);
        const std::vector<Path> names = namesIn(folder);
        const bool named = std::find(names.begin(), names.end(), backup.filename()) != names.end();
        if (named)
            CHECK(contents(backup) == bytes);
        else
            CHECK(contents(temporary) == bytes);
        for (const Path& name : names)
            CHECK(name == backup.filename() || isTemporary(name));
        sawUnnamed = sawUnnamed || !named;
        sawNamed = sawNamed || named;
        emptyFolder(folder);
        if (exit != KilledExit) {
            CHECK(named && names.size() == 1);
            break;
        }
    }
    CHECK(sawUnnamed && sawNamed);
}

// Backups keep the save's mode, and its owner where the system allows; a
// replacement that cannot have both leaves writes in place, and only then.
void ownerAndMode(const Path& base)
{
    const Path folder = base / "owner and mode";
    CHECK(makeFolder(folder));
    const Path save = folder / "Save09.Sav";
    CHECK(putFile(save, pattern(4096, 80)));
    const bool root = ::geteuid() == 0;
    for (uint32_t mode : {0600u, 0640u, 0604u, 0666u}) {
        fileaccess::FileInfo like = ordinaryFile();
        like.mode = mode;
        like.owner = 1234;
        like.group = 2345;
        Status status;
        auto file = files().createBeside(save, like, status);
        CHECK(file != nullptr && status.ok);
        if (!file)
            continue;
        struct stat info {};
        CHECK(::lstat(file->path().c_str(), &info) == 0);
        CHECK(uint32_t(info.st_mode & 07777) == mode);
        CHECK(root ? info.st_uid == 1234 && info.st_gid == 2345 : info.st_uid == ::geteuid());
        CHECK(files().remove(file->path()).ok);
    }

    struct Row {
        std::vector<CallFault> faults;
        Error error;
        bool made; // a new file is returned, for the caller to remove
    };
    const std::string temporary = save.filename().string() + ".tmp";
    const Row rows[] = {
        {{CallFault(Call::Open, EACCES).on(temporary)}, Error::CannotReplace, false},
        {{CallFault(Call::Open, EPERM).on(temporary)}, Error::CannotReplace, false},
        {{CallFault(Call::Open, EROFS).on(temporary)}, Error::CannotReplace, false},
        {{CallFault(Call::Open, EIO).on(temporary)}, Error::Other, false},
        {{CallFault(Call::Open, ENOSPC).on(temporary)}, Error::NoSpace, false},
        {{CallFault(Call::Fchown, EPERM)}, Error::CannotReplace, true},
        // A file system that gives no owner or mode at all.
        {{CallFault(Call::Fchown, ENOSYS)}, Error::CannotReplace, true},
        {{CallFault(Call::Fchown, EOPNOTSUPP)}, Error::CannotReplace, true},
        {{CallFault(Call::Fchown, EIO)}, Error::Other, true},
        {{CallFault(Call::Fchmod, EPERM)}, Error::CannotReplace, true},
        {{CallFault(Call::Fchmod, ENOSYS)}, Error::CannotReplace, true},
        {{CallFault(Call::Fchmod, EOPNOTSUPP)}, Error::CannotReplace, true},
        {{CallFault(Call::Fchmod, EIO)}, Error::Other, true},
    };
    // Another owner and mode than a new file has, so that both are given.
    fileaccess::FileInfo held = infoOf(save);
    held.mode = 0640;
    if (root) {
        held.owner = 1234;
        held.group = 2345;
    }
    for (const Row& row : rows) {
        if (!root && row.faults[0].call == Call::Fchown)
            continue; // only root may give a file another owner
        const int failures = g_failures;
        Status status;
        std::unique_ptr<fileaccess::NewFile> file;
        {
            SystemCallFaults faults(row.faults);
            file = files().createReplacement(save, held, status);
        }
        CHECK_ERROR(status, row.error);
        CHECK((file != nullptr) == row.made);
        if (file)
            CHECK(files().remove(file->path()).ok);
        CHECK(namesIn(folder) == std::vector<Path>{save.filename()});
        if (g_failures != failures)
            std::printf("  (the row refusing %s)\n", std::strerror(row.faults[0].error));
    }
    // A new file that has the owner and mode already is given neither.
    {
        fileaccess::FileInfo own = infoOf(save);
        own.mode = 0600;
        own.owner = ::geteuid();
        own.group = ::getegid();
        SystemCallFaults faults;
        Status status;
        auto file = files().createReplacement(save, own, status);
        CHECK(file != nullptr && status.ok);
        CHECK(faults.made(Call::Fchown) == 0 && faults.made(Call::Fchmod) == 0);
        if (file)
            CHECK(files().remove(file->path()).ok);
    }
    fileaccess::FileInfo linked = held;
    linked.links = 2;
    Status status;
    CHECK(files().createReplacement(save, linked, status) == nullptr);
    CHECK_ERROR(status, Error::CannotReplace);

    // Only a target that is not a plain file leaves writes in place.
    {
        SystemCallFaults faults({CallFault(Call::Lstat)});
        CHECK(files().replaceTarget(save, status).empty());
    }
    CHECK_ERROR(status, Error::Other);
    CHECK(status.reason == std::strerror(EIO));
    CHECK(contents(save) == pattern(4096, 80));
}

// The access control list of a file as text, or empty when it has none
// beyond its mode.
std::string aclText(const Path& path)
{
    acl_t acl = acl_get_file(path.c_str(), ACL_TYPE_ACCESS);
    if (!acl)
        return {};
    char* text = acl_to_any_text(acl, nullptr, ',', 0);
    std::string result = text ? text : "";
    acl_free(text);
    acl_free(acl);
    return result;
}

std::string attribute(const Path& path, const char* name)
{
    char value[64];
    const ssize_t size = ::getxattr(path.c_str(), name, value, sizeof value);
    return size < 0 ? std::string() : std::string(value, std::size_t(size));
}

// A new file made like the save, to replace it or as its backup, has its
// access control list, so its group gains no rights through the list's
// mask, and its extended attributes; where they cannot be given, a
// replacement leaves writes in place and a backup fails.
void accessControlAndAttributes(const Path& base)
{
    const Path folder = base / "access control";
    CHECK(makeFolder(folder));
    const Path save = folder / "Save11.Sav";
    CHECK(putFile(save, pattern(4096, 110)));
    const std::string list = "user::rw-,user:65534:rw-,group::r--,mask::rw-,other::---";
    acl_t acl = acl_from_text(list.c_str());
    const bool set = acl && acl_set_file(save.c_str(), ACL_TYPE_ACCESS, acl) == 0;
    acl_free(acl);
    if (!set || ::setxattr(save.c_str(), "user.qorvane", "kept", 4, 0) != 0) {
        std::printf("  (no access control lists or extended attributes here: skipped)\n");
        return;
    }
    const std::string shown = aclText(save);
    CHECK(shown == "user::rw-,user:nobody:rw-,group::r--,mask::rw-,other::---" ||
          shown == "user::rw-,user:65534:rw-,group::r--,mask::rw-,other::---");
    Status status;
    auto held = files().openExclusive(save, status);
    fileaccess::FileInfo like;
    CHECK(held && held->info(like).ok);
    if (!held)
        return;
    using Make =
        std::unique_ptr<fileaccess::NewFile> (*)(const Path&, const fileaccess::FileInfo&, Status&);
    const Make makers[] = {
        [](const Path& at, const fileaccess::FileInfo& info, Status& made) {
            return files().createReplacement(at, info, made);
        },
        [](const Path& at, const fileaccess::FileInfo& info, Status& made) {
            return files().createBeside(at, info, made);
        },
    };
    for (const Make make : makers) {
        auto file = make(save, like, status);
        CHECK(file != nullptr && status.ok);
        if (!file)
            continue;
        CHECK(aclText(file->path()) == shown);
        CHECK(attribute(file->path(), "user.qorvane") == "kept");
        CHECK(files().remove(file->path()).ok);
    }
    // A list that may not be read is no list that is not there: copied
    // without it, the group would gain the mask's rights.
    const std::pair<Call, int> refusals[] = {{Call::CopyPermissions, EOPNOTSUPP},
                                             {Call::CopyAttributes, EOPNOTSUPP},
                                             {Call::AclExtended, EPERM}};
    // A file system without access control lists has none to copy.
    for (const bool replacement : {true, false}) {
        SystemCallFaults faults({CallFault(Call::AclExtended, ENOTSUP)});
        auto file = makers[replacement ? 0 : 1](save, like, status);
        CHECK(file != nullptr && status.ok);
        CHECK(faults.made(Call::CopyPermissions) == 0);
        if (file) {
            CHECK(attribute(file->path(), "user.qorvane") == "kept");
            CHECK(files().remove(file->path()).ok);
        }
    }
    for (const auto& [call, refusal] : refusals) {
        for (const bool replacement : {true, false}) {
            SystemCallFaults faults({CallFault(call, refusal)});
            auto file = makers[replacement ? 0 : 1](save, like, status);
            CHECK_ERROR(status, replacement        ? Error::CannotReplace
                                : refusal == EPERM ? Error::AccessDenied
                                                   : Error::Other);
            CHECK(faults.made(call) == 1);
            if (file)
                CHECK(files().remove(file->path()).ok);
        }
    }
    held->close();
    CHECK(namesIn(folder) == std::vector<Path>{save.filename()});
}

// Every system call's result counts: none is taken for success, and an
// interrupted one is made again.
void everyResultCounts(const Path& base)
{
    const Path folder = base / "results";
    CHECK(makeFolder(folder));
    const Path save = folder / "Save10.Sav";
    const std::vector<uint8_t> bytes = pattern(4096, 100);
    CHECK(putFile(save, bytes));
    for (int command : {F_GETFL, F_SETFL}) {
        SystemCallFaults faults({CallFault(Call::Fcntl).forCommand(command)});
        Status status;
        CHECK(files().openExclusive(save, status) == nullptr);
        CHECK_ERROR(status, Error::Other);
        CHECK(status.reason == std::strerror(EIO));
        CHECK(files().openShared(save, status) == nullptr);
        CHECK(status.reason == std::strerror(EIO));
    }
    {
        Status status;
        auto file = files().openExclusive(save, status);
        CHECK(file != nullptr);
        SystemCallFaults faults({CallFault(Call::Fsync, EINTR).nthCall(1)});
        CHECK(file && file->flush().ok);
        CHECK(faults.made(Call::Fsync) == 2);
        fileaccess::FileInfo info;
        faults.add(CallFault(Call::Fstat));
        CHECK(file && file->info(info).reason == std::strerror(EIO));
    }
    Path backup = save;
    backup += ".ba1";
    {
        // Named by link, and the temporary name cannot be removed after.
        const Path temporary = backupTemporary(save, bytes);
        fileaccess::Renamed named;
        {
            SystemCallFaults faults({CallFault(Call::Renameat2, EINVAL).withFlags(RENAME_NOREPLACE),
                                     CallFault(Call::Unlink)});
            named = files().publish(temporary, backup);
        }
        CHECK(named.status.ok && named.synced.ok);
        CHECK(named.leftover == temporary && named.removal.reason == std::strerror(EIO));
        CHECK(contents(backup) == bytes && contents(temporary) == bytes);
        std::vector<Path> names = {save.filename(), backup.filename(), temporary.filename()};
        std::sort(names.begin(), names.end());
        CHECK(namesIn(folder) == names);
        CHECK(files().remove(temporary).ok && files().remove(backup).ok);
    }
    // The folder's sync: a rename done stays done, unconfirmed when the sync
    // fails; file systems that cannot sync a folder say EINVAL.
    struct Row {
        CallFault fault;
        const char* synced; // nullptr when it succeeds
    };
    const Row rows[] = {
        {CallFault(Call::Fsync, EIO).nthCall(1), std::strerror(EIO)},
        {CallFault(Call::Fsync, EINVAL).nthCall(1), nullptr},
        {CallFault(Call::Fsync, EINTR).nthCall(1), nullptr},
        {CallFault(Call::Open, EACCES).nthCall(1), std::strerror(EACCES)},
        {CallFault(Call::Close, EIO).nthCall(1), std::strerror(EIO)},
    };
    for (const Row& row : rows) {
        const Path temporary = backupTemporary(save, bytes);
        fileaccess::Renamed named;
        {
            SystemCallFaults faults({row.fault});
            named = files().publish(temporary, backup);
        }
        CHECK(named.status.ok);
        CHECK(row.synced ? named.synced.reason == row.synced : named.synced.ok);
        CHECK(contents(backup) == bytes);
        CHECK((namesIn(folder) == std::vector<Path>{save.filename(), backup.filename()}));
        CHECK(files().remove(backup).ok);
    }
}
#endif

// A folder's listing: every name, of any kind, and nothing else; whatever
// was in the list before is gone.
std::vector<Path> listing(const Path& folder, Status& status)
{
    std::vector<Path> names = {"left over"};
    status = files().listFolder(folder, names);
    std::sort(names.begin(), names.end());
    return names;
}

// A known time of the last change, set through the system itself.
bool setModified(const Path& path, int64_t nanoseconds)
{
#ifdef _WIN32
    HANDLE file = CreateFileW(longPath(path).c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const uint64_t ticks = uint64_t(nanoseconds / 100 + 116'444'736'000'000'000);
    FILETIME time{DWORD(ticks & 0xFFFFFFFFu), DWORD(ticks >> 32)};
    const bool set = SetFileTime(file, nullptr, nullptr, &time);
    CloseHandle(file);
    return set;
#else
    const struct timespec times[2] = {
        {0, UTIME_OMIT}, {time_t(nanoseconds / 1'000'000'000), long(nanoseconds % 1'000'000'000)}};
    return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
#endif
}

void folderListing(const Path& base)
{
    const Path folder = base / u8"列表";
    CHECK(makeFolder(folder));
    Status status;
    CHECK((listing(folder, status).empty()));
    CHECK(status.ok);
    std::vector<Path> expected = {u8"Save01.Sav", u8"Save01.Sav.ba1", u8"sub", u8"存档.Sav"};
    for (const char8_t* name : {u8"Save01.Sav", u8"Save01.Sav.ba1", u8"存档.Sav"})
        CHECK(putFile(folder / name, pattern(64, 1)));
    CHECK(makeFolder(folder / "sub"));
    CHECK(putFile(folder / "sub" / "inside", pattern(8, 2)));
#ifndef _WIN32
    CHECK(::mkfifo((folder / "fifo").c_str(), 0600) == 0);
    CHECK(makeSymlink(folder / "dangling", "nowhere"));
    expected.insert(expected.begin(), {"dangling", "fifo"});
    std::sort(expected.begin(), expected.end());
#endif
    CHECK(listing(folder, status) == expected);
    CHECK(status.ok);
    CHECK(namesIn(folder) == expected);
    CHECK(listing(folder / "missing", status).empty());
    CHECK_ERROR(status, Error::NotFound);
    CHECK(listing(folder / u8"Save01.Sav", status).empty());
    CHECK(!status.ok);

    // The time of the last change, to the nanosecond where the system keeps
    // that many (NTFS keeps 100).
    const int64_t modified = int64_t(1'614'834'367) * 1'000'000'000 + 123'456'700;
    CHECK(setModified(folder / u8"存档.Sav", modified));
    CHECK(infoOf(folder / u8"存档.Sav").modified == modified);
#ifndef _WIN32
    // A listing that fails at any of its calls is a failure with the system's
    // reason, and gives no names at all.
    for (const Call call : {Call::Opendir, Call::Readdir, Call::Closedir}) {
        {
            SystemCallFaults faults({CallFault(call, EIO)});
            CHECK(listing(folder, status).empty());
            CHECK(faults.made(call) == 1);
        }
        CHECK_ERROR(status, Error::Other);
        CHECK(status.reason == std::strerror(EIO));
    }
    {
        SystemCallFaults faults({CallFault(Call::Opendir, EACCES)});
        CHECK(listing(folder, status).empty());
    }
    CHECK_ERROR(status, Error::AccessDenied);
    // A later entry that cannot be read spoils the whole list.
    {
        SystemCallFaults faults({CallFault(Call::Readdir, EIO).nthCall(3)});
        CHECK(listing(folder, status).empty());
    }
    CHECK(!status.ok);
#endif
}

// A name's bytes as text and back: what is UTF-8 reads as its characters,
// every byte of what is not as an escaped byte, and the text gives the same
// bytes again.
struct NameAsText {
    std::string bytes;
    std::u16string text;
};

const std::vector<NameAsText>& namesAsText()
{
    static const std::vector<NameAsText> names = {
        {"Save01.Sav", u"Save01.Sav"},
        {"\xe5\xad\x98\xe6\xa1\xa3.Sav", u"存档.Sav"},
        // Its low half lies where the escaped bytes do.
        {"\xf0\x90\x82\x80.Sav", u"\U00010080.Sav"},
        // 存档.Sav in GBK, as an unzip leaves it: its last three bytes are
        // UTF-8's 浵.
        {"\xb4\xe6\xb5\xb5.Sav", u"\xdcb4浵.Sav"},
        {"S\xe5ve01.Sav", u"S\xdce5ve01.Sav"},
        {"\xff", u"\xdcff"},
        {"Save\xe5\xad", u"Save\xdce5\xdcad"},
        {"\xe5\xad"
         "A\xe6\xa1\xa3",
         u"\xdce5\xdcad"
         u"A档"},
        // UTF-8's form of an escaped byte, an overlong slash, past U+10FFFF.
        {"\xed\xb3\xa5", u"\xdced\xdcb3\xdca5"},
        {"\xc0\xaf", u"\xdcc0\xdcaf"},
        {"\xf4\x90\x80\x80", u"\xdcf4\xdc90\xdc80\xdc80"},
        {"\xff\xf0\x90\x82\x80", u"\xdcff\U00010080"},
    };
    return names;
}

void namesAndTheirTexts(const Path& base)
{
    for (const NameAsText& name : namesAsText()) {
        CHECK(fileaccess::textOfBytes(name.bytes) == name.text);
        CHECK(fileaccess::bytesOfText(name.text) == name.bytes);
    }
    // Half a character, or a surrogate for a byte that is always UTF-8,
    // comes from no name: it stands for U+FFFD.
    CHECK(fileaccess::bytesOfText(u"A\xdc41") == "A\xef\xbf\xbd");
    CHECK(fileaccess::bytesOfText(u"\xd800.Sav") == "\xef\xbf\xbd.Sav");
    CHECK(fileaccess::bytesOfText(u"\xdc00") == "\xef\xbf\xbd");
    const Path folder = base / "names";
    CHECK(makeFolder(folder));
#ifdef _WIN32
    // A name is UTF-16 already, and passes as it is, surrogates standing
    // alone too, which NTFS takes.
    const std::u16string text = u"存档\xdce5\xd800.Sav";
    const Path name = std::wstring(text.begin(), text.end());
    CHECK(fileaccess::textOfName(name) == text);
    CHECK(fileaccess::nameOfText(text) == name);
    CHECK(!fileaccess::namesAreBytes());
#else
    // A file named by the bytes is opened by its text, and a listed name's
    // text leads back to it.
    CHECK(fileaccess::namesAreBytes());
    std::vector<Path> expected;
    for (const NameAsText& name : namesAsText()) {
        CHECK(putFile(folder / name.bytes, pattern(16, uint8_t(name.bytes.size()))));
        CHECK(contents(folder / fileaccess::nameOfText(name.text)) ==
              pattern(16, uint8_t(name.bytes.size())));
        expected.push_back(name.bytes);
    }
    std::sort(expected.begin(), expected.end());
    Status status;
    std::vector<Path> listed;
    for (const Path& name : listing(folder, status))
        listed.push_back(fileaccess::nameOfText(fileaccess::textOfName(name)));
    CHECK(status.ok);
    CHECK(listed == expected);
#endif
}

// Every case that a save in this folder goes through.
void saveCases(const Path& folder)
{
    const Path save = folder / u8"Save01 存档.Sav";
    const std::vector<uint8_t> original = pattern(4096, 3);
    CHECK(putFile(save, original));
    CHECK(contents(save) == original);
    readsAndOffsets(save);
    backupNames(folder, save);
    replaceWhileHeld(save);
    otherNames(save);
    notFiles(folder);
    symlinkedSave(folder);
#ifndef _WIN32
    refusedCalls(save);
#endif
}

#ifdef _WIN32
// A game holding the save keeps the writer out but not the loader; the
// writer holding it keeps everyone out.
void sharing(const Path& folder)
{
    const Path save = folder / u8"游戏 Save02.Sav";
    CHECK(putFile(save, pattern(4096, 5)));
    for (DWORD gameShares : {DWORD(FILE_SHARE_READ | FILE_SHARE_WRITE),
                             DWORD(FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE)}) {
        HANDLE game = CreateFileW(longPath(save).c_str(), GENERIC_READ | GENERIC_WRITE, gameShares,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        CHECK(game != INVALID_HANDLE_VALUE);
        Status status;
        CHECK(files().openShared(save, status) != nullptr);
        CHECK(files().openExclusive(save, status) == nullptr);
        CHECK_ERROR(status, Error::InUse);
        CloseHandle(game);
    }
    Status status;
    auto alone = files().openExclusive(save, status);
    CHECK(alone != nullptr);
    HANDLE reader = CreateFileW(longPath(save).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    CHECK(reader == INVALID_HANDLE_VALUE && GetLastError() == ERROR_SHARING_VIOLATION);
    if (reader != INVALID_HANDLE_VALUE)
        CloseHandle(reader);
    CHECK(files().openShared(save, status) == nullptr);
    CHECK_ERROR(status, Error::InUse);
    CHECK(files().openExclusive(save, status) == nullptr);
    CHECK_ERROR(status, Error::InUse);
}
#endif

void readOnlySave(const Path& folder)
{
    const Path save = folder / u8"只读 Save03.Sav";
    const std::vector<uint8_t> original = pattern(4096, 9);
    CHECK(putFile(save, original));
#ifdef _WIN32
    CHECK(SetFileAttributesW(longPath(save).c_str(), FILE_ATTRIBUTE_READONLY));
#else
    CHECK(::chmod(save.c_str(), 0444) == 0);
#endif
    Status status;
    CHECK(files().openExclusive(save, status) == nullptr);
    CHECK_ERROR(status, Error::AccessDenied);
    CHECK(files().openShared(save, status) != nullptr);
    // The backup is made from the image, so it is an ordinary file.
    Path backup = save;
    backup += ".ba1";
    CHECK(putFile(backup, original));
    auto again = files().openExclusive(backup, status);
    CHECK(again != nullptr);
    CHECK(contents(save) == original);

    // A read-only save is never replaced by a writable file.
    const fileaccess::FileInfo held = infoOf(save);
    auto replacement = files().createReplacement(save, held, status);
#ifdef _WIN32
    CHECK(replacement == nullptr);
    CHECK_ERROR(status, Error::CannotReplace);
#else
    CHECK(replacement != nullptr && status.ok);
    if (replacement) {
        const Path temporary = replacement->path();
        const std::vector<uint8_t> edited = pattern(4096, 10);
        CHECK(replacement->writeAt(0, edited.data(), edited.size()).ok);
        CHECK(replacement->close().ok);
        CHECK(replaceRemovingTheOld(temporary, save, held.identity).status.ok);
        struct stat info {};
        CHECK(::stat(save.c_str(), &info) == 0 && (info.st_mode & 07777) == 0444);
        CHECK(contents(save) == edited);
    }
#endif
#ifndef _WIN32
    // A save that may be written but not read opens neither way.
    const Path writeOnly = folder / u8"只写 Save04.Sav";
    CHECK(putFile(writeOnly, original));
    CHECK(::chmod(writeOnly.c_str(), 0222) == 0);
    const std::string denied = std::strerror(EACCES);
    CHECK(files().openShared(writeOnly, status) == nullptr);
    CHECK_ERROR(status, Error::AccessDenied);
    CHECK(status.reason == denied);
    CHECK(files().openExclusive(writeOnly, status) == nullptr);
    CHECK_ERROR(status, Error::AccessDenied);
    CHECK(status.reason == denied);
#endif
}

// A folder name long past 260 characters, with blanks and characters from
// outside the basic plane.
Path longFolder(const Path& base)
{
    Path folder = base;
    while (folder.native().size() < 300) {
        folder /= u8"很长的路径 \U00020000 segment";
        if (!makeFolder(folder))
            return {};
    }
    return folder;
}

// Wine names its configuration folder in every program's environment;
// Windows has no such variable, and POSIX no Wine.
void wineRecognised()
{
#ifdef _WIN32
    const bool wine = GetEnvironmentVariableW(L"WINECONFIGDIR", nullptr, 0) != 0;
    CHECK(fileaccess::runsUnderWine() == wine);
#else
    CHECK(!fileaccess::runsUnderWine());
#endif
}

#ifdef _WIN32
bool underWine()
{
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// The folder of Wine's drives, where it looks for unc\server\share.
Path wineDevices()
{
    std::wstring config(32768, L'\0');
    config.resize(GetEnvironmentVariableW(L"WINECONFIGDIR", config.data(), DWORD(config.size())));
    if (!config.starts_with(LR"(\??\)"))
        return {};
    return LR"(\\?\)" + config.substr(4) + LR"(\dosdevices)";
}

// The save on a share, by its \\server\share name. Windows gives the
// administrators each drive as \\localhost\C$; Wine has no shares, but
// serves \\localhost\NAME from a folder in its prefix.
void shareCases(const Path& base)
{
    const bool wine = underWine();
    const Path devices = wine ? wineDevices() : Path();
    Path share;
    if (!wine) {
        share = LR"(\\localhost\)" + base.root_name().native().substr(0, 1) + LR"($\)" +
                base.relative_path().native();
    } else if (!devices.empty()) {
        makeFolder(devices / "unc");
        makeFolder(devices / "unc" / "localhost");
        share = LR"(\\localhost\)" + base.filename().native();
        makeFolder(share);
    }
    const Path folder = share / u8"共享 文件夹";
    if (share.empty() || !makeFolder(folder)) {
        std::printf("note: no share leads to a folder here; the share cases are skipped\n");
    } else {
        saveCases(folder);
        const Path deep = longFolder(folder);
        CHECK(!deep.empty());
        if (!deep.empty())
            saveCases(deep);
    }
    if (!devices.empty()) {
        removeAll(share);
        RemoveDirectoryW((devices / "unc" / "localhost").c_str());
        RemoveDirectoryW((devices / "unc").c_str());
    }
}
#endif

} // namespace

int main(int argc, char** argv)
{
    const bool readOnly = argc > 1 && std::strcmp(argv[1], "--read-only") == 0;
    std::random_device random;
    const Path base =
        std::filesystem::temp_directory_path() / ("qorvane-files-" + std::to_string(random()));
    const Path folder = base / u8"存档 文件夹 \U0001F3AE";
    if (!makeFolder(base) || !makeFolder(folder)) {
        std::printf("FAIL: cannot make the test folder\n");
        return 1;
    }
    // Relative names start from the temporary folder, which outlasts the test's.
    std::filesystem::current_path(base.parent_path());
    if (readOnly) {
        readOnlySave(folder);
    } else {
        wineRecognised();
        saveCases(folder);
        devicesAndPipes(folder);
        pastFourGiB(folder);
#ifndef _WIN32
        writesPastTheSizeLimit(folder);
#endif
#ifdef _WIN32
        sharing(folder);
        deviceNames(folder);
#endif
        const Path deep = longFolder(folder);
        CHECK(!deep.empty());
        if (!deep.empty())
            saveCases(deep);
        longNames(base);
        namesPastTheLimit(base);
        folderListing(base);
        namesAndTheirTexts(base);
        takenPlace(base);
#ifndef _WIN32
        swapBack(base);
        publishedByCopy(base);
        ownerAndMode(base);
        accessControlAndAttributes(base);
        everyResultCounts(base);
#endif
#ifdef _WIN32
        shareCases(base);
#endif
    }
    // Whatever removal leaves behind lies in the temporary folder.
    removeAll(base);
    std::printf("%s: %d failure(s)\n", readOnly ? "read-only save" : "file layer", g_failures);
    return g_failures == 0 ? 0 : 1;
}
