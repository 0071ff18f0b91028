// SPDX-License-Identifier: GPL-3.0-or-later
#include "savebuilder.h"
#include "saveformat/savelayout.h"
#include "state/editablevalues.h"
#include "support/faultyfiles.h"
#include "support/scripteddialogs.h"
#include "support/systemtexts.h"
#include "support/testsaves.h"
#include "support/windowtest.h"
#include "support/windowtests.h"
#include "ui/files/reports.h"
#include "ui/log/messagelog.h"
#include "ui/mainwindow.h"
#include "ui/translations.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

using savebuilder::Character;
using savebuilder::SaveImage;

// Drives the real main window through scripted dialogs and checks what its widgets, log and
// document hold afterwards. A typical test builds a save image in memory, writes it into the
// temporary folder with write(), hands the path to start() as the answer to the open dialog of
// start-up, and reads the controls by their object names. Later opens need their answer queued in
// m_dialogs before the button is clicked, since the click runs the whole command. Tests of failing
// files swap or switch the file system behind the window. The metatype declaration lets treeShapes
// carry a SaveImage in a data column.
Q_DECLARE_METATYPE(SaveImage)

namespace {

// The title of a window that has opened nothing. It is also the expected title after opening a
// path without a separator, as the "no separator" row shows.
const QString InitialTitle = QStringLiteral("Qorvane存档修改器 v0   -   By Kelvarn");

// The texts of the rows right under `node`.
QStringList texts(const QModelIndex& node)
{
    // `node` must be a valid index: an invalid one has no model, so the loop would go through a
    // null pointer. Only column 0 is read, and only one level down.
    QStringList children;
    for (int i = 0; i < node.model()->rowCount(node); ++i)
        children << node.model()->index(i, 0, node).data().toString();
    return children;
}

// The top level hangs under the invalid index, which texts() cannot take, so the rows are asked of
// the model itself.
QStringList rootTexts(const QTreeView* tree)
{
    QStringList roots;
    for (int i = 0; i < tree->model()->rowCount(); ++i)
        roots << tree->model()->index(i, 0).data().toString();
    return roots;
}

// Reads the entries in list order without opening the popup, so one comparison covers their
// number, texts and order.
QStringList comboEntries(const QComboBox* combo)
{
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i)
        entries << combo->itemText(i);
    return entries;
}

// The save that tests use when its details don't matter. One value is set in each character so
// that a mix-up of characters shows: treeOfACompleteSave finds mp -5 only in the second and 7
// points in the third. The marker's 4321 and 65 come back as the two rows of 通用, and the record's
// 33 as the fourth row of 好感度.
SaveImage threeCharacterSave()
{
    std::vector<Character> party(3);
    party[0].level = 12;
    party[1].mp = -5;
    party[2].points = 7;
    SaveImage image;
    const int32_t m = savebuilder::typicalMarker(3);
    image.characters(B1, party).marker(m, 4321, 65);
    image.record(m, 0, 896, 33);
    // Three entries: 101 is in the catalogue, 1234 is not, and 16 is there twice. openingAGoodSave
    // relies on this order of the rows. The second argument is 1 here, after one record, and 0 in
    // the tests that write no record.
    image.items(m, 1, {{101, 3}, {1234, 3}, {16, 2}});
    return image;
}

} // namespace

// QTestLib calls the private slots in the order of their declaration and runs init() before each
// one, and before each data row of one. The window itself, m_window, and the folder, m_dir, come
// from WindowTest.
class TestMainWindow : public WindowTest {
    Q_OBJECT

private slots:
    void init();
    // A slot named like a test with _data behind it is not a test: QTestLib calls it first to fill
    // the table whose rows the test then fetches one at a time.
    void controls_data();
    void controls();
    void window();
    void fontsAsDrawn_data();
    void fontsAsDrawn();
    void windowIconComesFromTheResources();
    void startUpWithoutAFile();
    void openingAGoodSave();
    void treeOfACompleteSave();
    void treeShapes_data();
    void treeShapes();
    void titleTakesTheNameAfterTheLastSeparator_data();
    void titleTakesTheNameAfterTheLastSeparator();
    void titleOfWindowsPaths_data();
    void titleOfWindowsPaths();
    void dropDownListsShowTheirDeclaredRows_data();
    void dropDownListsShowTheirDeclaredRows();
    void notASaveAfterAGoodOne();
    void unreadableFile_data();
    void unreadableFile();
    void tooManyEntriesAreReported();
    void openButtonRunsTheOpenCommand();
    void aboutMessage();
    void logKeepsTheNewestLineChosen();
    void logShowsTwoLinesWhateverTheirLength();
    void logTakesACommandsLinesAtOnce();
    void qtDialogsSpeakChinese();
    void unforeseenFailureEndsOnlyTheCommand();
    void unforeseenFailureNamesNoEarlierCommandsFile();

private:
    // Opens the window on m_files. The window asks for a file while it starts, and `firstAnswer`
    // is what that dialog returns; the empty default stands for a cancelled dialog. The reference
    // is to the window in m_window and is good only as long as that window stands.
    TForm1& start(const QString& firstAnswer = QString())
    {
        return startWindow(firstAnswer, m_files);
    }
    // Returns the path to give to the open dialog. A test that needs two saves side by side must
    // name the second, or both go to S01.Sav.
    QString write(const SaveImage& image, const QString& name = QStringLiteral("S01.Sav"));

    // The window reads through this object, so a fault set here after start() strikes the next
    // command and not the first open.
    FaultyFiles m_files;
};

// Runs before every data row as well, so the readsFail set by one row of unreadableFile does not
// reach the following tests. The faults and the recorded calls are members of the test object,
// which lives through the whole run.
void TestMainWindow::init()
{
    setUpWindowTest();
    m_files.faults = Faults{};
    m_files.calls = FileCalls{};
}

QString TestMainWindow::write(const SaveImage& image, const QString& name)
{
    return writeTestSave(*m_dir, image, name);
}

