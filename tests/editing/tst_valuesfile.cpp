// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/compare.h"
#include "editing/valuesfile.h"
#include "support/editingdocuments.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// Takes the values file through its whole path: values are collected from a SaveDocument, written
// as JSON, read back and laid over a document, and bad files must be refused with an exact
// message. The tests that need a document start from a fresh one made by opened(), while
// catalogue() supplies the item names. Since read() returns either Values or a Refusal, the tests
// check which one they hold before using it. For refusals, withHead() adds a valid head so that
// the fault lies in the body, and refusalOf() turns the result into text.
const Catalogue& catalogue()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const Catalogue rows = [] {
        const QString desc = QStringLiteral("说明");
        QVector<itemtype2> items{{101, 1, QStringLiteral("楠木琴"), desc},
                                 {301, 10, QStringLiteral("金疮药"), desc},
                                 {1401, 9, QStringLiteral("猲狙之魄"), desc}};
        return Catalogue{items, int32_t(items.size())};
    }();
    return rows;
}

// The opened document with a gem in the first character's weapon.
SaveDocument opened()
{
    SaveDocument document = openedDocument();
    // The first list holds the gem in each of the eight holes, the second whether the hole is
    // open. So hole one is open with gem 1401, hole two is open and empty, and the other six are
    // closed.
    document.inlay[1][1] = inlayrec{{1401, 0, 0, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0, 0, 0}};
    return document;
}

// A file's text with `body` after the head the reader requires.
QByteArray withHead(const QByteArray& body)
{
    // The comma is added only with a body; after the head alone it would make the JSON invalid.
    return R"({"format": "qorvane-values", "version": 1, "release": "1.1")" +
           (body.isEmpty() ? QByteArray() : ", " + body) + "}";
}

QString refusalOf(const QByteArray& text)
{
    const auto read = valuesfile::read(text);
    const auto* refused = std::get_if<valuesfile::Refusal>(&read);
    // "(read)" matches none of the expected reasons, so a file accepted by mistake fails the
    // comparison visibly.
    return refused ? refused->reason : QStringLiteral("(read)");
}

} // namespace

// Only the refusal test is driven by a table; the other slots run once.
class TestValuesFile : public QObject {
    Q_OBJECT

private slots:
    void theWrittenFileReadsBackAsWritten();
    void aCharacterAloneNamesItsValuesAndGems();
    void aPartOfASaveChangesOnlyThatPart();
    void aSaveWithoutTheMarkerHoldsNoMoneyOrItems();
    void badFilesAreRefusedWithTheirReason_data();
    void badFilesAreRefusedWithTheirReason();
};

// Written and read, a whole document's values are the same, and put over
// the document they change nothing.
void TestValuesFile::theWrittenFileReadsBackAsWritten()
{
    const SaveDocument document = opened();
    const valuesfile::Values values = valuesfile::ofDocument(document);
    // The catalogue is needed for writing only, where it supplies names; reading works without it.
    const auto read = valuesfile::read(valuesfile::write(values, catalogue()));
    // This must come before std::get, which throws when the variant holds a Refusal. A failed
    // QVERIFY leaves the function.
    QVERIFY(std::holds_alternative<valuesfile::Values>(read));
    QVERIFY(std::get<valuesfile::Values>(read) == values);
    QVERIFY(valuesfile::overlaid(document, values) == document);
}

