// SPDX-License-Identifier: GPL-3.0-or-later
// Another program writes the open save: the editor notices, asks once, opens
// it again and redoes the edits not saved.

#include "document/savewatcher.h"
#include "support/editingsave.h"
#include "support/faultyfiles.h"
#include "support/scripteddialogs.h"
#include "support/systemtexts.h"
#include "support/testsaves.h"
#include "support/windowtest.h"
#include "support/windowtests.h"
#include "ui/mainwindow.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

class TestSaveWatching;
using DiskChange = void (TestSaveWatching::*)();
Q_DECLARE_METATYPE(DiskChange)

// What the player does before the game writes.
enum class Step { EditMoney, EditSand, EditAffection, Save, Undo, Redo };
using Steps = QList<Step>;
Q_DECLARE_METATYPE(Steps)

namespace {

// Every change of a test is made whole before the watcher can look, so a
// short settling is as sure as a long one.
constexpr std::chrono::milliseconds Settle(10);
// Long enough for a change to settle and be looked at twice, several times over.
constexpr int Quiet = int(10 * Settle.count());

// What the game writes: other money and a stronger second character.
savebuilder::SaveImage gameSave()
{
    EditingSaveValues values = editingSaveValues();
    values.money = 4242;
    values.party[1].mp = 77;
    return editingSave(values);
}

constexpr int LingqiRow = 1; // 灵气楠木琴, id 112

// The opened save with other money.
savebuilder::SaveImage saveWithMoney(int money)
{
    EditingSaveValues values = editingSaveValues();
    values.money = money;
    return editingSave(values);
}

QString changedQuestion(const QString& path)
{
    return QStringLiteral("存档已改动|存档已被其他程序修改：%1\r\n"
                          "重新打开它，或重新打开并把未保存的修改重做一遍？|"
                          "重新打开|重新打开并重做修改|继续编辑")
        .arg(path);
}

// Where no edit is unsaved.
QString reopenQuestion(const QString& path)
{
    return QStringLiteral("存档已改动|存档已被其他程序修改：%1\r\n要重新打开它吗？|"
                          "重新打开|继续编辑")
        .arg(path);
}

} // namespace

class TestSaveWatching : public WindowTest {
    Q_OBJECT

private slots:
    void init();
    void changesOnTheDisk_data();
    void changesOnTheDisk();
    void theEditorsOwnSaveIsNoChange();
    void reopenAndRedoKeepsTheEdits();
    void reopenAndRedoLogsEveryLine();
    void reopenRedoesTheUnsavedEditsAlone_data();
    void reopenRedoesTheUnsavedEditsAlone();
    void aWriteDuringTheOpenIsTold();
    void anEditThatNoLongerAppliesIsSkipped();
    void aRefusedSaveOffersTheSameChoice();
    void reloadKeyOpensAgain();
    void changesWhileAskedAreAskedOnce_data();
    void changesWhileAskedAreAskedOnce();
    void askedOnceTheFileStandsStill();
    void anotherFileOfTheFolderLeavesTheSaveUnread();

private:
    // The changes of the table.
    void touch();
    void writeNewBytes();
    void writeTwice();
    void writeNewBytesAgain();
    void renameOver();
    void remove();
    void replaceByAFolder();
    void writeNoSave();
    void growWhileLookedAt();

    void take(Step step);
    QStringList log() { return logMessages(control<QListWidget>(QStringLiteral("ListBox1"))); }
    void quietly() { QTest::qWait(Quiet); }

    QString m_path;
    FaultyFiles m_files;
};

void TestSaveWatching::init()
{
    setUpWindowTest();
    m_files.faults = Faults{};
    m_files.calls = FileCalls{};
    m_path = writeTestSave(*m_dir, editingSave());
    m_dialogs.openAnswers.push_back(m_path);
    m_window = std::make_unique<TForm1>(m_dialogs, m_files);
    m_window->saveWatcher().setSettleTime(Settle);
    m_window->start();
    makeActive(*m_window);
    // The open's reading, then the watcher's first look, twice, at what it opened.
    QVERIFY(QTest::qWaitFor([this] { return m_files.calls.sharedOpens >= 3; }));
}

void TestSaveWatching::touch()
{
    writeTestSave(*m_dir, editingSave());
}

