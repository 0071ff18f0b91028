// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/inventory/cataloguemodel.h"

#include "state/translatable.h"

namespace {

// Before the catalogue is read, the list is headed as the form heads it.
constexpr Translatable UnreadHeading{"CatalogueModel",
                                     QT_TRANSLATE_NOOP("CatalogueModel", "可替换物品")};
constexpr Translatable CatalogueHeading{"CatalogueModel",
                                        QT_TRANSLATE_NOOP("CatalogueModel", "物品总表(%1)")};
constexpr Translatable DescHeading{"CatalogueModel", QT_TRANSLATE_NOOP("CatalogueModel", "说明")};
constexpr Translatable KindHeading{"CatalogueModel", QT_TRANSLATE_NOOP("CatalogueModel", "类型")};

} // namespace

CatalogueModel::CatalogueModel(const Catalogue& catalogue, QObject* parent)
    : QAbstractTableModel(parent)
    , m_catalogue(catalogue)
{
}

void CatalogueModel::showCatalogue()
{
    // The row count is a copy taken here, so a changed catalogue shows only after another call.
    // The reset makes views drop indexes into the old rows.
    beginResetModel();
    m_rows = int(m_catalogue.itemlist.size());
    m_read = true;
    endResetModel();
    // The name column's heading changes from the unread text to one with the count, so the header
    // is told separately.
    emit headerDataChanged(Qt::Horizontal, NameColumn, NameColumn);
}

int CatalogueModel::catalogueRow(const QModelIndex& index) const
{
    // An index from another model, such as a proxy over this one, gives -1 rather than a row that
    // merely has the same number.
    return index.isValid() && index.model() == this && index.row() < m_rows ? index.row() : -1;
}

int CatalogueModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: only the invalid root index has rows, and the same holds for columns.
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
    // The row was checked against m_rows, not the list's present size, so itemlist must not shrink
    // without a new showCatalogue.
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
        // The number shown is the catalogue's itemcount, read at each call, not the m_rows copy
        // that rowCount returns.
        return m_read ? CatalogueHeading.arg(m_catalogue.itemcount) : UnreadHeading;
    case DescColumn:
        return DescHeading.toString();
    case KindColumn:
        return KindHeading.toString();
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
