// SPDX-License-Identifier: GPL-3.0-or-later
// A save whose own name is not UTF-8 (a GBK name left by an unzip), from each
// way a name comes in: it opens, saves with a backup beside it, lists that
// backup, and the game's writes to it are told. POSIX only: Windows names
// are UTF-16.

#include "document/savewatcher.h"
#include "savebuilder.h"
#include "support/editingsave.h"
#include "support/faultyfiles.h"
#include "support/scripteddialogs.h"
#include "support/testsaves.h"
#include "support/windowtest.h"
#include "support/windowtests.h"
#include "ui/files/commandline.h"
#include "ui/mainwindow.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <QUrl>
#include <chrono>
#include <filesystem>

namespace {

// "Save01.Sav" with 存's first GBK byte for its a.
const QByteArray SaveName = QByteArrayLiteral("S\xe5ve01.Sav");
const QString NameText = QStringLiteral("S") + QChar(0xDCE5) + QStringLiteral("ve01.Sav");
const QString ShownName = QStringLiteral("S\uFFFDve01.Sav");

constexpr int Money = 4242;

savebuilder::SaveImage saveWithMoney(int money)
{
    EditingSaveValues values = editingSaveValues();
    values.money = money;
    return editingSave(values);
}

} // namespace

class TestNamedByBytes : public WindowTest {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opensSavesAndListsTheBackup_data();
    void opensSavesAndListsTheBackup();
    void theGamesWriteIsTold_data();
    void theGamesWriteIsTold();
    void aFolderIsRefusedWhileDragged();

private:
    void openBy(const QString& way);
    QByteArray folderBytes() const { return QFile::encodeName(m_dir->path()); }
    QStringList log() { return logMessages(control<QListWidget>(QStringLiteral("ListBox1"))); }

    QString m_path; // the save's path as the window keeps it
    QString m_startFolder;
    FaultyFiles m_files;
};

void TestNamedByBytes::init()
{
    setUpWindowTest();
    m_startFolder = QDir::currentPath();
#ifdef Q_OS_WIN
    QSKIP("Windows names are UTF-16: every name is text");
#endif
    m_files.faults = Faults{};
    m_files.calls = FileCalls{};
    QVERIFY(writeFileNamedByBytes(m_dir->path(), SaveName, editingSave().bytes()));
    m_path = m_dir->path() + u'/' + NameText;
}

// Qt cannot name a file whose name is not UTF-8 to remove it.
void TestNamedByBytes::cleanup()
{
    tearDownWindowTest();
    QDir::setCurrent(m_startFolder);
    removeFolderByBytes(m_dir->path());
}

// The save's name as a program's argument gives it, relative to the folder
// it was started in, or as a file manager drops it, percent-encoded.
void TestNamedByBytes::openBy(const QString& way)
{
    if (way == u"command line") {
        QVERIFY(QDir::setCurrent(m_dir->path()));
        const char* const argv[] = {"qorvane-editor", SaveName.constData()};
        const StartupOptions options = startupOptionsFrom(argumentsOf(2, argv));
        QCOMPARE(options.save, m_path);
        m_window = std::make_unique<TForm1>(m_dialogs, options.save, m_files);
        m_window->start();
    } else {
        startWindow(QString(), m_files);
        const QUrl dropped = QUrl::fromEncoded(
            QByteArrayLiteral("file://") + (folderBytes() + '/' + SaveName).toPercentEncoding("/"));
        QVERIFY(dropOn(m_window.get(), {dropped}));
    }
    QCOMPARE(m_window->document().savename, m_path);
    makeActive(*m_window);
}

void TestNamedByBytes::opensSavesAndListsTheBackup_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("command line") << "command line";
    QTest::newRow("drop") << "drop";
}

