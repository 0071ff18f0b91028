// SPDX-License-Identifier: GPL-3.0-or-later
// An Enter in the search box: the window's whole handler, from the box's text
// to the row found, chosen and shown, against the floor of a search, a scan
// of the catalogue rows in the list for the text. The text is the last row's
// name, so that both pass every row.

#include "searchbench.h"

#include "ratios.h"
#include "ui/dialogs.h"
#include "ui/mainwindow.h"

#include <QLineEdit>
#include <QTreeWidget>
#include <cstdio>

namespace {

int scan(const QTreeWidget* list, const QString& text)
{
    const int rows = list->topLevelItemCount();
    for (int r = 0; r < rows; ++r) {
        const QTreeWidgetItem* item = list->topLevelItem(r);
        if (item->text(0).contains(text) || item->text(1).contains(text))
            return r;
    }
    return -1;
}

} // namespace

void printSearch(int rounds)
{
    std::printf("search (an Enter in the search box / a scan of the rows for the text)\n");
    UnansweredDialogs dialogs;
    TForm1 window(dialogs);
    window.start();
    auto* box = window.findChild<QLineEdit*>(QStringLiteral("esearch"));
    const auto* list = window.findChild<QTreeWidget*>(QStringLiteral("lvv2"));
    if (!box || !list || list->topLevelItemCount() == 0) {
        std::printf("  the window has no catalogue search\n");
        return;
    }
    const QString text = list->topLevelItem(list->topLevelItemCount() - 1)->text(0);
    box->setText(text);
    int found = -1;
    const ratios::Paired paired = ratios::timePaired(
        rounds, [&] { window.catalogueSearch().searchs(); }, [&] { found = scan(list, text); });
    if (found < 0) {
        std::printf("  the scan did not find the last row\n");
        return;
    }
    ratios::printPaired("Enter", paired, "handler", "scan", "us", 1e3);
}
