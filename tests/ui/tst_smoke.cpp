// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the real program, as a user would: it comes up and stays up, with
// or without a save named on its command line, and answers --version and
// --help without a window, where no display is too. More than one save is
// refused on stderr, and in a box where there is a display. The demo save's
// writer answers --help and refuses an unknown option without writing a save
// of that name.

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

namespace {

QProcessEnvironment offscreen()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

// A server's or a text console's: no display, and no platform named for Qt.
QProcessEnvironment withoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

// The whole of --help, with Qt's own texts in Chinese as the editor installs
// them; the program as started, in the system's separators; Qt on Windows
// adds -? to -h.
QString helpText()
{
#ifdef Q_OS_WIN
    const QString help = QStringLiteral("-?, -h, --help");
#else
    const QString help = QStringLiteral("-h, --help");
#endif
    const QList<std::pair<QString, QString>> options{
        {help, QStringLiteral("在命令行选项上显示帮助。")},
        {QStringLiteral("--help-all"), QStringLiteral("显示包括 Qt 特有选项的帮助。")},
        {QStringLiteral("-v, --version"), QStringLiteral("显示版本信息。")},
        {QStringLiteral("--export <SAVE>"),
         QStringLiteral("把存档 SAVE 的数值写成数值文件（不给出 -o 时写到标准输出）.")},
        {QStringLiteral("-o, --output <FILE>"), QStringLiteral("--export 写入的文件.")},
        {QStringLiteral("--diff"),
         QStringLiteral("列出存档 SAVE 与 OTHER（存档或数值文件）的不同: --diff SAVE OTHER.")},
        {QStringLiteral("--import <FILE>"),
         QStringLiteral("把数值文件 FILE 的数值采用到存档里并保存: --import FILE SAVE.")},
        {QStringLiteral("--backup"), QStringLiteral("--import 保存前先备份旧档为下一个编号.")},
        {QStringLiteral("--dry-run"), QStringLiteral("--import 只列出会采用的数值，不写入存档.")}};
    // Qt pads every name to the longest, two blanks before and after.
    constexpr int NameWidth = 19;
    QString listed;
    for (const auto& [name, description] : options)
        listed += QStringLiteral("  ") + name.leftJustified(NameWidth) + QStringLiteral("  ") +
                  description + u'\n';
    return QStringLiteral("用法：") +
           QDir::toNativeSeparators(QStringLiteral(QORVANE_EDITOR_PATH)) +
           QStringLiteral(" [选项] [SAVE]\nQorvane v1.1简体版存档修改器\n\n选项：\n") + listed +
           QStringLiteral("\n参数：\n  ") + QStringLiteral("SAVE").leftJustified(NameWidth) +
           QStringLiteral("  启动后打开的存档文件(*.Sav)，不给出时询问.\n");
}

// What the editor prints, as a console of the system reads it: in the local
// code page, with Windows' line ends there.
QString printed(const QByteArray& output)
{
    return QString::fromLocal8Bit(output).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// A text as the local code page carries it: a Chinese Windows keeps it
// whole, another turns what it lacks into question marks.
QString asPrinted(const QString& text)
{
    return QString::fromLocal8Bit(text.toLocal8Bit());
}

// The first line the editor prints, waited for as long as a slow start
// (Wine) takes; an empty text when none comes.
QString firstLine(QProcess& editor)
{
    const QDeadlineTimer deadline(60000);
    while (!editor.canReadLine() && editor.state() == QProcess::Running && !deadline.hasExpired())
        editor.waitForReadyRead(int(deadline.remainingTime()));
    return printed(editor.readLine());
}

} // namespace

class TestSmoke : public QObject {
    Q_OBJECT

private slots:
    void scriptCommandsRunWithoutAWindow_data();
    void scriptCommandsRunWithoutAWindow();
    void editorStartsAndStays_data();
    void editorStartsAndStays();
    void versionIsTheProjectVersion_data();
    void versionIsTheProjectVersion();
    void helpNamesTheSaveArgument_data();
    void helpNamesTheSaveArgument();
    void twoSavesAreRefused_data();
    void twoSavesAreRefused();
    void theCommandLineSpeaksTheSystemsEnglish();
    void fileSizeSignalIsIgnored();
    void demoSaveWriterTakesNoOptionForASave_data();
    void demoSaveWriterTakesNoOptionForASave();
    void catalogueDecoderTakesGbkAlone_data();
    void catalogueDecoderTakesGbkAlone();
};

void TestSmoke::editorStartsAndStays_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("shown"); // what start-up comes to rest with
    QTest::newRow("asking for a save") << QStringList() << "open dialog";
    QTest::newRow("the demo save named")
        << QStringList{QStringLiteral(QORVANE_DEMO_SAVE)} << "window";
    QTest::newRow("a missing save named")
        << QStringList{QStringLiteral("no such.Sav")} << "error box";
}

