// SPDX-License-Identifier: GPL-3.0-or-later
// The save named on the command line: how its name is read, and that
// start-up opens it in place of asking, with the open command's reports.

#include "savebuilder.h"
#include "support/scripteddialogs.h"
#include "support/testsaves.h"
#include "support/windowtests.h"
#include "ui/files/commandline.h"
#include "ui/mainwindow.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using savebuilder::SaveImage;

// Checks how arguments become the name of a save, and what a window does with that name when it
// starts. The names are resolved against the current folder, so init moves into a temporary folder
// and cleanup moves back. The main comparison starts one window that asks for the save and another
// that is given it, reduces both to a plain value of what the user sees and expects the two to be
// equal. The declaration here lets a save image travel as a column of test data.
Q_DECLARE_METATYPE(SaveImage)

namespace {

// Everything the open command can change that a user sees.
struct Shown {
    QString title;
    QString savename;
    bool saveEnabled = false;
    bool replaceEnabled = false;
    int treeRoots = 0;
    int inventoryRows = 0;
    QStringList log;
    QStringList messages;
    QStringList errors;
    bool visible = false;

    // Compares the fields one by one, so a field added later joins the comparison by itself. It
    // has to be added to toString and shownBy by hand.
    bool operator==(const Shown&) const = default;
};

// QCOMPARE finds this overload through the namespace of Shown and prints its text when two values
// differ.
char* toString(const Shown& shown)
{
    const QString text = QStringList{shown.title,
                                     shown.savename,
                                     QString::number(shown.saveEnabled),
                                     QString::number(shown.replaceEnabled),
                                     QString::number(shown.treeRoots),
                                     QString::number(shown.inventoryRows),
                                     shown.log.join(u'|'),
                                     shown.messages.join(u'|'),
                                     shown.errors.join(u'|'),
                                     QString::number(shown.visible)}
                             .join(QStringLiteral(" / "));
    // Qt Test frees the text with delete[], so it has to come from qstrdup, which allocates with
    // new[].
    return qstrdup(text.toUtf8().constData());
}

// Copies all it reads, so the result can still be compared after the window is gone. It is called
// after start(), as the log, the boxes and the visibility are what start-up leaves behind.
Shown shownBy(const TForm1& window, const ScriptedDialogs& dialogs)
{
    const auto* tree = window.findChild<QTreeView*>(QStringLiteral("tvv"));
    const auto* inventory = window.findChild<QTreeView*>(QStringLiteral("lvv"));
    // The values are matched to the fields by position, so their order has to be that of the
    // declaration in Shown. Neighbours of the same type, such as the two flags, would swap without
    // an error.
    return Shown{window.windowTitle(),
                 window.document().savename,
                 window.findChild<QPushButton*>(QStringLiteral("bsaveedit"))->isEnabled(),
                 window.findChild<QPushButton*>(QStringLiteral("bmod"))->isEnabled(),
                 tree->model()->rowCount(),
                 inventory->model()->rowCount(),
                 logMessages(window.findChild<QListWidget*>(QStringLiteral("ListBox1"))),
                 dialogs.messages,
                 dialogs.errors,
                 window.isVisible()};
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void saveNameIsMadeAbsolute_data();
    void saveNameIsMadeAbsolute();
    void absoluteNameStays_data();
    void absoluteNameStays();
    void startUpOpensTheNamedSave_data();
    void startUpOpensTheNamedSave();
    void goodSaveOpensWithoutAsking();
    void reportReadyIsAnOption();
    void moreThanOneSaveIsRefused_data();
    void moreThanOneSaveIsRefused();

private:
    // Made anew for each test and each row of data, so files written for one row are not there for
    // the next.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_startFolder;
};

void TestCommandLine::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // Has to be read before the folder is changed, since cleanup returns to it.
    m_startFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->path()));
}

void TestCommandLine::cleanup()
{
    // Leaves the temporary folder before it is deleted: Windows does not remove a folder that is
    // some process's current one.
    QDir::setCurrent(m_startFolder);
    m_dir.reset();
}

