// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The save that the value and socket editing tests open.

#include "savebuilder.h"
#include "saveformat/savelayout.h"

// What the editing save holds; a test changes a copy to build the file it
// expects after saving its edits.
struct EditingSaveValues {
    std::vector<savebuilder::Character> party = std::vector<savebuilder::Character>(3);
    int32_t money = 1234567; // longer than the six characters that may be typed
    int32_t sand = 65;
    std::array<int32_t, AffectionCount> favor{50, 38, 51, 12};
    std::vector<bagslot> entries{{101, 3}, {1234, 3}};
};

inline EditingSaveValues editingSaveValues()
{
    EditingSaveValues values;
    savebuilder::Character& second = values.party[1];
    second.hp = 12345; // longer than the four characters that may be typed
    // Slot 1: every kind of socket line.
    second.sockets[0].soul = {0, 1400, 1401, 1595, 1596, -1, 1529, 1403};
    second.sockets[0].opened = {1, 1, 1, 1, 0, 0, 0, 0};
    values.party[2].points = 7;
    values.party[2].sockets[4].soul = {1402, 0, 0, 0, 0, 0, 0, 0};
    values.party[2].sockets[4].opened = {1, 1, 0, 0, 0, 0, 0, 0};
    return values;
}

// The ordinary entries first and the affections after them, with the record
// count that the writer puts there: a save written unchanged stays the same.
inline savebuilder::SaveImage editingSave(const EditingSaveValues& values = editingSaveValues())
{
    using namespace savelayout;
    savebuilder::SaveImage image;
    image.characters(savebuilder::TypicalFirstBlock, values.party);
    const int32_t m = savebuilder::typicalMarker(int(values.party.size()));
    image.marker(m, values.money, values.sand);
    const std::vector<bagslot>& entries = values.entries;
    image.items(m, 0, entries);
    const int affectionsFrom = int(entries.size());
    for (int j = 0; j < AffectionCount; ++j)
        image.record(m, affectionsFrom + j, AffectionFirstId + j, values.favor[std::size_t(j)]);
    image.record(m, affectionsFrom + AffectionCount, EmptyRecordId, 0);
    image.putInt32(int64_t(m) + RecordCountOffset, affectionsFrom + AffectionCount);
    return image;
}
