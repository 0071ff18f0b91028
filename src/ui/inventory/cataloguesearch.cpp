// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/inventory/cataloguesearch.h"

#include "ui/inventory/cataloguemodel.h"
#include "ui/listviews.h"
#include "ui/log/log.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeView>

using namespace listviews;

namespace {

// The box holds the text, without a history of its own, as setting it does.
// A box that holds it so already is left alone: setting it again would lay
// the text out anew and change nothing.
void keepText(QLineEdit* box, const QString& text)
{
    if (box->text() != text || box->isUndoAvailable() || box->isRedoAvailable() ||
        box->isModified())
        box->setText(text);
}

// All of the box's text selected, the cursor at its end, as selectAll leaves
// it; a box left so already is not redrawn.
void selectWhole(QLineEdit* box)
{
    const qsizetype length = box->text().size();
    if (box->selectionStart() != 0 || box->selectionLength() != length ||
        box->cursorPosition() != length)
        box->selectAll();
}

} // namespace

CatalogueSearch::CatalogueSearch(QLineEdit* esearch, QComboBox* cmkind, QTreeView* lvv2,
                                 const Catalogue& catalogue, Log& log)
    : m_esearch(esearch)
    , m_cmkind(cmkind)
    , m_lvv2(lvv2)
    , m_catalogue(catalogue)
    , m_rows(new CatalogueModel(catalogue, this))
    , m_log(log)
{
    m_lvv2->setModel(m_rows);
}

void CatalogueSearch::showCatalogue()
{
    m_rows->showCatalogue();
    m_lvv2->setCurrentIndex(m_rows->index(0, 0));
}

void CatalogueSearch::fillKindList()
{
    QStringList kinds;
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
    keepText(m_esearch, text);
    if (text.isEmpty() || m_rows->rowCount() == 0)
        return;
    const search::Outcome found = search::findNext(m_catalogue.itemlist, text, m_position);
    if (found.row >= 0) {
        bringToTop(m_lvv2, found.row);
        selectRow(m_lvv2, found.row);
        focusRow(m_lvv2, found.row);
        emit rowChosen();
    }
    if (!found.logLine.isEmpty())
        m_log.addmsg(found.logLine);
    m_position = found.next;
    selectWhole(m_esearch);
}

void CatalogueSearch::cmkindClick()
{
    // The kind list starts with kind 1.
    const int r = search::firstRowOfKind(m_catalogue.itemlist, m_cmkind->currentIndex() + 1);
    if (r >= 0)
        bringToTop(m_lvv2, r);
}
