// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/bulk.h"
#include "editing/inventory.h"
#include "editing/values.h"
#include "saveformat/savelayout.h"
#include "support/editingdocuments.h"

#include <QTest>
#include <functional>

using Run = std::function<bulk::Outcome(const SaveDocument&)>;
using MakeEdit = std::function<std::unique_ptr<editing::Edit>(const SaveDocument&)>;
// Runs bulk operations on small made-up save documents and checks what they report, what their
// edit changes and whether undo gives the document back. Data functions store a Run, a closure
// that gets its document later, so one set of columns serves different operations.
// checkOperation() calls the Run, compares the outcome as text from describe(), then applies,
// reverts and applies the edit again. The remade tests build an edit on opened() and replay it on
// a document that has changed since. Documents are built by value, so rows share nothing but the
// constant catalogue.
Q_DECLARE_METATYPE(SaveDocument)
Q_DECLARE_METATYPE(Run)

namespace {

constexpr int Qin = 1;    // 琴类
constexpr int Blades = 3; // 双刀, which the inventory lacks
constexpr int Goods = 10; // 道具
// Gem entries count from 1, so 0 is free to mean an emptied socket. With three gems in the
// catalogue, entry 1 is 猲狙之魄, entry 3 is 虎之魄 and entry 4 is already past the list.
constexpr int NoGem = 0;

// Three 琴 (an id on two rows), two 球, one 道具, the gem rows where the gem
// list expects them (three gems), and trinkets in between.
const Catalogue& catalogue()
{
    // Built once on first use and constant afterwards. The reference handed out stays valid for
    // the whole run, which the closures and edits made from it rely on.
    static const Catalogue rows = [] {
        const QString desc = QStringLiteral("说明");
        QVector<itemtype2> items{
            {101, 1, QStringLiteral("楠木琴"), desc}, {102, 1, QStringLiteral("七弦琴"), desc},
            {103, 1, QStringLiteral("桐木琴"), desc}, {102, 1, QStringLiteral("天光"), desc},
            {301, 2, QStringLiteral("铜铃球"), desc}, {302, 2, QStringLiteral("银丝球"), desc},
            {501, 10, QStringLiteral("金疮药"), desc}};
        constexpr int Trinkets = 8;
        // Fills up to the row where gems start; with one filler too few or too many, gem entry 1
        // would no longer be 猲狙之魄. The size is read before the append, so the first filler, at row
        // 7, gets id 6007 and the name 饰品7. The fillers have a kind of their own, which keeps them
        // out of the operations on 琴, 双刀 and 道具.
        while (items.size() < catalog::FirstGemRow)
            items.append({int32_t(6000 + items.size()), Trinkets,
                          QStringLiteral("饰品%1").arg(items.size()), desc});
        items.append({1401, 9, QStringLiteral("猲狙之魄"), QStringLiteral("增加攻击时的伤害5%")});
        items.append({1402, 9, QStringLiteral("狼之魄"), desc});
        items.append({1403, 9, QStringLiteral("虎之魄"), desc});
        return Catalogue{items, int32_t(items.size())};
    }();
    return rows;
}

// Three characters, the second with gems in three slots (socket 3 open in
// them, with closed sockets before it in 腿部), and four entries (one the
// catalogue lacks), with room in the file for a few more.
SaveDocument opened()
{
    SaveDocument document = openedDocument(); // 楠木琴, one the catalogue lacks, 铜铃球
    document.charcount = 3;
    // The fifth attribute is already 99, so setting all five to 99 has four changes to make.
    // Element 0 of the array is unused padding, as attributes count from 1.
    document.chars[3] = charrec{700, 310, 238572, {0, 31, 32, 33, 34, 99}, 7, 16};
    // Characters and slots count from 1 here, but the eight gems and flags inside a slot count
    // from 0: socket 3 is soul[2] and opened[2].
    document.inlay[2][1] = inlayrec{{1401, 0, 0, 0, 0, 0, 0, 0}, {1, 1, 1, 0, 0, 0, 0, 0}};
    document.inlay[2][3] = inlayrec{{0, 0, 1402, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 0, 0, 0, 0}};
    // No gem at all, and socket 3 open while sockets 1 and 2 are closed. This is the slot that
    // shows whether an operation on socket 3 opens the ones before it.
    document.inlay[2][4] = inlayrec{{0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0, 0, 0}};
    // Already at 5, the count the recount rows use, so a recount to 5 must pass it over. It is
    // also the one 道具 of the catalogue, which makes that kind fully held.
    document.bag[3] = {501, 5}; // 金疮药
    document.bagcount = 4;
    // Has to follow the change of bagcount, because the room asked for is counted beyond the
    // entries the bag already lists.
    fitImage(document, RoomForMore);
    return document;
}

// Any document changed, beside the overload below that changes the opened one.
using ::changed;

// Starts from a fresh opened() on each call, so the changes of one row cannot leak into the next.
SaveDocument changed(const Change& change)
{
    return changed(opened(), change);
}

// A bag at its capacity, none of its items in the catalogue.
SaveDocument fullBag()
{
    return changed([](SaveDocument& d) {
        // Ids from 20000 up are all different and match no catalogue row. An add is therefore
        // stopped by the capacity and not by an item that is already held.
        for (int i = 0; i < BagCapacity; ++i)
            d.bag[std::size_t(i)] = {20000 + i, 1};
        d.bagcount = BagCapacity;
        fitImage(d, RoomForMore);
    });
}

// More entries than the bag takes: the writer leaves the item list alone.
SaveDocument overflowing()
{
    // Only the flag differs from a full bag: bagcount stays at the capacity, so the refusal these
    // rows expect must come from the flag.
    return changed(fullBag(), [](SaveDocument& d) { d.bagoverflow = true; });
}

void setAttributes(charrec& character, int32_t value)
{
    // Leaves element 0 alone. The expected document is compared as a whole, so a stray write there
    // would fail the test.
    for (int a = 1; a <= savelayout::AttributeCount; ++a)
        character.attr[std::size_t(a)] = value;
}

// Character `to` takes every value of `from` that the tree edits.
void copyValues(charrec& to, const charrec& from)
{
    // Level and file position stay with the target character. What is copied makes eight values:
    // HP, MP, five attributes and the points, the 8 that the copy summaries report.
    to.hp = from.hp;
    to.mp = from.mp;
    to.attr = from.attr;
    to.points = from.points;
}

// What the operation made, one line each, so that a mismatch shows in full.
QStringList describe(const bulk::Outcome& outcome)
{
    // The two prefixes keep a refusal of the whole operation apart from a made one that logged
    // trouble: the first gives a single "log refusal: " or "box: " line, the second "log: " lines
    // between an edit and a summary.
    if (const auto* refused = std::get_if<bulk::Refused>(&outcome))
        return {(refused->inBox ? QStringLiteral("box: ") : QStringLiteral("log refusal: ")) +
                refused->text};
    const auto& made = std::get<bulk::Operation>(outcome);
    // An operation with nothing to change is still an Operation, with a null edit and a summary
    // that says why; it prints as "edit: none".
    QStringList lines{QStringLiteral("edit: ") +
                      (made.edit ? made.edit->text() : QStringLiteral("none"))};
    for (const QString& line : made.logLines)
        lines.append(QStringLiteral("log: ") + line);
    lines.append(QStringLiteral("summary: ") + made.summary);
    return lines;
}

QString describe(const editing::Remade& remade)
{
    return remade.edit->text() + QStringLiteral(" | log: ") + remade.logLine;
}

QString describe(const editing::Replay& replay)
{
    // A replay is either remade or skipped. Should it ever hold something else, std::get below
    // throws and the test fails instead of printing a wrong reason.
    if (const auto* remade = std::get_if<editing::Remade>(&replay))
        return describe(*remade);
    return QStringLiteral("skipped: ") + std::get<editing::Skipped>(replay).reason;
}

void addColumns()
{
    // Rows must stream their values in this order and with these types. The helpers below return
    // Run and not a bare lambda for that reason: the streamed type has to be the one declared for
    // the column.
    QTest::addColumn<Run>("run");
    QTest::addColumn<SaveDocument>("document");
    QTest::addColumn<SaveDocument>("expected");
    QTest::addColumn<QStringList>("outcome");
}

// The outcome as a whole; the edit makes `expected` of the document, its
// undo gives back exactly the document, its redo `expected` again. With no
// edit, `expected` is the document.
void checkOperation()
{
    QFETCH(Run, run);
    QFETCH(SaveDocument, document);
    QFETCH(SaveDocument, expected);
    QFETCH(QStringList, outcome);

    // The operation only reads the document and hands back an edit; nothing changes until apply()
    // is called on a copy below.
    const bulk::Outcome made = run(document);
    // Compared first, so that a wrong outcome shows its text before any document is compared. A
    // failed QCOMPARE returns from this helper only, which is enough because the slots that call
    // it do nothing afterwards.
    QCOMPARE(describe(made), outcome);
    const auto* operation = std::get_if<bulk::Operation>(&made);
    // Covers a refusal and an operation without an edit. There is nothing to apply, so the row
    // itself must name the same document twice.
    if (!operation || !operation->edit) {
        QCOMPARE(document, expected);
        return;
    }
    SaveDocument edited = document;
    operation->edit->apply(edited);
    QCOMPARE(edited, expected);
    operation->edit->revert(edited);
    QCOMPARE(edited, document);
    // A second apply on the reverted document catches an edit that uses up its stored values on
    // the first apply or revert.
    operation->edit->apply(edited);
    QCOMPARE(edited, expected);
}

// Without a kind every entry is meant, also one the catalogue lacks and which therefore has no
// kind. With a kind, such an entry is passed over.
Run setCounts(int count, std::optional<int> kind = std::nullopt)
{
    // Captures by value, here and in the helpers below, because the closure is stored in a test
    // row and called long after the arguments are gone.
    return [=](const SaveDocument& d) {
        return bulk::setCounts(d, catalogue(), count, kind);
    };
}

Run addKind(int kind, int count)
{
    return [=](const SaveDocument& d) {
        return bulk::addKind(d, catalogue(), kind, count);
    };
}

// Character, socket and gem entry all count from 1. For example (2, 3, 1) puts 1401 into soul[2]
// of those slots of character 2 that have socket 3 open.
Run setGemInSocket(int k, int socket, int entry)
{
    return [=](const SaveDocument& d) {
        return bulk::setGemInSocket(d, catalogue(), k, socket, entry);
    };
}

// Unlike the single-socket operation this one does not ask which sockets are open: a gem opens
// each socket it goes into, while NoGem leaves the flags as they are.
Run setGemEverywhere(int k, int entry)
{
    return [=](const SaveDocument& d) {
        return bulk::setGemEverywhere(d, catalogue(), k, entry);
    };
}

Run copySlot(int fromK, int fromSlot, int toK, int toSlot)
{
    return [=](const SaveDocument& d) {
        return bulk::copySlot(d, fromK, fromSlot, toK, toSlot);
    };
}

// The allowed range depends on the character: the rows expect 0 and 1000 refused for character 1,
// while character 2 may go to 0.
Run setAttributesTo(int k, int32_t value)
{
    return [=](const SaveDocument& d) {
        return bulk::setAttributes(d, k, value);
    };
}

Run copyCharacter(int fromK, int toK)
{
    return [=](const SaveDocument& d) {
        return bulk::copyCharacter(d, fromK, toK);
    };
}

// Takes the edit out of the outcome. Meant for runs that succeed: a refusal makes std::get throw,
// and an operation without changes would give a null edit.
MakeEdit bulkEdit(const Run& run)
{
    return [run](const SaveDocument& d) -> std::unique_ptr<editing::Edit> {
        return std::move(std::get<bulk::Operation>(run(d)).edit);
    };
}

// The replace button's click, with the caption it shows on `d`.
MakeEdit replaceEntry(int k, int row, int count)
{
    return [=](const SaveDocument& d) {
        // The row counts from 0 and picks one particular row, not an id. Rows 1 and 3 both hold id
        // 102, so the chosen name can differ from the one a lookup by id would find.
        const itemtype2& chosen = catalogue().itemlist[row];
        // The caption is worked out from the document passed in, so it shows the entry as it
        // stands when this edit is made, after the edits before it.
        const QString preview = inventory::previewCaption(
            inventory::shownRow(catalogue(), d.bag[std::size_t(k)], {}), chosen.name, count);
        return std::make_unique<inventory::ReplaceEntry>(d, k, chosen, count, preview);
    };
}

} // namespace

