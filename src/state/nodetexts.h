// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The texts of the tree's nodes, composed from the state's values.

#include "editorstate.h"

#include <QString>
#include <QStringList>

namespace nodetexts {

// For example 紫丞(12级).
QString character(int k, const charrec& character);
// 体力, 真气, the five attributes, 附加技能点数 and the sockets row, in order.
QStringList characterFields(const charrec& character);
// 金钱 and 宝沙.
QStringList general(int32_t money, int32_t sand);
// For example 紫丞&容仙:64.
QString favor(int k, int32_t value);

} // namespace nodetexts
