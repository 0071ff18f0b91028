// SPDX-License-Identifier: GPL-3.0-or-later
#include "savebuilder.h"
#include "saveformat/savelayout.h"
#include "state/editablevalues.h"
#include "support/editingsave.h"
#include "support/scripteddialogs.h"
#include "support/testsaves.h"
#include "support/windowtest.h"
#include "support/windowtests.h"
#include "ui/listviews.h"
#include "ui/mainwindow.h"
#include "ui/undokeys.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

// Drives the main window with simulated clicks and keys and checks that undo and redo bring back
// the document, the views and the log lines. Each test starts from a new window on a newly written
// save, which init() opens. The central test is a table of gestures: one chooses rows, the next
// edits, and snapshots taken around the edit are compared after every undo and redo. Other tests
// cover the redo keys, an empty history, refused edits, text boxes and open editors that keep the
// keys, opening a save, and the bytes written after an undo.
class TestHistory;
using Gesture = void (TestHistory::*)();
// Lets a data column hold a pointer to a member function; the forward declaration above is enough
// to form that type.
Q_DECLARE_METATYPE(Gesture)

namespace {

// Positions in the catalogue list, not ids; the gestures click these rows.
constexpr int NanmuRow = 0;       // 楠木琴, id 101
constexpr int LingqiRow = 1;      // 灵气楠木琴, id 112
// Two catalogue rows share this id, so finding the row by id alone would give 172 and not the one
// that was clicked.
constexpr int TianguangRow = 179; // 天光, id 16, which row 172 names first

const QKeySequence CtrlY(Qt::CTRL | Qt::Key_Y);

// The platform's first redo key. It needs a platform that binds at least one, since first() must
// not be called on an empty list.
QKeySequence redoKey()
{
    return QKeySequence::keyBindings(QKeySequence::Redo).first();
}

// Gives -1 both when no row is selected and when several are, so a result of 0 or more means
// exactly one chosen row.
int selectedRow(const QTreeView* list)
{
    const QModelIndexList selected = list->selectionModel()->selectedRows();
    return selected.size() == 1 ? selected.first().row() : -1;
}

} // namespace

class TestHistory : public WindowTest {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and again before each row of its data, so no
    // edit or history carries over.
    void init();
    void undoAndRedo_data();
    void undoAndRedo();
    void ctrlYRedoesAndTheRedoKeysAreDistinct();
    void redoKeysOfEveryPlatform_data();
    void redoKeysOfEveryPlatform();
    void nothingToUndoOrRedo();
    void refusedEditPushesNothing();
    void lineEditsKeepTheirOwnUndo_data();
    void lineEditsKeepTheirOwnUndo();
    void openEditorsHoldTheHistory();
    void openingClearsTheHistory_data();
    void openingClearsTheHistory();
    void savesAfterUndoWriteTheUndoneState();

private:
    // The gestures of the table.
    void nothing() {}
    void chooseForAdd();
    void add();
    void chooseForReplace();
    void replace();
    void chooseForRecount();
    void chooseUncatalogued();
    void chooseSecondRowOfAnId();
    void replaceThenChooseRecount();
    void recount();
    // Changes the money of the test save from 1234567 to 99; several tests use it as the one known
    // step in the history.
    void editMoney() { editValue(treeRow({values::GeneralValue, 1, 0}), QStringLiteral("99")); }
    void editHp()
    {
        // The table expects this to log 体力:12345 -> 体力:42 for character 2.
        editValue(treeRow({values::CharacterValue, 2, editable::fieldOfRow(0)}), "42");
    }
    void editAffection() { editValue(treeRow({values::AffectionValue, 4, 0}), "7"); }
    void setOneSocket();
    void setAllSockets();
    void setRingSocket();

    QTreeView* inventory() { return control<QTreeView>(QStringLiteral("lvv")); }
    QTreeView* catalogue() { return control<QTreeView>(QStringLiteral("lvv2")); }
    QPushButton* button(const QString& name) { return control<QPushButton>(name); }
    QStringList log() { return logMessages(control<QListWidget>(QStringLiteral("ListBox1"))); }

