// SPDX-License-Identifier: GPL-3.0-or-later
// A save's values written to a file or the clipboard, and read back as the
// other side of the comparison, on the real window.

#include "editing/valuesfile.h"
#include "support/editingsave.h"
#include "support/scripteddialogs.h"
#include "support/testsaves.h"
#include "support/windowtest.h"
#include "support/windowtests.h"
#include "ui/mainwindow.h"

#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

namespace {

// The other save: its first character stronger and healthier, other money.
savebuilder::SaveImage otherSave()
{
    // Three values differ from editingSave(): money, and hp and attr[0] of party[0]. The document
    // counts characters from 1, so party[0] is the one that ofCharacter(document, 1) returns.
    EditingSaveValues values = editingSaveValues();
    values.money = 777;
    values.party[0].hp = 900;
    values.party[0].attr[0] = 77;
    return editingSave(values);
}

// Every row of the comparison's list, its three columns joined, children indented.
QStringList differenceRows(QTreeView* list, const QModelIndex& parent = {}, int depth = 0)
{
    // Walks the model depth first: each row comes before its children, which get two more spaces
    // per level. A row without children ends the recursion, as the loop then runs zero times.
    QStringList rows;
    const QAbstractItemModel* model = list->model();
    for (int r = 0; r < model->rowCount(parent); ++r) {
        const QModelIndex row = model->index(r, 0, parent);
        QStringList columns;
        for (int c = 0; c < 3; ++c)
            columns << row.siblingAtColumn(c).data().toString();
        // Empty columns still leave their separators, so a heading with text in its first column
        // alone reads "紫丞(12级)||".
        rows << QString(depth * 2, u' ') + columns.join(u'|');
        rows << differenceRows(list, row, depth + 1);
    }
    return rows;
}

} // namespace

// Drives the real window through its menus, keys and buttons. Each test writes its files into
// m_dir and queues the answers in m_dialogs before the action that asks for them. The results are
// then read from the document, the comparison's list, the log and the titles and errors that
// m_dialogs recorded.
class TestValuesCommands : public WindowTest {
    Q_OBJECT

private slots:
    void aCharacterExportedFromOneSaveIsImportedIntoAnother();
    void theClipboardCarriesTheSaveAndPastesBack();
    void aFileRefusedChangesNothing_data();
    void aFileRefusedChangesNothing();
    void nothingIsWrittenOrReadWithoutASave();

private:
    // findChild gives null for an unknown name and the callers dereference the result directly, so
    // a renamed action crashes the test instead of failing a check.
    QAction* action(const QString& name) { return m_window->findChild<QAction*>(name); }
    QDialog* compareWindow() { return control<QDialog>(QStringLiteral("TFormCompare")); }
    QTreeView* differences() { return control<QTreeView>(QStringLiteral("lvdiff")); }
    QStringList log() { return logMessages(control<QListWidget>(QStringLiteral("ListBox1"))); }
    void chooseCharacter(int k)
    {
        // k counts from 1, as in valuesfile::ofCharacter. A failed QCOMPARE marks the test as
        // failed but returns from this helper alone; the caller goes on.
        const QModelIndex row = characterRow(k);
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, tree()->visualRect(row).center());
        QCOMPARE(tree()->currentIndex(), row);
    }
    void openWithTheButton(const QString& path)
    {
        // The answer must be queued first, because the click asks for the path and opens the save
        // before it returns.
        m_dialogs.openAnswers.push_back(path);
        QTest::mouseClick(control<QPushButton>(QStringLiteral("breadsave")), Qt::LeftButton);
        QCOMPARE(m_window->document().savename, path);
    }
};

