#include "commandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>

QString startupSaveFrom(const QStringList& arguments)
{
    return startupOptionsFrom(arguments).save;
}

StartupOptions startupOptionsFrom(const QStringList& arguments)
{
    QCoreApplication::setApplicationVersion(QStringLiteral(QORVANE_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Qorvane v1.1简体版存档修改器"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("SAVE"),
                                 QStringLiteral("启动后打开的存档文件(*.Sav)，不给出时询问."),
                                 QStringLiteral("[SAVE]"));
    QCommandLineOption reportReady(QStringLiteral("report-ready"));
    reportReady.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(reportReady);
    parser.process(arguments);
    StartupOptions options;
    options.reportReady = parser.isSet(reportReady);
    const QStringList named = parser.positionalArguments();
    if (named.size() > 1) {
        std::fputs(qPrintable(QStringLiteral("只能打开一个存档.\n\n") + parser.helpText()), stderr);
        std::exit(EXIT_FAILURE);
    }
    // Backups go beside the save, so the save's name must not depend on
    // the folder the program was started in.
    if (!named.isEmpty() && !named[0].isEmpty())
        options.save = QDir::toNativeSeparators(QFileInfo(named[0]).absoluteFilePath());
    return options;
}
