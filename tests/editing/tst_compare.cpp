// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/compare.h"
#include "saveformat/savelayout.h"
#include "support/editingdocuments.h"

#include <QTest>
#include <functional>

using compare::Difference;
// Compares two save documents and checks which differences are found, which can be taken into the
// first one, and what taking them does. A test usually copies its own document, changes the copy
// into the other save, lets compare::differences() list the rows and hands one or more of them to
// compare::take() or compare::takeAll(). The result is an edit, a refusal or nothing, and
// describe() turns it into text. Edits are applied to a copy and reverted, so both directions are
// checked against whole documents. Groups and labels act as keys here: a row finds its difference
// by the exact text shown.
Q_DECLARE_METATYPE(SaveDocument)
Q_DECLARE_METATYPE(Change)

namespace {

// Room in the file for more entries than a take adds.
constexpr int RoomToTakeInto = 11;

// A few items and two gems: enough to name every kind of row.
const Catalogue& catalogue()
{
    // The ids matter more than the rows: 101, 102, 301 and 302 are items, 1401 and 1402 gems.
    // Other ids used below, such as 980, 1234 and 1529, are missing on purpose.
    static const Catalogue rows = [] {
        const QString desc = QStringLiteral("说明");
        QVector<itemtype2> items{
            {101, 1, QStringLiteral("楠木琴"), desc},    {102, 1, QStringLiteral("七弦琴"), desc},
            {301, 10, QStringLiteral("金疮药"), desc},   {302, 10, QStringLiteral("止血草"), desc},
            {1401, 9, QStringLiteral("猲狙之魄"), desc}, {1402, 9, QStringLiteral("狼之魄"), desc}};
        return Catalogue{items, int32_t(items.size())};
    }();
    return rows;
}

// Two characters with gems, money, affections and three entries (one the
// catalogue lacks), with room in the file for a few more.
SaveDocument opened()
{
    SaveDocument document = openedDocument();
    // Sockets 1 and 2 of the first character's first slot are open and only socket 1 is filled.
    // That gives one filled, one open and empty, and six closed sockets to start from.
    document.inlay[1][1] = inlayrec{{1401, 0, 0, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0, 0, 0}};
    // Replaces the second entry with an id the catalogue lacks. The bag then reads 楠木琴*3, <ID
    // 980>*2, 金疮药*7, the numbers the expected texts are built on.
    document.bag[1] = {980, 2};
    fitImage(document, RoomToTakeInto);
    return document;
}

// Changes a fresh copy, so the result differs from opened() in exactly what the row states.
SaveDocument changed(const Change& change)
{
    SaveDocument document = opened();
    change(document);
    return document;
}

// One difference as one line, so that a mismatch shows in full.
QString describe(const Difference& difference)
{
    // The last field tells whether the difference may be taken or is only shown. A side that lacks
    // the item or character has a dash in its field.
    return QStringList{difference.group, difference.label, difference.mine, difference.other,
                       difference.takeable() ? QStringLiteral("take") : QStringLiteral("show")}
        .join(QStringLiteral(" | "));
}

QStringList describe(const std::vector<Difference>& differences)
{
    QStringList lines;
    for (const Difference& difference : differences)
        lines.append(describe(difference));
    return lines;
}

QString describe(const compare::Take& take)
{
    if (const auto* taken = std::get_if<compare::Taken>(&take))
        return taken->edit->text() + QStringLiteral(" | log: ") + taken->logLine;
    // The holder is the bag row of another entry with the same item, or -1 when the refusal has no
    // such entry to point at.
    if (const auto* refused = std::get_if<compare::Refusal>(&take))
        return (refused->shownIn == compare::ShownIn::Box ? QStringLiteral("box: ")
                                                          : QStringLiteral("log: ")) +
               refused->text + QStringLiteral(" | holder %1").arg(refused->holderRow);
    return QStringLiteral("nothing");
}

// The difference of that group and item between the two documents.
Difference differenceOf(const SaveDocument& mine, const SaveDocument& other, const QString& group,
                        const QString& label)
{
    // Group and label together name a difference, as a label such as 体力 occurs under each
    // character.
    for (const Difference& difference : compare::differences(mine, other, catalogue())) {
        if (difference.group == group && difference.label == label)
            return difference;
    }
    // Aborts the run instead of returning: a row whose texts match no difference is a mistake in
    // the test, and qFatal does not come back, so no return value is needed.
    qFatal("no difference %s %s", qPrintable(group), qPrintable(label));
}

// Takes every takeable difference, group by group, each against the document
// the one before left; returns the edits in the order they were applied.
std::vector<std::unique_ptr<editing::Edit>> takeAll(SaveDocument& mine, const SaveDocument& other)
{
    std::vector<std::unique_ptr<editing::Edit>> edits;
    QStringList groups;
    // The group names are collected before anything is taken. They contain this save's levels, as
    // in 紫丞(12级), and stay valid because a level is shown but not taken.
    for (const Difference& difference : compare::differences(mine, other, catalogue())) {
        if (!groups.contains(difference.group))
            groups.append(difference.group);
    }
    for (const QString& group : groups) {
        // Listed anew for each group, from the document as the earlier groups left it.
        const auto takeable =
            compare::takeableOf(compare::differences(mine, other, catalogue()), group);
        for (const Difference& difference : takeable) {
            // Both the take and the question whether the item list is written use the current
            // document, since an add moves the place where the next one goes.
            compare::Take take =
                compare::take(mine, catalogue(), difference, itemListWritten(mine));
            auto* taken = std::get_if<compare::Taken>(&take);
            // A refusal ends the run: callers pick saves in which each takeable difference can be
            // taken.
            if (!taken)
                qFatal("not taken: %s", qPrintable(describe(take)));
            // Applied before the next take is made, so that two added items get rows of their own.
            taken->edit->apply(mine);
            edits.push_back(std::move(taken->edit));
        }
    }
    return edits;
}

} // namespace

