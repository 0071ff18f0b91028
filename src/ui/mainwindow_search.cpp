// The search box and the kind list over the catalogue list.

#include "listviews.h"
#include "mainwindow.h"
#include "search.h"
#include "ui_mainwindow.h"

#include <QKeyEvent>

using namespace listviews;

namespace {

constexpr int DescColumn = 1;
constexpr int KindColumn = 2;

} // namespace

bool TForm1::esearchKeyPress(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    searchs();
    return true;
}

void TForm1::bsbClick()
{
    searchs();
}

void TForm1::searchs()
{
    const QString text = search::searchText(ui->esearch->text());
    ui->esearch->setText(text);
    if (text.isEmpty() || ui->lvv2->topLevelItemCount() == 0)
        return;
    const search::Outcome found =
        search::findNext(columnTexts(ui->lvv2, 0), columnTexts(ui->lvv2, DescColumn), text,
                         {m_view.searchpos, m_view.searchtext});
    if (found.row >= 0) {
        bringToTop(ui->lvv2, found.row);
        selectRow(ui->lvv2, found.row);
        focusRow(ui->lvv2, found.row);
        lvv2Click();
    }
    if (!found.logLine.isEmpty())
        addmsg(found.logLine);
    m_view.searchpos = found.next.searchpos;
    m_view.searchtext = found.next.searchtext;
    ui->esearch->selectAll();
}

void TForm1::cmkindClick()
{
    const int r =
        search::firstRowOfKind(columnTexts(ui->lvv2, KindColumn), ui->cmkind->currentText());
    if (r >= 0)
        bringToTop(ui->lvv2, r);
}
