#pragma once

#include "fileaccess.h"
#include "savelayout.h"

namespace savelayout {

// An open file as a byte source. Reads past the end are refused without
// asking the system; the first failure of the system itself is remembered,
// so that a procedure's "not found" can be told apart from a broken read.
class FileBytes final : public ByteSource {
public:
    explicit FileBytes(fileaccess::ReadableFile& file)
        : m_file(file)
        , m_size(file.size())
    {
    }

    int64_t fileSize() const override { return m_size; }

    bool read(int64_t offset, void* out, std::size_t n) const override
    {
        if (offset < 0 || offset > m_size || int64_t(n) > m_size - offset)
            return false;
        fileaccess::Status status = m_file.readAt(offset, out, n);
        if (!status && m_failure.ok)
            m_failure = status;
        return status.ok;
    }

    bool failed() const { return !m_failure.ok; }
    const fileaccess::Status& failure() const { return m_failure; }

private:
    fileaccess::ReadableFile& m_file;
    int64_t m_size;
    mutable fileaccess::Status m_failure;
};

} // namespace savelayout
