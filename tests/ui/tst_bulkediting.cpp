// SPDX-License-Identifier: GPL-3.0-or-later
// The bulk operations, each chosen from its list's context menu on the real
// window, one step of the history each.

#include "mainwindow.h"
#include "support/editingsave.h"
#include "support/scripteddialogs.h"
#include "support/testsaves.h"
#include "support/windowtest.h"
#include "support/windowtests.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Drives the bulk edits of a running window by keys and clicks, and compares the document, the
// lists, the log and at last the saved file with what each edit must give. A test starts from the
// fresh save and window made in init, selects its row, gem, kind or count, sets the scripted
// answers where a dialog will ask, and then goes through chooseFromMenu. The answers must be in
// place before that call, since the action runs inside it. Characters and equipment slots are
// counted from 1 throughout.
enum class MenuWay { MenuKey, ShiftF10, RightClick };

} // namespace

class TestBulkEditing : public WindowTest {
    Q_OBJECT

private slots:
    // Runs before each test and each data row, so an edit made in one never reaches the next.
    void init();
    void recountsEveryEntryAsOneStep();
    void recountsTheEntriesOfOneKind();
    void addsEveryItemOfAKind();
    void setsAGemEverywhereAndCopiesASlot();
    void setsTheAttributesOrRefusesThemWhole_data();
    void setsTheAttributesOrRefusesThemWhole();
    void copiesACharacter();
    void savesWhatABulkEditMade();

private:
    QTreeWidget* list(const QString& name) { return control<QTreeWidget>(name); }
    // A copy of the lines at the time of the call. The tests keep one from before the edit and
    // compare it with a later one, so lines logged while the window started do not matter.
    QStringList log() { return logMessages(control<QListWidget>(QStringLiteral("ListBox1"))); }
    // Opens the list's context menu the given way and clicks the action in it.
    void chooseFromMenu(QTreeWidget* list, const QString& action, MenuWay way);
    void chooseCharacter(int k);
    void chooseIn(const QString& combo, int index);

    // The save the window opened, read again from disk after saving.
    QString m_path;
};

void TestBulkEditing::init()
{
    // Must come first: the next line writes into the directory m_dir points to.
    setUpWindowTest();
    m_path = writeTestSave(*m_dir, editingSave());
    startWindow(m_path);
    makeActive(*m_window);
}

void TestBulkEditing::chooseFromMenu(QTreeWidget* list, const QString& action, MenuWay way)
{
    auto* wanted = m_window->findChild<QAction*>(action);
    QVERIFY(wanted);
    QVERIFY(wanted->isEnabled());
    bool clicked = false;
    // Queued before the menu is opened, because an open menu runs its own event loop and holds
    // this function until it closes. The timer fires inside that loop, while the locals captured
    // by reference are still alive.
    QTimer::singleShot(0, this, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // The menu must hold the very action object found in the window; one with the same text
        // would not do. On a mismatch clicked stays false and the last check fails.
        if (!menu || !menu->actions().contains(wanted))
            return;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(wanted).center());
        clicked = true;
    });
    // The key press of the Shift+F10 way is meant for a list that has the focus.
    list->setFocus();
    switch (way) {
    // Sent as a bare key press, so the window itself has to turn it into a menu; the other two
    // ways hand over the finished menu event.
    case MenuWay::ShiftF10:
        QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier);
        break;
    // The menu event the platform makes of the Menu key or a right click.
    case MenuWay::MenuKey:
    case MenuWay::RightClick: {
        // The point is in viewport coordinates, as is fitting for an event sent to the viewport,
        // and is mapped to the screen for the global position. It lies on the current row,
        // whichever way is used.
        const QPoint at = list->visualItemRect(list->currentItem()).center();
        QContextMenuEvent menu(way == MenuWay::MenuKey ? QContextMenuEvent::Keyboard
                                                       : QContextMenuEvent::Mouse,
                               at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &menu);
        break;
    }
    }
    QVERIFY(clicked);
}

void TestBulkEditing::chooseCharacter(int k)
{
    QTreeWidget* tree = list(QStringLiteral("tvv"));
    // Children count from 0 and characters from 1: character 3 is child 2.
    QTreeWidgetItem* row = m_window->view().nodechars->child(k - 1);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(row).center());
    QCOMPARE(tree->currentItem(), row);
}