void TestCommandLine::saveNameIsMadeAbsolute_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("inFolder"); // the expected name, below the current folder
    // An empty expected name means that no save was named. An empty argument gives the same result
    // as none.
    QTest::newRow("no save") << QStringList{"qorvane-editor"} << QString();
    QTest::newRow("empty name") << QStringList{"qorvane-editor", ""} << QString();
    QTest::newRow("plain name") << QStringList{"qorvane-editor", "S01.Sav"} << "S01.Sav";
    // The .. is resolved in the text of the path. Neither folder nor file is created here, so the
    // name does not depend on their being there.
    QTest::newRow("relative path")
        << QStringList{"qorvane-editor", "saves/../saves/S02.Sav"} << "saves/S02.Sav";
    // After -- an argument is a name even when it starts with dashes.
    QTest::newRow("after the options' end")
        << QStringList{"qorvane-editor", "--", "--odd.Sav"} << "--odd.Sav";
}

void TestCommandLine::saveNameIsMadeAbsolute()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, inFolder);
    // The empty case is kept apart because absoluteFilePath of an empty name gives the folder
    // itself, not an empty string.
    const QString expected =
        inFolder.isEmpty() ? QString()
                           : QDir::toNativeSeparators(QDir::current().absoluteFilePath(inFolder));
    QCOMPARE(startupSaveFrom(arguments), expected);
}

// An absolute name is taken as it is, in the system's own separators.
void TestCommandLine::absoluteNameStays_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
#ifdef Q_OS_WIN
    QTest::newRow("drive") << R"(C:\Games\Qorvane\Save01.Sav)"
                           << R"(C:\Games\Qorvane\Save01.Sav)";
    // Qt accepts both separators on Windows, but the name is expected with backslashes throughout,
    // also when it was typed with forward slashes.
    QTest::newRow("forward slashes") << "C:/Games/存档/进度一.Sav"
                                     << R"(C:\Games\存档\进度一.Sav)";
    QTest::newRow("share") << R"(\\nas\games\Save02.Sav)"
                           << R"(\\nas\games\Save02.Sav)";
#else
    QTest::newRow("root") << "/home/player/Save01.Sav"
                          << "/home/player/Save01.Sav";
    QTest::newRow("chinese") << "/home/player/存档/进度一.Sav"
                             << "/home/player/存档/进度一.Sav";
#endif
}

void TestCommandLine::absoluteNameStays()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(startupSaveFrom({QStringLiteral("qorvane-editor"), name}), expected);
}

void TestCommandLine::startUpOpensTheNamedSave_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<SaveImage>("image");
    // How many boxes start-up shows, messages and errors taken together.
    QTest::addColumn<int>("boxes");
    QTest::newRow("good save") << true << savebuilder::demoSave() << 0;
    QTest::newRow("not a save") << true << SaveImage(499999) << 1;
    // The image is never written for this row: with exists false the test names a file that it
    // does not create.
    QTest::newRow("missing file") << false << SaveImage() << 1;
}

// A save named at start-up gets exactly what the same answer to the open
// dialog gets, except that nobody is asked.
void TestCommandLine::startUpOpensTheNamedSave()
{
    QFETCH(bool, exists);
    QFETCH(SaveImage, image);
    QFETCH(int, boxes);
    const QString path = QDir::toNativeSeparators(
        exists ? writeTestSave(*m_dir, image) : m_dir->filePath(QStringLiteral("gone.Sav")));

    // Lives outside the block below, because the number of times it was asked is read after the
    // window has been destroyed.
    ScriptedDialogs asked;
    // The path goes in as the answer to the open dialog, so both windows come to the same file and
    // differ just in how they learn of it.
    asked.openAnswers.push_back(path);
    Shown byDialog;
    {
        // Given no save, this window has to ask. The block ends it before the second one starts,
        // so the two are never open together.
        TForm1 window(asked);
        window.start();
        byDialog = shownBy(window, asked);
    }
    QCOMPARE(asked.openTitles.size(), 1);

    ScriptedDialogs named;
    TForm1 window(named, path);
    window.start();
    QCOMPARE(named.openTitles, QStringList());
    const Shown byName = shownBy(window, named);
    // Compares title, log, buttons, rows and boxes at once, for the two bad files as well as for
    // the good one.
    QCOMPARE(byName, byDialog);
    QCOMPARE(int(byName.messages.size() + byName.errors.size()), boxes);
    // Whatever the file, the window goes on running after start-up.
    QVERIFY(byName.visible);
}

