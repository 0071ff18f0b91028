// SPDX-License-Identifier: GPL-3.0-or-later
// The keys that stand for the buttons and the double clicks, the row keys of
// the two lists, which choose a row as a click on it does, and the right
// click, which chooses none.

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
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace {

// What a chosen row shows: the count, the replace button's text and state.
struct Shown {
    // Text of the count box, compared as shown and not as a number.
    QString count;
    QString preview;
    bool replaceEnabled = false;
    // Both rows follow selectedRow(), where -1 stands for no single selected row.
    int inventoryRow = -1;
    int catalogueRow = -1;
    // Compares every field, so a new field joins the check by itself, but toString() below has to
    // be extended by hand.
    bool operator==(const Shown&) const = default;
};

int selectedRow(const QTreeView* list)
{
    // Both no selection and several selected rows give -1, so a shown row number always means one
    // chosen row.
    const QModelIndexList selected = list->selectionModel()->selectedRows();
    return selected.size() == 1 ? selected.first().row() : -1;
}

// How often each command of the window's keys has run.
struct Runs {
    // Counts dialogs asked for, while opens counts saves opened according to the log; a dialog
    // that is cancelled raises only the first.
    qsizetype openDialogs = 0;
    qsizetype questions = 0;
    qsizetype opens = 0;
    qsizetype undos = 0;
    qsizetype redos = 0;
    // A state and not a count: whether the backups window is visible after the key.
    bool backupsShown = false;
    bool operator==(const Runs&) const = default;
};

qsizetype linesStarting(const QStringList& lines, const QString& start)
{
    // Counts by the start of the line, since the rest names the save or the edit and varies.
    return std::count_if(lines.begin(), lines.end(),
                         [&start](const QString& line) { return line.startsWith(start); });
}

} // namespace

// Lets a data column hold the struct. The macro specialises a Qt template, so it has to stand
// outside any namespace.
Q_DECLARE_METATYPE(Runs)

namespace QTest {
// QCOMPARE uses this to print both sides on a failure. It frees the text with delete[], so the
// result must be a copy made by qstrdup.
template <> inline char* toString(const Runs& runs)
{
    return qstrdup(qPrintable(QStringLiteral("open dialogs %1, questions %2, opens %3, undos %4, "
                                             "redos %5, backups shown %6")
                                  .arg(runs.openDialogs)
                                  .arg(runs.questions)
                                  .arg(runs.opens)
                                  .arg(runs.undos)
                                  .arg(runs.redos)
                                  .arg(runs.backupsShown)));
}

// Prints the fields in the order of their declaration, so the two lines of a failure can be
// compared by eye.
template <> inline char* toString(const Shown& shown)
{
    return qstrdup(qPrintable(QStringLiteral("%1 | %2 | %3 | %4 | %5")
                                  .arg(shown.count, shown.preview)
                                  .arg(shown.replaceEnabled)
                                  .arg(shown.inventoryRow)
                                  .arg(shown.catalogueRow)));
}
} // namespace QTest

class TestKeyboard : public WindowTest {
    Q_OBJECT

private slots:
    void openKeyOpensAsTheButtonDoes();
    void saveKeySavesAsTheButtonDoes();
    void fileKeysDoNothingWhileTheButtonsAreDisabled();
    void enterOnACatalogueRowAdds();
    void enterOnAnInventoryRowFindsItInTheCatalogue();
    void enterAndF2OnATreeRowOpenTheEditor_data();
    void enterAndF2OnATreeRowOpenTheEditor();
    void focusReturnsToTheEditedRow_data();
    void focusReturnsToTheEditedRow();
    void rowKeysInTheInventoryChooseAsAClick();
    void rowKeysInTheCatalogueChooseAsAClick();
    void f2ActsOnTheTreeOnly_data();
    void f2ActsOnTheTreeOnly();
    void keysThatDoNotMoveDoNotClick_data();
    void keysThatDoNotMoveDoNotClick();
    void rightClickOpensTheMenuAndChoosesNoRow_data();
    void rightClickOpensTheMenuAndChoosesNoRow();
    void everyShortcutRunsOnceWhereverTheFocusIs_data();
    void everyShortcutRunsOnceWhereverTheFocusIs();

private:
    // Each test calls this itself, before it uses any control.
    TForm1& start();
    void keyOn(QTreeView* list, Qt::Key key);
    void clickRow(QTreeView* list, int r);
    Shown shown();
    QTreeView* inventory() { return control<QTreeView>("lvv"); }
    QTreeView* catalogue() { return control<QTreeView>("lvv2"); }
    QStringList logLines() { return logMessages(control<QListWidget>("ListBox1")); }

