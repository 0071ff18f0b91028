#pragma once

// The one place that talks to the operating system about files. Plain C++ so
// that it builds the same on Windows and POSIX; everything else goes through
// the FileSystem interface, which tests replace to inject faults.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace fileaccess {

using Path = std::filesystem::path;

// The outcome of one file operation: success, or the system's reason.
struct Status {
    bool ok = true;
    std::string reason; // UTF-8

    static Status success() { return {}; }
    static Status failure(std::string why) { return {false, std::move(why)}; }
    explicit operator bool() const { return ok; }
};

// A file opened for reading that other programs may read and write meanwhile.
class ReadableFile {
public:
    virtual ~ReadableFile() = default;
    virtual int64_t size() const = 0;
    // Reads exactly n bytes at offset; a read past the end is a failure.
    virtual Status readAt(int64_t offset, void* out, std::size_t n) = 0;
};

// A file opened for reading and writing that no other opening may share.
class WritableFile : public ReadableFile {
public:
    // Writes exactly n bytes at offset.
    virtual Status writeAt(int64_t offset, const void* data, std::size_t n) = 0;
    // Pushes what was written through to the disk.
    virtual Status flush() = 0;
    // Releases the file; a failure here can still mean lost data.
    virtual Status close() = 0;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;
    // Opens an existing file for reading, without any lock.
    virtual std::unique_ptr<ReadableFile> openShared(const Path& path, Status& status) = 0;
    // Opens an existing file for reading and writing, alone: neither created
    // nor truncated. Windows refuses it while any other program has the file
    // open; elsewhere an exclusive lock is taken at once or the open fails.
    virtual std::unique_ptr<WritableFile> openExclusive(const Path& path, Status& status) = 0;
    // True for an existing file; a folder of that name does not count.
    virtual bool exists(const Path& path) = 0;
    // Copies a file byte for byte, replacing the target, and flushes the copy.
    virtual Status copy(const Path& from, const Path& to) = 0;
};

// The operating system's own files.
FileSystem& nativeFileSystem();

} // namespace fileaccess
