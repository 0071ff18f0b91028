// SPDX-License-Identifier: GPL-3.0-or-later
// The backups window and the comparison window, driven on the real window.

#include "document/savewatcher.h"
#include "support/editingsave.h"
#include "support/faultyfiles.h"
#include "support/scripteddialogs.h"
#include "support/systemcallfaults.h"
#include "support/systemtexts.h"
#include "support/testsaves.h"
#include "support/windowtest.h"
#include "support/windowtests.h"
#include "ui/backups/backupmodel.h"
#include "ui/backups/backupswindow.h"
#include "ui/backups/differencemodel.h"
#include "ui/mainwindow.h"

#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>
#include <algorithm>

Q_DECLARE_METATYPE(Faults)

namespace {

// What the backup holds that the save does not: other money, a stronger
// first character and a lower first affection.
savebuilder::SaveImage olderSave()
{
    EditingSaveValues values = editingSaveValues();
    values.money = 777;
    values.party[0].attr[0] = 77;
    values.favor[0] = 20;
    return editingSave(values);
}

// The older save with a second difference in the first character's group.
savebuilder::SaveImage olderSaveWithTwoValues()
{
    EditingSaveValues values = editingSaveValues();
    values.money = 777;
    values.party[0].hp = 900;
    values.party[0].attr[0] = 77;
    values.favor[0] = 20;
    return editingSave(values);
}

QByteArray bytesOf(const savebuilder::SaveImage& image)
{
    return image.bytes();
}

// A save that holds `money`: each backup of a test its own.
savebuilder::SaveImage saveWithMoney(int32_t money)
{
    EditingSaveValues values = editingSaveValues();
    values.money = money;
    return editingSave(values);
}

bool writeFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QString backupName(int number)
{
    return QStringLiteral("Save01.Sav.ba%1").arg(number);
}

// The texts of a row of a view, column by column.
QStringList cellTexts(const QModelIndex& row)
{
    QStringList columns;
    for (int c = 0; c < row.model()->columnCount(row.parent()); ++c)
        columns << row.siblingAtColumn(c).data().toString();
    return columns;
}

// Every row of the model under `parent` and below, depth first.
QModelIndexList allRows(const QAbstractItemModel* model, const QModelIndex& parent = {})
{
    QModelIndexList found;
    for (int r = 0; r < model->rowCount(parent); ++r) {
        const QModelIndex row = model->index(r, 0, parent);
        found << row << allRows(model, row);
    }
    return found;
}

} // namespace

class TestBackupWindows : public WindowTest {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void listsEveryBackupWithWhatItHolds();
    void comparesTakesAcrossAndUndoes();
    void takingAGroupOrAllIsOneStep_data();
    void takingAGroupOrAllIsOneStep();
    void aTakeAllLogsEveryChangeInOrder();
    void aTakeRefusedKeepsNothingOfIt();
    void theHeadingSaysWhenThisSaveHoldsUnsavedEdits();
    void rowsThatCannotBeTakenSayWhy();
    void eachRowSaysWhatItStandsFor();
    void theOpenSaveComparedWithItselfIsEqual();
    void restoresAndTheRestoreCanBeUndone();
    void aNameThatIsNotTextLeavesTheRestoreWhole();
    void restoreRefusedWhenTheSaveChanged();
    void aSaveAfterARestoreTornInPlaceIsRefused();
    void aBackupThatCannotBeReadIsNotCalledChanged();
    void restoreBoxesTellWhatIsOnTheDisk_data();
    void restoreBoxesTellWhatIsOnTheDisk();
    void aListMadeAnewDuringTheQuestionRestoresTheBackupAsked_data();
    void aListMadeAnewDuringTheQuestionRestoresTheBackupAsked();
    void aSaveWithBackupShowsInTheList();
    void theListShowsAtOnceAndWhatEachHoldsAfter();
    void aListMadeAnewAfterASaveReadsOnlyTheNewBackup();
    void aRowNotYetReadIsReadBeforeTheRestore_data();
    void aRowNotYetReadIsReadBeforeTheRestore();
    void aRowNotYetReadCompares();
    void theContentsLineShowsWholeParts_data();
    void theContentsLineShowsWholeParts();
    void aRestoreThatStrandedAFileOpensTheSaveAgain();

private:
    QDialog* backupsWindow() { return control<QDialog>(QStringLiteral("TFormBackups")); }
    QDialog* compareWindow() { return control<QDialog>(QStringLiteral("TFormCompare")); }
    QTreeView* list(const QString& name) { return control<QTreeView>(name); }
    QPushButton* button(const QString& name) { return control<QPushButton>(name); }
    QStringList log() { return logMessages(control<QListWidget>(QStringLiteral("ListBox1"))); }
    // Every row of a list, its columns joined, children indented.
    QStringList rows(const QString& name, QList<int> columns);
    void choose(const QString& listName, const QString& firstColumn);
    // The backups window shown, its contents lines as yet unread.
    void openBackups();
    // The backups window shown, every contents line read.
    void showBackups();
    // Events run until no contents line is still to be read.
    void letTheContentsFill();
    // What the backups window shows of the save's backup of that name as
    // it is on the disk: name, time, size and `contents`.
    QString listed(const QString& name, const QString& contents) const;
    // The comparison of the open save with the backup of that name.
    void compareWith(const QString& backupName);

    QString m_path;
    FaultyFiles m_files;
};

void TestBackupWindows::init()
{
    setUpWindowTest();
    m_files.faults = {};
    m_files.calls = {};
    m_path = writeTestSave(*m_dir, editingSave());
}

// Qt cannot name a file whose name is not UTF-8 to remove it.
void TestBackupWindows::cleanup()
{
    tearDownWindowTest();
    removeFolderByBytes(m_dir->path());
}

QStringList TestBackupWindows::rows(const QString& name, QList<int> columns)
{
    QStringList shown;
    for (const QModelIndex& row : allRows(list(name)->model())) {
        QStringList texts;
        for (const int c : columns)
            texts << row.siblingAtColumn(c).data().toString();
        shown << (row.parent().isValid() ? QStringLiteral("  ") : QString()) + texts.join(u'|');
    }
    return shown;
}

