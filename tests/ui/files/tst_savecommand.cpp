// SPDX-License-Identifier: GPL-3.0-or-later
#include "savebuilder.h"
#include "saveformat/savelayout.h"
#include "support/faultyfiles.h"
#include "support/filesizelimit.h"
#include "support/heldlock.h"
#include "support/scripteddialogs.h"
#include "support/systemcallfaults.h"
#include "support/systemtexts.h"
#include "support/testsaves.h"
#include "support/windowtest.h"
#include "support/windowtests.h"
#include "ui/mainwindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

using savebuilder::SaveImage;

// QTest keeps each cell of a data table as a typed value looked up through Qt's meta-type system,
// so a type used with addColumn and QFETCH has to be declared here first.
Q_DECLARE_METATYPE(Faults)
#ifndef Q_OS_WIN
Q_DECLARE_METATYPE(std::vector<CallFault>)
#endif

class TestSaveCommand : public WindowTest {
    Q_OBJECT

private slots:
    void init();
    void answerNoSavesWithoutBackup();
    void answerYesBacksUpFirst();
    void failuresAreNeverReportedAsDone_data();
    void failuresAreNeverReportedAsDone();
    void boxesTellWhatIsOnTheDisk_data();
    void boxesTellWhatIsOnTheDisk();
    void nameWithoutRoomForABackup_data();
    void nameWithoutRoomForABackup();
    void openDialogStartsWhereTheLastSaveWas_data();
    void openDialogStartsWhereTheLastSaveWas();

private:
    // Queues the answer to the backup question, then presses the save button.
    void clickSave(bool answer);
    QStringList logMessages() const;
    QStringList folderNames() const;

    QString m_path;
    // The window works on this very object, so faults set after startWindow take effect at the
    // next save, and calls tells afterwards what the window's file access met.
    FaultyFiles m_files;
};

// QTest runs this before every test function and again for each data row, all on one test object.
// A row therefore starts with a fresh save and a window that has it open, whatever the row before
// did.
void TestSaveCommand::init()
{
    setUpWindowTest();
    m_path = writeTestSave(*m_dir, savebuilder::demoSave());
    // m_files outlives a row. Cleared before the window starts, so that a fault left from the last
    // row cannot hit the opening of the save.
    m_files.faults = Faults{};
    m_files.calls = FileCalls{};
    startWindow(m_path, m_files);
    QCOMPARE(m_window->document().savename, m_path);
}

void TestSaveCommand::clickSave(bool answer)
{
    // The question is asked while the click is being handled, so the answer has to be waiting
    // before the mouse event is sent.
    m_dialogs.yesNoAnswers.push_back(answer);
    auto* button = m_window->findChild<QPushButton*>(QStringLiteral("bsaveedit"));
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

QStringList TestSaveCommand::logMessages() const
{
    // The member hides the free function of the same name; without the leading :: this would look
    // up the member, which takes no argument.
    return ::logMessages(m_window->findChild<QListWidget*>(QStringLiteral("ListBox1")));
}

// Everything in the test's folder, hidden entries too, so that a file left under an unexpected
// name shows up. QDir sorts by name unless told otherwise, and callers compare whole lists on that
// ground.
QStringList TestSaveCommand::folderNames() const
{
    return QDir(m_dir->path())
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden);
}

void TestSaveCommand::answerNoSavesWithoutBackup()
{
    setMoney(*m_window, 999999);
    clickSave(false);
    QCOMPARE(m_dialogs.questions, QStringList{QStringLiteral("保存修改|是否备件旧档？")});
    QCOMPARE(m_dialogs.messages, QStringList{QStringLiteral("保存完成")});
    QCOMPARE(logMessages().last(), QStringLiteral("保存存档 ") + m_path);
    QVERIFY(!QFile::exists(m_path + QStringLiteral(".ba1")));
    const QByteArray saved = fileBytes(m_path);
    // Read from the bytes on the disk at the offset the document keeps for the money, so the check
    // does not rest on the value the window holds in memory.
    QCOMPARE(savelayout::decodeInt32(reinterpret_cast<const uint8_t*>(saved.constData()) +
                                     m_window->document().moneypos),
             999999);
}

