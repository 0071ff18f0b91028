// SPDX-License-Identifier: GPL-3.0-or-later
// A save dropped on the window from a file manager.

#include "savebuilder.h"
#include "support/editingsave.h"
#include "support/scripteddialogs.h"
#include "support/systemtexts.h"
#include "support/testsaves.h"
#include "support/windowtest.h"
#include "support/windowtests.h"
#include "ui/mainwindow.h"

#include <QDir>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>

class TestSaveDrop : public WindowTest {
    Q_OBJECT

private slots:
    void init();
    void droppedSaveOpens_data();
    void droppedSaveOpens();
    void droppedSaveOpensAfterTheDrop();
    void droppedFileThatIsNoSave_data();
    void droppedFileThatIsNoSave();
    void refusedDrags_data();
    void refusedDrags();
    void noDropWhileAnEditorIsOpen_data();
    void noDropWhileAnEditorIsOpen();
    void dropStartsANewHistory();
    void dropAnywhereReachesTheWindow();

private:
    QStringList logLines() { return logMessages(control<QListWidget>("ListBox1")); }
    // The window's state that a refused drop leaves as it was.
    QStringList seen();

    QString m_path;
};

namespace {

// One character instead of the editing save's three.
savebuilder::SaveImage oneCharacterSave()
{
    EditingSaveValues values = editingSaveValues();
    values.party.resize(1);
    return editingSave(values);
}

} // namespace

void TestSaveDrop::init()
{
    setUpWindowTest();
    m_path = writeTestSave(*m_dir, editingSave());
    startWindow(m_path);
    makeActive(*m_window);
}

QStringList TestSaveDrop::seen()
{
    return QStringList{m_window->windowTitle(), m_window->document().savename,
                       QString::number(m_window->document().charcount)} +
           logLines() + m_dialogs.messages + m_dialogs.errors;
}

void TestSaveDrop::droppedSaveOpens_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("a save") << "Other.Sav";
    // The header decides what a save is, not the name.
    QTest::newRow("another name") << "存档 备份.txt";
}

void TestSaveDrop::droppedSaveOpens()
{
    QFETCH(QString, name);
    const QString other = writeTestSave(*m_dir, oneCharacterSave(), name);
    QVERIFY(dropOn(m_window.get(), {QUrl::fromLocalFile(other)}));
    QCOMPARE(m_window->document().savename, QDir::toNativeSeparators(other));
    QCOMPARE(m_window->windowTitle(),
             QStringLiteral("Qorvane存档修改器 - %1   -   By Kelvarn").arg(name));
    QCOMPARE(logLines().last(), QStringLiteral("打开存档 ") + QDir::toNativeSeparators(other));
    QCOMPARE(tree()->model()->rowCount(treeGroup(savetree::Group::Characters)), 1);
    QCOMPARE(m_dialogs.messages + m_dialogs.errors, QStringList());
}

void TestSaveDrop::droppedFileThatIsNoSave_data()
{
    QTest::addColumn<QString>("file"); // what the dropped file is
    QTest::newRow("too short") << "short";
    QTest::newRow("no magic") << "no magic";
    QTest::newRow("gone") << "gone";
}

// The open save, its edits, its history and the title stay; the box is the
// open command's, and so is the log line of a file that is no save.
void TestSaveDrop::droppedFileThatIsNoSave()
{
    QFETCH(QString, file);
    editValue(treeRow({values::GeneralValue, 1, 0}), QStringLiteral("42"));
    const QString title = m_window->windowTitle();
    const QStringList log = logLines();
    const QString bad = QDir::toNativeSeparators(m_dir->filePath(QStringLiteral("bad.Sav")));
    if (file == "short")
        QVERIFY(savebuilder::SaveImage(499999).writeTo(bad));
    else if (file == "no magic")
        QVERIFY(editingSave().putBytes(0, "ZevraSaveFilf").writeTo(bad));

    QVERIFY(dropOn(m_window.get(), {QUrl::fromLocalFile(bad)}));
    if (file == "gone") {
        QCOMPARE(m_dialogs.errors, QStringList{QStringLiteral("无法打开文件“%1”。\r\n").arg(bad) +
                                               missingFileReason()});
        QCOMPARE(logLines(), log);
    } else {
        QCOMPARE(m_dialogs.messages, QStringList{QStringLiteral("读取存档时发生错误.")});
        QCOMPARE(logLines(),
                 log + QStringList{QStringLiteral("打开 ") + bad + QStringLiteral("时发生错误.")});
    }
    QCOMPARE(m_window->windowTitle(), title);
    QCOMPARE(m_window->document().savename, m_path);
    QCOMPARE(treeRow({values::GeneralValue, 1, 0}).data().toString(), QStringLiteral("金钱:42"));
    QVERIFY(control<QPushButton>("bsaveedit")->isEnabled());
    tree()->setFocus();
    press(QKeySequence::Undo);
    QCOMPARE(m_window->document().money, editingSaveValues().money);
}