void TestBackupWindows::choose(const QString& listName, const QString& firstColumn)
{
    QTreeView* view = list(listName);
    QModelIndexList found = allRows(view->model());
    found.removeIf([&](const QModelIndex& row) { return row.data().toString() != firstColumn; });
    QCOMPARE(found.size(), 1);
    view->scrollTo(found.first());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(found.first()).center());
    QCOMPARE(view->currentIndex(), found.first());
}

void TestBackupWindows::openBackups()
{
    makeActive(*m_window);
    press(QKeySequence(Qt::CTRL | Qt::Key_B));
    QVERIFY(backupsWindow()->isVisible());
}

void TestBackupWindows::showBackups()
{
    openBackups();
    letTheContentsFill();
}

void TestBackupWindows::letTheContentsFill()
{
    const auto unread = [this] {
        return rows(QStringLiteral("lvbackup"), {3}).contains(QStringLiteral("读取中…"));
    };
    // One backup is read each turn of the event loop.
    for (int turn = 0; turn <= list(QStringLiteral("lvbackup"))->model()->rowCount() && unread();
         ++turn)
        QCoreApplication::processEvents();
    QVERIFY(!unread());
}

QString TestBackupWindows::listed(const QString& name, const QString& contents) const
{
    const QFileInfo file(m_dir->filePath(name));
    return QStringList{
        name, QLocale::c().toString(file.lastModified(), QStringLiteral("yyyy-MM-dd HH:mm:ss")),
        QStringLiteral("%1 字节").arg(file.size()), contents}
        .join(u'|');
}

void TestBackupWindows::compareWith(const QString& backupName)
{
    showBackups();
    choose(QStringLiteral("lvbackup"), backupName);
    QTest::mouseClick(button(QStringLiteral("btcompare")), Qt::LeftButton);
    QVERIFY(compareWindow()->isVisible());
}

void TestBackupWindows::listsEveryBackupWithWhatItHolds()
{
    writeTestSave(*m_dir, olderSave(), QStringLiteral("Save01.Sav.ba1"));
    writeTestSave(*m_dir, savebuilder::SaveImage(1000), QStringLiteral("Save01.Sav.ba3"));
    writeTestSave(*m_dir, olderSave(), QStringLiteral("Save01.Sav.ba01"));
    startWindow(m_path);
    QVERIFY(!backupsWindow()->isVisible());
    // The tree's context menu reaches the backups too, apart, and after them
    // the file of values.
    QStringList menuEnd;
    for (const QAction* entry : tree()->actions().mid(tree()->actions().size() - 8))
        menuEnd << (entry->isSeparator() ? QStringLiteral("-") : entry->text());
    QCOMPARE(menuEnd, (QStringList{"-", "备份…", "-", "导出…", "导出人物…", "复制为文本", "导入…",
                                   "粘贴导入"}));
    showBackups();
    QCOMPARE(rows(QStringLiteral("lvbackup"), {0, 2, 3}),
             QStringList({"Save01.Sav.ba1|600000 字节|金钱 777；物品 2项；紫丞(12级) 琴瑚(12级) "
                          "鹰涯(12级)",
                          "Save01.Sav.ba3|1000 字节|不是存档：文件太小"}));
    // The file, the time with its seconds and the size show whole at the
    // window's size; the contents line takes the rest, cut only between its
    // parts where the fonts leave too little (theContentsLineShowsWholeParts).
    QTreeView* backups = list(QStringLiteral("lvbackup"));
    for (int c = 0; c < backups->model()->columnCount() - 1; ++c)
        QVERIFY2(backups->columnWidth(c) >=
                     static_cast<const QAbstractItemView*>(backups)->sizeHintForColumn(c),
                 qPrintable(backups->model()->headerData(c, Qt::Horizontal).toString()));
    QVERIFY(backups->header()->length() <= backups->viewport()->width());
    choose(QStringLiteral("lvbackup"), QStringLiteral("Save01.Sav.ba3"));
    // Each row holds its backup, in every column.
    const QModelIndex chosen = backups->currentIndex().siblingAtColumn(backuplist::Contents);
    QCOMPARE(chosen.data(backuplist::BackupRole).value<backups::Backup>().path,
             m_dir->filePath(QStringLiteral("Save01.Sav.ba3")));
    QVERIFY(!button(QStringLiteral("btcompare"))->isEnabled());
    QVERIFY(!button(QStringLiteral("btrestore"))->isEnabled());
    QVERIFY(button(QStringLiteral("btcompareother"))->isEnabled());
    choose(QStringLiteral("lvbackup"), QStringLiteral("Save01.Sav.ba1"));
    QVERIFY(button(QStringLiteral("btcompare"))->isEnabled());
    QVERIFY(button(QStringLiteral("btrestore"))->isEnabled());
}

void TestBackupWindows::comparesTakesAcrossAndUndoes()
{
    writeTestSave(*m_dir, olderSave(), QStringLiteral("Save01.Sav.ba1"));
    startWindow(m_path);
    const SaveDocument opened = m_window->document();
    showBackups();
    choose(QStringLiteral("lvbackup"), QStringLiteral("Save01.Sav.ba1"));
    QTest::mouseClick(button(QStringLiteral("btcompare")), Qt::LeftButton);
    QVERIFY(compareWindow()->isVisible());
    const QStringList all{"通用||",       "  金钱|1234567|777", "紫丞(12级)||",
                          "  力量|20|77", "好感度||",           "  紫丞&容仙|50|20"};
    QCOMPARE(rows(QStringLiteral("lvdiff"), {0, 1, 2}), all);
    const QStringList logged = log();

    choose(QStringLiteral("lvdiff"), QStringLiteral("金钱"));
    QTest::mouseClick(button(QStringLiteral("bttake")), Qt::LeftButton);
    QCOMPARE(m_window->document().money, 777);
    QCOMPARE(treeRow({values::GeneralValue, 1, 0}).data().toString(), QStringLiteral("金钱:777"));
    QCOMPARE(rows(QStringLiteral("lvdiff"), {0, 1, 2}), all.mid(2));
    QTest::mouseClick(button(QStringLiteral("bttakeall")), Qt::LeftButton);
    QCOMPARE(rows(QStringLiteral("lvdiff"), {0, 1, 2}), QStringList());
    QVERIFY(!button(QStringLiteral("bttakeall"))->isEnabled());
    QCOMPARE(m_window->document().chars[1].attr[1], 77);
    QCOMPARE(m_window->document().favor[1], 20);
    QCOMPARE(log(), logged);

    // Each take is one step of the history; the comparison follows.
    makeActive(*m_window);
    for (int step = 0; step < 2; ++step)
        press(QKeySequence::Undo);
    QCOMPARE(m_window->document(), opened);
    QCOMPARE(rows(QStringLiteral("lvdiff"), {0, 1, 2}), all);
    QCOMPARE(log(),
             logged + QStringList({"撤销 采用 全部差异", "撤销 修改 金钱:1234567 -> 金钱:777"}));
}

