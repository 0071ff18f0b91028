// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/catalog.h"
#include "state/editorstate.h"

#include <QFile>
#include <QStringDecoder>
#include <QTest>

namespace {

// One parsed row as "id kind [name] [desc]", so that a mismatch shows in full.
QString describe(const itemtype2& row)
{
    // Name and description go in through one arg call, which fills both places at once, so a
    // percent sign and digit inside a name cannot be taken for another place to fill.
    return QStringLiteral("%1 %2 [%3] [%4]").arg(row.id).arg(row.kind).arg(row.name, row.desc);
}

QStringList describe(const QVector<itemtype2>& rows)
{
    QStringList texts;
    for (const itemtype2& row : rows)
        texts.append(describe(row));
    return texts;
}

// Ids a, b, a + 1, b + 1, ... for n pairs.
void appendPairs(QVector<int>& ids, int a, int b, int n)
{
    // The sums bind tighter than the stream operator, so each pass appends two ids: 101, 112 and
    // 11 give 101, 112, 102, 113 and so on to 111, 122.
    for (int i = 0; i < n; ++i)
        ids << a + i << b + i;
}

// Both ends are included: 323 and 328 give six ids.
void appendRange(QVector<int>& ids, int first, int last)
{
    for (int id = first; id <= last; ++id)
        ids << id;
}

// The ids of the shipped catalogue in row order.
QVector<int> shippedIds()
{
    // Each block below is one kind, in section order, and its size must agree with the count in
    // shippedKinds_data. The first gives 22 + 10 + 20 + 1 = 53 ids, the count of kind 1.
    QVector<int> ids;
    appendPairs(ids, 101, 112, 11);
    appendPairs(ids, 123, 128, 5);
    appendPairs(ids, 133, 143, 10);
    ids << 153;

    appendPairs(ids, 301, 312, 11);
    appendRange(ids, 323, 328);
    appendPairs(ids, 335, 346, 11);
    ids << 357;

    appendPairs(ids, 501, 512, 11);
    appendPairs(ids, 523, 529, 6);
    appendPairs(ids, 535, 546, 11);
    ids << 557;

    // The pairs run from 1, 11 to 9, 19, so 10 is in no row, and 16 is the twelfth id of its kind,
    // at row 161 + 11 = 172.
    appendPairs(ids, 1, 11, 9);
    // 16 comes a second time here, at row 161 + 18 = 179. The repeat belongs to the shipped data
    // and must stay.
    ids << 16 << 20;
    appendPairs(ids, 21, 26, 5);
    appendPairs(ids, 31, 41, 10);
    ids << 51;

    appendPairs(ids, 901, 923, 22);
    appendPairs(ids, 945, 956, 11);
    appendPairs(ids, 967, 978, 11);

    appendPairs(ids, 601, 623, 22);
    appendPairs(ids, 645, 656, 11);
    appendPairs(ids, 667, 677, 10);

    appendPairs(ids, 1001, 1012, 11);
    appendPairs(ids, 1023, 1029, 6);
    appendPairs(ids, 1035, 1041, 6);

    ids << 1194;
    appendPairs(ids, 1321, 1331, 10);
    appendPairs(ids, 1341, 1351, 10);
    appendPairs(ids, 1361, 1371, 10);

    appendRange(ids, 1401, 1528);
    // 1529 is left out, so a gem's row cannot be had from its id by one subtraction: 1401 - 493 is
    // 908, but 1595 - 686 is 909.
    appendRange(ids, 1530, 1595);

    appendRange(ids, 1101, 1186);
    ids << 1191 << 1192;

    appendRange(ids, 1201, 1221);
    ids << 1223 << 1222;
    return ids;
}

} // namespace

