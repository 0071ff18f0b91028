// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalog/catalog.h"

#include <QAbstractTableModel>

// The catalogue list's rows: one for each catalogue row, in its order, read
// from the catalogue itself.
class CatalogueModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { NameColumn, DescColumn, KindColumn, ColumnCount };

    explicit CatalogueModel(const Catalogue& catalogue, QObject* parent = nullptr);

    // The catalogue as it is read now, and the heading that counts it.
    void showCatalogue();
    // The catalogue row a list row stands for, or -1.
    int catalogueRow(const QModelIndex& index) const;
    const Catalogue& catalogue() const { return m_catalogue; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const Catalogue& m_catalogue;
    int m_rows = 0; // the rows shown: none before the catalogue is read
    bool m_read = false;
};