// Each test with rows has a _data slot that Qt Test calls first. Where a test compares one take,
// the columns hold functions that change a document, and the test works out the other save itself.
class TestCompare : public QObject {
    Q_OBJECT

private slots:
    void differences_data();
    void differences();
    void takeApplies_data();
    void takeApplies();
    void takeRefused_data();
    void takeRefused();
    void nothingToTake_data();
    void nothingToTake();
    void takingAllLeavesWhatCannotBeTaken();
    void takeAllIsOneEdit_data();
    void takeAllIsOneEdit();
    void takeAllLeavesMineAsItWas_data();
    void takeAllLeavesMineAsItWas();
    void takeableOfListsOneGroup();
};

void TestCompare::differences_data()
{
    QTest::addColumn<SaveDocument>("mine");
    QTest::addColumn<SaveDocument>("other");
    QTest::addColumn<QStringList>("expected");

    const SaveDocument mine = opened();
    QTest::newRow("itself") << mine << mine << QStringList();
    // None of these is a difference: the file name, the places of values in the file, the image
    // bytes, an entry at or past bagcount, and gems of a character past charcount.
    QTest::newRow("equal values elsewhere in another file") << mine << changed([](SaveDocument& d) {
        d.savename = QStringLiteral("/saves/Save02.Sav");
        d.chars[2].pos += 4;
        d.moneypos += 4;
        d.bagpos += 4;
        d.saveimage.push_back(1);
        d.bag[3] = {102, 1};          // past the count
        d.inlay[3][1].soul[0] = 1401; // a character the save lacks
    }) << QStringList();
    QTest::newRow("money") << mine << changed([](SaveDocument& d) { d.money = 999; })
                           << QStringList{"通用 | 金钱 | 12345 | 999 | take"};
    QTest::newRow("sand") << mine << changed([](SaveDocument& d) { d.sand = -1; })
                          << QStringList{"通用 | 宝沙 | 65 | -1 | take"};
    // A money position of 0 means the other save has no such values to compare. It silences the
    // affection as well, although favor[1] differs too.
    QTest::newRow("no money in the other") << mine << changed([](SaveDocument& d) {
        d.moneypos = 0;
        d.money = 1;
        d.favor[1] = 1;
    }) << QStringList();
    QTest::newRow("a character's value")
        << mine << changed([](SaveDocument& d) { d.chars[2].mp = 281; })
        << QStringList{"琴瑚(14级) | 真气 | 280 | 281 | take"};
    QTest::newRow("an attribute") << mine
                                  << changed([](SaveDocument& d) { d.chars[1].attr[2] = 99; })
                                  << QStringList{"紫丞(12级) | 仙骨 | 12 | 99 | take"};
    QTest::newRow("points") << mine << changed([](SaveDocument& d) { d.chars[2].points = 3; })
                            << QStringList{"琴瑚(14级) | 附加技能点数 | 0 | 3 | take"};
    // The group carries this save's level, 12, although the other has 13. The level is for display
    // only.
    QTest::newRow("level, under this save's node")
        << mine << changed([](SaveDocument& d) { d.chars[1].level = 13; })
        << QStringList{"紫丞(12级) | 等级 | 12 | 13 | show"};
    // Gem and open flag of a socket make one difference, not two. A closed socket is marked as
    // such behind its gem.
    QTest::newRow("a socket's gem") << mine << changed([](SaveDocument& d) {
        d.inlay[2][5].soul[1] = 1402;
        d.inlay[2][5].opened[1] = 1;
    }) << QStringList{"琴瑚(14级) | 戒指 孔2 | <未镶嵌> (未开) | 狼之魄 | take"};
    QTest::newRow("a socket's open flag")
        << mine << changed([](SaveDocument& d) { d.inlay[1][1].opened[1] = 0; })
        << QStringList{"紫丞(12级) | 武器 孔2 | <未镶嵌> | <未镶嵌> (未开) | take"};
    // 1529 is no gem of the catalogue, 9999 marks an occupied socket, and a flag that is neither 0
    // nor 1 is shown as its number. All three can still be taken.
    QTest::newRow("socket values the catalogue does not name")
        << mine << changed([](SaveDocument& d) {
               d.inlay[1][2] = inlayrec{{1529, 9999, 0, 0, 0, 0, 0, 0}, {1, 1, 2, 0, 0, 0, 0, 0}};
           })
        << QStringList{"紫丞(12级) | 头部 孔1 | <未镶嵌> (未开) | <未知的晶魄> | take",
                       "紫丞(12级) | 头部 孔2 | <未镶嵌> (未开) | <占用> | take",
                       "紫丞(12级) | 头部 孔3 | <未镶嵌> (未开) | <未镶嵌> (开孔 2) | take"};
    QTest::newRow("an affection") << mine << changed([](SaveDocument& d) { d.favor[3] = 4; })
                                  << QStringList{"好感度 | 紫丞&苏袖 | -3 | 4 | take"};
    // This save's entries come first, in bag order, then what only the other has, in its order. Of
    // the two 302 entries there the first counts, so 4 is shown and not 8. An uncatalogued item
    // can be recounted but not added, hence "take" for 980 and "show" for 1234.
    QTest::newRow("items added, gone and recounted") << mine << changed([](SaveDocument& d) {
        d.bag[0] = {302, 4};  // added
        d.bag[1] = {980, 5};  // recounted, uncatalogued
        d.bag[2] = {1234, 1}; // added, uncatalogued
        d.bag[3] = {102, 9};  // added
        d.bag[4] = {302, 8};  // a later entry of 止血草
        d.bagcount = 5;
    }) << QStringList{"物品 | 楠木琴 | 3 | — | show",    "物品 | <ID 980> | 2 | 5 | take",
                      "物品 | 金疮药 | 7 | — | show",    "物品 | 止血草 | — | 4 | take",
                      "物品 | <ID 1234> | — | 1 | show", "物品 | 七弦琴 | — | 9 | take"};
    // The other save's 8 equals the later entry here, yet a difference is expected, because the
    // first entry, with 3, is the one compared.
    QTest::newRow("an item held twice here counts by its first entry")
        << changed([](SaveDocument& d) {
               d.bag[3] = {101, 8};
               d.bagcount = 4;
           })
        << changed([](SaveDocument& d) {
               d.bag[0] = {101, 8};
           })
        << QStringList{"物品 | 楠木琴 | 3 | 8 | take"};
    QTest::newRow("an item held twice here, the later entry at another count")
        << changed([](SaveDocument& d) {
               d.bag[3] = {101, 8};
               d.bagcount = 4;
           })
        << changed([](SaveDocument& d) {
               d.bag[0] = {101, 5};
           })
        << QStringList{"物品 | 楠木琴 | 3 | 5 | take"};
    // A character that one side lacks gives a single row and no rows for its values or sockets,
    // and cannot be taken.
    QTest::newRow("a character only in the other") << mine << changed([](SaveDocument& d) {
        d.charcount = 3;
        d.chars[3] = charrec{700, 200, 238572, {0, 31, 32, 33, 34, 35}, 1, 30};
    }) << QStringList{"鹰涯(30级) | 人物 | — | 鹰涯(30级) | show"};
    QTest::newRow("a character only here")
        << mine << changed([](SaveDocument& d) { d.charcount = 1; })
        << QStringList{"琴瑚(14级) | 人物 | 琴瑚(14级) | — | show"};
    // The lambda changes things in another order than the expected list, so the order must come
    // from the comparison: general values, characters with values before sockets, affections,
    // items.
    QTest::newRow("every group, in the tree's order")
        << mine << changed([](SaveDocument& d) {
               d.bag[2].num = 1;
               d.favor[4] = 0;
               d.inlay[2][1].soul[7] = 1401;
               d.chars[2].hp = 1;
               d.chars[1].level = 20;
               d.chars[1].attr[5] = 1;
               d.sand = 0;
           })
        << QStringList{"通用 | 宝沙 | 65 | 0 | take",
                       "紫丞(12级) | 等级 | 12 | 20 | show",
                       "紫丞(12级) | 速度 | 15 | 1 | take",
                       "琴瑚(14级) | 体力 | 620 | 1 | take",
                       "琴瑚(14级) | 武器 孔8 | <未镶嵌> (未开) | 猲狙之魄 (未开) | take",
                       "好感度 | 紫丞&楼澈 | 99 | 0 | take",
                       "物品 | 金疮药 | 7 | 1 | take"};
}

