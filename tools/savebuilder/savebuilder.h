// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Builds save images of our own for the tests, the demo save and the
// benchmark. Bytes the editor does not interpret carry a pattern of bytes
// with the high bit set, so that no stray value passes a range test, no
// stray marker appears, and a stray write shows in a byte comparison.

#include "state/editorstate.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace savebuilder {

struct Character {
    int32_t hp = 500;
    int32_t mp = 120;
    std::array<int32_t, 5> attr{20, 30, 40, 50, 60};
    int32_t level = 12;
    int32_t points = 3;
    std::array<inlayrec, 5> sockets{};
};

class SaveImage {
public:
    explicit SaveImage(int64_t size = 600000);

    // The pattern byte that an untouched offset holds.
    static uint8_t patternAt(int64_t offset);

    SaveImage& putInt32(int64_t offset, int32_t value);
    SaveImage& putBytes(int64_t offset, const QByteArray& bytes);

    // Character blocks from b1 on, one stride apart; when fewer than five,
    // the block after the last gets HP 0 so that the walk stops there.
    SaveImage& characters(int32_t b1, const std::vector<Character>& characters);
    SaveImage& character(int32_t block, const Character& character);

    // The marker at m with its money fields.
    SaveImage& marker(int32_t m, int32_t money = 1000, int32_t sand = 50);
    // Record n of the item list after the marker at m.
    SaveImage& record(int32_t m, int n, int32_t id, int32_t count);
    // Records from n on: the entries, then an empty record.
    SaveImage& items(int32_t m, int n, const std::vector<bagslot>& entries);

    const QByteArray& bytes() const { return m_bytes; }
    int64_t size() const { return m_bytes.size(); }
    int32_t int32At(int64_t offset) const;
    bool writeTo(const QString& path) const;

private:
    QByteArray m_bytes;
};

// Where a typical save puts things: the scan finds B1 a few candidates in,
// and the marker sits a little after the fifth block.
inline constexpr int32_t TypicalFirstBlock = 196000;
int32_t typicalMarker(int characterCount);

// Five characters with gems, money, affections and a few dozen entries.
SaveImage demoSave();

} // namespace savebuilder