    QString m_path;
};

TForm1& TestKeyboard::start()
{
    // Writes a new save for each call, so edits saved by one test do not reach the next.
    m_path = writeTestSave(*m_dir, editingSave());
    startWindow(m_path);
    // QCOMPARE returns without a value on failure, which a function returning a reference cannot
    // do; qFatal ends the program instead.
    if (m_window->document().savename != m_path)
        qFatal("the test save did not open");
    // Needed before any key is pressed, since focus and shortcuts work only in the active window.
    makeActive(*m_window);
    return *m_window;
}

void TestKeyboard::keyOn(QTreeView* list, Qt::Key key)
{
    // The focus is set first because the lists and the window's shortcuts depend on where it is.
    list->setFocus();
    QTest::keyClick(list, key);
}

void TestKeyboard::clickRow(QTreeView* list, int r)
{
    // Scrolling comes before the rectangle is asked for; the last catalogue row would otherwise
    // lie outside the viewport and the click would miss it.
    const QModelIndex row = list->model()->index(r, 0);
    list->scrollTo(row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, listviews::rowRect(list, row).center());
}

Shown TestKeyboard::shown()
{
    // Gathers everything that choosing a row affects, so a key and a click can be compared in a
    // single check.
    auto* replace = control<QPushButton>("bmod");
    return Shown{control<QComboBox>("cnum")->currentText(), replace->text(), replace->isEnabled(),
                 selectedRow(inventory()), selectedRow(catalogue())};
}

void TestKeyboard::openKeyOpensAsTheButtonDoes()
{
    start();
    // Starting the window has already asked for one save, and that title is the one the button and
    // the key must repeat.
    const QStringList titles = m_dialogs.openTitles;
    QCOMPARE(titles.size(), 1);
    const qsizetype before = logLines().size();
    // Each dialog needs its own queued answer, put there before the click or key that opens it.
    m_dialogs.openAnswers.push_back(m_path);
    QTest::mouseClick(control<QPushButton>("breadsave"), Qt::LeftButton);
    // The lines the button logs are the measure for the key: pressing it must add exactly the same
    // ones after them.
    const QStringList byButton = logLines().mid(before);
    const qsizetype afterButton = logLines().size();
    QCOMPARE(m_dialogs.openTitles, QStringList({titles[0], titles[0]}));

    m_dialogs.openAnswers.push_back(m_path);
    press(QKeySequence::Open);
    QCOMPARE(m_dialogs.openTitles, QStringList({titles[0], titles[0], titles[0]}));
    QCOMPARE(m_window->document().savename, m_path);
    QCOMPARE(logLines().mid(afterButton), byButton);
}

void TestKeyboard::saveKeySavesAsTheButtonDoes()
{
    start();
    const qsizetype before = logLines().size();
    // The save asks its question during the click, so the answer is queued first.
    m_dialogs.yesNoAnswers.push_back(false);
    QTest::mouseClick(control<QPushButton>("bsaveedit"), Qt::LeftButton);
    const QStringList byButton = logLines().mid(before);
    const QStringList questions = m_dialogs.questions;
    const QStringList messages = m_dialogs.messages;
    QCOMPARE(questions.size(), 1);
    QCOMPARE(messages.last(), QStringLiteral("保存完成"));

    m_dialogs.yesNoAnswers.push_back(false);
    press(QKeySequence::Save);
    // The key must ask the same question and show the same messages once more, so each list is
    // expected to be itself twice over.
    QCOMPARE(m_dialogs.questions, questions + questions);
    QCOMPARE(m_dialogs.messages, messages + messages);
    // The lines before the save plus those of the button's save give the place where the key's
    // lines begin.
    QCOMPARE(logLines().mid(before + byButton.size()), byButton);
}

void TestKeyboard::fileKeysDoNothingWhileTheButtonsAreDisabled()
{
    start();
    // Opens the value editor on the money row, which is what disables the two file buttons.
    tree()->setFocus();
    tree()->setCurrentIndex(treeRow({values::GeneralValue, 1, 0}));
    QTest::keyClick(tree(), Qt::Key_Return);
    QVERIFY(!control<QPushButton>("breadsave")->isEnabled());
    QVERIFY(!control<QPushButton>("bsaveedit")->isEnabled());
    const QStringList titles = m_dialogs.openTitles;
    const QStringList log = logLines();
    // With an answer waiting, a key that got through would really open the save, and the log would
    // show it.
    m_dialogs.openAnswers.push_back(m_path);
    press(QKeySequence::Open);
    press(QKeySequence::Save);
    QCOMPARE(m_dialogs.openTitles, titles);
    // Nothing has been asked since the start, so a single question from the save key would show
    // here.
    QCOMPARE(m_dialogs.questions, QStringList());
    QCOMPARE(m_dialogs.messages, QStringList());
    QCOMPARE(logLines(), log);
}

