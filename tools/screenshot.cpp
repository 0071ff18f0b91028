// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the window to a picture, optionally with a save opened, so that a
// developer can look at it without a desktop:
//   qorvane-screenshot [--dark] OUT.png [SAVE [COMPARISON.png]]
// With COMPARISON.png, a backup of the save with a few values changed is
// written beside it and the comparison window with it is pictured too. With
// --dark, the window shows on a dark desktop's palette.

#include "saveformat/savelayout.h"
#include "ui/dialogs.h"
#include "ui/mainwindow.h"
#include "ui/sizedicons.h"
#include "ui/translations.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QPalette>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

namespace {

// The open save with other money, 宝沙, values of the second character and
// a gem in its weapon's second socket, as a backup beside it.
bool writeChangedBackup(const SaveDocument& document)
{
    using namespace savelayout;
    fileaccess::Bytes image = document.saveimage;
    const auto put = [&image](int64_t offset, int32_t value) {
        encodeInt32(value, image.data() + offset);
    };
    put(document.moneypos, document.money - 40000);
    put(int64_t(document.moneypos) - MoneyOffset + SandOffset, document.sand + 100);
    const charrec& second = document.chars[2];
    put(int64_t(second.pos) + HpOffset, second.hp - 120);
    put(int64_t(second.pos) + HpCopyOffset, second.hp - 120);
    put(int64_t(second.pos) + AttrOffset, second.attr[1] - 9);
    put(int64_t(second.pos) + AttrCopyOffset, second.attr[1] - 9);
    const int64_t weapon = socketBlockOffset(second.pos, 1);
    put(weapon + Int32Size, 1450);
    put(weapon + int64_t(sizeof(inlayrec::soul)) + Int32Size, 1);
    QFile backup(document.savename + QStringLiteral(".ba1"));
    return backup.open(QIODevice::WriteOnly) &&
           backup.write(reinterpret_cast<const char*>(image.data()), qint64(image.size())) ==
               qint64(image.size());
}

// The backups window's first backup compared with the open save, a value chosen.
QDialog* showComparison(TForm1& window)
{
    window.findChild<QPushButton*>(QStringLiteral("bbackup"))->click();
    auto* backups = window.findChild<QTreeView*>(QStringLiteral("lvbackup"));
    backups->setCurrentIndex(backups->model()->index(0, 0));
    window.findChild<QPushButton*>(QStringLiteral("btcompare"))->click();
    auto* differences = window.findChild<QTreeView*>(QStringLiteral("lvdiff"));
    const QAbstractItemModel* rows = differences->model();
    differences->setCurrentIndex(rows->index(0, 0, rows->index(1, 0)));
    return window.findChild<QDialog*>(QStringLiteral("TFormCompare"));
}

const QString DarkOption = QStringLiteral("--dark");
// A dark desktop's grey; Qt makes the texts white on it.
constexpr QColor DarkGrey(0x35, 0x35, 0x35);

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(new SizedIconStyle);
    QStringList arguments = app.arguments();
    if (arguments.removeAll(DarkOption) > 0)
        QApplication::setPalette(QPalette(DarkGrey, DarkGrey));
    if (arguments.size() < 2)
        return 2;
    installQtTranslations(app);
    UnansweredDialogs dialogs;
    // The save opens the way the editor opens one named on its command line.
    const QString save = arguments.value(2);
    TForm1 window(dialogs, save.isEmpty() ? save : QFileInfo(save).absoluteFilePath());
    window.start();
    const QString comparison = arguments.value(3);
    if (!comparison.isEmpty() && !writeChangedBackup(window.document()))
        return 1;
    bool saved = false;
    QTimer::singleShot(300, &app, [&] {
        saved = window.grab().save(arguments[1]);
        if (saved && !comparison.isEmpty())
            saved = showComparison(window)->grab().save(comparison);
        app.quit();
    });
    app.exec();
    return saved ? 0 : 1;
}
