// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/catalog.h"
#include "editing/sockets.h"

#include <QTest>

// Checks the texts shown for gem sockets and the change that setGem makes to an inlayrec. Expected
// lines and captions are compared with results built from the catalogue, which is parsed from the
// embedded text and shared by the tests. Two numberings meet here: a socket stores an item value
// such as 1401, while the gem list counts entries from 1, with 0 for no gem. entryOf turns an
// entry into its list text.
Q_DECLARE_METATYPE(inlayrec)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Parsed at the first call and kept until the program ends, so the returned reference stays valid
// across the data rows.
const QVector<itemtype2>& catalogue()
{
    static const QVector<itemtype2> rows = catalog::parse(catalog::embeddedText());
    return rows;
}

inlayrec slotOf(std::array<int32_t, 8> soul, std::array<int32_t, 8> opened)
{
    return inlayrec{soul, opened};
}

// Entry 0 has no catalogue row and gets fixed text. For other entries the row index isn't checked
// here, so i must stay within the gem rows.
QString entryOf(int i)
{
    return i == 0 ? QStringLiteral("<未镶嵌>")
                  : catalog::gemEntryText(catalogue()[sockets::GemRowBase + i]);
}

} // namespace

class TestSockets : public QObject {
    Q_OBJECT

private slots:
    void socketLine_data();
    void socketLine();
    void slotCaption();
    void socketCaption_data();
    void socketCaption();
    void buttonCaptions_data();
    void buttonCaptions();
    void setGem_data();
    void setGem();
};

// A gem name follows the arrow directly, while a state in angle brackets has a blank before it.
// Zero is empty, and other values outside 1401 to 1595 are occupied. 1529 lies inside that range
// but has no catalogue row, so it gets a text of its own.
void TestSockets::socketLine_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("line");
    QTest::newRow("empty") << 1 << 0 << "1-> <未镶嵌>";
    QTest::newRow("1400, below the gems") << 2 << 1400 << "2-> <占用>";
    QTest::newRow("1401, the first gem") << 3 << 1401 << "3->猲狙之魄";
    QTest::newRow("1595, the last gem") << 4 << 1595 << "4->仙魂·流光";
    QTest::newRow("1596, above the gems") << 5 << 1596 << "5-> <占用>";
    QTest::newRow("-1") << 6 << -1 << "6-> <占用>";
    QTest::newRow("1529, uncatalogued") << 7 << 1529 << "7-> <未知的晶魄>";
    QTest::newRow("an item that is no gem") << 8 << 101 << "8-> <占用>";
}

void TestSockets::socketLine()
{
    QFETCH(int, n);
    QFETCH(int, value);
    QFETCH(QString, line);
    QCOMPARE(sockets::socketLine(n, value, catalogue()), line);
}

void TestSockets::slotCaption()
{
    QCOMPARE(sockets::slotCaption(QStringLiteral("琴瑚(12级)"), QStringLiteral("装备镶嵌")),
             QStringLiteral("琴瑚 - 装备镶嵌"));
}

// An empty optional differs from an optional holding an empty string: the first means that line
// and value disagree, the second that they agree but there is no gem to describe.
void TestSockets::socketCaption_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("line");
    QTest::addColumn<std::optional<QString>>("caption");
    QTest::newRow("a gem") << 1401 << "1->猲狙之魄"
                           << std::optional<QString>(
                                  QStringLiteral("猲狙之魄 - 增加攻击时的伤害5%"));
    QTest::newRow("empty") << 0 << "1-> <未镶嵌>" << std::optional<QString>(QString());
    QTest::newRow("occupied") << 1400 << "1-> <占用>" << std::optional<QString>(QString());
    QTest::newRow("uncatalogued") << 1529 << "1-> <未知的晶魄>"
                                  << std::optional<QString>(QString());
    // The line still shows a gem that the socket no longer holds.
    QTest::newRow("line ahead of the value") << 0 << "1->猲狙之魄" << std::optional<QString>();
}

void TestSockets::socketCaption()
{
    QFETCH(int, value);
    QFETCH(QString, line);
    QFETCH(std::optional<QString>, caption);
    QCOMPARE(sockets::socketCaption(line, value, catalogue()), caption);
}

void TestSockets::buttonCaptions_data()
{
    QTest::addColumn<int>("s");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("one");
    QTest::addColumn<QString>("all");
    QTest::newRow("no gem") << 3 << "<未镶嵌>"
                            << "孔3 ->    <未镶嵌>"
                            << "<未镶嵌> * 8孔";
    QTest::newRow("狼之魄") << 3 << entryOf(3) << "孔3 ->    狼之魄"
                            << "狼之魄 * 8孔";
    QTest::newRow("last socket") << 8 << entryOf(194) << "孔8 ->    仙魂·流光"
                                 << "仙魂·流光 * 8孔";
}

void TestSockets::buttonCaptions()
{
    QFETCH(int, s);
    QFETCH(QString, entry);
    QFETCH(QString, one);
    QFETCH(QString, all);
    QCOMPARE(sockets::oneSocketCaption(s, entry), one);
    QCOMPARE(sockets::allSocketsCaption(entry), all);
}

// Placing a gem opens its socket and those before it: socket 5 sets the first five flags. Later
// flags and the other sockets' values stay as they were, as the 7 in socket 2 and the open socket
// 4 show in the second row.
void TestSockets::setGem_data()
{
    QTest::addColumn<inlayrec>("before");
    QTest::addColumn<int>("s");
    QTest::addColumn<int>("entry");
    QTest::addColumn<inlayrec>("after");
    QTest::addColumn<QString>("line");
    const inlayrec closed = slotOf({0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0});
    QTest::newRow("gem into socket 5 of a closed slot")
        << closed << 5 << 3 << slotOf({0, 0, 0, 0, 1403, 0, 0, 0}, {1, 1, 1, 1, 1, 0, 0, 0})
        << "5->狼之魄";
    QTest::newRow("gem into socket 1")
        << slotOf({0, 7, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 1, 0, 0, 0, 0}) << 1 << 1
        << slotOf({1401, 7, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 1, 0, 0, 0, 0}) << "1->猲狙之魄";
    // Entry 194 stores 1595, not 1594, because the uncatalogued 1529 leaves a gap. Adding 1400 to
    // the entry would therefore go wrong for gems after it.
    QTest::newRow("the last gem into socket 8")
        << closed << 8 << 194 << slotOf({0, 0, 0, 0, 0, 0, 0, 1595}, {1, 1, 1, 1, 1, 1, 1, 1})
        << "8->仙魂·流光";
    QTest::newRow("no gem keeps the flags")
        << slotOf({1401, 1402, 0, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0, 0, 0}) << 2 << 0
        << slotOf({1401, 0, 0, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0, 0, 0}) << "2-> <未镶嵌>";
}

void TestSockets::setGem()
{
    QFETCH(inlayrec, before);
    QFETCH(int, s);
    QFETCH(int, entry);
    QFETCH(inlayrec, after);
    QFETCH(QString, line);
    inlayrec slot = before;
    // The entry number and its text must name the same gem, so both come from `entry`. The call
    // changes slot in place, which is why the arrays are compared afterwards.
    QCOMPARE(sockets::setGem(slot, s, entry, entryOf(entry), catalogue()), line);
    QCOMPARE(slot.soul, after.soul);
    QCOMPARE(slot.opened, after.opened);
}

QTEST_APPLESS_MAIN(TestSockets)
#include "tst_sockets.moc"