void TestBackupWindows::takingAGroupOrAllIsOneStep_data()
{
    QTest::addColumn<QString>("group"); // the group row chosen, or none for 全部采用
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("left");

    QTest::newRow("every difference") << QString() << "采用 全部差异" << QStringList();
    QTest::newRow("a group's") << "紫丞(12级)"
                               << "采用 紫丞(12级) 的差异"
                               << QStringList{"通用||", "  金钱|1234567|777", "好感度||",
                                              "  紫丞&容仙|50|20"};
}

void TestBackupWindows::takingAGroupOrAllIsOneStep()
{
    QFETCH(QString, group);
    QFETCH(QString, name);
    QFETCH(QStringList, left);

    writeTestSave(*m_dir, olderSaveWithTwoValues(), QStringLiteral("Save01.Sav.ba1"));
    startWindow(m_path);
    const SaveDocument opened = m_window->document();
    compareWith(QStringLiteral("Save01.Sav.ba1"));
    const QStringList all = rows(QStringLiteral("lvdiff"), {0, 1, 2});
    QCOMPARE(all, (QStringList{"通用||", "  金钱|1234567|777", "紫丞(12级)||", "  体力|500|900",
                               "  力量|20|77", "好感度||", "  紫丞&容仙|50|20"}));
    const QStringList logged = log();

    // The rows come anew at once, in one reset, none of them inserted one by one.
    QSignalSpy rebuilt(list(QStringLiteral("lvdiff"))->model(), &QAbstractItemModel::modelReset);
    QSignalSpy inserted(list(QStringLiteral("lvdiff"))->model(), &QAbstractItemModel::rowsInserted);
    if (group.isEmpty()) {
        QTest::mouseClick(button(QStringLiteral("bttakeall")), Qt::LeftButton);
    } else {
        choose(QStringLiteral("lvdiff"), group);
        QTest::mouseClick(button(QStringLiteral("bttake")), Qt::LeftButton);
    }
    QCOMPARE(rows(QStringLiteral("lvdiff"), {0, 1, 2}), left);
    QCOMPARE(rebuilt.count(), 1);
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(m_window->document().chars[1].hp, 900);
    QCOMPARE(m_window->document().chars[1].attr[1], 77);

    makeActive(*m_window);
    press(QKeySequence::Undo);
    QCOMPARE(m_window->document(), opened);
    QCOMPARE(rows(QStringLiteral("lvdiff"), {0, 1, 2}), all);
    QCOMPARE(log(), logged + QStringList{QStringLiteral("撤销 ") + name});
}

// A take of several changes logs each change's line, in the order taken, and
// is one step: one undo puts every value back.
void TestBackupWindows::aTakeAllLogsEveryChangeInOrder()
{
    EditingSaveValues values = editingSaveValues();
    values.entries = {{101, 3}, {1234, 3}};
    m_path = writeTestSave(*m_dir, editingSave(values));
    EditingSaveValues older = values;
    older.money = 777;
    older.entries = {{101, 7}, {1234, 5}, {112, 2}};
    writeTestSave(*m_dir, editingSave(older), QStringLiteral("Save01.Sav.ba1"));
    startWindow(m_path);
    const SaveDocument opened = m_window->document();
    compareWith(QStringLiteral("Save01.Sav.ba1"));
    const QStringList logged = log();

    QTest::mouseClick(button(QStringLiteral("bttakeall")), Qt::LeftButton);
    const QStringList taken{"更改物品:   楠木琴*3   ->   楠木琴*7",
                            "更改物品:   <ID 1234>*3   ->   <ID 1234>*5",
                            "添加物品 : 灵气楠木琴*2"};
    QCOMPARE(log(), logged + taken);
    QCOMPARE(m_window->document().money, 777);
    QCOMPARE(m_window->document().bagcount, 3);
    makeActive(*m_window);
    press(QKeySequence::Undo);
    QCOMPARE(m_window->document(), opened);
    QCOMPARE(log(), logged + taken + QStringList{QStringLiteral("撤销 采用 全部差异")});
}

// The second entry of 楠木琴 refuses its recount: the values before it
// in the list stay as they were.
void TestBackupWindows::aTakeRefusedKeepsNothingOfIt()
{
    EditingSaveValues values = editingSaveValues();
    values.entries = {{101, 3}, {1234, 3}, {101, 5}};
    m_path = writeTestSave(*m_dir, editingSave(values));
    EditingSaveValues older = values;
    older.money = 777;
    older.favor[0] = 20;
    older.entries = {{101, 7}, {1234, 3}};
    writeTestSave(*m_dir, editingSave(older), QStringLiteral("Save01.Sav.ba1"));
    startWindow(m_path);
    const SaveDocument opened = m_window->document();
    compareWith(QStringLiteral("Save01.Sav.ba1"));
    const QStringList all = rows(QStringLiteral("lvdiff"), {0, 1, 2});
    QCOMPARE(all, (QStringList{"通用||", "  金钱|1234567|777", "好感度||", "  紫丞&容仙|50|20",
                               "物品||", "  楠木琴|3|7"}));
    const QStringList logged = log();

    QTest::mouseClick(button(QStringLiteral("bttakeall")), Qt::LeftButton);
    QCOMPARE(m_window->document(), opened);
    QCOMPARE(rows(QStringLiteral("lvdiff"), {0, 1, 2}), all);
    QCOMPARE(log(), logged + QStringList{QStringLiteral("物品 [楠木琴] 已经存在.")});
    makeActive(*m_window);
    press(QKeySequence::Undo);
    QCOMPARE(log(), logged + QStringList{QStringLiteral("物品 [楠木琴] 已经存在.")});
}