// Qt Test runs the private slots in order and calls the slot with the _data suffix first to fill
// the rows. The three slots that only call checkOperation() differ in nothing but their rows.
class TestBulk : public QObject {
    Q_OBJECT

private slots:
    void inventory_data();
    void inventory() { checkOperation(); }
    void sockets_data();
    void sockets() { checkOperation(); }
    void gemPlans_data();
    void gemPlans();
    void values_data();
    void values() { checkOperation(); }
    void remade_data();
    void remade();
    void laterEditsNameEntriesAsTheListShowsThem();
    void partsOfOnePlaceRevertedInReverseOrder();
};

void TestBulk::inventory_data()
{
    addColumns();
    const SaveDocument document = opened();

    // Three of four entries change, since 金疮药 is at 5 already. The entry with id 9999 is recounted
    // as well and is named by its id.
    QTest::newRow("every count, one entry already at it")
        << setCounts(5) << document << changed([](SaveDocument& d) {
               d.bag[0].num = 5;
               d.bag[1].num = 5;
               d.bag[2].num = 5;
           })
        << QStringList{"edit: 所有物品数量改为5", "log: 更改物品:   楠木琴*3   ->   楠木琴*5",
                       "log: 更改物品:   <ID 9999>*2   ->   <ID 9999>*5",
                       "log: 更改物品:   铜铃球*7   ->   铜铃球*5",
                       "summary: 所有物品数量改为5：共3处修改"};
    // 楠木琴 is the only 琴 held. The uncatalogued entry keeps its 2, as no catalogue row gives it a
    // kind.
    QTest::newRow("the counts of one kind")
        << setCounts(9, Qin) << document << changed([](SaveDocument& d) { d.bag[0].num = 9; })
        << QStringList{"edit: 琴类物品数量改为9", "log: 更改物品:   楠木琴*3   ->   楠木琴*9",
                       "summary: 琴类物品数量改为9：共1处修改"};
    QTest::newRow("a kind the inventory lacks")
        << setCounts(5, Blades) << document << document
        << QStringList{"edit: none", "summary: 双刀物品数量改为5：没有需要修改的"};
    QTest::newRow("a kind already at the count")
        << setCounts(5, Goods) << document << document
        << QStringList{"edit: none", "summary: 道具物品数量改为5：没有需要修改的"};
    const SaveDocument twoOfOneId = changed([](SaveDocument& d) {
        d.bag[4] = {301, 1};
        d.bagcount = 5;
    });
    // Id 301 sits in rows 2 and 4, so a recount of either finds the item held elsewhere and is
    // refused, giving the same log line twice. A refused recount does not stop the rest, unlike a
    // refused add, and the summary counts just the 2 that were made.
    QTest::newRow("two entries of one id: each recount refused, the others made")
        << setCounts(5) << twoOfOneId
        << changed(twoOfOneId,
                   [](SaveDocument& d) {
                       d.bag[0].num = 5;
                       d.bag[1].num = 5;
                   })
        << QStringList{"edit: 所有物品数量改为5",
                       "log: 更改物品:   楠木琴*3   ->   楠木琴*5",
                       "log: 更改物品:   <ID 9999>*2   ->   <ID 9999>*5",
                       "log: 物品 [铜铃球] 已经存在.",
                       "log: 物品 [铜铃球] 已经存在.",
                       "summary: 所有物品数量改为5：共2处修改"};
    QTest::newRow("counts of a list the writer leaves alone")
        << setCounts(5) << overflowing() << overflowing()
        << QStringList{"log refusal: 此存档物品超过1001件，物品列表不能修改."};
    QTest::newRow("a count past the count list")
        << setCounts(100) << document << document << QStringList{"box: 非法的数值"};

    // 101 is held, which leaves 102 and 103. The fourth 琴 row repeats id 102 and must not add it
    // again; the item is logged under the name of its first row, 七弦琴.
    QTest::newRow("every item of a kind the inventory lacks, an id on two rows once")
        << addKind(Qin, 5) << document << changed([](SaveDocument& d) {
               d.bag[4] = {102, 5};
               d.bag[5] = {103, 5};
               d.bagcount = 6;
           })
        << QStringList{"edit: 添加全部琴类物品 ×5", "log: 添加物品 : 七弦琴*5",
                       "log: 添加物品 : 桐木琴*5", "summary: 添加全部琴类物品 ×5：共添加2件"};
    const SaveDocument roomForOne = changed([](SaveDocument& d) { fitImage(d, 1); });
    // The file has room for one entry beyond the four listed. 102 takes it, 103 is refused and
    // ends the run, and the add already made stays in the edit, so undo has to take back exactly
    // one entry.
    QTest::newRow("a list that fits only partly: the add that runs past the file stops it")
        << addKind(Qin, 5) << roomForOne
        << changed(roomForOne,
                   [](SaveDocument& d) {
                       d.bag[4] = {102, 5};
                       d.bagcount = 5;
                   })
        << QStringList{"edit: 添加全部琴类物品 ×5", "log: 添加物品 : 七弦琴*5",
                       "log: 存档中没有空间再添加物品 [桐木琴].",
                       "summary: 添加全部琴类物品 ×5：添加了1件，然后停止"};
    // Stopping at the first refusal leaves one log line for 楠木琴 instead of one for each missing 琴.
    // Nothing was added, so there is no edit either.
    QTest::newRow("a full bag: the first add stops it")
        << addKind(Qin, 5) << fullBag() << fullBag()
        << QStringList{"edit: none", "log: 物品数量已达上限1001，不能添加 [楠木琴].",
                       "summary: 添加全部琴类物品 ×5：添加了0件，然后停止"};
    QTest::newRow("a kind the inventory holds whole")
        << addKind(Goods, 5) << document << document
        << QStringList{"edit: none", "summary: 添加全部道具物品 ×5：没有需要添加的物品"};
    QTest::newRow("a kind the catalogue lacks")
        << addKind(Blades, 5) << document << document
        << QStringList{"edit: none", "summary: 添加全部双刀物品 ×5：没有需要添加的物品"};
    const SaveDocument noRow = changed([](SaveDocument& d) { d.bagcount = 0; });
    // This is refused as a whole, before any single add is tried: no edit, no summary, just the
    // reason.
    QTest::newRow("adds to an inventory without a row")
        << addKind(Qin, 5) << noRow << noRow
        << QStringList{"log refusal: 此存档的物品列表不会写回，不能添加物品."};
    QTest::newRow("adds to a list the writer leaves alone")
        << addKind(Qin, 5) << overflowing() << overflowing()
        << QStringList{"log refusal: 此存档物品超过1001件，物品列表不能修改."};
    QTest::newRow("adds of a count below the count list")
        << addKind(Qin, 0) << document << document << QStringList{"box: 非法的数值"};
}

