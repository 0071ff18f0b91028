// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/inventory/cataloguemodel.h"

namespace {

// Before the catalogue is read, the list is headed as the form heads it.
const QString UnreadHeading = QStringLiteral("可替换物品");
const QString CatalogueHeading = QStringLiteral("物品总表(%1)");
const QString DescHeading = QStringLiteral("说明");
const QString KindHeading = QStringLiteral("类型");

} // namespace

CatalogueModel::CatalogueModel(const Catalogue& catalogue, QObject* parent)
    : QAbstractTableModel(parent)
    , m_catalogue(catalogue)
{
}

void CatalogueModel::showCatalogue()
{
    beginResetModel();
    m_rows = int(m_catalogue.itemlist.size());
    m_read = true;
    endResetModel();
    emit headerDataChanged(Qt::Horizontal, NameColumn, NameColumn);
}

int CatalogueModel::catalogueRow(const QModelIndex& index) const
{
    return index.isValid() && index.model() == this && index.row() < m_rows ? index.row() : -1;
}

int CatalogueModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int CatalogueModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CatalogueModel::data(const QModelIndex& index, int role) const
{
    const int row = catalogueRow(index);
    if (row < 0 || role != Qt::DisplayRole)
        return {};
    const itemtype2& item = m_catalogue.itemlist[row];
    switch (index.column()) {
    case NameColumn:
        return item.name;
    case DescColumn:
        return item.desc;
    case KindColumn:
        return kindname(item.kind);
    default:
        return {};
    }
}

QVariant CatalogueModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case NameColumn:
        return m_read ? CatalogueHeading.arg(m_catalogue.itemcount) : UnreadHeading;
    case DescColumn:
        return DescHeading;
    case KindColumn:
        return KindHeading;
    default:
        return {};
    }
}

// A row has no rows under it, which spares the view asking each one.
Qt::ItemFlags CatalogueModel::flags(const QModelIndex& index) const
{
    if (catalogueRow(index) < 0)
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}
