// SPDX-License-Identifier: GPL-3.0-or-later
#include "savefile/saveloader.h"

#include "savefile/qtpaths.h"
#include "saveformat/savelayout.h"
#include "state/editablevalues.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace saveloader {
namespace {

using namespace savelayout;

void resetForLoad(SaveDocument& state)
{
    state.moneypos = 0;
    state.bagpos = 0;
    state.charcount = 0;
    state.bagcount = 0;
    state.bagoverflow = false;
    state.saveimage.clear();
    state.saveimageUnknown = false;
    // A save without affection records must not show the previous save's.
    state.favor.fill(0);
}

// Every value the editor shows of the character, from its block; false when
// one lies past the end of the file.
bool readEditableValues(const ByteSource& file, charrec& character)
{
    for (const editable::CharacterValue& row : editable::characterValues) {
        if (row.blockOffset == editable::NoOffset)
            continue;
        const auto value = file.int32At(int64_t(character.pos) + row.blockOffset);
        if (!value)
            return false;
        editable::valueOf(character, row) = *value;
    }
    return true;
}

void readCharacters(const ByteSource& file, const std::vector<charrec>& blocks, SaveDocument& state)
{
    for (const charrec& head : blocks) {
        charrec read = head;
        if (!readEditableValues(file, read))
            return;
        const int k = state.charcount + 1;
        charrec& character = state.chars[std::size_t(k)];
        character = read;
        for (int slot = 1; slot <= EquipmentSlots; ++slot) {
            if (const auto sockets = readSocketBlock(file, head.pos, slot))
                state.inlay[std::size_t(k)][std::size_t(slot)] = *sockets;
        }
        state.charcount = k;
    }
}

void takeItemList(const ItemList& list, int32_t marker, SaveDocument& state, LoadResult& result)
{
    const std::size_t kept = std::min<std::size_t>(list.entries.size(), BagCapacity);
    std::copy_n(list.entries.begin(), kept, state.bag.begin());
    state.bagcount = int32_t(kept);
    state.bagoverflow = kept < list.entries.size();
    result.droppedEntries = int(list.entries.size() - kept);
    for (int k = 1; k <= AffectionRecordCount; ++k) {
        if (const auto value = list.affection[std::size_t(k)])
            state.favor[std::size_t(k)] = *value;
    }
    if (state.bagcount > 0)
        state.bagpos = marker + FirstRecordOffset;
}

// The money and the item list of the marker region, from the marker found.
void readMarkerRegion(const MemoryStretch& stretch, const std::optional<int32_t>& marker,
                      SaveDocument& state, LoadResult& result)
{
    if (!marker)
        return;
    result.markerFound = true;
    const auto money = readMoney(stretch, *marker);
    if (!money)
        return;
    state.moneypos = *marker + MoneyOffset;
    state.money = money->money;
    state.sand = money->sand;
    takeItemList(walkItemList(stretch, *marker), *marker, state, result);
}

LoadResult& fail(LoadResult& result, LoadStatus status, const fileaccess::Status& why = {})
{
    result.status = status;
    result.reason = fileaccess::reasonText(why);
    return result;
}

// What a load finds before it reads the fields: whether the file passes the
// header test, its character blocks and its marker. A load gives it the
// bytes in order as they are read, so that the marker search reads each piece
// while it is fresh in the cache; with every byte in place the answers are
// those of the whole file.
class Parse {
public:
    explicit Parse(std::span<const uint8_t> image)
        : m_image(image)
    {
    }

    // The bytes before `end` are in place.
    void bytesUpTo(std::size_t end)
    {
        if (!m_blocksRead) {
            // The blocks are read once every byte they could be read from is there.
            if (end < m_image.size() && int64_t(end) < CharacterReach)
                return;
            readBlocks();
        }
        if (m_search && end > m_start)
            m_search->take(end - m_start);
    }

    bool isSave() const { return m_isSave; }
    const std::vector<charrec>& blocks() const { return m_blocks; }
    std::size_t searchStart() const { return m_start; }
    std::optional<int32_t> marker() const { return m_search ? m_search->marker() : std::nullopt; }

private:
    void readBlocks()
    {
        m_blocksRead = true;
        const MemoryStretch file(m_image);
        m_isSave = passesHeaderTest(file);
        if (!m_isSave)
            return;
        if (const auto first = scanForFirstCharacter(file))
            m_blocks = characterBlocks(file, *first);
        m_start = std::size_t(markerSearchStart(m_blocks));
        m_search.emplace(MemoryStretch(m_image.subspan(m_start), int64_t(m_start)));
    }