void TestKeyboard::enterOnACatalogueRowAdds()
{
    TForm1& window = start();
    // The old size is also the index at which the added item must appear, since an add goes to the
    // end of the bag.
    const int before = window.document().bagcount;
    // Choosing this row sets the count to its amount, 3, which is why the item added below is
    // logged as *3.
    clickRow(inventory(), 0);
    clickRow(catalogue(), 1);
    keyOn(catalogue(), Qt::Key_Return);
    QCOMPARE(window.document().bagcount, before + 1);
    QCOMPARE(window.document().bag[std::size_t(before)].id, 112);
    QCOMPARE(logLines().last(), QStringLiteral("添加物品 : 灵气楠木琴*3"));
    // The keypad's Enter is a key of its own in Qt. That it is refused as a duplicate shows that
    // it runs the same add as Return.
    keyOn(catalogue(), Qt::Key_Enter);
    QCOMPARE(window.document().bagcount, before + 1);
    QCOMPARE(logLines().last(), QStringLiteral("物品 [灵气楠木琴] 已经存在."));
}

void TestKeyboard::enterOnAnInventoryRowFindsItInTheCatalogue()
{
    start();
    clickRow(inventory(), 0);
    // Moves the catalogue away from the row to be found, so that the key has to change the choice.
    clickRow(catalogue(), 5);
    keyOn(inventory(), Qt::Key_Return);
    const Shown byKey = shown();
    // Puts the catalogue back on row 5, so the double click starts from the same state as the key
    // did.
    clickRow(catalogue(), 5);
    doubleClickIndex(inventory(), inventory()->model()->index(0, 0));
    QCOMPARE(byKey, shown());
    // Comparing key and double click alone would also hold if neither did anything; these two
    // checks show that row 0 was found and can be replaced.
    QCOMPARE(byKey.catalogueRow, 0);
    QCOMPARE(byKey.replaceEnabled, true);
}

void TestKeyboard::enterAndF2OnATreeRowOpenTheEditor_data()
{
    // The keys go through the table as plain numbers and are turned back into Qt::Key where they
    // are pressed.
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("F2") << int(Qt::Key_F2);
}

void TestKeyboard::enterAndF2OnATreeRowOpenTheEditor()
{
    QFETCH(int, key);
    start();
    tree()->setFocus();
    tree()->setCurrentIndex(treeRow({values::GeneralValue, 1, 0}));
    QTest::keyClick(tree(), Qt::Key(key));
    auto* edit = control<QLineEdit>("Edit1");
    QVERIFY(edit->isVisible());
    // The editor opens with the row's current value, and the check after it shows that typing
    // would go there at once.
    QCOMPARE(edit->text(), QStringLiteral("1234567"));
    QCOMPARE(QApplication::focusWidget(), edit);
}

void TestKeyboard::focusReturnsToTheEditedRow_data()
{
    QTest::addColumn<int>("character"); // 0 for the money's row
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("openingKey"); // on the tree
    QTest::addColumn<QString>("opened"); // the control the opening focuses
    QTest::addColumn<int>("closingKey"); // on the focused control
    QTest::newRow("value confirmed") << 0 << 0 << int(Qt::Key_F2) << "Edit1" << int(Qt::Key_Return);
    QTest::newRow("value cancelled") << 0 << 0 << int(Qt::Key_F2) << "Edit1" << int(Qt::Key_Escape);
    // The panel opens with the focus on its first item, and Space is meant for the button that
    // closes it, so the test moves the focus before that key.
    QTest::newRow("sockets confirmed")
        << 2 << editable::socketsRow() << int(Qt::Key_F2) << "requipItem1" << int(Qt::Key_Space);
    QTest::newRow("sockets closed by Escape") << 2 << editable::socketsRow() << int(Qt::Key_Return)
                                              << "requipItem1" << int(Qt::Key_Escape);
}

