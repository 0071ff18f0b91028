// SPDX-License-Identifier: GPL-3.0-or-later
#include "savebuilder.h"
#include "saveformat/savelayout.h"
#include "support/scripteddialogs.h"
#include "support/testsaves.h"
#include "support/windowtest.h"
#include "support/windowtests.h"
#include "ui/listviews.h"
#include "ui/mainwindow.h"

#include <QComboBox>
#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using savebuilder::Character;
using savebuilder::SaveImage;

namespace {

// Drives the inventory page of the main window with mouse and keyboard, and checks what adding,
// replacing, recounting, searching and jumping by kind do to the document, the two lists, the log
// and the saved file. Typically a test builds a save image with saveWith(), open() writes it to
// disk and starts the window on it, and the helpers then click rows, pick counts and type
// searches. Clicking an entry also sets the count list, so a test clicks the entry first and picks
// its count afterwards. The selected row and the current row are checked separately, because a
// refusal moves the current row and leaves the selection alone.
const int32_t M = savebuilder::typicalMarker(1);

// Catalogue rows the tests pick, with their ids.
constexpr int NanmuRow = 0;      // 楠木琴, id 101
// The fixture does not hold id 112, so this row can be added or put in place of an entry without a
// refusal.
constexpr int LingqiRow = 1;     // 灵气楠木琴, id 112
// The fixture holds id 1401 as entry 4, so choosing this row for that entry changes its count and
// not its item.
constexpr int FirstGemRow = 493; // 猲狙之魄, id 1401
// The fixture holds id 1120 further down the list, so this row provokes the refusal for an item
// that is already there.
constexpr int QinglingRow = 706; // 清灵散, id 1120

// Entries 0 to 4 are the ones the tests look at; the rest fill the list
// past what it shows at once.
std::vector<bagslot> fixtureEntries()
{
    // Entry 0 is the item of catalogue row 0, entry 1 has an id the catalogue lacks, entries 2 and
    // 3 have the counts 0 and 100, which the count list cannot take over, and entry 4 is a gem.
    // The ids differ from one another and from those of the loop below; a repeated id would blur
    // which entry a refusal points to.
    std::vector<bagslot> entries{{101, 3}, {1234, 2}, {16, 0}, {1101, 100}, {1401, 5}};
    for (int32_t id = 1102; id <= 1150; ++id)
        entries.push_back({id, 1});
    // The five entries above and the 49 ids from 1102 to 1150 make 54 entries, so an added item
    // lands on row 54.
    return entries; // 1120 is entry 23
}
// Derived as 5 + (1120 - 1102) = 23; it must follow any change to the head of the fixture or to
// the first id of its loop.
constexpr int QinglingEntry = 23;

// The item list as the writer leaves it: the entries, the four affection
// records, then an empty record; without entries, nothing but empty records
// follows the affections.
SaveImage saveWith(const std::vector<bagslot>& entries, int32_t m = M, int64_t size = 600000)
{
    using namespace savelayout;
    // The marker m is where the item list is anchored; a test can move it towards the end of the
    // file to leave the list less room.
    SaveImage image(size);
    image.characters(B1, std::vector<Character>(1)).marker(m, 1000, 50);
    std::vector<bagslot> records = entries;
    // The affection records follow the entries directly and carry the counts 10, 11, 12 and so on,
    // so that a record written to the wrong place or with the wrong count shows up in a byte
    // comparison.
    for (int k = 0; k < AffectionRecordCount; ++k)
        records.push_back({AffectionFirstId + k, 10 + k});
    image.items(m, 0, records);
    // The stored count takes in the affection records: 54 entries and 4 affections are written as
    // 58.
    image.putInt32(m + RecordCountOffset, int32_t(records.size()));
    if (entries.empty()) {
        // The first byte after the last record; from here to the end of the file everything is
        // overwritten with zeros.
        const int64_t end = recordOffset(m + FirstRecordOffset, int(records.size()));
        image.putBytes(end, QByteArray(int(size - end), '\0'));
    }
    return image;
}

// The point lies just inside the viewport's top left corner. Where no row is there, the index is
// invalid and the result is -1.
int topVisibleRow(const QTreeView* list)
{
    return list->indexAt(QPoint(1, 1)).row();
}

// Gives -1 both for no selected row and for several, so comparing with a row number also proves
// that the selection is a single row.
int selectedRow(const QTreeView* list)
{
    const QModelIndexList selected = list->selectionModel()->selectedRows();
    return selected.size() == 1 ? selected.first().row() : -1;
}

// The current row is the one with the keyboard focus, which need not be selected. It is -1 when
// the list has no current index.
int currentRow(const QTreeView* list)
{
    return list->currentIndex().row();
}

// A list's rows with every text blank: what the cells show, and nothing
// the rows stand for.
class BlankTexts final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Other roles pass through, and an identity proxy keeps the row numbers, so a row found in
        // the catalogue is the same row here.
        return role == Qt::DisplayRole ? QVariant(QString())
                                       : QIdentityProxyModel::data(index, role);
    }
};

} // namespace

