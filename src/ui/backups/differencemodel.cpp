// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/backups/differencemodel.h"

namespace differences {

// Serves a flat list of differences as a tree of two levels without a node object per row.
// setDifferences cuts the list into runs of equal group name, and each run is kept as a start and
// a count. An index carries its place in the tree in its internal id: 0 for a group's row, the
// group's number plus one for a difference's row. index() writes that id, and parent(), rowCount()
// and differenceAt() read it back, so they must change together.
DifferenceModel::DifferenceModel(const QBrush& shownOnly, QObject* parent)
    : QAbstractItemModel(parent)
    , m_shownOnly(shownOnly)
{
}

void DifferenceModel::setDifferences(const std::vector<compare::Difference>& differences)
{
    // The views are told before and after, so none of them reads rows while the groups are half
    // built; indexes held from before become invalid.
    beginResetModel();
    m_differences = differences;
    m_groups.clear();
    for (std::size_t i = 0; i < m_differences.size(); ++i) {
        // A new group starts whenever the name differs from the one before: A, A, B gives A from 0
        // with 2 and B from 2 with 1. A name that came back later would start a second group.
        if (m_groups.empty() || m_groups.back().name != m_differences[i].group)
            m_groups.push_back({m_differences[i].group, i, 0});
        ++m_groups.back().count;
    }
    endResetModel();
}

QModelIndex DifferenceModel::index(int row, int column, const QModelIndex& parent) const
{
    // Also refuses children of a difference's row, as rowCount gives 0 for it.
    if (!hasIndex(row, column, parent))
        return {};
    if (!parent.isValid())
        return createIndex(row, column, GroupRow);
    // The third difference of the second group gets row 2 and id 2; parent() turns that id back
    // into row 1.
    return createIndex(row, column, quintptr(parent.row()) + 1);
}

QModelIndex DifferenceModel::parent(const QModelIndex& child) const
{
    if (!child.isValid() || child.internalId() == GroupRow)
        return {};
    return createIndex(int(child.internalId() - 1), 0, GroupRow);
}

int DifferenceModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return int(m_groups.size());
    // By Qt's convention only the first column has children, and parent() accordingly returns
    // indexes in column 0.
    if (parent.internalId() != GroupRow || parent.column() != 0)
        return 0;
    return int(m_groups[std::size_t(parent.row())].count);
}

int DifferenceModel::columnCount(const QModelIndex&) const
{
    return int(Columns.size());
}

const compare::Difference* DifferenceModel::differenceAt(const QModelIndex& index) const
{
    // The index must be valid: an invalid one has no id of a group's row, and the lookup below
    // does not check its range.
    if (index.internalId() == GroupRow)
        return nullptr;
    const Group& group = m_groups[std::size_t(index.internalId() - 1)];
    return &m_differences[group.first + std::size_t(index.row())];
}

QVariant DifferenceModel::data(const QModelIndex& index, int role) const
{
    // Checks the model, row and column as well, which the unchecked lookups below rely on.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    if (const compare::Difference* difference = differenceAt(index))
        return differenceData(*difference, index.column(), role);
    return groupData(m_groups[std::size_t(index.row())], index.column(), role);
}

// A group's row shows its name across the row.
QVariant DifferenceModel::groupData(const Group& group, int column, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return column == Label ? QVariant(group.name) : QVariant();
    case GroupRole:
        return group.name;
    default:
        return {};
    }
}

// A row that cannot be taken is greyed, and each of its cells says why.
QVariant DifferenceModel::differenceData(const compare::Difference& difference, int column,
                                         int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return Columns[std::size_t(column)].cell(difference);
    case Qt::ForegroundRole:
        // An invalid value leaves the view its normal text colour.
        return difference.takeable() ? QVariant() : QVariant(m_shownOnly);
    case Qt::ToolTipRole:
        return difference.takeable() ? QVariant() : QVariant(difference.whyNotTakeable());
    case DifferenceRole:
        return QVariant::fromValue(difference);
    default:
        return {};
    }
}

QVariant DifferenceModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columnCount())
        return {};
    return Columns[std::size_t(section)].header.toString();
}

Qt::ItemFlags DifferenceModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Groups can be selected too, since choosing one means taking all of it.
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

} // namespace differences