void TestSaveWatching::writeNewBytes()
{
    writeTestSave(*m_dir, gameSave());
}

void TestSaveWatching::writeTwice()
{
    EditingSaveValues values = editingSaveValues();
    values.money = 1;
    writeTestSave(*m_dir, editingSave(values));
    writeTestSave(*m_dir, gameSave());
}

// Asked about the new bytes, the player keeps editing; the game then writes
// the same bytes again.
void TestSaveWatching::writeNewBytesAgain()
{
    writeNewBytes();
    QVERIFY(QTest::qWaitFor([this] { return !m_dialogs.questions.isEmpty(); }, 5000));
    writeNewBytes();
}

void TestSaveWatching::renameOver()
{
    const QString beside = writeTestSave(*m_dir, gameSave(), QStringLiteral("Save01.tmp"));
    QVERIFY(QDir().rename(beside, m_path + QStringLiteral(".new")));
    QVERIFY(QFile::remove(m_path));
    QVERIFY(QDir().rename(m_path + QStringLiteral(".new"), m_path));
}

void TestSaveWatching::remove()
{
    QVERIFY(QFile::remove(m_path));
}

void TestSaveWatching::replaceByAFolder()
{
    QVERIFY(QFile::remove(m_path));
    QVERIFY(QDir().mkdir(m_path));
}

void TestSaveWatching::writeNoSave()
{
    writeTestSave(*m_dir, savebuilder::SaveImage(1000));
}

// A quarter of the file, and a quarter more after each look, until the
// whole save is there: no look finds what the one before it found.
void TestSaveWatching::growWhileLookedAt()
{
    const QByteArray bytes = gameSave().bytes();
    for (int parts = 2; parts <= 4; ++parts)
        m_files.faults.writtenAfterReading.push_back(
            bytes.first(parts * bytes.size() / 4).toStdString());
    QFile file(m_path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes.first(bytes.size() / 4)), bytes.size() / 4);
}

void TestSaveWatching::changesOnTheDisk_data()
{
    QTest::addColumn<DiskChange>("change");
    QTest::addColumn<QString>("logged"); // the line logged, or none
    QTest::addColumn<bool>("asked");     // the question asked, once
    QTest::addColumn<QString>("said");   // the box that says the save is lost, or none
    const QString changed = QStringLiteral("存档已被其他程序修改: %1");
    const QString lost = QStringLiteral("存档已不在原处: %1 (%2)");
    const QString lostBox = QStringLiteral("存档“%1”已被删除、移走或不再是存档。\r\n%2\r\n"
                                           "修改仍在编辑器中，可以在存档回来后重新打开。");
    QTest::newRow("same bytes touched")
        << &TestSaveWatching::touch << QString() << false << QString();
    QTest::newRow("new bytes") << &TestSaveWatching::writeNewBytes << changed << true << QString();
    QTest::newRow("two writes in a row")
        << &TestSaveWatching::writeTwice << changed << true << QString();
    QTest::newRow("new bytes, then the same bytes again")
        << &TestSaveWatching::writeNewBytesAgain << changed << true << QString();
    QTest::newRow("renamed over") << &TestSaveWatching::renameOver << changed << true << QString();
    QTest::newRow("a file still growing")
        << &TestSaveWatching::growWhileLookedAt << changed << true << QString();
    const QString gone = missingFileReason();
    QTest::newRow("deleted") << &TestSaveWatching::remove << lost.arg("%1", gone) << false
                             << lostBox.arg("%1", gone);
    QTest::newRow("a folder in its place")
        << &TestSaveWatching::replaceByAFolder << lost.arg("%1", QStringLiteral("not a plain file"))
        << false << lostBox.arg("%1", QStringLiteral("not a plain file"));
    QTest::newRow("no save") << &TestSaveWatching::writeNoSave
                             << lost.arg("%1", QStringLiteral("读取存档时发生错误.")) << false
                             << lostBox.arg("%1", QStringLiteral("读取存档时发生错误."));
}

