// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/catalog.h"
#include "editing/compare.h"
#include "editing/inventory.h"
#include "editing/sockets.h"
#include "editing/values.h"
#include "saveformat/savelayout.h"
#include "support/editingdocuments.h"

#include <QTest>
#include <functional>
#include <memory>

using MakeEdit = std::function<std::unique_ptr<editing::Edit>(const SaveDocument&)>;
using MakeEdits = QList<MakeEdit>;
Q_DECLARE_METATYPE(SaveDocument)
Q_DECLARE_METATYPE(MakeEdit)
Q_DECLARE_METATYPE(MakeEdits)

namespace {

const Catalogue& catalogue()
{
    static const Catalogue rows = [] {
        QVector<itemtype2> items = catalog::parse(catalog::embeddedText());
        return Catalogue{items, int32_t(items.size())};
    }();
    return rows;
}

// The first catalogue row of that name: a test names items as a user sees them.
const itemtype2& item(const QString& name)
{
    for (const itemtype2& row : catalogue().itemlist) {
        if (row.name == name)
            return row;
    }
    qFatal("no item %s", qPrintable(name));
}

QString gemEntry(int entry)
{
    return *sockets::gemEntryText(entry, catalogue().itemlist);
}

// Two characters with gems, money, affections and three entries (楠木琴, one
// the catalogue lacks, 铜铃球), with room in the file for a few more.
SaveDocument opened()
{
    SaveDocument document = openedDocument();
    document.inlay[1][1] = inlayrec{{1401, 0, 0, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0, 0, 0}};
    document.inlay[2][5] = inlayrec{{0, 0, 9999, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0, 0}};
    return document;
}

// The save as the game wrote it while the editor had it open: every value
// moved on a little, the second character's block further into the file.
SaveDocument rewritten()
{
    SaveDocument document = opened();
    document.chars[1].hp = 480;
    document.chars[2].mp = 290;
    document.chars[2].pos += 4;
    document.chars[2].level = 15;
    document.money = 777;
    document.sand = 70;
    document.favor[2] = 11;
    document.inlay[2][5].soul[0] = 1402;
    document.bag[0].num = 4;
    document.bag[1].num = 5;
    document.bag[2].num = 5;
    document.bag[3] = {302, 1}; // 银丝球, picked up since
    document.bagcount = 4;
    fitImage(document, RoomForMore);
    return document;
}

SaveDocument rewritten(const Change& change)
{
    return changed(rewritten(), change);
}

// The remade edit's history text and log line, or the reason it was skipped.
QString describe(const editing::Replay& replay)
{
    if (const auto* remade = std::get_if<editing::Remade>(&replay))
        return remade->edit->text() + QStringLiteral(" | log: ") + remade->logLine;
    return QStringLiteral("skipped: ") + std::get<editing::Skipped>(replay).reason;
}

// ---- Edits as the commands make them

MakeEdit setValue(values::ValuePlace place, int32_t value)
{
    return [place, value](const SaveDocument& d) {
        return std::make_unique<values::SetValue>(d, place, value, values::rowText(d, place));
    };
}

MakeEdit setMoney(int32_t value)
{
    return setValue({values::GeneralValue, 1, 0}, value);
}

MakeEdit setGem(int k, int j, int s, int entry)
{
    return [=](const SaveDocument& d) {
        return std::make_unique<sockets::SetGem>(d, k, j, s, entry, gemEntry(entry),
                                                 catalogue().itemlist);
    };
}

// A socket's state taken across from another save.
MakeEdit takeSocket(const compare::TakeSocket& socket)
{
    return [socket](const SaveDocument& d) {
        const compare::Difference difference{{}, {}, {}, {}, socket};
        compare::Take take = compare::take(d, catalogue(), difference, itemListWritten(d));
        return std::move(std::get<compare::Taken>(take).edit);
    };
}

MakeEdit addEntry(const QString& name, int count)
{
    return [name, count](const SaveDocument& d) {
        return std::make_unique<inventory::AddEntry>(d, item(name), count);
    };
}

// The replace button's click, with the caption it shows on `d`.
MakeEdit replaceEntry(int k, const itemtype2& chosen, int count)
{
    return [k, chosen, count](const SaveDocument& d) {
        const QString preview = inventory::previewCaption(
            inventory::shownRow(catalogue(), d.bag[std::size_t(k)], {}), chosen.name, count);
        return std::make_unique<inventory::ReplaceEntry>(d, k, chosen, count, preview);
    };
}

MakeEdit replaceEntry(int k, const QString& name, int count)
{
    return replaceEntry(k, item(name), count);
}

} // namespace