void TestSmoke::editorStartsAndStays()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, shown);
    QProcess editor;
    editor.setProcessEnvironment(offscreen());
    editor.start(QStringLiteral(QORVANE_EDITOR_PATH),
                 QStringList{QStringLiteral("--report-ready")} + arguments);
    QVERIFY2(editor.waitForStarted(), qPrintable(editor.errorString()));
    QCOMPARE(firstLine(editor), QStringLiteral("ready ") + shown + u'\n');
    // The event loop or a modal box keeps a healthy editor running.
    QVERIFY(!editor.waitForFinished(200));
    QCOMPARE(editor.state(), QProcess::Running);
    editor.kill();
    editor.waitForFinished();
}

// Where the editor answers: on a display, and where it can make no window.
void addDisplayRows()
{
    QTest::addColumn<bool>("display");
    QTest::newRow("offscreen") << true;
    QTest::newRow("no display") << false;
}

void TestSmoke::versionIsTheProjectVersion_data()
{
    addDisplayRows();
}

void TestSmoke::versionIsTheProjectVersion()
{
    QFETCH(bool, display);
    QProcess editor;
    editor.setProcessEnvironment(display ? offscreen() : withoutDisplay());
    editor.start(QStringLiteral(QORVANE_EDITOR_PATH), {QStringLiteral("--version")});
    QVERIFY(editor.waitForFinished(30000));
    QCOMPARE(editor.exitStatus(), QProcess::NormalExit);
    QCOMPARE(editor.exitCode(), 0);
    QCOMPARE(printed(editor.readAllStandardOutput()),
             asPrinted(QStringLiteral("Qorvane存档修改器 " QORVANE_VERSION "\n")));
}

void TestSmoke::helpNamesTheSaveArgument_data()
{
    addDisplayRows();
}

// The option for tests is no option for users: the help leaves it out.
void TestSmoke::helpNamesTheSaveArgument()
{
    QFETCH(bool, display);
    QProcess editor;
    editor.setProcessEnvironment(display ? offscreen() : withoutDisplay());
    editor.start(QStringLiteral(QORVANE_EDITOR_PATH), {QStringLiteral("--help")});
    QVERIFY(editor.waitForFinished(30000));
    QCOMPARE(editor.exitStatus(), QProcess::NormalExit);
    QCOMPARE(editor.exitCode(), 0);
    QCOMPARE(printed(editor.readAllStandardOutput()), asPrinted(helpText()));
    QCOMPARE(printed(editor.readAllStandardError()), QString());
}

void TestSmoke::twoSavesAreRefused_data()
{
    addDisplayRows();
}

