// SPDX-License-Identifier: GPL-3.0-or-later
// The inventory list, the catalogue list, the count list and the replace button.

#include "ui/inventory/inventoryeditor.h"

#include "catalog/catalog.h"
#include "ui/inventory/cataloguemodel.h"
#include "ui/listviews.h"
#include "ui/log/log.h"

#include <QComboBox>
#include <QPushButton>
#include <QTreeView>

using namespace listviews;

// Turns choices in the inventory list, the catalogue list and the count list into edits of the
// open save, and shows on the replace button what a replace would do. The slots read the chosen
// entry, catalogue row and count from the controls each time, so nothing here remembers a choice.
// An add or replace is first offered to a refusal check, then pushed to m_save; the edited signal
// leads back to refresh, which brings the rows in line with the document. Opening a save rebuilds
// the rows and chooses the first one through the same path as a click.
InventoryEditor::InventoryEditor(const Controls& controls, document::OpenSave& open, Log& log)
    : m_ui(controls)
    , m_document(open.document())
    , m_catalogue(open.catalogue())
    , m_log(log)
    , m_save(open)
    , m_rows(new InventoryModel(open.catalogue(), this))
{
    m_ui.lvv->setModel(m_rows);
    // A new save's first row is chosen, as a click on it would choose it;
    // after an open that failed no entry can be replaced. Either way the
    // rows are made anew once.
    connect(&open, &document::OpenSave::opened, this, [this](const document::Opened& what) {
        if (!what.isOpen) {
            clearRows();
            disableReplace();
            return;
        }
        showEntries(what.markerFound);
        chooseFirstRow();
    });
    connect(&open, &document::OpenSave::edited, this, &InventoryEditor::refresh);
}

// ---- The views

int InventoryEditor::chosenCount() const
{
    // Position 0 stands for LowestCount, so with a lowest count of 1, position 4 gives 5.
    // fillCountList lays the list out to match.
    return m_ui.cnum->currentIndex() + inventory::LowestCount;
}

int InventoryEditor::chosenEntry() const
{
    return m_rows->entryOf(selectedIndex(m_ui.lvv));
}

int InventoryEditor::chosenCatalogueRow() const
{
    return m_ui.catalogueRows->catalogueRow(selectedIndex(m_ui.lvv2));
}

// The holding row comes to the top and takes the focus; the selection stays.
void InventoryEditor::refuse(const inventory::Refusal& refusal)
{
    m_log.addmsg(refusal.logLine);
    // A negative holderRow means that no row can be pointed at; the log line is then the whole
    // answer.
    if (refusal.holderRow < 0)
        return;
    bringToTop(m_ui.lvv, refusal.holderRow);
    focusRow(m_ui.lvv, refusal.holderRow);
}

std::vector<InventoryModel::Look> InventoryEditor::looksOfEntries() const
{
    // Only the first bagcount slots are entries in use, so the namings are cut to that length and
    // each is paired with the slot of the same index.
    const std::vector<inventory::EntryNaming> namings =
        m_save.entryNames().first(m_document.bagcount);
    std::vector<InventoryModel::Look> looks;
    looks.reserve(namings.size());
    for (std::size_t i = 0; i < namings.size(); ++i)
        looks.push_back({m_document.bag[i], namings[i]});
    return looks;
}

void InventoryEditor::refresh(const document::Change& change)
{
    // After a failed open, or where the marker was not found, an edit must not fill the list that
    // was left empty on purpose.
    if (!m_showsEntries)
        return;
    const int changed = m_rows->update(looksOfEntries(), m_document.bagcount);
    // A newly made edit leaves the choice to the slot that pushed it: lvv2DblClick chooses its
    // added row itself. Undo and redo have no such slot, so the row is chosen here.
    if (change.step != document::Step::Made && changed >= 0)
        chooseInventoryRow(changed);
}

// ---- The preview on the replace button