void TestBulk::sockets_data()
{
    addColumns();
    const SaveDocument document = opened();

    // Slots 1, 3 and 4 have socket 3 open. That is three gems, of which slot 3's replaces 1402,
    // plus the flags of sockets 1 and 2 in slot 4: 5 changes.
    QTest::newRow("a gem into one socket where it is open, opening those before it")
        << setGemInSocket(2, 3, 1) << document << changed([](SaveDocument& d) {
               d.inlay[2][1].soul[2] = 1401;
               d.inlay[2][3].soul[2] = 1401;
               d.inlay[2][4].soul[2] = 1401;
               d.inlay[2][4].opened[0] = 1;
               d.inlay[2][4].opened[1] = 1;
           })
        << QStringList{"edit: 镶嵌 琴瑚 各装备 孔3 -> 猲狙之魄",
                       "summary: 镶嵌 琴瑚 各装备 孔3 -> 猲狙之魄：共5处修改"};
    // Only slot 3 holds a gem in socket 3, so one change is left. Slot 4 is not opened further,
    // because emptying a socket touches no flag.
    QTest::newRow("no gem into one socket, the flags kept")
        << setGemInSocket(2, 3, NoGem) << document
        << changed([](SaveDocument& d) { d.inlay[2][3].soul[2] = 0; })
        << QStringList{"edit: 镶嵌 琴瑚 各装备 孔3 -> <未镶嵌>",
                       "summary: 镶嵌 琴瑚 各装备 孔3 -> <未镶嵌>：共1处修改"};
    // The widest open slot is slot 3 with sockets 1 to 4, so socket 5 has no candidate and no slot
    // is opened for it.
    QTest::newRow("a socket no slot has open")
        << setGemInSocket(2, 5, 1) << document << document
        << QStringList{"edit: none",
                       "summary: 镶嵌 琴瑚 各装备 孔5 -> 猲狙之魄：没有开了孔5的装备"};
    QTest::newRow("a character the save lacks")
        << setGemInSocket(4, 3, 1) << document << document
        << QStringList{"edit: none", "summary: 镶嵌 容仙 各装备 孔3 -> 猲狙之魄：没有这个人物"};
    // Entry 4 is one past the three gems. It has no name, so the texts show nothing between the
    // arrow and the colon.
    QTest::newRow("a gem the gem list lacks")
        << setGemInSocket(2, 3, 4) << document << document
        << QStringList{"edit: none", "summary: 镶嵌 琴瑚 各装备 孔3 -> ：物品目录中没有这个晶魄"};

    // Five slots of eight sockets make 40. Slot 3's socket 3 already is open with 1402 in it,
    // which leaves 39; a socket whose gem and flag both change counts once.
    QTest::newRow("a gem into every socket, opening them all")
        << setGemEverywhere(2, 2) << document << changed([](SaveDocument& d) {
               for (int j = 1; j <= EquipmentSlots; ++j)
                   d.inlay[2][std::size_t(j)] = inlayrec{
                       {1402, 1402, 1402, 1402, 1402, 1402, 1402, 1402}, {1, 1, 1, 1, 1, 1, 1, 1}};
           })
        << QStringList{"edit: 镶嵌 琴瑚 全部装备 全部孔 -> 狼之魄",
                       "summary: 镶嵌 琴瑚 全部装备 全部孔 -> 狼之魄：共39处修改"};
    QTest::newRow("no gem into every socket, the flags kept")
        << setGemEverywhere(2, NoGem) << document << changed([](SaveDocument& d) {
               d.inlay[2][1].soul[0] = 0;
               d.inlay[2][3].soul[2] = 0;
           })
        << QStringList{"edit: 镶嵌 琴瑚 全部装备 全部孔 -> <未镶嵌>",
                       "summary: 镶嵌 琴瑚 全部装备 全部孔 -> <未镶嵌>：共2处修改"};
    QTest::newRow("no gem into a character without gems")
        << setGemEverywhere(1, NoGem) << document << document
        << QStringList{"edit: none",
                       "summary: 镶嵌 紫丞 全部装备 全部孔 -> <未镶嵌>：没有需要修改的"};

    // The target slot starts empty and closed. Socket 1 gets gem and flag, sockets 2 and 3 just
    // the flag: three sockets, three changes.
    QTest::newRow("a slot copied to another character's")
        << copySlot(2, 1, 3, 1) << document
        << changed([](SaveDocument& d) { d.inlay[3][1] = d.inlay[2][1]; })
        << QStringList{"edit: 复制镶嵌 琴瑚 武器 -> 鹰涯 武器",
                       "summary: 复制镶嵌 琴瑚 武器 -> 鹰涯 武器：共3处修改"};
    // Socket 1 loses 1401, socket 3 gains 1402 and socket 4 is opened. Sockets 1 to 3 are open on
    // both sides, so their flags add nothing to the 3.
    QTest::newRow("a slot copied to another slot, gems and flags")
        << copySlot(2, 3, 2, 1) << document
        << changed([](SaveDocument& d) { d.inlay[2][1] = d.inlay[2][3]; })
        << QStringList{"edit: 复制镶嵌 琴瑚 身部 -> 琴瑚 武器",
                       "summary: 复制镶嵌 琴瑚 身部 -> 琴瑚 武器：共3处修改"};
    QTest::newRow("a slot copied onto itself")
        << copySlot(2, 1, 2, 1) << document << document
        << QStringList{"edit: none", "summary: 复制镶嵌 琴瑚 武器 -> 琴瑚 武器：没有需要修改的"};
    QTest::newRow("a slot copied to a character the save lacks")
        << copySlot(2, 1, 4, 1) << document << document
        << QStringList{"edit: none", "summary: 复制镶嵌 琴瑚 武器 -> 容仙 武器：没有这个人物"};
    // Slots run from 1 to 5. Slot 6 has no name of its own and appears as 装备6, and the operation
    // ends with a reason instead of reading past the slots.
    QTest::newRow("a slot that does not exist")
        << copySlot(2, 6, 3, 1) << document << document
        << QStringList{"edit: none", "summary: 复制镶嵌 琴瑚 装备6 -> 鹰涯 武器：没有这个装备"};
}