// The reason and the help on stderr; on a display a box too, which holds the
// editor until the user closes it.
void TestSmoke::twoSavesAreRefused()
{
    QFETCH(bool, display);
#ifdef Q_OS_WIN
    if (!display)
        QSKIP("Windows always has its desktop: the box shows there");
#endif
    QProcess editor;
    editor.setProcessEnvironment(display ? offscreen() : withoutDisplay());
    editor.start(
        QStringLiteral(QORVANE_EDITOR_PATH),
        {QStringLiteral("--report-ready"), QStringLiteral("S01.Sav"), QStringLiteral("S02.Sav")});
    QVERIFY2(editor.waitForStarted(), qPrintable(editor.errorString()));
    const QString refusal = asPrinted(QStringLiteral("只能打开一个存档.\n\n") + helpText());
    if (display) {
        QCOMPARE(firstLine(editor), QStringLiteral("ready error box\n"));
        QVERIFY(!editor.waitForFinished(200));
        editor.kill();
        editor.waitForFinished();
        // The window's application may warn after it; the reason comes first.
        QCOMPARE(printed(editor.readAllStandardError()).left(refusal.size()), refusal);
        return;
    }
    QVERIFY(editor.waitForFinished(30000));
    QCOMPARE(editor.exitStatus(), QProcess::NormalExit);
    QCOMPARE(editor.exitCode(), 1);
    QCOMPARE(printed(editor.readAllStandardOutput()), QString());
    QCOMPARE(printed(editor.readAllStandardError()), refusal);
}

// The signals a running process ignores, as Linux shows them; 0 when unknown.
quint64 ignoredSignals(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigIgn:"))
            return line.mid(7).trimmed().toULongLong(nullptr, 16);
    }
    return 0;
}

// On an English system --help and a script's refusal are English, Qt's
// own texts of the help too.
void TestSmoke::theCommandLineSpeaksTheSystemsEnglish()
{
#ifdef Q_OS_WIN
    QSKIP("Wine takes the system's language from its start, not from the program's environment");
#else
    QProcessEnvironment english = withoutDisplay();
    english.remove(QStringLiteral("LC_ALL"));
    english.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
    english.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
    QProcess editor;
    editor.setProcessEnvironment(english);
    editor.start(QStringLiteral(QORVANE_EDITOR_PATH), {QStringLiteral("--help")});
    QVERIFY(editor.waitForFinished(30000));
    QCOMPARE(editor.exitCode(), 0);
    // Qt wraps an English description at the 80th column.
    QCOMPARE(
        QString::fromUtf8(editor.readAllStandardOutput()),
        QStringLiteral("Usage: ") + QStringLiteral(QORVANE_EDITOR_PATH) +
            QStringLiteral(
                " [options] [SAVE]\n"
                "Save editor for Qorvane v1.1 (Simplified Chinese)\n"
                "\n"
                "Options:\n"
                "  -h, --help           Displays help on commandline options.\n"
                "  --help-all           Displays help including Qt specific options.\n"
                "  -v, --version        Displays version information.\n"
                "  --export <SAVE>      Write the values of the save SAVE as a values file (to\n"
                "                       standard output without -o).\n"
                "  -o, --output <FILE>  The file --export writes.\n"
                "  --diff               List the differences between the save SAVE and OTHER (a\n"
                "                       save or a values file): --diff SAVE OTHER.\n"
                "  --import <FILE>      Take the values of the values file FILE into the save\n"
                "                       and save it: --import FILE SAVE.\n"
                "  --backup             Before --import saves, back up the old save under the\n"
                "                       next number.\n"
                "  --dry-run            Make --import only list the values it would take,\n"
                "                       without writing the save.\n"
                "\n"
                "Arguments:\n"
                "  SAVE                 The save file (*.Sav) to open at start; asked for when\n"
                "                       not given.\n"));

    QProcess script;
    script.setProcessEnvironment(english);
    script.start(QStringLiteral(QORVANE_EDITOR_PATH),
                 {QStringLiteral("--diff"), QStringLiteral("Save01.Sav")});
    QVERIFY(script.waitForFinished(30000));
    QCOMPARE(QString::fromUtf8(script.readAllStandardError()),
             QStringLiteral("Usage: --export SAVE [-o FILE] | --diff SAVE OTHER | --import FILE "
                            "SAVE [--backup] [--dry-run]\n"));

    // The values are named in English; the values file keeps the game's
    // names, the same file in every language.
    QTemporaryDir dir;
    QVERIFY(
        QFile::copy(QStringLiteral(QORVANE_DEMO_SAVE), dir.filePath(QStringLiteral("Demo01.Sav"))));
    const auto run = [&dir](const QProcessEnvironment& environment, const QStringList& arguments) {
        QProcess command;
        command.setProcessEnvironment(environment);
        command.setWorkingDirectory(dir.path());
        command.start(QStringLiteral(QORVANE_EDITOR_PATH), arguments);
        return command.waitForFinished(30000) && command.exitCode() == 0
                   ? QString::fromUtf8(command.readAllStandardOutput())
                   : QStringLiteral("(failed)");
    };
    QCOMPARE(run(english, {"--export", "Demo01.Sav", "-o", "english.json"}), QString());
    QProcessEnvironment chinese = english;
    chinese.insert(QStringLiteral("LANG"), QStringLiteral("zh_CN.UTF-8"));
    chinese.insert(QStringLiteral("LANGUAGE"), QStringLiteral("zh_CN"));
    QCOMPARE(run(chinese, {"--export", "Demo01.Sav", "-o", "chinese.json"}), QString());
    QFile englishFile(dir.filePath(QStringLiteral("english.json")));
    QFile chineseFile(dir.filePath(QStringLiteral("chinese.json")));
    QVERIFY(englishFile.open(QIODevice::ReadOnly) && chineseFile.open(QIODevice::ReadOnly));
    QCOMPARE(englishFile.readAll(), chineseFile.readAll());
    QFile values(dir.filePath(QStringLiteral("w.json")));
    QVERIFY(values.open(QIODevice::WriteOnly));
    values.write(R"({"format": "qorvane-values", "version": 1, "release": "1.1", "characters": )"
                 R"([{"name": "紫丞", "values": {"体力": 777, "仙骨": 99}}]})");
    values.close();
    QCOMPARE(run(english, {"--diff", "Demo01.Sav", "w.json"}),
             QStringLiteral("紫丞 (Lv 18)\n  HP: 900 -> 777\n  Spirit: 45 -> 99\n"));
    QCOMPARE(run(english, {"--import", "w.json", "Demo01.Sav", "--dry-run"}),
             QStringLiteral("Took 紫丞 (Lv 18) HP: 900 -> 777\nTook 紫丞 (Lv 18) Spirit: 45 -> 99\n"
                            "Dry run: the save was not written.\n"));
#endif
}

