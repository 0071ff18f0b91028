// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/search.h"

#include <QCoreApplication>

namespace search {

// Steps through the catalogue's rows from a kept position, so that repeating a search goes on to
// the next match. Another text starts from the top, and a search that finds nothing sends the next
// one there.
QString searchText(const QString& typed)
{
    return catalog::trimControls(typed);
}

Outcome findNext(std::span<const itemtype2> rows, const QString& text, const Position& from)
{
    const int count = int(rows.size());
    int32_t start = text == from.searchtext ? from.searchpos : 0;
    // A hit on one of the last two rows starts the next search from the top.
    if (start >= count - 1)
        start = 0;
    for (int r = start; r < count; ++r) {
        const itemtype2& row = rows[std::size_t(r)];
        if (row.name.contains(text) || row.desc.contains(text))
            return {r, QString(), {r + 1, text}};
    }
    Outcome none{-1, QString(), {0, from.searchtext}};
    // A search begun further down stays silent, as the rows above its start were not looked at.
    if (start == 0)
        none.logLine =
            QCoreApplication::translate("search", "列表中没有找到包含[%1]的物品名称.").arg(text);
    return none;
}

int firstRowOfKind(std::span<const itemtype2> rows, int32_t kind)
{
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].kind == kind)
            return int(r);
    }
    return -1;
}

} // namespace search