// What a gem operation will set, as its dialog names it before it acts.
void TestBulk::gemPlans_data()
{
    QTest::addColumn<QString>("plan");
    QTest::addColumn<QString>("expected");
    const SaveDocument document = opened();

    // The plan counts the sockets that will hold the gem, 3, not the changes. The operation itself
    // reports 5 for the same arguments, as it also opens two sockets in slot 4.
    QTest::newRow("one socket, open in three slots")
        << bulk::gemInSocketPlan(document, catalogue(), 2, 3, 1)
        << QStringLiteral("琴瑚 各装备的孔3镶嵌 猲狙之魄：共3个孔");
    QTest::newRow("no gem into one socket")
        << bulk::gemInSocketPlan(document, catalogue(), 2, 3, NoGem)
        << QStringLiteral("琴瑚 各装备的孔3镶嵌 <未镶嵌>：共3个孔");
    QTest::newRow("a socket no slot has open")
        << bulk::gemInSocketPlan(document, catalogue(), 2, 5, 1)
        << QStringLiteral("琴瑚 各装备的孔5镶嵌 猲狙之魄：没有开了孔5的装备");
    // Takes no document, so the number is the full 5 times 8 whatever the sockets hold now.
    QTest::newRow("every socket of a character without gems")
        << bulk::gemEverywherePlan(catalogue(), 1, 2)
        << QStringLiteral("紫丞 全部装备的全部孔镶嵌 狼之魄：共40个孔");
}

