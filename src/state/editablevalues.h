// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The values the tree shows under each character, in the order of their
// rows: what each row edits, how many digits may be typed, what the next
// open requires of it, and where a save writes it in the character's block.
// The row texts, the value editor, the read-back check and the writer all
// read this one table; one more editable value is one more row.

#include "saveformat/savelayout.h"
#include "state/editorstate.h"

#include <QCoreApplication>
#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace editable {

inline constexpr int32_t NoOffset = -1;

struct Range {
    int32_t low = 0;
    int32_t high = 0;
    constexpr bool contains(int32_t value) const { return value >= low && value <= high; }
};

struct CharacterValue {
    QStringView label = {}; // the row reads label:value; the sockets row reads its label alone
    int maxLength = 0;      // digits that may be typed; 0: the row opens the socket panel
    int32_t charrec::*member = nullptr; // what the row edits, unless an attribute
    int attribute = 0;                  // 1 to 5 for an attribute, else 0
    // What the scan for the first character requires of the first one's value.
    std::optional<Range> firstCharacter = std::nullopt;
    // False where a later character's 0 ends the characters there.
    bool laterMayBeZero = true;
    int32_t blockOffset = NoOffset; // from the block's first byte
    int32_t copyOffset = NoOffset;  // the game's second copy, where it keeps one
    // Written in one run with the row before: the attributes lie side by side.
    bool joinsPrevious = false;

    constexpr bool opensSocketPanel() const { return maxLength == 0; }
    constexpr bool isValue() const { return member || attribute; }
};

namespace detail {

constexpr CharacterValue attributeRow(int a)
{
    using namespace savelayout;
    return {.label = attrnames[std::size_t(a)],
            .maxLength = 3,
            .attribute = a,
            .firstCharacter = Range{AttrMin, AttrMax},
            .blockOffset = AttrOffset + Int32Size * (a - 1),
            .copyOffset = AttrCopyOffset + Int32Size * (a - 1),
            .joinsPrevious = a > 1};
}

} // namespace detail

// The labels are the names of the values in the values file, the same in
// every language; the window shows each one through shownLabel.
// notr begin: the values file's names
inline constexpr auto characterValues = std::to_array<CharacterValue>({
    {.label = u"体力",
     .maxLength = 4,
     .member = &charrec::hp,
     .firstCharacter = Range{savelayout::QuickHpMin, savelayout::QuickHpMax},
     .laterMayBeZero = false,
     .blockOffset = savelayout::HpOffset,
     .copyOffset = savelayout::HpCopyOffset},
    {.label = u"真气",
     .maxLength = 3,
     .member = &charrec::mp,
     .firstCharacter = Range{savelayout::QuickMpMin, savelayout::QuickMpMax},
     .blockOffset = savelayout::MpOffset,
     .copyOffset = savelayout::MpCopyOffset},
    detail::attributeRow(1),
    detail::attributeRow(2),
    detail::attributeRow(3),
    detail::attributeRow(4),
    detail::attributeRow(5),
    {.label = u"附加技能点数",
     .maxLength = 4,
     .member = &charrec::points,
     .blockOffset = savelayout::PointsOffset},
    {.label = u"装备镶嵌", .maxLength = 0},
});
// notr end

// The labels as the window shows them, in the rows' order: lupdate finds
// each one here, and shownLabel translates a row's label with it.
inline constexpr auto shownLabels = std::to_array<std::string_view>({
    QT_TRANSLATE_NOOP("editable", "体力"),
    QT_TRANSLATE_NOOP("editable", "真气"),
    QT_TRANSLATE_NOOP("editable", "力量"),
    QT_TRANSLATE_NOOP("editable", "仙骨"),
    QT_TRANSLATE_NOOP("editable", "强壮"),
    QT_TRANSLATE_NOOP("editable", "御法"),
    QT_TRANSLATE_NOOP("editable", "速度"),
    QT_TRANSLATE_NOOP("editable", "附加技能点数"),
    QT_TRANSLATE_NOOP("editable", "装备镶嵌"),
});