void TestCompare::differences()
{
    QFETCH(SaveDocument, mine);
    QFETCH(SaveDocument, other);
    QFETCH(QStringList, expected);

    QCOMPARE(describe(compare::differences(mine, other, catalogue())), expected);
}

void TestCompare::takeApplies_data()
{
    QTest::addColumn<SaveDocument>("mine");
    QTest::addColumn<Change>("change"); // makes the other save from this one
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("label");
    QTest::addColumn<Change>("taken"); // what the take changes in this one
    QTest::addColumn<QString>("expected");

    // In the rows below the same function is often given twice, as the change that makes the other
    // save and as the effect of the take. They are split where the other save holds more than the
    // one take may bring.
    const SaveDocument mine = opened();
    const Change money = [](SaveDocument& d) {
        d.money = 999;
    };
    QTest::newRow("money") << mine << money << "通用"
                           << "金钱" << money << "修改 金钱:12345 -> 金钱:999 | log: ";
    // 0 is accepted here, while the first character's MP has to be within 1 to 999.
    const Change mp = [](SaveDocument& d) {
        d.chars[2].mp = 0;
    };
    QTest::newRow("a later character's MP, which no scan tests")
        << mine << mp << "琴瑚(14级)"
        << "真气" << mp << "修改 真气:280 -> 真气:0 | log: ";
    const Change attr = [](SaveDocument& d) {
        d.chars[1].attr[3] = 999;
    };
    QTest::newRow("the first character's attribute at its highest")
        << mine << attr << "紫丞(12级)"
        << "强壮" << attr << "修改 强壮:13 -> 强壮:999 | log: ";
    const Change points = [](SaveDocument& d) {
        d.chars[1].points = 40;
    };
    QTest::newRow("points") << mine << points << "紫丞(12级)"
                            << "附加技能点数" << points
                            << "修改 附加技能点数:6 -> 附加技能点数:40 | log: ";
    const Change favor = [](SaveDocument& d) {
        d.favor[2] = 77;
    };
    QTest::newRow("an affection") << mine << favor << "好感度"
                                  << "紫丞&璎珞" << favor
                                  << "修改 紫丞&璎珞:10 -> 紫丞&璎珞:77 | log: ";
    // Only the one socket takes both halves: the gem list would open the
    // sockets before it too, and an empty entry would keep the flag.
    QTest::newRow("a gem into a closed socket") << mine << Change([](SaveDocument& d) {
        d.inlay[1][1].soul[3] = 1402;
        d.inlay[1][1].opened[3] = 1;
        d.inlay[1][1].soul[4] = 1401;
    }) << "紫丞(12级)"
                                                << "武器 孔4" << Change([](SaveDocument& d) {
                                                       d.inlay[1][1].soul[3] = 1402;
                                                       d.inlay[1][1].opened[3] = 1;
                                                   })
                                                << "镶嵌 紫丞 武器 孔4 -> 狼之魄 | log: ";
    // The reverse case: gem and flag both go to 0 in one take, and the text says that the socket
    // is closed too.
    const Change emptied = [](SaveDocument& d) {
        d.inlay[1][1].soul[0] = 0;
        d.inlay[1][1].opened[0] = 0;
    };
    QTest::newRow("an emptied and closed socket")
        << mine << emptied << "紫丞(12级)"
        << "武器 孔1" << emptied << "镶嵌 紫丞 武器 孔1 -> <未镶嵌> (未开) | log: ";
    // The count comes over unchanged, even at 150, where the bulk recount refuses 100. The entry
    // is appended at row 3 and bagcount rises with it.
    QTest::newRow("an item added with the other's count")
        << mine << Change([](SaveDocument& d) {
               d.bag[3] = {102, 150};
               d.bagcount = 4;
           })
        << "物品"
        << "七弦琴" << Change([](SaveDocument& d) {
               d.bag[3] = {102, 150};
               d.bagcount = 4;
           })
        << "添加物品 : 七弦琴*150 | log: 添加物品 : 七弦琴*150";
    // Item changes are logged with the same text as the edit itself, while value and socket
    // changes leave the log part empty.
    const Change recount = [](SaveDocument& d) {
        d.bag[2].num = 1;
    };
    QTest::newRow("an item recounted") << mine << recount << "物品"
                                       << "金疮药" << recount
                                       << "更改物品:   金疮药*7   ->   金疮药*1 | log: "
                                          "更改物品:   金疮药*7   ->   金疮药*1";
    const Change uncatalogued = [](SaveDocument& d) {
        d.bag[1].num = 4;
    };
    QTest::newRow("an uncatalogued item recounted")
        << mine << uncatalogued << "物品"
        << "<ID 980>" << uncatalogued
        << "更改物品:   <ID 980>*2   ->   <ID 980>*4 | log: "
           "更改物品:   <ID 980>*2   ->   <ID 980>*4";
}