class TestReplay : public QObject {
    Q_OBJECT

private slots:
    void remadeApplies_data();
    void remadeApplies();
    void skipped_data();
    void skipped();
    void gemListWithoutTheEntryIsSkipped();
    void sequenceRemadeInOrder_data();
    void sequenceRemadeInOrder();
};

void TestReplay::remadeApplies_data()
{
    QTest::addColumn<MakeEdit>("make");
    QTest::addColumn<SaveDocument>("reread");
    QTest::addColumn<SaveDocument>("expected");
    QTest::addColumn<QString>("outcome");

    const SaveDocument reread = rewritten();
    QTest::newRow("money, from the value the game wrote")
        << setMoney(500) << reread << changed(reread, [](SaveDocument& d) { d.money = 500; })
        << "修改 金钱:777 -> 金钱:500 | log: ";
    QTest::newRow("sand") << setValue({values::GeneralValue, 2, 0}, -1) << reread
                          << changed(reread, [](SaveDocument& d) { d.sand = -1; })
                          << "修改 宝沙:70 -> 宝沙:-1 | log: ";
    QTest::newRow("a character's value, its block moved")
        << setValue({values::CharacterValue, 2, 2}, 400) << reread
        << changed(reread, [](SaveDocument& d) { d.chars[2].mp = 400; })
        << "修改 真气:290 -> 真气:400 | log: ";
    QTest::newRow("an attribute") << setValue({values::CharacterValue, 1, 4}, 99) << reread
                                  << changed(reread,
                                             [](SaveDocument& d) { d.chars[1].attr[2] = 99; })
                                  << "修改 仙骨:12 -> 仙骨:99 | log: ";
    QTest::newRow("an affection") << setValue({values::AffectionValue, 2, 0}, 40) << reread
                                  << changed(reread, [](SaveDocument& d) { d.favor[2] = 40; })
                                  << "修改 紫丞&璎珞:11 -> 紫丞&璎珞:40 | log: ";
    QTest::newRow("a gem into one socket, opening those before it")
        << setGem(2, 5, 3, 3) << reread
        << changed(reread,
                   [](SaveDocument& d) {
                       d.inlay[2][5].soul[2] = 1403;
                       d.inlay[2][5].opened = {1, 1, 1, 0, 0, 0, 0, 0};
                   })
        << "镶嵌 琴瑚 戒指 孔3 -> 狼之魄 | log: ";
    QTest::newRow("all eight sockets emptied, the game's new gem too")
        << setGem(2, 5, sockets::SetGem::AllSockets, 0) << reread
        << changed(reread, [](SaveDocument& d) { d.inlay[2][5].soul.fill(0); })
        << "镶嵌 琴瑚 戒指 全部孔 -> <未镶嵌> | log: ";
    QTest::newRow("a socket taken across, gem and open flag")
        << takeSocket({2, 5, 2, 1403, 2}) << reread
        << changed(reread,
                   [](SaveDocument& d) {
                       d.inlay[2][5].soul[1] = 1403;
                       d.inlay[2][5].opened[1] = 2;
                   })
        << "镶嵌 琴瑚 戒指 孔2 -> 狼之魄 (开孔 2) | log: ";
    QTest::newRow("an add, after the entry the game added")
        << addEntry(QStringLiteral("桐木琴"), 4) << reread
        << changed(reread,
                   [](SaveDocument& d) {
                       d.bag[4] = {102, 4};
                       d.bagcount = 5;
                   })
        << "添加物品 : 桐木琴*4 | log: 添加物品 : 桐木琴*4";
    QTest::newRow("a replace, captioned with the count the game wrote")
        << replaceEntry(2, QStringLiteral("桐木琴"), 9) << reread
        << changed(reread,
                   [](SaveDocument& d) {
                       d.bag[2] = {102, 9};
                   })
        << "更改物品:   铜铃球*5   ->   桐木琴*9 | log: 更改物品:   铜铃球*5   ->   桐木琴*9";
    QTest::newRow("a recount of an entry the catalogue lacks")
        << replaceEntry(1, itemtype2{Uncatalogued, 0, QStringLiteral("<ID 9999>"), {}}, 8) << reread
        << changed(reread, [](SaveDocument& d) { d.bag[1].num = 8; })
        << "更改物品:   <ID 9999>*5   ->   <ID 9999>*8 | log: 更改物品:   <ID 9999>*5   ->   "
           "<ID 9999>*8";
}