// Qt Test runs initTestCase first, then the other slots in the order declared, each once for every
// row of its _data partner if it has one. The fields are filled in initTestCase and read by the
// tests; a failure there ends the run before a test sees half-filled lists.
class TestCatalog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void parseLines_data();
    void parseLines();

    void sourceIsGbk();
    void shippedShape();
    void shippedSections();
    void shippedKinds_data();
    void shippedKinds();
    void shippedIds();
    void shippedDelimiters();
    void shippedRows_data();
    void shippedRows();
    void shippedNamesInKind_data();
    void shippedNamesInKind();

    void findRow_data();
    void findRow();
    void gemRows();
    void inventoryRowTexts_data();
    void inventoryRowTexts();
    void catalogRowTexts();
    void gemEntryText();

private:
    QString m_text;
    QStringList m_lines;     // every line of the shipped text, without line ends
    QStringList m_itemLines; // the item lines, one per row
    // Row r comes from m_itemLines[r]; shippedDelimiters and shippedRows pair the two by index.
    QVector<itemtype2> m_rows;
};

void TestCatalog::initTestCase()
{
    m_text = catalog::embeddedText();
    QVERIFY(!m_text.isEmpty());
    m_lines = m_text.split(QStringLiteral("\r\n"));
    // The text ends in CR LF, so the split leaves an empty last part, which would count as an
    // 810th line.
    if (m_lines.last().isEmpty())
        m_lines.removeLast();
    for (const QString& line : std::as_const(m_lines)) {
        // An empty line would be counted as an item here, while parse makes no row of it, so the
        // size check below would fail.
        if (!line.startsWith(u'/'))
            m_itemLines.append(line);
    }
    m_rows = catalog::parse(m_text);
    QCOMPARE(m_rows.size(), m_itemLines.size());
}

// The name runs from the blank after the id to the first blank, comma, plus or ASCII digit. That
// one character is dropped, and what follows it, trimmed, is the description.
void TestCatalog::parseLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("rows");

    // The blank ends this name, so the plus after it stays in the description; in the plus case
    // below, the plus is itself the delimiter and goes.
    QTest::newRow("one blank") << "7 楠木琴 +仙骨 13,孔3"
                               << QStringList{"7 1 [楠木琴] [+仙骨 13,孔3]"};
    QTest::newRow("two blanks") << "7 灵气琴  +仙骨 32" << QStringList{"7 1 [灵气琴] [+仙骨 32]"};
    QTest::newRow("plus") << "7 邪琴+仙骨190,孔2" << QStringList{"7 1 [邪琴] [仙骨190,孔2]"};
    QTest::newRow("comma") << "7 藤甲,4(体力,孔数)" << QStringList{"7 1 [藤甲] [4(体力,孔数)]"};
    // The digit 1 ends the name and is lost, so 147,3 leaves 47,3.
    QTest::newRow("ascii digit") << "7 神靴147,3" << QStringList{"7 1 [神靴] [47,3]"};
    QTest::newRow("first delimiter wins")
        << "7 戒,速度+5 孔3" << QStringList{"7 1 [戒] [速度+5 孔3]"};
    QTest::newRow("full-width digit") << "7 第１刀 锋利" << QStringList{"7 1 [第１刀] [锋利]"};
    QTest::newRow("full-width comma") << "7 甲，乙 丙" << QStringList{"7 1 [甲，乙] [丙]"};
    QTest::newRow("middle dot") << "7 仙衣·百柳 轻" << QStringList{"7 1 [仙衣·百柳] [轻]"};
    QTest::newRow("no delimiter") << "7 毒药" << QStringList{"7 1 [毒药] []"};
    // The blank after the id is enough to make a row, with name and description empty. The next
    // case lacks that blank and gives no row.
    QTest::newRow("nothing after id") << "7 " << QStringList{"7 1 [] []"};
    QTest::newRow("no blank") << "7毒药" << QStringList{};
    QTest::newRow("empty line") << "\r\n" << QStringList{};
    // A tab does not end a name: the name runs on to the blank and then loses its tabs in the
    // trimming.
    QTest::newRow("control chars trimmed")
        << "7 \t毒药\t 使敌人中毒\t" << QStringList{"7 1 [毒药] [使敌人中毒]"};
    // QString::trimmed would strip U+3000, so it would not do for the trimming in parse.
    QTest::newRow("ideographic space kept")
        << "7 \u3000毒药 \u3000中毒\u3000" << QStringList{"7 1 [\u3000毒药] [\u3000中毒\u3000]"};
    // The kind is 1 until a section line sets another, and numbers may be skipped, as from 3 to
    // 11.
    QTest::newRow("sections set the kind")
        << "1 甲 a\r\n/3\r\n2 乙 b\r\n/11\r\n3 丙 c\r\n"
        << QStringList{"1 1 [甲] [a]", "2 3 [乙] [b]", "3 11 [丙] [c]"};
    QTest::newRow("mixed line ends")
        << "1 甲 a\r2 乙 b\n3 丙 c\r\n4 丁 d"
        << QStringList{"1 1 [甲] [a]", "2 1 [乙] [b]", "3 1 [丙] [c]", "4 1 [丁] [d]"};
    QTest::newRow("final CR LF") << "1 甲 a\r\n2 乙 b\r\n"
                                 << QStringList{"1 1 [甲] [a]", "2 1 [乙] [b]"};
    QTest::newRow("final lone CR") << "1 甲 a\r" << QStringList{"1 1 [甲] [a]"};
    QTest::newRow("final lone LF") << "1 甲 a\n" << QStringList{"1 1 [甲] [a]"};
}