// A player exports a character from one save, imports it into another
// through the comparison, and saves; each take is one step of the history.
void TestValuesCommands::aCharacterExportedFromOneSaveIsImportedIntoAnother()
{
    // The folder has to exist before a save is written into it. It also makes the suggested export
    // path below show that it follows the opened save's folder.
    QDir(m_dir->path()).mkdir(QStringLiteral("other"));
    const QString from = writeTestSave(*m_dir, otherSave(), QStringLiteral("other/Save02.Sav"));
    const QString into = writeTestSave(*m_dir, editingSave());
    startWindow(from);
    makeActive(*m_window);
    // No character is chosen yet, so there is nothing for this action to export; the choice below
    // makes it available.
    QVERIFY(!action(QStringLiteral("actexportchar"))->isEnabled());

    chooseCharacter(1);
    // The dialogs answer as Qt's own do, in the system's separators.
    const QString file = QDir::toNativeSeparators(m_dir->filePath(QStringLiteral("zicheng.json")));
    m_dialogs.saveAnswers.push_back(file);
    chooseFromMenu(*m_window, tree(), QStringLiteral("actexportchar"), MenuWay::ShiftF10);
    QCOMPARE(m_dialogs.saveTitles, QStringList{"导出紫丞的数值"});
    // The suggestion is the save's folder and base name, then a hyphen and the character's name.
    // The scripted answer is another path, and the file goes there.
    QCOMPARE(m_dialogs.saveSuggested,
             QStringList{QDir::toNativeSeparators(m_dir->filePath("other/Save02-紫丞.json"))});
    QCOMPARE(m_dialogs.saveFilters, QStringList{"数值文件 (*.json)"});
    QCOMPARE(log().last(), QStringLiteral("数值已导出到 ") + file);
    const auto written = valuesfile::read(fileBytes(file));
    // std::get throws on the wrong alternative, so the variant is checked before it is read.
    QVERIFY(std::holds_alternative<valuesfile::Values>(written));
    // This must come before the other save is opened: the window's document is still the one the
    // file was exported from.
    QCOMPARE(std::get<valuesfile::Values>(written),
             valuesfile::ofCharacter(m_window->document(), 1));

    openWithTheButton(into);
    makeActive(*m_window);
    // A copy, not a reference: the takes below change the window's document, and the undo is
    // checked against this state.
    const SaveDocument opened = m_window->document();
    m_dialogs.openAnswers.push_back(file);
    press(QKeySequence(Qt::CTRL | Qt::Key_I));
    QCOMPARE(m_dialogs.openTitles.last(), QStringLiteral("选择要导入的数值文件"));
    QCOMPARE(m_dialogs.openFilters.last(), QStringLiteral("数值文件 (*.json);;所有文件 (*)"));
    QVERIFY(compareWindow()->isVisible());
    QCOMPARE(control<QLabel>(QStringLiteral("lbfiles"))->text(),
             QStringLiteral("本存档：%1\n对比存档：%2").arg(into, file));
    // The file holds one character, so the saves' different money gives no row. What remains is
    // hp, 500 here and 900 in the file, and attr[0], 20 and 77.
    const QStringList all{"紫丞(12级)||", "  体力|500|900", "  力量|20|77"};
    QCOMPARE(differenceRows(differences()), all);

    const QStringList logged = log();
    // The inner index is the character's heading and the outer one its first child, the hp row.
    // Only the clicked row is taken by bttake.
    const QModelIndex hp = differences()->model()->index(0, 0, differences()->model()->index(0, 0));
    QTest::mouseClick(differences()->viewport(), Qt::LeftButton, {},
                      differences()->visualRect(hp).center());
    QTest::mouseClick(control<QPushButton>(QStringLiteral("bttake")), Qt::LeftButton);
    QCOMPARE(differenceRows(differences()), (QStringList{"紫丞(12级)||", "  力量|20|77"}));
    // Takes whatever is still listed, here the one row left, as a single step named 采用 全部差异.
    QTest::mouseClick(control<QPushButton>(QStringLiteral("bttakeall")), Qt::LeftButton);
    QCOMPARE(differenceRows(differences()), QStringList());
    QCOMPARE(valuesfile::ofCharacter(m_window->document(), 1),
             std::get<valuesfile::Values>(written));
    const SaveDocument taken = m_window->document();

    makeActive(*m_window);
    press(QKeySequence::Undo);
    // The first undo reverts the last take only, so attr[0] is listed again while hp stays taken.
    // The list follows the document without being opened anew.
    QCOMPARE(differenceRows(differences()), (QStringList{"紫丞(12级)||", "  力量|20|77"}));
    press(QKeySequence::Undo);
    QCOMPARE(m_window->document(), opened);
    QCOMPARE(differenceRows(differences()), all);
    press(QKeySequence::Redo);
    press(QKeySequence::Redo);
    QCOMPARE(m_window->document(), taken);
    // logged was read before the two takes, so this also checks that taking adds no line of its
    // own: only the two undos, last step first, and the two redos are logged.
    QCOMPARE(log(), logged + QStringList({"撤销 采用 全部差异", "撤销 修改 体力:500 -> 体力:900",
                                          "重做 修改 体力:500 -> 体力:900", "重做 采用 全部差异"}));

    m_dialogs.yesNoAnswers = {false}; // no backup
    press(QKeySequence::Save);
    QCOMPARE(m_dialogs.errors, QStringList());
    // Opening the save again replaces the document with what is on the disk, so the comparisons
    // below test the written file and not the edits in memory.
    openWithTheButton(into);
    QCOMPARE(valuesfile::ofDocument(m_window->document()), valuesfile::ofDocument(taken));
    QCOMPARE(m_window->document().chars, taken.chars);
}