namespace detail {

// Whether the UTF-8 `utf8` spells `text`, a text of the Basic Multilingual Plane.
constexpr bool spells(std::string_view utf8, QStringView text)
{
    std::size_t at = 0;
    const auto next = [&](unsigned byte) {
        return at < utf8.size() && static_cast<unsigned char>(utf8[at++]) == byte;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const unsigned c = text[i].unicode();
        const bool same = c < 0x80    ? next(c)
                          : c < 0x800 ? next(0xC0 | c >> 6) && next(0x80 | (c & 0x3F))
                                      : next(0xE0 | c >> 12) && next(0x80 | (c >> 6 & 0x3F)) &&
                                            next(0x80 | (c & 0x3F));
        if (!same)
            return false;
    }
    return at == utf8.size();
}

constexpr bool everyLabelShown()
{
    if (shownLabels.size() != characterValues.size())
        return false;
    for (std::size_t r = 0; r < characterValues.size(); ++r)
        if (!spells(shownLabels[r], characterValues[r].label))
            return false;
    return true;
}

} // namespace detail
static_assert(detail::everyLabelShown());

// The row's label in the user's language; the values file keeps row.label.
inline QString shownLabel(const CharacterValue& row)
{
    return QCoreApplication::translate("editable", row.label.toUtf8().constData());
}

// A row written in one run with the one before stands right after it, in
// the block and in the copy.
constexpr bool joinedRowsFollowOn()
{
    for (std::size_t r = 1; r < characterValues.size(); ++r) {
        const CharacterValue& row = characterValues[r];
        const CharacterValue& before = characterValues[r - 1];
        if (row.joinsPrevious && (row.blockOffset != before.blockOffset + savelayout::Int32Size ||
                                  row.copyOffset != before.copyOffset + savelayout::Int32Size))
            return false;
    }
    return true;
}
static_assert(joinedRowsFollowOn());

// The row that edits `field`, or null: the window's editfield is the row's
// position, from 1.
constexpr const CharacterValue* characterValue(int32_t field)
{
    if (field < 1 || field > int32_t(characterValues.size()))
        return nullptr;
    return &characterValues[std::size_t(field - 1)];
}

constexpr int32_t fieldOfRow(int row)
{
    return row + 1;
}

// The position under its character of the row labelled `label`, or -1.
constexpr int rowNamed(QStringView label)
{
    for (std::size_t r = 0; r < characterValues.size(); ++r)
        if (characterValues[r].label == label)
            return int(r);
    return -1;
}

// The sockets row's position under its character.
constexpr int socketsRow()
{
    for (std::size_t r = 0; r < characterValues.size(); ++r)
        if (characterValues[r].opensSocketPanel())
            return int(r);
    return -1;
}

inline int32_t& valueOf(charrec& character, const CharacterValue& value)
{
    return value.member ? character.*value.member : character.attr[std::size_t(value.attribute)];
}

inline const int32_t& valueOf(const charrec& character, const CharacterValue& value)
{
    return value.member ? character.*value.member : character.attr[std::size_t(value.attribute)];
}

// What the next open requires of the value of character k (1 to 5) to read
// it back where it was stored: the first one's range, or a later one's value
// other than 0; nothing of the others.
struct Requirement {
    std::optional<Range> range = std::nullopt;
    bool notZero = false;

    constexpr bool allows(int32_t value) const
    {
        return (!range || range->contains(value)) && !(notZero && value == 0);
    }
};

constexpr Requirement requirementOf(const CharacterValue& row, int k)
{
    if (k > 1)
        return {.notZero = !row.laterMayBeZero};
    return {.range = row.firstCharacter};
}

// Whether the next open reads the value of character k (1 to 5) back where
// it was stored.
constexpr bool readsBack(const CharacterValue& row, int k, int32_t value)
{
    return requirementOf(row, k).allows(value);
}

} // namespace editable
