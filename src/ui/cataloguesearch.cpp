// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/cataloguesearch.h"

#include "ui/listviews.h"
#include "ui/log.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>

using namespace listviews;

namespace {

// Fills the catalogue list and the kind box, and brings rows of the list into view. A text search
// reads the caption and description columns through ListColumn and keeps in m_position where the
// next one goes on, so repeating it steps through the hits. Selecting a row by search or showRow()
// emits rowChosen(), while choosing a kind only scrolls.
const QString CatalogueHeading = QStringLiteral("物品总表(%1)");

// These must match the order of the texts that catalogRowTexts() gives for a row.
constexpr int CaptionColumn = 0;
constexpr int DescColumn = 1;
constexpr int KindColumn = 2;

// A column of the catalogue list, read row by row from its items.
class ListColumn final : public search::Column {
public:
    ListColumn(const QTreeWidget* list, int column)
        : m_list(list)
        , m_column(column)
    {
    }
    int size() const override { return m_list->topLevelItemCount(); }
    // The row must lie within size(), as topLevelItem() gives null outside it.
    QString at(int row) const override { return m_list->topLevelItem(row)->text(m_column); }

private:
    const QTreeWidget* m_list;
    int m_column;
};

} // namespace

CatalogueSearch::CatalogueSearch(QLineEdit* esearch, QComboBox* cmkind, QTreeWidget* lvv2, Log& log)
    : m_esearch(esearch)
    , m_cmkind(cmkind)
    , m_lvv2(lvv2)
    , m_log(log)
{
}

void CatalogueSearch::showCatalogue(const Catalogue& catalogue)
{
    QList<QTreeWidgetItem*> rows;
    rows.reserve(catalogue.itemlist.size());
    for (const itemtype2& row : catalogue.itemlist)
        rows.append(new QTreeWidgetItem(catalog::catalogRowTexts(row)));
    // Adds to the rows already there without clearing them; the list takes ownership of the new
    // items.
    m_lvv2->addTopLevelItems(rows);
    m_lvv2->headerItem()->setText(0, CatalogueHeading.arg(catalogue.itemcount));
    m_lvv2->setCurrentItem(m_lvv2->topLevelItem(0));
}

void CatalogueSearch::fillKindList()
{
    QStringList kinds;
    // Index 0 is skipped, so entry 0 of the box is kind 1.
    for (std::size_t k = 1; k < kindnames.size(); ++k)
        kinds.append(kindnames[k].toString());
    m_cmkind->addItems(kinds);
    m_cmkind->setCurrentIndex(0);
}

void CatalogueSearch::showRow(int r)
{
    if (r == 0)
        scrollToTop(m_lvv2);
    else
        bringToTop(m_lvv2, r);
    selectRow(m_lvv2, r);
    emit rowChosen();
    focusRow(m_lvv2, r);
}

bool CatalogueSearch::isTyping() const
{
    return QApplication::focusWidget() == m_esearch;
}

// True tells the caller that the key was used up; Key_Enter is the one on the keypad.
bool CatalogueSearch::esearchKeyPress(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    searchs();
    return true;
}

void CatalogueSearch::bsbClick()
{
    searchs();
}

void CatalogueSearch::searchs()
{
    const QString text = search::searchText(m_esearch->text());
    // The cleaned text is written back even when it is empty and no search follows.
    m_esearch->setText(text);
    if (text.isEmpty() || m_lvv2->topLevelItemCount() == 0)
        return;
    const search::Outcome found = search::findNext(
        ListColumn(m_lvv2, CaptionColumn), ListColumn(m_lvv2, DescColumn), text, m_position);
    if (found.row >= 0) {
        bringToTop(m_lvv2, found.row);
        selectRow(m_lvv2, found.row);
        focusRow(m_lvv2, found.row);
        emit rowChosen();
    }
    if (!found.logLine.isEmpty())
        m_log.addmsg(found.logLine);
    // Kept after a miss too, so findNext() decides where the next search starts.
    m_position = found.next;
    m_esearch->selectAll();
}

void CatalogueSearch::cmkindClick()
{
    const int r = search::firstRowOfKind(ListColumn(m_lvv2, KindColumn), m_cmkind->currentText());
    // A negative row means no row of that kind, and the list stays where it is. Neither the
    // selection nor m_position changes.
    if (r >= 0)
        bringToTop(m_lvv2, r);
}
