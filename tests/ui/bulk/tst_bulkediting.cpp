// SPDX-License-Identifier: GPL-3.0-or-later
// The bulk operations, each chosen from its list's context menu on the real
// window, one step of the history each.

#include "support/editingsave.h"
#include "support/scripteddialogs.h"
#include "support/testsaves.h"
#include "support/windowtest.h"
#include "support/windowtests.h"
#include "ui/listviews.h"
#include "ui/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// Scripts a user at the bulk edit entries and compares what follows in the document, the log, the
// dialogs asked and, in the last test, the bytes of the saved file. Before each test init writes a
// fresh save and opens a window on it, so no test sees another's edits. A test first picks a
// count, kind or character, then queues the dialog answers, and chooses the menu entry last,
// because the entry acts on the choices and uses up the answers. Log and questions pile up during
// a test, so the checks compare with an earlier copy or look at the tail.
class TestBulkEditing : public WindowTest {
    Q_OBJECT

private slots:
    void init();
    void entriesNameTheChosenCountAndKind_data();
    void entriesNameTheChosenCountAndKind();
    void recountsEveryEntryAsOneStep();
    void recountsTheEntriesOfOneKind();
    void addsEveryItemOfAKind();
    void setsAGemEverywhereAndCopiesASlot();
    void setsTheAttributesOrRefusesThemWhole_data();
    void setsTheAttributesOrRefusesThemWhole();
    void copiesACharacter();
    void savesWhatABulkEditMade();

private:
    QTreeView* list(const QString& name) { return control<QTreeView>(name); }
    QStringList log() { return logMessages(control<QListWidget>(QStringLiteral("ListBox1"))); }
    // Hides the free function of the same name, so that the tests need not pass the window. The
    // leading :: is needed: without it the lookup stops at this member, which takes three
    // arguments and not four.
    void chooseFromMenu(QTreeView* list, const QString& action, MenuWay way)
    {
        ::chooseFromMenu(*m_window, list, action, way);
    }
    void chooseCharacter(int k);
    void chooseIn(const QString& combo, int index);

    // The save the window was opened on, kept so that the saving test can read the same file back.
    QString m_path;
};

void TestBulkEditing::init()
{
    // The order matters: m_dir is used by the next line, the file has to exist before the window
    // opens it, and the window has to be there before it can be made active for the keys the tests
    // press.
    setUpWindowTest();
    m_path = writeTestSave(*m_dir, editingSave());
    startWindow(m_path);
    makeActive(*m_window);
}

void TestBulkEditing::chooseCharacter(int k)
{
    const QModelIndex row = characterRow(k);
    // The click goes to the viewport, since visualRect gives coordinates of the viewport and not
    // of the tree.
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, tree()->visualRect(row).center());
    // A failed comparison returns from this helper alone. The calling test runs on and may report
    // further failures that follow from the first.
    QCOMPARE(tree()->currentIndex(), row);
}

void TestBulkEditing::chooseIn(const QString& combo, int index)
{
    auto* box = control<QComboBox>(combo);
    box->setFocus();
    // Home goes to row 0 whatever was chosen before, so index Down keys end on row index. An index
    // past the last row stops short and fails the comparison below.
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(box->currentIndex(), index);
}

void TestBulkEditing::entriesNameTheChosenCountAndKind_data()
{
    QTest::addColumn<int>("count");   // the count list's row chosen, or -1
    QTest::addColumn<int>("kind");    // the kind list's row chosen, or -1
    QTest::addColumn<int>("clicked"); // the inventory row clicked, or -1
    QTest::addColumn<QStringList>("entries");
    // With nothing chosen the entries take the 3 of the first inventory entry and the first kind.
    QTest::newRow("as opened: the first entry's count")
        << -1 << -1 << -1
        << QStringList{"所有物品改为所选数量（3）", "所选类别的物品改为所选数量（琴类，3）",
                       "添加所选类别的全部物品（琴类，3）"};
    // Rows count from zero and the counts offered from one, so row 8 of the count list is 9. Row 1
    // of the kind list is the second kind.
    QTest::newRow("a count and a kind chosen")
        << 8 << 1 << -1
        << QStringList{"所有物品改为所选数量（9）", "所选类别的物品改为所选数量（球类，9）",
                       "添加所选类别的全部物品（球类，9）"};
    // The click on inventory row 1 puts that entry's 3 in place of the 9 chosen before, while the
    // kind of row 2 stays as chosen.
    QTest::newRow("a count chosen, then an entry clicked: its count")
        << 8 << 2 << 1
        << QStringList{"所有物品改为所选数量（3）", "所选类别的物品改为所选数量（双刀，3）",
                       "添加所选类别的全部物品（双刀，3）"};
}