void TestSaveWatching::changesOnTheDisk()
{
    QFETCH(DiskChange, change);
    QFETCH(QString, logged);
    QFETCH(bool, asked);
    QFETCH(QString, said);
    const SaveDocument opened = m_window->document();
    const QStringList before = log();
    (this->*change)();
    QStringList expected = before;
    if (!logged.isEmpty())
        expected << logged.arg(m_path);
    QTRY_COMPARE_WITH_TIMEOUT(log(), expected, 5000);
    quietly();
    QCOMPARE(log(), expected);
    QCOMPARE(m_dialogs.questions, asked ? QStringList{reopenQuestion(m_path)} : QStringList());
    QCOMPARE(m_dialogs.messages, said.isEmpty() ? QStringList() : QStringList{said.arg(m_path)});
    // Kept working: the document is the one read at the open.
    QCOMPARE(m_window->document(), opened);
}

void TestSaveWatching::theEditorsOwnSaveIsNoChange()
{
    editValue(treeRow({values::GeneralValue, 1, 0}), QStringLiteral("99"));
    m_dialogs.yesNoAnswers = {false};
    QTest::mouseClick(control<QPushButton>(QStringLiteral("bsaveedit")), Qt::LeftButton);
    QCOMPARE(m_dialogs.messages, QStringList{QStringLiteral("保存完成")});
    const QStringList logged = log();
    quietly();
    QCOMPARE(log(), logged);
    QCOMPARE(m_dialogs.questions, QStringList{QStringLiteral("保存修改|是否备件旧档？")});
}

void TestSaveWatching::reopenAndRedoKeepsTheEdits()
{
    // Three edits: a value, an add, and an affection.
    editValue(treeRow({values::GeneralValue, 2, 0}), QStringLiteral("66"));
    auto* catalogue = control<QTreeView>(QStringLiteral("lvv2"));
    doubleClickIndex(catalogue, catalogue->model()->index(LingqiRow, 0));
    editValue(treeRow({values::AffectionValue, 1, 0}), QStringLiteral("9"));
    m_dialogs.choices = {1};
    const QStringList before = log();
    writeNewBytes();
    QTRY_COMPARE_WITH_TIMEOUT(m_dialogs.messages.size(), 1, 5000);
    QCOMPARE(m_dialogs.messages, QStringList{QStringLiteral("已重做 3 项修改，跳过 0 项")});
    QCOMPARE(log(), before + QStringList({QStringLiteral("存档已被其他程序修改: ") + m_path,
                                          QStringLiteral("打开存档 ") + m_path,
                                          QStringLiteral("添加物品 : 灵气楠木琴*3")}));
    const SaveDocument& document = m_window->document();
    QCOMPARE(document.money, 4242);
    QCOMPARE(document.chars[2].mp, 77);
    QCOMPARE(document.sand, 66);
    QCOMPARE(document.favor[1], 9);
    QCOMPARE(document.bagcount, 3);
    QCOMPARE(document.bag[2], (bagslot{112, 3}));
    QCOMPARE(treeRow({values::GeneralValue, 2, 0}).data().toString(), QStringLiteral("宝沙:66"));

    // The edits redone are the new history, one step each, and nothing is below them.
    const QStringList redone = log();
    for (int step = 0; step < 4; ++step)
        press(QKeySequence::Undo);
    QCOMPARE(log().mid(redone.size()),
             QStringList({"撤销 修改 紫丞&容仙:50 -> 紫丞&容仙:9", "撤销 添加物品 : 灵气楠木琴*3",
                          "撤销 修改 宝沙:65 -> 宝沙:66"}));
    const QByteArray written = gameSave().bytes();
    const saveloader::LoadResult game =
        saveloader::loadImage(fileaccess::Bytes(written.begin(), written.end()));
    QCOMPARE(document.sand, game.document.sand);
    QCOMPARE(document.favor, game.document.favor);
    QCOMPARE(document.bagcount, game.document.bagcount);
}

void TestSaveWatching::take(Step step)
{
    switch (step) {
    case Step::EditMoney:
        editValue(treeRow({values::GeneralValue, 1, 0}), QStringLiteral("999"));
        break;
    case Step::EditSand:
        editValue(treeRow({values::GeneralValue, 2, 0}), QStringLiteral("66"));
        break;
    case Step::EditAffection:
        editValue(treeRow({values::AffectionValue, 1, 0}), QStringLiteral("9"));
        break;
    case Step::Save:
        m_dialogs.yesNoAnswers.push_back(false);
        QTest::mouseClick(control<QPushButton>(QStringLiteral("bsaveedit")), Qt::LeftButton);
        break;
    case Step::Undo:
        press(QKeySequence::Undo);
        break;
    case Step::Redo:
        press(QKeySequence(Qt::CTRL | Qt::Key_Y));
        break;
    }
}