// A save past the limit on file sizes is refused with its reason, rather
// than the system's signal ending the editor and leaving a temporary file.
void TestSmoke::fileSizeSignalIsIgnored()
{
#ifndef Q_OS_LINUX
    QSKIP("the signal and /proc are Linux's");
#else
    QProcess editor;
    editor.setProcessEnvironment(offscreen());
    editor.start(QStringLiteral(QORVANE_EDITOR_PATH), {QStringLiteral(QORVANE_DEMO_SAVE)});
    QVERIFY2(editor.waitForStarted(), qPrintable(editor.errorString()));
    const quint64 fileSizeSignal = quint64(1) << (SIGXFSZ - 1);
    QTRY_COMPARE_WITH_TIMEOUT(ignoredSignals(editor.processId()) & fileSizeSignal, fileSizeSignal,
                              10000);
    editor.kill();
    editor.waitForFinished();
#endif
}

void TestSmoke::demoSaveWriterTakesNoOptionForASave_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("errors");
    QTest::addColumn<QStringList>("written"); // the working folder afterwards
    const QString usage =
        QStringLiteral("usage: ") +
        QDir::toNativeSeparators(QStringLiteral(QORVANE_DEMO_SAVE_WRITER_PATH)) +
        QStringLiteral(" OUTPUT.Sav\n"
                       "Writes the demo save, the same bytes every time, to OUTPUT.Sav.\n");
    const QStringList none;
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << 0 << usage << QString()
                            << none;
    QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << 0 << usage << QString() << none;
    QTest::newRow("an unknown long option")
        << QStringList{QStringLiteral("--output")} << 1 << QString()
        << QStringLiteral("unknown option: --output\n") + usage << none;
    QTest::newRow("an unknown short option")
        << QStringList{QStringLiteral("-o")} << 1 << QString()
        << QStringLiteral("unknown option: -o\n") + usage << none;
    QTest::newRow("no save named") << QStringList() << 2 << QString() << usage << none;
    QTest::newRow("a save named") << QStringList{QStringLiteral("Demo01.Sav")} << 0 << QString()
                                  << QString() << QStringList{QStringLiteral("Demo01.Sav")};
    QTest::newRow("a save named with a dash first, as ./-name")
        << QStringList{QStringLiteral("./-Demo01.Sav")} << 0 << QString() << QString()
        << QStringList{QStringLiteral("-Demo01.Sav")};
}