// Whether the document holds edits its save lacks: after a take, not after
// the save, again after the undo.
void TestBackupWindows::theHeadingSaysWhenThisSaveHoldsUnsavedEdits()
{
    const QString backup = writeTestSave(*m_dir, olderSave(), QStringLiteral("Save01.Sav.ba1"));
    startWindow(m_path);
    compareWith(QStringLiteral("Save01.Sav.ba1"));
    auto* heading = findControl<QLabel>(compareWindow(), QStringLiteral("lbfiles"));
    const QString saved = QStringLiteral("本存档：%1\n对比存档：%2").arg(m_path, backup);
    const QString unsaved =
        QStringLiteral("本存档：%1（含未保存的修改）\n对比存档：%2").arg(m_path, backup);
    QCOMPARE(heading->text(), saved);

    choose(QStringLiteral("lvdiff"), QStringLiteral("金钱"));
    QTest::mouseClick(button(QStringLiteral("bttake")), Qt::LeftButton);
    QCOMPARE(heading->text(), unsaved);
    m_dialogs.yesNoAnswers = {false};
    QTest::mouseClick(button(QStringLiteral("bsaveedit")), Qt::LeftButton);
    QCOMPARE(m_dialogs.messages, QStringList{QStringLiteral("保存完成")});
    QCOMPARE(heading->text(), saved);
    makeActive(*m_window);
    press(QKeySequence::Undo);
    QCOMPARE(heading->text(), unsaved);
    press(QKeySequence(Qt::CTRL | Qt::Key_Y));
    QCOMPARE(heading->text(), saved);
}

void TestBackupWindows::rowsThatCannotBeTakenSayWhy()
{
    EditingSaveValues values = editingSaveValues();
    values.party.resize(2);
    values.party[0].level = 13;
    values.money = 777;
    values.entries = {{101, 3}, {99999, 1}};
    writeTestSave(*m_dir, editingSave(values), QStringLiteral("Save01.Sav.ba1"));
    startWindow(m_path);
    compareWith(QStringLiteral("Save01.Sav.ba1"));
    QStringList shown;
    for (const QModelIndex& row : allRows(list(QStringLiteral("lvdiff"))->model())) {
        QStringList tips{row.data().toString()};
        for (int c = 0; c < row.model()->columnCount(); ++c)
            tips << row.siblingAtColumn(c).data(Qt::ToolTipRole).toString();
        shown << tips.join(u'|');
    }
    // Each column of a row says why; a row that can be taken, or a group, says nothing.
    const auto row = [](const char* label, const char* why = "") {
        const QString reason = QString::fromUtf8(why);
        return QStringList{QString::fromUtf8(label), reason, reason, reason}.join(u'|');
    };
    QCOMPARE(shown,
             (QStringList{row("通用"), row("金钱"), row("紫丞(12级)"),
                          row("等级", "不能采用：等级只显示，保存时不写回"), row("鹰涯(12级)"),
                          row("人物", "不能采用：人物只在一个存档中"), row("物品"),
                          row("<ID 1234>", "不能采用：物品只能添加或更改，不能删除"),
                          row("<ID 99999>", "不能采用：物品目录中没有此物品，不能添加")}));
}

// A group's row names its group and holds no difference; a difference's row
// holds its difference whole, what taking it does included.
void TestBackupWindows::eachRowSaysWhatItStandsFor()
{
    writeTestSave(*m_dir, olderSave(), QStringLiteral("Save01.Sav.ba1"));
    startWindow(m_path);
    compareWith(QStringLiteral("Save01.Sav.ba1"));
    const QAbstractItemModel* model = list(QStringLiteral("lvdiff"))->model();
    const QModelIndex group = model->index(0, 0);
    QCOMPARE(group.data(differences::GroupRole), QVariant(QStringLiteral("通用")));
    QCOMPARE(group.data(differences::DifferenceRole), QVariant());

    const QModelIndex row = model->index(0, differences::Other, group);
    QCOMPARE(row.data(differences::GroupRole), QVariant());
    const auto difference = row.data(differences::DifferenceRole).value<compare::Difference>();
    QCOMPARE((QStringList{difference.group, difference.label, difference.mine, difference.other}),
             (QStringList{"通用", "金钱", "1234567", "777"}));
    const auto* take = std::get_if<compare::TakeValue>(&difference.action);
    QVERIFY(take);
    QCOMPARE((QList<int32_t>{take->place.kind, take->place.index, take->place.field, take->value}),
             (QList<int32_t>{values::GeneralValue, 1, 0, 777}));
}

void TestBackupWindows::theOpenSaveComparedWithItselfIsEqual()
{
    startWindow(m_path);
    showBackups();
    m_dialogs.openAnswers.push_back(m_path);
    QTest::mouseClick(button(QStringLiteral("btcompareother")), Qt::LeftButton);
    QCOMPARE(m_dialogs.openTitles.last(), QStringLiteral("选择要比较的Qorvane存档文件"));
    QCOMPARE(m_dialogs.openFilters.last(), QStringLiteral("Qorvane存档文件(*.Sav)"));
    QVERIFY(compareWindow()->isVisible());
    QCOMPARE(rows(QStringLiteral("lvdiff"), {0, 1, 2}), QStringList());
    QVERIFY(!button(QStringLiteral("bttake"))->isEnabled());
    QVERIFY(!button(QStringLiteral("bttakeall"))->isEnabled());
    QCOMPARE(m_dialogs.errors, QStringList());
}

void TestBackupWindows::restoresAndTheRestoreCanBeUndone()
{
    const QString backup = writeTestSave(*m_dir, olderSave(), QStringLiteral("Save01.Sav.ba1"));
    startWindow(m_path);
    showBackups();
    choose(QStringLiteral("lvbackup"), QStringLiteral("Save01.Sav.ba1"));
    m_dialogs.yesNoAnswers = {false};
    QTest::mouseClick(button(QStringLiteral("btrestore")), Qt::LeftButton);
    QCOMPARE(fileBytes(m_path), bytesOf(editingSave()));
    QCOMPARE(m_dialogs.questions,
             QStringList{QStringLiteral("恢复备份|恢复 %1 到 %2？\r\n当前存档先备份为下一个编号，"
                                        "未保存的修改将丢失。")
                             .arg(backup, m_path)});

    m_dialogs.yesNoAnswers = {true};
    QTest::mouseClick(button(QStringLiteral("btrestore")), Qt::LeftButton);
    QCOMPARE(m_dialogs.errors, QStringList());
    QCOMPARE(fileBytes(m_path), bytesOf(olderSave()));
    QCOMPARE(fileBytes(backup), bytesOf(olderSave()));
    QCOMPARE(fileBytes(m_path + QStringLiteral(".ba2")), bytesOf(editingSave()));
    QCOMPARE(log().mid(log().size() - 2),
             QStringList({QStringLiteral("恢复备份 Save01.Sav.ba1，原存档已备份为 ") + m_path +
                              QStringLiteral(".ba2"),
                          QStringLiteral("打开存档 ") + m_path}));
    QCOMPARE(m_window->document().money, 777);
    QCOMPARE(rows(QStringLiteral("lvbackup"), {0}),
             QStringList({"Save01.Sav.ba1", "Save01.Sav.ba2"}));

    // The backup the restore made takes the save back.
    choose(QStringLiteral("lvbackup"), QStringLiteral("Save01.Sav.ba2"));
    QTest::mouseClick(button(QStringLiteral("btrestore")), Qt::LeftButton);
    QCOMPARE(fileBytes(m_path), bytesOf(editingSave()));
    QCOMPARE(fileBytes(m_path + QStringLiteral(".ba3")), bytesOf(olderSave()));
    QCOMPARE(m_window->document().money, 1234567);
}