    std::span<const uint8_t> m_image;
    bool m_blocksRead = false;
    bool m_isSave = false;
    std::vector<charrec> m_blocks;
    std::size_t m_start = 0;
    std::optional<MarkerSearch> m_search;
};

// Reads the fields of the save from the image, by what the parse found in it.
void readFields(std::span<const uint8_t> image, const Parse& parse, LoadResult& result)
{
    if (!parse.isSave()) {
        fail(result, LoadStatus::NotASave);
        return;
    }
    SaveDocument& state = result.document;
    readCharacters(MemoryStretch(image), parse.blocks(), state);
    const std::size_t start = parse.searchStart();
    readMarkerRegion(MemoryStretch(image.subspan(start), int64_t(start)), parse.marker(), state,
                     result);
}

// Takes the whole file as the open save, from what the parse found in it.
void takeImage(fileaccess::Bytes image, const Parse& parse, LoadResult& result)
{
    readFields(image, parse, result);
    if (result.status == LoadStatus::Loaded)
        result.document.saveimage = std::move(image);
}

// The fields of a save held whole in memory, into a document made from the
// one it replaces; the image is not kept.
LoadResult readImage(std::span<const uint8_t> image, SaveDocument previous)
{
    LoadResult result;
    result.document = std::move(previous);
    resetForLoad(result.document);
    if (int64_t(image.size()) > LargestSaveSize)
        return fail(result, LoadStatus::TooLarge);
    Parse parse(image);
    parse.bytesUpTo(image.size());
    readFields(image, parse, result);
    return result;
}

// The size of an opened file when it may be a save, else nothing, with the
// result failed.
std::optional<std::size_t> sizeOfASave(const fileaccess::ReadableFile& file, LoadResult& result)
{
    const int64_t size = file.size();
    if (size > LargestSaveSize)
        fail(result, LoadStatus::TooLarge);
    else if (size < 0)
        fail(result, LoadStatus::OpenFailed, fileaccess::Status::failure("unknown file size"));
    else if (size < SmallestSaveSize)
        fail(result, LoadStatus::NotASave);
    else
        return std::size_t(size);
    return std::nullopt;
}

// The whole file is read in pieces small enough to stay in the cache while
// the parse looks at them; saves are small, and the writer needs every byte to
// tell whether the file changed since. The reads write every byte, so the
// storage is not zeroed before them.
constexpr std::size_t ReadPiece = std::size_t(1) << 19;

fileaccess::Status readPiece(fileaccess::ReadableFile& file, fileaccess::Bytes& image,
                             std::size_t& done, Parse& parse)
{
    const std::size_t piece = std::min(ReadPiece, image.size() - done);
    if (fileaccess::Status read = file.readAt(int64_t(done), image.data() + done, piece); !read)
        return read;
    done += piece;
    parse.bytesUpTo(done);
    return fileaccess::Status::success();
}

} // namespace

LoadResult loadImage(fileaccess::Bytes image, SaveDocument previous)
{
    LoadResult result = readImage(image, std::move(previous));
    if (result.status == LoadStatus::Loaded)
        result.document.saveimage = std::move(image);
    return result;
}

LoadResult loadFromMemory(std::span<const uint8_t> image)
{
    return readImage(image, {});
}

LoadResult checkHeader(fileaccess::FileSystem& files, const QString& path)
{
    LoadResult result;
    fileaccess::Status opened;
    const auto file = files.openShared(fileaccess::toPath(path), opened);
    if (!file)
        return fail(result, LoadStatus::OpenFailed, opened);
    if (!sizeOfASave(*file, result))
        return result;
    std::array<uint8_t, Magic.size()> head{};
    if (const fileaccess::Status read = file->readAt(0, head.data(), head.size()); !read)
        return fail(result, LoadStatus::OpenFailed, read);
    if (!startsWithMagic(head))
        return fail(result, LoadStatus::NotASave);
    return result;
}

LoadResult loadSave(fileaccess::FileSystem& files, const QString& path, SaveDocument previous)
{
    fileaccess::Status opened;
    const auto file = files.openShared(fileaccess::toPath(path), opened);
    if (!file) {
        LoadResult result;
        result.document = std::move(previous);
        resetForLoad(result.document);
        return fail(result, LoadStatus::OpenFailed, opened);
    }
    return loadFile(*file, std::move(previous));
}

LoadResult loadFile(fileaccess::ReadableFile& file, SaveDocument previous)
{
    LoadResult result;
    result.document = std::move(previous);
    resetForLoad(result.document);
    // A file that is no save is refused by its size and its first piece,
    // before the rest of it is read.
    const std::optional<std::size_t> size = sizeOfASave(file, result);
    if (!size)
        return result;
    fileaccess::Bytes image(*size);
    Parse parse(image);
    std::size_t done = 0;
    fileaccess::Status read = readPiece(file, image, done, parse);
    if (read && !startsWithMagic(std::span(image).first(Magic.size())))
        return fail(result, LoadStatus::NotASave);
    while (read && done < image.size())
        read = readPiece(file, image, done, parse);
    if (!read)
        return fail(result, LoadStatus::OpenFailed, read);
    takeImage(std::move(image), parse, result);
    return result;
}

} // namespace saveloader