void TestBulkEditing::chooseIn(const QString& combo, int index)
{
    auto* box = control<QComboBox>(combo);
    box->setFocus();
    // Home gives a known start whatever was chosen before, and each Down moves one entry: for
    // index 4, Home leads to 0 and four presses to 4. Keys also make the box report a choice by
    // the user, which setting the index in code would not. A box with too few entries fails the
    // check below.
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(box->currentIndex(), index);
}

void TestBulkEditing::recountsEveryEntryAsOneStep()
{
    // A copy, not a reference: the undo below is compared with it after the document has changed.
    const SaveDocument opened = m_window->document();
    // Index 4 of the count box stands for 5, one more than the index.
    chooseIn(QStringLiteral("cnum"), 4);
    const QStringList before = log();
    chooseFromMenu(list(QStringLiteral("lvv")), QStringLiteral("actcountall"), MenuWay::ShiftF10);
    const QStringList done{"更改物品:   楠木琴*3   ->   楠木琴*5",
                           "更改物品:   <ID 1234>*3   ->   <ID 1234>*5",
                           "所有物品数量改为5：共2处修改"};
    QCOMPARE(log(), before + done);
    QCOMPARE(m_window->document().bag[0], (bagslot{101, 5}));
    QCOMPARE(m_window->document().bag[1], (bagslot{1234, 5}));
    QCOMPARE(rowTexts(list(QStringLiteral("lvv"))->topLevelItem(1)),
             QStringList({"<未收录物品>", "5", "ID 1234", "??"}));
    // The tick follows the edit: set on a changed entry, and gone again once the undo has restored
    // it.
    QCOMPARE(list(QStringLiteral("lvv"))->topLevelItem(1)->checkState(0), Qt::Checked);
    const SaveDocument recounted = m_window->document();

    // A shortcut needs an active window, and a popup has been open since the window was last
    // activated.
    makeActive(*m_window);
    press(QKeySequence::Undo);
    // A single undo restores both entries together, which shows that the edit is one step of the
    // history.
    QCOMPARE(m_window->document(), opened);
    QCOMPARE(list(QStringLiteral("lvv"))->topLevelItem(1)->checkState(0), Qt::Unchecked);
    press(QKeySequence(Qt::CTRL | Qt::Key_Y));
    QCOMPARE(m_window->document(), recounted);
    // Undo and redo add lines of their own to the log; the lines of the edit itself stay.
    QCOMPARE(log(),
             before + done + QStringList({"撤销 所有物品数量改为5", "重做 所有物品数量改为5"}));
}

void TestBulkEditing::recountsTheEntriesOfOneKind()
{
    chooseIn(QStringLiteral("cmkind"), 0);
    // Index 6 gives a count of 7.
    chooseIn(QStringLiteral("cnum"), 6);
    const QStringList before = log();
    chooseFromMenu(list(QStringLiteral("lvv")), QStringLiteral("actcountkind"), MenuWay::MenuKey);
    QCOMPARE(log(), before + QStringList({"更改物品:   楠木琴*3   ->   楠木琴*7",
                                          "琴类物品数量改为7：共1处修改"}));
    // The entry with ID 1234 is not in the catalogue, so it belongs to no kind and keeps its 3,
    // while item 101 goes from 3 to 7.
    QCOMPARE(m_window->document().bag[1], (bagslot{1234, 3}));
}

