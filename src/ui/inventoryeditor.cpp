// SPDX-License-Identifier: GPL-3.0-or-later
// The inventory list, the catalogue list, the count list and the replace button.

#include "inventoryeditor.h"

#include "catalog.h"
#include "history.h"
#include "listviews.h"
#include "log.h"
#include "viewstate.h"

#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>

using namespace listviews;

namespace {

// Keeps the inventory list, the count list and the replace button in step with the document's bag
// while entries are added or replaced. Row k of the inventory list stands for bag[k], and a row of
// the catalogue list indexes itemlist, so selections serve directly as indexes. A command first
// asks for a refusal, then pushes its edit, which changes the document at once, and updates the
// rows itself. The callback pushed with it repeats that row work for later undos and redos.
constexpr int CountColumn = 1;
constexpr int DescColumn = 2;

} // namespace

InventoryEditor::InventoryEditor(const Controls& controls, SaveDocument& document,
                                 const Catalogue& catalogue, const ViewState& view, Log& log,
                                 History& history)
    : m_ui(controls)
    , m_document(document)
    , m_catalogue(catalogue)
    , m_view(view)
    , m_log(log)
    , m_history(history)
{
}

// ---- The views

int InventoryEditor::chosenCount() const
{
    // The count list is filled upwards from LowestCount, so position 0 means LowestCount and
    // position 3 means LowestCount + 3.
    return m_ui.cnum->currentIndex() + inventory::LowestCount;
}

inventory::ShownRow InventoryEditor::shownInventoryRow(int r) const
{
    const QTreeWidgetItem* row = m_ui.lvv->topLevelItem(r);
    return {row->text(0), row->text(CountColumn), row->text(DescColumn)};
}

void InventoryEditor::appendInventoryRow(const QStringList& texts)
{
    m_ui.lvv->addTopLevelItem(checkableRow(texts, Qt::Checked));
}

// Rewrites the row in place, so its position and selection hold. The check marks it as changed in
// this session: rows read from a save start unchecked.
void InventoryEditor::rewriteInventoryRow(int k, const QStringList& texts)
{
    QTreeWidgetItem* row = m_ui.lvv->topLevelItem(k);
    for (int c = 0; c < texts.size(); ++c)
        row->setText(c, texts[c]);
    row->setCheckState(0, Qt::Checked);
}

// The holding row comes to the top and takes the focus; the selection stays.
void InventoryEditor::refuse(const inventory::Refusal& refusal)
{
    m_log.addmsg(refusal.logLine);
    // A negative holderRow means that no row is to blame, and the log line is all there is to
    // show.
    if (refusal.holderRow < 0)
        return;
    bringToTop(m_ui.lvv, refusal.holderRow);
    focusRow(m_ui.lvv, refusal.holderRow);
}

// ---- The preview on the replace button

void InventoryEditor::showtip()
{
    // Start-up calls this before the view is ready; the button then stays as it is, as it does for
    // an empty bag.
    if (!m_view.ready || m_document.bagcount < 1)
        return;
    const int owned = selectedRow(m_ui.lvv);
    const int chosen = selectedRow(m_ui.lvv2);
    if (owned < 0 || owned >= m_ui.lvv->topLevelItemCount() || chosen < 0 ||
        chosen >= m_ui.lvv2->topLevelItemCount()) {
        m_ui.bmod->setText(QString());
        m_ui.bmod->setEnabled(false);
        return;
    }
    m_ui.bmod->setText(inventory::previewCaption(
        shownInventoryRow(owned), m_ui.lvv2->topLevelItem(chosen)->text(0), chosenCount()));
    m_ui.bmod->setEnabled(true);
}

void InventoryEditor::lvv2Click()
{
    showtip();
}

void InventoryEditor::cnumChange()
{
    showtip();
}

// ---- Count sync and find in catalogue

void InventoryEditor::lvvClick()
{
    // Disabled and blanked first, so that an early return leaves no preview of a row chosen
    // before.
    m_ui.bmod->setEnabled(false);
    m_ui.bmod->setText(QString());
    const int k = selectedRow(m_ui.lvv);
    if (m_ui.lvv->topLevelItemCount() == 0 || k < 0)
        return;
    // Setting the index from code does not emit activated, so cnumChange does not run and showtip
    // has to be called here.
    m_ui.cnum->setCurrentIndex(inventory::countPosition(m_document.bag[std::size_t(k)].num));
    showtip();
    m_ui.bmod->setEnabled(true);
}

void InventoryEditor::lvvDblClick()
{
    m_ui.bmod->setEnabled(false);
    const int k = selectedRow(m_ui.lvv);
    if (m_ui.lvv->topLevelItemCount() == 0 || k < 0)
        return;
    if (!inventory::isUncatalogued(m_ui.lvv->topLevelItem(k)->text(0))) {
        // The search goes by the entry's id, not by the text of the row; a negative result leaves
        // the catalogue list as it was.
        const int r = catalog::findRow(m_catalogue.itemlist, m_document.bag[std::size_t(k)].id);
        if (r >= 0) {
            if (r == 0)
                scrollToTop(m_ui.lvv2);
            else
                bringToTop(m_ui.lvv2, r);
            selectRow(m_ui.lvv2, r);
            // Selecting from code sends no itemClicked, so the preview is refreshed by hand, after
            // the selection it reads has changed.
            lvv2Click();
            focusRow(m_ui.lvv2, r);
        }
    }
    m_ui.bmod->setEnabled(true);
}