void TestCatalog::parseLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, rows);
    QCOMPARE(describe(catalog::parse(text)), rows);
}

// The program carries the source text decoded from GBK as a whole: the same
// characters, line ends included.
void TestCatalog::sourceIsGbk()
{
    QStringDecoder gbk("GBK");
    if (!gbk.isValid())
        QSKIP("this Qt has no GBK decoder (a Windows Qt); the build host decoded the text");
    QFile source(QStringLiteral(QORVANE_CATALOG_SOURCE));
    // Opened without QIODevice::Text, which would turn each CR LF into LF and break both the size
    // and the comparison.
    QVERIFY2(source.open(QIODevice::ReadOnly), qPrintable(source.errorString()));
    const QByteArray bytes = source.readAll();
    QCOMPARE(bytes.size(), 27641);
    // One of these marks would mean a source saved as UTF-8 or UTF-16, not GBK.
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(!bytes.startsWith("\xFF\xFE"));
    QVERIFY(!bytes.startsWith("\xFE\xFF"));
    const QString decoded = gbk.decode(bytes);
    QVERIFY(!gbk.hasError());
    QCOMPARE(decoded, m_text);
}

void TestCatalog::shippedShape()
{
    QVERIFY(!m_text.startsWith(QChar::ByteOrderMark));
    // Equal counts for the pair, for CR and for LF prove that none stands outside a pair; parse
    // would take a lone one for a line end too.
    QCOMPARE(m_text.count(QStringLiteral("\r\n")), 809);
    QCOMPARE(m_text.count(u'\r'), 809);
    QCOMPARE(m_text.count(u'\n'), 809);
    QVERIFY(m_text.endsWith(QStringLiteral("\r\n")));
    // 798 item lines and 11 section lines make 809.
    QCOMPARE(m_lines.size(), 809);
    for (int i = 0; i < m_lines.size(); ++i)
        QVERIFY2(!m_lines[i].isEmpty(), qPrintable(QStringLiteral("line %1 is empty").arg(i + 1)));
    QCOMPARE(m_rows.size(), 798);
}

void TestCatalog::shippedSections()
{
    QStringList expected;
    for (int k = 1; k <= KindCount; ++k)
        expected << u'/' + QString::number(k);
    QStringList sections;
    for (const QString& line : std::as_const(m_lines)) {
        if (line.startsWith(u'/'))
            sections << line;
    }
    QCOMPARE(sections, expected);
    // With /1 on the first line, no shipped row relies on the kind parse starts with.
    QCOMPARE(m_lines.first(), QString("/1"));
}

