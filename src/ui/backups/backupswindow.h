// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "savefile/backups.h"

#include <QDialog>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QTreeView;
namespace backuplist {
class BackupModel;
}

// The backups of the open save, one row each, with what each holds; the
// buttons ask for a comparison or a restore of the chosen one.
class BackupsWindow : public QDialog {
    Q_OBJECT

public:
    explicit BackupsWindow(QWidget* parent);

    // The save's backups as listed now; the chosen row stays where its file does.
    void showBackups(const QString& savename, const backups::BackupList& list);
    // The backups shown, row by row.
    const std::vector<backups::Backup>& backups() const;
    // The backup, its contents read, in the row of its file; nothing where
    // no row shows that file by now.
    void showContents(const backups::Backup& backup);
    // The backup of the chosen row, or none.
    std::optional<backups::Backup> chosenBackup() const;
    // No restore and no comparison while a value or the sockets are edited.
    void setLocked(bool locked);

signals:
    // Each a copy of the row's backup: the list may be made anew while a
    // question about it is open.
    void compareWanted(backups::Backup backup);
    void compareOtherWanted();
    void restoreWanted(backups::Backup backup);

private:
    void build();
    void fitColumns();
    void enableButtons();

    QLabel* m_heading = nullptr;
    QTreeView* m_list = nullptr;
    backuplist::BackupModel* m_model = nullptr;
    QPushButton* m_compare = nullptr;
    QPushButton* m_compareOther = nullptr;
    QPushButton* m_restore = nullptr;
    std::size_t m_unread = 0; // rows whose contents are still to come
    // The width the window gave itself to show the lines whole: while it
    // keeps it, it widens again once the contents are read.
    int m_fittedWidth = -1;
    bool m_locked = false;
};

// As many whole parts of `text` as fit in `width` (each as wide as `advance`
// measures), then "…"; a part ends before a blank or after a "；". The whole
// text where it fits, or where not even its first part does.
QString fitWholeParts(const QString& text, int width,
                      const std::function<int(const QString&)>& advance);