    void clickRow(QTreeView* list, int r);
    void chooseCount(int n);
    void openPanel(int k);
    void closePanel();
    void chooseItem(QRadioButton* item);
    void chooseGem(int entry);
    void clickSave();
    // Everything the views show of the document, and the panel's lines for
    // slot j of character k when k is set.
    QStringList views(int k = 0, int j = 0);

    // The save that init() writes and opens; the last test reads its bytes back after saving.
    QString m_path;
};

void TestHistory::init()
{
    setUpWindowTest();
    m_path = writeTestSave(*m_dir, editingSave());
    startWindow(m_path);
    // Shortcuts and keyboard focus work only in the active window, and the tests press keys on it.
    makeActive(*m_window);
    // A failure here makes Qt Test skip the test function, so no test runs on a window without its
    // save.
    QCOMPARE(m_window->document().savename, m_path);
}

void TestHistory::clickRow(QTreeView* list, int r)
{
    // The row is scrolled into view first because a row far down, such as 179, would otherwise
    // have its centre outside the viewport and the click would miss it.
    const QModelIndex row = list->model()->index(r, 0);
    list->scrollTo(row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, listviews::rowRect(list, row).center());
}

void TestHistory::chooseCount(int n)
{
    // Walks the box by keys as a user does: Home goes to 1 and each Down adds one, so a count of 5
    // takes four Downs. Setting the index in code would not emit the box's activated signal. The
    // count must be at least 1.
    auto* counts = control<QComboBox>(QStringLiteral("cnum"));
    counts->setFocus();
    QTest::keyClick(counts, Qt::Key_Home);
    for (int i = 1; i < n; ++i)
        QTest::keyClick(counts, Qt::Key_Down);
    QCOMPARE(counts->currentText(), QString::number(n));
}

void TestHistory::openPanel(int k)
{
    // Double clicks the sockets row of character k in the tree. The check after it returns from
    // this helper alone when it fails; the calling test is marked failed but runs on.
    doubleClickIndex(tree(), treeRow({values::CharacterValue, k, values::SocketsField}));
    QVERIFY(control<QWidget>(QStringLiteral("requip"))->isVisible());
}

void TestHistory::closePanel()
{
    // The history does nothing while the panel is open, so a gesture that opened it has to close
    // it before an undo is pressed.
    QTest::mouseClick(button(QStringLiteral("bequip")), Qt::LeftButton);
    QVERIFY(!control<QWidget>(QStringLiteral("requip"))->isVisible());
}

void TestHistory::chooseItem(QRadioButton* item)
{
    // Clicks near the left edge, on the round mark. A radio button reacts only over its mark and
    // text, so the centre of a wide button with a short label could miss.
    QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(6, item->height() / 2));
    QVERIFY(item->isChecked());
}

void TestHistory::chooseGem(int entry)
{
    // Here the entry counts from 0, unlike the count box: 0 is <未镶嵌>, reached by Home alone, and 1
    // is 猲狙之魄, one Down further.
    auto* list = control<QComboBox>(QStringLiteral("cmequip"));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < entry; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentIndex(), entry);
}

void TestHistory::clickSave()
{
    // Saving asks a yes/no question during the click, so the answer has to be queued before it.
    m_dialogs.yesNoAnswers.push_back(false);
    QTest::mouseClick(button(QStringLiteral("bsaveedit")), Qt::LeftButton);
    QCOMPARE(m_dialogs.messages.last(), QStringLiteral("保存完成"));
}