// Each private slot is run by Qt Test as a test of its own, except those ending in _data, which
// supply the rows for the slot of the same name.
class TestInventoryEditing : public WindowTest {
    Q_OBJECT

private slots:
    void startUpLeavesTheReplaceButtonEmpty();
    void openingSelectsTheFirstEntry();
    void addAppendsTheChosenItem();
    void addRefusesAHeldItem();
    void nothingIsAddedToAnEmptyInventory();
    void replaceAndRecount();
    void aChangeReshowsOnlyItsRows();
    void replaceRefusesTheSameData();
    void replaceRefusesAnotherEntrysItem();
    void replaceAnUncataloguedEntry();
    void replaceAfterARefusalActsOnTheSelectedEntry();
    void clickEnablesTheReplaceButtonWithoutACatalogueRow();
    void clickSelectsTheEntrysCount_data();
    void clickSelectsTheEntrysCount();
    void findInCatalogue_data();
    void findInCatalogue();
    void uncataloguedEntryIsNotLookedUp();
    void previewWaitsForStartUp();
    void searchStepsThroughMatches();
    void searchWrapsAfterTheLastTwoRows();
    void searchThatFindsNothing();
    void searchKeepsTheKeyAndOtherKeysPass();
    void searchLeavesTheBoxWithoutHistory();
    void kindJumpScrollsOnly();
    void searchAndKindJumpReadTheCatalogue();
    void savedInventoryByteForByte();
    void fullBagRefusesAnAdd();
    void overlongListCannotBeEdited();
    void addRefusedWhenTheFileHasNoRoom();

private:
    // Returns the window that startWindow() made, which WindowTest keeps; the tests borrow it to
    // look into the document.
    TForm1& open(const SaveImage& image);
    QTreeView* inventory() { return control<QTreeView>("lvv"); }
    QTreeView* catalogue() { return control<QTreeView>("lvv2"); }
    QPushButton* replaceButton() { return control<QPushButton>("bmod"); }
    // Needs at least one line in the log, since last() may not be called on an empty list.
    QString lastLog() { return logMessages(control<QListWidget>("ListBox1")).last(); }
    // Taken before an action and compared after it, this shows whether the action logged anything,
    // which lastLog() cannot tell when the same text was there already.
    int logCount() { return control<QListWidget>("ListBox1")->count(); }

    void clickRow(QTreeView* list, int r);
    void doubleClickRow(QTreeView* list, int r);
    void chooseCount(int n);
    void search(const QString& typed);

    // Path of the save written by open(), kept so that a test can read the file back after saving.
    QString m_path;
};

// Opening goes through the window's own start-up with a path, so the lists are filled and the
// first rows chosen just as for a user.
TForm1& TestInventoryEditing::open(const SaveImage& image)
{
    m_path = writeTestSave(*m_dir, image);
    startWindow(m_path);
    // The comparison macros of Qt Test return without a value and cannot stand in a function that
    // returns a reference. Going on with a window that has no document would make the later checks
    // meaningless, so the run ends here.
    if (m_window->document().savename != m_path)
        qFatal("the test save did not open");
    return *m_window;
}

// A row is clicked where the user sees it, so it is scrolled into view first.
void TestInventoryEditing::clickRow(QTreeView* list, int r)
{
    const QModelIndex row = list->model()->index(r, 0);
    // This may move the list, so a test that checks the scroll position afterwards first scrolls
    // the list to where it wants it.
    list->scrollTo(row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, listviews::rowRect(list, row).center());
}

// On the catalogue a double click adds the item with the chosen count; on the inventory it looks
// the entry up in the catalogue.
void TestInventoryEditing::doubleClickRow(QTreeView* list, int r)
{
    doubleClickIndex(list, list->model()->index(r, 0));
}

// Picks count n in the count list with the keyboard, as a user may.
void TestInventoryEditing::chooseCount(int n)
{
    // The list starts at 1, so Home chooses 1 and n - 1 steps down reach n: for 7, six steps. n
    // must be at least 1.
    auto* counts = control<QComboBox>("cnum");
    counts->setFocus();
    QTest::keyClick(counts, Qt::Key_Home);
    for (int i = 1; i < n; ++i)
        QTest::keyClick(counts, Qt::Key_Down);
    // Catches an n past the end of the list, where the steps down would stop early. A failure
    // returns from this helper only; the calling test is marked failed but runs on.
    QCOMPARE(counts->currentText(), QString::number(n));
}

// A null string means pressing Return again on the text already in the box, which continues the
// last search. Any other string, blanks included, replaces the text first.
void TestInventoryEditing::search(const QString& typed)
{
    auto* box = control<QLineEdit>("esearch");
    box->setFocus();
    if (!typed.isNull()) {
        box->clear();
        typeText(box, typed);
    }
    QTest::keyClick(box, Qt::Key_Return);
}

void TestInventoryEditing::startUpLeavesTheReplaceButtonEmpty()
{
    // An empty path starts the window without a save, so there is no entry for the left side of
    // the button's caption.
    startWindow(QString());
    QCOMPARE(replaceButton()->text(), QString());
    QVERIFY(!replaceButton()->isEnabled());
    // The catalogue does not depend on a save and has its first row chosen from the start.
    QCOMPARE(selectedRow(catalogue()), 0);
}

void TestInventoryEditing::openingSelectsTheFirstEntry()
{
    open(saveWith(fixtureEntries()));
    QCOMPARE(selectedRow(inventory()), 0);
    QCOMPARE(control<QComboBox>("cnum")->currentText(), QStringLiteral("3"));
    // The caption reads from the selected entry with its count to the chosen catalogue row with
    // the count in the list. Here both sides are id 101 with 3, because opening selects row 0 on
    // both sides.
    QCOMPARE(replaceButton()->text(), QStringLiteral("楠木琴*3   ->   楠木琴*3"));
    QVERIFY(replaceButton()->isEnabled());
}