// A name that is no text, which appears while the list is shown, neither
// keeps the restored save from being opened again nor shows in the list.
void TestBackupWindows::aNameThatIsNotTextLeavesTheRestoreWhole()
{
#ifdef Q_OS_WIN
    QSKIP("Windows names are UTF-16: every name is text");
#else
    writeTestSave(*m_dir, olderSave(), QStringLiteral("Save01.Sav.ba1"));
    startWindow(m_path);
    showBackups();
    // 存档.Sav in GBK, as an unzip leaves it.
    QVERIFY(writeFileNamedByBytes(m_dir->path(), "\xb4\xe6\xb5\xb5.Sav"));
    choose(QStringLiteral("lvbackup"), QStringLiteral("Save01.Sav.ba1"));
    m_dialogs.yesNoAnswers = {true};
    QTest::mouseClick(button(QStringLiteral("btrestore")), Qt::LeftButton);
    QCOMPARE(m_dialogs.errors, QStringList());
    QCOMPARE(fileBytes(m_path), bytesOf(olderSave()));
    QCOMPARE(m_window->document().money, 777);
    QCOMPARE(rows(QStringLiteral("lvbackup"), {0}),
             QStringList({"Save01.Sav.ba1", "Save01.Sav.ba2"}));
#endif
}

void TestBackupWindows::restoreRefusedWhenTheSaveChanged()
{
    const QString backup = writeTestSave(*m_dir, olderSave(), QStringLiteral("Save01.Sav.ba1"));
    startWindow(m_path);
    EditingSaveValues values = editingSaveValues();
    values.sand = 1;
    const savebuilder::SaveImage changed = editingSave(values);
    writeTestSave(*m_dir, changed);
    showBackups();
    choose(QStringLiteral("lvbackup"), QStringLiteral("Save01.Sav.ba1"));
    const QStringList logged = log();
    QTest::mouseClick(button(QStringLiteral("btrestore")), Qt::LeftButton);
    QCOMPARE(m_dialogs.errors,
             QStringList{QStringLiteral("恢复备份 %1 失败。\r\n存档“%2”在打开之后已被其他程序改动，"
                                        "请重新打开存档。\r\n存档没有被改动.")
                             .arg(backup, m_path)});
    QCOMPARE(fileBytes(m_path), bytesOf(changed));
    QCOMPARE(fileBytes(backup), bytesOf(olderSave()));
    QVERIFY(!QFile::exists(m_path + QStringLiteral(".ba2")));
    QCOMPARE(log(), logged);
}

// The disk fills half-way through the backup's bytes written into the save:
// the save the document was read from is no longer there, and the next save
// does not write the old values into what is.
void TestBackupWindows::aSaveAfterARestoreTornInPlaceIsRefused()
{
    const QString backup = writeTestSave(*m_dir, olderSave(), QStringLiteral("Save01.Sav.ba1"));
    startWindow(m_path, m_files);
    showBackups();
    choose(QStringLiteral("lvbackup"), QStringLiteral("Save01.Sav.ba1"));
    m_files.faults.cannotReplace = true;
    m_files.faults.failingWrite = 2; // the backup of the save is the first
    m_files.faults.partialWrite = true;
    m_files.faults.writeReason = "No space left on device";
    m_dialogs.yesNoAnswers = {true};
    QTest::mouseClick(button(QStringLiteral("btrestore")), Qt::LeftButton);
    const QByteArray older = bytesOf(olderSave());
    const QByteArray torn =
        older.first(older.size() / 2) + bytesOf(editingSave()).mid(older.size() / 2);
    QCOMPARE(fileBytes(m_path), torn);
    QCOMPARE(
        m_dialogs.errors,
        QStringList{QStringLiteral("恢复备份 %1 失败。\r\n写入存档“%2”时发生错误，存档可能不完整。"
                                   "\r\nNo space left on device\r\n备件为:%2.ba2")
                        .arg(backup, m_path)});

    m_files.faults = {};
    QTest::mouseClick(button(QStringLiteral("bsaveedit")), Qt::LeftButton);
    QCOMPARE(m_dialogs.errors.mid(1),
             QStringList{QStringLiteral("之前的一次保存没有完成，存档“%1”现在的内容无法确认，"
                                        "请重新打开存档。\r\n存档没有被改动.")
                             .arg(m_path)});
    QCOMPARE(fileBytes(m_path), torn);
    QCOMPARE(fileBytes(m_path + QStringLiteral(".ba2")), bytesOf(editingSave()));
    QVERIFY(!QFile::exists(m_path + QStringLiteral(".ba3")));
}

void TestBackupWindows::aBackupThatCannotBeReadIsNotCalledChanged()
{
    const QString backup = writeTestSave(*m_dir, olderSave(), QStringLiteral("Save01.Sav.ba1"));
    startWindow(m_path, m_files);
    showBackups();
    choose(QStringLiteral("lvbackup"), QStringLiteral("Save01.Sav.ba1"));
    m_files.faults.readsFail = true;
    m_dialogs.yesNoAnswers = {true};
    QTest::mouseClick(button(QStringLiteral("btrestore")), Qt::LeftButton);
    QCOMPARE(m_dialogs.errors,
             QStringList{
                 QStringLiteral("无法读取备份 %1，没有恢复。\r\nInput/output error").arg(backup)});
    QCOMPARE(fileBytes(m_path), bytesOf(editingSave()));
    QVERIFY(!QFile::exists(m_path + QStringLiteral(".ba2")));
}

