// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalog/catalog.h"
#include "document/opensave.h"
#include "editing/edit.h"
#include "editing/inventory.h"
#include "state/editorstate.h"
#include "ui/inventory/inventorymodel.h"

#include <QObject>
#include <vector>

class Log;
class QComboBox;
class QPushButton;
class QTreeView;
class CatalogueModel;
class InventoryModel;

// The inventory list, the count list and the replace button: adding,
// replacing and recounting the entries of the inventory. The list shows the
// document's entries; the catalogue list is only read, for the row chosen.
// Each list's model tells what a row stands for.
class InventoryEditor : public QObject {
    Q_OBJECT

public:
    // The form's controls it takes: lvv the inventory list, lvv2 the
    // catalogue list and catalogueRows its model, cnum the count, bmod the
    // replace button.
    struct Controls {
        QTreeView* lvv;
        const QTreeView* lvv2;
        const CatalogueModel* catalogueRows;
        QComboBox* cnum;
        QPushButton* bmod;
    };

    InventoryEditor(const Controls& controls, document::OpenSave& open, Log& log);

    // The replace button previews a replace once start-up has filled the lists.
    void setPreviewShown(bool shown) { m_previewShown = shown; }
    bool previewShown() const { return m_previewShown; }

    void lvvClick();
    void lvvDblClick();
    void lvv2Click();
    void lvv2DblClick();
    void cnumChange();
    void bmodClick();
    // The preview on the replace button.
    void showtip();

    // The counts 1 to 99, the first chosen.
    void fillCountList();

    // No save: no rows, and the heading of none.
    void clearRows();
    // One row for each entry of the document just read, where the marker
    // was found, and the heading.
    void showEntries(bool markerFound);
    // The rows as the document and its edits have them now, each changed row
    // re-shown alone; after an undo or a redo, the row it changed is chosen
    // as a click chooses it.
    void refresh(const document::Change& change);
    // The first row chosen, as a click on it chooses it, when there is one.
    void chooseFirstRow();
    // No save is open: no entry can be replaced.
    void disableReplace();
    // What the inventory list's rows stand for.
    const InventoryModel& rows() const { return *m_rows; }

signals:
    // The catalogue row of the entry double-clicked, to be shown and chosen.
    void findInCatalogue(int row);

private:
    int chosenCount() const;
    int chosenEntry() const;
    int chosenCatalogueRow() const;
    void refuse(const inventory::Refusal& refusal);
    std::vector<InventoryModel::Look> looksOfEntries() const;
    // After an undo or redo: row r is chosen as a click chooses it, or the
    // row before it when it is gone.
    void chooseInventoryRow(int r);

    Controls m_ui;
    const SaveDocument& m_document;
    const Catalogue& m_catalogue;
    bool m_previewShown = false;
    Log& m_log;
    document::OpenSave& m_save;
    InventoryModel* m_rows;      // owned by this
    bool m_showsEntries = false; // the save read has an inventory to show
};
