// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A file of a save's values, to keep and share: UTF-8 JSON that says what it
// is, for which release of the game it was made, and holds any part of a
// save (the money, 宝沙, the affections, characters with their values and
// sockets, the inventory). Read, it is another save to compare with: the
// document with the file's values in place of its own.

#include "catalog/catalog.h"
#include "state/savedocument.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <map>
#include <optional>
#include <variant>
#include <vector>

namespace valuesfile {

inline constexpr QStringView Format = u"qorvane-values";
inline constexpr int Version = 1;
inline constexpr QStringView Release = u"1.1";
// A file larger than this is refused before it is read whole.
inline constexpr qint64 LargestFile = 1 << 20;

// One character of the file, by its place in the game's list of names.
struct Character {
    int k = 0;
    // The values it holds, by their field in the table of editable values.
    std::map<int32_t, int32_t> values;
    // The sockets of the slots it holds, by slot (1 to 5).
    std::map<int, inlayrec> sockets;
    bool operator==(const Character&) const = default;
};

// What a file holds: each part only where the file has it.
struct Values {
    std::optional<int32_t> money;
    std::optional<int32_t> sand;
    std::array<std::optional<int32_t>, AffectionCount + 1> favor{};
    std::vector<Character> characters;
    std::optional<std::vector<bagslot>> inventory;
    bool operator==(const Values&) const = default;
};

// The whole document's values, or character k's alone.
Values ofDocument(const SaveDocument& document);
Values ofCharacter(const SaveDocument& document, int k);

// The file's text: indented JSON, names beside ids for the reader.
QByteArray write(const Values& values, const Catalogue& catalogue);

// Why a text is no file of values to take, in the user's words.
struct Refusal {
    QString reason;
};
std::variant<Values, Refusal> read(const QByteArray& text);
// The refusal of a file of that size, before it is read; nothing where it may be read.
std::optional<Refusal> refusedBySize(qint64 size);

// The document as a save that holds the file's values in place of its own:
// what differs from the document is what the file would change. A
// character the document lacks stands as one more, as in another save.
SaveDocument overlaid(const SaveDocument& document, const Values& values);

} // namespace valuesfile
