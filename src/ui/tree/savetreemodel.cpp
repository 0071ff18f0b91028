// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tree/savetreemodel.h"

#include "editing/values.h"
#include "state/editablevalues.h"
#include "state/nodetexts.h"

namespace {

using savetree::Group;
using savetree::Row;
using savetree::RowKind;

// Presents the open save as a tree of roots, rows and, under characters, value rows. No node
// objects are stored: index() packs a position into the internal id, nodeOf() unpacks it, and
// rowOf() turns it into the Row that data() answers with or reads text for. The row counts are
// taken in show() when a save opens, while texts come from the document on demand, so an edit
// needs only a dataChanged for its row.
constexpr int GroupCount = int(nodetexts::groups.size());
constexpr int GeneralRows = 2; // the money and 宝沙
constexpr int CharacterRows = int(editable::characterValues.size());

// An index's internal id packs its node: the root in the low bits, then the
// row and the row under it, each plus one so that 0 stands for none.
constexpr int NodeBits = 8;
constexpr quintptr NodeMask = (quintptr(1) << NodeBits) - 1;

quintptr packed(int group, int row, int subrow)
{
    // Group 1, row 2, subrow 4 pack to 0x050301; group 1 alone, with both others -1, packs to 1.
    // Each part has eight bits, so a row above 254 would spill into the next part or be cut off by
    // the mask in nodeOf.
    return quintptr(group) | quintptr(row + 1) << NodeBits | quintptr(subrow + 1) << 2 * NodeBits;
}

} // namespace

SaveTreeModel::SaveTreeModel(document::OpenSave& open, QObject* parent)
    : QAbstractItemModel(parent)
    , m_document(open.document())
{
    connect(&open, &document::OpenSave::opened, this, &SaveTreeModel::show);
    connect(&open, &document::OpenSave::edited, this, &SaveTreeModel::showChanged);
}

std::optional<Row> SaveTreeModel::rowAt(const QModelIndex& index)
{
    // An invalid index yields an invalid QVariant, so callers may pass a view's current index
    // unchecked.
    const QVariant row = index.data(RowRole);
    if (!row.isValid())
        return std::nullopt;
    return row.value<Row>();
}

QModelIndex SaveTreeModel::groupIndex(Group group) const
{
    return indexAt(Node{int(group)});
}

QModelIndex SaveTreeModel::characterIndex(int k) const
{
    return indexAt(Node{int(Group::Characters), k - 1});
}

QModelIndex SaveTreeModel::indexOf(const values::ValuePlace& place) const
{
    switch (place.kind) {
    case values::GeneralValue:
        return indexAt(Node{int(Group::General), place.index - 1});
    case values::CharacterValue:
        // Places count from 1 and rows from 0: character 3 with field 2 is row 2, subrow 1. Field
        // 0 gives subrow -1, which is the character's own row.
        return indexAt(Node{int(Group::Characters), place.index - 1, place.field - 1});
    case values::AffectionValue:
        return indexAt(Node{int(Group::Affections), place.index - 1});
    default:
        return {};
    }
}

QModelIndex SaveTreeModel::indexAt(const Node& node) const
{
    QModelIndex found = index(node.group, 0);
    // The validity check matters at each step: an invalid parent means the top level to index(),
    // which would then return a root instead of nothing.
    if (found.isValid() && node.row >= 0)
        found = index(node.row, 0, found);
    if (found.isValid() && node.subrow >= 0)
        found = index(node.subrow, 0, found);
    return found;
}

SaveTreeModel::Node SaveTreeModel::nodeOf(const QModelIndex& index)
{
    const quintptr id = index.internalId();
    return {int(id & NodeMask), int(id >> NodeBits & NodeMask) - 1,
            int(id >> 2 * NodeBits & NodeMask) - 1};
}

