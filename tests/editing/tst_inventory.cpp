// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/inventory.h"
#include "saveformat/savelayout.h"

#include <QTest>

using inventory::Refusal;
using inventory::ShownRow;

// Checks the decisions and texts behind bag edits: when an add or a replacement is refused and
// why, how captions and log lines read, and which list position a count selects. The refusal tests
// start from threeEntries(), change copies of it to put obstacles in the way, and compare the text
// from describe() with the expected outcome. Where two obstacles apply at once, the row fixes
// which one is reported. AddEntry and the short texts are checked directly, without data rows.
Q_DECLARE_METATYPE(ShownRow)
Q_DECLARE_METATYPE(SaveDocument)
Q_DECLARE_METATYPE(itemtype2)

namespace {

constexpr int32_t BagPos = 300000;

// A refusal as one text, so that a mismatch shows in full.
QString describe(const std::optional<Refusal>& refusal)
{
    if (!refusal)
        return QStringLiteral("goes ahead");
    // The holder is the index of the entry that already has the item, or -1 when the refusal is
    // not about a duplicate.
    return refusal->logLine + QStringLiteral(" | holder %1").arg(refusal->holderRow);
}

itemtype2 item(int32_t id, const QString& name)
{
    return itemtype2{id, 1, name, QStringLiteral("说明")};
}

// Three entries, with room in the file for exactly one more.
SaveDocument threeEntries()
{
    SaveDocument state;
    state.bag[0] = {101, 3};
    state.bag[1] = {1234, 2};
    state.bag[2] = {301, 7};
    state.bagcount = 3;
    state.bagpos = BagPos;
    // Ends exactly after the head of record 3 + AffectionRecordCount, so taking away a single byte
    // is enough to leave no room for an add.
    state.saveimage.resize(
        std::size_t(savelayout::recordOffset(BagPos, 3 + savelayout::AffectionRecordCount) +
                    savelayout::RecordHeadSize),
        0);
    return state;
}

} // namespace

class TestInventory : public QObject {
    Q_OBJECT

private slots:
    void previewCaption_data();
    void previewCaption();
    void countPosition_data();
    void countPosition();
    void refuseAdd_data();
    void refuseAdd();
    void refuseReplace_data();
    void refuseReplace();
    void addEntryAppends();
    void texts();
};

void TestInventory::previewCaption_data()
{
    QTest::addColumn<ShownRow>("owned");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("caption");
    QTest::newRow("catalogued") << ShownRow{"楠木琴", "3", "+仙骨 13,孔3"} << "七弦琴" << 5
                                << "楠木琴*3   ->   七弦琴*5";
    // The last field marks the row as uncatalogued. Its caption then gives way to the third field
    // in angle brackets, "ID 980" becoming "<ID 980>".
    QTest::newRow("uncatalogued") << ShownRow{"<未收录物品>", "2", "ID 980", true} << "七弦琴" << 5
                                  << "<ID 980>*2   ->   七弦琴*5";
    // The flag decides, not the brackets: this caption has them and is still kept as it stands.
    QTest::newRow("a catalogued caption that looks uncatalogued")
        << ShownRow{"<楠木琴>", "2", "+仙骨 13,孔3"} << "七弦琴" << 5
        << "<楠木琴>*2   ->   七弦琴*5";
    // The owned count is text and is copied unchanged, even "0".
    QTest::newRow("count as shown") << ShownRow{"灵气楠木琴", "0", ""} << "灵气楠木琴" << 99
                                    << "灵气楠木琴*0   ->   灵气楠木琴*99";
    QTest::newRow("empty caption is catalogued")
        << ShownRow{"", "4", "ID 7"} << "x" << 1 << "*4   ->   x*1";
}

void TestInventory::previewCaption()
{
    QFETCH(ShownRow, owned);
    QFETCH(QString, name);
    QFETCH(int, count);
    QFETCH(QString, caption);
    QCOMPARE(inventory::previewCaption(owned, name, count), caption);
}

void TestInventory::countPosition_data()
{
    QTest::addColumn<int>("num");
    QTest::addColumn<int>("position");
    QTest::newRow("1") << 1 << 0;
    // Counts from 1 to 99 map to num - 1, so 42 gives 41.
    QTest::newRow("42") << 42 << 41;
    QTest::newRow("99") << 99 << 98;
    QTest::newRow("0") << 0 << 0;
    // A count out of range falls back to position 0 and not to the nearest end, so 100 gives 0,
    // not 98.
    QTest::newRow("100") << 100 << 0;
    QTest::newRow("-3") << -3 << 0;
    QTest::newRow("int max") << int(INT32_MAX) << 0;
}

void TestInventory::countPosition()
{
    QFETCH(int, num);
    QFETCH(int, position);
    QCOMPARE(inventory::countPosition(num), position);
}

