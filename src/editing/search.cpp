// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/search.h"

#include "catalog/catalog.h"

namespace search {

QString searchText(const QString& typed)
{
    return catalog::trimControls(typed);
}

Outcome findNext(const Column& captions, const Column& descriptions, const QString& text,
                 const Position& from)
{
    const int rows = captions.size();
    int32_t start = text == from.searchtext ? from.searchpos : 0;
    // A hit on one of the last two rows starts the next search from the top.
    if (start >= rows - 1)
        start = 0;
    for (int r = start; r < rows; ++r) {
        if (captions.at(r).contains(text) || descriptions.at(r).contains(text))
            return {r, QString(), {r + 1, text}};
    }
    Outcome none{-1, QString(), {0, from.searchtext}};
    if (start == 0)
        none.logLine =
            QStringLiteral("列表中没有找到包含[") + text + QStringLiteral("]的物品名称.");
    return none;
}

int firstRowOfKind(const Column& kindNames, const QString& kind)
{
    const int rows = kindNames.size();
    for (int r = 0; r < rows; ++r) {
        if (kindNames.at(r) == kind)
            return r;
    }
    return -1;
}

} // namespace search
