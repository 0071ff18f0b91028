// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The backups of the open save as a model: one row each, by number.

#include "savefile/backups.h"
#include "ui/backups/backuptexts.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QHash>
#include <array>
#include <optional>
#include <vector>

namespace backuplist {

// The list's columns. A column is stated once, in Columns below, in this
// order: its header and the text of its cell.
enum Column : int { File, Modified, Size, Contents };

struct ColumnShown {
    Translatable header;
    QString (*cell)(const backups::Backup& backup);
};

QString fileText(const backups::Backup& backup);
QString modifiedText(const backups::Backup& backup);
QString sizeText(const backups::Backup& backup);

inline const std::array Columns{
    ColumnShown{backuptexts::FileColumn, fileText},
    ColumnShown{backuptexts::ModifiedColumn, modifiedText},
    ColumnShown{backuptexts::SizeColumn, sizeText},
    ColumnShown{backuptexts::ContentsColumn,
                [](const backups::Backup& backup) {
                    return backup.summary;
                }},
};

// What a row stands for: BackupRole, its backups::Backup, in every column.
enum Role : int { BackupRole = Qt::UserRole };

class BackupModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    // `notASave`: the brush of the contents of a backup that is no save.
    BackupModel(const QBrush& notASave, QObject* parent);

    // The rows anew, at once.
    void setBackups(const std::vector<backups::Backup>& backups);
    // The row of the backup at that path shows it as it is now; false where
    // no row shows that file.
    bool setBackup(const backups::Backup& backup);
    const std::vector<backups::Backup>& backups() const { return m_backups; }
    // The row of the backup at that path, or none.
    std::optional<std::size_t> rowOf(const QString& path) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QBrush m_notASave;
    std::vector<backups::Backup> m_backups;
    QHash<QString, std::size_t> m_rows; // by path
};

} // namespace backuplist