void TestCompare::takeApplies()
{
    QFETCH(SaveDocument, mine);
    QFETCH(Change, change);
    QFETCH(QString, group);
    QFETCH(QString, label);
    QFETCH(Change, taken);
    QFETCH(QString, expected);

    SaveDocument other = mine;
    change(other);
    SaveDocument after = mine;
    taken(after);
    // The difference is found through its texts, then taken against the same document it was
    // computed from.
    compare::Take take = compare::take(mine, catalogue(), differenceOf(mine, other, group, label),
                                       itemListWritten(mine));
    QCOMPARE(describe(take), expected);
    // Safe to unwrap at this point, since a refusal would have failed the text comparison above
    // and returned.
    const auto& edit = std::get<compare::Taken>(take).edit;
    SaveDocument document = mine;
    edit->apply(document);
    QVERIFY(document == after);
    // Undo must also give back bagcount and the flags, as the whole document is compared.
    edit->revert(document);
    QVERIFY(document == mine);
}

void TestCompare::takeRefused_data()
{
    QTest::addColumn<SaveDocument>("mine");
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("label");
    // Passed to take() as it is, without asking itemListWritten(), so a row can pretend that the
    // list is not written for a document where it would be.
    QTest::addColumn<bool>("written");
    QTest::addColumn<QString>("expected");

    const SaveDocument mine = opened();
    // 1000 is one past the range that the message names. The refusal belongs in a box, as for a
    // value typed in by hand, and points at no other entry.
    QTest::newRow("the first character's MP the scan would not find")
        << mine << Change([](SaveDocument& d) { d.chars[1].mp = 1000; }) << "紫丞(12级)"
        << "真气" << true << "box: 非法的数值\r\n真气: 1 - 999 | holder -1";
    QTest::newRow("a later character's HP of 0, which ends the characters")
        << mine << Change([](SaveDocument& d) { d.chars[2].hp = 0; }) << "琴瑚(14级)"
        << "体力" << true << "box: 非法的数值\r\n体力: 不能为0 | holder -1";
    // Affections depend on the item list being written, so the flag alone decides this row; the
    // value 1 itself is not the problem.
    QTest::newRow("an affection while the item list is not written")
        << mine << Change([](SaveDocument& d) { d.favor[1] = 1; }) << "好感度"
        << "紫丞&容仙" << false << "log: 此存档的物品列表不会写回，好感度不能修改. | holder -1";
    // Keeps the three opened entries and fills the rest with distinct ids from 5003 up. 七弦琴 is not
    // among them, so the take is an add and not a recount.
    SaveDocument full = opened();
    for (int i = full.bagcount; i < BagCapacity; ++i)
        full.bag[std::size_t(i)] = {5000 + i, 1};
    full.bagcount = BagCapacity;
    // Makes the file large enough for more entries. Otherwise the refusal could be about missing
    // space in the file instead of the full bag.
    full.saveimage.resize(full.saveimage.size() + std::size_t(BagCapacity) * 8);
    QTest::newRow("an add into a full bag") << full << Change([](SaveDocument& d) {
        d.bag[3] = {102, 7};
    }) << "物品"
                                            << "七弦琴" << true
                                            << "log: 物品数量已达上限1001，不能添加 [七弦琴]. | "
                                               "holder -1";
    // Has neither an entry nor a place for the list, so the add has nowhere to go.
    SaveDocument empty = opened();
    empty.bagcount = 0;
    empty.bagpos = 0;
    QTest::newRow("an add into an inventory without a row")
        << empty << Change([](SaveDocument& d) {
               d.bag[0] = {102, 7};
               d.bagcount = 1;
           })
        << "物品"
        << "七弦琴" << false << "log: 此存档的物品列表不会写回，不能添加物品. | holder -1";
    // 金疮药 is held in rows 2 and 3. The recount of row 2 is refused because of row 3, and that is
    // the holder the refusal reports.
    SaveDocument twice = opened();
    twice.bag[3] = {301, 9};
    twice.bagcount = 4;
    QTest::newRow("a recount of an item another entry holds too")
        << twice << Change([](SaveDocument& d) { d.bag[2].num = 1; }) << "物品"
        << "金疮药" << true << "log: 物品 [金疮药] 已经存在. | holder 3";
}