void TestBulkEditing::addsEveryItemOfAKind()
{
    // 琴类, the first kind, two of each.
    chooseIn(QStringLiteral("cmkind"), 0);
    chooseIn(QStringLiteral("cnum"), 1);
    // The expected log is built from the window's own catalogue and in its order, so the test
    // holds however many items the kind has.
    QStringList expected = log();
    // Starts with 101, which the bag already holds and which must not be added again. An id the
    // catalogue lists twice is likewise counted once.
    QList<int32_t> ids{101};
    for (const itemtype2& item : m_window->catalogue().itemlist)
        if (item.kind == 1 && !ids.contains(item.id)) {
            ids << item.id;
            expected << QStringLiteral("添加物品 : %1*2").arg(item.name);
        }
    // Less the 101 put in at the start: with four ids in the list, three were added and the bag
    // holds 2 + 3 = 5 entries.
    const int added = int(ids.size()) - 1;
    expected << QStringLiteral("添加全部琴类物品 ×2：共添加%1件").arg(added);
    QTreeWidget* catalogue = list(QStringLiteral("lvv2"));
    chooseFromMenu(catalogue, QStringLiteral("actaddkind"), MenuWay::RightClick);
    QCOMPARE(log(), expected);
    QCOMPARE(m_window->document().bagcount, 2 + added);
    QCOMPARE(list(QStringLiteral("lvv"))->topLevelItemCount(), 2 + added);
    QCOMPARE(list(QStringLiteral("lvv"))->headerItem()->text(0),
             QStringLiteral("拥有物品(%1)").arg(2 + added));
    makeActive(*m_window);
    press(QKeySequence::Undo);
    // One undo takes out all the added items at once.
    QCOMPARE(m_window->document().bagcount, 2);
    QCOMPARE(list(QStringLiteral("lvv"))->topLevelItemCount(), 2);
}

void TestBulkEditing::setsAGemEverywhereAndCopiesASlot()
{
    chooseCharacter(3);
    chooseIn(QStringLiteral("cmequip"), 1);
    const QString gem = control<QComboBox>(QStringLiteral("cmequip"))->currentText();
    const QStringList before = log();
    chooseFromMenu(list(QStringLiteral("tvv")), QStringLiteral("actgemall"), MenuWay::MenuKey);
    const SaveDocument& document = m_window->document();
    // Five slots of eight sockets make the 40 changes the log reports. Each socket must end up
    // open as well as filled, and a socket counts once.
    for (int j = 1; j <= EquipmentSlots; ++j) {
        const inlayrec& slot = document.inlay[3][std::size_t(j)];
        QCOMPARE(slot.soul,
                 (std::array<int32_t, 8>{1401, 1401, 1401, 1401, 1401, 1401, 1401, 1401}));
        QCOMPARE(slot.opened, (std::array<int32_t, 8>{1, 1, 1, 1, 1, 1, 1, 1}));
    }
    QCOMPARE(log().mid(before.size()),
             QStringList{QStringLiteral("镶嵌 鹰涯 全部装备 全部孔 -> 猲狙之魄：共40处修改")});
    Q_UNUSED(gem);

    // 琴瑚's weapon to 鹰涯's weapon: after the four other slots and 紫丞's weapon.
    chooseCharacter(2);
    // The first answer takes the weapon as the source, the second the target. Targets 0 to 3 are
    // the other slots of the same character, 4 is 紫丞's weapon and 5 is 鹰涯's.
    m_dialogs.itemAnswers = {0, 5};
    chooseFromMenu(list(QStringLiteral("tvv")), QStringLiteral("actcopyslot"), MenuWay::ShiftF10);
    QCOMPARE(m_window->document().inlay[3][1], m_window->document().inlay[2][1]);
    // The last two questions alone, each written as title, label, choices and preselected index
    // with bars between.
    QCOMPARE(m_dialogs.questions.mid(m_dialogs.questions.size() - 2),
             QStringList({"复制装备镶嵌到…|复制哪件装备的镶嵌：|武器,头部,身部,腿部,戒指|0",
                          "复制装备镶嵌到…|复制到：|琴瑚 头部,琴瑚 身部,琴瑚 腿部,琴瑚 戒指,紫丞 "
                          "武器,鹰涯 武器|0"}));
    QCOMPARE(log().last(), QStringLiteral("复制镶嵌 琴瑚 武器 -> 鹰涯 武器：共7处修改"));

    // No gem into the third socket of each of 琴瑚's slots where it is open:
    // the weapon's alone.
    chooseIn(QStringLiteral("cmequip"), 0);
    chooseCharacter(2);
    // Choice 2 is the third socket, soul[2] below and 孔3 in the log.
    m_dialogs.itemAnswers = {2};
    chooseFromMenu(list(QStringLiteral("tvv")), QStringLiteral("actgemslot"), MenuWay::RightClick);
    QCOMPARE(m_window->document().inlay[2][1].soul[2], 0);
    QCOMPARE(log().last(), QStringLiteral("镶嵌 琴瑚 各装备 孔3 -> <未镶嵌>：共1处修改"));
}

