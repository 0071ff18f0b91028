// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/comparewindow.h"

#include "savefile/qtpaths.h"
#include "ui/backuptexts.h"
#include "ui/listviews.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Lists the differences between a save and another file as a tree under group rows, and reports by
// signal which of them the user wants taken. showDifferences copies the list into m_differences
// and rebuilds the tree; each difference's row points back into that copy by index, so the two
// must change together. The controls exist only once build has run, so the code that may run
// earlier tests m_list first. Nothing is taken here: takeWanted and takeAllWanted hand the
// differences to whoever is connected.
constexpr QSize WindowSize(560, 420);
constexpr int ColumnWidths[] = {200, 150};
// Each difference's row holds its place in the list; a group's row none.
constexpr int IndexRole = Qt::UserRole;
// A group's row: the group it heads.
constexpr int GroupRole = Qt::UserRole + 1;

// The group of a group's row, or of the row of one of its differences.
QString groupOf(const QTreeWidgetItem* row)
{
    return (row->parent() ? row->parent() : row)->data(0, GroupRole).toString();
}

} // namespace

CompareWindow::CompareWindow(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormCompare"));
    setWindowTitle(backuptexts::CompareTitle);
}

// The controls are made the first time the window is needed: most runs never show it.
void CompareWindow::build()
{
    // m_list doubles as the mark that the controls exist, so a later call adds no second set.
    if (m_list)
        return;
    m_files = new QLabel(this);
    m_list = new QTreeWidget(this);
    m_count = new QLabel(this);
    m_take = new QPushButton(backuptexts::Take, this);
    m_takeAll = new QPushButton(backuptexts::TakeAll, this);
    m_files->setObjectName(QStringLiteral("lbfiles"));
    m_list->setObjectName(QStringLiteral("lvdiff"));
    m_take->setObjectName(QStringLiteral("bttake"));
    m_takeAll->setObjectName(QStringLiteral("bttakeall"));
    m_take->setToolTip(backuptexts::TakeTip);
    m_takeAll->setToolTip(backuptexts::TakeAllTip);
    m_files->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_list->setHeaderLabels(backuptexts::DifferenceColumns);
    m_list->setAllColumnsShowFocus(true);
    m_list->header()->setSectionsMovable(false);
    for (int c = 0; c < int(std::size(ColumnWidths)); ++c)
        m_list->setColumnWidth(c, ColumnWidths[c]);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(m_take, QDialogButtonBox::ActionRole);
    buttons->addButton(m_takeAll, QDialogButtonBox::ActionRole);
    buttons->addButton(backuptexts::Close, QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_files);
    layout->addWidget(m_list);
    layout->addWidget(m_count);
    layout->addWidget(buttons);
    resize(WindowSize);

    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &CompareWindow::enableButtons);
    listviews::clickOnEnter(m_list, m_take);
    connect(m_take, &QPushButton::clicked, this, &CompareWindow::takeChosen);
    // The whole list goes out, differences that cannot be taken included. The empty group names
    // none, where takeChosen names one.
    connect(m_takeAll, &QPushButton::clicked, this,
            [this] { emit takeAllWanted(m_differences, QString()); });
    enableButtons();
}