void TestCommandLine::goodSaveOpensWithoutAsking()
{
    // Written into the folder that init made current, so the bare name Demo01.Sav given below
    // resolves to this file.
    const QString path =
        writeTestSave(*m_dir, savebuilder::demoSave(), QStringLiteral("Demo01.Sav"));
    ScriptedDialogs dialogs;
    TForm1 window(
        dialogs, startupSaveFrom({QStringLiteral("qorvane-editor"), QStringLiteral("Demo01.Sav")}));
    window.start();
    QCOMPARE(dialogs.openTitles, QStringList());
    // The document keeps the full path, while the title shows the file name alone.
    QCOMPARE(window.document().savename, QDir::toNativeSeparators(path));
    QCOMPARE(window.windowTitle(),
             QStringLiteral("Qorvane存档修改器 - Demo01.Sav   -   By Kelvarn"));
    // The two opening lines come before the report of the opened save, so the order of the log is
    // checked too.
    QCOMPARE(logMessages(window.findChild<QListWidget*>(QStringLiteral("ListBox1"))),
             QStringList({QStringLiteral("Qorvanev1.1简体存档修改，仅供测试..."),
                          QStringLiteral("人物属性->双击编辑，物品->双击上表为添加物品,"
                                         "替换物品或修改数量用中间的按键."),
                          QStringLiteral("打开存档 ") + QDir::toNativeSeparators(path)}));
    QVERIFY(window.findChild<QPushButton*>(QStringLiteral("bsaveedit"))->isEnabled());
}

// The option for tests changes nothing of the save's name.
void TestCommandLine::reportReadyIsAnOption()
{
    const StartupOptions plain = startupOptionsFrom({"qorvane-editor", "S01.Sav"});
    QVERIFY(!plain.reportReady);
    const StartupOptions reporting =
        startupOptionsFrom({"qorvane-editor", "--report-ready", "S01.Sav"});
    QVERIFY(reporting.reportReady);
    QCOMPARE(reporting.save, QDir::toNativeSeparators(m_dir->filePath(QStringLiteral("S01.Sav"))));
    // The same file without the option gives the same name, so the option is not taken for a save
    // and does not shift the one after it.
    QCOMPARE(plain.save, reporting.save);
}

void TestCommandLine::moreThanOneSaveIsRefused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("boxes"); // the error boxes start-up shows
    QTest::addColumn<int>("status");        // -1: start-up goes on
    const QStringList refused{QStringLiteral("只能打开一个存档.")};
    QTest::newRow("one save") << QStringList{"qorvane-editor", "S01.Sav"} << QStringList() << -1;
    QTest::newRow("two saves") << QStringList{"qorvane-editor", "S01.Sav", "S02.Sav"} << refused
                               << 1;
    // An empty name counts as a save here, although by itself it means none: two names were given,
    // so start-up is refused.
    QTest::newRow("an empty name first")
        << QStringList{"qorvane-editor", "", "S02.Sav"} << refused << 1;
    // The option before -- is not counted, but --S02.Sav after it is a name, which makes two.
    QTest::newRow("after the options' end")
        << QStringList{"qorvane-editor", "--report-ready", "--", "S01.Sav", "--S02.Sav"} << refused
        << 1;
}

// stderr has had the reason before the window's application existed; a user
// who started the program from a desktop sees it in a box, then it ends.
void TestCommandLine::moreThanOneSaveIsRefused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, boxes);
    QFETCH(int, status);
    ScriptedDialogs dialogs;
    // No value means that start-up goes on. The data writes that as -1, which keeps it apart from
    // the exit status 1 of a refusal.
    QCOMPARE(refuseStartUp(startupOptionsFrom(arguments), dialogs).value_or(-1), status);
    QCOMPARE(dialogs.errors, boxes);
    QCOMPARE(dialogs.messages, QStringList());
    // A refused start-up shows its one error box and does not go on to ask for a save.
    QCOMPARE(dialogs.openTitles, QStringList());
}

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