void TestBulkEditing::setsTheAttributesOrRefusesThemWhole_data()
{
    QTest::addColumn<int>("character");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    // The rows for the first character take both sides of its upper bound, 999 and 1000, and a
    // value below its lower one.
    QTest::newRow("a later character, 999") << 2 << "999" << false;
    QTest::newRow("the first character, 999") << 1 << "999" << false;
    QTest::newRow("the first character, 1000") << 1 << "1000" << true;
    QTest::newRow("the first character, 0") << 1 << "0" << true;
    QTest::newRow("no number") << 2 << "9x" << true;
}

void TestBulkEditing::setsTheAttributesOrRefusesThemWhole()
{
    QFETCH(int, character);
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    // Kept to show that a refusal changes nothing at all, not even some of the five attributes.
    const SaveDocument opened = m_window->document();
    const QStringList before = log();
    chooseCharacter(character);
    m_dialogs.textAnswers = {typed};
    chooseFromMenu(list(QStringLiteral("tvv")), QStringLiteral("actattrall"), MenuWay::MenuKey);
    if (refused) {
        QCOMPARE(m_dialogs.messages, QStringList{QStringLiteral("非法的数值")});
        QCOMPARE(m_window->document(), opened);
        QCOMPARE(log(), before);
        return;
    }
    QCOMPARE(m_dialogs.messages, QStringList());
    const charrec& changed = m_window->document().chars[std::size_t(character)];
    // The attributes sit at 1 to 5; element 0 is no attribute and stays 0.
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
    // The choices leave out the character copied from: with 2 as the source, choice 0 is character
    // 1 and choice 1 is character 3.
    m_dialogs.itemAnswers = {0};
    chooseFromMenu(list(QStringLiteral("tvv")), QStringLiteral("actcopychar"), MenuWay::MenuKey);
    QCOMPARE(m_dialogs.messages, QStringList{QStringLiteral("非法的数值")});
    QCOMPARE(m_window->document(), opened);
    m_dialogs.itemAnswers = {1};
    chooseFromMenu(list(QStringLiteral("tvv")), QStringLiteral("actcopychar"), MenuWay::MenuKey);
    const charrec& from = m_window->document().chars[2];
    const charrec& to = m_window->document().chars[3];
    QCOMPARE((std::array{to.hp, to.mp, to.points}), (std::array{from.hp, from.mp, from.points}));
    QCOMPARE(to.attr, from.attr);
    // The level is not part of the copy: the target keeps the one it had when the save was opened.
    QCOMPARE(to.level, opened.chars[3].level);
    // The tree must show the new value too. Child 2 is character 3, and its first row is 体力.
    QCOMPARE(m_window->view().nodechars->child(2)->child(0)->text(0), QStringLiteral("体力:12345"));
}

void TestBulkEditing::savesWhatABulkEditMade()
{
    chooseCharacter(2);
    m_dialogs.textAnswers = {QStringLiteral("77")};
    chooseFromMenu(list(QStringLiteral("tvv")), QStringLiteral("actattrall"), MenuWay::MenuKey);
    // Declines the backup of the old save.
    m_dialogs.yesNoAnswers = {false};
    QTest::mouseClick(control<QPushButton>(QStringLiteral("bsaveedit")), Qt::LeftButton);
    QCOMPARE(m_dialogs.messages, QStringList{QStringLiteral("保存完成")});
    EditingSaveValues values = editingSaveValues();
    // The values of the save builder count from 0 and hold just the five attributes, so party[1]
    // is character 2. Comparing the whole file shows that saving changed no other byte.
    values.party[1].attr = {77, 77, 77, 77, 77};
    QCOMPARE(fileBytes(m_path), editingSave(values).bytes());
}

// The moc output is included below because the class with Q_OBJECT is defined in this source file
// and not in a header.
QTEST_MAIN(TestBulkEditing)
#include "tst_bulkediting.moc"
