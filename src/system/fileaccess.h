// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one place that talks to the operating system about files. Plain C++ so
// that it builds the same on Windows and POSIX; everything else goes through
// the FileSystem interface, which tests replace to inject faults and kills.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fileaccess {

using Path = std::filesystem::path;

// What went wrong, alike on every system; the reason text is the system's own.
enum class Error {
    None,
    NotFound,        // no such file or folder
    AccessDenied,    // permissions, a read-only file or folder
    InUse,           // another program holds the file or a lock on it
    NameTaken,       // a name that must be free is taken, in any form
    NotAFile,        // a folder, FIFO or device where a file was expected
    PastEnd,         // a read that would go past the end of the file
    InvalidArgument, // a negative offset, or a request the system refuses as such
    NoSpace,         // the disk or the quota is full
    CannotReplace,   // a new file cannot stand in for this one (see createReplacement)
    NameTooLong,     // a name longer than the system takes
    Changed,         // another file has taken the place of the one this program holds
    Other,
};

// The outcome of one file operation: success, or the system's reason.
struct Status {
    bool ok = true;
    std::string reason; // UTF-8
    Error error = Error::None;

    static Status success() { return {}; }
    static Status failure(std::string why, Error error = Error::Other)
    {
        return {false, std::move(why), error};
    }
    explicit operator bool() const { return ok; }
};

// Which file a name or a handle leads to: the device and inode on POSIX, the
// volume serial number and file index on Windows.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t file = 0;
    bool operator==(const FileIdentity&) const = default;
};

// What the system says of an open file. The mode, owner and group are POSIX's
// (0 on Windows): a file made to stand in for this one, or beside it as its
// backup, is given them.
struct FileInfo {
    int64_t size = 0;
    FileIdentity identity;
    uint64_t links = 1;
    uint32_t mode = 0; // the permission bits
    uint32_t owner = 0;
    uint32_t group = 0;
    // When its contents last changed, in nanoseconds since 1970-01-01 UTC.
    int64_t modified = 0;
    // On POSIX, the open file this was read from, while it stays open: a new
    // file made like it is also given its access control list and extended
    // attributes. -1 for none.
    int descriptor = -1;
};

// Whether anything has a name, or why the system cannot tell.
struct NameLookup {
    Status status; // a failure: neither taken nor free is known
    bool taken = false;
};

// What became of a complete file that was to be given a name.
struct Renamed {
    // Why it did not get the name. It is then still under its own, for the
    // caller to remove, unless `stranded`.
    Status status;
    // Why the system could not confirm that the renames made last (once it
    // has the name, or after a swap back).
    Status synced;
    // Once it has the name: a file this program made that it could not remove
    // (`removal` says why).
    Path leftover;
    Status removal;
    // Once a replace has swapped the new file in: the file that came out, the
    // one held, now under the new file's temporary name. It is left for the
    // caller, which alone knows what it should hold: another program may have
    // written into it in place, without a lock, after the caller's check.
    Path swappedOut;
    // The swap back after a refusal failed, twice: the new file stands under
    // the name after all, and the file that came out lies under the new
    // file's temporary name. Nothing may be removed. That file is the other
    // program's when `strandedIsOther`; else the look that would have told
    // failed, and it may be the old save as well.
    bool stranded = false;
    bool strandedIsOther = false;
};

// A file opened for reading that other programs may read and write meanwhile.
class ReadableFile {
public:
    virtual ~ReadableFile() = default;
    virtual int64_t size() const = 0;
    // Reads exactly n bytes at offset; a read past the end is a failure
    // (Error::PastEnd), and so is a negative offset (Error::InvalidArgument).
    virtual Status readAt(int64_t offset, void* out, std::size_t n) = 0;
    // Its size, identity, mode and owner, as the system has them now.
    virtual Status info(FileInfo& out) const = 0;
};

// A file opened for reading and writing.
class WritableFile : public ReadableFile {
public:
    // Writes exactly n bytes at offset; a negative offset is refused.
    virtual Status writeAt(int64_t offset, const void* data, std::size_t n) = 0;
    // Pushes what was written through to the disk.
    virtual Status flush() = 0;
    // Releases the file; a failure here can still mean lost data.
    virtual Status close() = 0;
};