// The state right after a start without a file. Only bsaveedit and bmod are disabled, as there is
// nothing yet to save or replace. The hidden controls stay enabled, so showing them is enough to
// make them usable.
void TestMainWindow::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("Label1") << "Label1"
                            << "QLabel" << QRect(621, 13, 61, 14) << true << true;
    QTest::newRow("Label4") << "Label4"
                            << "QLabel" << QRect(293, 249, 26, 13) << true << true;
    QTest::newRow("lbequip") << "lbequip"
                             << "QLabel" << QRect(8, 470, 3, 13) << false << true;
    QTest::newRow("rsoul") << "rsoul"
                           << "QGroupBox" << QRect(8, 382, 279, 82) << false << true;
    QTest::newRow("breadsave") << "breadsave"
                               << "QPushButton" << QRect(8, 8, 281, 25) << true << true;
    QTest::newRow("bsaveedit") << "bsaveedit"
                               << "QPushButton" << QRect(295, 8, 266, 25) << true << false;
    // The lower edge is at 272 + 240 = 512, the same as that of tvv, 39 + 473 = 512. Moving one of
    // the two lists means moving the other.
    QTest::newRow("lvv") << "lvv"
                         << "QTreeView" << QRect(293, 272, 399, 240) << true << true;
    QTest::newRow("cnum") << "cnum"
                          << "QComboBox" << QRect(320, 245, 42, 21) << true << true;
    QTest::newRow("lvv2") << "lvv2"
                          << "QTreeView" << QRect(295, 39, 397, 200) << true << true;
    // The log fills the foot of the window: it is 698 wide like the window, and 518 + 32 = 550 is
    // the window's height.
    QTest::newRow("ListBox1") << "ListBox1"
                              << "QListWidget" << QRect(0, 518, 698, 32) << true << true;
    QTest::newRow("esearch") << "esearch"
                             << "QLineEdit" << QRect(632, 245, 58, 21) << true << true;
    QTest::newRow("bmod") << "bmod"
                          << "QPushButton" << QRect(368, 245, 258, 21) << true << false;
    QTest::newRow("tvv") << "tvv"
                         << "QTreeView" << QRect(8, 39, 279, 473) << true << true;
    QTest::newRow("requip") << "requip"
                            << "QGroupBox" << QRect(8, 336, 241, 42) << false << true;
    QTest::newRow("cmequip") << "cmequip"
                             << "QComboBox" << QRect(8, 467, 279, 21) << false << true;
    QTest::newRow("bequip") << "bequip"
                            << "QPushButton" << QRect(255, 344, 32, 26) << false << true;
    QTest::newRow("Edit1") << "Edit1"
                           << "QLineEdit" << QRect(72, 228, 49, 21) << false << true;
    QTest::newRow("Btok") << "Btok"
                          << "QPushButton" << QRect(136, 228, 25, 21) << false << true;
    QTest::newRow("btcancel") << "btcancel"
                              << "QPushButton" << QRect(160, 228, 25, 21) << false << true;
    QTest::newRow("btequip") << "btequip"
                             << "QPushButton" << QRect(8, 489, 162, 24) << false << true;
    QTest::newRow("cmkind") << "cmkind"
                            << "QComboBox" << QRect(567, 39, 59, 21) << true << true;
    QTest::newRow("btequip2") << "btequip2"
                              << "QPushButton" << QRect(176, 489, 111, 23) << false << true;
}

void TestMainWindow::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QRect, geometry);
    QFETCH(bool, visible);
    QFETCH(bool, enabled);
    start();
    // The lookup is by object name over all descendants, so the names are part of what the tests
    // fix: renaming a control fails here.
    auto* widget = m_window->findChild<QWidget*>(name);
    QVERIFY(widget);
    // The class name is compared exactly; a subclass with its own meta-object would fail even
    // though it behaves the same.
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), kind);
    // A geometry is relative to the parent. With the window as the parent of each control, the
    // table's rectangles are all in window coordinates.
    QCOMPARE(widget->parentWidget(), m_window.get());
    QCOMPARE(widget->geometry(), geometry);
    QCOMPARE(widget->isVisible(), visible);
    QCOMPARE(widget->isEnabled(), enabled);
}

void TestMainWindow::window()
{
    // The window's font is its own: dialogs and message boxes keep the system's.
    const QFont systemFont = QApplication::font();
    TForm1& window = start();
    // Read before and after the start: if the window set its font on the application, the two
    // would differ and dialogs would change with it.
    QCOMPARE(QApplication::font(), systemFont);
    QCOMPARE(window.objectName(), QStringLiteral("TForm1"));
    QCOMPARE(window.size(), QSize(698, 550));
    // Equal minimum and maximum sizes keep the window at 698 x 550, which the fixed rectangles of
    // the controls depend on.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(window.isVisible());
    QCOMPARE(window.windowTitle(), InitialTitle);
    const QPoint offCentre =
        window.frameGeometry().center() - window.screen()->availableGeometry().center();
    // The centre of a rectangle is rounded to whole pixels, so it may be off by one in each
    // direction; 1 + 1 gives the 2 allowed. The frame counts, not just the inner area.
    QVERIFY(offCentre.manhattanLength() <= 2);

    // The declared content of the controls.
    QCOMPARE(control<QLabel>("Label1")->text(), QStringLiteral(" About Me "));
    QCOMPARE(control<QLabel>("Label1")->cursor().shape(), Qt::WhatsThisCursor);
    QCOMPARE(control<QPushButton>("breadsave")->text(), QStringLiteral("打开Qorvane存档"));
    QCOMPARE(control<QPushButton>("bsaveedit")->text(), QStringLiteral("保存修改"));
    QCOMPARE(control<QLineEdit>("esearch")->maxLength(), 10);
    // Six characters can be typed into the editor before a row sets its limit.
    QTest::keyClicks(control<QLineEdit>("Edit1"), QStringLiteral("1234567"));
    // Seven digits are typed and the seventh is dropped. The keys are sent straight to the widget,
    // so the editor takes them although it is hidden.
    QCOMPARE(control<QLineEdit>("Edit1")->text(), QStringLiteral("123456"));
    QCOMPARE(headerTexts(control<QTreeView>("lvv")),
             QStringList({"拥有物品", "数量", "说明", "类型"}));
    // Asks for the widths the columns really have, the last one included. Both lists come to 368
    // pixels, 105 + 40 + 183 + 40 and 105 + 223 + 40, which fits into their 399 and 397.
    const auto widths = [](const QTreeView* list) {
        QList<int> columns;
        for (int c = 0; c < list->header()->count(); ++c)
            columns << list->columnWidth(c);
        return columns;
    };
    QCOMPARE(widths(control<QTreeView>("lvv")), QList<int>({105, 40, 183, 40}));
    QCOMPARE(widths(control<QTreeView>("lvv2")), QList<int>({105, 223, 40}));
    const QStringList symbols{control<QPushButton>("bequip")->text(),
                              control<QPushButton>("Btok")->text(),
                              control<QPushButton>("btcancel")->text()};
    // The three texts are compared as one list, so they must come from the same set: letters on
    // one button and signs on another would fail.
    QVERIFY(symbols == QStringList({"a", "a", "r"}) || symbols == QStringList({"✔", "✔", "✖"}));
    QStringList slotNames;
    for (auto* button : control<QGroupBox>("requip")->findChildren<QAbstractButton*>())
        slotNames << button->text();
    // The comparison covers the order too: findChildren gives the buttons in the order in which
    // the group box holds them.
    QCOMPARE(slotNames, QStringList({"武器", "头部", "身部", "腿部", "戒指"}));

    // The keyboard visits the controls in their declared order: follow the
    // focus chain once round, naming the control each focusable widget is part of.
    const QStringList tabOrder{"breadsave", "tvv",     "bsaveedit", "Edit1",   "Btok",
                               "btcancel",  "lvv",     "cnum",      "lvv2",    "ListBox1",
                               "esearch",   "bmod",    "cmequip",   "bequip",  "requip",
                               "rsoul",     "btequip", "cmkind",    "btequip2"};
    // The focus chain is a ring, so the walk ends when it is back at its start. It also holds
    // hidden and disabled widgets, which is why tabOrder names 19 controls: the 22 of
    // controls_data without the three labels.
    QWidget* first = control<QPushButton>("breadsave");
    QStringList visited{first->objectName()};
    for (QWidget* next = first->nextInFocusChain(); next != first;
         next = next->nextInFocusChain()) {
        // The window is itself a link of the ring and must be skipped: it has no parent below
        // m_window, so the climb to the owner would run past the top to a null pointer.
        if (!(next->focusPolicy() & Qt::TabFocus) || next == m_window.get())
            continue;
        QWidget* owner = next;
        // A focusable widget can sit inside a control, such as a button in requip. Climbing until
        // the parent is the window gives the control that the table names.
        while (owner->parentWidget() != m_window.get())
            owner = owner->parentWidget();
        // Neighbours with the same owner count once, so the five buttons of requip give one entry.
        // A control visited at two separate places would be listed twice and fail the comparison.
        if (visited.last() != owner->objectName())
            visited << owner->objectName();
    }
    QCOMPARE(visited, tabOrder);
}

