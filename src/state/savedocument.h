// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "saveformat/records.h"
#include "system/bytes.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// What an open save holds: the values the editor shows and writes back, where
// they lie in the file, and the file as read. Arrays that the program indexes
// from 1 carry an unused entry 0.
struct SaveDocument {
    std::array<bagslot, BagCapacity> bag{};
    int32_t bagcount = 0;
    // Set when the save's item list holds more ordinary entries than `bag`
    // can take; the item list is then left as it is on saving.
    bool bagoverflow = false;

    std::array<charrec, MostCharacters + 1> chars{};
    int32_t charcount = 0;
    std::array<std::array<inlayrec, EquipmentSlots + 1>, MostCharacters + 1> inlay{};

    int32_t money = 0;
    int32_t sand = 0;
    std::array<int32_t, AffectionCount + 1> favor{};

    int32_t moneypos = 0;
    int32_t bagpos = 0;
    // The whole file as it was opened or last saved: a save goes ahead only
    // while the file still holds exactly these bytes, and the item list may
    // not grow past its end.
    fileaccess::Bytes saveimage;
    // Set when an earlier save that failed left the file's bytes unknown.
    bool saveimageUnknown = false;

    QString savename;

    bool operator==(const SaveDocument&) const = default;
};