// A file made under a temporary name, to be given its real name once it is
// complete. Nothing takes such a name for a save or a backup.
class NewFile : public WritableFile {
public:
    virtual const Path& path() const = 0;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;
    // Opens an existing file for reading, without any lock. Anything but a
    // plain file (a FIFO, a folder) is refused without waiting on it.
    virtual std::unique_ptr<ReadableFile> openShared(const Path& path, Status& status) = 0;
    // Opens an existing plain file for reading and writing, alone: neither
    // created nor truncated. Windows refuses it while any other program has
    // the file open, and shuts everyone out while it is open except a rename
    // over it; elsewhere a flock and an open-file-description lock are taken
    // at once or the open fails.
    virtual std::unique_ptr<WritableFile> openExclusive(const Path& path, Status& status) = 0;
    // Whether anything at all has this name: a file, a folder, a FIFO, a
    // symlink, even one that leads nowhere. Only "it exists" is taken; any
    // other answer of the system (a name too long, a folder that cannot be
    // read) is a failure.
    virtual NameLookup lookUp(const Path& path) = 0;
    // The file that a save of `path` opens and replaces: path itself, or the
    // target of the one symlink that path is. Error::CannotReplace when the
    // target is not a plain file: then only writes in place keep it as it is.
    virtual Path replaceTarget(const Path& path, Status& status) = 0;
    // A new, empty file under a temporary name in the folder of `beside`, with
    // the mode of `like` and its owner where the system allows. A file that
    // is made but cannot be given the mode is returned all the same, with the
    // failure, for the caller to remove.
    virtual std::unique_ptr<NewFile> createBeside(const Path& beside, const FileInfo& like,
                                                  Status& status) = 0;
    // A new file under a temporary name beside `target`, to replace it, with
    // the owner and mode of `like` (the target, as opened). Error::CannotReplace
    // when the folder takes no new file, the owner or mode cannot be given, or
    // the target has other hard links: then only writes in place keep the
    // file as it was. A file already made is returned all the same, for the
    // caller to remove.
    virtual std::unique_ptr<NewFile> createReplacement(const Path& target, const FileInfo& like,
                                                       Status& status) = 0;
    // Puts the complete file `from` in the place of `to` and makes that last,
    // provided `to` is still the file `held` (the one opened, locked and
    // checked): Error::Changed, with `to` as it was, when another file has
    // taken its place. Error::InUse when `to` is open, even by this program,
    // where the system cannot rename over an open file. Where the system swaps
    // the two, the held file comes out under `from`'s name (`swappedOut`);
    // elsewhere it keeps no name, and only its holder can still read it.
    virtual Renamed replace(const Path& from, const Path& to, const FileIdentity& held) = 0;
    // Gives the complete file `from` the name `to` only while nothing has that
    // name (Error::NameTaken otherwise), and makes that last.
    virtual Renamed publish(const Path& from, const Path& to) = 0;
    // Removes a file this program made and no longer needs.
    virtual Status remove(const Path& path) = 0;
    // The name of everything in the folder but "." and "..", in no order:
    // files, folders, FIFOs, symlinks that lead nowhere. The whole list or a
    // failure, never a part. Windows is asked for every name rather than for
    // a pattern, which it would also match against the short 8.3 names.
    virtual Status listFolder(const Path& folder, std::vector<Path>& names) = 0;
};

// The operating system's own files.
FileSystem& nativeFileSystem();

// Whether this is a Windows program running under Wine rather than on
// Windows itself; false on every other system.
bool runsUnderWine();

// A Windows program of the window subsystem starts without a console: where
// its output and errors go nowhere, they go to the console of the program
// that started it from now on. Elsewhere, and where they go somewhere
// (a pipe, a file), nothing changes.
void writeToTheStartersConsole();

// Whether another program can write into a file while this one holds it
// opened alone: on POSIX the locks bind only the programs that take them;
// Windows shuts every other writer out.
bool othersWriteWhileHeld();

// Whether two names that differ in case alone name two files: on POSIX they
// do, on Windows they name one.
bool namesTellCaseApart();

// A name as text and back, exactly, for names that are no UTF-8 too. On
// POSIX a name is bytes: those that are UTF-8 read as their characters, and
// each byte of a sequence that is not (a GBK name left by an unzip) as the
// lone surrogate EscapedByteBase + byte, which no UTF-8 text holds. On
// Windows a name is UTF-16 already and is taken as it is.
std::u16string textOfName(const Path& path);
Path nameOfText(std::u16string_view text);

// Whether the system's names are bytes, which a program's arguments and a
// file's URL carry as they are: on POSIX. On Windows they are UTF-16, which
// the system gives whole.
bool namesAreBytes();

// The mapping between a name's bytes and its text, the same on every system.
inline constexpr char16_t EscapedByteBase = 0xDC00;
std::u16string textOfBytes(std::string_view bytes);
std::string bytesOfText(std::u16string_view text);
// Whether this unit of a text stands for a byte that was no UTF-8.
constexpr bool isEscapedByte(char16_t unit)
{
    return unit >= EscapedByteBase + 0x80 && unit <= EscapedByteBase + 0xFF;
}

// Whether the path leads to a folder; false where the system cannot tell.
bool isFolder(const Path& path);

} // namespace fileaccess