// 复制为文本 puts the file's text on the clipboard, the chosen character's
// or the whole save's; 粘贴导入 compares the document with it.
void TestValuesCommands::theClipboardCarriesTheSaveAndPastesBack()
{
    const QString path = writeTestSave(*m_dir, otherSave());
    startWindow(path);
    makeActive(*m_window);
    const QString file = QDir::toNativeSeparators(m_dir->filePath(QStringLiteral("Save01.json")));
    m_dialogs.saveAnswers.push_back(file);
    press(QKeySequence(Qt::CTRL | Qt::Key_E));
    QCOMPARE(m_dialogs.saveTitles, QStringList{"导出存档的数值"});
    // For a whole save the suggestion is the base name alone, with no character's name added.
    QCOMPARE(m_dialogs.saveSuggested, QStringList{QDir::toNativeSeparators(file)});
    const QByteArray whole = fileBytes(file);
    QCOMPARE(whole, valuesfile::write(valuesfile::ofDocument(m_window->document()),
                                      m_window->catalogue()));

    // Still no character chosen, so the whole save is copied. This has to precede
    // chooseCharacter(2), after which the same action copies that character only.
    chooseFromMenu(*m_window, tree(), QStringLiteral("actcopytext"), MenuWay::ShiftF10);
    QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), whole);
    QCOMPARE(log().last(), QStringLiteral("存档的数值已复制为文本"));
    chooseCharacter(2);
    chooseFromMenu(*m_window, tree(), QStringLiteral("actcopytext"), MenuWay::ShiftF10);
    QCOMPARE(
        QGuiApplication::clipboard()->text().toUtf8(),
        valuesfile::write(valuesfile::ofCharacter(m_window->document(), 2), m_window->catalogue()));
    QCOMPARE(log().last(), QStringLiteral("琴瑚的数值已复制为文本"));

    // The clipboard holds the second character's text by now, so the whole save's text is put
    // back. Money is changed after that text was made, which leaves one difference: 5 in the
    // document, 777 in the text. The unsaved edit is also why the label says 含未保存的修改.
    QGuiApplication::clipboard()->setText(QString::fromUtf8(whole));
    setMoney(*m_window, 5);
    chooseFromMenu(*m_window, tree(), QStringLiteral("actpasteimport"), MenuWay::ShiftF10);
    QVERIFY(compareWindow()->isVisible());
    QCOMPARE(control<QLabel>(QStringLiteral("lbfiles"))->text(),
             QStringLiteral("本存档：%1（含未保存的修改）\n对比存档：剪贴板").arg(path));
    QCOMPARE(differenceRows(differences()), (QStringList{"通用||", "  金钱|5|777"}));
    QTest::mouseClick(control<QPushButton>(QStringLiteral("bttakeall")), Qt::LeftButton);
    QCOMPARE(m_window->document().money, 777);
}

void TestValuesCommands::aFileRefusedChangesNothing_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("reason");

    // The third line is two spaces and an x, so x is column 3 and the reported column 4 is the
    // place just after it.
    QTest::newRow("not JSON") << QByteArray("{\n  \"format\": \"qorvane-values\",\n  x\n}")
                              << QStringLiteral("不是JSON：第3行第4列，unterminated object。");
    // One byte over the limit. Spaces alone are no JSON either, so expecting the size as the
    // reason also fixes that the size is checked before the text is parsed.
    QTest::newRow("over 1 MiB") << QByteArray(valuesfile::LargestFile + 1, ' ')
                                << QStringLiteral("文件超过1 MiB，不是数值文件。");
}

// Refused from a file and from the clipboard alike, with the box's whole text.
void TestValuesCommands::aFileRefusedChangesNothing()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, reason);
    const QString path = writeTestSave(*m_dir, editingSave());
    const QString file = QDir::toNativeSeparators(m_dir->filePath(QStringLiteral("bad.json")));
    QFile bad(file);
    QVERIFY(bad.open(QIODevice::WriteOnly) && bad.write(text) == text.size());
    // Closing flushes the buffered bytes; otherwise the import could read a shorter file than the
    // row describes.
    bad.close();
    startWindow(path);
    makeActive(*m_window);
    const SaveDocument opened = m_window->document();
    m_dialogs.openAnswers.push_back(file);
    press(QKeySequence(Qt::CTRL | Qt::Key_I));
    QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
    chooseFromMenu(*m_window, tree(), QStringLiteral("actpasteimport"), MenuWay::ShiftF10);
    // Both refusals in order, the file's first. They differ only in the source named, the path or
    // 剪贴板; the reason is the same.
    QCOMPARE(m_dialogs.errors,
             (QStringList{"无法导入：" + file + "\r\n" + reason, "无法导入：剪贴板\r\n" + reason}));
    QVERIFY(!compareWindow()->isVisible());
    QCOMPARE(m_window->document(), opened);
}

void TestValuesCommands::nothingIsWrittenOrReadWithoutASave()
{
    startWindow(QString());
    // The name is passed as the failure message, since the loop's line alone would not tell which
    // action was enabled.
    for (const char* name :
         {"actexport", "actexportchar", "actcopytext", "actimport", "actpasteimport"})
        QVERIFY2(!action(QString::fromLatin1(name))->isEnabled(), name);
    makeActive(*m_window);
    // The shortcuts are tried as well as the enabled state: neither key may bring up a dialog.
    press(QKeySequence(Qt::CTRL | Qt::Key_E));
    press(QKeySequence(Qt::CTRL | Qt::Key_I));
    QCOMPARE(m_dialogs.saveTitles, QStringList());
    QCOMPARE(m_dialogs.openTitles, QStringList{"打开一个Qorvane存档文件"});
}

// The Q_OBJECT class is declared in this source file and not in a header, so the moc output has to
// be included here, after the class.
QTEST_MAIN(TestValuesCommands)
#include "tst_valuescommands.moc"
