// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the window to a picture, optionally with a save opened, so that a
// developer can look at it without a desktop: qorvane-screenshot OUT.png [SAVE]

#include "dialogs.h"
#include "mainwindow.h"
#include "sizedicons.h"
#include "translations.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

namespace {

// Cancels the open dialog and answers every box with OK.
struct NoAnswers final : Dialogs {
    QString openFile(QWidget*, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    void message(QWidget*, const QString&) override {}
    void error(QWidget*, const QString&) override {}
    bool askYesNo(QWidget*, const QString&, const QString&) override { return false; }
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(new SizedIconStyle);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 2)
        return 2;
    installQtTranslations(app);
    NoAnswers dialogs;
    // The save opens the way the editor opens one named on its command line.
    const QString save = arguments.value(2);
    TForm1 window(dialogs, save.isEmpty() ? save : QFileInfo(save).absoluteFilePath());
    window.start();
    bool saved = false;
    QTimer::singleShot(300, &app, [&] {
        saved = window.grab().save(arguments[1]);
        app.quit();
    });
    app.exec();
    return saved ? 0 : 1;
}