QStringList TestHistory::views(int k, int j)
{
    // Builds one flat list of lines, so that a failed comparison points at the first line that
    // differs. It starts with the inventory's first header text, followed by the rows and their
    // ticks.
    QStringList shown{headerTexts(inventory()).first()};
    for (int r = 0; r < inventory()->model()->rowCount(); ++r)
        shown << rowTexts(inventory(), r).join(u'|') +
                     QStringLiteral(" tick %1").arg(checkStateOf(inventory(), r));
    // The choice, the count and the replace button belong to the snapshot because an undo has to
    // bring these back too, not only the data.
    shown << QStringLiteral("selected %1").arg(selectedRow(inventory()))
          << QStringLiteral("current %1").arg(inventory()->currentIndex().row())
          << QStringLiteral("count ") + control<QComboBox>(QStringLiteral("cnum"))->currentText()
          << QStringLiteral("replace ") + button(QStringLiteral("bmod"))->text() +
                 (button(QStringLiteral("bmod"))->isEnabled() ? " on" : " off");
    for (const QString& text : allRowTexts(tree()->model()))
        shown << QStringLiteral("tree ") + text;
    // Characters count from 1 here, so 0 means that the edit does not show in the panel. The panel
    // is closed again afterwards, as the history is held while it is open.
    if (k > 0) {
        openPanel(k);
        // The item is chosen before the eight sockets are read, because the socket lines show the
        // chosen item.
        chooseItem(control<QRadioButton>(QStringLiteral("requipItem%1").arg(j)));
        for (int n = 1; n <= 8; ++n)
            shown << control<QRadioButton>(QStringLiteral("rsoulItem%1").arg(n))->text();
        closePanel();
    }
    return shown;
}

void TestHistory::chooseForAdd()
{
    // Chooses the catalogue row that add() will double click, so that this choice is already part
    // of the snapshot taken before the edit.
    clickRow(catalogue(), LingqiRow);
    clickRow(inventory(), 1);
}

void TestHistory::add()
{
    // The count is set first, as the double click adds the item with the count then shown:
    // 灵气楠木琴*5.
    chooseCount(5);
    doubleClickIndex(catalogue(), catalogue()->model()->index(LingqiRow, 0));
}

void TestHistory::chooseForReplace()
{
    // Inventory row 0 holds 楠木琴*3, so this pairs it with a different item.
    clickRow(catalogue(), LingqiRow);
    clickRow(inventory(), 0);
}

void TestHistory::replace()
{
    // The count comes after the rows are chosen, because choosing an inventory row sets the count
    // box to that row's own amount.
    chooseCount(2);
    QTest::mouseClick(button(QStringLiteral("bmod")), Qt::LeftButton);
}

void TestHistory::chooseForRecount()
{
    // Both lists point at the same item, so the replace button changes the amount alone, from 3 to
    // 8.
    clickRow(catalogue(), NanmuRow);
    clickRow(inventory(), 0);
}

void TestHistory::chooseUncatalogued()
{
    // Inventory row 1 holds id 1234, which the log can only show as <ID 1234>; undo has to restore
    // an item that no catalogue row names.
    clickRow(catalogue(), LingqiRow);
    clickRow(inventory(), 1);
}

void TestHistory::chooseSecondRowOfAnId()
{
    clickRow(catalogue(), TianguangRow);
    clickRow(inventory(), 0);
}

// The row recounted is one an earlier edit rewrote: its undo shows that edit.
void TestHistory::replaceThenChooseRecount()
{
    // Leaves one step in the history before the test's own edit. A single undo must then return to
    // 灵气楠木琴*2 and not to the 楠木琴*3 of the file.
    chooseForReplace();
    replace();
    clickRow(inventory(), 0);
}

void TestHistory::recount()
{
    chooseCount(8);
    QTest::mouseClick(button(QStringLiteral("bmod")), Qt::LeftButton);
}

void TestHistory::setOneSocket()
{
    // No item is chosen here, so the edit goes to the one the panel opens on, the weapon, which
    // the table gives as slot 1.
    openPanel(2);
    chooseItem(control<QRadioButton>(QStringLiteral("rsoulItem5")));
    chooseGem(1);
    QTest::mouseClick(button(QStringLiteral("btequip")), Qt::LeftButton);
    closePanel();
}

void TestHistory::setAllSockets()
{
    openPanel(2);
    // Entry 0 is <未镶嵌>, so the second button empties all eight sockets of the weapon in one step.
    chooseGem(0);
    QTest::mouseClick(button(QStringLiteral("btequip2")), Qt::LeftButton);
    closePanel();
}

