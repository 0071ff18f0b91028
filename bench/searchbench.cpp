// SPDX-License-Identifier: GPL-3.0-or-later
// An Enter in the search box: the window's whole handler, from the box's text
// to the row found, chosen and shown, against the floor of a search that
// finds, scrolls and selects the same row: a scan of the catalogue's rows
// for the text, then the list scrolled to the row and the row selected and
// made current. The text is the last row's name, so that both pass every row.

#include "searchbench.h"

#include "ratios.h"
#include "ui/dialogs.h"
#include "ui/mainwindow.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QTreeView>
#include <cstdio>

namespace {

int scan(const Catalogue& catalogue, const QString& text)
{
    const qsizetype rows = catalogue.itemlist.size();
    for (qsizetype r = 0; r < rows; ++r) {
        const itemtype2& item = catalogue.itemlist[r];
        if (item.name.contains(text) || item.desc.contains(text))
            return int(r);
    }
    return -1;
}

void showAndSelect(QTreeView* list, int r)
{
    const QModelIndex row = list->model()->index(r, 0);
    list->horizontalScrollBar()->setValue(0);
    list->scrollTo(row, QAbstractItemView::PositionAtTop);
    list->selectionModel()->select(row,
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    list->selectionModel()->setCurrentIndex(row, QItemSelectionModel::NoUpdate);
}

} // namespace

void printSearch(int rounds)
{
    std::printf("search (an Enter in the search box / a scan that shows and selects the row)\n");
    UnansweredDialogs dialogs;
    TForm1 window(dialogs);
    window.start();
    auto* box = window.findChild<QLineEdit*>(QStringLiteral("esearch"));
    auto* list = window.findChild<QTreeView*>(QStringLiteral("lvv2"));
    const Catalogue& catalogue = window.catalogue();
    if (!box || !list || catalogue.itemlist.isEmpty()) {
        std::printf("  the window has no catalogue search\n");
        return;
    }
    const QString text = catalogue.itemlist.last().name;
    box->setText(text);
    int found = -1;
    const ratios::Paired paired = ratios::timePaired(
        rounds, [&] { window.catalogueSearch().searchs(); },
        [&] {
            found = scan(catalogue, text);
            showAndSelect(list, found);
        });
    if (found < 0) {
        std::printf("  the scan did not find the last row\n");
        return;
    }
    ratios::printPaired("Enter", paired, "handler", "scan", "us", 1e3);
}
