// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/commandline.h"

#include "savefile/qtpaths.h"
#include "ui/dialogs.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>
#include <cstdio>
#include <cstdlib>

namespace {

const QString OneSaveOnly = QStringLiteral("只能打开一个存档.");

// The options users see, and the one for tests.
struct OptionParser {
    QCommandLineParser parser;
    QCommandLineOption reportReady{QStringLiteral("report-ready")};

    OptionParser()
    {
        QCoreApplication::setApplicationVersion(QStringLiteral(QORVANE_VERSION));
        parser.setApplicationDescription(QStringLiteral("Qorvane v1.1简体版存档修改器"));
        parser.addHelpOption();
        parser.addVersionOption();
        parser.addPositionalArgument(QStringLiteral("SAVE"),
                                     QStringLiteral("启动后打开的存档文件(*.Sav)，不给出时询问."),
                                     QStringLiteral("[SAVE]"));
        reportReady.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(reportReady);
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

std::optional<int> answerBeforeWindow(const QStringList& arguments)
{
    OptionParser options;
    QCommandLineParser& parser = options.parser;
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
