// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The menu entries of the bulk operations and the questions they ask. An
// entry names the values it takes from the visible lists (the count, the
// kind); what no visible list shows, its dialog asks for.

#include "state/translatable.h"

#include <QString>

namespace bulktexts {

// The count, or the kind and the count, that the entry takes.
inline constexpr Translatable CountAll{
    "bulktexts", QT_TRANSLATE_NOOP("bulktexts", "所有物品改为所选数量（%1）")};
inline constexpr Translatable CountKind{
    "bulktexts", QT_TRANSLATE_NOOP("bulktexts", "所选类别的物品改为所选数量（%1，%2）")};
inline constexpr Translatable AddKind{
    "bulktexts", QT_TRANSLATE_NOOP("bulktexts", "添加所选类别的全部物品（%1，%2）")};
inline constexpr Translatable GemSlot{
    "bulktexts", QT_TRANSLATE_NOOP("bulktexts", "各装备的同一孔镶嵌所选晶魄…")};
inline constexpr Translatable GemAll{
    "bulktexts", QT_TRANSLATE_NOOP("bulktexts", "全部装备的全部孔镶嵌所选晶魄…")};
inline constexpr Translatable CopySlot{"bulktexts",
                                       QT_TRANSLATE_NOOP("bulktexts", "复制装备镶嵌到…")};
inline constexpr Translatable AttrAll{"bulktexts", QT_TRANSLATE_NOOP("bulktexts", "五项属性设为…")};
inline constexpr Translatable CopyChar{"bulktexts",
                                       QT_TRANSLATE_NOOP("bulktexts", "复制人物属性到…")};

inline constexpr Translatable WhichSocket{
    "bulktexts", QT_TRANSLATE_NOOP("bulktexts", "镶嵌到每件装备的哪个孔：")};
inline constexpr Translatable SocketItem{"bulktexts", QT_TRANSLATE_NOOP("bulktexts", "孔%1")};
// Above what the gem chosen will set.
inline constexpr Translatable WhichGem{"bulktexts",
                                       QT_TRANSLATE_NOOP("bulktexts", "镶嵌哪个晶魄：\r\n%1")};
inline constexpr Translatable WhichSlot{"bulktexts",
                                        QT_TRANSLATE_NOOP("bulktexts", "复制哪件装备的镶嵌：")};
inline constexpr Translatable WhereTo{"bulktexts", QT_TRANSLATE_NOOP("bulktexts", "复制到：")};
inline const QString SlotOf = QStringLiteral("%1 %2"); // character, slot
inline constexpr Translatable AttributeValue{"bulktexts",
                                             QT_TRANSLATE_NOOP("bulktexts", "五项属性的数值：")};
inline constexpr Translatable WhichCharacter{"bulktexts",
                                             QT_TRANSLATE_NOOP("bulktexts", "把%1的属性复制给：")};

} // namespace bulktexts
