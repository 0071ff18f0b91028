// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the editor finds things in the game's save file, and the read-only
// procedures that find them. Every number in a save is a 32-bit signed
// little-endian integer; offsets are absolute from the start of the file.

#include "saveformat/records.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace savelayout {

// The size of every number in the file.
inline constexpr int32_t Int32Size = 4;

// The head of the file.
inline constexpr int64_t SmallestSaveSize = 500000;
inline constexpr std::string_view Magic = "ZevraSaveFile";

// Character blocks: B1 is the first candidate of the scan window that passes
// both tests; block k starts (k - 1) strides after it.
inline constexpr int32_t ScanFirst = 195924;
inline constexpr int32_t ScanLast = 198924;
inline constexpr int32_t ScanStep = 4;
inline constexpr int32_t CharacterStride = 39644;
inline constexpr int32_t QuickHpMin = 1, QuickHpMax = 9999;
inline constexpr int32_t QuickMpMin = 1, QuickMpMax = 999;
inline constexpr int32_t AttrMin = 1, AttrMax = 999;

// Offsets inside a character block, from its first byte B.
inline constexpr int32_t HpOffset = 0;
inline constexpr int32_t MpOffset = 4;
inline constexpr int32_t AttrOffset = 12; // five int32: 力量 仙骨 强壮 御法 速度
inline constexpr int32_t LevelOffset = 36;
inline constexpr int32_t CharacterHeadSize = 40; // B+0 to B+39 are read as one
inline constexpr int32_t HpCopyOffset = 160;
inline constexpr int32_t MpCopyOffset = 164;
inline constexpr int32_t AttrCopyOffset = 172;
inline constexpr int32_t EquipmentOffset = 22648; // five records: 武器 头部 身部 腿部 戒指
inline constexpr int32_t EquipmentStride = 140;
inline constexpr int32_t SocketBlockSize = 64; // the first bytes of an equipment record
inline constexpr int32_t PointsOffset = 23800;
inline constexpr int AttributeCount = 5;

// The marker region, from the marker's first byte M.
inline constexpr std::array<uint8_t, 8> Marker{0x69, 0x3A, 0x3B, 0x39, 0x48, 0xF4, 0x30, 0x41};
inline constexpr int32_t MoneyOffset = 12;
inline constexpr int32_t SandOffset = 16;
inline constexpr int32_t RecordCountOffset = 24;
inline constexpr int32_t FirstRecordOffset = 28;

// Item list records.
inline constexpr int32_t RecordSize = 140;
inline constexpr int32_t RecordIdOffset = 0;
inline constexpr int32_t RecordCountFieldOffset = 4;
inline constexpr int32_t RecordHeadSize = 8; // id and count: all that is read or written
inline constexpr int32_t EmptyRecordId = 0;
inline constexpr int32_t AffectionFirstId = 893; // 893 to 896: favor 1 to 4
inline constexpr int32_t AffectionLastId = 896;
inline constexpr int AffectionRecordCount = 4;

// Without a character block the marker search starts one stride before the
// first offset past the scan window.
inline constexpr int32_t SearchStartWithoutCharacters = ScanLast + ScanStep - CharacterStride;

// The end of the furthest byte that the scan for B1 and the walk of the blocks
// read: the head of the last block after the last candidate of the window.
inline constexpr int64_t CharacterReach =
    int64_t(ScanLast) + int64_t(MostCharacters - 1) * CharacterStride + CharacterHeadSize;
static_assert(AttrCopyOffset + 4 * AttributeCount <=
                  (MostCharacters - 1) * CharacterStride + CharacterHeadSize,
              "the scan reads no further than the walk");

// Offsets are kept as int32, so a larger file cannot be addressed.
inline constexpr int64_t LargestSaveSize = INT32_MAX;
// The game's saves are under a megabyte; a file beside a save that is larger
// than this, with room to spare, is taken for no save without being read.
inline constexpr int64_t LargestGameSaveSize = 64 * 1024 * 1024;