void TestSaveCommand::answerYesBacksUpFirst()
{
    // Taken before the edit and the save: this is what the first backup has to hold, byte for
    // byte.
    const QByteArray before = fileBytes(m_path);
    // The edit makes the saved file differ from the old one. Without it, a backup taken after the
    // write would look the same as one taken before.
    setHp(*m_window, 1, 1);
    clickSave(true);
    const QString first = m_path + QStringLiteral(".ba1");
    QCOMPARE(fileBytes(first), before);
    QCOMPARE(logMessages().last(),
             QStringLiteral("保存存档 ") + m_path + QStringLiteral("，并备件旧档为 ") + first);
    QCOMPARE(m_dialogs.messages.last(), QStringLiteral("保存完成\r\n备件为:") + first);

    // The button stays enabled; the next backup holds the first save's result.
    const QByteArray afterFirst = fileBytes(m_path);
    // Guards the next check: only if the two contents differ does .ba2 matching afterFirst show
    // that it holds the first save's result and not the original file.
    QVERIFY(afterFirst != before);
    // Saved again with no new edit. As .ba1 is taken, the backup goes to .ba2.
    clickSave(true);
    QCOMPARE(fileBytes(m_path + QStringLiteral(".ba2")), afterFirst);
    QCOMPARE(m_dialogs.messages.size(), 2);
}

// Each row damages the file, the file access or the room on the disk, and gives the whole text of
// the error box. The text is put together from the parts below, so a missing or extra part fails
// the row.
void TestSaveCommand::failuresAreNeverReportedAsDone_data()
{
    QTest::addColumn<QString>("failure"); // what happens to the file before the save
    QTest::addColumn<Faults>("faults");
    QTest::addColumn<qint64>("limit"); // no file may grow past this size; 0 for no limit
    QTest::addColumn<bool>("backup");
    QTest::addColumn<QString>("error"); // %1 stands for the save's path
    // True when the save must hold the bytes it had just before the click; false when it must hold
    // the document's image, as after a write in place.
    QTest::addColumn<bool>("unchanged");
    QTest::addColumn<bool>("kept"); // the backup was made, and stays

    const QString untouched = QStringLiteral("\r\n存档没有被改动.");
    const QString backupNamed = QStringLiteral("\r\n备件为:%1.ba1");
    const QString cannotOpen = QStringLiteral("无法打开文件“%1”。\r\n");
    const QString notWritten = QStringLiteral("写入存档“%1”时发生错误。\r\n");
    const QString halfWritten = QStringLiteral("写入存档“%1”时发生错误，存档可能不完整。\r\n");
    const QString noBackup = QStringLiteral("无法备件旧档为 %1.ba1。\r\n");
    const QString gone = cannotOpen + missingFileReason() + untouched;
    const QString tooLarge = QString::fromLocal8Bit(std::strerror(EFBIG));
    // Most rows leave the save unchanged, keep no backup and set no size limit, so those come last
    // with defaults. The table's order differs: limit is its third column but the last argument
    // here.
    const auto row = [](const char* name, const char* failure, Faults faults, bool backup,
                        const QString& error, bool unchanged = true, bool kept = false,
                        qint64 limit = 0) {
        QTest::newRow(name) << failure << faults << limit << backup << error << unchanged << kept;
    };

    row("file deleted since the open", "deleted", {}, false, gone);
    row("file deleted, backup asked", "deleted", {}, true, gone);
    // A shared lock is enough to refuse the save, and the refusal comes before the backup: the box
    // names none, and the row expects no .ba1.
    row("another program holds a shared lock", "locked", {}, true,
        cannotOpen + QStringLiteral("另一个程序正在使用此文件") + untouched);
    row("file rewritten since the open", "rewritten", {}, false,
        QStringLiteral("存档“%1”在打开之后已被其他程序改动，请重新打开存档。") + untouched);
    // A document the next open would read otherwise, reached without the
    // value editor, which refuses such values.
    const QString charactersLost =
        QStringLiteral("存档未写入：写入后无法按原样读回。\r\n人物: 5 -> 0");
    // The reason counts the characters read back: the demo save's 5 would become 0 once the first
    // one's HP is 0.
    row("first character's HP 0", "hp 0", {}, false, charactersLost);
    // The same text as without a backup, and no .ba1 expected: the image is checked before the
    // backup is made.
    row("first character's HP 0, backup asked", "hp 0", {}, true, charactersLost);

    Faults publish;
    publish.publishReason = "No space left on device";
    row("backup cannot be named", "", publish, true,
        noBackup + QStringLiteral("No space left on device") + untouched);
    // With a backup asked, the limit of 100000 bytes stops the backup, which is written first. The
    // row further down with the same limit and no backup gets as far as the new file, and its
    // error names the save instead.
    row("the disk refuses the backup", "", {}, true, noBackup + tooLarge + untouched, true, false,
        100000);

    Faults write;
    write.failingWrite = 1;
    row("write fails", "", write, false,
        notWritten + QStringLiteral("Input/output error") + untouched);
    Faults writeAfterBackup;
    // Writes are counted over the whole save. With a backup, write 1 is the backup's and write 2
    // the new save's, so failing the second leaves a finished .ba1 behind.
    writeAfterBackup.failingWrite = 2;
    row("backup made, then a write fails", "", writeAfterBackup, true,
        notWritten + QStringLiteral("Input/output error") + untouched + backupNamed, true, true);
    row("the disk refuses the new file", "", {}, false, notWritten + tooLarge + untouched, true,
        false, 100000);

    Faults flush;
    flush.flushReason = "Remote I/O error";
    row("flush fails", "", flush, false,
        notWritten + QStringLiteral("Remote I/O error") + untouched);
    Faults flushAfterBackup = flush;
    // Counted like the writes: flush 1 belongs to the backup, flush 2 to the new save.
    flushAfterBackup.failingFlush = 2;
    row("backup made, then the flush fails", "", flushAfterBackup, true,
        notWritten + QStringLiteral("Remote I/O error") + untouched + backupNamed, true, true);

    Faults rename;
    // Hits only the step that puts the new file in the save's place. The backup gets its name by
    // the publish step, so it is made and stays.
    rename.replaceReason = "Device or resource busy";
    row("backup made, then the rename fails", "", rename, true,
        notWritten + QStringLiteral("Device or resource busy") + untouched + backupNamed, true,
        true);

    // After writes in place, a failing close can mean lost data.
    Faults close;
    close.closeReason = "Stale file handle";
    // With no replace possible, the new bytes go straight into the save. The text then can't say
    // that the save was left alone, and the row expects the new image in the file.
    close.cannotReplace = true;
    row("in place, close fails", "", close, false,
        halfWritten + QStringLiteral("Stale file handle"), false);
    row("backup made, then in place the close fails", "", close, true,
        halfWritten + QStringLiteral("Stale file handle") + backupNamed, false, true);

    // Two faults in one save: the first is reported.
    Faults writeAndClose = writeAfterBackup;
    // A copy of writeAfterBackup, so the second write still fails. The close's reason must not
    // appear in the box.
    writeAndClose.closeReason = "Stale file handle";
    row("backup made, a write fails, then the close", "", writeAndClose, true,
        notWritten + QStringLiteral("Input/output error") + untouched + backupNamed, true, true);
}

