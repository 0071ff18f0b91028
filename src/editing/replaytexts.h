// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Why an edit made on the save as it was opened is not made again on the
// save as it was read anew.

#include "state/translatable.h"

#include <QStringView>

namespace replaytexts {

inline constexpr Translatable NoCharacter{"replay", QT_TRANSLATE_NOOP("replay", "没有这个人物")};
inline constexpr Translatable NoMoney{"replay", QT_TRANSLATE_NOOP("replay", "存档中没有金钱")};
inline constexpr Translatable NoSand{"replay", QT_TRANSLATE_NOOP("replay", "存档中没有宝沙")};
inline constexpr Translatable NoAffections{"replay",
                                           QT_TRANSLATE_NOOP("replay", "存档中没有好感度")};
// The edit would change nothing: an empty step on the history.
inline constexpr Translatable AlreadyThere{"replay", QT_TRANSLATE_NOOP("replay", "已是这个值")};
// The entry a replace or recount changed is gone, or holds another item.
inline constexpr Translatable EntryMoved{"replay", QT_TRANSLATE_NOOP("replay", "物品已不在原处")};
// The gem list of this catalogue has no such entry.
inline constexpr Translatable NoSuchGem{"replay",
                                        QT_TRANSLATE_NOOP("replay", "物品目录中没有这个晶魄")};

} // namespace replaytexts