void TestCatalog::shippedKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("kindName");
    QTest::addColumn<int>("firstRow");
    QTest::addColumn<int>("count");

    // Each first row is the one before plus its count, as 53 + 51 = 104, and the last range ends
    // at 775 + 23 = 798. A row added to one kind moves the first rows of the kinds after it.
    QTest::newRow("1") << 1 << "琴类" << 0 << 53;
    QTest::newRow("2") << 2 << "球类" << 53 << 51;
    QTest::newRow("3") << 3 << "双刀" << 104 << 57;
    QTest::newRow("4") << 4 << "笔类" << 161 << 51;
    QTest::newRow("5") << 5 << "防具" << 212 << 88;
    QTest::newRow("6") << 6 << "头具" << 300 << 86;
    QTest::newRow("7") << 7 << "腿部" << 386 << 46;
    QTest::newRow("8") << 8 << "配饰" << 432 << 61;
    QTest::newRow("9") << 9 << "晶魄" << 493 << 194;
    QTest::newRow("10") << 10 << "道具" << 687 << 88;
    QTest::newRow("11") << 11 << "暗器" << 775 << 23;
}

void TestCatalog::shippedKinds()
{
    QFETCH(int, kind);
    QFETCH(QString, kindName);
    QFETCH(int, firstRow);
    QFETCH(int, count);

    QCOMPARE(kindname(kind), kindName);
    QVERIFY(firstRow + count <= m_rows.size());
    // The rows on either side must belong to the neighbouring kinds, which proves the range exact
    // and not just part of a longer one. Row 0 has no row before it.
    if (firstRow > 0)
        QCOMPARE(m_rows[firstRow - 1].kind, kind - 1);
    for (int r = firstRow; r < firstRow + count; ++r)
        QCOMPARE(m_rows[r].kind, kind);
    if (firstRow + count < m_rows.size())
        QCOMPARE(m_rows[firstRow + count].kind, kind + 1);
    else
        QCOMPARE(kind, KindCount);
}

void TestCatalog::shippedIds()
{
    QVector<int> ids;
    for (const itemtype2& row : std::as_const(m_rows))
        ids << row.id;
    // The leading :: reaches the free function; inside this member the plain name would find the
    // slot itself.
    QCOMPARE(ids, ::shippedIds());
}

// Reads back from each raw line which character ended the name, and checks
// that name and description are what lies either side of it.
void TestCatalog::shippedDelimiters()
{
    int blanks = 0;
    int commas = 0;
    int pluses = 0;
    QVector<int> digitRows;
    for (int r = 0; r < m_rows.size(); ++r) {
        const itemtype2& row = m_rows[r];
        const QString where = QStringLiteral("row %1: %2").arg(r).arg(m_itemLines[r]);
        QVERIFY2(!row.name.isEmpty() && !row.desc.isEmpty(), qPrintable(where));
        const QString& line = m_itemLines[r];
        // The id ends at the first blank, so rest starts with the name, and the character at
        // name.size() is the one that ended it.
        const QString rest = line.sliced(line.indexOf(u' ') + 1);
        QVERIFY2(rest.startsWith(row.name), qPrintable(where));
        // The added 1 steps over the delimiter, which belongs to neither field.
        QVERIFY2(rest.sliced(row.name.size() + 1).trimmed() == row.desc, qPrintable(where));
        const QChar delimiter = rest[row.name.size()];
        if (delimiter == u' ')
            ++blanks;
        else if (delimiter == u',')
            ++commas;
        else if (delimiter == u'+')
            ++pluses;
        else if (delimiter >= u'0' && delimiter <= u'9')
            digitRows << r;
        else
            QFAIL(qPrintable(where));
    }
    // 749 blanks, 42 commas, 2 pluses and 5 digits account for the 798 rows.
    QCOMPARE(blanks, 749);
    QCOMPARE(commas, 42);
    QCOMPARE(pluses, 2);
    QCOMPARE(digitRows, (QVector<int>{290, 340, 341, 418, 419}));
}

