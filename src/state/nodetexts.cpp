// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/nodetexts.h"

#include "state/editablevalues.h"

#include <QCoreApplication>

namespace nodetexts {

// k indexes charnames unchecked, so it must lie in 1 to MostCharacters; entry 0 is an empty name.
QString character(int k, const charrec& character)
{
    return QCoreApplication::translate("nodetexts", "%1(%2级)")
        .arg(charnames[std::size_t(k)], QString::number(character.level));
}

namespace {

// Both functions below compose their rows here, so a single refreshed row reads the same as in the
// full list. A row that holds no value gives its label alone, and valueOf is not called for it.
QString fieldText(const charrec& character, const editable::CharacterValue& row)
{
    return row.isValue() ? editable::shownLabel(row) + u':' +
                               QString::number(editable::valueOf(character, row))
                         : editable::shownLabel(row);
}

} // namespace

QStringList characterFields(const charrec& character)
{
    QStringList fields;
    for (const editable::CharacterValue& row : editable::characterValues)
        fields.append(fieldText(character, row));
    return fields;
}

QString characterField(const charrec& character, int32_t field)
{
    const editable::CharacterValue* row = editable::characterValue(field);
    return row ? fieldText(character, *row) : QString();
}

QStringList general(int32_t money, int32_t sand)
{
    return {QCoreApplication::translate("nodetexts", "金钱:%1").arg(money),
            QCoreApplication::translate("nodetexts", "宝沙:%1").arg(sand)};
}

QString favor(int k, int32_t value)
{
    // k counts in favornames, not charnames: 4 is 楼澈 here but 容仙 there. It is unchecked and must
    // lie in 1 to AffectionCount.
    return charnames[1].toString() + u'&' + favornames[std::size_t(k)].toString() + u':' +
           QString::number(value);
}

} // namespace nodetexts