void TestBackupWindows::restoreBoxesTellWhatIsOnTheDisk_data()
{
    QTest::addColumn<Faults>("faults");
    QTest::addColumn<bool>("theirs");   // another program writes the save in place meanwhile
    QTest::addColumn<bool>("restored"); // the save holds the backup, else the old save
    // The box shown, none where empty; %1 stands for the save's path, %2 for
    // the file left beside it, %3 for the backup's path.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("left"); // what the file left holds: "old" or "theirs", else none

    const QString restoredLine = QStringLiteral("恢复备份 Save01.Sav.ba1，原存档已备份为 %1.ba2");
    const QString unconfirmed = QStringLiteral("\r\n无法确认存档已写入磁盘: Input/output error");
    QTest::newRow("nothing more to tell: the log alone")
        << Faults{} << false << true << QString() << QString();
#ifndef Q_OS_WIN
    // Windows replaces without a swap: no old file comes out to be removed.
    Faults leftover;
    leftover.removeReason = "Input/output error";
    leftover.replaceSyncReason = "Input/output error";
    QTest::newRow("the old save stays, the sync is not confirmed")
        << leftover << false << true
        << restoredLine + QStringLiteral("\r\n无法删除临时文件 %2: Input/output error") +
               unconfirmed
        << QStringLiteral("old");
#endif
#ifdef Q_OS_LINUX
    QTest::newRow("another program writes the save in place")
        << Faults{} << true << true
        << restoredLine +
               QStringLiteral("\r\n恢复时另一个程序写入了原来的存档，它的内容保存在 %2。")
        << QStringLiteral("theirs");
#endif
    Faults refused;
    refused.publishSyncReason = "Input/output error";
    refused.replaceReason = "Device or resource busy";
    QTest::newRow("the backup's sync is not confirmed, the replace is refused")
        << refused << false << false
        << QStringLiteral("恢复备份 %3 失败。\r\n写入存档“%1”时发生错误。\r\nDevice or resource "
                          "busy\r\n存档没有被改动.\r\n备件为:%1.ba2") +
               unconfirmed
        << QString();
}

