// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The record types of a save and the capacities that size them. Plain C++,
// so that the file layer and the save layout build without Qt.

#include <array>
#include <cstdint>

// One inventory entry.
struct bagslot {
    int32_t id = 0;
    int32_t num = 0;
    bool operator==(const bagslot&) const = default;
};

// The values of one character. `attr` is indexed 1 to 5; index 0 is unused.
struct charrec {
    int32_t hp = 0;
    int32_t mp = 0;
    int32_t pos = 0;
    std::array<int32_t, 6> attr{};
    int32_t points = 0;
    int32_t level = 0;
    bool operator==(const charrec&) const = default;
};

// The sockets of one equipment slot, byte for byte the 64-byte socket block of
// the save: eight gem ids, then eight open flags.
struct inlayrec {
    std::array<int32_t, 8> soul{};
    std::array<int32_t, 8> opened{};
    bool operator==(const inlayrec&) const = default;
};
static_assert(sizeof(inlayrec) == 64, "a socket block is read and written as 64 bytes");

inline constexpr int BagCapacity = 1001;
inline constexpr int MostCharacters = 5;
inline constexpr int EquipmentSlots = 5;
inline constexpr int AffectionCount = 4;