// Sizes are in pixels, which do not depend on the screen's resolution as points do. No family is
// listed, because which ones are installed differs between systems.
void TestMainWindow::fontsAsDrawn_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::newRow("Label1") << "Label1" << 12 << false << true;
    QTest::newRow("Label4") << "Label4" << 11 << true << false;
    QTest::newRow("lbequip") << "lbequip" << 11 << false << false;
    QTest::newRow("ListBox1") << "ListBox1" << 11 << false << false;
    QTest::newRow("lvv") << "lvv" << 11 << false << false;
    QTest::newRow("lvv2") << "lvv2" << 11 << false << false;
    QTest::newRow("tvv") << "tvv" << 11 << false << false;
    QTest::newRow("breadsave") << "breadsave" << 11 << false << false;
    QTest::newRow("cnum") << "cnum" << 11 << false << false;
}

// The font each control draws with, as the font system resolved it.
void TestMainWindow::fontsAsDrawn()
{
    QFETCH(QString, name);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
#ifdef Q_OS_WIN
    QSKIP("the offscreen platform of Windows has no fonts to resolve against");
#endif
    start();
    auto* widget = m_window->findChild<QWidget*>(name);
    QVERIFY(widget);
    // QFontInfo describes the font that was found, while QFont only repeats what was asked for. A
    // bold or italic that the system could not supply would show here.
    const QFontInfo drawn(widget->font());
    QCOMPARE(drawn.pixelSize(), pixels);
    QCOMPARE(drawn.bold(), bold);
    QCOMPARE(drawn.italic(), italic);
    if (auto* list = qobject_cast<QTreeView*>(widget)) {
        // The header is a widget with a font of its own, so it could keep another size while the
        // rows are right.
        QCOMPARE(QFontInfo(list->header()->font()).pixelSize(), pixels);
        // A row without a font of its own is drawn in the list's font.
        for (int i = 0; i < list->model()->rowCount(); ++i)
            QVERIFY(!list->model()->index(i, 0).data(Qt::FontRole).isValid());
    }
}

void TestMainWindow::windowIconComesFromTheResources()
{
    // A resource that was not built in gives a null image, whose size is not 16 x 16. The next
    // check thus fails before the window's icon is looked at.
    const QImage small(QStringLiteral(":/icons/qorvane-16.png"));
    QCOMPARE(small.size(), QSize(16, 16));
    TForm1& window = start();
    const QIcon icon = window.windowIcon();
    QCOMPARE(
        icon.availableSizes(),
        QList<QSize>({{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}));
    // A pixmap's image may have another pixel format than the loaded file, and images of different
    // formats do not compare equal. Both are brought to ARGB32 first.
    QCOMPARE(icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32),
             small.convertToFormat(QImage::Format_ARGB32));
    // QIcon does not enlarge its images, so this size comes back only if the icon really holds one
    // of 256 pixels.
    QCOMPARE(icon.pixmap(256, 256).size(), QSize(256, 256));
}