void TestInventoryEditing::addAppendsTheChosenItem()
{
    TForm1& window = open(saveWith(fixtureEntries()));
    const int before = window.document().bagcount;
    // An entry in the middle is selected to show that the new item goes to the end and not next to
    // the selection. The click also sets the count list, so the count of 5 has to be chosen after
    // it.
    clickRow(inventory(), 2);
    chooseCount(5);
    doubleClickRow(catalogue(), LingqiRow);

    const SaveDocument& state = window.document();
    QCOMPARE(state.bagcount, before + 1);
    // Counting from 0, the old number of entries is the index of the new one: 54.
    QCOMPARE(state.bag[std::size_t(before)].id, 112);
    QCOMPARE(state.bag[std::size_t(before)].num, 5);
    QCOMPARE(inventory()->model()->rowCount(), before + 1);
    QCOMPARE(headerTexts(inventory()).first(), QStringLiteral("拥有物品(%1)").arg(before + 1));
    QCOMPARE(rowTexts(inventory(), before),
             QStringList({"灵气楠木琴", "5", "+仙骨 32,孔4", "琴类"}));
    // The tick marks a row changed or added since loading.
    QCOMPARE(checkStateOf(inventory(), before), Qt::Checked);
    QCOMPARE(selectedRow(inventory()), before);
    QCOMPARE(currentRow(inventory()), before);
    QCOMPARE(control<QComboBox>("cnum")->currentText(), QStringLiteral("5"));
    // The add selects its new row, so the left side of the caption is now the added item, while
    // the catalogue row and the count are still those just used.
    QCOMPARE(replaceButton()->text(), QStringLiteral("灵气楠木琴*5   ->   灵气楠木琴*5"));
    QVERIFY(replaceButton()->isEnabled());
    QCOMPARE(lastLog(), QStringLiteral("添加物品 : 灵气楠木琴*5"));
    // The loaded rows stay unticked.
    QCOMPARE(checkStateOf(inventory(), 0), Qt::Unchecked);
}

void TestInventoryEditing::addRefusesAHeldItem()
{
    TForm1& window = open(saveWith(fixtureEntries()));
    clickRow(inventory(), 1);
    // Back to the top, so that entry 23 standing first in the view below can only come from the
    // refusal.
    inventory()->scrollToTop();
    const int before = window.document().bagcount;
    doubleClickRow(catalogue(), QinglingRow);

    QCOMPARE(lastLog(), QStringLiteral("物品 [清灵散] 已经存在."));
    QCOMPARE(topVisibleRow(inventory()), QinglingEntry);
    QCOMPARE(currentRow(inventory()), QinglingEntry);
    // The refusal makes the holding row current without selecting it, so entry 1 remains the one a
    // replace would change.
    QCOMPARE(selectedRow(inventory()), 1);
    QCOMPARE(window.document().bagcount, before);
    QCOMPARE(inventory()->model()->rowCount(), before);
    QCOMPARE(checkStateOf(inventory(), QinglingEntry), Qt::Unchecked);
}

void TestInventoryEditing::nothingIsAddedToAnEmptyInventory()
{
    TForm1& window = open(saveWith({}));
    // The line count is taken after opening, which may log lines of its own; the double click then
    // adds none, not even a refusal.
    const int lines = logCount();
    doubleClickRow(catalogue(), LingqiRow);
    QCOMPARE(window.document().bagcount, 0);
    QCOMPARE(inventory()->model()->rowCount(), 0);
    QCOMPARE(logCount(), lines);
    QVERIFY(!replaceButton()->isEnabled());
}

void TestInventoryEditing::replaceAndRecount()
{
    TForm1& window = open(saveWith(fixtureEntries()));
    // The order matters: clicking entry 4 sets the count to 5, and the later choice of 7 overrides
    // it.
    clickRow(inventory(), 4);
    clickRow(catalogue(), LingqiRow);
    chooseCount(7);
    const QString preview = QStringLiteral("猲狙之魄*5   ->   灵气楠木琴*7");
    QCOMPARE(replaceButton()->text(), preview);
    const int lines = logCount();
    QTest::mouseClick(replaceButton(), Qt::LeftButton);

    QCOMPARE(logCount(), lines + 1);
    QCOMPARE(lastLog(), QStringLiteral("更改物品:   ") + preview);
    QCOMPARE(window.document().bag[4].id, 112);
    QCOMPARE(window.document().bag[4].num, 7);
    QCOMPARE(rowTexts(inventory(), 4), QStringList({"灵气楠木琴", "7", "+仙骨 32,孔4", "琴类"}));
    QCOMPARE(checkStateOf(inventory(), 4), Qt::Checked);
    QCOMPARE(selectedRow(inventory()), 4);
    QCOMPARE(headerTexts(inventory()).first(), QStringLiteral("拥有物品(54)"));
    // The button still shows the change just made.
    QCOMPARE(replaceButton()->text(), preview);

    // Only the count, the second time; the log carries the button's caption.
    chooseCount(9);
    // Entry 4 now holds id 112 and the catalogue row is still the one for 112. An item held by the
    // very entry being replaced is no refusal, so just the count goes from 7 to 9.
    QTest::mouseClick(replaceButton(), Qt::LeftButton);
    QCOMPARE(lastLog(), QStringLiteral("更改物品:   灵气楠木琴*7   ->   灵气楠木琴*9"));
    QCOMPARE(window.document().bag[4].num, 9);
    QCOMPARE(rowTexts(inventory(), 4).at(1), QStringLiteral("9"));
}

