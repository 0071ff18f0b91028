// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The tree of the open save as a model: 通用 with the money and 宝沙,
// 人物属性 with each character and its values, 好感度 with the affections.
// Every row says what it stands for through RowRole; its text is the
// document's, read when it is shown.

#include "document/opensave.h"
#include "editing/valueplace.h"

#include <QAbstractItemModel>
#include <optional>

namespace savetree {

// The three roots, in their order.
enum class Group { General, Characters, Affections };

enum class RowKind {
    Group,          // a root
    General,        // the money or 宝沙
    Character,      // a character, over its values
    CharacterValue, // one value of a character
    Sockets,        // a character's sockets row, which opens the socket panel
    Affection,
};

// What a row stands for.
struct Row {
    RowKind kind = RowKind::Group;
    Group group = Group::General;
    // The value the row shows; for a character's row, the character alone
    // (its index); nothing for a root.
    values::ValuePlace place{};

    // Whether a double click edits what the row stands for.
    bool isEditable() const { return kind != RowKind::Group && kind != RowKind::Character; }
    // The character of the row, or of the row above it; 0 for none.
    int character() const
    {
        return group == Group::Characters && kind != RowKind::Group ? place.index : 0;
    }
    friend bool operator==(const Row&, const Row&) = default;
};

} // namespace savetree

Q_DECLARE_METATYPE(savetree::Row)

class SaveTreeModel : public QAbstractItemModel {
    Q_OBJECT

public:
    // A savetree::Row.
    static constexpr int RowRole = Qt::UserRole + 1;

    // Shows the rows of every save opened, and each edit of a value in its row.
    SaveTreeModel(document::OpenSave& open, QObject* parent = nullptr);

    // What the row at `index` stands for; nothing for no row.
    static std::optional<savetree::Row> rowAt(const QModelIndex& index);

    QModelIndex groupIndex(savetree::Group group) const;
    // Character k's row, from 1.
    QModelIndex characterIndex(int k) const;
    // The row that shows the value at `place`; none where no row shows it.
    QModelIndex indexOf(const values::ValuePlace& place) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    // Where a row stands: its root, then its row under the root and under
    // that row, -1 where it stands higher.
    struct Node {
        int group = 0;
        int row = -1;
        int subrow = -1;
    };
    static Node nodeOf(const QModelIndex& index);
    static savetree::Row rowOf(const Node& node);
    QModelIndex indexAt(const Node& node) const;
    int childCount(const Node& node) const;
    QString textOf(const savetree::Row& row) const;

    void show(const document::Opened& what);
    void showChanged(const document::Change& change);

    const SaveDocument& m_document;
    // The rows of the save open, counted as it was opened.
    bool m_open = false;
    int m_generalRows = 0;
    int m_characters = 0;
    int m_affections = 0;
};
