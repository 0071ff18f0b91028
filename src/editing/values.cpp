// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/values.h"

#include "editing/replaytexts.h"
#include "state/nodetexts.h"
#include "state/translatable.h"

#include <limits>
#include <type_traits>

namespace values {
namespace {

constexpr Translatable AffectionNotWritten{
    "values", QT_TRANSLATE_NOOP("values", "此存档的物品列表不会写回，好感度不能修改.")};

// These limits bound only what may be typed; toInt32 checks the range by itself, and a stored
// number may be longer.
constexpr int GeneralMaxLength = 6;
constexpr int AffectionMaxLength = 2;

// A text without a colon makes indexOf return -1, so the result is 0: editorText then shows the
// whole text and confirmedRowText keeps no prefix. "HP:120" gives 2 + 1 = 3.
qsizetype afterColon(const QString& rowText)
{
    return rowText.indexOf(u':') + 1;
}

} // namespace

// A kind other than general or affection is taken as a character value. The field decides its
// length, and a field that is in no row gets a length of 0 instead of a null dereference.
EditTarget targetAt(const ValuePlace& place)
{
    switch (place.kind) {
    case GeneralValue:
        return {GeneralValue, place.index, std::nullopt, GeneralMaxLength};
    case AffectionValue:
        return {AffectionValue, place.index, std::nullopt, AffectionMaxLength};
    default:
        break;
    }
    const editable::CharacterValue* value = editable::characterValue(place.field);
    return {CharacterValue, place.index, place.field, value ? value->maxLength : 0};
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
    // The selected characters are about to be replaced, so they free their room: with a limit of
    // 6, a length of 5 and 2 selected, 3 characters fit. A longer value that was opened whole
    // gives a negative room, for example 6 - 8 = -2.
    const int room = maxLength - (length - selected);
    // This test must come before left(), which returns the whole string when given a negative
    // count.
    if (room <= 0)
        return {};
    QString fitting = inserted.left(room);
    // Half a surrogate pair is no character.
    if (!fitting.isEmpty() && fitting.back().isHighSurrogate())
        fitting.chop(1);
    return fitting;
}

QString typingLimitTip(int maxLength)
{
    return QCoreApplication::translate(
               "values", "最多输入%1位数字；存档中更长的数值照原样打开，删短后才能再输入")
        .arg(maxLength);
}

// The comparison is with the ASCII range because toInt32 subtracts u'0' from what passes here;
// QChar::isDigit would also let through digits of other scripts.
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
    // Catches the empty text as well as a sign with no digit after it.
    if (i == text.size())
        return std::nullopt;
    // Accumulated as a negative number, whose range reaches the int32 minimum.
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (!mayBeTyped(text[i]))
            return std::nullopt;
        // Before this line value is at least -2147483648, so ten times that less 9 fits easily in
        // 64 bits. The test after it must run for every digit to keep that true for texts of any
        // length.
        value = value * 10 - (text[i].unicode() - u'0');
        if (value < int64_t(std::numeric_limits<int32_t>::min()))
            return std::nullopt;
    }
    if (!negative)
        value = -value;
    // Only a text without a minus can fail here: "2147483648" gets through the loop as
    // -2147483648, and its negation is one above the largest int32.
    if (value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return int32_t(value);
}