void TestCompare::takeRefused()
{
    QFETCH(SaveDocument, mine);
    QFETCH(Change, change);
    QFETCH(QString, group);
    QFETCH(QString, label);
    QFETCH(bool, written);
    QFETCH(QString, expected);

    SaveDocument other = mine;
    change(other);
    // Nothing is applied: a refused take has no edit, so its text is all there is to check.
    QCOMPARE(describe(compare::take(mine, catalogue(), differenceOf(mine, other, group, label),
                                    written)),
             expected);
}

// Two reasons lead to nothing: the difference is of a kind that is only shown, or this document
// already has the other's value. Neither is a refusal, so no message is expected.
void TestCompare::nothingToTake_data()
{
    QTest::addColumn<Change>("change"); // makes the other save from this one
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("label");
    QTest::addColumn<Change>("since"); // what changed in this one since the comparison

    const Change none = [](SaveDocument&) {
    };
    QTest::newRow("level") << Change([](SaveDocument& d) { d.chars[2].level = 15; }) << "琴瑚(14级)"
                           << "等级" << none;
    // Replacing 楠木琴 in the other save makes it an entry held only here. Taking it would mean
    // deleting the entry, which a take does not do.
    QTest::newRow("an entry only here") << Change([](SaveDocument& d) {
        d.bag[0] = {302, 3};
    }) << "物品"
                                        << "楠木琴" << none;
    QTest::newRow("an uncatalogued item only there") << Change([](SaveDocument& d) {
        d.bag[3] = {1234, 1};
        d.bagcount = 4;
    }) << "物品"
                                                     << "<ID 1234>" << none;
    QTest::newRow("a character only here")
        << Change([](SaveDocument& d) { d.charcount = 1; }) << "琴瑚(14级)"
        << "人物" << none;
    // The rows from here on use one function as both `change` and `since`: after the comparison
    // this document got the same value by another way.
    const Change money = [](SaveDocument& d) {
        d.money = 1;
    };
    QTest::newRow("money taken already") << money << "通用"
                                         << "金钱" << money;
    const Change socket = [](SaveDocument& d) {
        d.inlay[2][3].opened[7] = 1;
    };
    QTest::newRow("a socket taken already") << socket << "琴瑚(14级)"
                                            << "身部 孔8" << socket;
    // Without a check against the current bag, the item would be added a second time.
    const Change added = [](SaveDocument& d) {
        d.bag[3] = {102, 2};
        d.bagcount = 4;
    };
    QTest::newRow("an item added already") << added << "物品"
                                           << "七弦琴" << added;
    const Change recounted = [](SaveDocument& d) {
        d.bag[0].num = 9;
    };
    QTest::newRow("an item recounted already") << recounted << "物品"
                                               << "楠木琴" << recounted;
}

