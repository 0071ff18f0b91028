/*
 * Clicks the main window's save button and checks the result from outside: the questions and boxes
 * shown, the log, and the files left in the folder. Answers come from a queue in the scripted
 * dialogs, and a file layer with settable faults stands between the window and the disk. The
 * window opens a demo save while it is constructed, so the path is queued before that and faults
 * are set after it. A table of failures pairs a disturbed file, a fault or a size limit with the
 * exact error text and the bytes expected on disk.
 */
#include "savebuilder/savebuilder.h"
#include "savefile/savelayout.h"
#include "support/faultyfiles.h"
#include "support/filesizelimit.h"
#include "support/heldlock.h"
#include "support/scripteddialogs.h"
#include "support/systemtexts.h"
#include "support/testsaves.h"
#include "support/windowtests.h"
#include "ui/mainwindow.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstring>

using savebuilder::SaveImage;

// QTest stores table values by meta-type; this lets Faults be a column.
Q_DECLARE_METATYPE(Faults)

class TestSaveCommand : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void answerNoSavesWithoutBackup();
    void answerYesBacksUpFirst();
    void failuresAreNeverReportedAsDone_data();
    void failuresAreNeverReportedAsDone();

private:
    void clickSave(bool answer);
    QStringList logMessages() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
    ScriptedDialogs m_dialogs;
    FaultyFiles m_files;
    // Works on m_dialogs and m_files themselves, so it is declared after them and destroyed before
    // them.
    std::unique_ptr<TForm1> m_window;
};

// QTest runs this before each test and each table row. The old folder is deleted with its files
// when m_dir is replaced.
void TestSaveCommand::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_path = writeTestSave(*m_dir, savebuilder::demoSave());
    m_dialogs = ScriptedDialogs{};
    m_files.faults = Faults{};
    m_files.calls = FileCalls{};
    // Must be queued before the window exists: its constructor already asks which save to open.
    m_dialogs.openAnswers.push_back(m_path);
    m_window = std::make_unique<TForm1>(m_dialogs, m_files);
    QCOMPARE(m_window->state().savename, m_path);
}

void TestSaveCommand::cleanup()
{
    // The window goes first, while its folder still exists; otherwise the next init() would reset
    // the dialogs and files under a living window.
    m_window.reset();
}