// What each change tells the list's model: a recount its row alone, an add
// the row it inserts, its undo the row it takes away, an open all rows.
void TestInventoryEditing::aChangeReshowsOnlyItsRows()
{
    TForm1& window = open(saveWith(fixtureEntries()));
    QAbstractItemModel* rows = inventory()->model();
    QSignalSpy changed(rows, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(rows, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(rows, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(rows, &QAbstractItemModel::modelReset);
    // Puts the signals since the last call into words and then clears the spies, so each
    // comparison sees the effect of one step alone. Signals are grouped by type, not listed in the
    // order they came.
    const auto told = [&] {
        QStringList signals_;
        for (const QList<QVariant>& one : std::as_const(changed))
            signals_ << QStringLiteral("changed %1,%2 to %3,%4")
                            .arg(one[0].toModelIndex().row())
                            .arg(one[0].toModelIndex().column())
                            .arg(one[1].toModelIndex().row())
                            .arg(one[1].toModelIndex().column());
        // The arguments of rowsInserted and rowsRemoved are the parent, the first row and the last
        // row, hence the positions 1 and 2.
        for (const QList<QVariant>& one : std::as_const(inserted))
            signals_ << QStringLiteral("inserted %1 to %2").arg(one[1].toInt()).arg(one[2].toInt());
        for (const QList<QVariant>& one : std::as_const(removed))
            signals_ << QStringLiteral("removed %1 to %2").arg(one[1].toInt()).arg(one[2].toInt());
        if (!reset.isEmpty())
            signals_ << QStringLiteral("reset %1").arg(reset.size());
        changed.clear();
        inserted.clear();
        removed.clear();
        reset.clear();
        return signals_;
    };

    // Entry 4 is id 1401 with 5, and the catalogue row is the same item, so this is a recount to
    // 9. It reshows the columns 0 to 3 of row 4 and no other row.
    clickRow(inventory(), 4);
    clickRow(catalogue(), FirstGemRow);
    chooseCount(9);
    QTest::mouseClick(replaceButton(), Qt::LeftButton);
    QCOMPARE(window.document().bag[4].num, 9);
    QCOMPARE(told(), QStringList({"changed 4,0 to 4,3"}));

    // The count list still stands at 9. The new entry comes after the 54 loaded ones and is
    // reported as an insertion of row 54, with no change to the rows above.
    doubleClickRow(catalogue(), LingqiRow);
    QCOMPARE(window.document().bagcount, 55);
    QCOMPARE(told(), QStringList({"inserted 54 to 54"}));

    // Keyboard shortcuts reach only the active window, so it is made active before the undo key is
    // pressed.
    makeActive(window);
    press(QKeySequence::Undo);
    QCOMPARE(window.document().bagcount, 54);
    QCOMPARE(told(), QStringList({"removed 54 to 54"}));

    // The undo steps run backwards: the first took the added row away, this one gives entry 4 its
    // count of 5 again.
    press(QKeySequence::Undo);
    QCOMPARE(window.document().bag[4].num, 5);
    QCOMPARE(told(), QStringList({"changed 4,0 to 4,3"}));

    // Reloading replaces the whole list, so the model announces a single reset in place of changes
    // to single rows.
    QTest::mouseClick(control<QPushButton>("breload"), Qt::LeftButton);
    QCOMPARE(told(), QStringList({"reset 1"}));
}

void TestInventoryEditing::replaceRefusesTheSameData()
{
    TForm1& window = open(saveWith(fixtureEntries()));
    // The click sets the count to 3, so the right side of the caption is id 101 with 3, exactly
    // what entry 0 holds already. The row must stay unticked, since nothing changed.
    clickRow(inventory(), 0);
    clickRow(catalogue(), NanmuRow);
    QTest::mouseClick(replaceButton(), Qt::LeftButton);
    QCOMPARE(lastLog(), QStringLiteral("相同的数据，放弃修改"));
    QCOMPARE(window.document().bag[0].num, 3);
    QCOMPARE(checkStateOf(inventory(), 0), Qt::Unchecked);
}

void TestInventoryEditing::replaceRefusesAnotherEntrysItem()
{
    TForm1& window = open(saveWith(fixtureEntries()));
    clickRow(inventory(), 0);
    clickRow(catalogue(), QinglingRow);
    // Scrolled up before the button is pressed, so that the refusal itself has to bring entry 23
    // into view.
    inventory()->scrollToTop();
    QTest::mouseClick(replaceButton(), Qt::LeftButton);
    QCOMPARE(lastLog(), QStringLiteral("物品 [清灵散] 已经存在."));
    QCOMPARE(topVisibleRow(inventory()), QinglingEntry);
    QCOMPARE(currentRow(inventory()), QinglingEntry);
    // Selection and content of entry 0 are untouched; only the focus went to the entry that holds
    // the item.
    QCOMPARE(selectedRow(inventory()), 0);
    QCOMPARE(window.document().bag[0].id, 101);
    QCOMPARE(rowTexts(inventory(), 0).first(), QStringLiteral("楠木琴"));
}

void TestInventoryEditing::replaceAnUncataloguedEntry()
{
    TForm1& window = open(saveWith(fixtureEntries()));
    clickRow(inventory(), 1);
    clickRow(catalogue(), LingqiRow);
    // An id the catalogue lacks is shown as its number in the caption, and the entry can still be
    // replaced like any other.
    QCOMPARE(replaceButton()->text(), QStringLiteral("<ID 1234>*2   ->   灵气楠木琴*2"));
    QTest::mouseClick(replaceButton(), Qt::LeftButton);
    QCOMPARE(lastLog(), QStringLiteral("更改物品:   <ID 1234>*2   ->   灵气楠木琴*2"));
    QCOMPARE(window.document().bag[1].id, 112);
    QCOMPARE(rowTexts(inventory(), 1), QStringList({"灵气楠木琴", "2", "+仙骨 32,孔4", "琴类"}));
}

// A refusal focuses the holding row and leaves the selection: the next
// replace still changes the selected entry.
void TestInventoryEditing::replaceAfterARefusalActsOnTheSelectedEntry()
{
    TForm1& window = open(saveWith(fixtureEntries()));
    clickRow(inventory(), 0);
    clickRow(catalogue(), QinglingRow);
    QTest::mouseClick(replaceButton(), Qt::LeftButton);
    QCOMPARE(lastLog(), QStringLiteral("物品 [清灵散] 已经存在."));
    QCOMPARE(currentRow(inventory()), QinglingEntry);
    QCOMPARE(selectedRow(inventory()), 0);

    // Row 23 is current and row 0 selected at this point. A replace that went by the current row
    // would overwrite the 1120 of entry 23, which the checks below would catch.
    clickRow(catalogue(), LingqiRow);
    QTest::mouseClick(replaceButton(), Qt::LeftButton);
    QCOMPARE(lastLog(), QStringLiteral("更改物品:   楠木琴*3   ->   灵气楠木琴*3"));
    QCOMPARE(window.document().bag[0].id, 112);
    QCOMPARE(window.document().bag[QinglingEntry].id, 1120);
    QCOMPARE(rowTexts(inventory(), 0).first(), QStringLiteral("灵气楠木琴"));
    QCOMPARE(rowTexts(inventory(), QinglingEntry).first(), QStringLiteral("清灵散"));
}

// With no catalogue row chosen the preview is empty, yet a click on an entry
// enables the button.
void TestInventoryEditing::clickEnablesTheReplaceButtonWithoutACatalogueRow()
{
    open(saveWith(fixtureEntries()));
    QTreeView* list = catalogue();
    // Start-up has chosen catalogue row 0, and a click with Control held takes a selected row out
    // of the selection, which leaves the catalogue with none.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      listviews::rowRect(list, list->model()->index(NanmuRow, 0)).center());
    QCOMPARE(selectedRow(list), -1);
    QCOMPARE(replaceButton()->text(), QString());
    QVERIFY(!replaceButton()->isEnabled());

    clickRow(inventory(), 4);
    QCOMPARE(control<QComboBox>("cnum")->currentText(), QStringLiteral("5"));
    QCOMPARE(replaceButton()->text(), QString());
    // The caption stays empty for want of a right side, so the enabled state cannot be derived
    // from the caption.
    QVERIFY(replaceButton()->isEnabled());
}

void TestInventoryEditing::clickSelectsTheEntrysCount_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("preview");
    QTest::newRow("5") << 4 << "5"
                       << "猲狙之魄*5   ->   楠木琴*5";
    // The first count in the list is 1, so an entry with 0 has no match and falls back to 1. The
    // left side of the caption still shows the real 0.
    QTest::newRow("0 selects 1") << 2 << "1"
                                 << "灵气玉兰蕊*0   ->   楠木琴*1";
    // A count of 100 has no match either and falls back to 1, so pressing the button now would
    // change the count.
    QTest::newRow("100 selects 1") << 3 << "1"
                                   << "止血草*100   ->   楠木琴*1";
}

void TestInventoryEditing::clickSelectsTheEntrysCount()
{
    QFETCH(int, row);
    QFETCH(QString, count);
    QFETCH(QString, preview);
    open(saveWith(fixtureEntries()));
    clickRow(inventory(), row);
    QCOMPARE(control<QComboBox>("cnum")->currentText(), count);
    QCOMPARE(replaceButton()->text(), preview);
    QVERIFY(replaceButton()->isEnabled());
}

void TestInventoryEditing::findInCatalogue_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("preview");
    QTest::newRow("row 0") << 0 << NanmuRow << "楠木琴*3   ->   楠木琴*3";
    QTest::newRow("a gem") << 4 << FirstGemRow << "猲狙之魄*5   ->   猲狙之魄*5";
    // Id 16 stands on more than one catalogue row, and the lookup takes the first, row 172. The
    // count 0 of the entry appears as 1 on the right side.
    QTest::newRow("id 16 finds its first row") << 2 << 172 << "灵气玉兰蕊*0   ->   灵气玉兰蕊*1";
}

void TestInventoryEditing::findInCatalogue()
{
    QFETCH(int, entry);
    QFETCH(int, row);
    QFETCH(QString, preview);
    open(saveWith(fixtureEntries()));
    // Moves the catalogue away from the rows looked for, so that finding one has to scroll the
    // list.
    catalogue()->scrollTo(catalogue()->model()->index(300, 0));
    doubleClickRow(inventory(), entry);
    QCOMPARE(topVisibleRow(catalogue()), row);
    // For the first row the list must stand at its very top, which the row under the corner point
    // alone would not prove.
    if (row == 0)
        QCOMPARE(catalogue()->verticalScrollBar()->value(), 0);
    QCOMPARE(selectedRow(catalogue()), row);
    QCOMPARE(currentRow(catalogue()), row);
    QCOMPARE(replaceButton()->text(), preview);
    QVERIFY(replaceButton()->isEnabled());
}

void TestInventoryEditing::uncataloguedEntryIsNotLookedUp()
{
    open(saveWith(fixtureEntries()));
    // Row 1 is chosen and the view then moved to row 300, so a lookup that touched the selection,
    // the focus or the scroll position would show.
    clickRow(catalogue(), LingqiRow);
    catalogue()->scrollTo(catalogue()->model()->index(300, 0));
    const int scrolled = catalogue()->verticalScrollBar()->value();
    doubleClickRow(inventory(), 1);
    QCOMPARE(catalogue()->verticalScrollBar()->value(), scrolled);
    QCOMPARE(selectedRow(catalogue()), LingqiRow);
    QCOMPARE(currentRow(catalogue()), LingqiRow);
    // The double click still counts as a click on the entry, so the button is enabled and its
    // caption names entry 1.
    QVERIFY(replaceButton()->isEnabled());
    QCOMPARE(replaceButton()->text(), QStringLiteral("<ID 1234>*2   ->   灵气楠木琴*2"));
}

void TestInventoryEditing::previewWaitsForStartUp()
{
    TForm1& window = open(saveWith(fixtureEntries()));
    const QString caption = replaceButton()->text();
    // While the preview is off, choosing a catalogue row leaves the caption as it was. After it is
    // switched on again, a click on that row, already chosen, gives the caption for it.
    window.inventoryEditor().setPreviewShown(false);
    clickRow(catalogue(), LingqiRow);
    QCOMPARE(replaceButton()->text(), caption);
    window.inventoryEditor().setPreviewShown(true);
    clickRow(catalogue(), LingqiRow);
    QCOMPARE(replaceButton()->text(), QStringLiteral("楠木琴*3   ->   灵气楠木琴*3"));
}

void TestInventoryEditing::searchStepsThroughMatches()
{
    TForm1& window = open(saveWith(fixtureEntries()));
    auto* box = control<QLineEdit>("esearch");
    // The blanks around the text are dropped and the box shows the trimmed text, fully selected,
    // so that typing replaces it.
    search(QStringLiteral("  玉兰 "));
    QCOMPARE(box->text(), QStringLiteral("玉兰"));
    QCOMPARE(box->selectedText(), QStringLiteral("玉兰"));
    QCOMPARE(selectedRow(catalogue()), 171);
    QCOMPARE(currentRow(catalogue()), 171);
    QCOMPARE(topVisibleRow(catalogue()), 171);
    QCOMPARE(replaceButton()->text(), QStringLiteral("楠木琴*3   ->   玉兰蕊*3"));

    // The same text again goes on after the last hit: row 171 was found, so the search continues
    // at 172 and finds the next match there. The stored position is then 173, one past the hit.
    search(QString());
    QCOMPARE(selectedRow(catalogue()), 172);
    QCOMPARE(topVisibleRow(catalogue()), 172);
    QCOMPARE(window.catalogueSearch().position().searchpos, 173);
    QCOMPARE(window.catalogueSearch().position().searchtext, QStringLiteral("玉兰"));

    // A text found only in descriptions.
    search(QStringLiteral("伤害5%"));
    QCOMPARE(selectedRow(catalogue()), FirstGemRow);
}

void TestInventoryEditing::searchWrapsAfterTheLastTwoRows()
{
    open(saveWith(fixtureEntries()));
    QList<int> found;
    search(QStringLiteral("大量伤害")); // rows 784, 795 and the last, 797
    // Five searches are made in all, and a selection is noted before each of the four repeats. The
    // fourth noted row is 784 again, so the search wrapped after the last row; the final repeat
    // leaves the list at 795 and its result is not noted.
    for (int i = 0; i < 4; ++i) {
        found << selectedRow(catalogue());
        search(QString());
    }
    QCOMPARE(found, QList<int>({784, 795, 797, 784}));

    // After a hit on the second-to-last row the search starts at the top.
    search(QStringLiteral("毒药"));
    QCOMPARE(selectedRow(catalogue()), 796);
    // Moving the selection away shows that the next hit is a new one and not just the old
    // selection left standing.
    clickRow(catalogue(), LingqiRow);
    const int lines = logCount();
    search(QString());
    QCOMPARE(selectedRow(catalogue()), 796);
    // A wrapped search that finds its text logs nothing.
    QCOMPARE(logCount(), lines);
}

void TestInventoryEditing::searchThatFindsNothing()
{
    TForm1& window = open(saveWith(fixtureEntries()));
    clickRow(catalogue(), LingqiRow);
    const int lines = logCount();
    search(QStringLiteral("不存在"));
    // A text found nowhere, searched from the top, gives exactly one line, and the chosen
    // catalogue row stays.
    QCOMPARE(logCount(), lines + 1);
    QCOMPARE(lastLog(), QStringLiteral("列表中没有找到包含[不存在]的物品名称."));
    QCOMPARE(selectedRow(catalogue()), LingqiRow);
    QCOMPARE(control<QLineEdit>("esearch")->selectedText(), QStringLiteral("不存在"));
    QCOMPARE(window.catalogueSearch().position().searchtext, QString());

    // Further down, no line: 天光 stands on row 179 alone.
    search(QStringLiteral("天光"));
    QCOMPARE(selectedRow(catalogue()), 179);
    // The first hit left the position at 180, and no match lies below it. The search resets the
    // position to 0, keeps the text and the selection, and logs nothing, so the next Return starts
    // from the top and finds row 179 again.
    search(QString());
    QCOMPARE(logCount(), lines + 1);
    QCOMPARE(selectedRow(catalogue()), 179);
    QCOMPARE(window.catalogueSearch().position().searchpos, 0);
    QCOMPARE(window.catalogueSearch().position().searchtext, QStringLiteral("天光"));
    clickRow(catalogue(), LingqiRow);
    search(QString());
    QCOMPARE(selectedRow(catalogue()), 179);

    // Blanks alone: the box is emptied and nothing else happens.
    search(QStringLiteral("   "));
    QCOMPARE(control<QLineEdit>("esearch")->text(), QString());
    QCOMPARE(logCount(), lines + 1);
    // Blanks do not count as a new search: the position is still 180, one past the last hit.
    QCOMPARE(window.catalogueSearch().position().searchpos, 180);
}

void TestInventoryEditing::searchKeepsTheKeyAndOtherKeysPass()
{
    open(saveWith(fixtureEntries()));
    auto* box = control<QLineEdit>("esearch");
    // The spy must see nothing: the search takes Return and Enter before the line edit turns them
    // into its own signal.
    QSignalSpy returns(box, &QLineEdit::returnPressed);
    box->setFocus();
    typeText(box, QStringLiteral("天光"));
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Enter);
    QCOMPARE(returns.count(), 0);
    QCOMPARE(box->text(), QStringLiteral("天光"));
    // After a search the whole text is selected, and Backspace would delete all of it. End drops
    // the selection first, so Backspace takes one character and proves that other keys reach the
    // box.
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(box->text(), QStringLiteral("天"));
}