Row SaveTreeModel::rowOf(const Node& node)
{
    const auto group = Group(node.group);
    if (node.row < 0)
        return {RowKind::Group, group};
    switch (group) {
    case Group::General:
        return {RowKind::General, group, {values::GeneralValue, node.row + 1, 0}};
    case Group::Affections:
        return {RowKind::Affection, group, {values::AffectionValue, node.row + 1, 0}};
    case Group::Characters:
        break;
    }
    if (node.subrow < 0)
        return {RowKind::Character, group, {values::CharacterValue, node.row + 1, 0}};
    const int32_t field = editable::fieldOfRow(node.subrow);
    return {field == values::SocketsField ? RowKind::Sockets : RowKind::CharacterValue,
            group,
            {values::CharacterValue, node.row + 1, field}};
}

int SaveTreeModel::childCount(const Node& node) const
{
    // Below the roots, only a character's row has children; its value rows are leaves.
    if (node.row >= 0)
        return Group(node.group) == Group::Characters && node.subrow < 0 ? CharacterRows : 0;
    switch (Group(node.group)) {
    case Group::General:
        return m_generalRows;
    case Group::Characters:
        return m_characters;
    case Group::Affections:
        return m_affections;
    }
    return 0;
}

QModelIndex SaveTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    // hasIndex asks rowCount and columnCount, so positions outside the current counts never get an
    // id.
    if (!hasIndex(row, column, parent))
        return {};
    if (!parent.isValid())
        return createIndex(row, column, packed(row, -1, -1));
    const Node above = nodeOf(parent);
    if (above.row < 0)
        return createIndex(row, column, packed(above.group, row, -1));
    return createIndex(row, column, packed(above.group, above.row, row));
}

QModelIndex SaveTreeModel::parent(const QModelIndex& child) const
{
    if (!child.isValid())
        return {};
    const Node node = nodeOf(child);
    // A parent index must carry the parent's own position: a value's parent sits at the
    // character's row, a character's at its root's, which equals the group number.
    if (node.subrow >= 0)
        return createIndex(node.row, 0, packed(node.group, node.row, -1));
    if (node.row >= 0)
        return createIndex(node.group, 0, packed(node.group, -1, -1));
    return {};
}

int SaveTreeModel::rowCount(const QModelIndex& parent) const
{
    // With no save open there are no roots either, so every lookup through index() comes back
    // invalid.
    if (!parent.isValid())
        return m_open ? GroupCount : 0;
    if (parent.column() != 0)
        return 0;
    return childCount(nodeOf(parent));
}

int SaveTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant SaveTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const Row row = rowOf(nodeOf(index));
    switch (role) {
    case Qt::DisplayRole:
        return textOf(row);
    case RowRole:
        return QVariant::fromValue(row);
    default:
        return {};
    }
}

Qt::ItemFlags SaveTreeModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

QString SaveTreeModel::textOf(const Row& row) const
{
    switch (row.kind) {
    case RowKind::Group:
        return nodetexts::groups[std::size_t(row.group)].toString();
    case RowKind::Character:
        // The index counts from 1 and is used in `chars` unshifted, so the first character's row
        // reads element 1.
        return nodetexts::character(row.place.index,
                                    m_document.chars[std::size_t(row.place.index)]);
    default:
        return values::rowText(m_document, row.place);
    }
}

void SaveTreeModel::show(const document::Opened& what)
{
    // The counts change only between begin and end of the reset, which makes views drop their old
    // indexes; changing them elsewhere would leave views with rows that no longer match.
    beginResetModel();
    m_open = what.isOpen;
    const bool marked = what.isOpen && what.markerFound;
    // The general and affection rows need the marker, and the general rows a nonzero moneypos as
    // well; the characters are listed without either.
    m_generalRows = marked && m_document.moneypos != 0 ? GeneralRows : 0;
    m_characters = what.isOpen ? m_document.charcount : 0;
    m_affections = marked ? AffectionCount : 0;
    endResetModel();
}

// The rows of the values the step set, and no other.
void SaveTreeModel::showChanged(const document::Change& change)
{
    // Edits that name no value, and places without a row, are skipped. The display role is enough,
    // since an edit changes a row's text but not what the row stands for.
    for (const editing::Edit* edit : change.edits)
        if (const std::optional<values::ValuePlace> place = edit->valuePlace())
            if (const QModelIndex row = indexOf(*place); row.isValid())
                emit dataChanged(row, row, {Qt::DisplayRole});
}
