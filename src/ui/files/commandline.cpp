// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/files/commandline.h"

#include "catalog/catalog.h"
#include "savefile/qtpaths.h"
#include "state/translatable.h"
#include "system/fileaccess.h"
#include "ui/dialogs.h"
#include "ui/files/scriptcommands.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr Translatable OneSaveOnly{"commandline",
                                   QT_TRANSLATE_NOOP("commandline", "只能打开一个存档.")};

// The options users see, and the one for tests.
struct OptionParser {
    QCommandLineParser parser;
    QCommandLineOption reportReady{QStringLiteral("report-ready")};
    QCommandLineOption exportValues{
        QStringLiteral("export"),
        QCoreApplication::translate("commandline",
                                    "把存档 SAVE 的数值写成数值文件（不给出 -o 时写到标准输出）."),
        QStringLiteral("SAVE")};
    QCommandLineOption output{{QStringLiteral("o"), QStringLiteral("output")},
                              QCoreApplication::translate("commandline", "--export 写入的文件."),
                              QStringLiteral("FILE")};
    QCommandLineOption diff{
        QStringLiteral("diff"),
        QCoreApplication::translate(
            "commandline", "列出存档 SAVE 与 OTHER（存档或数值文件）的不同: --diff SAVE OTHER.")};
    QCommandLineOption importValues{
        QStringLiteral("import"),
        QCoreApplication::translate(
            "commandline", "把数值文件 FILE 的数值采用到存档里并保存: --import FILE SAVE."),
        QStringLiteral("FILE")};
    QCommandLineOption backup{
        QStringLiteral("backup"),
        QCoreApplication::translate("commandline", "--import 保存前先备份旧档为下一个编号.")};
    QCommandLineOption dryRun{
        QStringLiteral("dry-run"),
        QCoreApplication::translate("commandline", "--import 只列出会采用的数值，不写入存档.")};

    OptionParser()
    {
        QCoreApplication::setApplicationVersion(QStringLiteral(QORVANE_VERSION));
        parser.setApplicationDescription(
            QCoreApplication::translate("commandline", "Qorvane v1.1简体版存档修改器"));
        parser.addHelpOption();
        parser.addVersionOption();
        parser.addPositionalArgument(
            QStringLiteral("SAVE"),
            QCoreApplication::translate("commandline",
                                        "启动后打开的存档文件(*.Sav)，不给出时询问."),
            QStringLiteral("[SAVE]"));
        reportReady.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(reportReady);
        parser.addOptions({exportValues, output, diff, importValues, backup, dryRun});
    }

    bool scripted() const
    {
        return parser.isSet(exportValues) || parser.isSet(diff) || parser.isSet(importValues);
    }
};

// Whether a window's application can be made, without making one: Qt ends
// the program when its platform finds no display. A platform named for Qt is
// taken at its word. The X11 and Wayland platforms of Linux and the BSDs need
// the display server named in the environment; Windows and macOS always have
// their desktop.
bool displayAvailable(const QStringList& arguments)
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
        arguments.contains(QStringLiteral("-platform")) ||
        arguments.contains(QStringLiteral("--platform")))
        return true;
    const QString kernel = QSysInfo::kernelType();
    if (kernel == u"winnt" || kernel == u"darwin")
        return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// QFileInfo makes a relative name absolute through UTF-8, which turns a byte
// of a POSIX name that is no UTF-8 into U+FFFD; QDir joins the texts.
QString absoluteName(const QString& name)
{
    if (!QDir::isRelativePath(name) || !fileaccess::holdsEscapedBytes(name))
        return QFileInfo(name).absoluteFilePath();
    return QDir::cleanPath(QDir::current().absoluteFilePath(name));
}

} // namespace

QStringList argumentsOf(int argc, const char* const argv[])
{
    if (!fileaccess::namesAreBytes())
        return QCoreApplication::arguments();
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << fileaccess::textOfNameBytes(QByteArray(argv[i]));
    return arguments;
}