// Each search sets the box's text as searched, all of it selected, and
// leaves the box nothing to undo, a repeated search of the same text too.
void TestInventoryEditing::searchLeavesTheBoxWithoutHistory()
{
    open(saveWith(fixtureEntries()));
    auto* box = control<QLineEdit>("esearch");
    box->setFocus();
    typeText(box, QStringLiteral("天光"));
    // The second pass searches a text the box already holds, with no further match below row 179;
    // the box must be left in the same state.
    for (int i = 0; i < 2; ++i) {
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(!box->isUndoAvailable());
        QVERIFY(!box->isModified());
        QCOMPARE(box->selectedText(), QStringLiteral("天光"));
        // The cursor stands at the end of the two characters.
        QCOMPARE(box->cursorPosition(), 2);
    }
    // Typed over and back again: the same text, with a history to clear.
    typeText(box, QStringLiteral("天"));
    QTest::keyClick(box, Qt::Key_End);
    typeText(box, QStringLiteral("光"));
    QCOMPARE(box->text(), QStringLiteral("天光"));
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(!box->isUndoAvailable());
    QCOMPARE(box->selectedText(), QStringLiteral("天光"));
    // With no history left, the undo key must not bring an earlier text back into the box.
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box->text(), QStringLiteral("天光"));
}