void TestHistory::setRingSocket()
{
    openPanel(3);
    // The item is chosen before the socket, since the socket buttons stand for the sockets of the
    // chosen item.
    chooseItem(control<QRadioButton>(QStringLiteral("requipItem5")));
    chooseItem(control<QRadioButton>(QStringLiteral("rsoulItem2")));
    chooseGem(1);
    QTest::mouseClick(button(QStringLiteral("btequip")), Qt::LeftButton);
    closePanel();
}

void TestHistory::undoAndRedo_data()
{
    // The first gesture runs before the snapshot and the second is the edit to undo. The text is
    // what the log shows after 撤销 or 重做.
    QTest::addColumn<Gesture>("choose");
    QTest::addColumn<Gesture>("edit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("character"); // whose panel shows the edit, or 0
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("row"); // the inventory row the edit touches, or -1

    // An add touches no row that was there before, so its row is -1 and the test makes no click
    // after the edit.
    QTest::newRow("add") << &TestHistory::chooseForAdd << &TestHistory::add
                         << "添加物品 : 灵气楠木琴*5" << 0 << 0 << -1;
    QTest::newRow("replace") << &TestHistory::chooseForReplace << &TestHistory::replace
                             << "更改物品:   楠木琴*3   ->   灵气楠木琴*2" << 0 << 0 << 0;
    QTest::newRow("recount") << &TestHistory::chooseForRecount << &TestHistory::recount
                             << "更改物品:   楠木琴*3   ->   楠木琴*8" << 0 << 0 << 0;
    QTest::newRow("replace of an uncatalogued row")
        << &TestHistory::chooseUncatalogued << &TestHistory::replace
        << "更改物品:   <ID 1234>*3   ->   灵气楠木琴*2" << 0 << 0 << 1;
    QTest::newRow("replace by the second row of an id")
        << &TestHistory::chooseSecondRowOfAnId << &TestHistory::replace
        << "更改物品:   楠木琴*3   ->   天光*2" << 0 << 0 << 0;
    // The old side of the text is the result of the earlier replace, 灵气楠木琴*2.
    QTest::newRow("recount of a replaced row")
        << &TestHistory::replaceThenChooseRecount << &TestHistory::recount
        << "更改物品:   灵气楠木琴*2   ->   灵气楠木琴*8" << 0 << 0 << 0;
    QTest::newRow("money") << &TestHistory::nothing << &TestHistory::editMoney
                           << "修改 金钱:1234567 -> 金钱:99" << 0 << 0 << -1;
    QTest::newRow("hp") << &TestHistory::nothing << &TestHistory::editHp
                        << "修改 体力:12345 -> 体力:42" << 0 << 0 << -1;
    QTest::newRow("affection") << &TestHistory::nothing << &TestHistory::editAffection
                               << "修改 紫丞&楼澈:12 -> 紫丞&楼澈:7" << 0 << 0 << -1;
    // The last numbers are character 2, slot 1 and no inventory row, so the snapshots include the
    // panel's lines for that weapon.
    QTest::newRow("one socket") << &TestHistory::nothing << &TestHistory::setOneSocket
                                << "镶嵌 琴瑚 武器 孔5 -> 猲狙之魄" << 2 << 1 << -1;
    QTest::newRow("all eight sockets") << &TestHistory::nothing << &TestHistory::setAllSockets
                                       << "镶嵌 琴瑚 武器 全部孔 -> <未镶嵌>" << 2 << 1 << -1;
    QTest::newRow("a ring socket") << &TestHistory::nothing << &TestHistory::setRingSocket
                                   << "镶嵌 鹰涯 戒指 孔2 -> 猲狙之魄" << 3 << 5 << -1;
}

// The views after an undo are those before the edit, after a redo those
// after it, as often as the user goes back and forth.
void TestHistory::undoAndRedo()
{
    QFETCH(Gesture, choose);
    QFETCH(Gesture, edit);
    QFETCH(QString, text);
    QFETCH(int, character);
    QFETCH(int, slot);
    QFETCH(int, row);
    (this->*choose)();
    const QStringList before = views(character, slot);
    // Kept by value, so it holds the old state while the window's own document changes.
    const SaveDocument unedited = m_window->document();
    (this->*edit)();
    // Without a real change every comparison below would hold even if undo did nothing.
    QVERIFY(m_window->document() != unedited);
    // Undo and redo choose the row they touch as a click on it does.
    if (row >= 0)
        clickRow(inventory(), row);
    const SaveDocument edited = m_window->document();
    const QStringList after = views(character, slot);
    QVERIFY(after != before);
    // Taken after the snapshot, and the snapshots in the loop must add no log line either, or the
    // final comparison fails.
    const QStringList logged = log();

    // The second round shows that a redo puts the step back for another undo, and that no state is
    // lost on the way.
    for (int round = 0; round < 2; ++round) {
        press(QKeySequence::Undo);
        QCOMPARE(m_window->document(), unedited);
        QCOMPARE(views(character, slot), before);
        press(redoKey());
        QCOMPARE(m_window->document(), edited);
        QCOMPARE(views(character, slot), after);
    }
    // Each round adds one 撤销 line and one 重做 line, so the log must have grown by exactly four.
    QStringList expected = logged;
    for (int round = 0; round < 2; ++round)
        expected << QStringLiteral("撤销 ") + text << QStringLiteral("重做 ") + text;
    QCOMPARE(log(), expected);
}

void TestHistory::redoKeysOfEveryPlatform_data()
{
    QTest::addColumn<QList<QKeySequence>>("platform");
    QTest::addColumn<QList<QKeySequence>>("keys");
    const QKeySequence ctrlShiftZ(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    // X11 and macOS give Ctrl+Shift+Z alone; Windows gives Ctrl+Y first.
    QTest::newRow("X11") << QList<QKeySequence>{ctrlShiftZ}
                         << QList<QKeySequence>{ctrlShiftZ, CtrlY};
    QTest::newRow("Windows") << QList<QKeySequence>{CtrlY, ctrlShiftZ}
                             << QList<QKeySequence>{CtrlY, ctrlShiftZ};
    // With no key from the platform the list still holds Ctrl+Y. In the X11 row it is appended,
    // and in the Windows row it is not repeated.
    QTest::newRow("none") << QList<QKeySequence>{} << QList<QKeySequence>{CtrlY};
}

// Ctrl+Y redoes on every platform, whatever keys the platform gives.
void TestHistory::redoKeysOfEveryPlatform()
{
    QFETCH(QList<QKeySequence>, platform);
    QFETCH(QList<QKeySequence>, keys);
    // The platform's keys are passed in, so one machine can check the lists of all three rows.
    QCOMPARE(redoKeys(platform), keys);
}

void TestHistory::ctrlYRedoesAndTheRedoKeysAreDistinct()
{
    const QList<QKeySequence> platform = QKeySequence::keyBindings(QKeySequence::Redo);
    editMoney();
    const SaveDocument edited = m_window->document();
    press(QKeySequence::Undo);
    press(CtrlY);
    QCOMPARE(m_window->document(), edited);
    QCOMPARE(log().last(), QStringLiteral("重做 修改 金钱:1234567 -> 金钱:99"));
    // Finds the action that carries the platform's first redo key. If none does, the list stays
    // empty and the last comparison fails, as the expected list holds at least Ctrl+Y.
    QList<QKeySequence> keys;
    for (const QAction* action : m_window->actions()) {
        if (action->shortcuts().contains(redoKey()))
            keys = action->shortcuts();
    }
    QList<QKeySequence> expected = platform;
    // Appended only when missing, so that the same key is not expected twice.
    if (!expected.contains(CtrlY))
        expected << CtrlY;
    QCOMPARE(keys, expected);
}

void TestHistory::nothingToUndoOrRedo()
{
    const SaveDocument opened = m_window->document();
    const QStringList shown = views();
    const QStringList logged = log();
    // On a history without steps both keys must leave the document, the views and the log as they
    // are.
    press(QKeySequence::Undo);
    press(redoKey());
    QCOMPARE(m_window->document(), opened);
    QCOMPARE(views(), shown);
    QCOMPARE(log(), logged);
    editMoney();
    // The first undo takes the edit back and the second finds nothing; the two redos go the same
    // way. Four presses therefore log two lines.
    press(QKeySequence::Undo);
    press(QKeySequence::Undo);
    press(redoKey());
    press(redoKey());
    // The comparison starts right after the lines logged on opening, so it also shows that the
    // money edit logs none of its own.
    QCOMPARE(log().mid(logged.size()), QStringList({"撤销 修改 金钱:1234567 -> 金钱:99",
                                                    "重做 修改 金钱:1234567 -> 金钱:99"}));
}

void TestHistory::refusedEditPushesNothing()
{
    // Puts a known step on the history. Had the refused replace pushed one as well, the undo below
    // would take that back and the money would stay 99.
    editMoney();
    // The same data again is refused.
    chooseForReplace();
    chooseCount(3);
    // Moves the choice from 灵气楠木琴 to 楠木琴; with the count of 3 this equals what inventory row 0
    // already holds.
    clickRow(catalogue(), NanmuRow);
    QTest::mouseClick(button(QStringLiteral("bmod")), Qt::LeftButton);
    QCOMPARE(log().last(), QStringLiteral("相同的数据，放弃修改"));
    press(QKeySequence::Undo);
    QCOMPARE(log().last(), QStringLiteral("撤销 修改 金钱:1234567 -> 金钱:99"));
    QCOMPARE(m_window->document().money, 1234567);
}

void TestHistory::lineEditsKeepTheirOwnUndo_data()
{
    QTest::addColumn<QKeySequence>("key");
    QTest::newRow("undo") << QKeySequence(QKeySequence::Undo);
    QTest::newRow("redo") << redoKey();
    QTest::newRow("Ctrl+Y") << CtrlY;
}

// The search box takes the keys for its own text; the history stays.
void TestHistory::lineEditsKeepTheirOwnUndo()
{
    QFETCH(QKeySequence, key);
    editMoney();
    // Leaves one step to redo, so a redo key that reached the window from the box would change the
    // document and the log.
    press(QKeySequence::Undo);
    const SaveDocument undone = m_window->document();
    const QStringList logged = log();
    auto* box = control<QLineEdit>(QStringLiteral("esearch"));
    box->setFocus();
    QTest::keyClicks(box, "abc");
    // One undo clears all three letters, as the box joins typed characters into a single step.
    press(QKeySequence::Undo);
    QCOMPARE(box->text(), QString());
    press(key);
    QCOMPARE(m_window->document(), undone);
    QCOMPARE(log(), logged);
}

void TestHistory::openEditorsHoldTheHistory()
{
    editMoney();
    const SaveDocument edited = m_window->document();
    const QStringList logged = log();
    // The value editor, with the focus in it.
    doubleClickIndex(tree(), treeRow({values::GeneralValue, 2, 0}));
    auto* edit = control<QLineEdit>(QStringLiteral("Edit1"));
    // The editor must have the focus, or the keys typed next would go elsewhere.
    QCOMPARE(QApplication::focusWidget(), edit);
    QTest::keyClicks(edit, "1");
    press(QKeySequence::Undo);
    // The undo acted on the editor's own text and brought back the 65 it opened with.
    QCOMPARE(edit->text(), QStringLiteral("65"));
    press(CtrlY);
    QCOMPARE(m_window->document(), edited);
    // Out of the editor's focus, it is open still.
    catalogue()->setFocus();
    // The focus is now on a list with no text undo, so it is the open editor itself that holds the
    // history back.
    press(QKeySequence::Undo);
    QCOMPARE(m_window->document(), edited);
    // Cancelled so that the value stays unchanged and the history keeps its single step.
    QTest::mouseClick(button(QStringLiteral("btcancel")), Qt::LeftButton);
    // The socket panel.
    openPanel(1);
    press(QKeySequence::Undo);
    QCOMPARE(m_window->document(), edited);
    QCOMPARE(log(), logged);
    closePanel();
    // With everything closed the same key works again, which shows that the presses held back used
    // up no step.
    press(QKeySequence::Undo);
    QCOMPARE(m_window->document().money, 1234567);
}

void TestHistory::openingClearsTheHistory_data()
{
    QTest::addColumn<QString>("answer"); // "save", "not a save", or empty for a cancel
    QTest::addColumn<bool>("cleared");
    QTest::newRow("another save") << "save" << true;
    // A failed open clears the history too: the undo that follows must change nothing.
    QTest::newRow("a failed open") << "not a save" << true;
    QTest::newRow("a cancelled dialog") << "" << false;
}

void TestHistory::openingClearsTheHistory()
{
    QFETCH(QString, answer);
    QFETCH(bool, cleared);
    editMoney();
    QString path;
    if (answer == "save")
        path = writeTestSave(*m_dir, editingSave(), QStringLiteral("Other.Sav"));
    else if (answer == "not a save")
        path = writeTestSave(*m_dir, savebuilder::SaveImage(10), QStringLiteral("Short.Sav"));
    m_dialogs.openAnswers.push_back(path);
    QTest::mouseClick(button(QStringLiteral("breadsave")), Qt::LeftButton);
    // Taken after the open, so the comparison asks only whether the undo changed what was there
    // then.
    const SaveDocument opened = m_window->document();
    const QStringList logged = log();
    press(QKeySequence::Undo);
    if (cleared) {
        QCOMPARE(m_window->document(), opened);
        QCOMPARE(log(), logged);
    } else {
        // After a cancel the money edit can still be undone.
        QCOMPARE(m_window->document().money, 1234567);
        QCOMPARE(log().last(), QStringLiteral("撤销 修改 金钱:1234567 -> 金钱:99"));
    }
}

// A save keeps the history; the file holds what the document holds, the
// record after the list's end included.
void TestHistory::savesAfterUndoWriteTheUndoneState()
{
    using namespace savelayout;
    const int32_t m = savebuilder::typicalMarker(3);
    // Start of the first record, from which the position of record 7 is counted below.
    const int32_t first = m + FirstRecordOffset;
    const EditingSaveValues values = editingSaveValues();
    // Two edits of different kinds: the replace rewrites record 0, while the add makes the list
    // longer and shifts the affections behind it.
    chooseForReplace();
    replace();
    clickRow(catalogue(), 2);
    chooseCount(4);
    doubleClickIndex(catalogue(), catalogue()->model()->index(2, 0));
    // This save writes the longer list into the file, and the later saves must shorten it
    // correctly.
    clickSave();

    press(QKeySequence::Undo); // the add
    clickSave();
    savebuilder::SaveImage expected = editingSave();
    // The replace is still in force after one undo, so record 0 holds id 112 with amount 2.
    expected.record(m, 0, 112, 2);
    // The last affection moved down by one, and its old place ends the list;
    // the record after it still holds the end the first save wrote.
    expected.record(m, 6, EmptyRecordId, values.favor[3]);
    // With the add, the last affection lay in record 6 and the list ended at 7. After the undo
    // record 6 ends it, and only the id of record 7 is set, leaving its other bytes as the test
    // save has them.
    expected.putInt32(recordOffset(first, 7) + RecordIdOffset, EmptyRecordId);
    QCOMPARE(fileBytes(m_path), expected.bytes());

    press(QKeySequence::Undo); // the replace
    clickSave();
    // Undoing the replace restores 楠木琴*3 in record 0 and leaves the list's length alone, so
    // records 6 and 7 stay as set above.
    expected.record(m, 0, 101, 3);
    QCOMPARE(fileBytes(m_path), expected.bytes());
}

// Supplies a main function with the application object that widgets need. The include below it is
// required because the class with Q_OBJECT is defined in a source file.
QTEST_MAIN(TestHistory)
#include "tst_history.moc"