void TestBulk::gemPlans()
{
    QFETCH(QString, plan);
    QFETCH(QString, expected);
    QCOMPARE(plan, expected);
}

void TestBulk::values_data()
{
    addColumns();
    const SaveDocument document = opened();

    QTest::newRow("a later character's attributes")
        << setAttributesTo(2, 99) << document
        << changed([](SaveDocument& d) { setAttributes(d.chars[2], 99); })
        << QStringList{"edit: 修改 琴瑚 五项属性 -> 99",
                       "summary: 修改 琴瑚 五项属性 -> 99：共5处修改"};
    // One attribute is 99 from the start, so 4 of 5 are changed and undo must leave that one at
    // 99.
    QTest::newRow("attributes, one already at the value")
        << setAttributesTo(3, 99) << document
        << changed([](SaveDocument& d) { setAttributes(d.chars[3], 99); })
        << QStringList{"edit: 修改 鹰涯 五项属性 -> 99",
                       "summary: 修改 鹰涯 五项属性 -> 99：共4处修改"};
    QTest::newRow("the first character's attributes at their highest")
        << setAttributesTo(1, 999) << document
        << changed([](SaveDocument& d) { setAttributes(d.chars[1], 999); })
        << QStringList{"edit: 修改 紫丞 五项属性 -> 999",
                       "summary: 修改 紫丞 五项属性 -> 999：共5处修改"};
    QTest::newRow("the first character's attributes past their highest")
        << setAttributesTo(1, 1000) << document << document << QStringList{"box: 非法的数值"};
    // The pair of rows with 0 shows the limit belongs to the first character: the same value is
    // refused here and accepted for character 2 below.
    QTest::newRow("the first character's attributes at 0")
        << setAttributesTo(1, 0) << document << document << QStringList{"box: 非法的数值"};
    QTest::newRow("a later character's attributes at 0")
        << setAttributesTo(2, 0) << document
        << changed([](SaveDocument& d) { setAttributes(d.chars[2], 0); })
        << QStringList{"edit: 修改 琴瑚 五项属性 -> 0",
                       "summary: 修改 琴瑚 五项属性 -> 0：共5处修改"};
    QTest::newRow("attributes of a character the save lacks")
        << setAttributesTo(4, 5) << document << document
        << QStringList{"edit: none", "summary: 修改 容仙 五项属性 -> 5：没有这个人物"};

    QTest::newRow("every value to a later character, its level and block kept")
        << copyCharacter(1, 2) << document
        << changed([](SaveDocument& d) { copyValues(d.chars[2], d.chars[1]); })
        << QStringList{"edit: 复制属性 紫丞 -> 琴瑚", "summary: 复制属性 紫丞 -> 琴瑚：共8处修改"};
    // 9999 and 10000 sit on either side of the limit, so the two rows together pin it as
    // inclusive.
    const SaveDocument highestHp = changed([](SaveDocument& d) { d.chars[2].hp = 9999; });
    QTest::newRow("the highest HP the first character may have")
        << copyCharacter(2, 1) << highestHp
        << changed(highestHp, [](SaveDocument& d) { copyValues(d.chars[1], d.chars[2]); })
        << QStringList{"edit: 复制属性 琴瑚 -> 紫丞", "summary: 复制属性 琴瑚 -> 紫丞：共8处修改"};
    const SaveDocument hpPastIt = changed([](SaveDocument& d) { d.chars[2].hp = 10000; });
    QTest::newRow("an HP past the first character's highest")
        << copyCharacter(2, 1) << hpPastIt << hpPastIt << QStringList{"box: 非法的数值"};
    // Only a document made up here has a character of no HP to copy from.
    const SaveDocument noHp = changed([](SaveDocument& d) { d.chars[1].hp = 0; });
    // The check looks at the value to be written, not at the source: one bad value refuses the
    // whole copy, and the MP and attributes that would be fine are not copied either.
    QTest::newRow("an HP of 0 into a later character")
        << copyCharacter(1, 3) << noHp << noHp << QStringList{"box: 非法的数值"};
    QTest::newRow("a character copied onto itself")
        << copyCharacter(2, 2) << document << document
        << QStringList{"edit: none", "summary: 复制属性 琴瑚 -> 琴瑚：没有需要修改的"};
    QTest::newRow("values to a character the save lacks")
        << copyCharacter(1, 5) << document << document
        << QStringList{"edit: none", "summary: 复制属性 紫丞 -> 楼澈：没有这个人物"};
}

