// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "saveformat/records.h"
#include "state/savedocument.h"

#include <QString>
#include <QStringView>
#include <QVector>
#include <array>
#include <cstdint>

// The fixed name tables, indexed from 1 like the members they name. They are
// the game's own names, shown as the game shows them in every language, and
// the names of the values file; the attributes' are the values file's names
// alone, which the window shows translated (editable::shownLabel).
// notr begin: the game's own names and the values file's
inline constexpr std::array<QStringView, MostCharacters + 1> charnames{u"",     u"紫丞", u"琴瑚",
                                                                       u"鹰涯", u"容仙", u"楼澈"};
inline constexpr std::array<QStringView, 6> attrnames{u"",     u"力量", u"仙骨",
                                                      u"强壮", u"御法", u"速度"};
inline constexpr std::array<QStringView, AffectionCount + 1> favornames{u"", u"容仙", u"璎珞",
                                                                        u"苏袖", u"楼澈"};
// The equipment slots in the order of their records, as the slot group names them.
inline constexpr std::array<QStringView, EquipmentSlots + 1> slotnames{u"",     u"武器", u"头部",
                                                                       u"身部", u"腿部", u"戒指"};
inline constexpr int KindCount = 11;
inline constexpr std::array<QStringView, KindCount + 1> kindnames{
    u"",     u"琴类", u"球类", u"双刀", u"笔类", u"防具",
    u"头具", u"腿部", u"配饰", u"晶魄", u"道具", u"暗器"};
// notr end

// The kind name of a catalogue kind, or an empty text for a kind outside 1 to 11.
inline QString kindname(int kind)
{
    return kind >= 1 && kind <= KindCount ? kindnames[kind].toString() : QString();
}