void TestSaveWatching::reopenRedoesTheUnsavedEditsAlone_data()
{
    QTest::addColumn<Steps>("steps");
    // What undoing the new history logs, step by step; none where nothing is
    // left to redo, and the player keeps editing.
    QTest::addColumn<QStringList>("undone");
    QTest::addColumn<int>("money"); // after the answer
    QTest::addColumn<int>("sand");
    QTest::addColumn<int>("affection");
    const QString sand = QStringLiteral("撤销 修改 宝沙:65 -> 宝沙:66");
    const QString affection = QStringLiteral("撤销 修改 紫丞&容仙:50 -> 紫丞&容仙:9");
    QTest::newRow("an edit after the save") << Steps{Step::EditMoney, Step::Save, Step::EditSand}
                                            << QStringList{sand} << 4242 << 66 << 50;
    QTest::newRow("nothing after the save")
        << Steps{Step::EditMoney, Step::Save} << QStringList() << 999 << 65 << 50;
    QTest::newRow("undone past the save, then an edit")
        << Steps{Step::EditMoney, Step::EditSand, Step::Save, Step::Undo, Step::EditAffection}
        << QStringList{affection} << 4242 << 65 << 9;
    QTest::newRow("undone and redone up to the save")
        << Steps{Step::EditMoney, Step::Save, Step::Undo, Step::Redo} << QStringList() << 999 << 65
        << 50;
}

// The game's save has the saved edits, or its own values in their place:
// only what the save did not have is redone on it.
void TestSaveWatching::reopenRedoesTheUnsavedEditsAlone()
{
    QFETCH(Steps, steps);
    QFETCH(QStringList, undone);
    QFETCH(int, money);
    QFETCH(int, sand);
    QFETCH(int, affection);
    for (Step step : steps)
        take(step);
    m_dialogs.choices = {1};
    writeNewBytes();
    QTRY_COMPARE_WITH_TIMEOUT(m_dialogs.questions.size(), 2, 5000);
    const bool redone = !undone.isEmpty();
    QCOMPARE(m_dialogs.questions,
             QStringList({QStringLiteral("保存修改|是否备件旧档？"),
                          redone ? changedQuestion(m_path) : reopenQuestion(m_path)}));
    QStringList boxes{QStringLiteral("保存完成")};
    if (redone)
        boxes << QStringLiteral("已重做 %1 项修改，跳过 0 项").arg(undone.size());
    QCOMPARE(m_dialogs.messages, boxes);
    const SaveDocument& document = m_window->document();
    QCOMPARE(document.money, money);
    QCOMPARE(document.sand, sand);
    QCOMPARE(document.favor[1], affection);
    if (!redone)
        return;
    // The history holds the edits redone alone: undone, the game's values are back.
    const QStringList before = log();
    for (qsizetype step = 0; step <= undone.size(); ++step)
        press(QKeySequence::Undo);
    QCOMPARE(log().mid(before.size()), undone);
    QCOMPARE(document.money, 4242);
    QCOMPARE(document.sand, 65);
    QCOMPARE(document.favor[1], 50);
}

