// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/inventory/inventorymodel.h"

#include "state/translatable.h"

namespace {

// Before a save is opened, the list is headed as the form heads it.
constexpr Translatable UnopenedHeading{"InventoryModel",
                                       QT_TRANSLATE_NOOP("InventoryModel", "拥有物品")};
constexpr Translatable CountHeading{"InventoryModel", QT_TRANSLATE_NOOP("InventoryModel", "数量")};
constexpr Translatable DescHeading{"InventoryModel", QT_TRANSLATE_NOOP("InventoryModel", "说明")};
constexpr Translatable KindHeading{"InventoryModel", QT_TRANSLATE_NOOP("InventoryModel", "类型")};

} // namespace

InventoryModel::InventoryModel(const Catalogue& catalogue, QObject* parent)
    : QAbstractTableModel(parent)
    , m_catalogue(catalogue)
    , m_heading(UnopenedHeading)
{
}

InventoryModel::Row InventoryModel::rowOf(Look look) const
{
    // The texts and the flag are worked out while look is still whole; the return moves it into
    // the row.
    QStringList texts = inventory::rowTexts(m_catalogue, look.entry, look.naming);
    const bool uncatalogued = inventory::isUncatalogued(m_catalogue, look.entry, look.naming);
    return {std::move(look), std::move(texts), uncatalogued};
}

void InventoryModel::clear()
{
    show({}, 0);
}

void InventoryModel::show(std::vector<Look> looks, int entries)
{
    // The reset makes attached views drop their selection and current row, so a caller that wants
    // a row chosen has to choose it afterwards. update avoids this by reporting only what changed.
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(looks.size());
    for (Look& look : looks)
        m_rows.push_back(rowOf(std::move(look)));
    endResetModel();
    // The count is passed in rather than taken from the rows, as there may be entries with no rows
    // to show for them.
    setHeading(inventory::heading(entries));
}

// Compares old and new looks row by row over their common length, then removes or inserts the
// tail. With five rows and three looks, rows 0 to 2 are compared and rows 3 and 4 removed; if the
// first three are equal, the result is 3. That result can therefore be one past the new last row,
// which the caller has to allow for.
int InventoryModel::update(std::vector<Look> looks, int entries)
{
    int changed = -1;
    // Keeps the first row noted; the steps below run in ascending row order, so that is also the
    // lowest.
    const auto note = [&changed](int r) {
        if (changed < 0)
            changed = r;
    };
    const int kept = int(std::min(looks.size(), m_rows.size()));
    for (int r = 0; r < kept; ++r) {
        Look& look = looks[std::size_t(r)];
        // An equal look keeps its texts, and the view is told nothing about the row.
        if (look == m_rows[std::size_t(r)].look)
            continue;
        m_rows[std::size_t(r)] = rowOf(std::move(look));
        emit dataChanged(index(r, 0), index(r, ColumnCount - 1));
        note(r);
    }
    // At most one of this block and the next runs, since kept is the smaller of the two sizes.
    if (int(m_rows.size()) > kept) {
        note(kept);
        // Qt wants the begin call before the rows change and takes the last row inclusively, hence
        // the - 1.
        beginRemoveRows({}, kept, int(m_rows.size()) - 1);
        m_rows.resize(std::size_t(kept));
        endRemoveRows();
    }
    if (int(looks.size()) > kept) {
        note(kept);
        beginInsertRows({}, kept, int(looks.size()) - 1);
        for (std::size_t r = std::size_t(kept); r < looks.size(); ++r)
            m_rows.push_back(rowOf(std::move(looks[r])));
        endInsertRows();
    }
    setHeading(inventory::heading(entries));
    return changed;
}

int InventoryModel::entryOf(const QModelIndex& index) const
{
    // An index of another model is turned away as well, so a row number from the catalogue list
    // cannot pass for an entry.
    return index.isValid() && index.model() == this && index.row() < entries() ? index.row() : -1;
}

inventory::ShownRow InventoryModel::shownRow(int k) const
{
    // k is not checked here: it must come from entryOf or otherwise lie within 0 to entries() - 1.
    const Row& row = m_rows[std::size_t(k)];
    return {row.texts.value(CaptionColumn), row.texts.value(CountColumn),
            row.texts.value(DescColumn), row.uncatalogued};
}

int InventoryModel::rowCount(const QModelIndex& parent) const
{
    // Only the invisible root has rows; answering the same under a row would turn the flat list
    // into an endless tree.
    return parent.isValid() ? 0 : entries();
}

int InventoryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant InventoryModel::data(const QModelIndex& index, int role) const
{
    const int k = entryOf(index);
    if (k < 0)
        return {};
    const Row& row = m_rows[std::size_t(k)];
    // The texts are looked up by column number, so inventory::rowTexts has to list them in the
    // order of the Column enum.
    if (role == Qt::DisplayRole)
        return row.texts.value(index.column());
    // An entry an edit added or rewrote is ticked.
    if (role == Qt::CheckStateRole && index.column() == CaptionColumn)
        return row.look.naming.edited ? Qt::Checked : Qt::Unchecked;
    return {};
}

QVariant InventoryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case CaptionColumn:
        // Only this heading varies, through setHeading; the other three are fixed.
        return m_heading;
    case CountColumn:
        return CountHeading.toString();
    case DescColumn:
        return DescHeading.toString();
    case KindColumn:
        return KindHeading.toString();
    default:
        return {};
    }
}

// The tick tells what the edits did to the entry: it is shown, not set. A
// row has no rows under it, which spares the view asking each one.
Qt::ItemFlags InventoryModel::flags(const QModelIndex& index) const
{
    if (entryOf(index) < 0)
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

void InventoryModel::setHeading(const QString& heading)
{
    // An unchanged heading sends no signal, which spares the header a redraw after edits that
    // leave it as it was.
    if (heading == m_heading)
        return;
    m_heading = heading;
    emit headerDataChanged(Qt::Horizontal, CaptionColumn, CaptionColumn);
}