// ---- Add and replace

void InventoryEditor::lvv2DblClick()
{
    const int chosen = selectedRow(m_ui.lvv2);
    if (m_ui.lvv->topLevelItemCount() == 0 || chosen < 0)
        return;
    const itemtype2& item = m_catalogue.itemlist[chosen];
    const int count = chosenCount();
    // Checked before the edit is made, so a refusal leaves the document, the history and the rows
    // untouched.
    if (const auto refusal = inventory::refuseAdd(m_document, item)) {
        refuse(*refusal);
        return;
    }
    auto edit = std::make_unique<inventory::AddEntry>(m_document, item, count);
    // Taken now because the edit is moved into the history below, while the callback and the new
    // row still need the index.
    const int added = edit->index();
    const QStringList texts = catalog::inventoryRowTexts(item, QString::number(count));
    // The push applies the edit but does not call this callback, so the row is appended separately
    // below. Undo runs newest first: by the time this edit is undone, later additions are gone and
    // the row is again at index added. takeTopLevelItem hands over ownership, hence the delete.
    m_history.push(std::move(edit), [this, added, texts](bool undone) {
        if (undone)
            delete m_ui.lvv->takeTopLevelItem(added);
        else
            appendInventoryRow(texts);
        setInventoryCaption();
        chooseInventoryRow(added);
    });
    appendInventoryRow(texts);
    bringToTop(m_ui.lvv, added);
    m_log.addmsg(inventory::addedLine(item, count));
    selectRow(m_ui.lvv, added);
    focusRow(m_ui.lvv, added);
    setInventoryCaption();
    // Comes last, since it reads the selected row and the document's entry to set the count and
    // the preview.
    lvvClick();
}

void InventoryEditor::bmodClick()
{
    const int k = selectedRow(m_ui.lvv);
    const int chosen = selectedRow(m_ui.lvv2);
    if (k < 0 || chosen < 0)
        return;
    const itemtype2& item = m_catalogue.itemlist[chosen];
    const int count = chosenCount();
    if (const auto refusal = inventory::refuseReplace(m_document, k, item, count)) {
        refuse(*refusal);
        return;
    }
    // The log carries the preview as the button shows it now.
    auto edit =
        std::make_unique<inventory::ReplaceEntry>(m_document, k, item, count, m_ui.bmod->text());
    m_log.addmsg(edit->text());
    // The row's texts and check state are saved before anything is rewritten, because undo has to
    // bring both back.
    const QStringList before = inventoryRowTexts(k);
    const Qt::CheckState checkedBefore = m_ui.lvv->topLevelItem(k)->checkState(0);
    const QStringList after = catalog::inventoryRowTexts(item, m_ui.cnum->currentText());
    m_history.push(std::move(edit), [this, k, before, checkedBefore, after](bool undone) {
        // rewriteInventoryRow checks the row whichever texts it writes, so on undo the old check
        // state must be restored after it.
        rewriteInventoryRow(k, undone ? before : after);
        if (undone)
            m_ui.lvv->topLevelItem(k)->setCheckState(0, checkedBefore);
        chooseInventoryRow(k);
    });
    // The first redo skips the callback, so the row is brought up to date here.
    rewriteInventoryRow(k, after);
}

QStringList InventoryEditor::inventoryRowTexts(int r) const
{
    const QTreeWidgetItem* row = m_ui.lvv->topLevelItem(r);
    QStringList texts;
    for (int c = 0; c < row->columnCount(); ++c)
        texts.append(row->text(c));
    return texts;
}

void InventoryEditor::chooseInventoryRow(int r)
{
    // With five rows left after an addition at index 5 is undone, min(5, 4) chooses row 4. An
    // empty list gives -1, which clears the selection and the button instead.
    r = std::min(r, m_ui.lvv->topLevelItemCount() - 1);
    if (r < 0) {
        m_ui.lvv->clearSelection();
        m_ui.bmod->setEnabled(false);
        m_ui.bmod->setText(QString());
        return;
    }
    selectRow(m_ui.lvv, r);
    focusRow(m_ui.lvv, r);
    lvvClick();
}

void InventoryEditor::clearRows()
{
    m_ui.lvv->clear();
    m_ui.lvv->headerItem()->setText(0, inventory::heading(0));
}

void InventoryEditor::showEntries(bool markerFound)
{
    if (markerFound) {
        // Rows are added in bag order, which makes row i stand for bag[i]. They are appended to
        // what the list holds, so clearRows must have run before.
        QList<QTreeWidgetItem*> rows;
        rows.reserve(m_document.bagcount);
        for (int i = 0; i < m_document.bagcount; ++i)
            rows.append(listviews::checkableRow(
                catalog::inventoryRowTexts(m_catalogue.itemlist, m_document.bag[std::size_t(i)]),
                Qt::Unchecked));
        m_ui.lvv->addTopLevelItems(rows);
    }
    setInventoryCaption();
}

void InventoryEditor::chooseFirstRow()
{
    if (m_ui.lvv->topLevelItemCount() == 0)
        return;
    // Makes the row current without an itemClicked signal, so lvvClick is called to do the rest.
    m_ui.lvv->setCurrentItem(m_ui.lvv->topLevelItem(0));
    lvvClick();
}

void InventoryEditor::disableReplace()
{
    m_ui.bmod->setEnabled(false);
}

void InventoryEditor::setInventoryCaption()
{
    m_ui.lvv->headerItem()->setText(0, inventory::heading(m_document.bagcount));
}