// Remade on the save read anew: applying it changes what it edits there and
// nothing else, and reverting it gives that save back exactly.
void TestReplay::remadeApplies()
{
    QFETCH(MakeEdit, make);
    QFETCH(SaveDocument, reread);
    QFETCH(SaveDocument, expected);
    QFETCH(QString, outcome);
    const std::unique_ptr<editing::Edit> edit = make(opened());
    const editing::Replay replay = edit->remadeFor(reread, {catalogue(), itemListWritten(reread)});
    QCOMPARE(describe(replay), outcome);
    const editing::Edit& remade = *std::get<editing::Remade>(replay).edit;
    SaveDocument document = reread;
    remade.apply(document);
    QCOMPARE(document, expected);
    remade.revert(document);
    QCOMPARE(document, reread);
}

void TestReplay::skipped_data()
{
    QTest::addColumn<MakeEdit>("make");
    QTest::addColumn<SaveDocument>("reread");
    QTest::addColumn<QString>("reason");

    const Change oneCharacter = [](SaveDocument& d) {
        d.charcount = 1;
    };
    const Change noMarkerRegion = [](SaveDocument& d) {
        d.moneypos = 0;
        d.bagpos = 0;
        d.bagcount = 0;
    };
    const Change overflowing = [](SaveDocument& d) {
        d.bagoverflow = true;
    };

    QTest::newRow("a value of a character the save lacks")
        << setValue({values::CharacterValue, 2, 1}, 700) << rewritten(oneCharacter)
        << "没有这个人物";
    QTest::newRow("a gem of a character the save lacks")
        << setGem(2, 5, 3, 3) << rewritten(oneCharacter) << "没有这个人物";
    QTest::newRow("a socket taken across for a character the save lacks")
        << takeSocket({2, 5, 2, 1403, 1}) << rewritten(oneCharacter) << "没有这个人物";
    QTest::newRow("money without the marker region")
        << setMoney(500) << rewritten(noMarkerRegion) << "存档中没有金钱";
    QTest::newRow("sand without the marker region")
        << setValue({values::GeneralValue, 2, 0}, 1) << rewritten(noMarkerRegion)
        << "存档中没有宝沙";
    QTest::newRow("an affection without the marker region")
        << setValue({values::AffectionValue, 1, 0}, 1) << rewritten(noMarkerRegion)
        << "存档中没有好感度";
    QTest::newRow("a later character's HP of 0, which ends the characters")
        << setValue({values::CharacterValue, 2, 1}, 0) << rewritten() << "非法的数值";
    QTest::newRow("an affection the save does not write back")
        << setValue({values::AffectionValue, 1, 0}, 1) << rewritten(overflowing)
        << "此存档的物品列表不会写回，好感度不能修改.";
    QTest::newRow("a value already there") << setMoney(777) << rewritten() << "已是这个值";
    QTest::newRow("an attribute already there")
        << setValue({values::CharacterValue, 2, 3}, 21) << rewritten() << "已是这个值";
    QTest::newRow("a gem already in the socket, all before it open")
        << setGem(1, 1, 1, 1) << rewritten() << "已是这个值";
    QTest::newRow("a socket already as taken")
        << takeSocket({2, 5, 1, 1402, 1}) << rewritten() << "已是这个值";
    QTest::newRow("an add to a full bag")
        << addEntry(QStringLiteral("桐木琴"), 1) << rewritten([](SaveDocument& d) {
               for (int i = 0; i < BagCapacity; ++i)
                   d.bag[std::size_t(i)] = {5000 + i, 1};
               d.bagcount = BagCapacity;
           })
        << "物品数量已达上限1001，不能添加 [桐木琴].";
    QTest::newRow("an add with no room left in the file")
        << addEntry(QStringLiteral("桐木琴"), 1)
        << rewritten([](SaveDocument& d) { fitImage(d, 0); })
        << "存档中没有空间再添加物品 [桐木琴].";
    QTest::newRow("an add of an item the game put in the bag")
        << addEntry(QStringLiteral("桐木琴"), 1) << rewritten([](SaveDocument& d) {
               d.bag[3] = {102, 1};
           })
        << "物品 [桐木琴] 已经存在.";
    QTest::newRow("an add to an inventory without rows")
        << addEntry(QStringLiteral("桐木琴"), 1)
        << rewritten([](SaveDocument& d) { d.bagcount = 0; })
        << compare::texts::NoItemList.toString();
    QTest::newRow("an add to an item list left as it is")
        << addEntry(QStringLiteral("桐木琴"), 1) << rewritten(overflowing)
        << "此存档物品超过1001件，物品列表不能修改.";
    QTest::newRow("a replace of an entry that now holds another item")
        << replaceEntry(2, QStringLiteral("桐木琴"), 9) << rewritten([](SaveDocument& d) {
               d.bag[2] = {302, 7};
           })
        << "物品已不在原处";
    QTest::newRow("a replace of an entry beyond the count")
        << replaceEntry(2, QStringLiteral("桐木琴"), 9)
        << rewritten([](SaveDocument& d) { d.bagcount = 2; }) << "物品已不在原处";
    QTest::newRow("a replace by an item another entry now holds")
        << replaceEntry(2, QStringLiteral("银丝球"), 9) << rewritten() << "物品 [银丝球] 已经存在.";
    QTest::newRow("a recount to the count the game wrote")
        << replaceEntry(2, QStringLiteral("铜铃球"), 5) << rewritten() << "相同的数据，放弃修改";
    QTest::newRow("a replace on a save whose item list is left as it is")
        << replaceEntry(2, QStringLiteral("桐木琴"), 9) << rewritten(overflowing)
        << "此存档物品超过1001件，物品列表不能修改.";
}