void TestSaveDrop::refusedDrags_data()
{
    QTest::addColumn<QStringList>("addresses"); // %1 is the test's folder
    QTest::newRow("two saves") << QStringList{"file:%1/Save01.Sav", "file:%1/Save01.Sav"};
    QTest::newRow("a folder") << QStringList{"file:%1"};
    QTest::newRow("a remote file") << QStringList{"https://example.org/Save01.Sav"};
    QTest::newRow("text alone") << QStringList{};
}

void TestSaveDrop::refusedDrags()
{
    QFETCH(QStringList, addresses);
    QList<QUrl> urls;
    const QString folder = QUrl::fromLocalFile(m_dir->path()).path();
    for (const QString& address : std::as_const(addresses))
        urls.append(QUrl(QString(address).replace(QStringLiteral("%1"), folder)));
    const QStringList before = seen();
    QVERIFY(!dropOn(m_window.get(), urls));
    QCoreApplication::processEvents();
    QCOMPARE(seen(), before);
}

// The program the drag came from waits for the drop to end: the save
// opens once the drop is over, not inside it.
void TestSaveDrop::droppedSaveOpensAfterTheDrop()
{
    const QString other = writeTestSave(*m_dir, oneCharacterSave(), "Other.Sav");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(other)});
    QVERIFY(dragEnters(m_window.get(), data));
    QVERIFY(dropsOn(m_window.get(), data));
    QCOMPARE(m_window->document().savename, m_path);
    QCOMPARE(m_dialogs.messages + m_dialogs.errors, QStringList());
    QCoreApplication::processEvents();
    QCOMPARE(m_window->document().savename, QDir::toNativeSeparators(other));
}

void TestSaveDrop::noDropWhileAnEditorIsOpen_data()
{
    QTest::addColumn<int>("row"); // of the second character's node
    QTest::newRow("value editor") << 0;
    QTest::newRow("socket panel") << 8;
}

void TestSaveDrop::noDropWhileAnEditorIsOpen()
{
    QFETCH(int, row);
    doubleClickIndex(tree(), treeRow({values::CharacterValue, 2, editable::fieldOfRow(row)}));
    QVERIFY(!control<QPushButton>("breadsave")->isEnabled());
    const QString other = writeTestSave(*m_dir, oneCharacterSave(), "Other.Sav");
    const QStringList before = seen();
    // Refused as it enters, so that the pointer shows the refusal.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(other)});
    QVERIFY(!dragEnters(m_window.get(), data));
    QVERIFY(!dropOn(m_window.get(), {QUrl::fromLocalFile(other)}));
    QCOMPARE(seen(), before);
}

void TestSaveDrop::dropStartsANewHistory()
{
    editValue(treeRow({values::GeneralValue, 1, 0}), QStringLiteral("42"));
    QVERIFY(dropOn(m_window.get(), {QUrl::fromLocalFile(m_path)}));
    const QStringList log = logLines();
    const int32_t money = m_window->document().money;
    tree()->setFocus();
    press(QKeySequence::Undo);
    QCOMPARE(logLines(), log);
    QCOMPARE(m_window->document().money, money);
}

// Where the pointer stands, the drop goes to the nearest control that takes
// drops: for every control, that is the window.
void TestSaveDrop::dropAnywhereReachesTheWindow()
{
    for (QWidget* control : m_window->findChildren<QWidget*>()) {
        QWidget* taker = control;
        while (taker && !taker->acceptDrops())
            taker = taker->parentWidget();
        QVERIFY2(taker == m_window.get(), qPrintable(control->objectName()));
    }
}

QTEST_MAIN(TestSaveDrop)
#include "tst_savedrop.moc"