// The box tells exactly what happened, names a backup exactly when one was
// made, and nothing is logged.
void TestSaveCommand::failuresAreNeverReportedAsDone()
{
    QFETCH(QString, failure);
    QFETCH(Faults, faults);
    QFETCH(qint64, limit);
    QFETCH(bool, backup);
    QFETCH(QString, error);
    QFETCH(bool, unchanged);
    QFETCH(bool, kept);
    // An edit, so that a save wrongly carried out would change the file's bytes.
    setMoney(*m_window, 999999);
    std::unique_ptr<HeldLock> lock;
    if (failure == "deleted")
        QVERIFY(QFile::remove(m_path));
    else if (failure == "rewritten")
        // No save: one that is a save offers to open it again instead (tst_savewatching).
        QVERIFY(SaveImage(1000).writeTo(m_path));
    else if (failure == "hp 0")
        setHp(*m_window, 1, 0);
    else if (failure == "locked") {
#ifndef Q_OS_LINUX
        QSKIP("the lock is taken by util-linux flock");
#endif
        // Kept in a pointer declared outside the branch, so the lock lasts through the click and
        // is given up only by the reset below.
        lock = std::make_unique<HeldLock>(QStringLiteral("flock"), flockArguments("-s", m_path));
    }
    if (lock)
        QVERIFY(lock->held());
    // Set only now, after the window has opened the save, so that the counts for failing writes
    // and flushes apply to this save.
    m_files.faults = faults;
    // Read after the row's damage, not before: in the "rewritten" row, for example, unchanged
    // means the 1000 bytes of the other program's file.
    const QByteArray before = fileBytes(m_path);
    const int logLines = int(logMessages().size());

    {
        // The block ends the limit right after the click, so it covers the save alone and not the
        // checks that follow.
        const FileSizeLimit sizeLimit(limit);
        if (limit > 0 && !sizeLimit.active())
            QSKIP("file sizes cannot be limited here");
        clickSave(backup);
    }
    lock.reset();
    QVERIFY(m_dialogs.messages.isEmpty());
    QCOMPARE(logMessages().size(), logLines);
    QCOMPARE(m_dialogs.errors, QStringList{error.arg(m_path)});
    // Where the save was written in place, the document's image is the new content, and the file
    // has to match it in full.
    const fileaccess::Bytes& image = m_window->document().saveimage;
    QCOMPARE(fileBytes(m_path), unchanged ? before
                                          : QByteArray(reinterpret_cast<const char*>(image.data()),
                                                       qsizetype(image.size())));
    // A save that was deleted must not be created anew by the failed attempt.
    QCOMPARE(QFile::exists(m_path), failure != "deleted");
    QStringList names;
    if (failure != "deleted")
        names << QStringLiteral("Save01.Sav");
    if (kept)
        names << QStringLiteral("Save01.Sav.ba1");
    // The full listing is compared, so a temporary file left beside the save fails the row as
    // surely as an unexpected backup.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
             names);
    if (kept)
        QCOMPARE(fileBytes(m_path + QStringLiteral(".ba1")), before);
}