void TestReplay::skipped()
{
    QFETCH(MakeEdit, make);
    QFETCH(SaveDocument, reread);
    QFETCH(QString, reason);
    const std::unique_ptr<editing::Edit> edit = make(opened());
    QCOMPARE(describe(edit->remadeFor(reread, {catalogue(), itemListWritten(reread)})),
             QStringLiteral("skipped: ") + reason);
}

// The gem list is filled from the catalogue; one that ends before the gem
// leaves nothing to set.
void TestReplay::gemListWithoutTheEntryIsSkipped()
{
    const std::unique_ptr<editing::Edit> edit = setGem(2, 5, 3, 3)(opened());
    QVector<itemtype2> rows = catalogue().itemlist.mid(0, catalog::FirstGemRow + 2);
    const Catalogue shorter{rows, int32_t(rows.size())};
    const SaveDocument reread = rewritten();
    QCOMPARE(describe(edit->remadeFor(reread, {shorter, true})),
             QStringLiteral("skipped: 物品目录中没有这个晶魄"));
    QCOMPARE(describe(edit->remadeFor(reread, {catalogue(), true})),
             QStringLiteral("镶嵌 琴瑚 戒指 孔3 -> 狼之魄 | log: "));
}

void TestReplay::sequenceRemadeInOrder_data()
{
    QTest::addColumn<MakeEdits>("edits");
    QTest::addColumn<SaveDocument>("reread");
    QTest::addColumn<SaveDocument>("expected");
    QTest::addColumn<QStringList>("outcomes"); // of the edits remade, in order
    QTest::addColumn<QStringList>("skipped");  // the text and reason of the others

    QTest::newRow("one entry replaced, recounted, replaced again")
        << MakeEdits{replaceEntry(2, QStringLiteral("桐木琴"), 9),
                     replaceEntry(2, QStringLiteral("桐木琴"), 4),
                     replaceEntry(2, QStringLiteral("七弦琴"), 4)}
        << rewritten() << rewritten([](SaveDocument& d) {
               d.bag[2] = {103, 4};
           })
        << QStringList{"更改物品:   铜铃球*5   ->   桐木琴*9 | log: 更改物品:   铜铃球*5   ->   "
                       "桐木琴*9",
                       "更改物品:   桐木琴*9   ->   桐木琴*4 | log: 更改物品:   桐木琴*9   ->   "
                       "桐木琴*4",
                       "更改物品:   桐木琴*4   ->   七弦琴*4 | log: 更改物品:   桐木琴*4   ->   "
                       "七弦琴*4"}
        << QStringList();
    // The second row of an id names the entry while the edit that put it there holds.
    const itemtype2& secondOfItsId = item(QStringLiteral("天光"));
    QTest::newRow("an entry named by the catalogue row the edit before put there")
        << MakeEdits{replaceEntry(0, secondOfItsId, 3), replaceEntry(0, secondOfItsId, 6),
                     replaceEntry(0, QStringLiteral("桐木琴"), 6)}
        << rewritten() << rewritten([](SaveDocument& d) {
               d.bag[0] = {102, 6};
           })
        << QStringList{"更改物品:   楠木琴*4   ->   天光*3 | log: 更改物品:   楠木琴*4   ->   "
                       "天光*3",
                       "更改物品:   天光*3   ->   天光*6 | log: 更改物品:   天光*3   ->   天光*6",
                       "更改物品:   天光*6   ->   桐木琴*6 | log: 更改物品:   天光*6   ->   "
                       "桐木琴*6"}
        << QStringList();
    QTest::newRow("money set three times, the first already there")
        << MakeEdits{setMoney(777), setMoney(900), setMoney(777)} << rewritten() << rewritten()
        << QStringList{"修改 金钱:777 -> 金钱:900 | log: ", "修改 金钱:900 -> 金钱:777 | log: "}
        << QStringList{"修改 金钱:12345 -> 金钱:777: 已是这个值"};
    // The second add finds the entry the first one made taken.
    QTest::newRow("two adds of different items")
        << MakeEdits{addEntry(QStringLiteral("桐木琴"), 4), addEntry(QStringLiteral("七弦琴"), 2)}
        << rewritten() << rewritten([](SaveDocument& d) {
               d.bag[4] = {102, 4};
               d.bag[5] = {103, 2};
               d.bagcount = 6;
           })
        << QStringList{"添加物品 : 桐木琴*4 | log: 添加物品 : 桐木琴*4",
                       "添加物品 : 七弦琴*2 | log: 添加物品 : 七弦琴*2"}
        << QStringList();
}

