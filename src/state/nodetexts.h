// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The texts of the tree's nodes, composed from the state's values.

#include "state/editorstate.h"
#include "state/translatable.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>

namespace nodetexts {

// The roots, in their order.
inline constexpr std::array<Translatable, 3> groups{
    {{"nodetexts", QT_TRANSLATE_NOOP("nodetexts", "通用")},
     {"nodetexts", QT_TRANSLATE_NOOP("nodetexts", "人物属性")},
     {"nodetexts", QT_TRANSLATE_NOOP("nodetexts", "好感度")}}};
// The groups of the money and of the affections.
inline constexpr Translatable General = groups[0];
inline constexpr Translatable Affections = groups[2];

// For example 紫丞(12级).
QString character(int k, const charrec& character);
// The rows under a character, in order: each value as label:value, and the
// sockets row.
QStringList characterFields(const charrec& character);
// The one of those rows at position `field` (from 1); empty past them.
QString characterField(const charrec& character, int32_t field);
// 金钱 and 宝沙.
QStringList general(int32_t money, int32_t sand);
// For example 紫丞&容仙:64.
QString favor(int k, int32_t value);

} // namespace nodetexts
