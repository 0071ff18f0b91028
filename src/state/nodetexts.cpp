// SPDX-License-Identifier: GPL-3.0-or-later
#include "nodetexts.h"

namespace nodetexts {

// k counts from 1 to 5; 0 would give the empty name.
QString character(int k, const charrec& character)
{
    return charnames[std::size_t(k)].toString() + u'(' + QString::number(character.level) +
           QStringLiteral("级)");
}

QStringList characterFields(const charrec& character)
{
    QStringList fields{QStringLiteral("体力:") + QString::number(character.hp),
                       QStringLiteral("真气:") + QString::number(character.mp)};
    // Starting at 1 passes over the unused entry 0, which names and values share, so one index
    // serves both.
    for (std::size_t j = 1; j < attrnames.size(); ++j)
        fields.append(attrnames[j].toString() + u':' + QString::number(character.attr[j]));
    fields.append(QStringLiteral("附加技能点数:") + QString::number(character.points));
    fields.append(QStringLiteral("装备镶嵌"));
    return fields;
}

QStringList general(int32_t money, int32_t sand)
{
    return {QStringLiteral("金钱:") + QString::number(money),
            QStringLiteral("宝沙:") + QString::number(sand)};
}

// The first name is the same for every k, which runs from 1 to 4 and selects from favornames
// alone. The two tables number people differently: 楼澈 is 4 there but 5 in charnames.
QString favor(int k, int32_t value)
{
    return charnames[1].toString() + u'&' + favornames[std::size_t(k)].toString() + u':' +
           QString::number(value);
}

} // namespace nodetexts