// A restore shows a box wherever it has more to tell than its log line, and
// the box says what the disk holds, as a save's does.
void TestBackupWindows::restoreBoxesTellWhatIsOnTheDisk()
{
    QFETCH(Faults, faults);
    QFETCH(bool, theirs);
    QFETCH(bool, restored);
    QFETCH(QString, box);
    QFETCH(QString, left);
    const QString backup = writeTestSave(*m_dir, olderSave(), QStringLiteral("Save01.Sav.ba1"));
    startWindow(m_path, m_files);
    showBackups();
    choose(QStringLiteral("lvbackup"), QStringLiteral("Save01.Sav.ba1"));
    const QStringList logged = log();
    m_files.faults = faults;
    m_dialogs.yesNoAnswers = {true};
    const QByteArray theirBytes = bytesOf(saveWithMoney(4242));
    {
#ifdef Q_OS_LINUX
        const auto writeTheirs = [&] {
            QFile file(m_path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QCOMPARE(file.write(theirBytes), theirBytes.size());
        };
        SystemCallFaults played;
        if (theirs)
            played.add(CallFault(Call::Renameat2).withFlags(RENAME_EXCHANGE).preceded(writeTheirs));
#else
        Q_UNUSED(theirs);
#endif
        QTest::mouseClick(button(QStringLiteral("btrestore")), Qt::LeftButton);
    }
    m_files.faults = {};

    QStringList names =
        QDir(m_dir->path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden);
    for (const char* name : {"Save01.Sav", "Save01.Sav.ba1", "Save01.Sav.ba2"})
        QVERIFY2(names.removeOne(QString::fromLatin1(name)), name);
    QString leftPath;
    if (!left.isEmpty()) {
        QCOMPARE(names.size(), 1);
        QVERIFY2(names[0].startsWith(QStringLiteral("Save01.Sav.tmp")), qPrintable(names[0]));
        leftPath = m_dir->filePath(names[0]);
        QCOMPARE(fileBytes(leftPath), left == u"theirs" ? theirBytes : bytesOf(editingSave()));
    } else {
        QCOMPARE(names, QStringList{});
    }
    const QString text = QString(box)
                             .replace(QStringLiteral("%1"), m_path)
                             .replace(QStringLiteral("%2"), leftPath)
                             .replace(QStringLiteral("%3"), backup);
    const QStringList shown = box.isEmpty() ? QStringList{} : QStringList{text};
    QCOMPARE(m_dialogs.messages, restored ? shown : QStringList{});
    QCOMPARE(m_dialogs.errors, restored ? QStringList{} : shown);
    QCOMPARE(fileBytes(m_path), restored ? bytesOf(olderSave()) : bytesOf(editingSave()));
    QCOMPARE(fileBytes(m_path + QStringLiteral(".ba2")), bytesOf(editingSave()));
    QCOMPARE(log().mid(logged.size()),
             restored ? QStringList({QStringLiteral("恢复备份 Save01.Sav.ba1，原存档已备份为 ") +
                                         m_path + QStringLiteral(".ba2"),
                                     QStringLiteral("打开存档 ") + m_path})
                      : QStringList{});
}

void TestBackupWindows::aListMadeAnewDuringTheQuestionRestoresTheBackupAsked_data()
{
    QTest::addColumn<QList<int>>("listed"); // the backups' numbers when the restore is asked
    QTest::addColumn<int>("deleted");       // while the question is open, or 0
    QTest::addColumn<int>("added");         // while the question is open, or 0
    QTest::addColumn<QList<int>>("listedAnew");
    QTest::addColumn<int>("gameKeptAs"); // the backup the restore makes of the game's save, or 0

    // The backup asked is always .ba2; the game's save takes the first free number.
    QTest::newRow("an earlier backup deleted")
        << QList<int>{1, 2, 3} << 1 << 0 << QList<int>{2, 3} << 1;
    QTest::newRow("the backup asked deleted")
        << QList<int>{1, 2, 3} << 2 << 0 << QList<int>{1, 3} << 0;
    QTest::newRow("a backup added") << QList<int>{1, 2} << 0 << 3 << QList<int>{1, 2, 3} << 4;
}

// While the restore's question is open, the game writes the save and the
// watcher's question is answered with 重新打开, which lists the backups anew:
// the answer restores the backup asked, or refuses where it is gone.
void TestBackupWindows::aListMadeAnewDuringTheQuestionRestoresTheBackupAsked()
{
    QFETCH(QList<int>, listed);
    QFETCH(int, deleted);
    QFETCH(int, added);
    QFETCH(QList<int>, listedAnew);
    QFETCH(int, gameKeptAs);

    const auto names = [](const QList<int>& numbers) {
        QStringList shown;
        for (const int number : numbers)
            shown << backupName(number);
        return shown;
    };
    for (const int number : listed)
        writeTestSave(*m_dir, saveWithMoney(number), backupName(number));
    startWindow(m_path);
    showBackups();
    choose(QStringLiteral("lvbackup"), backupName(2));
    const savebuilder::SaveImage game = saveWithMoney(4242);
    m_dialogs.whileAsked = [&] {
        if (deleted > 0)
            QVERIFY(QFile::remove(m_dir->filePath(backupName(deleted))));
        if (added > 0)
            writeTestSave(*m_dir, saveWithMoney(added), backupName(added));
        writeTestSave(*m_dir, game);
        m_dialogs.choices = {0};
        emit m_window->saveWatcher().saveChanged(m_path);
        QCOMPARE(rows(QStringLiteral("lvbackup"), {0}), names(listedAnew));
    };
    QTest::mouseClick(button(QStringLiteral("btrestore")), Qt::LeftButton);
    QVERIFY(!m_dialogs.whileAsked);
    QList<int> listedAfter = listedAnew;
    if (gameKeptAs > 0) {
        QCOMPARE(fileBytes(m_path), bytesOf(saveWithMoney(2)));
        QCOMPARE(fileBytes(m_dir->filePath(backupName(gameKeptAs))), bytesOf(game));
        QCOMPARE(m_dialogs.errors, QStringList());
        listedAfter.append(gameKeptAs);
        std::sort(listedAfter.begin(), listedAfter.end());
    } else {
        QCOMPARE(fileBytes(m_path), bytesOf(game));
        QCOMPARE(m_dialogs.errors,
                 QStringList{QStringLiteral("备份 %1 在列出之后已被改动或删除，没有恢复。\r\n")
                                 .arg(m_dir->filePath(backupName(2))) +
                             missingFileReason()});
    }
    QCOMPARE(rows(QStringLiteral("lvbackup"), {0}), names(listedAfter));
    QCOMPARE(m_window->document().money, gameKeptAs > 0 ? 2 : 4242);
}

void TestBackupWindows::aSaveWithBackupShowsInTheList()
{
    startWindow(m_path);
    showBackups();
    QCOMPARE(rows(QStringLiteral("lvbackup"), {0}), QStringList());
    m_dialogs.yesNoAnswers = {true};
    QTest::mouseClick(button(QStringLiteral("bsaveedit")), Qt::LeftButton);
    QCOMPARE(m_dialogs.messages.last(),
             QStringLiteral("保存完成\r\n备件为:") + m_path + QStringLiteral(".ba1"));
    letTheContentsFill();
    QCOMPARE(rows(QStringLiteral("lvbackup"), {0, 3}),
             QStringList{QStringLiteral("Save01.Sav.ba1|金钱 1234567；物品 2项；紫丞(12级) "
                                        "琴瑚(12级) 鹰涯(12级)")});
}

// The names, times and sizes show with the window, before any backup is
// read; what each holds follows as events run.
void TestBackupWindows::theListShowsAtOnceAndWhatEachHoldsAfter()
{
    writeTestSave(*m_dir, olderSave(), backupName(1));
    writeTestSave(*m_dir, savebuilder::SaveImage(1000), backupName(2));
    writeTestSave(*m_dir, saveWithMoney(3), backupName(3));
    startWindow(m_path, m_files);
    m_files.calls = {};
    openBackups();
    QCOMPARE(m_files.calls.reads, 0);
    const QString unread = QStringLiteral("读取中…");
    QCOMPARE(rows(QStringLiteral("lvbackup"), {0, 1, 2, 3}),
             QStringList({listed(backupName(1), unread), listed(backupName(2), unread),
                          listed(backupName(3), unread)}));
    letTheContentsFill();
    QCOMPARE(rows(QStringLiteral("lvbackup"), {0, 1, 2, 3}),
             QStringList(
                 {listed(backupName(1),
                         QStringLiteral("金钱 777；物品 2项；紫丞(12级) 琴瑚(12级) 鹰涯(12级)")),
                  listed(backupName(2), QStringLiteral("不是存档：文件太小")),
                  listed(backupName(3),
                         QStringLiteral("金钱 3；物品 2项；紫丞(12级) 琴瑚(12级) 鹰涯(12级)"))}));
}

// A save lists the backups anew while the window is shown: those already
// read and unchanged are not read again, so a disk that no longer reads
// leaves them as they were.
void TestBackupWindows::aListMadeAnewAfterASaveReadsOnlyTheNewBackup()
{
    writeTestSave(*m_dir, olderSave(), backupName(1));
    writeTestSave(*m_dir, saveWithMoney(2), backupName(2));
    startWindow(m_path, m_files);
    showBackups();
    const QStringList before = rows(QStringLiteral("lvbackup"), {0, 1, 2, 3});
    m_dialogs.yesNoAnswers = {true};
    QTest::mouseClick(button(QStringLiteral("bsaveedit")), Qt::LeftButton);
    QCOMPARE(m_dialogs.messages.last(),
             QStringLiteral("保存完成\r\n备件为:") + m_path + QStringLiteral(".ba3"));
    m_files.faults.readsFail = true;
    letTheContentsFill();
    QCOMPARE(rows(QStringLiteral("lvbackup"), {0, 1, 2, 3}),
             before + QStringList{
                          listed(backupName(3), QStringLiteral("无法读取：Input/output error"))});
}

void TestBackupWindows::aRowNotYetReadIsReadBeforeTheRestore_data()
{
    QTest::addColumn<QByteArray>("backup");    // the last backup's bytes when listed
    QTest::addColumn<QByteArray>("changedTo"); // after the listing, or empty
    QTest::addColumn<QString>("contents");     // its line once it is read
    QTest::addColumn<QString>("error");        // %1 the backup's path; empty where it is restored

    const QByteArray older = bytesOf(olderSave());
    const QString olderLine =
        QStringLiteral("金钱 777；物品 2项；紫丞(12级) 琴瑚(12级) 鹰涯(12级)");
    QByteArray header = older;
    header[0] = 'X';
    QTest::newRow("a save") << older << QByteArray() << olderLine << QString();
    QTest::newRow("not a save") << header << QByteArray() << QStringLiteral("不是存档：文件头不符")
                                << QStringLiteral("%1 不是存档，不能恢复。");
    QTest::newRow("longer since the listing")
        << older << older + QByteArray(4, '\0') << olderLine
        << QStringLiteral("备份 %1 在列出之后已被改动或删除，没有恢复。");
}

// The restore of a row whose contents are not read yet reads it first: the
// question is asked of a save that the row then shows, and the file listed,
// as it was listed, is what is restored.
void TestBackupWindows::aRowNotYetReadIsReadBeforeTheRestore()
{
    QFETCH(QByteArray, backup);
    QFETCH(QByteArray, changedTo);
    QFETCH(QString, contents);
    QFETCH(QString, error);

    writeTestSave(*m_dir, saveWithMoney(1), backupName(1));
    const QString path = m_dir->filePath(backupName(2));
    QVERIFY(writeFileBytes(path, backup));
    startWindow(m_path);
    openBackups();
    QTreeView* backups = list(QStringLiteral("lvbackup"));
    // The last backup is the one chosen.
    QCOMPARE(cellTexts(backups->currentIndex()).last(), QStringLiteral("读取中…"));
    if (!changedTo.isEmpty())
        QVERIFY(writeFileBytes(path, changedTo));
    QString shownWhenAsked;
    m_dialogs.whileAsked = [&] {
        shownWhenAsked = backups->currentIndex().siblingAtColumn(3).data().toString();
    };
    m_dialogs.yesNoAnswers = {true};
    QTest::mouseClick(button(QStringLiteral("btrestore")), Qt::LeftButton);
    if (error.isEmpty()) {
        QCOMPARE(shownWhenAsked, contents);
        QCOMPARE(m_dialogs.errors, QStringList());
        QCOMPARE(fileBytes(m_path), backup);
        QCOMPARE(fileBytes(m_path + QStringLiteral(".ba3")), bytesOf(editingSave()));
    } else {
        QCOMPARE(m_dialogs.questions, QStringList());
        QCOMPARE(m_dialogs.errors, QStringList{error.arg(path)});
        QCOMPARE(fileBytes(m_path), bytesOf(editingSave()));
        QVERIFY(!QFile::exists(m_path + QStringLiteral(".ba3")));
        QCOMPARE(cellTexts(backups->currentIndex()).join(u'|'), listed(backupName(2), contents));
    }
}

// The comparison of a row not yet read reads the backup as it compares.
void TestBackupWindows::aRowNotYetReadCompares()
{
    writeTestSave(*m_dir, olderSave(), backupName(1));
    startWindow(m_path);
    openBackups();
    QCOMPARE(cellTexts(list(QStringLiteral("lvbackup"))->currentIndex()).last(),
             QStringLiteral("读取中…"));
    QTest::mouseClick(button(QStringLiteral("btcompare")), Qt::LeftButton);
    QVERIFY(compareWindow()->isVisible());
    QCOMPARE(m_dialogs.errors, QStringList());
    QCOMPARE(rows(QStringLiteral("lvdiff"), {0, 1, 2}),
             QStringList({"通用||", "  金钱|1234567|777", "紫丞(12级)||", "  力量|20|77",
                          "好感度||", "  紫丞&容仙|50|20"}));
}

void TestBackupWindows::theContentsLineShowsWholeParts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width"); // in characters
    QTest::addColumn<QString>("shown");

    const QString line = QStringLiteral("金钱 777；物品 2项；紫丞(12级) 琴瑚(12级)");
    QTest::newRow("whole") << line << int(line.size()) << line;
    QTest::newRow("one name too many")
        << line << int(line.size()) - 1 << QStringLiteral("金钱 777；物品 2项；紫丞(12级)…");
    QTest::newRow("no name") << line << 15 << QStringLiteral("金钱 777；物品 2项；…");
    QTest::newRow("the money alone") << line << 8 << QStringLiteral("金钱 777；…");
    QTest::newRow("not even the first part, left to the list") << line << 2 << line;
    const QString reason = QStringLiteral("不是存档：文件太小");
    QTest::newRow("a reason without a break") << reason << 4 << reason;
}