void TestCompare::nothingToTake()
{
    QFETCH(Change, change);
    QFETCH(QString, group);
    QFETCH(QString, label);
    QFETCH(Change, since);

    const SaveDocument mine = opened();
    SaveDocument other = mine;
    change(other);
    // Computed before `since` runs, so the difference is out of date when it is taken, like a list
    // still on screen after an edit.
    const Difference difference = differenceOf(mine, other, group, label);
    SaveDocument now = mine;
    since(now);
    // The list counts as written here, which rules out a refusal for that reason and leaves the
    // state of the document to decide.
    QCOMPARE(describe(compare::take(now, catalogue(), difference, true)), QString("nothing"));
}

// Taking every group leaves only what is shown and never taken, and undoing
// every take in reverse gives back the document exactly.
void TestCompare::takingAllLeavesWhatCannotBeTaken()
{
    const SaveDocument mine = opened();
    SaveDocument other = mine;
    other.money = 1;
    other.sand = 2;
    // Replaces the whole record, with level 40 among the values. The level is the one value that
    // must not come over, which the restored line in `expected` states.
    other.chars[1] = charrec{900, 800, 159284, {0, 1, 2, 3, 4, 5}, 60, 40};
    // Covers sockets whose gem changes, whose flag changes and where both do; socket 2 gains a gem
    // while it is closed.
    other.inlay[1][1] = inlayrec{{1402, 1402, 0, 0, 0, 0, 0, 1401}, {1, 0, 1, 1, 1, 1, 1, 1}};
    other.inlay[1][4].opened = {1, 1, 1, 1, 1, 1, 1, 1};
    other.favor = {0, 1, 2, 3, 4};
    other.bag[0] = {302, 5};
    other.bag[1] = {980, 6};
    other.bag[2] = {301, 1};
    other.bag[3] = {102, 2};
    other.bagcount = 4;
    // Drops the second character from the other save, so it shows up as held only here and none of
    // its values are compared.
    other.charcount = 1;

    SaveDocument document = mine;
    // Changes `document` step by step while `mine` stays untouched as the reference for the undo
    // at the end.
    const auto edits = takeAll(document, other);
    // Three rows remain, each marked "show": the level, the character only held here and the item
    // only held here.
    QCOMPARE(
        describe(compare::differences(document, other, catalogue())),
        (QStringList{"紫丞(12级) | 等级 | 12 | 40 | show",
                     "琴瑚(14级) | 人物 | 琴瑚(14级) | — | show", "物品 | 楠木琴 | 3 | — | show"}));
    SaveDocument expected = mine;
    expected.money = other.money;
    expected.sand = other.sand;
    expected.chars[1] = other.chars[1];
    expected.chars[1].level = mine.chars[1].level;
    expected.inlay[1] = other.inlay[1];
    expected.favor = other.favor;
    expected.bag[1].num = 6;
    expected.bag[2].num = 1;
    // Added items go behind the existing entries in the other save's order: 302 to row 3, 102 to
    // row 4. Row 0 keeps 楠木琴, so this bag ends with five entries against the other's four.
    expected.bag[3] = {302, 5};
    expected.bag[4] = {102, 2};
    expected.bagcount = 5;
    QVERIFY(document == expected);
    // Last to first, because each edit remembers the state that the one before it left. In the
    // other order the added entries would be removed while later ones still follow them.
    for (auto edit = edits.rbegin(); edit != edits.rend(); ++edit)
        (*edit)->revert(document);
    QVERIFY(document == mine);
}

