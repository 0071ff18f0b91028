#include "saveloader.h"

#include "qtpaths.h"
#include "savelayout.h"

#include <memory>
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
    // A save without affection records must not show the previous save's.
    state.favor.fill(0);
}

void readCharacters(const ByteSource& file, const std::vector<charrec>& blocks, SaveDocument& state)
{
    for (const charrec& head : blocks) {
        const auto points = readPoints(file, head.pos);
        if (!points)
            return;
        const int k = state.charcount + 1;
        charrec& character = state.chars[std::size_t(k)];
        character = head;
        character.points = *points;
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

void readMarkerRegion(const MemoryStretch& stretch, SaveDocument& state, LoadResult& result)
{
    const auto marker = findMarker(stretch);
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

LoadResult failed(SaveDocument emptied, LoadStatus status, const fileaccess::Status& why = {})
{
    LoadResult result;
    result.document = std::move(emptied);
    result.status = status;
    result.reason = fileaccess::reasonText(why);
    return result;
}

// The whole file in one read: saves are small, and the writer needs every
// byte to tell whether the file changed since.
fileaccess::Status readWhole(fileaccess::ReadableFile& file, int64_t size,
                             std::vector<uint8_t>& image)
{
    image.resize(std::size_t(size));
    return file.readAt(0, image.data(), image.size());
}

} // namespace

LoadResult loadImage(std::vector<uint8_t> image, SaveDocument previous)
{
    SaveDocument state = std::move(previous);
    resetForLoad(state);
    if (int64_t(image.size()) > LargestSaveSize)
        return failed(std::move(state), LoadStatus::TooLarge);
    if (!passesHeaderTest(MemoryStretch(image)))
        return failed(std::move(state), LoadStatus::NotASave);

    LoadResult result;
    state.saveimage = std::move(image);
    const MemoryStretch file(state.saveimage);
    std::vector<charrec> blocks;
    if (const auto first = scanForFirstCharacter(file))
        blocks = characterBlocks(file, *first);
    readCharacters(file, blocks, state);
    const int32_t start = markerSearchStart(blocks);
    readMarkerRegion(MemoryStretch(std::span(state.saveimage).subspan(std::size_t(start)), start),
                     state, result);
    result.document = std::move(state);
    return result;
}

LoadResult loadSave(fileaccess::FileSystem& files, const QString& path, SaveDocument previous)
{
    SaveDocument state = std::move(previous);
    resetForLoad(state);
    fileaccess::Status opened;
    const auto file = files.openShared(fileaccess::toPath(path), opened);
    if (!file)
        return failed(std::move(state), LoadStatus::OpenFailed, opened);
    const int64_t size = file->size();
    if (size > LargestSaveSize)
        return failed(std::move(state), LoadStatus::TooLarge);
    if (size < 0)
        return failed(std::move(state), LoadStatus::OpenFailed,
                      fileaccess::Status::failure("unknown file size"));
    std::vector<uint8_t> image;
    if (const fileaccess::Status read = readWhole(*file, size, image); !read)
        return failed(std::move(state), LoadStatus::OpenFailed, read);
    return loadImage(std::move(image), std::move(state));
}

} // namespace saveloader
