#include "savebuilder/savebuilder.h"
#include "savefile/savelayout.h"
#include "support/faultyfiles.h"
#include "support/scripteddialogs.h"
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
    std::unique_ptr<TForm1> m_window;
};

void TestSaveCommand::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_path = writeTestSave(*m_dir, savebuilder::demoSave());
    m_dialogs = ScriptedDialogs{};
    m_files.faults = Faults{};
    m_files.calls = FileCalls{};
    m_dialogs.openAnswers.push_back(m_path);
    m_window = std::make_unique<TForm1>(m_dialogs, m_files);
    QCOMPARE(m_window->state().savename, m_path);
}

void TestSaveCommand::cleanup()
{
    m_window.reset();
}

void TestSaveCommand::clickSave(bool answer)
{
    m_dialogs.yesNoAnswers.push_back(answer);
    auto* button = m_window->findChild<QPushButton*>(QStringLiteral("bsaveedit"));
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

QStringList TestSaveCommand::logMessages() const
{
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
    QVERIFY(afterFirst != before);
    clickSave(true);
    QCOMPARE(fileBytes(m_path + QStringLiteral(".ba2")), afterFirst);
    QCOMPARE(m_dialogs.messages.size(), 2);
}

void TestSaveCommand::failuresAreNeverReportedAsDone_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<bool>("backup");
    QTest::addColumn<QString>("error"); // %1 stands for the save's path
    const QString untouched = QStringLiteral("\r\n存档没有被改动.");
    const QString cannotOpen = QStringLiteral("无法打开文件“%1”。\r\n") +
                               QString::fromLocal8Bit(std::strerror(ENOENT)) + untouched;
    QTest::newRow("file deleted since the open") << "deleted" << false << cannotOpen;
    QTest::newRow("file deleted, backup asked") << "deleted" << true << cannotOpen;
    QTest::newRow("backup cannot be named")
        << "publish" << true
        << QStringLiteral("无法备件旧档为 %1.ba1。\r\nNo space left on device") + untouched;
    QTest::newRow("write fails") << "write" << false
                                 << QStringLiteral(
                                        "写入存档“%1”时发生错误。\r\nInput/output error") +
                                        untouched;
    QTest::newRow("file rewritten since the open")
        << "rewritten" << false
        << QStringLiteral("存档“%1”在打开之后已被其他程序改动，请重新打开存档。") + untouched;
}

void TestSaveCommand::failuresAreNeverReportedAsDone()
{
    QFETCH(QString, failure);
    QFETCH(bool, backup);
    QFETCH(QString, error);
    if (failure == "deleted")
        QVERIFY(QFile::remove(m_path));
    else if (failure == "publish")
        m_files.faults.publishReason = "No space left on device";
    else if (failure == "write")
        m_files.faults.failingWrite = 1;
    else if (failure == "rewritten")
        QVERIFY(SaveImage().writeTo(m_path)); // the characters and marker are gone
    const QByteArray before = fileBytes(m_path);
    const int logLines = int(logMessages().size());

    clickSave(backup);
    QVERIFY(m_dialogs.messages.isEmpty());
    QCOMPARE(logMessages().size(), logLines);
    QCOMPARE(m_dialogs.errors, QStringList{error.arg(m_path)});
    QCOMPARE(fileBytes(m_path), before);
    QCOMPARE(QFile::exists(m_path), failure != "deleted");
    // A failed save leaves no backup behind.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
             failure == "deleted" ? QStringList{} : QStringList{QStringLiteral("Save01.Sav")});
}

QTEST_MAIN(TestSaveCommand)
#include "tst_savecommand.moc"