void TestCompare::takeAllIsOneEdit_data()
{
    QTest::addColumn<SaveDocument>("mine");
    QTest::addColumn<QString>("group");
    QTest::addColumn<Change>("taken"); // what the take changes in this one
    QTest::addColumn<QString>("expected");

    const SaveDocument mine = opened();
    // The four changes lie in three groups, and only the two item changes have log lines, joined
    // by a line break in the order they were taken.
    const Change all = [](SaveDocument& d) {
        d.money = 1;
        d.chars[2].mp = 2;
        d.bag[2].num = 3;
        d.bag[3] = {102, 4};
        d.bagcount = 4;
    };
    // An empty group name stands for all groups, and the edit is then called 全部差异 instead of
    // naming one.
    QTest::newRow("every difference")
        << mine << QString() << all
        << "采用 全部差异 | log: 更改物品:   金疮药*7   ->   金疮药*3\n添加物品 : 七弦琴*4";
    QTest::newRow("a group's") << mine << "琴瑚(14级)"
                               << Change([](SaveDocument& d) { d.chars[2].mp = 2; })
                               << "采用 琴瑚(14级) 的差异 | log: ";
    SaveDocument twice = opened();
    twice.bag[3] = {301, 9};
    twice.bagcount = 4;
    // The money comes before the items and is taken first. The refused recount of 金疮药 must then
    // undo it, as taking all is done as a whole or not at all.
    QTest::newRow("refused after a value taken")
        << twice << QString() << Change([](SaveDocument&) {})
        << "log: 物品 [金疮药] 已经存在. | holder 3";
    // Both items held twice: each recount is refused, and the first refusal is told.
    SaveDocument twoRefused = twice;
    twoRefused.bag[4] = {102, 1};
    twoRefused.bag[5] = {102, 2};
    twoRefused.bagcount = 6;
    QTest::newRow("refused twice") << twoRefused << QString() << Change([](SaveDocument&) {})
                                   << "log: 物品 [金疮药] 已经存在. | holder 3";
    // The other save changes the second character but not the first, so this group has nothing.
    // That is told apart from a refusal.
    QTest::newRow("a group without a difference")
        << mine << "紫丞(12级)" << Change([](SaveDocument&) {}) << "nothing";
}

