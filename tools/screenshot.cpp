// Renders the window to a picture, optionally with a save opened, so that a
// developer can look at it without a desktop: qorvane-screenshot OUT.png [SAVE]

#include "ui/dialogs.h"
#include "ui/mainwindow.h"
#include "ui/sizedicons.h"
#include "ui/translations.h"

#include <QApplication>
#include <QTimer>

namespace {

// Answers the first open dialog with the given path and every box with OK.
struct OneAnswer final : Dialogs {
    QString path;
    QString openFile(QWidget*, const QString&, const QString&) override
    {
        return std::exchange(path, QString());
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
    OneAnswer dialogs;
    dialogs.path = arguments.value(2);
    TForm1 window(dialogs);
    bool saved = false;
    QTimer::singleShot(300, &app, [&] {
        saved = window.grab().save(arguments[1]);
        app.quit();
    });
    app.exec();
    return saved ? 0 : 1;
}