// The game writes right after the open has read the save, before the watcher starts.
void TestSaveWatching::aWriteDuringTheOpenIsTold()
{
    m_files.faults.writtenAfterReading = {gameSave().bytes().toStdString()};
    const QStringList before = log();
    QTest::mouseClick(control<QPushButton>(QStringLiteral("breload")), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(m_dialogs.questions, QStringList{reopenQuestion(m_path)}, 5000);
    QCOMPARE(log(), before + QStringList({QStringLiteral("打开存档 ") + m_path,
                                          QStringLiteral("存档已被其他程序修改: ") + m_path}));
    QCOMPARE(m_window->document().money, 1234567);
}

void TestSaveWatching::anEditThatNoLongerAppliesIsSkipped()
{
    editValue(treeRow({values::CharacterValue, 3, editable::fieldOfRow(0)}), QStringLiteral("321"));
    editValue(treeRow({values::GeneralValue, 1, 0}), QStringLiteral("5"));
    // The game's save has lost the third character.
    EditingSaveValues values = editingSaveValues();
    values.party.pop_back();
    m_dialogs.choices = {1};
    const QStringList before = log();
    writeTestSave(*m_dir, editingSave(values));
    QTRY_COMPARE_WITH_TIMEOUT(m_dialogs.messages.size(), 1, 5000);
    QCOMPARE(m_dialogs.messages, QStringList{QStringLiteral("已重做 1 项修改，跳过 1 项")});
    QCOMPARE(log(), before + QStringList(
                                 {QStringLiteral("存档已被其他程序修改: ") + m_path,
                                  QStringLiteral("打开存档 ") + m_path,
                                  QStringLiteral("跳过 修改 体力:500 -> 体力:321：没有这个人物")}));
    QCOMPARE(m_window->document().charcount, 2);
    QCOMPARE(m_window->document().money, 5);
    press(QKeySequence::Undo);
    QCOMPARE(m_window->document().money, 1234567);
    QCOMPARE(log().last(), QStringLiteral("撤销 修改 金钱:1234567 -> 金钱:5"));
}

// The lines of the edits remade come in their order, then those of the
// edits skipped.
void TestSaveWatching::reopenAndRedoLogsEveryLine()
{
    auto* catalogue = control<QTreeView>(QStringLiteral("lvv2"));
    doubleClickIndex(catalogue, catalogue->model()->index(LingqiRow, 0));
    editValue(treeRow({values::CharacterValue, 3, editable::fieldOfRow(0)}), QStringLiteral("321"));
    doubleClickIndex(catalogue, catalogue->model()->index(LingqiRow + 1, 0));
    const QString added = log().last();
    EditingSaveValues values = editingSaveValues();
    values.party.pop_back();
    m_dialogs.choices = {1};
    const QStringList before = log();
    writeTestSave(*m_dir, editingSave(values));
    QTRY_COMPARE_WITH_TIMEOUT(m_dialogs.messages.size(), 1, 5000);
    QCOMPARE(m_dialogs.messages, QStringList{QStringLiteral("已重做 2 项修改，跳过 1 项")});
    QCOMPARE(log(), before + QStringList(
                                 {QStringLiteral("存档已被其他程序修改: ") + m_path,
                                  QStringLiteral("打开存档 ") + m_path,
                                  QStringLiteral("添加物品 : 灵气楠木琴*3"), added,
                                  QStringLiteral("跳过 修改 体力:500 -> 体力:321：没有这个人物")}));
}

void TestSaveWatching::aRefusedSaveOffersTheSameChoice()
{
    m_window->saveWatcher().setSettleTime(std::chrono::hours(1));
    writeNewBytes();
    m_dialogs.yesNoAnswers = {false};
    m_dialogs.choices = {0};
    QTest::mouseClick(control<QPushButton>(QStringLiteral("bsaveedit")), Qt::LeftButton);
    QCOMPARE(m_dialogs.errors, QStringList());
    // The change is found before the backup is asked about.
    QCOMPARE(m_dialogs.questions, QStringList{reopenQuestion(m_path)});
    QCOMPARE(m_window->document().money, 4242);
    QCOMPARE(log().last(), QStringLiteral("打开存档 ") + m_path);
    QCOMPARE(fileBytes(m_path), gameSave().bytes());
}

void TestSaveWatching::reloadKeyOpensAgain()
{
    m_window->saveWatcher().setSettleTime(std::chrono::hours(1));
    editValue(treeRow({values::GeneralValue, 1, 0}), QStringLiteral("99"));
    writeNewBytes();
    const QStringList before = log();
    press(QKeySequence(Qt::Key_F5));
    QCOMPARE(m_window->document().money, 4242);
    QCOMPARE(log(), before + QStringList{QStringLiteral("打开存档 ") + m_path});
    // Nothing to undo: the history went with the document.
    press(QKeySequence::Undo);
    QCOMPARE(log().size(), before.size() + 1);
    QTest::mouseClick(control<QPushButton>(QStringLiteral("breload")), Qt::LeftButton);
    QCOMPARE(log().size(), before.size() + 2);
}

void TestSaveWatching::changesWhileAskedAreAskedOnce_data()
{
    QTest::addColumn<QList<int>>("meanwhile"); // the money the game writes while it is asked
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<int>("asked");          // times the question is asked
    QTest::addColumn<QStringList>("logged"); // after the first change
    QTest::addColumn<int>("opens");          // of the save
    QTest::addColumn<int>("money");          // of the document at the end
    const QString changed = QStringLiteral("存档已被其他程序修改: %1");
    const QString opened = QStringLiteral("打开存档 %1");
    const int original = editingSaveValues().money;
    // Every question there would be answered 重新打开.
    QTest::newRow("reopened") << QList<int>{1, 4242} << QList<int>{0, 0, 0} << 1
                              << QStringList{changed, opened} << 1 << 4242;
    QTest::newRow("kept editing, still changed")
        << QList<int>{1, 4242} << QList<int>{1, 0} << 2 << QStringList{changed, changed, opened}
        << 1 << 4242;
    QTest::newRow("kept editing, changed back") << QList<int>{1, original} << QList<int>{1, 1} << 1
                                                << QStringList{changed} << 0 << original;
}

// The game writes while the question is open, and the watcher tells each
// change inside the box's event loop.
void TestSaveWatching::changesWhileAskedAreAskedOnce()
{
    QFETCH(QList<int>, meanwhile);
    QFETCH(QList<int>, answers);
    QFETCH(int, asked);
    QFETCH(QStringList, logged);
    QFETCH(int, opens);
    QFETCH(int, money);
    const int original = m_window->document().money;
    QSignalSpy told(&m_window->saveWatcher(), &SaveWatcher::saveChanged);
    m_dialogs.choices.assign(answers.begin(), answers.end());
    m_dialogs.duringNextChoice = [&] {
        for (const int written : meanwhile) {
            const qsizetype before = told.size();
            writeTestSave(*m_dir, saveWithMoney(written));
            if (written == original)
                quietly();
            else
                QVERIFY(QTest::qWaitFor([&] { return told.size() > before; }, 5000));
        }
    };
    const QStringList before = log();
    QStringList expected = before;
    for (const QString& line : logged)
        expected << line.arg(m_path);
    writeTestSave(*m_dir, saveWithMoney(4242));
    QTRY_COMPARE_WITH_TIMEOUT(log(), expected, 5000);
    quietly();
    QCOMPARE(log(), expected);
    QCOMPARE(m_dialogs.questions, QStringList(asked, reopenQuestion(m_path)));
    QCOMPARE(log().mid(before.size()).filter(QStringLiteral("打开存档 ")).size(), opens);
    QCOMPARE(m_window->document().money, money);
}

// The system tells of one write, and each look after it finds other bytes
// until the game is done: the question waits for two looks that agree, so
// that the reopen reads the finished save.
void TestSaveWatching::askedOnceTheFileStandsStill()
{
    for (const int money : {1, 2, 3})
        m_files.faults.foundByReadings.push_back(saveWithMoney(money).bytes().toStdString());
    m_files.faults.foundByReadings.push_back(gameSave().bytes().toStdString());
    m_dialogs.choices = {0};
    const QStringList before = log();
    touch();
    QTRY_COMPARE_WITH_TIMEOUT(m_window->document().money, 4242, 5000);
    quietly();
    QCOMPARE(m_dialogs.questions, QStringList{reopenQuestion(m_path)});
    QCOMPARE(log(), before + QStringList({QStringLiteral("存档已被其他程序修改: ") + m_path,
                                          QStringLiteral("打开存档 ") + m_path}));
    QCOMPARE(m_window->document().chars[2].mp, 77);
}

// A backup or any other file written beside the save moves the folder, not
// the save: the save is not read again for it.
void TestSaveWatching::anotherFileOfTheFolderLeavesTheSaveUnread()
{
    quietly();
    const int reads = m_files.calls.reads;
    writeTestSave(*m_dir, gameSave(), QStringLiteral("Save01.Sav.ba1"));
    quietly();
    QCOMPARE(m_files.calls.reads, reads);
    QCOMPARE(m_dialogs.questions, QStringList());
    writeNewBytes();
    QTRY_COMPARE_WITH_TIMEOUT(m_dialogs.questions, QStringList{reopenQuestion(m_path)}, 5000);
}

QTEST_MAIN(TestSaveWatching)
#include "tst_savewatching.moc"
