// SPDX-License-Identifier: GPL-3.0-or-later
#include "savebuilder.h"

#include "saveformat/savelayout.h"

#include <QFile>

namespace savebuilder {

using namespace savelayout;

SaveImage::SaveImage(int64_t size)
    : m_bytes(qsizetype(size), Qt::Uninitialized)
{
    // The array starts uninitialized, so this loop has to cover every byte before anything is put
    // on top.
    for (qsizetype i = 0; i < m_bytes.size(); ++i)
        m_bytes[i] = char(patternAt(i));
    // Goes in after the fill, which would otherwise overwrite it.
    putBytes(0, QByteArray(Magic.data(), qsizetype(Magic.size())));
}

// The remainder runs from 0 to 126, so the result stays within 0x80 to 0xFE, and four pattern
// bytes read as an int32 are negative in either byte order. Offset 1 gives 37, hence 0xA5. The
// offset / 251 term keeps the sequence from simply repeating every 127 bytes.
uint8_t SaveImage::patternAt(int64_t offset)
{
    return uint8_t(0x80 | (offset * 37 + offset / 251) % 0x7F);
}

SaveImage& SaveImage::putInt32(int64_t offset, int32_t value)
{
    uint8_t bytes[4];
    encodeInt32(value, bytes);
    return putBytes(offset, QByteArray(reinterpret_cast<const char*>(bytes), 4));
}

// Every put method ends up here. Bytes past the end of the image are dropped without a sign, and a
// negative offset writes nothing, so the image never grows.
SaveImage& SaveImage::putBytes(int64_t offset, const QByteArray& bytes)
{
    const qsizetype n = std::min<qsizetype>(bytes.size(), m_bytes.size() - qsizetype(offset));
    if (offset >= 0 && n > 0)
        std::copy_n(bytes.constData(), n, m_bytes.data() + offset);
    return *this;
}

SaveImage& SaveImage::characters(int32_t b1, const std::vector<Character>& characters)
{
    for (std::size_t k = 0; k < characters.size(); ++k)
        character(b1 + int32_t(k) * CharacterStride, characters[k]);
    // With an empty list the zero HP lands in the block at b1 itself.
    if (characters.size() < MostCharacters)
        putInt32(b1 + int32_t(characters.size()) * CharacterStride + HpOffset, 0);
    return *this;
}

// HP, MP and the attributes are each stored twice, and both copies must get the same value.
SaveImage& SaveImage::character(int32_t block, const Character& c)
{
    putInt32(block + HpOffset, c.hp);
    putInt32(block + MpOffset, c.mp);
    putInt32(block + HpCopyOffset, c.hp);
    putInt32(block + MpCopyOffset, c.mp);
    for (int j = 0; j < AttributeCount; ++j) {
        putInt32(block + AttrOffset + 4 * j, c.attr[std::size_t(j)]);
        putInt32(block + AttrCopyOffset + 4 * j, c.attr[std::size_t(j)]);
    }
    putInt32(block + LevelOffset, c.level);
    putInt32(block + PointsOffset, c.points);
    for (int slot = 1; slot <= EquipmentSlots; ++slot) {
        // Starts from zeros, so the whole socket block replaces the pattern, whatever the encoder
        // leaves untouched. Slots count from 1 in the layout but from 0 in c.sockets.
        QByteArray socketBlock(SocketBlockSize, '\0');
        encodeSocketBlock(c.sockets[std::size_t(slot - 1)],
                          reinterpret_cast<uint8_t*>(socketBlock.data()));
        putBytes(socketBlockOffset(block, slot), socketBlock);
    }
    return *this;
}

SaveImage& SaveImage::marker(int32_t m, int32_t money, int32_t sand)
{
    putBytes(m, QByteArray(reinterpret_cast<const char*>(Marker.data()), Marker.size()));
    putInt32(int64_t(m) + MoneyOffset, money);
    return putInt32(int64_t(m) + SandOffset, sand);
}

SaveImage& SaveImage::record(int32_t m, int n, int32_t id, int32_t count)
{
    const int64_t at = recordOffset(m + FirstRecordOffset, n);
    putInt32(at + RecordIdOffset, id);
    return putInt32(at + RecordCountFieldOffset, count);
}

SaveImage& SaveImage::items(int32_t m, int n, const std::vector<bagslot>& entries)
{
    // n moves on with each entry, so the closing record lands right after the last one, or at the
    // original n if there are no entries.
    for (const bagslot& entry : entries)
        record(m, n++, entry.id, entry.num);
    return record(m, n, EmptyRecordId, 0);
}

// Reads without clamping, so offset must lie between 0 and size() - 4.
int32_t SaveImage::int32At(int64_t offset) const
{
    return decodeInt32(reinterpret_cast<const uint8_t*>(m_bytes.constData() + offset));
}

bool SaveImage::writeTo(const QString& path) const
{
    QFile file(path);
    // QFile buffers its writes, so an error may show up only at the flush.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(m_bytes) == m_bytes.size() && file.flush();
}

int32_t typicalMarker(int characterCount)
{
    // A count of 0 is treated as 1, leaving room for the block that holds the closing zero HP.
    return TypicalFirstBlock + std::max(characterCount, 1) * CharacterStride + 1234;
}

// Everything is computed from fixed numbers and loop indexes, which is what makes the bytes
// identical on every run.
SaveImage demoSave()
{
    std::vector<Character> party(MostCharacters);
    const int32_t levels[] = {18, 17, 16, 15, 14};
    for (int k = 0; k < MostCharacters; ++k) {
        Character& c = party[std::size_t(k)];
        c.level = levels[k];
        c.hp = 900 + 85 * k;
        c.mp = 240 + 17 * k;
        c.attr = {60 + 3 * k, 45 + 5 * k, 52 + 2 * k, 38 + 4 * k, 41 + k};
        c.points = k % 3;
        for (int slot = 0; slot < EquipmentSlots; ++slot) {
            inlayrec& sockets = c.sockets[std::size_t(slot)];
            // Opens 3 to 6 sockets: k = 1 with slot = 2 gives 6, and slot = 3 wraps back to 3.
            for (int s = 0; s < 3 + (k + slot) % 4; ++s)
                sockets.opened[std::size_t(s)] = 1;
            sockets.soul[0] = 1401 + 7 * k + slot; // a gem in the first socket
        }
    }
    // Must be large enough for the last record, since putBytes would drop the excess silently.
    SaveImage save(720000);
    save.characters(TypicalFirstBlock, party);
    const int32_t m = typicalMarker(MostCharacters);
    save.marker(m, 128640, 372);
    // The affection records ahead of the inventory, as a fresh game keeps them.
    const int32_t affections[] = {64, 38, 51, 12};
    for (int k = 0; k < AffectionRecordCount; ++k)
        save.record(m, k, AffectionFirstId + k, affections[k]);
    std::vector<bagslot> entries;
    const int32_t ids[] = {101,  112,  301,  501,  1,    11,   901,  923,  601,  623,  1001, 1012,
                           1321, 1331, 1401, 1402, 1403, 1410, 1420, 1455, 1500, 1530, 1595, 1101,
                           1102, 1103, 1110, 1120, 1150, 1186, 1191, 1201, 1205, 1222, 1223, 1234};
    // Counts stay within 1 to 23, never zero: i = 3 gives 22, i = 4 gives 6.
    for (std::size_t i = 0; i < std::size(ids); ++i)
        entries.push_back({ids[i], int32_t(1 + (i * 7) % 23)});
    // Starting at AffectionRecordCount keeps the inventory from overwriting the affection records.
    save.items(m, AffectionRecordCount, entries);
    return save;
}

} // namespace savebuilder
