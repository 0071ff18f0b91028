#include "search.h"

#include "catalog.h"

namespace search {

QString searchText(const QString& typed)
{
    return catalog::trimControls(typed);
}

Outcome findNext(const QStringList& captions, const QStringList& descriptions, const QString& text,
                 const Position& from)
{
    const int rows = int(captions.size());
    int32_t start = text == from.searchtext ? from.searchpos : 0;
    // A hit on one of the last two rows starts the next search from the top.
    if (start >= rows - 1)
        start = 0;
    for (int r = start; r < rows; ++r) {
        if (captions[r].contains(text) || descriptions[r].contains(text))
            return {r, QString(), {r + 1, text}};
    }
    Outcome none{-1, QString(), {0, from.searchtext}};
    if (start == 0)
        none.logLine =
            QStringLiteral("列表中没有找到包含[") + text + QStringLiteral("]的物品名称.");
    return none;
}

int firstRowOfKind(const QStringList& kindNames, const QString& kind)
{
    return int(kindNames.indexOf(kind));
}

} // namespace search