void TestInventoryEditing::kindJumpScrollsOnly()
{
    TForm1& window = open(saveWith(fixtureEntries()));
    clickRow(catalogue(), LingqiRow);
    search(QStringLiteral("玉兰"));
    const QString caption = replaceButton()->text();
    auto* kinds = control<QComboBox>("cmkind");
    kinds->setFocus();
    QTest::keyClick(kinds, Qt::Key_Home);
    // Home chooses the first kind, and eight steps down reach the ninth, whose first catalogue row
    // is 493.
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(kinds, Qt::Key_Down);
    QCOMPARE(kinds->currentText(), QStringLiteral("晶魄"));
    QCOMPARE(topVisibleRow(catalogue()), FirstGemRow);
    // The jump moves the view alone. Selection, focus and caption stay at the search hit on row
    // 171, and the search position stays at 172, so the next Return would go on from there.
    QCOMPARE(selectedRow(catalogue()), 171);
    QCOMPARE(currentRow(catalogue()), 171);
    QCOMPARE(replaceButton()->text(), caption);
    QCOMPARE(window.catalogueSearch().position().searchpos, 172);

    // The first kind begins at row 0, so the list goes back to its very top.
    QTest::keyClick(kinds, Qt::Key_Home);
    QCOMPARE(catalogue()->verticalScrollBar()->value(), 0);
}

