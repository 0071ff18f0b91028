// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/values.h"
#include "state/editablevalues.h"
#include "support/statemembers.h"

#include <QTest>

using values::EditTarget;
using values::ValuePlace;

// Checks the functions that carry one value through an edit: finding which value a list place
// names, refusing an edit, giving the editor its text, limiting what is typed, parsing it, storing
// it and rewriting the row. Each test slot runs once for every row added by the slot of the same
// name ending in _data, and fetches its columns by name, so column names and types must agree in
// the two. Most tests compare plain results; storeValue changes a SaveDocument of its own, so no
// state passes between rows. The metatype declarations let Qt Test hold these types in its table
// columns.
Q_DECLARE_METATYPE(EditTarget)
Q_DECLARE_METATYPE(ValuePlace)
Q_DECLARE_METATYPE(std::optional<int32_t>)

class TestValues : public QObject {
    Q_OBJECT

private slots:
    void targetAt_data();
    void targetAt();
    void affectionsOnlyWhereTheItemListIsWritten_data();
    void affectionsOnlyWhereTheItemListIsWritten();
    void editorText_data();
    void editorText();
    void fittingInsertion_data();
    void fittingInsertion();
    void onlyAsciiDigitsAreTyped_data();
    void onlyAsciiDigitsAreTyped();
    void toInt32_data();
    void toInt32();
    void storeValue_data();
    void storeValue();
    void confirmedRowText_data();
    void confirmedRowText();
};

void TestValues::targetAt_data()
{
    QTest::addColumn<ValuePlace>("place");
    QTest::addColumn<EditTarget>("target");
    QTest::addColumn<bool>("socketPanel");
    // Expected targets are kind, index, field and length limit. General values have no field, so
    // nullopt is expected although the place itself carries a 0.
    const auto general = [](int32_t index) {
        return EditTarget{1, index, std::nullopt, 6};
    };
    // The limit is given by the row because it differs by field: 4 for 体力 and 附加技能点数, 3 for 真气 and
    // the attributes.
    const auto character = [](int32_t k, int32_t field, int maxLength) {
        return EditTarget{2, k, field, maxLength};
    };
    const auto affection = [](int32_t index) {
        return EditTarget{3, index, std::nullopt, 2};
    };
    QTest::newRow("金钱") << ValuePlace{1, 1, 0} << general(1) << false;
    QTest::newRow("宝沙") << ValuePlace{1, 2, 0} << general(2) << false;
    QTest::newRow("体力") << ValuePlace{2, 1, 1} << character(1, 1, 4) << false;
    QTest::newRow("真气") << ValuePlace{2, 2, 2} << character(2, 2, 3) << false;
    QTest::newRow("力量") << ValuePlace{2, 2, 3} << character(2, 3, 3) << false;
    // Field numbers are offset from the attribute array: field 4 is stored in attr[2], as the
    // storeValue rows show.
    QTest::newRow("仙骨, the second attribute")
        << ValuePlace{2, 2, 4} << character(2, 4, 3) << false;
    QTest::newRow("速度") << ValuePlace{2, 5, 7} << character(5, 7, 3) << false;
    QTest::newRow("附加技能点数") << ValuePlace{2, 3, 8} << character(3, 8, 4) << false;
    // Sockets are not typed as text: the limit is 0 and the target asks for the socket panel
    // instead, while index and field still say whose sockets they are.
    QTest::newRow("装备镶嵌") << ValuePlace{2, 2, values::SocketsField}
                              << character(2, values::SocketsField, 0) << true;
    QTest::newRow("first affection") << ValuePlace{3, 1, 0} << affection(1) << false;
    QTest::newRow("last affection") << ValuePlace{3, 4, 0} << affection(4) << false;
}

void TestValues::targetAt()
{
    QFETCH(ValuePlace, place);
    QFETCH(EditTarget, target);
    QFETCH(bool, socketPanel);
    const EditTarget found = values::targetAt(place);
    // Members are compared one by one, so a failure points at the member that differs.
    QCOMPARE(found.kind, target.kind);
    QCOMPARE(found.index, target.index);
    QCOMPARE(found.field, target.field);
    QCOMPARE(found.maxLength, target.maxLength);
    QCOMPARE(found.opensSocketPanel(), socketPanel);
}

void TestValues::affectionsOnlyWhereTheItemListIsWritten_data()
{
    QTest::addColumn<EditTarget>("target");
    QTest::addColumn<bool>("itemListWritten");
    QTest::addColumn<QString>("refusal"); // empty: the edit goes ahead
    const QString refused = QStringLiteral("此存档的物品列表不会写回，好感度不能修改.");
    // The targets come from targetAt, so these rows also depend on its mapping. The three numbers
    // are kind, index and field.
    const EditTarget affection = values::targetAt({values::AffectionValue, 4, 0});
    const EditTarget money = values::targetAt({values::GeneralValue, 1, 0});
    const EditTarget hp = values::targetAt({values::CharacterValue, 1, 1});
    QTest::newRow("affection, list written") << affection << true << QString();
    // Refusal needs both conditions, an affection and an item list that is not written back. The
    // other rows each drop at least one of them.
    QTest::newRow("affection, list kept") << affection << false << refused;
    QTest::newRow("money, list kept") << money << false << QString();
    QTest::newRow("character, list kept") << hp << false << QString();
}