void TestValuesFile::aCharacterAloneNamesItsValuesAndGems()
{
    SaveDocument document = opened();
    // Characters are numbered from 1, so 1 is 紫丞, whose weapon received the gem in opened().
    const QByteArray text = valuesfile::write(valuesfile::ofCharacter(document, 1), catalogue());
    const QJsonObject file = QJsonDocument::fromJson(text).object();
    // QJsonObject returns its keys sorted, so this order says nothing about the file's own. Money,
    // affections and inventory are absent, not written as empty.
    QCOMPARE(file.keys(), QStringList({"characters", "format", "release", "version"}));
    const QJsonObject character = file.value("characters").toArray().at(0).toObject();
    QCOMPARE(character.value("name").toString(), QStringLiteral("紫丞"));
    // Comparing objects rather than text keeps the order of the values out of the check.
    QCOMPARE(character.value("values").toObject(),
             QJsonDocument::fromJson(R"({"体力": 500, "真气": 300, "力量": 11, "仙骨": 12,)"
                                     R"( "强壮": 13, "御法": 14, "速度": 15, "附加技能点数": 6})")
                 .object());
    const QJsonArray weapon = character.value("sockets").toObject().value("武器").toArray();
    // Array position 0 is the first hole. The name is looked up in the catalogue by the gem's id,
    // and compact output has its keys in sorted order.
    QCOMPARE(QJsonDocument(weapon.at(0).toObject()).toJson(QJsonDocument::Compact),
             QByteArray(R"({"gem":1401,"name":"猲狙之魄","open":true})"));
    // The third hole is closed and empty; with gem 0 no name is written.
    QCOMPARE(QJsonDocument(weapon.at(2).toObject()).toJson(QJsonDocument::Compact),
             QByteArray(R"({"gem":0,"open":false})"));
}

// Put over another document, a file that holds one character and the money
// changes those alone: the comparison lists them and nothing else.
void TestValuesFile::aPartOfASaveChangesOnlyThatPart()
{
    const SaveDocument document = opened();
    const auto read = valuesfile::read(
        withHead(R"("money": 5, "characters": [{"name": "琴瑚", "values": {"体力": 99}}])"));
    QVERIFY(std::holds_alternative<valuesfile::Values>(read));
    // overlaid() returns a new document and leaves its argument as it was, so the two can be
    // compared.
    const SaveDocument other = valuesfile::overlaid(document, std::get<valuesfile::Values>(read));
    QStringList lines;
    for (const compare::Difference& difference : compare::differences(document, other, catalogue()))
        lines << QStringList{difference.group, difference.label, difference.mine, difference.other}
                     .join(u" | ");
    // Money goes from 12345 to 5 and 琴瑚's 体力 from 620 to 99. Any other difference found would add
    // a line and fail the test.
    QCOMPARE(lines, QStringList({QStringLiteral("通用 | 金钱 | 12345 | 5"),
                                 QStringLiteral("琴瑚(14级) | 体力 | 620 | 99")}));
}

void TestValuesFile::aSaveWithoutTheMarkerHoldsNoMoneyOrItems()
{
    SaveDocument document = opened();
    // With moneypos at 0 the money and inventory are left unset, which differs from zero money or
    // an empty list. Both characters are still collected.
    document.moneypos = 0;
    const valuesfile::Values values = valuesfile::ofDocument(document);
    QCOMPARE(values.money, std::nullopt);
    QCOMPARE(values.inventory, std::nullopt);
    QCOMPARE(values.characters.size(), std::size_t(2));
}

