// SPDX-License-Identifier: GPL-3.0-or-later
// The editor as src/main.cpp starts it without a save named, up to the open
// dialog's first show, which reports and ends the program (shownreport.h).
// The benchmark runs it as a fresh process for each round.

#include "shownreport.h"
#include "ui/dialogs.h"
#include "ui/mainwindow.h"
#include "ui/sizedicons.h"
#include "ui/translations.h"

#include <QApplication>

namespace {

// The real dialogs; the open dialog reports once shown, and any other box
// at start-up is a failure of the run.
class ReportedDialogs final : public Dialogs {
public:
    QString openFile(QWidget* parent, const QString& title, const QString& folder,
                     const QString& filter) override
    {
        shownreport::reportFirstDialog();
        return m_dialogs.openFile(parent, title, folder, filter);
    }
    QString saveFile(QWidget*, const QString&, const QString&, const QString&) override
    {
        shownreport::fail("save dialog");
    }
    void message(QWidget*, const QString&) override { shownreport::fail("message box"); }
    void error(QWidget*, const QString&) override { shownreport::fail("error box"); }
    bool askYesNo(QWidget*, const QString&, const QString&) override
    {
        shownreport::fail("question");
    }
    int choose(QWidget*, const QString&, const QString&, const QStringList&) override
    {
        shownreport::fail("question");
    }
    int chooseItem(QWidget*, const QString&, const QString&, const QStringList&, int) override
    {
        shownreport::fail("question");
    }
    int chooseDescribedItem(QWidget*, const QString&, const QStringList&, int,
                            const Describe&) override
    {
        shownreport::fail("question");
    }
    std::optional<QString> askText(QWidget*, const QString&, const QString&, const QString&,
                                   const Refusal&) override
    {
        shownreport::fail("question");
    }

private:
    QtDialogs m_dialogs;
};

} // namespace

int main(int argc, char* argv[])
{
    shownreport::startClock();
    QApplication app(argc, argv);
    QApplication::setStyle(new SizedIconStyle);
    QApplication::setApplicationName(QStringLiteral("Qorvane存档修改器"));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.qorvane_editor.QorvaneEditor"));
    installQtTranslations(app);
    ReportedDialogs dialogs;
    TForm1 window(dialogs);
    window.start();
    shownreport::fail("no open dialog");
}
