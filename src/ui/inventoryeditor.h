// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalog.h"
#include "edit.h"
#include "editorstate.h"
#include "inventory.h"

#include <QStringList>
#include <memory>

class History;
class Log;
class QComboBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
struct ViewState;

// The inventory list, the catalogue list, the count list and the replace
// button: adding, replacing and recounting the entries of the inventory.
class InventoryEditor {
public:
    // The form's controls it takes: lvv the inventory list, lvv2 the
    // catalogue list, cnum the count, bmod the replace button.
    struct Controls {
        QTreeWidget* lvv;
        QTreeWidget* lvv2;
        QComboBox* cnum;
        QPushButton* bmod;
    };

    InventoryEditor(const Controls& controls, SaveDocument& document, const Catalogue& catalogue,
                    const ViewState& view, Log& log, History& history);

    void lvvClick();
    void lvvDblClick();
    void lvv2Click();
    void lvv2DblClick();
    void cnumChange();
    void bmodClick();
    // The preview on the replace button.
    void showtip();

    // The inventory list's heading, with the document's number of entries.
    void setInventoryCaption();

    // No save: no rows, and the heading of none.
    void clearRows();
    // One row for each entry of the document just read, where the marker
    // was found, and the heading.
    void showEntries(bool markerFound);
    // The first row chosen, as a click on it chooses it, when there is one.
    void chooseFirstRow();
    // No save is open: no entry can be replaced.
    void disableReplace();

private:
    int chosenCount() const;
    inventory::ShownRow shownInventoryRow(int r) const;
    void refuse(const inventory::Refusal& refusal);
    void appendInventoryRow(const QStringList& texts);
    void rewriteInventoryRow(int k, const QStringList& texts);
    // After an undo or redo: row r is chosen as a click chooses it, or the
    // row before it when it is gone.
    void chooseInventoryRow(int r);
    QStringList inventoryRowTexts(int r) const;

    Controls m_ui;
    SaveDocument& m_document;
    const Catalogue& m_catalogue;
    const ViewState& m_view;
    Log& m_log;
    History& m_history;
};
