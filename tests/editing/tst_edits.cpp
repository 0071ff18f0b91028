// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/catalog.h"
#include "editing/inventory.h"
#include "editing/sockets.h"
#include "editing/values.h"
#include "saveformat/savelayout.h"

#include <QTest>
#include <functional>
#include <limits>
#include <memory>

using MakeEdit = std::function<std::unique_ptr<editing::Edit>(const SaveDocument&)>;
// Checks that bag, value and socket edits can be applied and reverted on a save document without
// disturbing its other parts. Each data row holds a starting document, a function that makes an
// edit from a document, the expected result and the edit's text. The rows start from opened(),
// copy it and change just the fields the edit should change. One test body then runs the same
// sequence over every row. The metatype declarations let Qt Test carry these types in its columns.
Q_DECLARE_METATYPE(SaveDocument)
Q_DECLARE_METATYPE(MakeEdit)

namespace {

constexpr int32_t BagPos = 400;
constexpr int32_t Largest = std::numeric_limits<int32_t>::max();
constexpr int32_t Smallest = std::numeric_limits<int32_t>::min();

// Parsed on the first call and kept until the program ends, so the references gem() returns stay
// valid.
const QVector<itemtype2>& catalogue()
{
    static const QVector<itemtype2> rows = catalog::parse(catalog::embeddedText());
    return rows;
}

// Entries count from GemRowBase, so gem(5) is row GemRowBase + 5, which must exist in the embedded
// catalogue.
const itemtype2& gem(int entry)
{
    return catalogue()[sockets::GemRowBase + entry];
}

// Entry 0 stands for an empty socket and has its own text, so it never reaches gem().
QString gemEntry(int entry)
{
    return entry == 0 ? sockets::NoGemEntry.toString() : catalog::gemEntryText(gem(entry));
}

itemtype2 item(int32_t id, const QString& name)
{
    return itemtype2{id, 1, name, QStringLiteral("说明")};
}

// A document with something in every part, so that an edit that touches the
// wrong part shows in the comparison of the whole.
SaveDocument opened(int bagcount = 3)
{
    // The count must be at least 2, so that slot 1 below lies inside the list, and must leave a
    // slot free past the end.
    SaveDocument document;
    document.savename = QStringLiteral("/saves/Save01.Sav");
    document.charcount = 2;
    document.chars[1] = charrec{500, 300, 1000, {0, 11, 12, 13, 14, 15}, 6, 12};
    document.chars[2] = charrec{620, 280, 3000, {0, 21, 22, 23, 24, 25}, 0, 14};
    document.inlay[1][1] = inlayrec{{1401, 0, 0, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0, 0, 0}};
    // Sockets 2, 3 and 5 hold different gems, socket 1 is open but empty and the rest are closed,
    // so reverting all eight has to restore each one separately.
    document.inlay[2][5] = inlayrec{{0, 1402, 9999, 0, 1500, 0, 0, 0}, {1, 1, 1, 0, 1, 0, 0, 0}};
    document.money = 12345;
    document.sand = 65;
    document.favor = {0, 64, 10, -3, 99};
    document.moneypos = 200;
    document.bagpos = BagPos;
    // Counts cycle through 1 to 99: slot 98 gets 99 and slot 99 starts again at 1.
    for (int i = 0; i < bagcount; ++i)
        document.bag[std::size_t(i)] = bagslot{101 + i, 1 + i % 99};
    document.bag[1] = {980, 2}; // uncatalogued
    document.bagcount = bagcount;
    // What lies past the count must come back too.
    document.bag[std::size_t(bagcount)] = {7, 7};
    // No expected document changes these bytes, as the edits work on the decoded fields. The
    // non-zero fill makes a cleared byte show.
    document.saveimage.assign(
        std::size_t(savelayout::recordOffset(BagPos, bagcount + 5) + savelayout::RecordHeadSize),
        0x5a);
    return document;
}

} // namespace

class TestEdits : public QObject {
    Q_OBJECT

private slots:
    void applyAndRevert_data();
    void applyAndRevert();
};