void TestValuesFile::badFilesAreRefusedWithTheirReason_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("reason");
    // One byte over the limit. Blanks alone are not JSON either, so this reason shows that the
    // size is checked before parsing.
    QTest::newRow("too large") << QByteArray(valuesfile::LargestFile + 1, ' ')
                               << QStringLiteral("文件超过1 MiB，不是数值文件。");
    // 0xC4 starts a two-byte UTF-8 sequence, but 0xE3 cannot continue one.
    QTest::newRow("not UTF-8") << QByteArray("{\"format\": \"\xc4\xe3\"}")
                               << QStringLiteral("文件不是UTF-8文本。");
    // Lines and columns count from 1. The third line is two blanks and an x, so column 4 is just
    // after the x. The words at the end are Qt's own parser message.
    QTest::newRow("not JSON") << QByteArray("{\n  \"format\": \"qorvane-values\",\n  x\n}")
                              << QStringLiteral("不是JSON：第3行第4列，unterminated object。");
    QTest::newRow("an array") << QByteArray("[1, 2]")
                              << QStringLiteral("不是数值文件：最外层不是JSON对象。");
    // The release is missing too, but format is the one reported.
    QTest::newRow("no format") << QByteArray(R"({"version": 1})")
                               << QStringLiteral("缺少字段 format。");
    QTest::newRow("another format")
        << QByteArray(R"({"format": "other", "version": 1, "release": "1.1"})")
        << QStringLiteral("不是数值文件：format 应为 \"qorvane-values\"。");
    QTest::newRow("newer version")
        << QByteArray(R"({"format": "qorvane-values", "version": 2, "release": "1.1"})")
        << QStringLiteral("数值文件的版本 2 比本程序能读的版本 1 新。");
    // Numbers written as text are not converted, here or for money below.
    QTest::newRow("version as text")
        << QByteArray(R"({"format": "qorvane-values", "version": "1", "release": "1.1"})")
        << QStringLiteral("字段 version 应为整数。");
    QTest::newRow("other release")
        << QByteArray(R"({"format": "qorvane-values", "version": 1, "release": "1.0"})")
        << QStringLiteral("数值文件为游戏的 1.0 版而做，本程序只读 1.1 版的。");
    // Unknown keys are refused rather than skipped, so a misspelt name cannot pass unnoticed.
    QTest::newRow("unknown key") << withHead(R"("gold": 5)") << QStringLiteral("未知的字段 gold。");
    QTest::newRow("money as text")
        << withHead(R"("money": "5")") << QStringLiteral("字段 money 应为整数。");
    QTest::newRow("money a fraction")
        << withHead(R"("money": 5.5)") << QStringLiteral("字段 money 应为整数。");
    // One more than the largest int32_t. It gets the same message as a fraction or text, and is
    // neither wrapped nor cut to the limit.
    QTest::newRow("money past int32")
        << withHead(R"("money": 2147483648)") << QStringLiteral("字段 money 应为整数。");
    QTest::newRow("unknown pair") << withHead(R"("affections": {"紫丞&某人": 5})")
                                  << QStringLiteral(
                                         "字段 affections 的 紫丞&某人 不是游戏里的名字。");
    // Reasons give the path to the field, with list positions counted from 0.
    QTest::newRow("unknown character")
        << withHead(R"("characters": [{"name": "某人"}])")
        << QStringLiteral("字段 characters[0].name 的 某人 不是游戏里的名字。");
    // A repeated character is refused, so neither entry silently wins over the other.
    QTest::newRow("character twice")
        << withHead(R"("characters": [{"name": "紫丞"}, {"name": "紫丞"}])")
        << QStringLiteral("字段 characters 的 紫丞 出现了两次。");
    QTest::newRow("unknown value")
        << withHead(R"("characters": [{"name": "紫丞", "values": {"等级": 5}}])")
        << QStringLiteral("字段 characters[0].values 的 等级 不是游戏里的名字。");
    // Reading also applies the limits of the save: 0 is a valid integer, but this character's 体力
    // must lie in 1 - 9999.
    QTest::newRow("first character's HP 0")
        << withHead(R"("characters": [{"name": "紫丞", "values": {"体力": 0}}])")
        << QStringLiteral("字段 characters[0].values 的 体力 不能写入存档：体力: 1 - 9999。");
    // The list holds a single hole where eight are required. A short list is refused, not filled
    // up with closed holes.
    QTest::newRow("seven sockets")
        << withHead(
               R"("characters": [{"name": "紫丞", "sockets": {"武器": [{"gem": 0, "open": false}]}}])")
        << QStringLiteral("字段 characters[0].sockets.武器 应有8个孔。");
    // The empty list would also fail the count of eight, so the slot's name is checked first.
    QTest::newRow("unknown slot")
        << withHead(R"("characters": [{"name": "紫丞", "sockets": {"手部": []}}])")
        << QStringLiteral("字段 characters[0].sockets 的 手部 不是游戏里的名字。");
    QTest::newRow("count 0") << withHead(R"("inventory": [{"id": 101, "count": 0}])")
                             << QStringLiteral("字段 inventory[0] 的 count 超出范围：1 - 99。");
    // Id and count are valid here, leaving the extra key as the only fault; unknown keys are
    // looked for inside list entries too.
    QTest::newRow("entry key") << withHead(R"("inventory": [{"id": 101, "count": 1, "kind": 1}])")
                               << QStringLiteral("未知的字段 inventory[0].kind。");
}

void TestValuesFile::badFilesAreRefusedWithTheirReason()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, reason);
    // The whole message is compared, so a change of wording in the reader needs the same change in
    // the table.
    QCOMPARE(refusalOf(text), reason);
}

// Runs with a QCoreApplication only, so no display is needed.
QTEST_GUILESS_MAIN(TestValuesFile)
#include "tst_valuesfile.moc"