// These rows are about what remains on the disk after a save or a refusal. The box is again built
// from parts, in a fixed order: the result, the backup, files left behind, then what could not be
// confirmed.
void TestSaveCommand::boxesTellWhatIsOnTheDisk_data()
{
    QTest::addColumn<Faults>("faults");
#ifndef Q_OS_WIN
    QTest::addColumn<std::vector<CallFault>>("calls"); // system calls that fail
#endif
    QTest::addColumn<bool>("backup");
    QTest::addColumn<bool>("saved");    // an information box, else an error box
    // Where two files are left, %3 stands for the second.
    QTest::addColumn<QString>("box");   // %1 stands for the save's path, %2 for the file left
    QTest::addColumn<QString>("file");  // what the save holds: "old", "new" or "theirs"
    QTest::addColumn<bool>("kept");     // the backup was made, and stays
    QTest::addColumn<int>("leftovers"); // how many temporary files stay

    const QString backupNamed = QStringLiteral("\r\n备件为:%1.ba1");
    const QString unconfirmed = QStringLiteral("\r\n无法确认存档已写入磁盘: Input/output error");
    const QString leftover = QStringLiteral("\r\n无法删除临时文件 %2: Input/output error");
    const QString secondLeftover = QStringLiteral("\r\n无法删除临时文件 %3: Input/output error");
    const QString untouched = QStringLiteral("\r\n存档没有被改动.");
    const QString done = QStringLiteral("保存完成");
    // failing holds the number of the unlink call to fail, then that of the fsync call; 0 or a
    // missing entry fails none. So {1, 4} fails the first unlink and the fourth fsync, and {}
    // plays no system fault.
    const auto row = [](const char* name, Faults faults, std::vector<int> failing, bool backup,
                        bool saved, const QString& box, const char* file, bool kept, int left = 0) {
        // The row is kept by reference because the calls column exists only outside Windows: its
        // cell has to go in between faults and backup, in the order the columns were added.
        QTestData& data = QTest::newRow(name) << faults;
#ifndef Q_OS_WIN
        // The nth calls of each kind named: unlink first, then fsync.
        std::vector<CallFault> calls;
        if (!failing.empty() && failing[0] > 0)
            calls.push_back(CallFault(Call::Unlink).nthCall(failing[0]));
        if (failing.size() > 1)
            calls.push_back(CallFault(Call::Fsync).nthCall(failing[1]));
        data << calls;
#else
        Q_UNUSED(failing);
#endif
        data << backup << saved << box << QString::fromLatin1(file) << kept << left;
    };

    // The old file's handle after a replace: its close is no failure.
    Faults close;
    close.closeReason = "Stale file handle";
    row("the old file's close fails after the replace", close, {}, false, true, done, "new", false);
    row("backup made, the old file's close fails after the replace", close, {}, true, true,
        done + backupNamed, "new", true);
    // Renamed is done; the box says what could not be confirmed, last.
    Faults saveSync;
    saveSync.replaceSyncReason = "Input/output error";
    row("the save's folder sync fails", saveSync, {}, false, true, done + unconfirmed, "new",
        false);
    row("backup made, the save's folder sync fails", saveSync, {}, true, true,
        done + backupNamed + unconfirmed, "new", true);
    // A backup whose folder could not be synced doesn't stop the save: the new file is still
    // written, and the doubt is told in the information box.
    Faults backupSync;
    backupSync.publishSyncReason = "Input/output error";
    row("the backup's folder sync fails", backupSync, {}, true, true,
        done + backupNamed + unconfirmed, "new", true);
#ifndef Q_OS_WIN
    // Two things go wrong after the replace, and the save still counts as done: the old save can't
    // be removed, then the folder can't be synced. One temporary file is expected to stay.
    row("the old save stays under a temporary name, the folder's sync fails", {}, {1, 4}, true,
        true, done + backupNamed + leftover + unconfirmed, "new", true, 1);
    // Every removal fails: where the backup is named by a link, its temporary
    // name stays, and so does the old save after the swap. Both are named.
    QTest::newRow("the backup's temporary name and the old save stay")
        << Faults{}
        << std::vector<CallFault>{CallFault(Call::Renameat2, EINVAL).withFlags(RENAME_NOREPLACE),
                                  CallFault(Call::Unlink)}
        << true << true << done + backupNamed + leftover + secondLeftover << QStringLiteral("new")
        << true << 2;
#endif
    // A temporary file that cannot be removed after a refusal is named.
    Faults write;
    write.failingWrite = 1;
    write.writeReason = "No space left on device";
    write.removeReason = "Input/output error";
    const QString notWritten =
        QStringLiteral("写入存档“%1”时发生错误。\r\nNo space left on device");
    row("the new file cannot be written, nor removed", write, {}, false, false,
        notWritten + untouched + leftover, "old", false, 1);
    // The copy keeps both reasons and only moves the failure to the second write, past the
    // backup's own.
    Faults writeAfterBackup = write;
    writeAfterBackup.failingWrite = 2;
    row("backup made, the new file cannot be written, nor removed", writeAfterBackup, {}, true,
        false, notWritten + untouched + backupNamed + leftover, "old", true, 1);
    // A failure after the backup says what could not be confirmed of it.
    Faults refusedAfterBackup;
    refusedAfterBackup.publishSyncReason = "Input/output error";
    refusedAfterBackup.replaceReason = "Device or resource busy";
    row("backup made, its folder sync fails, the rename over the save fails", refusedAfterBackup,
        {}, true, false,
        QStringLiteral("写入存档“%1”时发生错误。\r\nDevice or resource busy") + untouched +
            backupNamed + unconfirmed,
        "old", true);
    // Another program's save that took the save's place stays.
    Faults theirs;
    // The text becomes the content of the file that takes the save's place, and the "theirs" rows
    // compare the disk with it.
    theirs.renamedOverBy = "another program's save";
    const QString changed =
        QStringLiteral("存档“%1”在打开之后已被其他程序改动，请重新打开存档。") + untouched;
    row("another program's save took the place", theirs, {}, false, false, changed, "theirs",
        false);
    // The backup holds the save as it was before the click, not the other program's bytes.
    row("backup made, another program's save took the place", theirs, {}, true, false,
        changed + backupNamed, "theirs", true);
}