void TestBulk::remade_data()
{
    QTest::addColumn<Run>("run");
    QTest::addColumn<SaveDocument>("reread");
    QTest::addColumn<SaveDocument>("expected");
    QTest::addColumn<QString>("outcome");

    // The count stays 3 and only the id changes from 101 to 302, so the recount can tell that this
    // is another entry by nothing but the id.
    const SaveDocument moved = changed([](SaveDocument& d) { d.bag[0] = {302, 3}; });
    QTest::newRow("a recount of an entry that holds another item left out")
        << setCounts(5) << moved
        << changed(moved,
                   [](SaveDocument& d) {
                       d.bag[1].num = 5;
                       d.bag[2].num = 5;
                   })
        << "所有物品数量改为5 | log: 更改物品:   <ID 9999>*2   ->   <ID 9999>*5\n"
           "更改物品:   铜铃球*7   ->   铜铃球*5";
    // Row 4 is taken by then, so the remaining add must land in row 5, not in the row it had when
    // the operation was first made.
    const SaveDocument pickedUp = changed([](SaveDocument& d) {
        d.bag[4] = {102, 1};
        d.bagcount = 5;
    });
    QTest::newRow("an add of an item picked up since left out")
        << addKind(Qin, 5) << pickedUp
        << changed(pickedUp,
                   [](SaveDocument& d) {
                       d.bag[5] = {103, 5};
                       d.bagcount = 6;
                   })
        << "添加全部琴类物品 ×5 | log: 添加物品 : 桐木琴*5";
    // Four of the five parts remain. The log text after the caption is empty because value changes
    // have no log lines, unlike item changes.
    const SaveDocument oneThere = changed([](SaveDocument& d) { d.chars[2].attr[1] = 99; });
    QTest::newRow("a value already there left out")
        << setAttributesTo(2, 99) << oneThere
        << changed(oneThere, [](SaveDocument& d) { setAttributes(d.chars[2], 99); })
        << "修改 琴瑚 五项属性 -> 99 | log: ";
    const SaveDocument twoCharacters = changed([](SaveDocument& d) { d.charcount = 2; });
    QTest::newRow("no part applies: the first part's reason")
        << copySlot(2, 1, 3, 1) << twoCharacters << twoCharacters << "skipped: 没有这个人物";
}