void TestBulkEditing::entriesNameTheChosenCountAndKind()
{
    QFETCH(int, count);
    QFETCH(int, kind);
    QFETCH(int, clicked);
    QFETCH(QStringList, entries);
    if (count >= 0)
        chooseIn(QStringLiteral("cnum"), count);
    if (kind >= 0)
        chooseIn(QStringLiteral("cmkind"), kind);
    // The click has to come after the two lists: it overrides the count chosen, and made earlier
    // it would itself be overridden.
    if (clicked >= 0) {
        QTreeView* inventory = list(QStringLiteral("lvv"));
        QTest::mouseClick(
            inventory->viewport(), Qt::LeftButton, {},
            listviews::rowRect(inventory, inventory->model()->index(clicked, 0)).center());
    }
    QStringList shown;
    for (const char* name : {"actcountall", "actcountkind", "actaddkind"})
        shown << m_window->findChild<QAction*>(QString::fromLatin1(name))->text();
    QCOMPARE(shown, entries);
}

void TestBulkEditing::recountsEveryEntryAsOneStep()
{
    // A copy and not a reference, because it is compared after the edit and its undoing have
    // changed the window's document.
    const SaveDocument opened = m_window->document();
    chooseIn(QStringLiteral("cnum"), 4);
    const QStringList before = log();
    chooseFromMenu(list(QStringLiteral("lvv")), QStringLiteral("actcountall"), MenuWay::ShiftF10);
    // One line for each entry changed, in inventory order, then a summary with their number: both
    // entries go from 3 to 5, so 2.
    const QStringList done{"更改物品:   楠木琴*3   ->   楠木琴*5",
                           "更改物品:   <ID 1234>*3   ->   <ID 1234>*5",
                           "所有物品数量改为5：共2处修改"};
    QCOMPARE(log(), before + done);
    QCOMPARE(m_window->document().bag[0], (bagslot{101, 5}));
    QCOMPARE(m_window->document().bag[1], (bagslot{1234, 5}));
    QCOMPARE(rowTexts(list(QStringLiteral("lvv")), 1),
             QStringList({"<未收录物品>", "5", "ID 1234", "??"}));
    // The changed row is checked, and undoing the step clears the check again.
    QCOMPARE(checkStateOf(list(QStringLiteral("lvv")), 1), Qt::Checked);
    const SaveDocument recounted = m_window->document();

    makeActive(*m_window);
    // A single undo has to bring back both entries, which shows that the bulk edit is one step and
    // not one per entry.
    press(QKeySequence::Undo);
    QCOMPARE(m_window->document(), opened);
    QCOMPARE(checkStateOf(list(QStringLiteral("lvv")), 1), Qt::Unchecked);
    press(QKeySequence(Qt::CTRL | Qt::Key_Y));
    QCOMPARE(m_window->document(), recounted);
    // Undo and redo add lines of their own and take none of the earlier ones away. Both name the
    // step by its summary without the number of changes.
    QCOMPARE(log(),
             before + done + QStringList({"撤销 所有物品数量改为5", "重做 所有物品数量改为5"}));
}