void TestValues::affectionsOnlyWhereTheItemListIsWritten()
{
    QFETCH(EditTarget, target);
    QFETCH(bool, itemListWritten);
    QFETCH(QString, refusal);
    // A missing refusal becomes an empty string, which lets one text column describe both
    // outcomes.
    QCOMPARE(values::refusal(target, itemListWritten).value_or(QString()), refusal);
}

void TestValues::editorText_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("text");
    QTest::newRow("money") << "金钱:128640"
                           << "128640";
    QTest::newRow("negative") << "真气:-5"
                              << "-5";
    QTest::newRow("affection") << "紫丞&容仙:50"
                               << "50";
    // Only the first colon separates label from value, so later colons stay in the value: "a:1:2"
    // gives "1:2".
    QTest::newRow("after the first colon") << "a:1:2"
                                           << "1:2";
    // A row that ends at its colon gives empty text, not the label.
    QTest::newRow("nothing after the colon") << "体力:"
                                             << "";
}

void TestValues::editorText()
{
    QFETCH(QString, row);
    QFETCH(QString, text);
    QCOMPARE(values::editorText(row), text);
}

void TestValues::fittingInsertion_data()
{
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("fitting");
    // The room is maxLength - (length - selected), since inserted text replaces the selection.
    // Here it is 4 - (1 - 0) = 3, enough for both digits.
    QTest::newRow("room for all") << "12" << 1 << 0 << 4 << "12";
    QTest::newRow("exactly full") << "123" << 1 << 0 << 4 << "123";
    // Text that is too long is cut from its end, not rejected whole: 4 - 2 leaves room for two
    // characters, so "98765" becomes "98".
    QTest::newRow("cut at the limit") << "98765" << 2 << 0 << 4 << "98";
    QTest::newRow("full") << "1" << 4 << 0 << 4 << "";
    QTest::newRow("the selection makes room") << "567" << 4 << 4 << 4 << "567";
    // Replacing one of four characters leaves room for one: 4 - (4 - 1) = 1, hence "5".
    QTest::newRow("part of it selected") << "567" << 4 << 1 << 4 << "5";
    // Text already past the limit makes the room negative, 4 - 5 = -1, which must count as no
    // room. With one character selected it is exactly 0, with the same result.
    QTest::newRow("longer than the limit") << "1" << 5 << 0 << 4 << "";
    QTest::newRow("longer, one selected") << "1" << 5 << 1 << 4 << "";
    // The emoji takes two UTF-16 units, so the inserted text has three and the room is two. A
    // plain cut would leave half a surrogate pair; the whole character is dropped instead.
    QTest::newRow("no half character") << QStringLiteral("1\U0001F600") << 0 << 0 << 2 << "1";
}

void TestValues::fittingInsertion()
{
    QFETCH(QString, inserted);
    QFETCH(int, length);
    QFETCH(int, selected);
    QFETCH(int, maxLength);
    QFETCH(QString, fitting);
    QCOMPARE(values::fittingInsertion(inserted, length, selected, maxLength), fitting);
}

void TestValues::onlyAsciiDigitsAreTyped_data()
{
    QTest::addColumn<QChar>("character");
    QTest::addColumn<bool>("typed");
    QTest::newRow("0") << QChar(u'0') << true;
    QTest::newRow("9") << QChar(u'9') << true;
    // A minus cannot be typed, although toInt32 reads one. Negative text can still reach the
    // editor from a row such as "真气:-5".
    QTest::newRow("minus") << QChar(u'-') << false;
    QTest::newRow("letter") << QChar(u'a') << false;
    QTest::newRow("blank") << QChar(u' ') << false;
    // Unicode counts this and the next character as decimal digits, so QChar::isDigit would accept
    // them. The filter must test for '0' to '9' alone.
    QTest::newRow("full-width digit") << QChar(u'５') << false;
    QTest::newRow("Arabic-Indic digit") << QChar(u'\u0663') << false;
}

void TestValues::onlyAsciiDigitsAreTyped()
{
    QFETCH(QChar, character);
    QFETCH(bool, typed);
    QCOMPARE(values::mayBeTyped(character), typed);
}