void TestNamedByBytes::opensSavesAndListsTheBackup()
{
    QFETCH(QString, way);
    openBy(way);
    if (QTest::currentTestFailed())
        return;
    // Shown with U+FFFD for the byte, as the file manager shows it.
    QCOMPARE(m_window->windowTitle(),
             QStringLiteral("Qorvane存档修改器 - %1   -   By Kelvarn").arg(ShownName));
    const QString shownPath = m_dir->path() + u'/' + ShownName;
    QCOMPARE(log().last(), QStringLiteral("打开存档 ") + shownPath);
    QCOMPARE(m_window->document().money, editingSaveValues().money);

    setMoney(*m_window, Money);
    m_dialogs.yesNoAnswers = {true};
    QTest::mouseClick(control<QPushButton>(QStringLiteral("bsaveedit")), Qt::LeftButton);
    const QString backup = m_path + QStringLiteral(".ba1");
    QCOMPARE(m_dialogs.errors, QStringList());
    QCOMPARE(m_dialogs.messages, QStringList{QStringLiteral("保存完成\r\n备件为:") + backup});
    QCOMPARE(log().last(), QStringLiteral("保存存档 ") + shownPath +
                               QStringLiteral("，并备件旧档为 ") + shownPath +
                               QStringLiteral(".ba1"));
    QCOMPARE(bytesOfFileNamedByBytes(m_dir->path(), SaveName), saveWithMoney(Money).bytes());
    QCOMPARE(bytesOfFileNamedByBytes(m_dir->path(), SaveName + ".ba1"), editingSave().bytes());

    press(QKeySequence(Qt::CTRL | Qt::Key_B));
    auto* backups = control<QTreeView>(QStringLiteral("lvbackup"));
    QVERIFY(backups->isVisible());
    const QAbstractItemModel* rows = backups->model();
    QCOMPARE(rows->rowCount(), 1);
    // Shown with U+FFFD as well, in the heading and the row.
    QCOMPARE(control<QLabel>(QStringLiteral("lbbackups"))->text(),
             QStringLiteral("存档 %1 的备份：").arg(shownPath));
    QCOMPARE(rows->index(0, 0).data().toString(), ShownName + QStringLiteral(".ba1"));
    QCOMPARE(rows->index(0, 2).data().toString(), QStringLiteral("600000 字节"));
}

void TestNamedByBytes::theGamesWriteIsTold_data()
{
    opensSavesAndListsTheBackup_data();
}

// Qt watches names by their UTF-8, and the folder sees no write in place.
void TestNamedByBytes::theGamesWriteIsTold()
{
    QFETCH(QString, way);
    openBy(way);
    if (QTest::currentTestFailed())
        return;
    m_window->saveWatcher().setSettleTime(std::chrono::milliseconds(10));
    // The open's reading, then the watcher's first look, twice, at what it
    // opened; then long enough for it to look twice more, several times over.
    QVERIFY(QTest::qWaitFor([this] { return m_files.calls.sharedOpens >= 3; }));
    QTest::qWait(100);
    QVERIFY(writeFileNamedByBytes(m_dir->path(), SaveName, saveWithMoney(Money).bytes()));
    const QString question =
        QStringLiteral("存档已改动|存档已被其他程序修改：%1\r\n要重新打开它吗？|"
                       "重新打开|继续编辑")
            .arg(m_path);
    QTRY_COMPARE_WITH_TIMEOUT(m_dialogs.questions, QStringList{question}, 5000);
}

// As a folder under any name: refused before the drop.
void TestNamedByBytes::aFolderIsRefusedWhileDragged()
{
    const QByteArray folder = folderBytes() + QByteArrayLiteral("/\xb4\xe6\xb5\xb5");
    QVERIFY(std::filesystem::create_directory(folder.toStdString()));
    startWindow(QString(), m_files);
    const QStringList log = this->log();
    QVERIFY(
        !dropOn(m_window.get(), {QUrl::fromEncoded("file://" + folder.toPercentEncoding("/"))}));
    QCoreApplication::processEvents();
    QCOMPARE(m_window->document().savename, QString());
    QCOMPARE(this->log(), log);
    QCOMPARE(m_dialogs.messages + m_dialogs.errors, QStringList());
}

QTEST_MAIN(TestNamedByBytes)
#include "tst_namedbybytes.moc"
