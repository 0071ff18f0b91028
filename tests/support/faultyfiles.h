#pragma once

// The native file system with faults on demand, counting what was asked of it.

#include "savefile/fileaccess.h"

#include <memory>
#include <string>

struct Faults {
    int failingWrite = 0;      // the nth writeAt, from 1, fails; 0 for none
    bool partialWrite = false; // the failing write puts half its bytes first, as a full disk does
    std::string writeReason = "Input/output error";
    std::string readReason;  // every readAt fails, when not empty
    std::string flushReason; // a failing flush, when not empty
    std::string closeReason; // a close that releases the file yet reports a failure
    std::string copyReason;  // a copy that fails before copying anything
};

struct FileCalls {
    int sharedOpens = 0;
    int exclusiveOpens = 0; // successful ones
    int writes = 0;
    int closes = 0;
};

class FaultyFile final : public fileaccess::WritableFile {
public:
    FaultyFile(std::unique_ptr<fileaccess::WritableFile> inner, const Faults& faults,
               FileCalls& calls)
        : m_inner(std::move(inner))
        , m_faults(faults)
        , m_calls(calls)
    {
    }

    int64_t size() const override { return m_inner->size(); }
    fileaccess::Status readAt(int64_t offset, void* out, std::size_t n) override
    {
        if (!m_faults.readReason.empty())
            return fileaccess::Status::failure(m_faults.readReason);
        return m_inner->readAt(offset, out, n);
    }
    fileaccess::Status writeAt(int64_t offset, const void* data, std::size_t n) override
    {
        if (++m_calls.writes != m_faults.failingWrite)
            return m_inner->writeAt(offset, data, n);
        if (m_faults.partialWrite)
            m_inner->writeAt(offset, data, n / 2);
        return fileaccess::Status::failure(m_faults.writeReason);
    }
    fileaccess::Status flush() override
    {
        if (!m_faults.flushReason.empty())
            return fileaccess::Status::failure(m_faults.flushReason);
        return m_inner->flush();
    }
    fileaccess::Status close() override
    {
        ++m_calls.closes;
        fileaccess::Status closed = m_inner->close();
        if (!m_faults.closeReason.empty())
            return fileaccess::Status::failure(m_faults.closeReason);
        return closed;
    }

private:
    std::unique_ptr<fileaccess::WritableFile> m_inner;
    const Faults& m_faults;
    FileCalls& m_calls;
};

class FaultyFiles final : public fileaccess::FileSystem {
public:
    Faults faults;
    FileCalls calls;

    std::unique_ptr<fileaccess::ReadableFile> openShared(const fileaccess::Path& path,
                                                         fileaccess::Status& status) override
    {
        ++calls.sharedOpens;
        return m_native.openShared(path, status);
    }
    std::unique_ptr<fileaccess::WritableFile> openExclusive(const fileaccess::Path& path,
                                                            fileaccess::Status& status) override
    {
        auto file = m_native.openExclusive(path, status);
        if (!file)
            return nullptr;
        ++calls.exclusiveOpens;
        return std::make_unique<FaultyFile>(std::move(file), faults, calls);
    }
    bool exists(const fileaccess::Path& path) override { return m_native.exists(path); }
    fileaccess::Status copy(const fileaccess::Path& from, const fileaccess::Path& to) override
    {
        if (!faults.copyReason.empty())
            return fileaccess::Status::failure(faults.copyReason);
        return m_native.copy(from, to);
    }

private:
    fileaccess::FileSystem& m_native = fileaccess::nativeFileSystem();
};