void CompareWindow::showDifferences(const QString& savename, bool unsavedEdits,
                                    const QString& otherPath,
                                    const std::vector<compare::Difference>& differences)
{
    build();
    using namespace backuptexts;
    // The row chosen stays chosen where it is still there, else its group.
    QString chosenGroup;
    // Stays empty when a group's row was chosen, so that the group's row is chosen again and not
    // one of its labelled rows.
    QString chosenLabel;
    if (const QTreeWidgetItem* chosen = m_list->currentItem()) {
        chosenGroup = groupOf(chosen);
        if (chosen->parent())
            chosenLabel = m_differences[std::size_t(chosen->data(0, IndexRole).toInt())].label;
    }
    // The old rows' indices belong to the old list: the chosen label had to be read before this,
    // and no row may be read between here and the clearing of the tree.
    m_differences = differences;
    // Both names go in with one call: in chained calls a %2 within the first name would be
    // replaced by the second.
    m_files->setText(
        ComparedFiles.arg(fileaccess::shown(savename) + (unsavedEdits ? ThisDocument : QString()),
                          fileaccess::shown(otherPath)));
    m_list->clear();
    QTreeWidgetItem* group = nullptr;
    QTreeWidgetItem* current = nullptr;
    for (std::size_t i = 0; i < m_differences.size(); ++i) {
        const compare::Difference& difference = m_differences[i];
        // Only the previous group is compared, so a group's differences must stand together:
        // groups A, A, B make two group rows, but A, B, A would make three.
        if (!group || groupOf(group) != difference.group) {
            group = new QTreeWidgetItem(m_list, QStringList{difference.group});
            group->setData(0, GroupRole, difference.group);
            group->setFirstColumnSpanned(true);
            group->setExpanded(true);
            if (difference.group == chosenGroup)
                current = group;
        }
        auto* row =
            new QTreeWidgetItem(group, {difference.label, difference.mine, difference.other});
        row->setData(0, IndexRole, int(i));
        if (!difference.takeable()) {
            // The row only looks disabled. It can still be selected, and chosenDifferences then
            // returns nothing for it.
            for (int c = 0; c < row->columnCount(); ++c) {
                row->setForeground(c, palette().brush(QPalette::Disabled, QPalette::Text));
                row->setToolTip(c, difference.whyNotTakeable());
            }
        }
        // Replaces the group's row set above; without a match that row stays the choice.
        if (difference.group == chosenGroup && difference.label == chosenLabel)
            current = row;
    }
    // Chained calls fill the lowest marker first: of 5 differences with 2 that cannot be taken,
    // the text gets 5, then 3.
    m_count->setText(m_differences.empty()
                         ? NoDifferences
                         : DifferenceCount.arg(m_differences.size()).arg(takeable().size()));
    // At first the first difference is chosen, so that Enter takes it.
    if (!current && m_list->topLevelItemCount() > 0)
        current = m_list->topLevelItem(0)->child(0);
    // A group's row is made only along with a first difference, so this is null only for an empty
    // list.
    if (current)
        m_list->setCurrentItem(current);
    // Called outright, since an empty list chooses no row and the selection may send no signal.
    enableButtons();
}

// May come before the controls are made: the flag is kept, and build applies it through
// enableButtons.
void CompareWindow::setLocked(bool locked)
{
    m_locked = locked;
    enableButtons();
}

// Goes by the selection, not the current item, which can exist without being selected.
const QTreeWidgetItem* CompareWindow::chosenRow() const
{
    if (!m_list)
        return nullptr;
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

std::vector<compare::Difference> CompareWindow::chosenDifferences() const
{
    const QTreeWidgetItem* chosen = chosenRow();
    if (!chosen)
        return {};
    if (!chosen->parent())
        return compare::takeableOf(m_differences, groupOf(chosen));
    const compare::Difference& difference =
        m_differences[std::size_t(chosen->data(0, IndexRole).toInt())];
    if (!difference.takeable())
        return {};
    return {difference};
}

// A group's row sends the whole list with the group's name, and the receiver has to narrow it; a
// single row sends itself alone, or nothing when it cannot be taken.
void CompareWindow::takeChosen()
{
    const QTreeWidgetItem* chosen = chosenRow();
    if (chosen && !chosen->parent())
        emit takeAllWanted(m_differences, groupOf(chosen));
    else if (const std::vector<compare::Difference> one = chosenDifferences(); !one.empty())
        emit takeWanted(one.front());
}

std::vector<compare::Difference> CompareWindow::takeable() const
{
    std::vector<compare::Difference> all;
    std::copy_if(m_differences.begin(), m_differences.end(), std::back_inserter(all),
                 [](const compare::Difference& difference) { return difference.takeable(); });
    return all;
}

void CompareWindow::enableButtons()
{
    if (!m_list)
        return;
    m_take->setEnabled(!m_locked && !chosenDifferences().empty());
    m_takeAll->setEnabled(!m_locked && !takeable().empty());
}