// The list's texts are only shown: the search and the kind jump go by the
// catalogue's names, descriptions and kinds, and the list scrolls to and
// chooses the row they find, whatever its cells show.
void TestInventoryEditing::searchAndKindJumpReadTheCatalogue()
{
    open(saveWith(fixtureEntries()));
    // The list is the proxy's parent and so deletes it; setModel() does not take ownership of a
    // model.
    auto* blank = new BlankTexts(catalogue());
    blank->setSourceModel(catalogue()->model());
    catalogue()->setModel(blank);
    // Confirms that the cells really are blank; otherwise the hits below would prove nothing.
    QCOMPARE(rowTexts(catalogue(), 171), QStringList({"", "", ""}));

    search(QStringLiteral("玉兰"));
    QCOMPARE(selectedRow(catalogue()), 171);
    QCOMPARE(currentRow(catalogue()), 171);
    QCOMPARE(topVisibleRow(catalogue()), 171);
    search(QStringLiteral("伤害5%"));
    QCOMPARE(selectedRow(catalogue()), FirstGemRow);

    auto* kinds = control<QComboBox>("cmkind");
    kinds->setFocus();
    QTest::keyClick(kinds, Qt::Key_Home);
    // Nine steps down from the first kind reach the tenth, which begins at row 687.
    for (int i = 0; i < 9; ++i)
        QTest::keyClick(kinds, Qt::Key_Down);
    QCOMPARE(kinds->currentText(), QStringLiteral("道具"));
    QCOMPARE(topVisibleRow(catalogue()), 687);
}