void TestEdits::applyAndRevert_data()
{
    QTest::addColumn<SaveDocument>("before");
    QTest::addColumn<MakeEdit>("make");
    QTest::addColumn<SaveDocument>("after");
    QTest::addColumn<QString>("text");

    {
        const SaveDocument before = opened();
        SaveDocument after = before;
        // Slot 3 held the {7, 7} left past the count, so revert must restore that pair as well as
        // the count of 3.
        after.bag[3] = {112, 9};
        after.bagcount = 4;
        QTest::newRow("add") << before << MakeEdit([](const SaveDocument& d) {
            return std::make_unique<inventory::AddEntry>(d, item(112, "灵气楠木琴"), 9);
        }) << after << "添加物品 : 灵气楠木琴*9";
    }
    {
        // Upper boundary: the new entry takes index BagCapacity - 1 and the count ends at exactly
        // BagCapacity.
        const SaveDocument before = opened(BagCapacity - 1);
        SaveDocument after = before;
        after.bag[BagCapacity - 1] = {1595, 99};
        after.bagcount = BagCapacity;
        QTest::newRow("add that fills the bag") << before << MakeEdit([](const SaveDocument& d) {
            return std::make_unique<inventory::AddEntry>(d, item(1595, "仙魂"), 99);
        }) << after << "添加物品 : 仙魂*99";
    }
    {
        // A replacement works in place, so the count stays at 3. The caption comes in ready-made
        // and the edit puts its prefix before it.
        const SaveDocument before = opened();
        SaveDocument after = before;
        after.bag[2] = {112, 5};
        QTest::newRow("replace") << before << MakeEdit([](const SaveDocument& d) {
            return std::make_unique<inventory::ReplaceEntry>(
                d, 2, item(112, "灵气楠木琴"), 5, QStringLiteral("七弦琴*3   ->   灵气楠木琴*5"));
        }) << after << "更改物品:   七弦琴*3   ->   灵气楠木琴*5";
    }
    {
        // Slot 1 holds {980, 2}, so revert has to restore an id that the item passed in does not
        // carry.
        const SaveDocument before = opened();
        SaveDocument after = before;
        after.bag[1] = {101, 1};
        QTest::newRow("replace of an uncatalogued row")
            << before << MakeEdit([](const SaveDocument& d) {
                   return std::make_unique<inventory::ReplaceEntry>(
                       d, 1, item(101, "楠木琴"), 1, QStringLiteral("<ID 980>*2   ->   楠木琴*1"));
               })
            << after << "更改物品:   <ID 980>*2   ->   楠木琴*1";
    }
    {
        const SaveDocument before = opened();
        SaveDocument after = before;
        after.bag[0] = {101, 42};
        QTest::newRow("recount") << before << MakeEdit([](const SaveDocument& d) {
            return std::make_unique<inventory::ReplaceEntry>(
                d, 0, item(101, "楠木琴"), 42, QStringLiteral("楠木琴*1   ->   楠木琴*42"));
        }) << after << "更改物品:   楠木琴*1   ->   楠木琴*42";
    }
    {
        // The caller supplies the old side of the text and the edit adds the new side. The maximum
        // must be stored without clamping.
        const SaveDocument before = opened();
        SaveDocument after = before;
        after.money = Largest;
        QTest::newRow("money to the int32 maximum")
            << before << MakeEdit([](const SaveDocument& d) {
                   return std::make_unique<values::SetValue>(d, values::ValuePlace{1, 1, 0},
                                                             Largest, QStringLiteral("金钱:12345"));
               })
            << after << "修改 金钱:12345 -> 金钱:2147483647";
    }
    {
        // In this place the second number picks the character and the third the field, so {2, 2,
        // 1} reaches chars[2].hp.
        const SaveDocument before = opened();
        SaveDocument after = before;
        after.chars[2].hp = Smallest;
        QTest::newRow("hp to the int32 minimum") << before << MakeEdit([](const SaveDocument& d) {
            return std::make_unique<values::SetValue>(d, values::ValuePlace{2, 2, 1}, Smallest,
                                                      QStringLiteral("体力:620"));
        }) << after << "修改 体力:620 -> 体力:-2147483648";
    }
    {
        // The change spans 4294967295, more than int32 holds, so an edit that kept a difference
        // instead of the old value would overflow.
        SaveDocument before = opened();
        before.chars[1].attr[5] = Smallest;
        SaveDocument after = before;
        after.chars[1].attr[5] = Largest;
        QTest::newRow("速度 from the minimum to the maximum")
            << before << MakeEdit([](const SaveDocument& d) {
                   return std::make_unique<values::SetValue>(
                       d, values::ValuePlace{2, 1, 7}, Largest, QStringLiteral("速度:-2147483648"));
               })
            << after << "修改 速度:-2147483648 -> 速度:2147483647";
    }
    {
        const SaveDocument before = opened();
        SaveDocument after = before;
        after.favor[4] = 0;
        QTest::newRow("affection") << before << MakeEdit([](const SaveDocument& d) {
            return std::make_unique<values::SetValue>(d, values::ValuePlace{3, 4, 0}, 0,
                                                      QStringLiteral("紫丞&楼澈:99"));
        }) << after << "修改 紫丞&楼澈:99 -> 紫丞&楼澈:0";
    }
    {
        const SaveDocument before = opened();
        SaveDocument after = before;
        // Socket numbers start at 1, so socket 3 is soul[2]. Filling it also turns opened[2] from
        // 0 to 1, which revert must undo.
        after.inlay[1][1] = inlayrec{{1401, 0, gem(1).id, 0, 0, 0, 0, 0}, {1, 1, 1, 0, 0, 0, 0, 0}};
        QTest::newRow("one socket") << before << MakeEdit([](const SaveDocument& d) {
            return std::make_unique<sockets::SetGem>(d, 1, 1, 3, 1, gemEntry(1), catalogue());
        }) << after << "镶嵌 紫丞 武器 孔3 -> 猲狙之魄";
    }
    {
        const SaveDocument before = opened();
        SaveDocument after = before;
        // Entry 0 clears socket 2 from 1402 to 0, while its open flag stays 1.
        after.inlay[2][5].soul[1] = 0;
        QTest::newRow("one socket emptied") << before << MakeEdit([](const SaveDocument& d) {
            return std::make_unique<sockets::SetGem>(d, 2, 5, 2, 0, gemEntry(0), catalogue());
        }) << after << "镶嵌 琴瑚 戒指 孔2 -> <未镶嵌>";
    }
    {
        const SaveDocument before = opened();
        SaveDocument after = before;
        // One gem goes into all eight sockets and opens the four closed ones. Revert must bring
        // back 1402, 9999 and 1500 in their own places.
        after.inlay[2][5].soul.fill(gem(5).id);
        after.inlay[2][5].opened.fill(1);
        QTest::newRow("all eight over mixed gems") << before << MakeEdit([](const SaveDocument& d) {
            return std::make_unique<sockets::SetGem>(d, 2, 5, sockets::SetGem::AllSockets, 5,
                                                     gemEntry(5), catalogue());
        }) << after << QStringLiteral("镶嵌 琴瑚 戒指 全部孔 -> ") + gem(5).name;
    }
    {
        const SaveDocument before = opened();
        SaveDocument after = before;
        after.inlay[2][5].soul.fill(0);
        QTest::newRow("all eight emptied, the open flags kept")
            << before << MakeEdit([](const SaveDocument& d) {
                   return std::make_unique<sockets::SetGem>(d, 2, 5, sockets::SetGem::AllSockets, 0,
                                                            gemEntry(0), catalogue());
               })
            << after << "镶嵌 琴瑚 戒指 全部孔 -> <未镶嵌>";
    }
}

// Do, undo, redo and undo again, the whole document compared each time.
void TestEdits::applyAndRevert()
{
    QFETCH(SaveDocument, before);
    QFETCH(MakeEdit, make);
    QFETCH(SaveDocument, after);
    QFETCH(QString, text);
    // If the two were equal, an edit that does nothing would pass the row.
    QVERIFY(before != after);
    SaveDocument document = before;
    const std::unique_ptr<editing::Edit> edit = make(document);
    QCOMPARE(document, before); // making it changes nothing
    QCOMPARE(edit->text(), text);
    edit->apply(document);
    QCOMPARE(document, after);
    edit->revert(document);
    QCOMPARE(document, before);
    // The same edit object runs again, so the first round must not use up what it stores.
    edit->apply(document);
    QCOMPARE(document, after);
    edit->revert(document);
    QCOMPARE(document, before);
}

QTEST_APPLESS_MAIN(TestEdits)
#include "tst_edits.moc"
