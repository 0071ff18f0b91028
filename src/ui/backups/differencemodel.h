// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The comparison's differences as a model: each group a top-level row, its
// differences its rows, in the order the comparison finds them.

#include "editing/compare.h"
#include "ui/backups/backuptexts.h"

#include <QAbstractItemModel>
#include <QBrush>
#include <array>
#include <vector>

namespace differences {

// The comparison's columns. A column is stated once, in Columns below, in
// this order: its header, the text of its cell, its width.
enum Column : int { Label, Mine, Other };

struct ColumnShown {
    Translatable header;
    QString (*cell)(const compare::Difference& difference);
    int width; // 0: as wide as the view leaves it
};

inline const std::array Columns{
    ColumnShown{backuptexts::LabelColumn,
                [](const compare::Difference& difference) { return difference.label; }, 200},
    ColumnShown{backuptexts::MineColumn,
                [](const compare::Difference& difference) { return difference.mine; }, 150},
    ColumnShown{backuptexts::OtherColumn,
                [](const compare::Difference& difference) { return difference.other; }, 0},
};

// What a row stands for. A group's row: GroupRole, the group it heads
// (QString). A difference's row: DifferenceRole, its compare::Difference.
// Each is empty on the other kind of row.
enum Role : int { GroupRole = Qt::UserRole, DifferenceRole };

class DifferenceModel final : public QAbstractItemModel {
    Q_OBJECT

public:
    // `shownOnly`: the text's brush of a row that cannot be taken.
    DifferenceModel(const QBrush& shownOnly, QObject* parent);

    // The rows anew, at once.
    void setDifferences(const std::vector<compare::Difference>& differences);
    const std::vector<compare::Difference>& all() const { return m_differences; }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    // A group's differences stand together in m_differences.
    struct Group {
        QString name;
        std::size_t first = 0;
        std::size_t count = 0;
    };
    // A difference's row holds its group's number plus one; a group's row 0.
    static constexpr quintptr GroupRow = 0;

    const compare::Difference* differenceAt(const QModelIndex& index) const;
    QVariant groupData(const Group& group, int column, int role) const;
    QVariant differenceData(const compare::Difference& difference, int column, int role) const;

    QBrush m_shownOnly;
    std::vector<compare::Difference> m_differences;
    std::vector<Group> m_groups;
};

} // namespace differences