void TestInventoryEditing::savedInventoryByteForByte()
{
    const std::vector<bagslot> entries = fixtureEntries();
    const SaveImage original = saveWith(entries);
    open(original);
    // Recount entry 0, replace entry 1, add two items.
    clickRow(inventory(), 0);
    clickRow(catalogue(), NanmuRow);
    // The catalogue row is the item entry 0 holds already, so this first change is a recount from
    // 3 to 8.
    chooseCount(8);
    QTest::mouseClick(replaceButton(), Qt::LeftButton);
    clickRow(inventory(), 1);
    clickRow(catalogue(), LingqiRow);
    chooseCount(2);
    QTest::mouseClick(replaceButton(), Qt::LeftButton);
    // No entry needs to be clicked for an add; the count in the list and the double-clicked row
    // are enough.
    chooseCount(4);
    doubleClickRow(catalogue(), FirstGemRow + 1);
    chooseCount(11);
    doubleClickRow(catalogue(), 180); // id 20

    // The answer is queued before the button is pressed, because the question comes up while the
    // click is still being handled.
    m_dialogs.yesNoAnswers.push_back(false);
    QTest::mouseClick(control<QPushButton>("bsaveedit"), Qt::LeftButton);
    QCOMPARE(m_dialogs.messages, QStringList{QStringLiteral("保存完成")});

    std::vector<bagslot> saved = entries;
    saved[0].num = 8;
    saved[1] = {112, 2};
    saved.push_back({1402, 4});
    saved.push_back({20, 11});
    // Starting from the original bytes means that a change anywhere else in the file fails the
    // comparison too.
    SaveImage expected = original;
    int n = 0;
    // The 56 entries take the records 0 to 55, and the loop after this one puts the affections at
    // 56 to 59, two places further down than before. With both loops done n is 60, the number of
    // records stored.
    for (const bagslot& entry : saved)
        expected.record(M, n++, entry.id, entry.num);
    for (int k = 0; k < savelayout::AffectionRecordCount; ++k)
        expected.record(M, n++, savelayout::AffectionFirstId + k, 10 + k);
    expected.putInt32(M + savelayout::RecordCountOffset, n);
    // The list grew over its old end: an empty record's id ends it again.
    expected.putInt32(savelayout::recordOffset(M + savelayout::FirstRecordOffset, n),
                      savelayout::EmptyRecordId);
    QCOMPARE(fileBytes(m_path), expected.bytes());
}

void TestInventoryEditing::fullBagRefusesAnAdd()
{
    std::vector<bagslot> entries(BagCapacity);
    // The ids 5000 to 6000 are distinct and do not include 112, so the add is refused for lack of
    // space and not because the item is held.
    for (int i = 0; i < BagCapacity; ++i)
        entries[std::size_t(i)] = {5000 + i, 1};
    TForm1& window = open(saveWith(entries));
    QCOMPARE(window.document().bagcount, BagCapacity);
    doubleClickRow(catalogue(), LingqiRow);
    QCOMPARE(lastLog(), QStringLiteral("物品数量已达上限1001，不能添加 [灵气楠木琴]."));
    QCOMPARE(window.document().bagcount, BagCapacity);
    QCOMPARE(inventory()->model()->rowCount(), BagCapacity);
    QCOMPARE(headerTexts(inventory()).first(), QStringLiteral("拥有物品(1001)"));
}

void TestInventoryEditing::overlongListCannotBeEdited()
{
    // One entry more than the document can hold. Opening keeps the first 1001, so writing the list
    // back after an edit would lose one; adding and replacing are both refused.
    std::vector<bagslot> entries(BagCapacity + 1);
    for (int i = 0; i < BagCapacity + 1; ++i)
        entries[std::size_t(i)] = {5000 + i, 1};
    TForm1& window = open(saveWith(entries));
    const QString refused = QStringLiteral("此存档物品超过1001件，物品列表不能修改.");
    doubleClickRow(catalogue(), LingqiRow);
    QCOMPARE(lastLog(), refused);
    QCOMPARE(window.document().bagcount, BagCapacity);

    // Entry and catalogue row are a valid pair for a replace, so the refusal comes from the length
    // of the list alone.
    clickRow(inventory(), 0);
    clickRow(catalogue(), LingqiRow);
    const int lines = logCount();
    QTest::mouseClick(replaceButton(), Qt::LeftButton);
    QCOMPARE(logCount(), lines + 1);
    QCOMPARE(lastLog(), refused);
    QCOMPARE(window.document().bag[0].id, 5000);
    QCOMPARE(rowTexts(inventory(), 0).at(0), QStringLiteral("<未收录物品>"));
}

void TestInventoryEditing::addRefusedWhenTheFileHasNoRoom()
{
    using namespace savelayout;
    const std::vector<bagslot> entries{{101, 3}, {1234, 2}};
    // The file ends one byte before the head of the record an add would need.
    const int64_t size = 600000;
    // Two entries and four affections fill the records 0 to 5. With this marker record 6 starts at
    // size - RecordHeadSize + 1, so its head would end at size + 1, one byte past the file.
    const int32_t m = int32_t(size - recordOffset(FirstRecordOffset, 2 + AffectionRecordCount) -
                              RecordHeadSize + 1);
    const SaveImage original = saveWith(entries, m, size);
    TForm1& window = open(original);
    // An unrelated edit made before the refused add, to be looked for in the saved file.
    setMoney(window, 777);
    doubleClickRow(catalogue(), LingqiRow);
    QCOMPARE(lastLog(), QStringLiteral("存档中没有空间再添加物品 [灵气楠木琴]."));
    QCOMPARE(window.document().bagcount, 2);
    QCOMPARE(inventory()->model()->rowCount(), 2);

    // The other edits of the session still reach the file.
    m_dialogs.yesNoAnswers.push_back(false);
    QTest::mouseClick(control<QPushButton>("bsaveedit"), Qt::LeftButton);
    QCOMPARE(m_dialogs.messages, QStringList{QStringLiteral("保存完成")});
    // The money is the one difference from the original, so the refused add must not have left a
    // trace in the item list or the stored count.
    SaveImage expected = original;
    expected.putInt32(m + MoneyOffset, 777);
    QCOMPARE(fileBytes(m_path), expected.bytes());
}

QTEST_MAIN(TestInventoryEditing)
#include "tst_inventoryediting.moc"