// Each edit remade against the document the ones before left, as the new
// history holds them; undone one by one, they give the save read anew back.
void TestReplay::sequenceRemadeInOrder()
{
    QFETCH(MakeEdits, edits);
    QFETCH(SaveDocument, reread);
    QFETCH(SaveDocument, expected);
    QFETCH(QStringList, outcomes);
    QFETCH(QStringList, skipped);

    std::vector<std::unique_ptr<editing::Edit>> made;
    SaveDocument original = opened();
    for (const MakeEdit& make : edits) {
        made.push_back(make(original));
        made.back()->apply(original);
    }
    std::vector<const editing::Edit*> history;
    for (const auto& edit : made)
        history.push_back(edit.get());

    const editing::Redone redone =
        editing::remadeInOrder(history, reread, catalogue(), itemListWritten);
    QStringList described;
    QStringList skippedTexts;
    SaveDocument document = reread;
    std::vector<SaveDocument> stepsBefore;
    for (const editing::Remade& remade : redone.remade) {
        described.append(remade.edit->text() + QStringLiteral(" | log: ") + remade.logLine);
        stepsBefore.push_back(document);
        remade.edit->apply(document);
    }
    for (const auto& [text, reason] : redone.skipped)
        skippedTexts.append(text + QStringLiteral(": ") + reason);
    QCOMPARE(described, outcomes);
    QCOMPARE(skippedTexts, skipped);
    QCOMPARE(document, expected);
    for (std::size_t i = redone.remade.size(); i-- > 0;) {
        redone.remade[i].edit->revert(document);
        QCOMPARE(document, stepsBefore[i]);
    }
    QCOMPARE(document, reread);
}

QTEST_APPLESS_MAIN(TestReplay)
#include "tst_replay.moc"
