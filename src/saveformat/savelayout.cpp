// SPDX-License-Identifier: GPL-3.0-or-later
#include "saveformat/savelayout.h"

#include <algorithm>
#include <cstring>

namespace savelayout {
namespace {

bool inRange(int32_t value, int32_t low, int32_t high)
{
    return value >= low && value <= high;
}

// Reads N consecutive int32 at offset; false when they are not all there.
template <std::size_t N>
bool readInt32s(const ByteSource& file, int64_t offset, std::array<int32_t, N>& values)
{
    // The bytes go through a local buffer, so a failed read leaves the caller's values untouched.
    std::array<uint8_t, N * 4> bytes{};
    if (!file.read(offset, bytes.data(), bytes.size()))
        return false;
    for (std::size_t i = 0; i < N; ++i)
        values[i] = decodeInt32(bytes.data() + i * 4);
    return true;
}

bool attributesInRange(const ByteSource& file, int64_t offset)
{
    std::array<int32_t, AttributeCount> attributes{};
    if (!readInt32s(file, offset, attributes))
        return false;
    return std::all_of(attributes.begin(), attributes.end(),
                       [](int32_t value) { return inRange(value, AttrMin, AttrMax); });
}

// A candidate must pass both tests: HP and MP in range, then both copies of the attributes. The
// eight bytes of HP and MP are read first, so a candidate that fails on them costs no further
// read.
bool holdsCharacter(const ByteSource& file, int32_t candidate)
{
    std::array<int32_t, 2> hpMp{};
    if (!readInt32s(file, candidate + HpOffset, hpMp))
        return false;
    if (!inRange(hpMp[0], QuickHpMin, QuickHpMax) || !inRange(hpMp[1], QuickMpMin, QuickMpMax))
        return false;
    // The two copies are each checked against the range, not against each other, so copies that
    // differ still pass.
    return attributesInRange(file, candidate + AttrOffset) &&
           attributesInRange(file, candidate + AttrCopyOffset);
}

// HP, MP, the attributes and the level: the first 40 bytes of a block.
std::optional<charrec> readCharacterHead(const ByteSource& file, int64_t block)
{
    std::array<int32_t, CharacterHeadSize / 4> head{};
    if (!readInt32s(file, block, head))
        return std::nullopt;
    // Points lie outside the 40 bytes read here, so they keep their default of 0.
    charrec character;
    character.pos = int32_t(block);
    character.hp = head[HpOffset / 4];
    character.mp = head[MpOffset / 4];
    // The head is indexed in whole int32 from 0 but attr from 1: attribute 1 comes from head[3],
    // at byte 12, and attribute 5 from head[7], at byte 28.
    for (int j = 1; j <= AttributeCount; ++j)
        character.attr[std::size_t(j)] = head[std::size_t(AttrOffset / 4 + j - 1)];
    character.level = head[LevelOffset / 4];
    return character;
}

} // namespace

std::optional<int32_t> ByteSource::int32At(int64_t offset) const
{
    uint8_t bytes[4];
    if (!read(offset, bytes, sizeof bytes))
        return std::nullopt;
    return decodeInt32(bytes);
}

bool MemoryStretch::read(int64_t offset, void* out, std::size_t n) const
{
    // The checks subtract rather than add, so a huge offset cannot overflow. With 10 bytes from
    // start 100, a read of 2 at 108 fits, while a read of 3 fails because only 2 remain.
    if (offset < m_start || offset - m_start > int64_t(m_bytes.size()) ||
        int64_t(n) > int64_t(m_bytes.size()) - (offset - m_start))
        return false;
    // An empty stretch may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (n > 0)
        std::memcpy(out, m_bytes.data() + (offset - m_start), n);
    return true;
}

bool passesHeaderTest(const ByteSource& file)
{
    if (file.fileSize() < SmallestSaveSize)
        return false;
    std::array<uint8_t, Magic.size()> head{};
    return file.read(0, head.data(), head.size()) && startsWithMagic(head);
}

bool startsWithMagic(std::span<const uint8_t> head)
{
    // The size is compared first because std::equal reads as many bytes from head as the magic
    // has.
    return head.size() >= Magic.size() &&
           std::equal(Magic.begin(), Magic.end(), head.begin(),
                      [](char magic, uint8_t byte) { return uint8_t(magic) == byte; });
}

std::optional<int32_t> scanForFirstCharacter(const ByteSource& file)
{
    for (int32_t candidate = ScanFirst; candidate <= ScanLast; candidate += ScanStep) {
        if (holdsCharacter(file, candidate))
            return candidate;
    }
    return std::nullopt;
}

std::vector<charrec> characterBlocks(const ByteSource& file, int32_t firstBlock)
{
    std::vector<charrec> blocks;
    for (int k = 0; k < MostCharacters; ++k) {
        const int64_t block = int64_t(firstBlock) + int64_t(k) * CharacterStride;
        const auto head = readCharacterHead(file, block);
        // An HP of 0 or a head that runs past the end stops the walk, so a later block is not
        // reached across a gap. Other HP values, negative ones included, count as a character
        // here.
        if (!head || head->hp == 0)
            break;
        blocks.push_back(*head);
    }
    return blocks;
}

int32_t markerSearchStart(const std::vector<charrec>& blocks)
{
    return blocks.empty() ? SearchStartWithoutCharacters : blocks.back().pos;
}

std::optional<int32_t> findMarker(const MemoryStretch& stretch)
{
    MarkerSearch search(stretch);
    search.take(stretch.bytes().size());
    return search.marker();
}

// The search resumes at m_next, so a marker split between two calls is found once its last byte is
// in place.
void MarkerSearch::take(std::size_t available)
{
    const std::span<const uint8_t> bytes = m_stretch.bytes();
    const uint8_t* const begin = bytes.data();
    const std::size_t size = bytes.size();
    available = std::min(available, size);
    std::size_t i = m_next;
    // The loop condition also keeps the unsigned subtraction below from wrapping when fewer than
    // eight bytes are left. With 20 bytes available and i at 0, memchr looks at 13 first bytes, 0
    // to 12, and a marker at 12 ends exactly at 20.
    while (!m_finished && i + Marker.size() <= available) {
        // Jump to the next candidate first byte; memchr does this a word at a time.
        const void* next = std::memchr(begin + i, Marker[0], available - i - (Marker.size() - 1));
        if (!next) {
            // Every candidate with all its bytes in place has been looked at.
            i = available - (Marker.size() - 1);
            break;
        }
        i = std::size_t(static_cast<const uint8_t*>(next) - begin);
        // A lone first byte moves the search on by one; only a match of two bytes causes the
        // longer skip below.
        if (begin[i + 1] != Marker[1]) {
            ++i;
            continue;
        }
        if (std::equal(Marker.begin() + 2, Marker.end(), begin + i + 2)) {
            m_marker = int32_t(m_stretch.start() + int64_t(i));
            m_finished = true;
        }
        // The game's own search skips ahead after a false start of two bytes,
        // so a marker that begins within the next eight bytes is passed over.
        i += Marker.size() + 1;
        // The skip can pass the bytes available so far; m_next then waits there until later calls
        // bring enough of them.
        if (i > size)
            m_finished = true;
    }
    m_next = i;
    // With the whole stretch taken, the search is finished even if no marker was found.
    if (available == size)
        m_finished = true;
}

std::optional<Money> readMoney(const ByteSource& file, int32_t marker)
{
    std::array<int32_t, 2> values{};
    if (!readInt32s(file, int64_t(marker) + MoneyOffset, values))
        return std::nullopt;
    return Money{values[0], values[1]};
}

ItemList walkItemList(const MemoryStretch& stretch, int32_t marker)
{
    ItemList list;
    // Room for a full bag and its affections at once, or for every record
    // the file has room for when that is fewer.
    const int64_t records =
        (stretch.fileSize() - (int64_t(marker) + FirstRecordOffset)) / RecordSize;
    list.entries.reserve(std::size_t(std::clamp<int64_t>(records + 1, 0, BagCapacity + 1)));
    // Only the eight-byte head has to fit, so a last record cut short after its count is still
    // listed.
    for (int64_t record = int64_t(marker) + FirstRecordOffset;
         record + RecordHeadSize <= stretch.fileSize(); record += RecordSize) {
        if (record < stretch.start())
            break;
        const uint8_t* head = stretch.bytes().data() + (record - stretch.start());
        const int32_t id = decodeInt32(head + RecordIdOffset);
        const int32_t count = decodeInt32(head + RecordCountFieldOffset);
        // Empty records before the first ordinary entry are skipped, and the first one after it
        // ends the list. Affection records do not count as entries, so an empty record that
        // follows only those is skipped too.
        if (id == EmptyRecordId) {
            if (list.entries.empty())
                continue;
            break;
        }
        // Id 895 sets affection[3]; if an id occurs twice, the later record's count stands.
        if (id >= AffectionFirstId && id <= AffectionLastId)
            list.affection[std::size_t(id - AffectionFirstId + 1)] = count;
        else
            list.entries.push_back({id, count});
    }
    return list;
}

// Slots count from 1: slot 3 starts 280 bytes after slot 1.
std::optional<inlayrec> readSocketBlock(const ByteSource& file, int32_t block, int slot)
{
    std::array<int32_t, SocketBlockSize / 4> values{};
    if (!readInt32s(file, socketBlockOffset(block, slot), values))
        return std::nullopt;
    inlayrec sockets;
    std::copy_n(values.begin(), 8, sockets.soul.begin());
    std::copy_n(values.begin() + 8, 8, sockets.opened.begin());
    return sockets;
}

// The caller provides room for 64 bytes: gem ids fill bytes 0 to 31 and open flags 32 to 63, the
// order readSocketBlock expects.
void encodeSocketBlock(const inlayrec& sockets, uint8_t* bytes)
{
    for (std::size_t i = 0; i < sockets.soul.size(); ++i)
        encodeInt32(sockets.soul[i], bytes + 4 * i);
    for (std::size_t i = 0; i < sockets.opened.size(); ++i)
        encodeInt32(sockets.opened[i], bytes + 4 * (sockets.soul.size() + i));
}

} // namespace savelayout