void InventoryEditor::showtip()
{
    if (!m_previewShown || m_document.bagcount < 1)
        return;
    const int owned = chosenEntry();
    const int chosen = chosenCatalogueRow();
    // A preview needs both sides of the replace; with either missing, the old caption would
    // describe a replace that cannot happen.
    if (owned < 0 || chosen < 0) {
        m_ui.bmod->setText(QString());
        m_ui.bmod->setEnabled(false);
        return;
    }
    m_ui.bmod->setText(inventory::previewCaption(m_rows->shownRow(owned),
                                                 m_catalogue.itemlist[chosen].name, chosenCount()));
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
    // Cleared before the entry is looked up, so that a click which leaves nothing chosen ends with
    // an empty, disabled button.
    m_ui.bmod->setEnabled(false);
    m_ui.bmod->setText(QString());
    const int k = chosenEntry();
    if (k < 0)
        return;
    m_ui.cnum->setCurrentIndex(inventory::countPosition(m_document.bag[std::size_t(k)].num));
    // Called outright, since setting the count list to the position it already has signals no
    // change.
    showtip();
    m_ui.bmod->setEnabled(true);
}

void InventoryEditor::lvvDblClick()
{
    m_ui.bmod->setEnabled(false);
    const int k = chosenEntry();
    if (k < 0)
        return;
    // An entry the catalogue lacks has no row there.
    const int r = catalog::findRow(m_catalogue.itemlist, m_document.bag[std::size_t(k)].id);
    if (r >= 0)
        emit findInCatalogue(r);
    m_ui.bmod->setEnabled(true);
}

// ---- Add and replace

void InventoryEditor::lvv2DblClick()
{
    const int chosen = chosenCatalogueRow();
    // An add needs at least one listed entry, which also rules out a closed save and one whose
    // marker was not found.
    if (m_rows->entries() == 0 || chosen < 0)
        return;
    const itemtype2& item = m_catalogue.itemlist[chosen];
    const int count = chosenCount();
    if (const auto refusal = inventory::refuseAdd(m_document, item)) {
        refuse(*refusal);
        return;
    }
    auto edit = std::make_unique<inventory::AddEntry>(m_document, item, count);
    // The index is read before the push, which moves the edit away and leaves the pointer null.
    const int added = edit->index();
    m_save.push(std::move(edit));
    bringToTop(m_ui.lvv, added);
    m_log.addmsg(inventory::addedLine(item, count));
    // The row must be selected before lvvClick runs, as lvvClick takes its entry from the
    // selection; focusRow alone would leave the old one chosen.
    selectRow(m_ui.lvv, added);
    focusRow(m_ui.lvv, added);
    lvvClick();
}

void InventoryEditor::bmodClick()
{
    const int k = chosenEntry();
    const int chosen = chosenCatalogueRow();
    // lvvClick enables the button for an entry alone, so a click can arrive with no catalogue row
    // chosen.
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
    // Logged before the push, because the edit is gone from this pointer once it is moved.
    m_log.addmsg(edit->text());
    m_save.push(std::move(edit));
}

void InventoryEditor::chooseInventoryRow(int r)
{
    // Undoing the add of entry 5 in a list of six makes update report row 5, now past the end;
    // min(5, 4) chooses row 4. An emptied list gives -1, and the button is cleared.
    r = std::min(r, m_rows->entries() - 1);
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

void InventoryEditor::fillCountList()
{
    // One insertion: one by one, every entry is a change of the list's model.
    QStringList counts;
    for (int n = inventory::LowestCount; n <= inventory::HighestCount; ++n)
        counts.append(QString::number(n));
    m_ui.cnum->addItems(counts);
    m_ui.cnum->setCurrentIndex(0);
}

void InventoryEditor::clearRows()
{
    m_showsEntries = false;
    m_rows->clear();
}

void InventoryEditor::showEntries(bool markerFound)
{
    m_showsEntries = markerFound;
    // Without the marker the list stays empty, yet the heading is still made from the document's
    // bagcount.
    m_rows->show(markerFound ? looksOfEntries() : std::vector<InventoryModel::Look>{},
                 m_document.bagcount);
}

void InventoryEditor::chooseFirstRow()
{
    if (m_rows->entries() == 0)
        return;
    // The view's own setCurrentIndex also selects the row, unlike focusRow, and lvvClick needs
    // that selection.
    m_ui.lvv->setCurrentIndex(m_rows->index(0, 0));
    lvvClick();
}

void InventoryEditor::disableReplace()
{
    m_ui.bmod->setEnabled(false);
}