void TestCatalog::shippedRows_data()
{
    QTest::addColumn<int>("row");
    // Where the line or the description is left empty, shippedRows does not compare it.
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("desc");

    QTest::newRow("0") << 0 << "101 楠木琴 +仙骨 13,孔3" << 1 << "楠木琴"
                       << "+仙骨 13,孔3";
    QTest::newRow("1") << 1 << "112 灵气楠木琴  +仙骨 32,孔4" << 1 << "灵气楠木琴"
                       << "+仙骨 32,孔4";
    QTest::newRow("44") << 44 << "139 邪琴·巫支祁+仙骨190,孔2" << 1 << "邪琴·巫支祁"
                        << "仙骨190,孔2";
    QTest::newRow("257") << 257 << "956 玄华藤甲,4(体力,强壮,御法,孔数)" << 5 << "玄华藤甲"
                         << "4(体力,强壮,御法,孔数)";
    // The 0 ends the name and is dropped, so the description starts with a comma.
    QTest::newRow("290") << 290 << "973 仙衣·百柳0,70,50,2(体力,强壮,御法,孔数)" << 5 << "仙衣·百柳"
                         << ",70,50,2(体力,强壮,御法,孔数)";
    QTest::newRow("340") << 340 << "621 三叉紫金冠22,92,0,2(真气,强壮,御法,孔数)" << 6
                         << "三叉紫金冠"
                         << "2,92,0,2(真气,强壮,御法,孔数)";
    QTest::newRow("418") << 418 << "1028 神靴·如空147,3(速度,孔数)" << 7 << "神靴·如空"
                         << "47,3(速度,孔数)";
    QTest::newRow("433") << 433 << "1321 韦护之戒,速度+5,孔3" << 8 << "韦护之戒"
                         << "速度+5,孔3";
    QTest::newRow("493") << 493 << "1401 猲狙之魄 增加攻击时的伤害5%" << 9 << "猲狙之魄"
                         << "增加攻击时的伤害5%";
    QTest::newRow("686") << 686 << "1595 仙魂·流光 真气消耗减少50%" << 9 << "仙魂·流光"
                         << "真气消耗减少50%";
    // Only the names of these rows are fixed.
    QTest::newRow("172") << 172 << QString() << 4 << "灵气玉兰蕊" << QString();
    // This is the second row with id 16, which a lookup by id does not reach.
    QTest::newRow("179") << 179 << QString() << 4 << "天光" << QString();
    QTest::newRow("796") << 796 << QString() << 11 << "毒药" << QString();
    QTest::newRow("797") << 797 << QString() << 11 << "修罗闪" << QString();
}

void TestCatalog::shippedRows()
{
    QFETCH(int, row);
    QFETCH(QString, line);
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(QString, desc);

    QVERIFY(row < m_rows.size());
    if (!line.isEmpty())
        QCOMPARE(m_itemLines[row], line);
    QCOMPARE(m_rows[row].kind, kind);
    QCOMPARE(m_rows[row].name, name);
    if (!desc.isEmpty())
        QCOMPARE(m_rows[row].desc, desc);
}

void TestCatalog::shippedNamesInKind_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind");

    QTest::newRow("qin") << "七弦琴" << 1;
    QTest::newRow("gem") << "狼之魄" << 9;
}

void TestCatalog::shippedNamesInKind()
{
    QFETCH(QString, name);
    QFETCH(int, kind);
    const auto found = std::find_if(m_rows.cbegin(), m_rows.cend(), [&](const itemtype2& row) {
        return row.name == name && row.kind == kind;
    });
    QVERIFY(found != m_rows.cend());
}

