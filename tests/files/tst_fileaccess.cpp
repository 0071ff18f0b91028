// The file layer on its own, without Qt, so that the same checks run on the
// POSIX branch here and on the Windows branch (built with mingw-w64, run
// under Wine): both must give the same results and the same error kinds.
//   tst_fileaccess              every case but the read-only save
//   tst_fileaccess --read-only  the read-only and the write-only save; run it
//                               as a user without root, whom permissions bind

#include "savefile/fileaccess.h"
#include "savefile/savelayout.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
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
#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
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
        "None",    "NotFound",        "AccessDenied", "InUse",         "NameTaken", "NotAFile",
        "PastEnd", "InvalidArgument", "NoSpace",      "CannotReplace", "Other"};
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
    auto file = files().createBeside(path, status);
    if (!file)
        return false;
    const Path temporary = file->path();
    if (!file->writeAt(0, bytes.data(), bytes.size()) || !file->flush() || !file->close())
        return false;
    return bool(files().publish(temporary, path));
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
    auto alone = files().openExclusive(save, status);
    CHECK(alone != nullptr);
    const Path target = files().replaceTarget(save);
    CHECK(target == save);
    auto replacement = files().createReplacement(target, status);
    CHECK(replacement != nullptr);
    if (!alone || !replacement)
        return;
    const std::vector<uint8_t> edited = pattern(4096, seed);
    const Path temporary = replacement->path();
    CHECK(replacement->writeAt(0, edited.data(), edited.size()).ok);
    CHECK(replacement->flush().ok);
    CHECK(replacement->close().ok);
    Status replaced = files().replace(temporary, target);
    if (!replaced && replaced.error == Error::InUse) {
        // As the writer does where the system renames over no open file.
        static bool noted = false;
        if (!std::exchange(noted, true))
            std::printf("note: the rename over the open save was refused; retried after closing\n");
        CHECK(alone->close().ok);
        replaced = files().replace(temporary, target);
    }
    if (!replaced)
        std::printf("replace: %s\n", replaced.reason.c_str());
    CHECK(replaced.ok);
    CHECK(alone->close().ok);
    CHECK(contents(save) == edited);
    CHECK(!files().nameTaken(temporary));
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
        CHECK(files().nameTaken(name));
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
    CHECK(!files().nameTaken(backup));
    CHECK(putFile(backup, pattern(100, 1)));
    CHECK(files().nameTaken(backup));

    Status status;
    auto second = files().createBeside(save, status);
    CHECK(second != nullptr);
    if (!second)
        return;
    const Path temporary = second->path();
    CHECK(temporary.parent_path() == save.parent_path());
    CHECK(second->writeAt(0, "new", 3).ok && second->close().ok);
    CHECK_ERROR(files().publish(temporary, backup), Error::NameTaken);
    CHECK(contents(backup) == pattern(100, 1));
    Path folderName = save;
    folderName += ".ba2";
    CHECK(makeFolder(folderName));
    CHECK(files().nameTaken(folderName));
    CHECK_ERROR(files().publish(temporary, folderName), Error::NameTaken);
    CHECK(files().nameTaken(temporary));
    Path third = save;
    third += ".ba3";
    CHECK(files().publish(temporary, third).ok);
    CHECK(!files().nameTaken(temporary));
    CHECK(contents(third).size() == 3);
    CHECK_ERROR(files().remove(folder / "missing"), Error::NotFound);
}

void notFiles(const Path& folder)
{
    Status status;
    CHECK(files().openShared(folder, status) == nullptr);
    CHECK_ERROR(status, Error::NotAFile);
    CHECK(files().openExclusive(folder, status) == nullptr);
    CHECK_ERROR(status, Error::NotAFile);
    CHECK(files().replaceTarget(folder).empty());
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
        Status status;
        CHECK(files().openShared(name, status) == nullptr);
        CHECK_ERROR(status, Error::NotAFile);
        CHECK(files().openExclusive(name, status) == nullptr);
        CHECK_ERROR(status, Error::NotAFile);
        CHECK(files().replaceTarget(name).empty());
        noteName(failures, name);
    }
#ifdef _WIN32
    for (HANDLE end : ends)
        CloseHandle(end);
#endif
}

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
    const Path resolved = files().replaceTarget(link);
    auto replacement = files().createReplacement(resolved, status);
    CHECK(replacement != nullptr);
    if (replacement) {
        const Path temporary = replacement->path();
        const std::vector<uint8_t> edited = pattern(4096, 12);
        CHECK(replacement->writeAt(0, edited.data(), edited.size()).ok);
        CHECK(replacement->close().ok);
        CHECK(files().replace(temporary, resolved).ok);
        CHECK(isSymlink(link));
        CHECK(contents(target) == edited);
    }

    const Path subfolder = folder / u8"子文件夹";
    const Path toFolder = folder / u8"链接 文件夹";
    const Path toNothing = folder / u8"链接 missing.Sav";
    CHECK(makeFolder(subfolder));
    CHECK(makeSymlink(toFolder, subfolder.filename(), true));
    CHECK(makeSymlink(toNothing, "missing.Sav"));
    CHECK(files().replaceTarget(toFolder).empty());
    CHECK(files().replaceTarget(toNothing).empty());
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
    auto replacement = files().createReplacement(save, status);
#ifdef _WIN32
    CHECK(replacement == nullptr);
    CHECK_ERROR(status, Error::CannotReplace);
#else
    CHECK(replacement != nullptr);
    if (replacement) {
        const Path temporary = replacement->path();
        const std::vector<uint8_t> edited = pattern(4096, 10);
        CHECK(replacement->writeAt(0, edited.data(), edited.size()).ok);
        CHECK(replacement->close().ok);
        CHECK(files().replace(temporary, save).ok);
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
        saveCases(folder);
        devicesAndPipes(folder);
        pastFourGiB(folder);
#ifndef _WIN32
        writesPastTheSizeLimit(folder);
#endif
#ifdef _WIN32
        sharing(folder);
#endif
        const Path deep = longFolder(folder);
        CHECK(!deep.empty());
        if (!deep.empty())
            saveCases(deep);
#ifdef _WIN32
        shareCases(base);
#endif
    }
    // Whatever removal leaves behind lies in the temporary folder.
    removeAll(base);
    std::printf("%s: %d failure(s)\n", readOnly ? "read-only save" : "file layer", g_failures);
    return g_failures == 0 ? 0 : 1;
}
