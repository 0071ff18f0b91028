// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The menu entries of the bulk operations and the questions they ask. An
// entry names the values it takes from the visible lists (the count, the
// kind); what no visible list shows, its dialog asks for.

#include <QString>

namespace bulktexts {

// The count, or the kind and the count, that the entry takes.
inline const QString CountAll = QStringLiteral("所有物品改为所选数量（%1）");
inline const QString CountKind = QStringLiteral("所选类别的物品改为所选数量（%1，%2）");
inline const QString AddKind = QStringLiteral("添加所选类别的全部物品（%1，%2）");
inline const QString GemSlot = QStringLiteral("各装备的同一孔镶嵌所选晶魄…");
inline const QString GemAll = QStringLiteral("全部装备的全部孔镶嵌所选晶魄…");
inline const QString CopySlot = QStringLiteral("复制装备镶嵌到…");
inline const QString AttrAll = QStringLiteral("五项属性设为…");
inline const QString CopyChar = QStringLiteral("复制人物属性到…");

inline const QString WhichSocket = QStringLiteral("镶嵌到每件装备的哪个孔：");
inline const QString SocketItem = QStringLiteral("孔%1");
// Above what the gem chosen will set.
inline const QString WhichGem = QStringLiteral("镶嵌哪个晶魄：\r\n%1");
inline const QString WhichSlot = QStringLiteral("复制哪件装备的镶嵌：");
inline const QString WhereTo = QStringLiteral("复制到：");
inline const QString SlotOf = QStringLiteral("%1 %2"); // character, slot
inline const QString AttributeValue = QStringLiteral("五项属性的数值：");
inline const QString WhichCharacter = QStringLiteral("把%1的属性复制给：");

} // namespace bulktexts