void TestMainWindow::startUpWithoutAFile()
{
    start();
    // The list holds one title: start-up asks for a file exactly once, and the empty answer ends
    // it without an error.
    QCOMPARE(m_dialogs.openTitles, QStringList{QStringLiteral("打开一个Qorvane存档文件")});
    QCOMPARE(m_dialogs.openFilters, QStringList{QStringLiteral("Qorvane存档文件(*.Sav)")});

    auto* log = control<QListWidget>("ListBox1");
    QCOMPARE(log->count(), 2);
    QCOMPARE(logMessages(log)[0], QStringLiteral("Qorvanev1.1简体存档修改，仅供测试..."));
    QCOMPARE(logMessages(log)[1],
             QStringLiteral(
                 "人物属性->双击编辑，物品->双击上表为添加物品,替换物品或修改数量用中间的按键."));

    auto* counts = control<QComboBox>("cnum");
    QCOMPARE(counts->count(), 99);
    // The entries count from 1 and the rows from 0, so row 98 is "99", the last of the 99.
    QCOMPARE(counts->itemText(98), QStringLiteral("99"));
    QCOMPARE(counts->currentText(), QStringLiteral("1"));
    auto* kinds = control<QComboBox>("cmkind");
    QCOMPARE(comboEntries(kinds), QStringList({"琴类", "球类", "双刀", "笔类", "防具", "头具",
                                               "腿部", "配饰", "晶魄", "道具", "暗器"}));
    QCOMPARE(kinds->currentIndex(), 0);

    const SaveDocument& state = m_window->document();
    auto* gems = control<QComboBox>("cmequip");
    // The placeholder takes row 0, which leaves 194 gems in rows 1 to 194.
    QCOMPARE(gems->count(), 195);
    QCOMPARE(gems->itemText(0), QStringLiteral("<未镶嵌>"));
    QCOMPARE(gems->itemText(1), QStringLiteral("猲狙之魄 - 增加攻击时的伤害5%"));
    QCOMPARE(gems->itemText(194), QStringLiteral("仙魂·流光 - 真气消耗减少50%"));
    QCOMPARE(gems->currentIndex(), 0);

    auto* catalogue = control<QTreeView>("lvv2");
    // The catalogue's count, the rows of the list and the number in its header must agree. Rows
    // count from 0, so the last of the 798 is row 797.
    QCOMPARE(m_window->catalogue().itemcount, 798);
    QCOMPARE(catalogue->model()->rowCount(), 798);
    QCOMPARE(headerTexts(catalogue), QStringList({"物品总表(798)", "说明", "类型"}));
    QCOMPARE(rowTexts(catalogue, 0), QStringList({"楠木琴", "+仙骨 13,孔3", "琴类"}));
    QCOMPARE(rowTexts(catalogue, 797).last(), QStringLiteral("暗器"));
    QCOMPARE(catalogue->currentIndex(), catalogue->model()->index(0, 0));

    auto* tree = control<QTreeView>("tvv");
    QCOMPARE(tree->model()->rowCount(), 0);
    QCOMPARE(tree->height(), 473);
    // QRect::bottom() is one less than top plus height, hence the + 1: 39 + 473 = 512.
    QCOMPARE(tree->geometry().bottom() + 1, 512);
    QVERIFY(!control<QPushButton>("bsaveedit")->isEnabled());
    QVERIFY(!control<QPushButton>("bmod")->isEnabled());
    QVERIFY(m_window->inventoryEditor().previewShown());
    QVERIFY(state.savename.isEmpty());
    QCOMPARE(m_window->catalogueSearch().position().searchpos, 0);
    // Zero is the state without a save, for the counts and for the positions alike. unreadableFile
    // expects the same zeros after a failed open.
    QCOMPARE(state.charcount, 0);
    QCOMPARE(state.bagcount, 0);
    QCOMPARE(state.moneypos, 0);
    QCOMPARE(state.bagpos, 0);
}

void TestMainWindow::openingAGoodSave()
{
    const QString path = write(threeCharacterSave());
    TForm1& window = start(path);
    QCOMPARE(window.windowTitle(), QStringLiteral("Qorvane存档修改器 - S01.Sav   -   By Kelvarn"));
    QVERIFY(control<QPushButton>("bsaveedit")->isEnabled());
    // The document keeps the full path, while the title shows only the part after the last
    // separator.
    QCOMPARE(window.document().savename, path);
    auto* log = control<QListWidget>("ListBox1");
    QCOMPARE(logMessages(log).last(), QStringLiteral("打开存档 ") + path);
    // Two lists are checked because failures arrive in different ones: a file that is not a save
    // goes to `messages`, one that cannot be read to `errors`.
    QVERIFY(m_dialogs.messages.isEmpty() && m_dialogs.errors.isEmpty());

    auto* inventory = control<QTreeView>("lvv");
    // The number in the header is written apart from the rows, so both are checked.
    QCOMPARE(headerTexts(inventory).first(), QStringLiteral("拥有物品(3)"));
    QCOMPARE(inventory->model()->rowCount(), 3);
    QCOMPARE(inventory->currentIndex(), inventory->model()->index(0, 0));
    QCOMPARE(rowTexts(inventory, 1), QStringList({"<未收录物品>", "3", "ID 1234", "??"}));
    QCOMPARE(checkStateOf(inventory, 1), Qt::Unchecked);
    // The same item as row 0 of the catalogue, with the amount put in as the second column.
    QCOMPARE(rowTexts(inventory, 0), QStringList({"楠木琴", "3", "+仙骨 13,孔3", "琴类"}));
    // Id 16 stands twice in the catalogue; the first row names it.
    QCOMPARE(rowTexts(inventory, 2).at(0), QStringLiteral("灵气玉兰蕊"));
}

void TestMainWindow::treeOfACompleteSave()
{
    start(write(threeCharacterSave()));
    QCOMPARE(rootTexts(tree()), QStringList({"通用", "人物属性", "好感度"}));
    const QModelIndex general = treeGroup(savetree::Group::General);
    const QModelIndex characters = treeGroup(savetree::Group::Characters);
    const QModelIndex affections = treeGroup(savetree::Group::Affections);
    // treeGroup() finds a group by its meaning; comparing with fixed rows makes sure that the
    // order on screen is the expected one too.
    QCOMPARE(tree()->model()->index(0, 0), general);
    QCOMPARE(tree()->model()->index(1, 0), characters);
    QCOMPARE(tree()->model()->index(2, 0), affections);
    QCOMPARE(texts(general), QStringList({"金钱:4321", "宝沙:65"}));
    QCOMPARE(texts(characters), QStringList({"紫丞(12级)", "琴瑚(12级)", "鹰涯(12级)"}));
    // Characters are counted from 1, so 2 is party[1], the one with mp -5. The other values are
    // those the builder gives when a test sets none, such as 3 for 附加技能点数.
    QCOMPARE(texts(characterRow(2)),
             QStringList({"体力:500", "真气:-5", "力量:20", "仙骨:30", "强壮:40", "御法:50",
                          "速度:60", "附加技能点数:3", "装备镶嵌"}));
    // The field is looked up through the row's name, so the test holds no field number. Character
    // 3 is party[2], whose points were set to 7.
    QCOMPARE(treeRow({values::CharacterValue, 3,
                      editable::fieldOfRow(editable::rowNamed(u"附加技能点数"))})
                 .data()
                 .toString(),
             QStringLiteral("附加技能点数:7"));
    // The rows are there even for records the save does not contain; they show 0.
    QCOMPARE(texts(affections),
             QStringList({"紫丞&容仙:0", "紫丞&璎珞:0", "紫丞&苏袖:0", "紫丞&楼澈:33"}));
    for (const QModelIndex& root : {general, characters, affections})
        QVERIFY(tree()->isExpanded(root));
    // Only the three groups open by themselves. A character's rows stay folded until the user
    // opens them.
    QVERIFY(!tree()->isExpanded(characterRow(1)));
}