void TestBulkEditing::recountsTheEntriesOfOneKind()
{
    chooseIn(QStringLiteral("cmkind"), 0);
    chooseIn(QStringLiteral("cnum"), 6);
    const QStringList before = log();
    chooseFromMenu(list(QStringLiteral("lvv")), QStringLiteral("actcountkind"), MenuWay::MenuKey);
    QCOMPARE(log(), before + QStringList({"更改物品:   楠木琴*3   ->   楠木琴*7",
                                          "琴类物品数量改为7：共1处修改"}));
    // Entry 1234 is not in the catalogue, so it belongs to no kind and keeps its 3 while 楠木琴 goes
    // to 7.
    QCOMPARE(m_window->document().bag[1], (bagslot{1234, 3}));
}

void TestBulkEditing::addsEveryItemOfAKind()
{
    // 琴类, the first kind, two of each.
    chooseIn(QStringLiteral("cmkind"), 0);
    // Row 1 is the count 2, which is the *2 in the lines expected below. The log is copied after
    // both choices, so that what follows it comes from the menu entry.
    chooseIn(QStringLiteral("cnum"), 1);
    QStringList expected = log();
    // Starts with 101, which the bag already holds, so that it is not expected a second time. The
    // same list skips an id that the catalogue repeats.
    QList<int32_t> ids{101};
    // The expected lines are built from the catalogue in its own order, so the test also holds the
    // order in which the items are added. The kind is 1 here though its row in the list is 0.
    for (const itemtype2& item : m_window->catalogue().itemlist)
        if (item.kind == 1 && !ids.contains(item.id)) {
            ids << item.id;
            expected << QStringLiteral("添加物品 : %1*2").arg(item.name);
        }
    // Takes off the 101 that the list started with. With ids 101, 102 and 103, for example, two
    // items were added and the bag of 2 grows to 4.
    const int added = int(ids.size()) - 1;
    expected << QStringLiteral("添加全部琴类物品 ×2：共添加%1件").arg(added);
    QTreeView* catalogue = list(QStringLiteral("lvv2"));
    chooseFromMenu(catalogue, QStringLiteral("actaddkind"), MenuWay::RightClick);
    QCOMPARE(log(), expected);
    QCOMPARE(m_window->document().bagcount, 2 + added);
    QCOMPARE(list(QStringLiteral("lvv"))->model()->rowCount(), 2 + added);
    QCOMPARE(headerTexts(list(QStringLiteral("lvv"))).first(),
             QStringLiteral("拥有物品(%1)").arg(2 + added));
    makeActive(*m_window);
    press(QKeySequence::Undo);
    // One undo removes all the items added, and the list follows the document back to two rows.
    QCOMPARE(m_window->document().bagcount, 2);
    QCOMPARE(list(QStringLiteral("lvv"))->model()->rowCount(), 2);
}

