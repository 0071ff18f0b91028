// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalog/catalog.h"
#include "editing/inventory.h"
#include "state/editorstate.h"

#include <QAbstractTableModel>
#include <vector>

// The inventory list's rows: row r is entry r of the open save, named and
// ticked as the edits the document holds name and tick it.
class InventoryModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { CaptionColumn, CountColumn, DescColumn, KindColumn, ColumnCount };

    // What a row shows of its entry: the entry, and how the edits name and tick it.
    struct Look {
        bagslot entry;
        inventory::EntryNaming naming;
        bool operator==(const Look&) const = default;
    };

    explicit InventoryModel(const Catalogue& catalogue, QObject* parent = nullptr);

    // No save: no rows, and the heading of none.
    void clear();
    // One row for each look, and the heading of `entries`.
    void show(std::vector<Look> looks, int entries);
    // The rows take these looks: a row whose look changed is re-shown alone,
    // rows past the old end are inserted, rows past the new end removed.
    // The first row that changed, or -1.
    int update(std::vector<Look> looks, int entries);

    // The entry a list row stands for, or -1.
    int entryOf(const QModelIndex& index) const;
    int entries() const { return int(m_rows.size()); }
    // The row of entry k as the list shows it.
    inventory::ShownRow shownRow(int k) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    // A row's look and what it shows, made once for each look.
    struct Row {
        Look look;
        QStringList texts;
        bool uncatalogued = false;
    };

    Row rowOf(Look look) const;
    void setHeading(const QString& heading);

    const Catalogue& m_catalogue;
    std::vector<Row> m_rows;
    QString m_heading;
};
