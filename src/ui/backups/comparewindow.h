// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editing/compare.h"

#include <QDialog>

class QLabel;
class QModelIndex;
class QPushButton;
class QTreeView;
namespace differences {
class DifferenceModel;
}

// The differences of the open document from another save, grouped as the
// tree groups them; the buttons ask for the chosen ones, or all, to be taken
// into the open document.
class CompareWindow : public QDialog {
    Q_OBJECT

public:
    explicit CompareWindow(QWidget* parent);

    // The differences of the document from the save at `otherPath`;
    // `unsavedEdits`: the document holds edits its save lacks.
    void showDifferences(const QString& savename, bool unsavedEdits, const QString& otherPath,
                         const std::vector<compare::Difference>& differences);
    // No taking across while a value or the sockets are edited.
    void setLocked(bool locked);

signals:
    // The chosen row's difference.
    void takeWanted(const compare::Difference& difference);
    // Every takeable difference of `group`, or of all when it is empty, as
    // one take.
    void takeAllWanted(const std::vector<compare::Difference>& differences, const QString& group);

private:
    // The row chosen, a group's or a difference's; invalid before one is.
    QModelIndex chosenRow() const;
    // The row of the group `group`, or of its difference `label`; invalid
    // where the list has none.
    QModelIndex rowOf(const QString& group, const QString& label) const;
    // The chosen difference, or every one of the chosen group.
    std::vector<compare::Difference> chosenDifferences() const;
    std::vector<compare::Difference> takeable() const;
    void takeChosen();
    void build();
    void enableButtons();

    QLabel* m_files = nullptr;
    QTreeView* m_list = nullptr;
    differences::DifferenceModel* m_model = nullptr;
    QLabel* m_count = nullptr;
    QPushButton* m_take = nullptr;
    QPushButton* m_takeAll = nullptr;
    bool m_locked = false;
};