void TestSmoke::demoSaveWriterTakesNoOptionForASave()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, output);
    QFETCH(QString, errors);
    QFETCH(QStringList, written);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QProcess writer;
    writer.setWorkingDirectory(folder.path());
    writer.start(QStringLiteral(QORVANE_DEMO_SAVE_WRITER_PATH), arguments);
    QVERIFY(writer.waitForFinished(30000));
    QCOMPARE(writer.exitStatus(), QProcess::NormalExit);
    const QDir working(folder.path());
    QCOMPARE(working.entryList(
                 QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name),
             written);
    QCOMPARE(writer.exitCode(), status);
    QCOMPARE(printed(writer.readAllStandardOutput()), output);
    QCOMPARE(printed(writer.readAllStandardError()), errors);
    // What it writes is the build's demo save, byte for byte.
    QFile demo(QStringLiteral(QORVANE_DEMO_SAVE));
    QVERIFY(demo.open(QIODevice::ReadOnly));
    const QByteArray demoBytes = demo.readAll();
    for (const QString& name : written) {
        QFile save(working.filePath(name));
        QVERIFY(save.open(QIODevice::ReadOnly));
        QCOMPARE(save.readAll(), demoBytes);
    }
}

QTEST_GUILESS_MAIN(TestSmoke)
void TestSmoke::catalogueDecoderTakesGbkAlone_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output"); // UTF-8; empty for none at all
    // 木 is C4 BE in GBK; 81 needs a second byte from 40 to FE other than 7F.
    QTest::newRow("GBK") << QByteArray("101 \xC4\xBE\r\n") << QByteArray("101 \xE6\x9C\xA8\r\n");
    QTest::newRow("a lead byte with no second byte")
        << QByteArray("abc\x81\x7F\r\n") << QByteArray();
    QTest::newRow("a lead byte at the end") << QByteArray("abc\x81") << QByteArray();
}

// The decoder the build runs on the build host fails on bytes that are not
// GBK, and then writes no file, so that no catalogue is built from them.
void TestSmoke::catalogueDecoderTakesGbkAlone()
{
#ifndef QORVANE_CATALOG_DECODER_PATH
    QSKIP("the decoder runs on the build host only");
#else
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString in = folder.filePath(QStringLiteral("fcode.txt"));
    const QString out = folder.filePath(QStringLiteral("fcode.utf8"));
    QFile source(in);
    QVERIFY(source.open(QIODevice::WriteOnly) && source.write(input) == input.size());
    source.close();
    QProcess decoder;
    decoder.start(QStringLiteral(QORVANE_CATALOG_DECODER_PATH), {in, out});
    QVERIFY(decoder.waitForFinished(30000));
    QCOMPARE(decoder.exitStatus(), QProcess::NormalExit);
    if (output.isEmpty()) {
        QCOMPARE(decoder.exitCode(), 1);
        QCOMPARE(QString::fromUtf8(decoder.readAllStandardError()),
                 in + QStringLiteral(" is not GBK text\n"));
        QVERIFY(!QFile::exists(out));
    } else {
        QCOMPARE(decoder.exitCode(), 0);
        QFile decoded(out);
        QVERIFY(decoded.open(QIODevice::ReadOnly));
        QCOMPARE(decoded.readAll(), output);
    }
#endif
}

// A script exports a save, compares it with a file, imports a file into it
// with a backup, and is refused what makes no sense: each command's output
// and exit code, with no display.
void TestSmoke::scriptCommandsRunWithoutAWindow_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("before"); // the arguments before the command's own
    QTest::newRow("the program") << QStringLiteral(QORVANE_EDITOR_PATH) << QStringList();