// The gem list is the socket panel's, hidden while the panel is closed: the
// dialog offers it, its current entry first, and names what the gem chosen sets.
void TestBulkEditing::setsAGemEverywhereAndCopiesASlot()
{
    // The texts of the gem list are collected first, to be compared with the items that the dialog
    // offers.
    QStringList gems;
    const auto* gemList = control<QComboBox>(QStringLiteral("cmequip"));
    for (int entry = 0; entry < gemList->count(); ++entry)
        gems << gemList->itemText(entry);
    chooseCharacter(3);
    const QStringList before = log();
    // Row 1 of the dialog is 猲狙之魄. The question still names <未镶嵌> and ends in 0, as it is put
    // before the answer, with the gem list's current row.
    m_dialogs.itemAnswers = {1};
    chooseFromMenu(tree(), QStringLiteral("actgemall"), MenuWay::MenuKey);
    QCOMPARE(m_dialogs.questions,
             QStringList{"全部装备的全部孔镶嵌所选晶魄…|镶嵌哪个晶魄：\r\n鹰涯 "
                         "全部装备的全部孔镶嵌 <未镶嵌>：共40个孔|0"});
    QCOMPARE(m_dialogs.describedItems, gems);
    const SaveDocument& document = m_window->document();
    // Slots count from 1 in the document. Five slots of eight sockets make the 40 in the question
    // and in the log, and sockets that were closed are opened too.
    for (int j = 1; j <= EquipmentSlots; ++j) {
        const inlayrec& slot = document.inlay[3][std::size_t(j)];
        QCOMPARE(slot.soul,
                 (std::array<int32_t, 8>{1401, 1401, 1401, 1401, 1401, 1401, 1401, 1401}));
        QCOMPARE(slot.opened, (std::array<int32_t, 8>{1, 1, 1, 1, 1, 1, 1, 1}));
    }
    QCOMPARE(log().mid(before.size()),
             QStringList{QStringLiteral("镶嵌 鹰涯 全部装备 全部孔 -> 猲狙之魄：共40处修改")});

    // 琴瑚's weapon to 鹰涯's weapon: after the four other slots and 紫丞's weapon.
    chooseCharacter(2);
    // One answer for each of two questions: 0 is the weapon to copy from, 5 the sixth target. The
    // target still holds the gems set above, so this part depends on the first.
    m_dialogs.itemAnswers = {0, 5};
    chooseFromMenu(tree(), QStringLiteral("actcopyslot"), MenuWay::ShiftF10);
    QCOMPARE(m_window->document().inlay[3][1], m_window->document().inlay[2][1]);
    // The questions of the earlier part are still in the list, so the last two are compared.
    QCOMPARE(m_dialogs.questions.mid(m_dialogs.questions.size() - 2),
             QStringList({"复制装备镶嵌到…|复制哪件装备的镶嵌：|武器,头部,身部,腿部,戒指|0",
                          "复制装备镶嵌到…|复制到：|琴瑚 头部,琴瑚 身部,琴瑚 腿部,琴瑚 戒指,紫丞 "
                          "武器,鹰涯 武器|0"}));
    QCOMPARE(log().last(), QStringLiteral("复制镶嵌 琴瑚 武器 -> 鹰涯 武器：共7处修改"));

    // No gem, chosen over the gem list's 猲狙之魄, into the third socket of
    // each of 琴瑚's slots where it is open: the weapon's alone.
    chooseIn(QStringLiteral("cmequip"), 1);
    chooseCharacter(2);
    m_dialogs.itemAnswers = {2, 0};
    chooseFromMenu(tree(), QStringLiteral("actgemslot"), MenuWay::RightClick);
    QCOMPARE(m_dialogs.questions.mid(m_dialogs.questions.size() - 2),
             QStringList({"各装备的同一孔镶嵌所选晶魄…|镶嵌到每件装备的哪个孔：|孔1,孔2,孔3,孔4,"
                          "孔5,孔6,孔7,孔8|0",
                          "各装备的同一孔镶嵌所选晶魄…|镶嵌哪个晶魄：\r\n琴瑚 各装备的孔3镶嵌 "
                          "猲狙之魄：共1个孔|1"}));
    // 孔3 is index 2, and 0 is a socket without a gem.
    QCOMPARE(m_window->document().inlay[2][1].soul[2], 0);
    QCOMPARE(log().last(), QStringLiteral("镶嵌 琴瑚 各装备 孔3 -> <未镶嵌>：共1处修改"));
}

// A value refused is told, and the dialog asks again with what was typed.
void TestBulkEditing::setsTheAttributesOrRefusesThemWhole_data()
{
    QTest::addColumn<int>("character");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<int>("refused"); // how many of the texts typed, the first ones
    QTest::newRow("a later character, 999") << 2 << QStringList{"999"} << 0;
    QTest::newRow("the first character, 999") << 1 << QStringList{"999"} << 0;
    // With the 999 and the 0 in the neighbouring rows this marks the edges for the first
    // character: 999 is taken, 1000 and 0 are not.
    QTest::newRow("the first character, 1000") << 1 << QStringList{"1000"} << 1;
    QTest::newRow("the first character, 0") << 1 << QStringList{"0"} << 1;
    QTest::newRow("no number") << 2 << QStringList{"9x"} << 1;
    QTest::newRow("the first character, 1000, then 999") << 1 << QStringList{"1000", "999"} << 1;
}