// The other save: the money, a value of the second character and two items
// changed.
void TestCompare::takeAllIsOneEdit()
{
    QFETCH(SaveDocument, mine);
    QFETCH(QString, group);
    QFETCH(Change, taken);
    QFETCH(QString, expected);

    // Derived from the row's own document. With bagcount set to 4, further entries of `mine` are
    // past the other's count and do not take part.
    SaveDocument other = mine;
    other.money = 1;
    other.chars[2].mp = 2;
    other.bag[2] = {301, 3};
    other.bag[3] = {102, 4};
    other.bagcount = 4;
    const compare::Take take =
        compare::takeAll(mine, catalogue(), compare::differences(mine, other, catalogue()), group,
                         itemListWritten(mine));
    QCOMPARE(describe(take), expected);
    const auto* edit = std::get_if<compare::Taken>(&take);
    // Rows that end in a refusal or in nothing stop here, so their `taken` function is a
    // placeholder and is not called.
    if (!edit)
        return;
    SaveDocument after = mine;
    taken(after);
    SaveDocument document = mine;
    // One apply brings in every part and one revert takes them all back, which is what makes it a
    // single step for undo.
    edit->edit->apply(document);
    QVERIFY(document == after);
    edit->edit->revert(document);
    QVERIFY(document == mine);
}

// The takes are made on the document itself: taken or refused, it is left
// exactly as it was.
void TestCompare::takeAllLeavesMineAsItWas_data()
{
    // Uses the same rows, refusals included. Those matter most here, as parts taken before the
    // refusal have to be rolled back. The test reads just two of the four columns.
    takeAllIsOneEdit_data();
}

void TestCompare::takeAllLeavesMineAsItWas()
{
    QFETCH(SaveDocument, mine);
    QFETCH(QString, group);

    SaveDocument other = mine;
    other.money = 1;
    other.chars[2].mp = 2;
    other.bag[2] = {301, 3};
    other.bag[3] = {102, 4};
    other.bagcount = 4;
    const SaveDocument before = mine;
    // The result is dropped on purpose; only the effect on `mine` is of interest. A successful
    // take must leave it unchanged as well, since its edit has not been applied yet.
    compare::takeAll(mine, catalogue(), compare::differences(mine, other, catalogue()), group,
                     itemListWritten(mine));
    QVERIFY(mine == before);
}

void TestCompare::takeableOfListsOneGroup()
{
    const SaveDocument mine = opened();
    // Spreads changes over both characters and the items, and adds two that are only shown: the
    // level, and 楠木琴 missing in the other save.
    SaveDocument other = mine;
    other.chars[1].level = 13;
    other.chars[1].hp = 501;
    other.chars[2].hp = 621;
    other.inlay[1][5].soul[0] = 1401;
    other.bag[0] = {302, 1};

    const auto all = compare::differences(mine, other, catalogue());
    // Leaves out the level, which is in the group but cannot be taken, and the other character's
    // 体力, which has the same label in another group.
    QCOMPARE(describe(compare::takeableOf(all, u"紫丞(12级)")),
             (QStringList{"紫丞(12级) | 体力 | 500 | 501 | take",
                          "紫丞(12级) | 戒指 孔1 | <未镶嵌> (未开) | 猲狙之魄 (未开) | take"}));
    QCOMPARE(describe(compare::takeableOf(all, compare::texts::Items)),
             QStringList{"物品 | 止血草 | — | 1 | take"});
    // A group without differences gives an empty list, not an error.
    QCOMPARE(describe(compare::takeableOf(all, compare::texts::General)), QStringList());
}

// Runs the slots without an application object. The generated moc code follows, because the test
// class is declared in this source file.
QTEST_APPLESS_MAIN(TestCompare)
#include "tst_compare.moc"