// The operation made on the document as opened, remade on the save read
// anew; undone, the remade edit gives that save back.
void TestBulk::remade()
{
    QFETCH(Run, run);
    QFETCH(SaveDocument, reread);
    QFETCH(SaveDocument, expected);
    QFETCH(QString, outcome);

    // Built on opened(), not on the reread save: the edit has to carry enough to find its targets
    // in a document it has never seen.
    const std::unique_ptr<editing::Edit> edit = bulkEdit(run)(opened());
    const editing::Replay replay = edit->remadeFor(reread, {catalogue(), itemListWritten(reread)});
    QCOMPARE(describe(replay), outcome);
    SaveDocument document = reread;
    // A skipped replay has nothing to apply. Its row is judged by the reason above, and `expected`
    // is not looked at.
    if (const auto* remade = std::get_if<editing::Remade>(&replay)) {
        remade->edit->apply(document);
        QCOMPARE(document, expected);
        remade->edit->revert(document);
    }
    QCOMPARE(document, reread);
}

// A recount names the entry as the inventory list showed it before, and the
// replace after it as the recount left it: by the first row of its id, or,
// for an id the catalogue lacks, by that id.
void TestBulk::laterEditsNameEntriesAsTheListShowsThem()
{
    constexpr int SecondRowOfItsId = 3; // 天光
    constexpr int Qixian = 1;           // 七弦琴
    constexpr int Silver = 5;           // 银丝球
    // Row 0 goes from 楠木琴*3 to 天光*3, then 七弦琴*5, then 七弦琴*6. 天光 and 七弦琴 share id 102, so only the
    // names show whether an edit remembers the chosen row or looks the id up again.
    const QList<MakeEdit> makers{replaceEntry(0, SecondRowOfItsId, 3), bulkEdit(setCounts(5)),
                                 replaceEntry(0, Qixian, 6), replaceEntry(1, Silver, 2)};
    SaveDocument document = opened();
    std::vector<std::unique_ptr<editing::Edit>> made;
    for (const MakeEdit& make : makers) {
        // Each edit is made on what the one before left. Making all four first would give them
        // captions of the opened document.
        made.push_back(make(document));
        made.back()->apply(document);
    }

    // Borrowed pointers; `made` owns the edits and has to outlive the replay.
    std::vector<const editing::Edit*> edits;
    for (const auto& edit : made)
        edits.push_back(edit.get());
    SaveDocument reread = opened();
    const editing::Redone redone =
        editing::remadeInOrder(edits, reread, catalogue(), itemListWritten);
    QCOMPARE(redone.skipped, (std::vector<std::pair<QString, QString>>{}));
    QStringList outcomes;
    for (const editing::Remade& remade : redone.remade) {
        outcomes.append(describe(remade));
        // Applied in order, since each remade edit expects the entry as the previous one left it.
        remade.edit->apply(reread);
    }
    QCOMPARE(
        outcomes,
        QStringList({"更改物品:   楠木琴*3   ->   天光*3 | log: 更改物品:   楠木琴*3   ->   天光*3",
                     "所有物品数量改为5 | log: 更改物品:   天光*3   ->   七弦琴*5\n"
                     "更改物品:   <ID 9999>*2   ->   <ID 9999>*5\n"
                     "更改物品:   铜铃球*7   ->   铜铃球*5",
                     "更改物品:   七弦琴*5   ->   七弦琴*6 | log: 更改物品:   七弦琴*5   ->   "
                     "七弦琴*6",
                     "更改物品:   <ID 9999>*5   ->   银丝球*2 | log: 更改物品:   <ID 9999>*5  "
                     " ->   银丝球*2"}));
    // Beyond the texts, the replay must end in the same document as the first run did.
    QCOMPARE(reread, document);
}