void TestKeyboard::focusReturnsToTheEditedRow()
{
    QFETCH(int, character);
    QFETCH(int, row);
    QFETCH(int, openingKey);
    QFETCH(QString, opened);
    QFETCH(int, closingKey);
    start();
    // The money is the first general value, so row 0 becomes 1 in the tree path; for a character
    // the row is translated to the field it shows.
    const QModelIndex edited =
        character == 0 ? treeRow({values::GeneralValue, row + 1, 0})
                       : treeRow({values::CharacterValue, character, editable::fieldOfRow(row)});
    tree()->setFocus();
    tree()->setCurrentIndex(edited);
    QTest::keyClick(tree(), Qt::Key(openingKey));
    // The disabled button shows that the editor is open, and being enabled again below shows that
    // it closed.
    QVERIFY(!control<QPushButton>("breadsave")->isEnabled());
    QCOMPARE(QApplication::focusWidget(), control<QWidget>(opened));
    // Space presses whichever button has the focus, so without this it would only act on the radio
    // button. Return and Escape work from the control that the opening focused.
    if (closingKey == Qt::Key_Space)
        control<QPushButton>("bequip")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(closingKey));
    QVERIFY(control<QPushButton>("breadsave")->isEnabled());
    QCOMPARE(QApplication::focusWidget(), tree());
    // The focus alone is not enough: the edited row must still be current, or the next key would
    // act on another row.
    QCOMPARE(tree()->currentIndex(), edited);
}

void TestKeyboard::rowKeysInTheInventoryChooseAsAClick()
{
    start();
    // Fixes the catalogue choice first, so that both snapshots differ only through the inventory
    // row.
    clickRow(catalogue(), 1);
    clickRow(inventory(), 1);
    const Shown second = shown();
    clickRow(inventory(), 0);
    const Shown first = shown();
    // If both rows looked alike, the comparisons in the loop would prove nothing.
    QVERIFY(first != second);
    // The keys come in pairs, one down and one up, over the two inventory rows. Starting on row 0,
    // each key therefore moves: Down to 1, Up to 0, End to 1, Home to 0 and so on.
    for (Qt::Key key :
         {Qt::Key_Down, Qt::Key_Up, Qt::Key_End, Qt::Key_Home, Qt::Key_PageDown, Qt::Key_PageUp}) {
        keyOn(inventory(), key);
        const bool atSecond = key == Qt::Key_Down || key == Qt::Key_End || key == Qt::Key_PageDown;
        QCOMPARE(shown(), atSecond ? second : first);
    }
}

void TestKeyboard::rowKeysInTheCatalogueChooseAsAClick()
{
    start();
    clickRow(inventory(), 0);
    // Snapshots by click of rows 3, 2 and 1, in that order, so that the walk by keys starts on row
    // 1.
    clickRow(catalogue(), 3);
    const Shown third = shown();
    clickRow(catalogue(), 2);
    const Shown second = shown();
    clickRow(catalogue(), 1);
    const Shown first = shown();
    keyOn(catalogue(), Qt::Key_Down);
    QCOMPARE(shown(), second);
    keyOn(catalogue(), Qt::Key_Down);
    QCOMPARE(shown(), third);
    // Two steps up lead from row 3 back to row 1; only the end of the walk is compared.
    keyOn(catalogue(), Qt::Key_Up);
    keyOn(catalogue(), Qt::Key_Up);
    QCOMPARE(shown(), first);
    const int last = catalogue()->model()->rowCount() - 1;
    clickRow(catalogue(), last);
    const Shown end = shown();
    // The first row is clicked last, so that End has to move to the far end and Home has to move
    // back.
    clickRow(catalogue(), 0);
    const Shown home = shown();
    keyOn(catalogue(), Qt::Key_End);
    QCOMPARE(shown(), end);
    keyOn(catalogue(), Qt::Key_Home);
    QCOMPARE(shown(), home);
}

void TestKeyboard::f2ActsOnTheTreeOnly_data()
{
    QTest::addColumn<QString>("list");
    QTest::newRow("catalogue") << "lvv2";
    QTest::newRow("inventory") << "lvv";
}

// F2 on a list row changes nothing: no add, no other row, no log line.
void TestKeyboard::f2ActsOnTheTreeOnly()
{
    QFETCH(QString, list);
    start();
    // A double click on this inventory row would choose its catalogue row, 0.
    clickRow(inventory(), 0);
    // Row 2 is neither the row a find would choose nor an item an earlier step added, so an action
    // by F2 would show in one of the checks below.
    clickRow(catalogue(), 2);
    const Shown before = shown();
    const QStringList log = logLines();
    // An add would raise this number, even if the chosen rows and the log stayed the same.
    const int32_t entries = m_window->document().bagcount;
    keyOn(control<QTreeView>(list), Qt::Key_F2);
    QCOMPARE(shown(), before);
    QCOMPARE(logLines(), log);
    QCOMPARE(m_window->document().bagcount, entries);
}