// The cases take away one part of the save at a time. 人物属性 follows the character block alone,
// while 通用 and 好感度 follow the marker, with 2 and 4 rows whenever it is found.
void TestMainWindow::treeShapes_data()
{
    QTest::addColumn<SaveImage>("image");
    QTest::addColumn<QList<int>>("children"); // of 通用, 人物属性, 好感度
    QTest::addColumn<int>("rows");
    using namespace savelayout;

    QTest::newRow("magic only") << SaveImage() << QList<int>{0, 0, 0} << 0;

    // Without characters the marker is placed at SearchStartWithoutCharacters. Money, affections
    // and the two items must be found there although 人物属性 stays empty.
    SaveImage noCharacters;
    noCharacters.marker(SearchStartWithoutCharacters)
        .items(SearchStartWithoutCharacters, 0, {{101, 1}, {102, 1}});
    QTest::newRow("no character block") << noCharacters << QList<int>{2, 0, 4} << 2;

    // The reverse case: two characters show, but without a marker neither money nor affections nor
    // items can be located.
    SaveImage noMarker;
    noMarker.characters(B1, std::vector<Character>(2));
    QTest::newRow("no marker") << noMarker << QList<int>{0, 2, 0} << 0;

    // The marker is present and the bytes from the first record on are zeros. The inventory is
    // then empty, yet the 2 rows of 通用 and the 4 of 好感度 still appear.
    SaveImage noEntries;
    const int32_t m = savebuilder::typicalMarker(1);
    noEntries.characters(B1, std::vector<Character>(1)).marker(m);
    noEntries.putBytes(m + FirstRecordOffset, QByteArray(int(noEntries.size()) - m, '\0'));
    QTest::newRow("marker without entries") << noEntries << QList<int>{2, 1, 4} << 0;
}

void TestMainWindow::treeShapes()
{
    QFETCH(SaveImage, image);
    QFETCH(QList<int>, children);
    QFETCH(int, rows);
    const QString path = write(image);
    start(path);
    QCOMPARE(rootTexts(tree()), QStringList({"通用", "人物属性", "好感度"}));
    const QAbstractItemModel* model = tree()->model();
    const QList<int> counts{model->rowCount(model->index(0, 0)),
                            model->rowCount(model->index(1, 0)),
                            model->rowCount(model->index(2, 0))};
    // Compared as one list, so a failure in any of the groups is caught in one go.
    QCOMPARE(counts, children);
    auto* inventory = control<QTreeView>("lvv");
    QCOMPARE(inventory->model()->rowCount(), rows);
    QCOMPARE(headerTexts(inventory).first(), QStringLiteral("拥有物品(%1)").arg(rows));
    // An empty list has no first row to choose, so its current index must be the invalid one.
    QCOMPARE(inventory->currentIndex(), rows > 0 ? inventory->model()->index(0, 0) : QModelIndex());
    // All these shapes count as saves: what is missing is shown as empty and is not reported as an
    // error.
    QVERIFY(m_dialogs.messages.isEmpty() && m_dialogs.errors.isEmpty());
    auto* log = control<QListWidget>("ListBox1");
    QCOMPARE(logMessages(log).last(), QStringLiteral("打开存档 ") + path);
}

void TestMainWindow::titleTakesTheNameAfterTheLastSeparator_data()
{
    QTest::addColumn<QString>("fileName"); // inside the test folder
    QTest::addColumn<bool>("relative");
    QTest::addColumn<QString>("title");
    QTest::newRow("slash") << "S01.Sav" << false << "Qorvane存档修改器 - S01.Sav   -   By Kelvarn";
    QTest::newRow("backslash") << "games\\存档2.Sav" << false
                               << "Qorvane存档修改器 - 存档2.Sav   -   By Kelvarn";
    // The file opens normally, as the check of savename shows, but the title stays the initial one
    // because the path has no separator to cut at.
    QTest::newRow("no separator") << "S01.Sav" << true << InitialTitle;
}

void TestMainWindow::titleTakesTheNameAfterTheLastSeparator()
{
    QFETCH(QString, fileName);
    QFETCH(bool, relative);
    QFETCH(QString, title);
#ifdef Q_OS_WIN
    // Here a backslash separates folders.
    if (fileName.contains(u'\\'))
        QVERIFY(QDir(m_dir->path()).mkpath(QFileInfo(fileName).path()));
#endif
    // Outside Windows a backslash is an ordinary character of a file name, so the file named
    // games\存档2.Sav lies directly in the test folder. The title is still cut at the backslash.
    const QString path = write(threeCharacterSave(), fileName);
    // The bare name is found only from inside the test folder. The old folder is restored before
    // the first QCOMPARE, because a failing one returns from the function at once and would leave
    // the later tests in the temporary folder.
    const QString previous = QDir::currentPath();
    if (relative)
        QDir::setCurrent(m_dir->path());
    start(relative ? fileName : path);
    QDir::setCurrent(previous);
    QCOMPARE(m_window->windowTitle(), title);
    QCOMPARE(m_window->document().savename, relative ? fileName : path);
}

// The function under test works on the text alone, so these paths need not exist and the rows run
// on every platform.
void TestMainWindow::titleOfWindowsPaths_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::newRow("drive") << R"(C:\Games\Qorvane\Save01.Sav)"
                           << "Save01.Sav";
    QTest::newRow("as the open dialog gives it") << "C:/Games/Qorvane/Save01.Sav"
                                                 << "Save01.Sav";
    // Slashes and backslashes stand in one path, and whichever comes last decides. Cutting at the
    // last slash alone would leave 存档\进度一.Sav.
    QTest::newRow("mixed separators") << R"(D:\游戏/存档\进度一.Sav)"
                                      << "进度一.Sav";
    QTest::newRow("share") << R"(\\nas\games\Save02.Sav)"
                           << "Save02.Sav";
    QTest::newRow("long form") << R"(\\?\C:\Games\Save03.Sav)"
                               << "Save03.Sav";
    QTest::newRow("drive root") << R"(E:\Save04.Sav)"
                                << "Save04.Sav";
}

