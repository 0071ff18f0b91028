// SPDX-License-Identifier: GPL-3.0-or-later
#include "values.h"

#include <limits>
#include <type_traits>

namespace values {
namespace {

const QString GeneralNode = QStringLiteral("通用");
const QString AffectionNode = QStringLiteral("好感度");
const QString AffectionNotWritten = QStringLiteral("此存档的物品列表不会写回，好感度不能修改.");

constexpr int GeneralMaxLength = 6;
constexpr int AffectionMaxLength = 2;

qsizetype afterColon(const QString& rowText)
{
    return rowText.indexOf(u':') + 1;
}

} // namespace

EditTarget targetOfRow(const QString& parentText, int parentRow, int row)
{
    if (parentText == GeneralNode)
        return {GeneralValue, row + 1, std::nullopt, GeneralMaxLength};
    if (parentText == AffectionNode)
        return {AffectionValue, row + 1, std::nullopt, AffectionMaxLength};
    const int32_t field = editable::fieldOfRow(row);
    const editable::CharacterValue* value = editable::characterValue(field);
    return {CharacterValue, parentRow + 1, field, value ? value->maxLength : 0};
}

std::optional<QString> refusal(const EditTarget& target, bool itemListWritten)
{
    if (target.kind == AffectionValue && !itemListWritten)
        return AffectionNotWritten;
    return std::nullopt;
}

QString editorText(const QString& rowText)
{
    return rowText.mid(afterColon(rowText));
}

QString fittingInsertion(const QString& inserted, int length, int selected, int maxLength)
{
    const int room = maxLength - (length - selected);
    if (room <= 0)
        return {};
    QString fitting = inserted.left(room);
    // Half a surrogate pair is no character.
    if (!fitting.isEmpty() && fitting.back().isHighSurrogate())
        fitting.chop(1);
    return fitting;
}

bool mayBeTyped(QChar character)
{
    return character >= u'0' && character <= u'9';
}

std::optional<int32_t> toInt32(const QString& text)
{
    qsizetype i = 0;
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        i = 1;
    if (i == text.size())
        return std::nullopt;
    // Accumulated as a negative number, whose range reaches the int32 minimum.
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (!mayBeTyped(text[i]))
            return std::nullopt;
        value = value * 10 - (text[i].unicode() - u'0');
        if (value < int64_t(std::numeric_limits<int32_t>::min()))
            return std::nullopt;
    }
    if (!negative)
        value = -value;
    if (value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return int32_t(value);
}

namespace {

// The member at that place, or null where the place names none.
template <typename Document> auto* member(Document& document, const ValuePlace& place)
{
    using Value = std::conditional_t<std::is_const_v<Document>, const int32_t, int32_t>;
    Value* none = nullptr;
    const auto index = std::size_t(place.index);
    switch (place.kind) {
    case GeneralValue:
        return place.index == 1 ? &document.money : &document.sand;
    case CharacterValue: {
        const editable::CharacterValue* row = editable::characterValue(place.field);
        if (!row || !row->isValue())
            return none;
        return &editable::valueOf(document.chars[index], *row);
    }
    case AffectionValue:
        return &document.favor[index];
    }
    return none;
}

} // namespace

int32_t valueAt(const SaveDocument& document, const ValuePlace& place)
{
    const int32_t* value = member(document, place);
    return value ? *value : 0;
}

void storeValue(SaveDocument& document, const ValuePlace& place, int32_t value)
{
    if (int32_t* stored = member(document, place))
        *stored = value;
}

bool readsBack(const ValuePlace& place, int32_t value)
{
    const editable::CharacterValue* row =
        place.kind == CharacterValue ? editable::characterValue(place.field) : nullptr;
    return !row || editable::readsBack(*row, place.index, value);
}

QString confirmedRowText(const QString& rowText, int32_t value)
{
    return rowText.left(afterColon(rowText)) + QString::number(value);
}

SetValue::SetValue(const SaveDocument& document, const ValuePlace& place, int32_t value,
                   const QString& rowText)
    : m_place(place)
    , m_before(valueAt(document, place))
    , m_after(value)
    , m_rowBefore(rowText)
    , m_rowAfter(confirmedRowText(rowText, value))
{
}

void SetValue::apply(SaveDocument& document) const
{
    storeValue(document, m_place, m_after);
}

void SetValue::revert(SaveDocument& document) const
{
    storeValue(document, m_place, m_before);
}

QString SetValue::text() const
{
    return QStringLiteral("修改 ") + m_rowBefore + QStringLiteral(" -> ") + m_rowAfter;
}

} // namespace values