void TestBackupWindows::theContentsLineShowsWholeParts()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, shown);

    QCOMPARE(fitWholeParts(text, width, [](const QString& part) { return int(part.size()); }),
             shown);
}

// The rename put the backup's bytes under the save's name and then failed
// to put a file back: the save holds the backup, and is opened again.
void TestBackupWindows::aRestoreThatStrandedAFileOpensTheSaveAgain()
{
    const QString backup = writeTestSave(*m_dir, olderSave(), QStringLiteral("Save01.Sav.ba1"));
    startWindow(m_path, m_files);
    showBackups();
    choose(QStringLiteral("lvbackup"), QStringLiteral("Save01.Sav.ba1"));
    const QStringList logged = log();
    m_files.faults.strandedReason = "Device or resource busy";
    m_dialogs.yesNoAnswers = {true};
    QTest::mouseClick(button(QStringLiteral("btrestore")), Qt::LeftButton);
    m_files.faults = {};
    QCOMPARE(fileBytes(m_path), bytesOf(olderSave()));
    const QString stranded = QString::fromStdU16String(m_files.calls.stranded.u16string());
    QVERIFY(!stranded.isEmpty());
    QCOMPARE(m_dialogs.errors,
             QStringList{QStringLiteral("恢复备份 %1 失败。\r\n存档“%2”已完整写入。\r\n"
                                        "原来的存档或另一个程序写入的文件无法放回原处，现在是 "
                                        "%3。\r\nDevice or resource busy\r\n备件为:%2.ba2")
                             .arg(backup, m_path, stranded)});
    QCOMPARE(log().mid(logged.size()), QStringList{QStringLiteral("打开存档 ") + m_path});
    QCOMPARE(m_window->document().money, 777);
}

QTEST_MAIN(TestBackupWindows)
#include "tst_backupwindows.moc"
