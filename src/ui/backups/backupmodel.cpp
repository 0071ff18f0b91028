// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/backups/backupmodel.h"

#include "savefile/qtpaths.h"

#include <QLocale>

namespace backuplist {

// Turns a list of backups into the rows and cells of a table model. setBackups replaces the rows
// in one reset and builds a hash from path to row; setBackup finds a row through that hash and
// renews it in place. data takes a cell's text from the function its column names in Columns, and
// hands out the whole backup under BackupRole. The vector and the hash must describe the same
// rows.
QString fileText(const backups::Backup& backup)
{
    return fileaccess::shown(backup.fileName);
}

// The time and the size where the system described the file, else nothing.
QString modifiedText(const backups::Backup& backup)
{
    // The C locale keeps the text the same whatever the user's locale; only the time zone is
    // local.
    return backup.described
               ? QLocale::c().toString(backup.modified.toLocalTime(), backuptexts::TimeFormat)
               : QString();
}

QString sizeText(const backups::Backup& backup)
{
    return backup.described ? backuptexts::SizeInBytes.arg(backup.size) : QString();
}

BackupModel::BackupModel(const QBrush& notASave, QObject* parent)
    : QAbstractTableModel(parent)
    , m_notASave(notASave)
{
}

void BackupModel::setBackups(const std::vector<backups::Backup>& backups)
{
    beginResetModel();
    m_backups = backups;
    // Paths of the former list must go, or rowOf could give a row past the end of the new one.
    m_rows.clear();
    m_rows.reserve(qsizetype(m_backups.size()));
    for (std::size_t r = 0; r < m_backups.size(); ++r)
        m_rows.insert(m_backups[r].path, r);
    endResetModel();
}

std::optional<std::size_t> BackupModel::rowOf(const QString& path) const
{
    // A lookup with a default would give 0, a real row, for an unknown path.
    const auto found = m_rows.constFind(path);
    return found == m_rows.cend() ? std::nullopt : std::optional<std::size_t>(*found);
}

bool BackupModel::setBackup(const backups::Backup& backup)
{
    const std::optional<std::size_t> row = rowOf(backup.path);
    if (!row)
        return false;
    // The path is the one looked up, so the hash stays right; dataChanged, unlike a reset, leaves
    // the view's selection alone.
    m_backups[*row] = backup;
    const int r = int(*row);
    emit dataChanged(index(r, 0), index(r, columnCount() - 1));
    return true;
}

int BackupModel::rowCount(const QModelIndex& parent) const
{
    // Rows have no children: a tree view asks this of each row too.
    return parent.isValid() ? 0 : int(m_backups.size());
}

int BackupModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(Columns.size());
}

// The contents of a backup that is no save are greyed; the whole line shows
// as the contents' tip, the column being often too narrow for it.
QVariant BackupModel::data(const QModelIndex& index, int role) const
{
    // Keeps the row and column within the vector and Columns, which are indexed unchecked below.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const backups::Backup& backup = m_backups[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return Columns[std::size_t(index.column())].cell(backup);
    case Qt::ToolTipRole:
        return index.column() == Contents ? QVariant(backup.summary) : QVariant();
    case Qt::ForegroundRole:
        return index.column() == Contents && !backup.isSave() ? QVariant(m_notASave) : QVariant();
    case BackupRole:
        return QVariant::fromValue(backup);
    default:
        return {};
    }
}

QVariant BackupModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columnCount())
        return {};
    return Columns[std::size_t(section)].header.toString();
}

Qt::ItemFlags BackupModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

} // namespace backuplist