void TestMainWindow::titleOfWindowsPaths()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QCOMPARE(reports::windowTitleFor(path),
             QStringLiteral("Qorvane存档修改器 - ") + name + QStringLiteral("   -   By Kelvarn"));
}

// The number of rows a popup shows before it scrolls. Both lists are longer, 99 entries against 20
// and 195 against 15, so the limit really takes effect.
void TestMainWindow::dropDownListsShowTheirDeclaredRows_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("rows");
    QTest::newRow("cnum") << "cnum" << 20;
    QTest::newRow("cmequip") << "cmequip" << 15;
}

void TestMainWindow::dropDownListsShowTheirDeclaredRows()
{
    QFETCH(QString, name);
    QFETCH(int, rows);
    start(write(threeCharacterSave()));
    // The gem list stands in the socket panel of an equipment row.
    doubleClickIndex(tree(), treeRow({values::CharacterValue, 1, values::SocketsField}));
    auto* list = control<QComboBox>(name);
    // Showing the popup of a hidden list would prove nothing about the window; for cmequip this
    // confirms that the double click has opened the panel.
    QVERIFY(list->isVisible());
    list->showPopup();
    const QAbstractItemView* view = list->view();
    // A popup may need some turns of the event loop before it is on screen, so the check is
    // repeated until it holds or time runs out.
    QTRY_VERIFY(view->isVisible());
    const int rowHeight = view->visualRect(view->model()->index(0, 0)).height();
    // Whole-number division: a rest smaller than one row is dropped, so a pixel or two of margin
    // does not matter.
    QCOMPARE(view->viewport()->height() / rowHeight, rows);
    QVERIFY(view->verticalScrollBar()->isVisible());
    list->hidePopup();
}

void TestMainWindow::notASaveAfterAGoodOne()
{
    const QString good = write(threeCharacterSave());
    const QString bad = write(SaveImage(499999), QStringLiteral("short.Sav"));
    TForm1& window = start(good);
    const QString title = window.windowTitle();
    // The answer must be queued before the click. The click runs the open command to its end, and
    // the dialog takes the next answer from the queue.
    m_dialogs.openAnswers.push_back(bad);
    QTest::mouseClick(control<QPushButton>("breadsave"), Qt::LeftButton);
    // The file was read but turned down for its contents, so the text comes as a message and a
    // line is added to the log. An unreadable file takes the other way, through `errors` and
    // without a log line.
    QCOMPARE(m_dialogs.messages, QStringList{QStringLiteral("读取存档时发生错误.")});
    auto* log = control<QListWidget>("ListBox1");
    QCOMPARE(logMessages(log).last(),
             QStringLiteral("打开 ") + bad + QStringLiteral("时发生错误."));
    QVERIFY(!control<QPushButton>("bsaveedit")->isEnabled());
    QVERIFY(!control<QPushButton>("bmod")->isEnabled());
    // Title and savename still name the last good save although its data is gone. The two disabled
    // buttons keep anything from being written to it in this state.
    QCOMPARE(window.windowTitle(), title);
    QCOMPARE(window.document().savename, good);
    QCOMPARE(tree()->model()->rowCount(), 0);
    QCOMPARE(control<QTreeView>("lvv")->model()->rowCount(), 0);
    QCOMPARE(headerTexts(control<QTreeView>("lvv")).first(), QStringLiteral("拥有物品(0)"));
    QCOMPARE(window.document().charcount, 0);
    QCOMPARE(window.document().bagcount, 0);

    // A second good save replaces everything the first one showed.
    SaveImage other;
    // One character and no marker, so a row of the first save that survived the change would stand
    // out.
    other.characters(B1, std::vector<Character>(1));
    const QString second = write(other, QStringLiteral("S02.Sav"));
    m_dialogs.openAnswers.push_back(second);
    QTest::mouseClick(control<QPushButton>("breadsave"), Qt::LeftButton);
    QCOMPARE(window.windowTitle(), QStringLiteral("Qorvane存档修改器 - S02.Sav   -   By Kelvarn"));
    QCOMPARE(window.document().savename, second);
    QCOMPARE(texts(treeGroup(savetree::Group::Characters)),
             QStringList{QStringLiteral("紫丞(12级)")});
    QVERIFY(control<QPushButton>("bsaveedit")->isEnabled());
}

// The reason is the second line of the error text. For a missing file it depends on the platform
// and is asked of missingFileReason().
void TestMainWindow::unreadableFile_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << "missing" << missingFileReason();
    QTest::newRow("a FIFO, which is not waited on") << "fifo"
                                                    << "not a plain file";
    // A save that opens, but whose reading fails: a failed open all the same.
    QTest::newRow("the read fails") << "read"
                                    << "Input/output error";
}