// The row is an index into m_rows, and -1 means that no row has the id. The gap cases take the
// number just past a run of ids, such as 1187 after 1186.
void TestCatalog::findRow_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("row");

    QTest::newRow("first row") << 101 << 0;
    QTest::newRow("16 twice, first wins") << 16 << 172;
    QTest::newRow("first gem") << 1401 << 493;
    QTest::newRow("last gem") << 1595 << 686;
    // The ids do not rise throughout the list, so a binary search would not do.
    QTest::newRow("1223 before 1222") << 1223 << 796;
    QTest::newRow("last row") << 1222 << 797;
    QTest::newRow("10") << 10 << -1;
    QTest::newRow("0") << 0 << -1;
    for (int id = 893; id <= 896; ++id)
        QTest::addRow("%d", id) << id << -1;
    QTest::newRow("gap 329") << 329 << -1;
    QTest::newRow("gap 1529") << 1529 << -1;
    QTest::newRow("gap 1187") << 1187 << -1;
    QTest::newRow("gap 1195") << 1195 << -1;
}

void TestCatalog::findRow()
{
    QFETCH(int, id);
    QFETCH(int, row);
    QCOMPARE(catalog::findRow(m_rows, id), row);
}

void TestCatalog::gemRows()
{
    QCOMPARE(catalog::FirstGemRow, 493);
    QCOMPARE(catalog::LastGemRow, 686);
    QCOMPARE(m_rows[catalog::FirstGemRow].id, 1401);
    QCOMPARE(m_rows[catalog::LastGemRow].id, 1595);
    for (int r = catalog::FirstGemRow; r <= catalog::LastGemRow; ++r)
        QCOMPARE(m_rows[r].kind, 9);
    // The neighbours on both sides are of other kinds, so the two constants enclose the gems
    // exactly. A row added before or among the gems has to move them.
    QCOMPARE(m_rows[catalog::FirstGemRow - 1].kind, 8);
    QCOMPARE(m_rows[catalog::LastGemRow + 1].kind, 10);
}

void TestCatalog::inventoryRowTexts_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("num");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("gem") << 1401 << 3 << QStringList{"猲狙之魄", "3", "增加攻击时的伤害5%", "晶魄"};
    // Qt Test calls this after initTestCase, so m_rows is filled by now.
    QTest::newRow("duplicate id") << 16 << 1
                                  << QStringList{"灵气玉兰蕊", "1", m_rows.value(172).desc, "笔类"};
    // An id without a row still gives four texts: the number is kept, and the id stands where the
    // description would.
    QTest::newRow("unknown") << 1234 << 7 << QStringList{"<未收录物品>", "7", "ID 1234", "??"};
    QTest::newRow("unknown 0") << 0 << 0 << QStringList{"<未收录物品>", "0", "ID 0", "??"};
}

void TestCatalog::inventoryRowTexts()
{
    QFETCH(int, id);
    QFETCH(int, num);
    QFETCH(QStringList, texts);
    QCOMPARE(catalog::inventoryRowTexts(m_rows, bagslot{id, num}), texts);
}

void TestCatalog::catalogRowTexts()
{
    QCOMPARE(catalog::catalogRowTexts(m_rows[0]), (QStringList{"楠木琴", "+仙骨 13,孔3", "琴类"}));
    const itemtype2 outside{5, 12, "甲", "乙"};
    QCOMPARE(catalog::catalogRowTexts(outside), (QStringList{"甲", "乙", QString()}));
}

void TestCatalog::gemEntryText()
{
    QCOMPARE(catalog::gemEntryText(m_rows[catalog::FirstGemRow]), "猲狙之魄 - 增加攻击时的伤害5%");
}

// No application object is made, so a test added here cannot count on an event loop.
QTEST_APPLESS_MAIN(TestCatalog)
#include "tst_catalog.moc"