void TestKeyboard::keysThatDoNotMoveDoNotClick_data()
{
    QTest::addColumn<int>("row"); // of the inventory: 0 the first, 1 the last
    QTest::addColumn<int>("key");
    QTest::newRow("Up on the first row") << 0 << int(Qt::Key_Up);
    QTest::newRow("Home on the first row") << 0 << int(Qt::Key_Home);
    // The inventory of the test save has two rows, so row 1 is the last.
    QTest::newRow("End on the last row") << 1 << int(Qt::Key_End);
    QTest::newRow("Down on the last row") << 1 << int(Qt::Key_Down);
}

// A key that leaves the row where it is keeps the count the user chose and
// the replace button's preview.
void TestKeyboard::keysThatDoNotMoveDoNotClick()
{
    QFETCH(int, row);
    QFETCH(int, key);
    start();
    clickRow(catalogue(), 1);
    clickRow(inventory(), row);
    auto* count = control<QComboBox>("cnum");
    // The amount the row's click put into the count box; a second click would bring it back.
    const QString synced = count->currentText();
    count->setFocus();
    // Moves the count away from the row's amount, and the check below makes sure that it did move.
    // Otherwise a repeated click could not be told from none.
    QTest::keyClick(count, Qt::Key_Down);
    QVERIFY(count->currentText() != synced);
    const Shown chosen = shown();
    // The row is already at the edge, so the key has nowhere to go and the chosen count must
    // survive.
    keyOn(inventory(), Qt::Key(key));
    QCOMPARE(shown(), chosen);
}

void TestKeyboard::rightClickOpensTheMenuAndChoosesNoRow_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("row"); // right-clicked, next to the one chosen
    // The test chooses catalogue row 1 and inventory row 0 by left click, so each right click
    // lands one row below the chosen one.
    QTest::newRow("catalogue") << "lvv2" << 2;
    QTest::newRow("inventory") << "lvv" << 1;
}

// Through the window, as the platform delivers a right click: the menu
// opens, and the rows the replace button and the preview use stay chosen.
void TestKeyboard::rightClickOpensTheMenuAndChoosesNoRow()
{
    QFETCH(QString, list);
    QFETCH(int, row);
    start();
    clickRow(catalogue(), 1);
    clickRow(inventory(), 0);
    const Shown before = shown();
    auto* clicked = control<QTreeView>(list);
    const QModelIndex current = clicked->currentIndex();
    QString menuShown;
    // Queued before the click because a menu with its own event loop keeps the click from
    // returning until it closes. The timer fires inside that loop, notes which menu is open and
    // closes it.
    QTimer::singleShot(0, this, [&menuShown] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            // The name of the first action tells the two lists' menus apart. With no menu the text
            // stays empty and the comparison fails.
            menuShown = menu->actions().first()->objectName();
            menu->close();
        }
    });
    const QPoint at = listviews::rowRect(clicked, clicked->model()->index(row, 0)).center();
    // The click goes to the window and not to the viewport, so the position has to be given in
    // window coordinates. At this level Qt also makes the context menu event that belongs to a
    // right click.
    const QPoint inWindow = clicked->viewport()->mapTo(m_window.get(), at);
    QTest::mouseClick(m_window->windowHandle(), Qt::RightButton, {}, inWindow);
    QCOMPARE(menuShown, list == QStringLiteral("lvv") ? QStringLiteral("actcountall")
                                                      : QStringLiteral("actaddkind"));
    QCOMPARE(shown(), before);
    // The current row is checked apart from the selection, since the two can differ in a tree
    // view.
    QCOMPARE(clicked->currentIndex(), current);
}