// The views are emptied, so saving and replacing are disabled, as after a
// failed header test.
void TestMainWindow::unreadableFile()
{
    QFETCH(QString, form);
    QFETCH(QString, reason);
    const QString good = write(threeCharacterSave());
    TForm1& window = start(good);
    const QString title = window.windowTitle();
    // Remembered to show that a failed open adds no line to the log.
    const int logLines = control<QListWidget>("ListBox1")->count();
    // The same path serves all three rows. In the row "missing" nothing is created there.
    const QString unreadable = m_dir->filePath(QStringLiteral("gone.Sav"));
#ifdef Q_OS_WIN
    if (form == "fifo")
        QSKIP("Windows has no FIFOs");
#endif
    // Opening a FIFO for reading normally waits for a writer. There is none here, so an open that
    // waited would hang the test instead of failing it.
    if (form == "fifo")
        QCOMPARE(QProcess::execute(QStringLiteral("mkfifo"), {unreadable}), 0);
    // The file is a good save and the fault lies only in the reading. It is switched on here,
    // after start(), because the first save has to load.
    if (form == "read") {
        write(threeCharacterSave(), QStringLiteral("gone.Sav"));
        m_files.faults.readsFail = true;
    }
    m_dialogs.openAnswers.push_back(unreadable);
    QTest::mouseClick(control<QPushButton>("breadsave"), Qt::LeftButton);
    QCOMPARE(m_dialogs.errors,
             QStringList{QStringLiteral("无法打开文件“%1”。\r\n").arg(unreadable) + reason});
    QCOMPARE(m_dialogs.messages, QStringList{});
    QCOMPARE(control<QListWidget>("ListBox1")->count(), logLines);
    QCOMPARE(window.windowTitle(), title);
    QCOMPARE(window.document().savename, good);
    QVERIFY(!control<QPushButton>("bsaveedit")->isEnabled());
    QVERIFY(!control<QPushButton>("bmod")->isEnabled());
    QCOMPARE(tree()->model()->rowCount(), 0);
    QCOMPARE(control<QTreeView>("lvv")->model()->rowCount(), 0);
    QCOMPARE(headerTexts(control<QTreeView>("lvv")).first(), QStringLiteral("拥有物品(0)"));
    // Nothing of the good save is left for an edit or a save to use.
    const SaveDocument& state = window.document();
    QCOMPARE(state.charcount, 0);
    QCOMPARE(state.bagcount, 0);
    QCOMPARE(state.moneypos, 0);
    QCOMPARE(state.bagpos, 0);
    // The raw image has to go as well as the counts. Both sides of QCOMPARE need the same type,
    // hence the size_t.
    QCOMPARE(state.saveimage.size(), std::size_t(0));
}

void TestMainWindow::tooManyEntriesAreReported()
{
    SaveImage image;
    const int32_t m = savebuilder::typicalMarker(1);
    image.characters(B1, std::vector<Character>(1)).marker(m);
    // One entry more than the list can take. The text below puts the capacity at 1001, so the save
    // holds 1002 entries and the last one is not shown.
    std::vector<bagslot> entries(BagCapacity + 1, bagslot{1101, 1});
    image.items(m, 0, entries);
    start(write(image));
    QCOMPARE(control<QTreeView>("lvv")->model()->rowCount(), BagCapacity);
    auto* log = control<QListWidget>("ListBox1");
    // The user has to learn of this: rows are missing from the list, and the text says that saving
    // leaves the item list in the file as it is.
    QCOMPARE(logMessages(log).last(),
             QStringLiteral("存档中的物品超过1001项，只显示前1001项；保存时不改写物品列表."));
}

void TestMainWindow::openButtonRunsTheOpenCommand()
{
    start();
    m_dialogs.openAnswers.push_back(write(threeCharacterSave()));
    QTest::mouseClick(control<QPushButton>("breadsave"), Qt::LeftButton);
    // The dialog of start-up counts as the first, so the click makes it 2.
    QCOMPARE(m_dialogs.openTitles.size(), 2);
    QCOMPARE(tree()->model()->rowCount(), 3);

    // Cancelling changes nothing.
    QTest::mouseClick(control<QPushButton>("breadsave"), Qt::LeftButton);
    // No answer was queued, so this dialog was cancelled. The count of 3 proves that it was shown,
    // and the tree keeps its three groups.
    QCOMPARE(m_dialogs.openTitles.size(), 3);
    QCOMPARE(tree()->model()->rowCount(), 3);
}

void TestMainWindow::aboutMessage()
{
    start();
    // The label acts as a button although controls_data requires it to be a plain QLabel. Its
    // cursor is the only hint, which window() checks.
    QTest::mouseClick(control<QLabel>("Label1"), Qt::LeftButton);
    QCOMPARE(m_dialogs.messages,
             QStringList{
                 QStringLiteral("Qorvane 存档修改器 v0\r\n\r\n\r\n仅在v1.1简体版测试...\r\n\r\n") +
                 QString(13, u' ') + QStringLiteral("By Kelvarn.")});
}

// A line wider than the log takes no line of it for a scroll bar; it is cut
// short in the box, whole in its text and its tooltip, and a short line has
// no tooltip.
void TestMainWindow::logShowsTwoLinesWhateverTheirLength()
{
    TForm1& window = start();
    auto* log = control<QListWidget>("ListBox1");
    const QString longText = QStringLiteral("保存存档 ") + QString(300, u'长');
    window.addmsg(longText);
    window.addmsg(QStringLiteral("短"));
    // As the list lays out all its rows again on a resize or a change of style.
    log->doItemsLayout();
    // The long line is the last but one, since the short one was added after it.
    const QString longLine = log->item(log->count() - 2)->text();
    // Each line is the time, " - " and the message, so only the end can be compared.
    QVERIFY(longLine.endsWith(QStringLiteral(" - ") + longText));
    QCOMPARE(log->item(log->count() - 2)->toolTip(), longLine);
    QCOMPARE(log->item(log->count() - 1)->toolTip(), QString());
    // A horizontal scroll bar would take its height from a box of 32 pixels and hide one of the
    // two lines.
    QVERIFY(!log->horizontalScrollBar()->isVisible());
    for (int row : {log->count() - 2, log->count() - 1}) {
        const QRect shown = log->visualItemRect(log->item(row));
        // The lower left corner is enough: it shows that the line is not cut off at the bottom,
        // whatever its width.
        QVERIFY2(log->viewport()->rect().contains(shown.bottomLeft()),
                 qPrintable(QString::number(row)));
    }
}

void TestMainWindow::logKeepsTheNewestLineChosen()
{
    TForm1& window = start();
    auto* log = control<QListWidget>("ListBox1");
    // Far more lines than the two the box shows, so the last is in view only if the log scrolls to
    // it.
    for (int i = 0; i < 40; ++i)
        window.addmsg(QString::number(i));
    // An empty message still makes a line, which leaves the time and " - " alone for the pattern
    // to look at.
    window.addmsg(QString());
    QCOMPARE(log->currentRow(), log->count() - 1);
    // The pattern leaves the format of the time open. It asks for a start without a space, two
    // pairs of digits and " - " at the very end.
    const QRegularExpression shape(QStringLiteral("^\\S.*\\d\\d.*\\d\\d.* - $"));
    QVERIFY2(shape.match(log->item(log->count() - 1)->text()).hasMatch(),
             qPrintable(log->item(log->count() - 1)->text()));
    const QRect newest = log->visualItemRect(log->item(log->count() - 1));
    QVERIFY(log->viewport()->rect().contains(newest.center()));
}

