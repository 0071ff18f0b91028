// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The opened document that the bulk, replay and compare tests edit, and changed copies of it.

#include "saveformat/savelayout.h"
#include "state/savedocument.h"

#include <QString>
#include <functional>

using Change = std::function<void(SaveDocument&)>;

// Where the document's money and first item record stand in its file.
inline constexpr int32_t MoneyPos = 200000;
inline constexpr int32_t BagPos = MoneyPos + 16;
// How many entries more the opened document's file has room for.
inline constexpr int RoomForMore = 4;
// An item id that no test catalogue holds.
inline constexpr int32_t Uncatalogued = 9999;

// The file ends with the head of the last affection record once `room`
// entries more are added.
inline void fitImage(SaveDocument& document, int room)
{
    const int lastRecord = document.bagcount + room + savelayout::AffectionRecordCount - 1;
    document.saveimage.assign(
        std::size_t(savelayout::recordOffset(BagPos, lastRecord) + savelayout::RecordHeadSize), 0);
}

// Two characters without gems, money, affections and three entries (101, an
// id no catalogue holds, 301), with room in the file for a few more. Each
// suite's opened() adds its gems, characters and entries to it.
inline SaveDocument openedDocument()
{
    SaveDocument document;
    document.savename = QStringLiteral("/saves/Save01.Sav");
    document.charcount = 2;
    document.chars[1] = charrec{500, 300, 159284, {0, 11, 12, 13, 14, 15}, 6, 12};
    document.chars[2] = charrec{620, 280, 198928, {0, 21, 22, 23, 24, 25}, 0, 14};
    document.money = 12345;
    document.sand = 65;
    document.favor = {0, 64, 10, -3, 99};
    document.moneypos = MoneyPos;
    document.bagpos = BagPos;
    document.bag[0] = {101, 3};
    document.bag[1] = {Uncatalogued, 2};
    document.bag[2] = {301, 7};
    document.bagcount = 3;
    fitImage(document, RoomForMore);
    return document;
}

// A copy of `document` with `change` made to it.
inline SaveDocument changed(SaveDocument document, const Change& change)
{
    change(document);
    return document;
}

// Whether the writer puts the item list, and the affections after it, back.
inline bool itemListWritten(const SaveDocument& document)
{
    return document.bagpos > 0 && !document.bagoverflow;
}