void TestKeyboard::everyShortcutRunsOnceWhereverTheFocusIs_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<Runs>("runs");
    struct Command {
        const char* name;
        QKeySequence keys;
        Runs runs;
    };
    // Fields not named stay zero or false, so each command also promises that no other command
    // runs. Open gets no queued answer, hence one dialog and no opened save.
    std::vector<Command> commands = {
        {"open", QKeySequence::keyBindings(QKeySequence::Open).first(), Runs{.openDialogs = 1}},
        {"save", QKeySequence::keyBindings(QKeySequence::Save).first(), Runs{.questions = 1}},
        {"backups", QKeySequence(Qt::CTRL | Qt::Key_B), Runs{.backupsShown = true}},
        {"reload", QKeySequence(Qt::Key_F5), Runs{.opens = 1}},
        {"undo", QKeySequence::keyBindings(QKeySequence::Undo).first(), Runs{.undos = 1}},
    };
    // Each redo key gets its own rows, as every one of them has to work.
    for (const QKeySequence& redo : redoKeys())
        commands.push_back({"redo", redo, Runs{.redos = 1}});
    // Every control that takes the focus while no editor is open.
    for (const char* focus : {"breadsave", "bsaveedit", "lvv", "cnum", "lvv2", "ListBox1",
                              "esearch", "bmod", "tvv", "cmkind"}) {
        // Pairs each of the ten controls with each command. With two redo keys there are seven
        // commands, which makes seventy rows.
        for (const Command& command : commands) {
            // The search box's own undo has the history's keys.
            const bool textKeys = std::string_view(focus) == "esearch" &&
                                  (command.runs.undos != 0 || command.runs.redos != 0);
            // The key is part of the row's name because several redo rows would otherwise have the
            // same one.
            QTest::addRow("%s %s in %s", command.name,
                          qPrintable(command.keys.toString(QKeySequence::PortableText)), focus)
                << QString::fromLatin1(focus) << command.keys << (textKeys ? Runs{} : command.runs);
        }
    }
}

// Each key of the window belongs to one action: wherever the focus is, the
// key runs its command once, and Qt finds no two actions that claim it.
void TestKeyboard::everyShortcutRunsOnceWhereverTheFocusIs()
{
    QFETCH(QString, focus);
    QFETCH(QKeySequence, keys);
    QFETCH(Runs, runs);
    // Qt reports a key claimed by two actions only as a warning. This turns it into a failure, and
    // it is set before the window starts so that warnings from its construction count too.
    QTest::failOnWarning(
        QRegularExpression(QStringLiteral("shortcut"), QRegularExpression::CaseInsensitiveOption));
    start();
    // Two edits to undo, or two undone edits to redo: a key run twice shows.
    const QKeySequence undo = QKeySequence::keyBindings(QKeySequence::Undo).first();
    const QList<QKeySequence> redo = redoKeys();
    // With a single step, a second run of the key would find nothing and log nothing. With two
    // steps it would log a second line, and the count would be 2 and not 1.
    if (keys == undo || redo.contains(keys)) {
        editValue(treeRow({values::GeneralValue, 1, 0}), QStringLiteral("99"));
        editValue(treeRow({values::GeneralValue, 1, 0}), QStringLiteral("98"));
    }
    if (redo.contains(keys)) {
        // Takes the focus to a control without a text undo of its own, so both presses reach the
        // history.
        tree()->setFocus();
        press(undo);
        press(undo);
    }
    auto* backups = m_window->findChild<QWidget*>(QStringLiteral("TFormBackups"));
    // Reads the running totals from the scripted dialogs and the log; the test takes them before
    // and after the key.
    const auto counted = [this, backups] {
        const QStringList log = logLines();
        return Runs{m_dialogs.openTitles.size(),
                    m_dialogs.questions.size(),
                    linesStarting(log, QStringLiteral("打开存档 ")),
                    linesStarting(log, QStringLiteral("撤销 ")),
                    linesStarting(log, QStringLiteral("重做 ")),
                    backups && backups->isVisible()};
    };
    // Taken after the preparing edits and undos, so their log lines are not counted as runs of the
    // key.
    const Runs before = counted();
    // Answers the question of the save key; for the other keys it stays unused.
    m_dialogs.yesNoAnswers.push_back(false);
    QWidget* control = findControl<QWidget>(m_window.get(), focus);
    control->setFocus();
    // A control that refused the focus would leave the row testing some other place.
    QCOMPARE(QApplication::focusWidget(), control);
    press(keys);
    const Runs after = counted();
    // The differences are what the key did. For a redo key the two preparing undos are in both
    // totals and cancel out, while the redos go from 0 to 1. The backups window is a state, so it
    // is taken as it is.
    const Runs ran{after.openDialogs - before.openDialogs,
                   after.questions - before.questions,
                   after.opens - before.opens,
                   after.undos - before.undos,
                   after.redos - before.redos,
                   after.backupsShown};
    QCOMPARE(ran, runs);
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
