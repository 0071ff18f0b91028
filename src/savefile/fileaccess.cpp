#include "fileaccess.h"

#include <system_error>
#include <vector>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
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

Status lastError()
{
    const DWORD code = GetLastError();
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = length ? std::wstring(text, length) : L"error " + std::to_wstring(code);
    LocalFree(text);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r'))
        message.pop_back();
    return Status::failure(utf8(message));
}

OVERLAPPED at(int64_t offset)
{
    OVERLAPPED where{};
    where.Offset = DWORD(uint64_t(offset) & 0xFFFFFFFFu);
    where.OffsetHigh = DWORD(uint64_t(offset) >> 32);
    return where;
}

class NativeFile final : public WritableFile {
public:
    explicit NativeFile(HANDLE handle)
        : m_handle(handle)
    {
    }
    ~NativeFile() override { close(); }

    int64_t size() const override
    {
        LARGE_INTEGER size{};
        return GetFileSizeEx(m_handle, &size) ? int64_t(size.QuadPart) : -1;
    }

    Status readAt(int64_t offset, void* out, std::size_t n) override
    {
        auto* bytes = static_cast<char*>(out);
        while (n > 0) {
            OVERLAPPED where = at(offset);
            const DWORD chunk = DWORD(std::min<std::size_t>(n, 1u << 30));
            DWORD got = 0;
            if (!ReadFile(m_handle, bytes, chunk, &got, &where))
                return lastError();
            if (got == 0)
                return Status::failure("read past the end of the file");
            bytes += got;
            offset += got;
            n -= got;
        }
        return Status::success();
    }

    Status writeAt(int64_t offset, const void* data, std::size_t n) override
    {
        const auto* bytes = static_cast<const char*>(data);
        while (n > 0) {
            OVERLAPPED where = at(offset);
            const DWORD chunk = DWORD(std::min<std::size_t>(n, 1u << 30));
            DWORD put = 0;
            if (!WriteFile(m_handle, bytes, chunk, &put, &where))
                return lastError();
            if (put == 0)
                return Status::failure("the disk took no more bytes");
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

private:
    HANDLE m_handle;
};

std::unique_ptr<NativeFile> openNative(const Path& path, DWORD access, DWORD share, Status& status)
{
    HANDLE handle = CreateFileW(path.c_str(), access, share, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        status = lastError();
        return nullptr;
    }
    status = Status::success();
    return std::make_unique<NativeFile>(handle);
}

Status copyNative(const Path& from, const Path& to)
{
    if (!CopyFileW(from.c_str(), to.c_str(), FALSE))
        return lastError();
    Status status;
    auto copy = openNative(to, GENERIC_WRITE, 0, status);
    if (!copy)
        return status;
    if (Status flushed = copy->flush(); !flushed)
        return flushed;
    return copy->close();
}

#else

Status lastError(int code = errno)
{
    return Status::failure(std::strerror(code));
}

class NativeFile final : public WritableFile {
public:
    explicit NativeFile(int fd)
        : m_fd(fd)
    {
    }
    ~NativeFile() override { close(); }

    int descriptor() const { return m_fd; }

    int64_t size() const override
    {
        struct stat info {};
        return ::fstat(m_fd, &info) == 0 ? int64_t(info.st_size) : -1;
    }

    Status readAt(int64_t offset, void* out, std::size_t n) override
    {
        auto* bytes = static_cast<char*>(out);
        while (n > 0) {
            const ssize_t got = ::pread(m_fd, bytes, n, off_t(offset));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return lastError();
            if (got == 0)
                return Status::failure("read past the end of the file");
            bytes += got;
            offset += got;
            n -= std::size_t(got);
        }
        return Status::success();
    }

    Status writeAt(int64_t offset, const void* data, std::size_t n) override
    {
        const auto* bytes = static_cast<const char*>(data);
        while (n > 0) {
            const ssize_t put = ::pwrite(m_fd, bytes, n, off_t(offset));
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

    Status flush() override { return ::fsync(m_fd) == 0 ? Status::success() : lastError(); }

    Status close() override
    {
        if (m_fd < 0)
            return Status::success();
        const int result = ::close(m_fd);
        m_fd = -1;
        return result == 0 ? Status::success() : lastError();
    }

private:
    int m_fd;
};

std::unique_ptr<NativeFile> openNative(const Path& path, int flags, Status& status)
{
    int fd;
    do
        fd = ::open(path.c_str(), flags | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        status = lastError();
        return nullptr;
    }
    status = Status::success();
    return std::make_unique<NativeFile>(fd);
}

// Reading a save should not touch its access time; that also spares the
// system an update on every small read. Only the file's owner may ask for it.
std::unique_ptr<NativeFile> openForReading(const Path& path, Status& status)
{
#ifdef O_NOATIME
    if (auto file = openNative(path, O_RDONLY | O_NOATIME, status))
        return file;
    if (errno != EPERM)
        return nullptr;
#endif
    return openNative(path, O_RDONLY, status);
}

// flock locks belong to the open file description, so closing some other
// descriptor of the same file in this process does not drop them, unlike
// classic fcntl locks.
bool lockAlone(int fd)
{
    int result;
    do
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    return result == 0;
}

Status copyNative(const Path& from, const Path& to)
{
    Status status;
    auto source = openNative(from, O_RDONLY, status);
    if (!source)
        return status;
    int fd;
    do
        fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return lastError();
    NativeFile target(fd);
    const int64_t size = source->size();
    std::vector<char> buffer(CopyChunk);
    for (int64_t offset = 0; offset < size;) {
        const std::size_t chunk = std::size_t(std::min<int64_t>(size - offset, CopyChunk));
        if (status = source->readAt(offset, buffer.data(), chunk); !status)
            break;
        if (status = target.writeAt(offset, buffer.data(), chunk); !status)
            break;
        offset += int64_t(chunk);
    }
    if (status)
        status = target.flush();
    if (Status closed = target.close(); status && !closed)
        status = closed;
    // A half-written copy must not pass for a backup later.
    if (!status)
        ::unlink(to.c_str());
    return status;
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
        return openNative(path, GENERIC_READ | GENERIC_WRITE, 0, status);
#else
        auto file = openNative(path, O_RDWR, status);
        if (file && !lockAlone(file->descriptor())) {
            status =
                errno == EWOULDBLOCK ? Status::failure("另一个程序正在使用此文件") : lastError();
            return nullptr;
        }
        return file;
#endif
    }

    bool exists(const Path& path) override
    {
        std::error_code error;
        return std::filesystem::is_regular_file(path, error);
    }

    Status copy(const Path& from, const Path& to) override
    {
        return copyNative(from, to);
    }
};

} // namespace

FileSystem& nativeFileSystem()
{
    static NativeFileSystem files;
    return files;
}

} // namespace fileaccess