void TestBulkEditing::setsTheAttributesOrRefusesThemWhole()
{
    QFETCH(int, character);
    QFETCH(QStringList, typed);
    QFETCH(int, refused);
    const SaveDocument opened = m_window->document();
    const QStringList before = log();
    chooseCharacter(character);
    m_dialogs.textAnswers = {typed.begin(), typed.end()};
    chooseFromMenu(tree(), QStringLiteral("actattrall"), MenuWay::MenuKey);
    const QString asked = QStringLiteral("五项属性设为…|五项属性的数值：|");
    // The first question offers the character's first attribute, read from the copy made before
    // the edit. Each refusal adds a question that offers the refused text, so 1000 and then 999
    // gives two questions and one message.
    QStringList questions{asked + QString::number(opened.chars[std::size_t(character)].attr[1])};
    for (int i = 0; i < refused; ++i)
        questions << asked + typed[i];
    QCOMPARE(m_dialogs.questions, questions);
    QCOMPARE(m_dialogs.messages, QStringList(refused, QStringLiteral("非法的数值")));
    // Each text was refused, so the last question found no answer left. The document and the log
    // must then be as they were.
    if (refused == typed.size()) {
        QCOMPARE(m_window->document(), opened);
        QCOMPARE(log(), before);
        return;
    }
    const charrec& changed = m_window->document().chars[std::size_t(character)];
    // Attributes count from 1. Index 0 stays 0, which leaves the five changes that the log line
    // reports.
    QCOMPARE(changed.attr, (std::array<int32_t, 6>{0, 999, 999, 999, 999, 999}));
    QCOMPARE(log().mid(before.size()),
             QStringList{QStringLiteral("修改 %1 五项属性 -> 999：共5处修改")
                             .arg(charnames[std::size_t(character)].toString())});
}

void TestBulkEditing::copiesACharacter()
{
    // 琴瑚's 体力 of 12345 is more than the first character may hold.
    const SaveDocument opened = m_window->document();
    chooseCharacter(2);
    // The targets leave out the character copied from: 0 is the first character and 1, used
    // further down, the third.
    m_dialogs.itemAnswers = {0};
    chooseFromMenu(tree(), QStringLiteral("actcopychar"), MenuWay::MenuKey);
    QCOMPARE(m_dialogs.messages, QStringList{QStringLiteral("非法的数值")});
    // One value out of range refuses the whole copy, so not even the values that would have fitted
    // are written.
    QCOMPARE(m_window->document(), opened);
    m_dialogs.itemAnswers = {1};
    chooseFromMenu(tree(), QStringLiteral("actcopychar"), MenuWay::MenuKey);
    const charrec& from = m_window->document().chars[2];
    const charrec& to = m_window->document().chars[3];
    QCOMPARE((std::array{to.hp, to.mp, to.points}), (std::array{from.hp, from.mp, from.points}));
    QCOMPARE(to.attr, from.attr);
    // The level is not part of the copy and keeps the value it had on opening.
    QCOMPARE(to.level, opened.chars[3].level);
    QCOMPARE(treeRow({values::CharacterValue, 3, editable::fieldOfRow(0)}).data().toString(),
             QStringLiteral("体力:12345"));
}

void TestBulkEditing::savesWhatABulkEditMade()
{
    chooseCharacter(2);
    m_dialogs.textAnswers = {QStringLiteral("77")};
    chooseFromMenu(tree(), QStringLiteral("actattrall"), MenuWay::MenuKey);
    m_dialogs.yesNoAnswers = {false};
    QTest::mouseClick(control<QPushButton>(QStringLiteral("bsaveedit")), Qt::LeftButton);
    QCOMPARE(m_dialogs.messages, QStringList{QStringLiteral("保存完成")});
    EditingSaveValues values = editingSaveValues();
    // The party counts from zero and holds five attributes, where the document counts both from 1,
    // so party[1] is the character 2 chosen above.
    values.party[1].attr = {77, 77, 77, 77, 77};
    // Comparing the whole file shows that saving changed these five values and no other byte.
    QCOMPARE(fileBytes(m_path), editingSave(values).bytes());
}

QTEST_MAIN(TestBulkEditing)
#include "tst_bulkediting.moc"