namespace {

constexpr Translatable WrongUse{
    "commandline",
    QT_TRANSLATE_NOOP("commandline", "用法: --export SAVE [-o FILE] | --diff SAVE OTHER | "
                                     "--import FILE SAVE [--backup] [--dry-run]")};

void print(std::FILE* stream, const QByteArray& text)
{
    std::fwrite(text.constData(), 1, std::size_t(text.size()), stream);
    std::fflush(stream);
}

// A command line that names a script's command is the script's, even where
// it makes no sense: its refusal is the script's too.
bool mentionsAScript(const QStringList& arguments)
{
    for (const QString& argument : arguments)
        for (const char* option : {"--export", "--diff", "--import"})
            if (argument == QLatin1StringView(option) ||
                argument.startsWith(QLatin1StringView(option) + u'='))
                return true;
    return false;
}

// A script's command, run on the open save without a window.
int runScript(const OptionParser& options)
{
    const QCommandLineParser& parser = options.parser;
    const QStringList positional = parser.positionalArguments();
    const int modes = int(parser.isSet(options.exportValues)) + int(parser.isSet(options.diff)) +
                      int(parser.isSet(options.importValues));
    const bool wellFormed = modes == 1 &&
                            (parser.isSet(options.exportValues) ? positional.isEmpty()
                             : parser.isSet(options.diff)       ? positional.size() == 2
                                                                : positional.size() == 1) &&
                            (!parser.isSet(options.output) || parser.isSet(options.exportValues)) &&
                            (!(parser.isSet(options.backup) || parser.isSet(options.dryRun)) ||
                             parser.isSet(options.importValues));
    if (!wellFormed) {
        print(stderr, (WrongUse + u'\n').toLocal8Bit());
        return scriptcommands::WrongArguments;
    }
    Catalogue catalogue;
    catalogue.itemlist = catalog::parse(catalog::embeddedText());
    catalogue.itemcount = int32_t(catalogue.itemlist.size());
    fileaccess::FileSystem& files = fileaccess::nativeFileSystem();
    scriptcommands::Outcome outcome;
    if (parser.isSet(options.exportValues))
        outcome = scriptcommands::exportValues(files, catalogue, parser.value(options.exportValues),
                                               parser.value(options.output));
    else if (parser.isSet(options.diff))
        outcome = scriptcommands::diff(files, catalogue, positional[0], positional[1]);
    else
        outcome = scriptcommands::importValues(
            files, catalogue, parser.value(options.importValues), positional[0],
            {parser.isSet(options.backup), parser.isSet(options.dryRun)});
    print(stdout, outcome.out);
    print(stderr, fileaccess::shown(outcome.err).toLocal8Bit());
    return outcome.status;
}

} // namespace

std::optional<int> answerBeforeWindow(const QStringList& arguments)
{
    // What an option prints reaches the console the program was started from.
    if (!arguments.isEmpty() &&
        std::any_of(arguments.begin() + 1, arguments.end(),
                    [](const QString& argument) { return argument.startsWith(u'-'); }))
        fileaccess::writeToTheStartersConsole();
    OptionParser options;
    QCommandLineParser& parser = options.parser;
    const bool parsed = parser.parse(arguments);
    if (parsed && options.scripted())
        return runScript(options);
    if (!parsed && mentionsAScript(arguments)) {
        print(stderr, (parser.errorText() + u'\n' + WrongUse + u'\n').toLocal8Bit());
        return scriptcommands::WrongArguments;
    }
    // Qt's own options (-platform, -style) are unknown here: the window's
    // application takes them out, and its parse reports what is left; the
    // list that --help-all adds is that application's too.
    if ((!parser.parse(arguments) || parser.isSet(QStringLiteral("help-all"))) &&
        displayAvailable(arguments))
        return std::nullopt;
    // --help and --version, and where no window can be made the errors and
    // --help-all too: printed as ever, and the program ends there.
    parser.process(arguments);
    if (parser.positionalArguments().size() > 1) {
        std::fputs(qPrintable(OneSaveOnly + QStringLiteral("\n\n") + parser.helpText()), stderr);
        // Windows buffers a redirected stderr: the text must not wait behind
        // the box.
        std::fflush(stderr);
        // On a display, the window's application shows it in a box too.
        if (!displayAvailable(arguments))
            return EXIT_FAILURE;
    }
    return std::nullopt;
}

QString startupSaveFrom(const QStringList& arguments)
{
    return startupOptionsFrom(arguments).save;
}

StartupOptions startupOptionsFrom(const QStringList& arguments)
{
    OptionParser parsing;
    parsing.parser.process(arguments);
    StartupOptions options;
    options.reportReady = parsing.parser.isSet(parsing.reportReady);
    const QStringList named = parsing.parser.positionalArguments();
    if (named.size() > 1) {
        options.refusal = OneSaveOnly;
        return options;
    }
    // Backups go beside the save, so the save's name must not depend on
    // the folder the program was started in.
    if (!named.isEmpty() && !named[0].isEmpty())
        options.save = QDir::toNativeSeparators(absoluteName(named[0]));
    return options;
}

std::optional<int> refuseStartUp(const StartupOptions& options, Dialogs& dialogs)
{
    if (options.refusal.isEmpty())
        return std::nullopt;
    dialogs.error(nullptr, options.refusal);
    return EXIT_FAILURE;
}