// Two parts that set the money one after the other: undone, the first
// part's value must not be what is left.
void TestBulk::partsOfOnePlaceRevertedInReverseOrder()
{
    // The general value at index 1 is the money.
    const values::ValuePlace money{values::GeneralValue, 1, 0};
    const SaveDocument document = opened();
    SaveDocument working = document;
    std::vector<std::unique_ptr<editing::Edit>> parts;
    // Both parts are made and applied on `working`, so the second stores 1 as its old value and
    // not the opened amount. Reverted first to last, the first part would restore that amount and
    // the second would then put 1 back.
    for (const int32_t value : {1, 2}) {
        parts.push_back(std::make_unique<values::SetValue>(working, money, value,
                                                           values::rowText(working, money)));
        parts.back()->apply(working);
    }
    const bulk::BulkEdit edit(QStringLiteral("修改金钱"), std::move(parts));
    // A fresh copy, because `working` already has both parts applied.
    SaveDocument edited = document;
    edit.apply(edited);
    QCOMPARE(edited, changed([](SaveDocument& d) { d.money = 2; }));
    edit.revert(edited);
    QCOMPARE(edited, document);
}

// No application object is created, as nothing here needs one. The moc file is included after this
// because the Q_OBJECT class is declared in a source file.
QTEST_APPLESS_MAIN(TestBulk)
#include "tst_bulk.moc"