// The box says exactly what the disk holds: what was saved, what was not, and
// any file the save had to leave.
void TestSaveCommand::boxesTellWhatIsOnTheDisk()
{
    QFETCH(Faults, faults);
    QFETCH(bool, backup);
    QFETCH(bool, saved);
    QFETCH(QString, box);
    QFETCH(QString, file);
    QFETCH(bool, kept);
    QFETCH(int, leftovers);
    setMoney(*m_window, 999999);
    m_files.faults = faults;
    const QByteArray before = fileBytes(m_path);
    const int logLines = int(logMessages().size());
    {
#ifndef Q_OS_WIN
        QFETCH(std::vector<CallFault>, calls);
        // Plays the faults until the end of this block, so the test's own reading and listing
        // below meet none of them.
        SystemCallFaults played(calls);
#endif
        clickSave(backup);
    }
    // Such a system never reaches the case of a close after the replace, so the row has nothing to
    // show there.
    if (!faults.closeReason.empty() && m_files.calls.renameOverOpenRefused)
        QSKIP("the system renames over no open file: the save is closed before the rename");

    // The expected names are taken out one by one; what remains must be temporary files, as many
    // as the row says.
    QStringList names = folderNames();
    QVERIFY(names.removeOne(QStringLiteral("Save01.Sav")));
    const QString backupName = m_path + QStringLiteral(".ba1");
    if (kept) {
        QCOMPARE(fileBytes(backupName), before);
        QVERIFY(names.removeOne(QStringLiteral("Save01.Sav.ba1")));
    }
    QCOMPARE(names.size(), leftovers);
    QStringList left;
    for (const QString& name : names) {
        static const QRegularExpression temporary(
            QStringLiteral("^Save01\\.Sav\\.tmp[0-9a-f]{10}$"));
        // A temporary name is the save's name, ".tmp" and ten hex digits, such as
        // Save01.Sav.tmp0123456789. Anything else in the folder is a stray file.
        QVERIFY2(temporary.match(name).hasMatch(), qPrintable(name));
        left << m_dir->filePath(name);
    }
    // The backup's own temporary name, a second link to it, was left first.
    std::stable_partition(left.begin(), left.end(), [&](const QString& path) {
        std::error_code error;
        // True when both paths lead to the same file, as two hard links do. The error code keeps a
        // missing backup from throwing.
        return std::filesystem::equivalent(QFile::encodeName(path).toStdString(),
                                           QFile::encodeName(backupName).toStdString(), error);
    });
    // Replaced by marker and not with arg(), so a text that lacks a marker passes through
    // unchanged.
    QString text = QString(box).replace(QStringLiteral("%1"), m_path);
    // The first file left takes %2 and the second %3: "%%1" with 0 + 2 put in for %1 gives "%2".
    for (qsizetype i = 0; i < left.size(); ++i)
        text.replace(QStringLiteral("%%1").arg(i + 2), left[i]);
    const fileaccess::Bytes& image = m_window->document().saveimage;
    const QByteArray keptImage(reinterpret_cast<const char*>(image.data()),
                               qsizetype(image.size()));
    if (saved) {
        QCOMPARE(m_dialogs.messages, QStringList{text});
        QCOMPARE(m_dialogs.errors, QStringList{});
        // One line per save: it names the backup, but neither leftovers nor a failed sync, which
        // only the box tells.
        QCOMPARE(logMessages().size(), logLines + 1);
        QCOMPARE(logMessages().last(),
                 QStringLiteral("保存存档 ") + m_path +
                     (kept ? QStringLiteral("，并备件旧档为 ") + backupName : QString()));
    } else {
        QCOMPARE(m_dialogs.errors, QStringList{text});
        QCOMPARE(m_dialogs.messages, QStringList{});
        QCOMPARE(logMessages().size(), logLines);
        // After a refusal the document still holds the old file's bytes as its image, although the
        // money was edited.
        QCOMPARE(keptImage, before);
    }
    if (file == "new") {
        // Shows that the edit is in the new image; the next check alone would also pass if nothing
        // had been saved.
        QVERIFY(keptImage != before);
        QCOMPARE(fileBytes(m_path), keptImage);
    } else {
        QCOMPARE(fileBytes(m_path),
                 file == "old" ? before : QByteArray::fromStdString(faults.renamedOverBy));
    }
}