void TestValues::toInt32_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<int32_t>>("value");
    const std::optional<int32_t> none;
    QTest::newRow("digits") << "99" << std::optional<int32_t>(99);
    QTest::newRow("leading zeros") << "0042" << std::optional<int32_t>(42);
    QTest::newRow("negative") << "-5" << std::optional<int32_t>(-5);
    // One leading sign of either kind is accepted; a second sign, or one after the digits, is not.
    QTest::newRow("plus sign") << "+7" << std::optional<int32_t>(7);
    QTest::newRow("minus zero") << "-0" << std::optional<int32_t>(0);
    QTest::newRow("largest") << "2147483647" << std::optional<int32_t>(INT32_MAX);
    QTest::newRow("smallest") << "-2147483648" << std::optional<int32_t>(INT32_MIN);
    // These two lie one step outside the int32_t range. They must give no value rather than wrap
    // around or stop at the limit.
    QTest::newRow("one above") << "2147483648" << none;
    QTest::newRow("one below") << "-2147483649" << none;
    // This number does not fit in 64 bits either, so parsing into a wider type and checking the
    // range afterwards must also notice overflow there.
    QTest::newRow("far above") << "99999999999999999999" << none;
    QTest::newRow("letters") << "abc" << none;
    QTest::newRow("digits then a letter") << "12a" << none;
    QTest::newRow("sign only") << "-" << none;
    QTest::newRow("two signs") << "--5" << none;
    QTest::newRow("inner sign") << "5-" << none;
    // Blanks are not trimmed, and neither a hexadecimal prefix nor full-width digits are read as a
    // number.
    QTest::newRow("blank") << " 5" << none;
    QTest::newRow("hexadecimal") << "0x1F" << none;
    QTest::newRow("full-width digits") << QStringLiteral("１２") << none;
    QTest::newRow("empty") << "" << none;
}

void TestValues::toInt32()
{
    QFETCH(QString, text);
    QFETCH(std::optional<int32_t>, value);
    QCOMPARE(values::toInt32(text), value);
}

void TestValues::storeValue_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("member"); // the one member that changes
    QTest::newRow("money") << 1 << 1 << 0 << "money";
    QTest::newRow("sand") << 1 << 2 << 0 << "sand";
    // For a general value the index alone decides. Field 4 would mean 仙骨 for a character, but here
    // it is ignored and sand is written.
    QTest::newRow("sand, a character's field left over") << 1 << 2 << 4 << "sand";
    QTest::newRow("hp") << 2 << 2 << 1 << "chars[2].hp";
    QTest::newRow("mp") << 2 << 5 << 2 << "chars[5].mp";
    // Fields 3 to 7 go to attr[field - 2]: 3 to attr[1], 4 to attr[2] and 7 to attr[5].
    QTest::newRow("力量") << 2 << 1 << 3 << "chars[1].attr[1]";
    QTest::newRow("仙骨") << 2 << 2 << 4 << "chars[2].attr[2]";
    QTest::newRow("速度") << 2 << 3 << 7 << "chars[3].attr[5]";
    QTest::newRow("points") << 2 << 4 << 8 << "chars[4].points";
    // Fields 1 and 8 would mean hp and points for a character. With kind 3 they must have no
    // effect, and favor[index] is written.
    QTest::newRow("first affection") << 3 << 1 << 1 << "favor[1]";
    QTest::newRow("last affection") << 3 << 4 << 8 << "favor[4]";
}

void TestValues::storeValue()
{
    QFETCH(int, kind);
    QFETCH(int, index);
    QFETCH(int, field);
    QFETCH(QString, member);
    SaveDocument state;
    const values::ValuePlace place{kind, index, field};
    // The members are recorded before the store and one entry is changed by hand. Comparing the
    // whole map afterwards also catches a write to any other member it lists.
    QMap<QString, int32_t> expected = editableMembers(state);
    // QMap's operator[] adds a missing key, so a misspelt member name is stopped here instead of
    // showing up as a confusing difference between maps.
    QVERIFY(expected.contains(member));
    expected[member] = -77;
    // The value is stored as given, even a negative one for hp; limits are not applied at this
    // step.
    values::storeValue(state, place, -77);
    QCOMPARE(editableMembers(state), expected);
}

void TestValues::confirmedRowText_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("hp") << "体力:100" << 42 << "体力:42";
    QTest::newRow("negative") << "金钱:5" << -5 << "金钱:-5";
    QTest::newRow("affection") << "紫丞&容仙:50" << 99 << "紫丞&容仙:99";
    // The label ends at the first colon, as in editorText, and all after it is replaced: "a:1:2"
    // with 7 becomes "a:7".
    QTest::newRow("up to the first colon") << "a:1:2" << 7 << "a:7";
}

void TestValues::confirmedRowText()
{
    QFETCH(QString, row);
    QFETCH(int, value);
    QFETCH(QString, text);
    QCOMPARE(values::confirmedRowText(row, value), text);
}

// No application object is created, so the functions under test must not come to depend on one.
QTEST_APPLESS_MAIN(TestValues)
#include "tst_values.moc"
