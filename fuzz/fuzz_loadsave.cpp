// libFuzzer entry point for the save loader. The input becomes the stretch
// of a save from the start of the character scan window on, behind the magic,
// so that the fuzzer spends its time in the scan, the blocks, the marker
// search and the item list walk rather than in the header test.

#include "savefile/fileaccess.h"
#include "savefile/savelayout.h"
#include "savefile/saveloader.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

class MemoryFile final : public fileaccess::ReadableFile {
public:
    explicit MemoryFile(const std::vector<uint8_t>& bytes)
        : m_bytes(bytes)
    {
    }
    int64_t size() const override { return int64_t(m_bytes.size()); }
    fileaccess::Status readAt(int64_t offset, void* out, std::size_t n) override
    {
        if (offset < 0 || offset > size() || int64_t(n) > size() - offset)
            return fileaccess::Status::failure("read past the end of the file");
        std::memcpy(out, m_bytes.data() + offset, n);
        return fileaccess::Status::success();
    }

private:
    const std::vector<uint8_t>& m_bytes;
};

// Hands out the one image for reading; nothing can be written.
class MemoryFiles final : public fileaccess::FileSystem {
public:
    std::vector<uint8_t> image;

    std::unique_ptr<fileaccess::ReadableFile> openShared(const fileaccess::Path&,
                                                         fileaccess::Status&) override
    {
        return std::make_unique<MemoryFile>(image);
    }
    std::unique_ptr<fileaccess::WritableFile> openExclusive(const fileaccess::Path&,
                                                            fileaccess::Status& status) override
    {
        status = fileaccess::Status::failure("read-only");
        return nullptr;
    }
    bool exists(const fileaccess::Path&) override { return false; }
    fileaccess::Status copy(const fileaccess::Path&, const fileaccess::Path&) override
    {
        return fileaccess::Status::failure("read-only");
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    using namespace savelayout;
    static MemoryFiles files;
    const std::size_t start = ScanFirst;
    files.image.assign(std::max<std::size_t>(SmallestSaveSize, start + size), 0);
    std::copy_n(Magic.begin(), Magic.size(), files.image.begin());
    std::copy_n(data, size, files.image.begin() + std::ptrdiff_t(start));
    EditorState state;
    const auto result = saveloader::loadSave(files, QStringLiteral("fuzz.Sav"), state);
    if (result.status == saveloader::LoadStatus::Loaded &&
        (state.charcount > MostCharacters || state.bagcount > BagCapacity))
        __builtin_trap();
    return 0;
}
