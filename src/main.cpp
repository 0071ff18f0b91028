#include "commandline.h"
#include "dialogs.h"
#include "mainwindow.h"
#include "sizedicons.h"
#include "translations.h"

#include <QApplication>
#include <csignal>

int main(int argc, char* argv[])
{
#ifdef SIGXFSZ
    // A write past the limit on file sizes is then refused with its reason,
    // rather than ending the editor with a temporary file left behind.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    QApplication app(argc, argv);
    // The file dialog asks the application's style for its icons.
    QApplication::setStyle(new SizedIconStyle);
    QApplication::setApplicationName(QStringLiteral("Qorvane存档修改器"));
    // Wayland finds the menu entry, and with it the icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.qorvane_editor.QorvaneEditor"));
    installQtTranslations(app);
    const StartupOptions options = startupOptionsFrom(QApplication::arguments());
    QtDialogs qtDialogs;
    ReadyReport reporting(qtDialogs);
    Dialogs& dialogs = options.reportReady ? static_cast<Dialogs&>(reporting) : qtDialogs;
    TForm1 window(dialogs, options.save);
    window.start();
    if (options.reportReady)
        reporting.startUpEnded();
    return app.exec();
}
