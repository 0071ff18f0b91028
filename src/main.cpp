// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/fileaccess.h"
#include "ui/dialogs.h"
#include "ui/files/commandline.h"
#include "ui/mainwindow.h"
#include "ui/sizedicons.h"
#include "ui/translations.h"

#include <QApplication>
#include <csignal>
#include <cstring>

namespace {

// Under Wine, Qt's own font engine for Windows draws most Chinese with strokes
// missing, and FreeType draws it whole; Windows itself keeps its own. A
// platform the user named, in the environment or on the command line as Qt
// reads it, stays as named.
void chooseFontEngine(int argc, char* argv[])
{
    if (!fileaccess::runsUnderWine() || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return;
    }
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("windows:fontengine=freetype"));
}

} // namespace

int main(int argc, char* argv[])
{
#ifdef SIGXFSZ
    // A write past the limit on file sizes is then refused with its reason,
    // rather than ending the editor with a temporary file left behind.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    QCoreApplication::setApplicationName(
        QStringLiteral("Qorvane存档修改器")); // notr: the program's name, also in --version
    {
        // --help and --version need no display: they are answered before the
        // window's application exists, which cannot be made without one.
        QCoreApplication reading(argc, argv);
        installQtTranslations(reading);
        if (const std::optional<int> status = answerBeforeWindow(argumentsOf(argc, argv)))
            return *status;
    }
    chooseFontEngine(argc, argv);
    QApplication app(argc, argv);
    // The file dialog asks the application's style for its icons.
    QApplication::setStyle(new SizedIconStyle);
    // Wayland finds the menu entry, and with it the icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.qorvane_editor.QorvaneEditor"));
    installQtTranslations(app);
    const StartupOptions options = startupOptionsFrom(argumentsOf(argc, argv));
    QtDialogs qtDialogs;
    ReadyReport reporting(qtDialogs);
    Dialogs& dialogs = options.reportReady ? static_cast<Dialogs&>(reporting) : qtDialogs;
    if (const std::optional<int> status = refuseStartUp(options, dialogs))
        return *status;
    TForm1 window(dialogs, options.save);
    window.start();
    if (options.reportReady)
        reporting.startUpEnded();
    return app.exec();
}