// A command's lines come in one insertion: each in its order with the time,
// each too long for the log with its tooltip, the newest chosen.
void TestMainWindow::logTakesACommandsLinesAtOnce()
{
    start();
    auto* list = control<QListWidget>("ListBox1");
    // Start-up has already written its own lines. They are kept aside so that the new ones can be
    // checked as an addition behind them.
    const QStringList before = logMessages(list);
    const QString longText = QString(300, u'长');
    // Long and short lines alternate and all four differ, so a swapped order or a tooltip on the
    // wrong line is noticed.
    const QStringList texts{longText, QStringLiteral("短"), longText + u'2', QStringLiteral("短2")};
    // A second log on the window's own list widget, used to call addmsgs() directly instead of
    // through a command.
    MessageLog log(list);
    log.addmsgs(texts);
    QCOMPARE(logMessages(list), before + texts);
    QStringList tips;
    for (int row = int(before.size()); row < list->count(); ++row)
        tips << list->item(row)->toolTip();
    const int first = int(before.size());
    QCOMPARE(tips, QStringList({list->item(first)->text(), QString(), list->item(first + 2)->text(),
                                QString()}));
    QCOMPARE(list->currentRow(), list->count() - 1);
}

void TestMainWindow::qtDialogsSpeakChinese()
{
    // No main window is needed here: the translations are installed on the application, and the
    // box is only built, not shown.
    installQtTranslations(*QCoreApplication::instance());
    QMessageBox box(QMessageBox::NoIcon, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
    // The letter in brackets is the keyboard shortcut, as the Chinese word has no letter to
    // underline.
    QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("是(&Y)"));
    QCOMPARE(box.button(QMessageBox::No)->text(), QStringLiteral("否(&N)"));
}

// A file system that fails in a way no command expects.
struct ThrowingFiles final : fileaccess::FileSystem {
    // The exception takes the place of the Status, which stays as it was. A command that only
    // looks at the Status would not notice the failure, so something around the command has to
    // catch it.
    std::unique_ptr<fileaccess::ReadableFile> openShared(const fileaccess::Path&,
                                                         fileaccess::Status&) override
    {
        throw std::runtime_error("device vanished");
    }
    std::unique_ptr<fileaccess::WritableFile> openExclusive(const fileaccess::Path&,
                                                            fileaccess::Status&) override
    {
        throw std::runtime_error("device vanished");
    }
    // This and replaceTarget() answer instead of throwing, so a command that asks for names or
    // targets first goes on to one of the methods that fail.
    fileaccess::NameLookup lookUp(const fileaccess::Path&) override { return {}; }
    fileaccess::Path replaceTarget(const fileaccess::Path& path, fileaccess::Status&) override
    {
        return path;
    }
    std::unique_ptr<fileaccess::NewFile>
    createBeside(const fileaccess::Path&, const fileaccess::FileInfo&, fileaccess::Status&) override
    {
        throw std::runtime_error("device vanished");
    }
    std::unique_ptr<fileaccess::NewFile> createReplacement(const fileaccess::Path&,
                                                           const fileaccess::FileInfo&,
                                                           fileaccess::Status&) override
    {
        throw std::runtime_error("device vanished");
    }
    fileaccess::Renamed replace(const fileaccess::Path&, const fileaccess::Path&,
                                const fileaccess::FileIdentity&) override
    {
        throw std::runtime_error("device vanished");
    }
    fileaccess::Renamed publish(const fileaccess::Path&, const fileaccess::Path&) override
    {
        throw std::runtime_error("device vanished");
    }
    fileaccess::Status listFolder(const fileaccess::Path&, std::vector<fileaccess::Path>&) override
    {
        throw std::runtime_error("device vanished");
    }
    fileaccess::Status remove(const fileaccess::Path&) override
    {
        throw std::runtime_error("device vanished");
    }
};

void TestMainWindow::unforeseenFailureEndsOnlyTheCommand()
{
    // This test does not use start(), which would put the window on m_files. The window refers to
    // this local object, so it must not outlive the function.
    ThrowingFiles files;
    const QString path = write(threeCharacterSave());
    // Queued before the window starts, because start-up already runs the open command and so meets
    // the first exception.
    m_dialogs.openAnswers.push_back(path);
    m_window = std::make_unique<TForm1>(m_dialogs, files);
    m_window->start();
    // The text is the path of the command's file, a line break and the exception's what(). The
    // path tells the user which file was concerned.
    QCOMPARE(m_dialogs.errors, QStringList{path + QStringLiteral("\r\ndevice vanished")});
    // Start-up got as far as the open command; the window runs on.
    QVERIFY(m_window->isVisible());
    QCOMPARE(control<QComboBox>("cmkind")->count(), 11);
    m_dialogs.openAnswers.push_back(path);
    QTest::mouseClick(control<QPushButton>("breadsave"), Qt::LeftButton);
    // One error from start-up and one from the click: the button still works after the first
    // failure, and the second is reported in the same way.
    QCOMPARE(m_dialogs.errors.size(), 2);
    // Destroys the window while `files` still exists. m_window belongs to the test object and
    // would otherwise keep a reference to a local that is gone.
    m_window.reset();
}

// After a failed open, a later command's failure is not the failed file's.
void TestMainWindow::unforeseenFailureNamesNoEarlierCommandsFile()
{
    // The file is never created, so the open during start-up fails and leaves an error that names
    // this path.
    const QString gone = m_dir->filePath(QStringLiteral("gone.Sav"));
    TForm1& window = start(gone);
    QCOMPARE(m_dialogs.errors.size(), 1);
    QCOMPARE(window.document().savename, QString());
    // Here the dialog itself fails, before a file has been chosen. The command has no path to
    // name.
    m_dialogs.openFailure = QStringLiteral("device vanished");
    QTest::mouseClick(control<QPushButton>("breadsave"), Qt::LeftButton);
    QCOMPARE(m_dialogs.errors.size(), 2);
    // The bare text, without a path in front. In unforeseenFailureEndsOnlyTheCommand the path
    // comes first, so a path remembered from the failed open would show here.
    QCOMPARE(m_dialogs.errors.last(), QStringLiteral("device vanished"));
}

// Supplies main() with the application object that widgets need. The class is declared in this
// source file and not in a header, so the code that moc generates for it has to be included below.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
