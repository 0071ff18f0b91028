#pragma once

// The one place that talks to the operating system about files. Plain C++ so
// that it builds the same on Windows and POSIX; everything else goes through
// the FileSystem interface, which tests replace to inject faults and kills.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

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

// A file opened for reading that other programs may read and write meanwhile.
class ReadableFile {
public:
    virtual ~ReadableFile() = default;
    virtual int64_t size() const = 0;
    // Reads exactly n bytes at offset; a read past the end is a failure
    // (Error::PastEnd), and so is a negative offset (Error::InvalidArgument).
    virtual Status readAt(int64_t offset, void* out, std::size_t n) = 0;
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
    // True when anything at all has this name: a file, a folder, a FIFO, a
    // symlink, even one that leads nowhere.
    virtual bool nameTaken(const Path& path) = 0;
    // The file that a replace of `path` must put a new file in place of: path
    // itself, or the target of the one symlink that path is. Empty when the
    // target is not a plain file.
    virtual Path replaceTarget(const Path& path) = 0;
    // A new, empty file under a temporary name in the folder of `beside`.
    virtual std::unique_ptr<NewFile> createBeside(const Path& beside, Status& status) = 0;
    // The same for a file that is to replace `target`, with its owner and
    // mode. Error::CannotReplace when the folder takes no new file, the owner
    // or mode cannot be given, or `target` has other hard links: then only
    // writes in place keep the file as it was.
    virtual std::unique_ptr<NewFile> createReplacement(const Path& target, Status& status) = 0;
    // Renames the complete file `from` over `to` and makes that last.
    // Error::InUse when `to` is open, even by this program, where the system
    // cannot rename over an open file.
    virtual Status replace(const Path& from, const Path& to) = 0;
    // Gives the complete file `from` the name `to` only while nothing has that
    // name (Error::NameTaken otherwise), and makes that last.
    virtual Status publish(const Path& from, const Path& to) = 0;
    // Removes a file this program made and no longer needs.
    virtual Status remove(const Path& path) = 0;
};

// The operating system's own files.
FileSystem& nativeFileSystem();

} // namespace fileaccess