#ifdef QORVANE_CONSOLE_EDITOR_PATH
    // A console's shell runs the .com of that name, waits for it and takes its exit code.
    const QString folder = QFileInfo(QStringLiteral(QORVANE_CONSOLE_EDITOR_PATH)).absolutePath();
    QTest::newRow("in cmd.exe") << QStringLiteral("cmd.exe")
                                << QStringList{QStringLiteral("/c"),
                                               QDir::toNativeSeparators(
                                                   folder + QStringLiteral("/qorvane-editor"))};
#endif
}

void TestSmoke::scriptCommandsRunWithoutAWindow()
{
    QFETCH(QString, program);
    QFETCH(QStringList, before);
    QTemporaryDir dir;
    QVERIFY(
        QFile::copy(QStringLiteral(QORVANE_DEMO_SAVE), dir.filePath(QStringLiteral("Demo01.Sav"))));
    QFile file(dir.filePath(QStringLiteral("w.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"format": "qorvane-values", "version": 1, "release": "1.1", "money": 5})");
    file.close();
    QFile bad(dir.filePath(QStringLiteral("bad.json")));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("[1]");
    bad.close();
    struct Step {
        QStringList arguments;
        int status;
        QString out;
        QString err;
    };
    const QString usage = QStringLiteral("用法: --export SAVE [-o FILE] | --diff SAVE OTHER | "
                                         "--import FILE SAVE [--backup] [--dry-run]\n");
    const QList<Step> steps{
        {{"--export", "Demo01.Sav", "-o", "v.json"}, 0, {}, {}},
        {{"--diff", "Demo01.Sav", "v.json"}, 0, QStringLiteral("两个存档没有不同。\n"), {}},
        {{"--import", "w.json", "Demo01.Sav", "--dry-run"},
         0,
         QStringLiteral("采用 通用 金钱：128640 -> 5\n只是试一下：存档没有写入。\n"),
         {}},
        {{"--diff", "Demo01.Sav", "v.json"}, 0, QStringLiteral("两个存档没有不同。\n"), {}},
        {{"--import", "w.json", "Demo01.Sav", "--backup"},
         0,
         QStringLiteral("采用 通用 金钱：128640 -> 5\n保存存档 Demo01.Sav，并备件旧档为 "
                        "Demo01.Sav.ba1\n"),
         {}},
        {{"--diff", "Demo01.Sav", "v.json"}, 0, QStringLiteral("通用\n  金钱：5 -> 128640\n"), {}},
        {{"--diff", "Demo01.Sav.ba1", "Demo01.Sav"},
         0,
         QStringLiteral("通用\n  金钱：128640 -> 5\n"),
         {}},
        {{"--import", "bad.json", "Demo01.Sav"},
         1,
         {},
         QStringLiteral("无法比较：bad.json\n不是数值文件：最外层不是JSON对象。\n")},
        {{"--diff", "Demo01.Sav"}, 2, {}, usage},
        {{"--export", "Demo01.Sav", "--backup"}, 2, {}, usage},
    };
    for (const Step& step : steps) {
        QProcess editor;
        editor.setProcessEnvironment(withoutDisplay());
        editor.setWorkingDirectory(dir.path());
        editor.start(program, before + step.arguments);
        QVERIFY(editor.waitForFinished(30000));
        const QString what = step.arguments.join(u' ');
        QVERIFY2(editor.exitStatus() == QProcess::NormalExit, qPrintable(what));
        QCOMPARE(printed(editor.readAllStandardError()), asPrinted(step.err));
        QCOMPARE(printed(editor.readAllStandardOutput()), asPrinted(step.out));
        QVERIFY2(editor.exitCode() == step.status, qPrintable(what));
    }
    const auto bytesOf = [](const QString& path) {
        QFile read(path);
        return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
    };
    QCOMPARE(bytesOf(dir.filePath(QStringLiteral("Demo01.Sav.ba1"))),
             bytesOf(QStringLiteral(QORVANE_DEMO_SAVE)));
}

#include "tst_smoke.moc"