inline int32_t decodeInt32(const uint8_t* bytes)
{
    return int32_t(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
                   uint32_t(bytes[3]) << 24);
}

inline void encodeInt32(int32_t value, uint8_t* bytes)
{
    const auto bits = uint32_t(value);
    for (int i = 0; i < 4; ++i)
        bytes[i] = uint8_t(bits >> (8 * i));
}

// Bytes of a save reached by absolute offset. A source may hold only a
// stretch of the file; it then answers only inside that stretch, but still
// knows where the file ends.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual int64_t fileSize() const = 0;
    // Reads n bytes at an absolute offset; false when they are not all there.
    virtual bool read(int64_t offset, void* out, std::size_t n) const = 0;

    std::optional<int32_t> int32At(int64_t offset) const;
};

// A stretch of a file held in memory, from `start` to the end of the file.
class MemoryStretch final : public ByteSource {
public:
    MemoryStretch(std::span<const uint8_t> bytes, int64_t start = 0)
        : m_bytes(bytes)
        , m_start(start)
    {
    }

    int64_t fileSize() const override { return m_start + int64_t(m_bytes.size()); }
    bool read(int64_t offset, void* out, std::size_t n) const override;
    int64_t start() const { return m_start; }
    std::span<const uint8_t> bytes() const { return m_bytes; }

private:
    std::span<const uint8_t> m_bytes;
    int64_t m_start;
};

bool passesHeaderTest(const ByteSource& file);
// Whether the file's first bytes are the magic.
bool startsWithMagic(std::span<const uint8_t> head);

// B1, or nothing when no candidate of the scan window holds a character.
std::optional<int32_t> scanForFirstCharacter(const ByteSource& file);

// The blocks that hold a character, 1 to 5 of them, each with the fields of
// its head (HP, MP, the attributes, the level) and its offset as `pos`: the
// walk stops at the first block whose HP is 0.
std::vector<charrec> characterBlocks(const ByteSource& file, int32_t firstBlock);

// Where the marker search starts: the last character block, or the fixed
// start when the save has none.
int32_t markerSearchStart(const std::vector<charrec>& blocks);

// M, the first marker wholly inside the stretch, or nothing.
std::optional<int32_t> findMarker(const MemoryStretch& stretch);

// The search of findMarker over a stretch whose bytes arrive in order, so
// that it reads each stretch while that is fresh in the cache. Each take()
// has the bytes up to `available` in place; once the whole stretch has been
// taken, the answer is findMarker's.
class MarkerSearch {
public:
    explicit MarkerSearch(const MemoryStretch& stretch)
        : m_stretch(stretch)
    {
    }
    void take(std::size_t available);
    bool finished() const { return m_finished; }
    const std::optional<int32_t>& marker() const { return m_marker; }

private:
    MemoryStretch m_stretch;
    std::size_t m_next = 0; // the first candidate not yet looked at
    bool m_finished = false;
    std::optional<int32_t> m_marker;
};

struct Money {
    int32_t money = 0;
    int32_t sand = 0;
};
// The money fields of the marker region at M, or nothing when they would
// lie past the end of the file.
std::optional<Money> readMoney(const ByteSource& file, int32_t marker);

struct ItemList {
    std::vector<bagslot> entries; // the ordinary entries, in file order
    std::array<std::optional<int32_t>, AffectionRecordCount + 1> affection{}; // 1 to 4
};
ItemList walkItemList(const MemoryStretch& stretch, int32_t marker);

std::optional<inlayrec> readSocketBlock(const ByteSource& file, int32_t block, int slot);
void encodeSocketBlock(const inlayrec& sockets, uint8_t* bytes);

inline constexpr int64_t socketBlockOffset(int32_t block, int slot)
{
    return int64_t(block) + EquipmentOffset + int64_t(slot - 1) * EquipmentStride;
}
inline constexpr int64_t recordOffset(int32_t firstRecord, int n)
{
    return int64_t(firstRecord) + int64_t(n) * RecordSize;
}

} // namespace savelayout