namespace {

// The member at that place, or null where the place names none.
template <typename Document> auto* member(Document& document, const ValuePlace& place)
{
    using Value = std::conditional_t<std::is_const_v<Document>, const int32_t, int32_t>;
    // A typed null gives every return the same deduced type; a bare nullptr would not match the
    // others.
    Value* none = nullptr;
    // The index is not compared with the array sizes here, so the caller must pass one that exists
    // in the document.
    const auto index = std::size_t(place.index);
    switch (place.kind) {
    case GeneralValue:
        // Index 1 is the money and any other index is the sand, the same split as in absence.
        return place.index == 1 ? &document.money : &document.sand;
    case CharacterValue: {
        const editable::CharacterValue* row = editable::characterValue(place.field);
        // An unknown field, or a row that holds no number, yields null; valueAt then gives 0 and
        // storeValue leaves the document as it is.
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

std::vector<ValuePlace> placesOfCharacter(int k, Which which)
{
    std::vector<ValuePlace> places;
    for (std::size_t r = 0; r < editable::characterValues.size(); ++r) {
        const editable::CharacterValue& row = editable::characterValues[r];
        // A non-zero attribute marks the rows that Which::Attributes keeps.
        if (row.isValue() && (which == Which::AllValues || row.attribute != 0))
            places.push_back({CharacterValue, k, editable::fieldOfRow(int(r))});
    }
    return places;
}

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
    // Money, sand and affections leave row null and so count as read back; the test itself depends
    // on the character, which is why the index goes along.
    return !row || editable::readsBack(*row, place.index, value);
}

namespace {

// Message boxes break their lines as Windows does.
const QString BoxLineBreak = QStringLiteral("\r\n");
constexpr Translatable NotZero{"values", QT_TRANSLATE_NOOP("values", "不能为0")};

QString requirementText(const editable::Requirement& requirement)
{
    if (requirement.range)
        return QStringLiteral("%1 - %2").arg(requirement.range->low).arg(requirement.range->high);
    return NotZero;
}

} // namespace

std::optional<QString> readBackRefusal(const ValuePlace& place, int32_t value)
{
    if (readsBack(place, value))
        return std::nullopt;
    // Only a character's values are refused.
    const editable::CharacterValue& row = *editable::characterValue(place.field);
    // The first line is the refusal and the second the label with its requirement.
    // readCharacterValues in the values file code cuts this text at "\r\n" to get the second line,
    // so the break and the order must stay.
    return InvalidValue.toString() + BoxLineBreak + editable::shownLabel(row) +
           QStringLiteral(": ") + requirementText(editable::requirementOf(row, place.index));
}

// What followed the colon is dropped: "HP:120" with 300 becomes "HP:300".
QString confirmedRowText(const QString& rowText, int32_t value)
{
    return rowText.left(afterColon(rowText)) + QString::number(value);
}

QString rowText(const SaveDocument& document, const ValuePlace& place)
{
    // Places count from 1 and lists from 0; value() gives an empty string for a row outside the
    // list.
    const auto at = [](const QStringList& rows, int32_t n) {
        return rows.value(n - 1);
    };
    switch (place.kind) {
    case GeneralValue:
        return at(nodetexts::general(document.money, document.sand), place.index);
    case CharacterValue:
        return nodetexts::characterField(document.chars[std::size_t(place.index)], place.field);
    default:
        return nodetexts::favor(place.index, document.favor[std::size_t(place.index)]);
    }
}

namespace {

// Why the document shows no row at that place, if it shows none: a
// character the save lacks, or money and affections without their region.
std::optional<QString> absence(const SaveDocument& document, const ValuePlace& place)
{
    // A moneypos of 0 stands for a save without the region that holds the money, the sand and the
    // affections.
    const bool hasMarkerRegion = document.moneypos != 0;
    switch (place.kind) {
    case CharacterValue:
        if (place.index < 1 || place.index > document.charcount)
            return replaytexts::NoCharacter.toString();
        return std::nullopt;
    case GeneralValue:
        if (hasMarkerRegion)
            return std::nullopt;
        return (place.index == 1 ? replaytexts::NoMoney : replaytexts::NoSand).toString();
    default:
        if (hasMarkerRegion)
            return std::nullopt;
        return replaytexts::NoAffections.toString();
    }
}

// Why the value editor would not store that value there, if it would not.
std::optional<QString> refusalOfValue(const ValuePlace& place, int32_t value, bool itemListWritten)
{
    // refusal looks at the kind alone, so the field and the length can stay empty.
    const EditTarget target{place.kind, place.index, std::nullopt, 0};
    if (auto refused = refusal(target, itemListWritten))
        return refused;
    if (!readsBack(place, value))
        return InvalidValue.toString();
    return std::nullopt;
}

} // namespace

// m_before is taken from the document here, so the edit must be made before the new value is
// stored.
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

// Puts back the number kept at construction, whatever the document holds by now.
void SetValue::revert(SaveDocument& document) const
{
    storeValue(document, m_place, m_before);
}

QString SetValue::text() const
{
    return QCoreApplication::translate("values", "修改 %1 -> %2").arg(m_rowBefore, m_rowAfter);
}

// The value editor's path: the row must be there, the value accepted, and
// the step must change the value.
editing::Replay SetValue::remadeFor(const SaveDocument& document,
                                    const editing::ReplayContext& context) const
{
    // Must come first: for a character it proves the index lies within the save before valueAt and
    // rowText use it on the array.
    if (auto absent = absence(document, m_place))
        return editing::Skipped{*absent};
    if (auto refused = refusalOfValue(m_place, m_after, context.itemListWritten))
        return editing::Skipped{*refused};
    if (valueAt(document, m_place) == m_after)
        return editing::Skipped{replaytexts::AlreadyThere.toString()};
    // The new edit takes its old value and row text from this document, so its revert restores
    // what this document held and not what the earlier one did.
    return editing::Remade{
        std::make_unique<SetValue>(document, m_place, m_after, rowText(document, m_place)), {}};
}

} // namespace values