void TestInventory::refuseAdd_data()
{
    QTest::addColumn<SaveDocument>("state");
    QTest::addColumn<itemtype2>("chosen");
    QTest::addColumn<QString>("outcome");

    const SaveDocument three = threeEntries();
    QTest::newRow("new item") << three << item(112, "灵气楠木琴") << "goes ahead";
    QTest::newRow("held") << three << item(301, "圆珠") << "物品 [圆珠] 已经存在. | holder 2";
    SaveDocument held = three;
    // Entries 1 and 2 now both have id 301, and the lower index is the one reported.
    held.bag[1].id = 301;
    QTest::newRow("held twice: the first")
        << held << item(301, "圆珠") << "物品 [圆珠] 已经存在. | holder 1";

    SaveDocument noRoom = three;
    noRoom.saveimage.pop_back();
    QTest::newRow("last record head one byte short")
        << noRoom << item(112, "灵气楠木琴")
        << "存档中没有空间再添加物品 [灵气楠木琴]. | holder -1";
    // Id 101 is in entry 0 and the image is a byte short; the duplicate is reported first.
    QTest::newRow("held comes before no room")
        << noRoom << item(101, "楠木琴") << "物品 [楠木琴] 已经存在. | holder 0";

    SaveDocument full = three;
    full.bagcount = BagCapacity;
    // The filler ids start at 5003, so none matches 112 and the duplicate check stays out of the
    // way.
    for (int i = 3; i < BagCapacity; ++i)
        full.bag[std::size_t(i)] = {5000 + i, 1};
    // The image stops where the next record head would begin, so room is lacking too, yet the full
    // bag is what gets reported.
    full.saveimage.resize(std::size_t(savelayout::recordOffset(
                              BagPos, BagCapacity + savelayout::AffectionRecordCount)),
                          0);
    QTest::newRow("full") << full << item(112, "灵气楠木琴")
                          << "物品数量已达上限1001，不能添加 [灵气楠木琴]. | holder -1";
    // Both full and overflowing: the overflow is reported.
    SaveDocument overflow = full;
    overflow.bagoverflow = true;
    QTest::newRow("list longer than the bag")
        << overflow << item(112, "灵气楠木琴")
        << "此存档物品超过1001件，物品列表不能修改. | holder -1";
    // With one entry fewer, the record head that must fit lies one index earlier, so the same
    // image now has room.
    SaveDocument oneShort = full;
    oneShort.bagcount = BagCapacity - 1;
    QTest::newRow("room for the last entry") << oneShort << item(112, "灵气楠木琴") << "goes ahead";
}

void TestInventory::refuseAdd()
{
    QFETCH(SaveDocument, state);
    QFETCH(itemtype2, chosen);
    QFETCH(QString, outcome);
    QCOMPARE(describe(inventory::refuseAdd(state, chosen)), outcome);
}

void TestInventory::refuseReplace_data()
{
    QTest::addColumn<SaveDocument>("state");
    QTest::addColumn<int>("k");
    QTest::addColumn<itemtype2>("chosen");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("outcome");

    const SaveDocument three = threeEntries();
    // Entry 0 holds id 101 itself, and the entry being replaced does not count as its own
    // duplicate.
    QTest::newRow("count only") << three << 0 << item(101, "楠木琴") << 4 << "goes ahead";
    QTest::newRow("another item") << three << 1 << item(112, "灵气楠木琴") << 2 << "goes ahead";
    // Refused because id and count both match entry 0, {101, 3}; the row above differs in the
    // count alone and goes ahead.
    QTest::newRow("same data") << three << 0 << item(101, "楠木琴") << 3
                               << "相同的数据，放弃修改 | holder -1";
    QTest::newRow("held by another entry")
        << three << 0 << item(301, "圆珠") << 3 << "物品 [圆珠] 已经存在. | holder 2";
    // Even an empty image is no obstacle, since the list does not grow.
    SaveDocument noRoom = three;
    noRoom.saveimage.clear();
    QTest::newRow("replacing needs no room")
        << noRoom << 2 << item(112, "灵气楠木琴") << 1 << "goes ahead";
    // The chosen data also equals entry 0, so this row shows that the overflow is reported ahead
    // of unchanged data.
    SaveDocument overflow = three;
    overflow.bagoverflow = true;
    QTest::newRow("list longer than the bag")
        << overflow << 0 << item(101, "楠木琴") << 3
        << "此存档物品超过1001件，物品列表不能修改. | holder -1";
}

void TestInventory::refuseReplace()
{
    QFETCH(SaveDocument, state);
    QFETCH(int, k);
    QFETCH(itemtype2, chosen);
    QFETCH(int, count);
    QFETCH(QString, outcome);
    QCOMPARE(describe(inventory::refuseReplace(state, k, chosen, count)), outcome);
}

void TestInventory::addEntryAppends()
{
    SaveDocument state = threeEntries();
    const inventory::AddEntry add(state, item(112, "灵气楠木琴"), 9);
    // The index is known from construction, before apply: the count of 3 is the first slot past
    // the list.
    QCOMPARE(add.index(), 3);
    add.apply(state);
    QCOMPARE(state.bagcount, 4);
    QCOMPARE(state.bag[3].id, 112);
    QCOMPARE(state.bag[3].num, 9);
    // The slot after the new entry must be left alone.
    QCOMPARE(state.bag[4].id, 0);
}

void TestInventory::texts()
{
    QCOMPARE(inventory::addedLine(item(112, "灵气楠木琴"), 7),
             QStringLiteral("添加物品 : 灵气楠木琴*7"));
    QCOMPARE(inventory::changedLine(QStringLiteral("a*1   ->   b*2")),
             QStringLiteral("更改物品:   a*1   ->   b*2"));
    QCOMPARE(inventory::heading(1001), QStringLiteral("拥有物品(1001)"));
    // This catalogue has id 101 alone, so 980 counts as uncatalogued until the third argument
    // supplies a row that names it.
    const Catalogue catalogue{{item(101, "楠木琴")}, 1};
    QVERIFY(inventory::isUncatalogued(catalogue, {980, 2}, {}));
    QVERIFY(!inventory::isUncatalogued(catalogue, {101, 2}, {}));
    // Named by an edit, by a catalogue row of another id.
    QVERIFY(!inventory::isUncatalogued(catalogue, {980, 2}, {item(101, "楠木琴"), true}));
}

QTEST_APPLESS_MAIN(TestInventory)
#include "tst_inventory.moc"