void TestSaveCommand::clickSave(bool answer)
{
    // Queued before the click, because the backup question is asked while the click is handled.
    // The click is delivered synchronously, so the save has ended when this returns.
    m_dialogs.yesNoAnswers.push_back(answer);
    auto* button = m_window->findChild<QPushButton*>(QStringLiteral("bsaveedit"));
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

QStringList TestSaveCommand::logMessages() const
{
    // The leading :: is needed, as this member hides the free function of the same name.
    return ::logMessages(m_window->findChild<QListWidget*>(QStringLiteral("ListBox1")));
}

void TestSaveCommand::answerNoSavesWithoutBackup()
{
    m_window->state().money = 999999;
    clickSave(false);
    QCOMPARE(m_dialogs.questions, QStringList{QStringLiteral("保存修改|是否备件旧档？")});
    QCOMPARE(m_dialogs.messages, QStringList{QStringLiteral("保存完成")});
    QCOMPARE(logMessages().last(), QStringLiteral("保存存档 ") + m_path);
    QVERIFY(!QFile::exists(m_path + QStringLiteral(".ba1")));
    const QByteArray saved = fileBytes(m_path);
    // The amount is read back from the file at the offset the window found for it, not from the
    // window's memory.
    QCOMPARE(savelayout::decodeInt32(reinterpret_cast<const uint8_t*>(saved.constData()) +
                                     m_window->state().moneypos),
             999999);
}

void TestSaveCommand::answerYesBacksUpFirst()
{
    const QByteArray before = fileBytes(m_path);
    m_window->state().chars[1].hp = 1;
    clickSave(true);
    const QString first = m_path + QStringLiteral(".ba1");
    QCOMPARE(fileBytes(first), before);
    QCOMPARE(logMessages().last(),
             QStringLiteral("保存存档 ") + m_path + QStringLiteral("，并备件旧档为 ") + first);
    QCOMPARE(m_dialogs.messages.last(), QStringLiteral("保存完成\r\n备件为:") + first);

    // The button stays enabled; the next backup holds the first save's result.
    const QByteArray afterFirst = fileBytes(m_path);
    // Without a difference here, the .ba2 check could not tell the first save's result from the
    // original file.
    QVERIFY(afterFirst != before);
    clickSave(true);
    QCOMPARE(fileBytes(m_path + QStringLiteral(".ba2")), afterFirst);
    QCOMPARE(m_dialogs.messages.size(), 2);
}

void TestSaveCommand::failuresAreNeverReportedAsDone_data()
{
    QTest::addColumn<QString>("failure"); // what happens to the file before the save
    QTest::addColumn<Faults>("faults");
    QTest::addColumn<qint64>("limit"); // no file may grow past this size; 0 for no limit
    QTest::addColumn<bool>("backup");
    QTest::addColumn<QString>("error"); // %1 stands for the save's path
    QTest::addColumn<bool>("unchanged");
    QTest::addColumn<bool>("kept"); // the backup was made, and stays

    const QString untouched = QStringLiteral("\r\n存档没有被改动.");
    // The test fills in the path with one arg() call, which replaces each %1, so a text joined
    // from two of these parts gets it twice.
    const QString backupNamed = QStringLiteral("\r\n备件为:%1.ba1");
    const QString cannotOpen = QStringLiteral("无法打开文件“%1”。\r\n");
    const QString notWritten = QStringLiteral("写入存档“%1”时发生错误。\r\n");
    const QString halfWritten = QStringLiteral("写入存档“%1”时发生错误，存档可能不完整。\r\n");
    const QString noBackup = QStringLiteral("无法备件旧档为 %1.ba1。\r\n");
    const QString gone = cannotOpen + missingFileReason() + untouched;
    // The size limit is enforced by the system, so the expected reason is its own text for EFBIG.
    const QString tooLarge = QString::fromLocal8Bit(std::strerror(EFBIG));
    const auto row = [](const char* name, const char* failure, Faults faults, bool backup,
                        const QString& error, bool unchanged = true, bool kept = false,
                        qint64 limit = 0) {
        // Values must follow the order of the columns above. The limit is the third column but the
        // last parameter, so that it can have a default.
        QTest::newRow(name) << failure << faults << limit << backup << error << unchanged << kept;
    };

    row("file deleted since the open", "deleted", {}, false, gone);
    row("file deleted, backup asked", "deleted", {}, true, gone);
    // A backup is asked for but none is expected: the lock stops the save before one is made.
    row("another program holds a shared lock", "locked", {}, true,
        cannotOpen + QStringLiteral("另一个程序正在使用此文件") + untouched);
    row("file rewritten since the open", "rewritten", {}, false,
        QStringLiteral("存档“%1”在打开之后已被其他程序改动，请重新打开存档。") + untouched);

    Faults publish;
    publish.publishReason = "No space left on device";
    row("backup cannot be named", "", publish, true,
        noBackup + QStringLiteral("No space left on device") + untouched);
    // The backup is the first file to reach 100000 bytes, so the error names it. Without a backup,
    // the same limit stops the new save instead.
    row("the disk refuses the backup", "", {}, true, noBackup + tooLarge + untouched, true, false,
        100000);

    Faults write;
    write.failingWrite = 1;
    row("write fails", "", write, false,
        notWritten + QStringLiteral("Input/output error") + untouched);
    Faults writeAfterBackup;
    // Write 1 is the backup's and succeeds; write 2 belongs to the new save.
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
    // Flushes count the same way: the first is the backup's, the second the new save's.
    flushAfterBackup.failingFlush = 2;
    row("backup made, then the flush fails", "", flushAfterBackup, true,
        notWritten + QStringLiteral("Remote I/O error") + untouched + backupNamed, true, true);

    Faults rename;
    rename.replaceReason = "Device or resource busy";
    row("backup made, then the rename fails", "", rename, true,
        notWritten + QStringLiteral("Device or resource busy") + untouched + backupNamed, true,
        true);

    Faults close;
    // By the time the close fails the new bytes are in place, so the text may not claim an
    // untouched save and unchanged is false.
    close.closeReason = "Stale file handle";
    row("close fails", "", close, false, halfWritten + QStringLiteral("Stale file handle"), false);
    row("backup made, then the close fails", "", close, true,
        halfWritten + QStringLiteral("Stale file handle") + backupNamed, false, true);

    // Two faults in one save: the first is reported.
    Faults writeAndClose = writeAfterBackup;
    // If the close were reported instead, the text would say the save may be incomplete.
    writeAndClose.closeReason = close.closeReason;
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
    // Makes the new image differ from the file, so an unwanted write shows in the byte comparison.
    m_window->state().money = 999999;
    std::unique_ptr<HeldLock> lock;
    if (failure == "deleted")
        QVERIFY(QFile::remove(m_path));
    else if (failure == "rewritten")
        QVERIFY(SaveImage().writeTo(m_path)); // the characters and marker are gone
    else if (failure == "locked") {
#ifndef Q_OS_LINUX
        QSKIP("the lock is taken by util-linux flock");
#endif
        lock = std::make_unique<HeldLock>(QStringLiteral("flock"), flockArguments("-s", m_path));
    }
    if (lock)
        QVERIFY(lock->held());
    m_files.faults = faults;
    // Read after the file was disturbed: for a rewritten save, unchanged means as the other
    // program left it.
    const QByteArray before = fileBytes(m_path);
    const int logLines = int(logMessages().size());

    {
        // The limit covers the click alone, not the checks that follow.
        const FileSizeLimit sizeLimit(limit);
        if (limit > 0 && !sizeLimit.active())
            QSKIP("file sizes cannot be limited here");
        clickSave(backup);
    }
    lock.reset();
    QVERIFY(m_dialogs.messages.isEmpty());
    QCOMPARE(logMessages().size(), logLines);
    QCOMPARE(m_dialogs.errors, QStringList{error.arg(m_path)});
    const std::vector<uint8_t>& image = m_window->state().saveimage;
    // After a failed close the file must hold the whole new image, not a part of it.
    QCOMPARE(fileBytes(m_path), unchanged ? before
                                          : QByteArray(reinterpret_cast<const char*>(image.data()),
                                                       qsizetype(image.size())));
    QCOMPARE(QFile::exists(m_path), failure != "deleted");
    QStringList names;
    if (failure != "deleted")
        names << QStringLiteral("Save01.Sav");
    if (kept)
        names << QStringLiteral("Save01.Sav.ba1");
    // Comparing the whole listing also catches a leftover temporary file or an unexpected backup.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
             names);
    if (kept)
        QCOMPARE(fileBytes(m_path + QStringLiteral(".ba1")), before);
}

// Creates the QApplication that widgets need. The .moc is included below because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(TestSaveCommand)
#include "tst_savecommand.moc"