void TestSaveCommand::nameWithoutRoomForABackup_data()
{
    QTest::addColumn<bool>("backup");
    QTest::addColumn<QString>("error"); // %1 stands for the save's path; empty when saved
    QTest::newRow("without a backup") << false << QString();
    // The reason is the system's own text for ENAMETOOLONG, so the row holds in whatever language
    // the system reports it.
    QTest::newRow("with a backup") << true
                                   << QStringLiteral("无法备件旧档为 %1.ba1。\r\n") +
                                          QString::fromLocal8Bit(std::strerror(ENAMETOOLONG)) +
                                          QStringLiteral("\r\n存档没有被改动.");
}

// A save of 84 Chinese characters, 252 bytes: ".ba1" behind it is too long
// for a name, so a backup is refused before anything is written, and a save
// without one goes ahead.
void TestSaveCommand::nameWithoutRoomForABackup()
{
#ifdef Q_OS_WIN
    QSKIP("Wine keeps Windows names in UTF-8, where they are three times as long");
#endif
    QFETCH(bool, backup);
    QFETCH(QString, error);
    // Each of these characters takes three bytes in UTF-8: 84 * 3 = 252. With the four of ".ba1"
    // that makes 256, one over the 255 that common Linux file systems allow for a name.
    const QString name = QString(84, QChar(0x5B58));
    const QString path = writeTestSave(*m_dir, savebuilder::demoSave(), name);
    // init has already opened Save01.Sav, so the long-named save is opened through the dialog,
    // whose answer is queued before the click.
    m_dialogs.openAnswers.push_back(path);
    QTest::mouseClick(m_window->findChild<QPushButton*>(QStringLiteral("breadsave")),
                      Qt::LeftButton);
    QCOMPARE(m_window->document().savename, path);
    const QByteArray before = fileBytes(path);
    setMoney(*m_window, 999999);

    clickSave(backup);
    if (error.isEmpty()) {
        QCOMPARE(m_dialogs.messages, QStringList{QStringLiteral("保存完成")});
        QCOMPARE(m_dialogs.errors, QStringList{});
        const fileaccess::Bytes& image = m_window->document().saveimage;
        QCOMPARE(fileBytes(path),
                 QByteArray(reinterpret_cast<const char*>(image.data()), qsizetype(image.size())));
        QVERIFY(fileBytes(path) != before);
    } else {
        QCOMPARE(m_dialogs.errors, QStringList{error.arg(path)});
        QCOMPARE(m_dialogs.messages, QStringList{});
        QCOMPARE(fileBytes(path), before);
    }
    // Holds for both rows: no backup and no temporary file beside the two saves. The order is
    // QDir's sorting by name.
    QCOMPARE(folderNames(), QStringList({QStringLiteral("Save01.Sav"), name}));
}

