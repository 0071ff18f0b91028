// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/nodetexts.h"

#include "state/editablevalues.h"

namespace nodetexts {

QString character(int k, const charrec& character)
{
    return charnames[std::size_t(k)].toString() + u'(' + QString::number(character.level) +
           QStringLiteral("级)");
}

QStringList characterFields(const charrec& character)
{
    QStringList fields;
    for (const editable::CharacterValue& row : editable::characterValues)
        fields.append(row.isValue() ? row.label.toString() + u':' +
                                          QString::number(editable::valueOf(character, row))
                                    : row.label.toString());
    return fields;
}

QStringList general(int32_t money, int32_t sand)
{
    return {QStringLiteral("金钱:") + QString::number(money),
            QStringLiteral("宝沙:") + QString::number(sand)};
}

QString favor(int k, int32_t value)
{
    return charnames[1].toString() + u'&' + favornames[std::size_t(k)].toString() + u':' +
           QString::number(value);
}

} // namespace nodetexts
