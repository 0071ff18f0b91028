// The start-up interval: from nothing to the window shown with its first
// paint and every list filled, up to the moment the open dialog would appear.
//   editor  the window as the program builds it (a dialog stand-in cancels at once)
//   bare    the same form (mainwindow.ui) without the editor's logic, with the
//           same required work: Qt's Chinese texts, the 11 px window font, the
//           same entries (the catalogue rows from ready strings), one paint
// Runs alternate within each round; each round gives one ratio editor / bare.
// A second pair times Qt's widget file dialog, shown and painted, under the
// sized-icon style against Qt's own style.

#include "startup.h"

#include "catalog.h"
#include "dialogs.h"
#include "editorstate.h"
#include "mainwindow.h"
#include "sizedicons.h"
#include "translations.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QStyleFactory>
#include <QTranslator>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Cancels the open dialog, noting when start-up asked for it.
struct CancelledOpen final : Dialogs {
    QElapsedTimer* clock = nullptr;
    qint64 askedAt = -1;
    QString openFile(QWidget*, const QString&, const QString&, const QString&) override
    {
        askedAt = clock->nsecsElapsed();
        return {};
    }
    void message(QWidget*, const QString&) override {}
    void error(QWidget*, const QString&) override {}
    bool askYesNo(QWidget*, const QString&, const QString&) override { return false; }
};

void removeTranslations()
{
    qDeleteAll(QCoreApplication::instance()->findChildren<QTranslator*>());
}

qint64 editorStartUp()
{
    QElapsedTimer clock;
    CancelledOpen dialogs;
    dialogs.clock = &clock;
    clock.start();
    installQtTranslations(*QCoreApplication::instance());
    TForm1 window(dialogs);
    window.start();
    const qint64 interval = dialogs.askedAt;
    removeTranslations();
    return interval;
}

struct Entries {
    QList<QStringList> catalogueRows;
    QStringList counts;
    QStringList gems;
    QStringList kinds;
};

Entries readyEntries()
{
    Entries entries;
    const auto rows = catalog::parse(catalog::embeddedText());
    for (const itemtype2& row : rows)
        entries.catalogueRows << catalog::catalogRowTexts(row);
    for (int n = 1; n <= 99; ++n)
        entries.counts << QString::number(n);
    entries.gems << QStringLiteral("<未镶嵌>");
    for (int r = catalog::FirstGemRow; r <= catalog::LastGemRow && r < rows.size(); ++r)
        entries.gems << catalog::gemEntryText(rows[r]);
    for (std::size_t k = 1; k < kindnames.size(); ++k)
        entries.kinds << kindnames[k].toString();
    return entries;
}

qint64 bareStartUp(const Entries& entries)
{
    QElapsedTimer clock;
    clock.start();
    installQtTranslations(*QCoreApplication::instance());
    QWidget window;
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    window.setFont(font);
    // The editor's own form, so that its controls and their geometry are
    // written once; the editor's logic is left out.
    Ui::TForm1 form;
    form.setupUi(&window);
    window.setFixedSize(window.size());
    form.cnum->addItems(entries.counts);
    QList<QTreeWidgetItem*> rows;
    for (const QStringList& texts : entries.catalogueRows)
        rows << new QTreeWidgetItem(texts);
    form.lvv2->addTopLevelItems(rows);
    form.lvv2->headerItem()->setText(0, QStringLiteral("物品总表(%1)").arg(rows.size()));
    form.ListBox1->addItems(
        {QStringLiteral("12:00:00 - Qorvanev1.1简体存档修改，仅供测试..."),
         QStringLiteral("12:00:00 - 人物属性->双击编辑，物品->双击上表为添加物品,"
                        "替换物品或修改数量用中间的按键.")});
    form.cmequip->addItems(entries.gems);
    form.cmkind->addItems(entries.kinds);
    window.show();
    QCoreApplication::processEvents();
    const qint64 interval = clock.nsecsElapsed();
    removeTranslations();
    return interval;
}

// Until the dialog is up and painted; then it is closed.
qint64 dialogShown()
{
    QElapsedTimer clock;
    clock.start();
    QFileDialog dialog(nullptr, QStringLiteral("打开一个Qorvane存档文件"), QString(),
                       QStringLiteral("Qorvane存档文件(*.Sav)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.show();
    QCoreApplication::processEvents();
    return clock.nsecsElapsed();
}

struct Spread {
    double lower;
    double median;
    double upper;
};

double quantile(std::vector<double> values, double q)
{
    std::sort(values.begin(), values.end());
    const double at = q * double(values.size() - 1);
    const auto below = std::size_t(at);
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (at - double(below)) * (values[above] - values[below]);
}

Spread spread(const std::vector<double>& values)
{
    return {quantile(values, 0.25), quantile(values, 0.5), quantile(values, 0.75)};
}

// Runs the pair in alternating order for the given rounds, after one round
// to warm the caches, and prints the ratio work / floor.
void printPaired(const char* what, int rounds, const std::function<qint64()>& work,
                 const std::function<qint64()>& floor)
{
    work();
    floor();
    std::vector<double> ratios;
    std::vector<double> workTimes;
    std::vector<double> floorTimes;
    for (int round = 0; round < rounds; ++round) {
        qint64 w = 0;
        qint64 f = 0;
        if (round % 2 == 0) {
            w = work();
            f = floor();
        } else {
            f = floor();
            w = work();
        }
        ratios.push_back(double(w) / double(f));
        workTimes.push_back(double(w) / 1e6);
        floorTimes.push_back(double(f) / 1e6);
    }
    const Spread r = spread(ratios);
    const Spread w = spread(workTimes);
    const Spread f = spread(floorTimes);
    std::printf("%-16s %6.2fx  (quartiles %.2f to %.2f, %d rounds; %.2f ms / %.2f ms)\n", what,
                r.median, r.lower, r.upper, rounds, w.median, f.median);
}

} // namespace

void printStartupRatios(int rounds)
{
    const Entries entries = readyEntries();
    QStyle* sized = new SizedIconStyle(QStyleFactory::create(QStringLiteral("fusion")));
    QApplication::setStyle(sized);
    printPaired("start-up", rounds, editorStartUp, [&] { return bareStartUp(entries); });

    const auto under = [](const QString& style) {
        return [style] {
            QApplication::setStyle(style == QLatin1String("sized")
                                       ? new SizedIconStyle(QStyleFactory::create("fusion"))
                                       : QStyleFactory::create(QStringLiteral("fusion")));
            return dialogShown();
        };
    };
    printPaired("open dialog", rounds, under(QStringLiteral("sized")),
                under(QStringLiteral("plain")));
}