void TestSaveCommand::openDialogStartsWhereTheLastSaveWas_data()
{
    QTest::addColumn<QString>("openedBy");
    QTest::newRow("nothing opened yet") << "";
    QTest::newRow("the dialog") << "dialog";
    QTest::newRow("a drop") << "drop";
    QTest::newRow("the command line") << "command line";
}

void TestSaveCommand::openDialogStartsWhereTheLastSaveWas()
{
    QFETCH(QString, openedBy);
    // The save lies in a folder of its own, so the expected folder differs from the one init's
    // save is in. The folder has to exist before the save is written into it.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("存档")));
    const QString save = QDir::toNativeSeparators(
        writeTestSave(*m_dir, savebuilder::demoSave(), QStringLiteral("存档/Save02.Sav")));
    // init's window has a save open already, which would spoil the row where nothing was opened.
    // It goes first, then the dialogs' record is emptied for the new window.
    m_window.reset();
    m_dialogs = ScriptedDialogs{};
    if (openedBy == "command line") {
        m_window = std::make_unique<TForm1>(m_dialogs, save);
        m_window->start();
    } else {
        startWindow(openedBy == "dialog" ? save : QString());
        if (openedBy == "drop")
            QVERIFY(dropOn(m_window.get(), {QUrl::fromLocalFile(save)}));
    }
    // Makes sure the save really came in by the row's way before the dialog is looked at.
    QCOMPARE(m_window->document().savename, openedBy.isEmpty() ? QString() : save);

    QTest::mouseClick(control<QPushButton>("breadsave"), Qt::LeftButton);
    const QString folder = QDir::toNativeSeparators(QFileInfo(save).absolutePath());
    // The folder the dialog was asked to start in: the save's own, or an empty string while no
    // save has been opened.
    QCOMPARE(m_dialogs.openFolders.last(), openedBy.isEmpty() ? QString() : folder);
}

// The class is declared in a .cpp file, so the code moc generates for its Q_OBJECT has to be
// included after it, or the program would not link.
QTEST_MAIN(TestSaveCommand)
#include "tst_savecommand.moc"
