#include "values.h"

#include <limits>

namespace values {
namespace {

const QString GeneralNode = QStringLiteral("通用");
const QString AffectionNode = QStringLiteral("好感度");
const QString AffectionNotWritten = QStringLiteral("此存档的物品列表不会写回，好感度不能修改.");

constexpr int GeneralMaxLength = 6;
constexpr int AffectionMaxLength = 2;
constexpr int LongCharacterMaxLength = 4; // 体力 and 附加技能点数
constexpr int CharacterMaxLength = 3;
constexpr int HpRow = 0;
constexpr int PointsRow = 7;

constexpr int32_t HpField = 1;
constexpr int32_t MpField = 2;
constexpr int32_t FirstAttrField = 3;
constexpr int32_t LastAttrField = 7;
constexpr int32_t PointsField = 8;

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
    const int32_t field = row + 1;
    const int maxLength = field == SocketsField              ? 0
                          : row == HpRow || row == PointsRow ? LongCharacterMaxLength
                                                             : CharacterMaxLength;
    return {CharacterValue, parentRow + 1, field, maxLength};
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

void storeValue(EditorState& state, int32_t value)
{
    const auto index = std::size_t(state.editindex);
    switch (state.editkind) {
    case GeneralValue:
        (state.editindex == 1 ? state.money : state.sand) = value;
        break;
    case CharacterValue: {
        charrec& character = state.chars[index];
        if (state.editfield == HpField)
            character.hp = value;
        else if (state.editfield == MpField)
            character.mp = value;
        else if (state.editfield >= FirstAttrField && state.editfield <= LastAttrField)
            character.attr[std::size_t(state.editfield - 2)] = value;
        else if (state.editfield == PointsField)
            character.points = value;
        break;
    }
    case AffectionValue:
        state.favor[index] = value;
        break;
    }
}

QString confirmedRowText(const QString& rowText, int32_t value)
{
    return rowText.left(afterColon(rowText)) + QString::number(value);
}

} // namespace values
