// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Why an edit made on the save as it was opened is not made again on the
// save as it was read anew.

#include <QStringView>

namespace replaytexts {

inline constexpr QStringView NoCharacter = u"没有这个人物";
inline constexpr QStringView NoMoney = u"存档中没有金钱";
inline constexpr QStringView NoSand = u"存档中没有宝沙";
inline constexpr QStringView NoAffections = u"存档中没有好感度";
// The edit would change nothing: an empty step on the history.
inline constexpr QStringView AlreadyThere = u"已是这个值";
// The entry a replace or recount changed is gone, or holds another item.
inline constexpr QStringView EntryMoved = u"物品已不在原处";
// The gem list of this catalogue has no such entry.
inline constexpr QStringView NoSuchGem = u"物品目录中没有这个晶魄";

} // namespace replaytexts
