// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/backups/comparewindow.h"

#include "savefile/qtpaths.h"
#include "ui/backups/backuptexts.h"
#include "ui/backups/differencemodel.h"
#include "ui/listviews.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Shows the differences in a two-level tree and turns the chosen row into a request to take them;
// the document itself is never changed here. showDifferences makes the controls on first use,
// hands the differences to the model, brings the earlier choice back and then sets the buttons. A
// click emits takeWanted for one difference or takeAllWanted for a group or for all. The lock and
// the choice both feed enableButtons, so whatever changes either of them must end there.
constexpr QSize WindowSize(560, 420);

// The group a row stands for: a group's row's own, a difference's row's its group's.
QString groupOf(const QModelIndex& row)
{
    // A difference's row answers GroupRole with an invalid value, and that is how the two kinds of
    // row are told apart here and in the methods below.
    if (const QVariant group = row.data(differences::GroupRole); group.isValid())
        return group.toString();
    return row.data(differences::DifferenceRole).value<compare::Difference>().group;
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
    // m_list also serves as the mark that the controls exist; chosenRow and enableButtons test it,
    // since setLocked can come before the window was ever filled.
    if (m_list)
        return;
    m_files = new QLabel(this);
    m_list = new QTreeView(this);
    // The brush for rows that cannot be taken is read from the palette once, here. The model
    // belongs to the list and goes with it.
    m_model = new differences::DifferenceModel(palette().brush(QPalette::Disabled, QPalette::Text),
                                               m_list);
    m_count = new QLabel(this);
    m_take = new QPushButton(backuptexts::Take, this);
    m_takeAll = new QPushButton(backuptexts::TakeAll, this);
    m_files->setObjectName(QStringLiteral("lbfiles"));
    m_list->setObjectName(QStringLiteral("lvdiff"));
    m_list->setAccessibleName(tr("不同之处"));
    m_take->setObjectName(QStringLiteral("bttake"));
    m_takeAll->setObjectName(QStringLiteral("bttakeall"));
    m_take->setToolTip(backuptexts::TakeTip);
    m_takeAll->setToolTip(backuptexts::TakeAllTip);
    m_files->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Must come before the connection to selectionModel() below: setModel gives the view a new
    // selection model, and a connection to the former one would hear nothing.
    m_list->setModel(m_model);
    m_list->setAllColumnsShowFocus(true);
    // As a list of items: the headers are no buttons.
    m_list->header()->setSectionsClickable(false);
    m_list->header()->setSectionsMovable(false);
    // A width of 0 is skipped, which leaves that column to the view: 200 and 150 are set for the
    // first two, and the last one stretches over the rest.
    for (std::size_t c = 0; c < differences::Columns.size(); ++c)
        if (const int width = differences::Columns[c].width; width > 0)
            m_list->setColumnWidth(int(c), width);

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
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CompareWindow::enableButtons);
    listviews::clickOnEnter(m_list, m_take);
    connect(m_take, &QPushButton::clicked, this, &CompareWindow::takeChosen);
    // An empty group name asks for the differences of all groups.
    connect(m_takeAll, &QPushButton::clicked, this,
            [this] { emit takeAllWanted(m_model->all(), QString()); });
    enableButtons();
}

void CompareWindow::showDifferences(const QString& savename, bool unsavedEdits,
                                    const QString& otherPath,
                                    const std::vector<compare::Difference>& differences)
{
    build();
    using namespace backuptexts;
    // The row chosen stays chosen where it is still there, else its group.
    const QModelIndex chosen = m_list->currentIndex();
    // The group and label are copied out before the model is reset, because the reset makes the
    // index `chosen` invalid. For a group's row the label comes out empty.
    const QString chosenGroup = chosen.isValid() ? groupOf(chosen) : QString();
    const QString chosenLabel =
        chosen.data(differences::DifferenceRole).value<compare::Difference>().label;
    m_files->setText(
        ComparedFiles.arg(fileaccess::shown(savename) + (unsavedEdits ? ThisDocument : QString()),
                          fileaccess::shown(otherPath)));
    m_model->setDifferences(differences);
    // The reset drops the spans and the expanded state, so both are set again for every new list.
    // Without the span a group's name would be cut off at the first column's width.
    for (int g = 0; g < m_model->rowCount(); ++g)
        m_list->setFirstColumnSpanned(g, {}, true);
    m_list->expandAll();
    m_count->setText(differences.empty()
                         ? NoDifferences
                         : DifferenceCount.arg(differences.size()).arg(takeable().size()));
    // After a difference was taken its label is usually gone, and rowOf then gives its group; when
    // the group is gone too, the index is invalid and the first difference is chosen.
    QModelIndex current = rowOf(chosenGroup, chosenLabel);
    // At first the first difference is chosen, so that Enter takes it.
    if (!current.isValid() && m_model->rowCount() > 0)
        current = m_model->index(0, 0, m_model->index(0, 0));
    if (current.isValid())
        m_list->setCurrentIndex(current);
    // Needed even though a change of selection does the same: a model reset clears the selection
    // without a signal, and an empty list gets no new current row.
    enableButtons();
}

QModelIndex CompareWindow::rowOf(const QString& group, const QString& label) const
{
    for (int g = 0; g < m_model->rowCount(); ++g) {
        const QModelIndex groupRow = m_model->index(g, 0);
        if (groupRow.data(differences::GroupRole).toString() != group)
            continue;
        // Starts from the group's own row, so a label that is no longer there still leads to the
        // group. If several differences share the label, the last one is found.
        QModelIndex found = groupRow;
        for (int r = 0; r < m_model->rowCount(groupRow); ++r) {
            const QModelIndex row = m_model->index(r, 0, groupRow);
            if (row.data(differences::DifferenceRole).value<compare::Difference>().label == label)
                found = row;
        }
        return found;
    }
    return {};
}

void CompareWindow::setLocked(bool locked)
{
    // The state is kept even before the controls exist; build() ends with enableButtons and so
    // picks it up.
    m_locked = locked;
    enableButtons();
}

QModelIndex CompareWindow::chosenRow() const
{
    if (!m_list)
        return {};
    // selectedRows gives the index in the first column, and only for rows selected over their
    // whole width.
    const QModelIndexList selected = m_list->selectionModel()->selectedRows();
    return selected.isEmpty() ? QModelIndex() : selected.first();
}

std::vector<compare::Difference> CompareWindow::chosenDifferences() const
{
    // With no row chosen the index is invalid, both roles come back invalid and the result is
    // empty.
    const QModelIndex chosen = chosenRow();
    // A group stands for only those of its differences that can be taken, so a group without any
    // gives an empty list and leaves the button disabled.
    if (const QVariant group = chosen.data(differences::GroupRole); group.isValid())
        return compare::takeableOf(m_model->all(), group.toString());
    const QVariant difference = chosen.data(differences::DifferenceRole);
    if (!difference.isValid() || !difference.value<compare::Difference>().takeable())
        return {};
    return {difference.value<compare::Difference>()};
}

void CompareWindow::takeChosen()
{
    // A group is sent by name with the whole list, to be taken as one; a single difference is sent
    // by itself, and one that cannot be taken sends nothing.
    if (const QVariant group = chosenRow().data(differences::GroupRole); group.isValid())
        emit takeAllWanted(m_model->all(), group.toString());
    else if (const std::vector<compare::Difference> one = chosenDifferences(); !one.empty())
        emit takeWanted(one.front());
}

std::vector<compare::Difference> CompareWindow::takeable() const
{
    std::vector<compare::Difference> all;
    // all() returns a reference, so begin and end belong to the same vector; if it returned a
    // copy, they would not.
    std::copy_if(m_model->all().begin(), m_model->all().end(), std::back_inserter(all),
                 [](const compare::Difference& difference) { return difference.takeable(); });
    return all;
}

void CompareWindow::enableButtons()
{
    if (!m_list)
        return;
    // Enabled exactly when takeChosen would have something to send.
    m_take->setEnabled(!m_locked && !chosenDifferences().empty());
    m_takeAll->setEnabled(!m_locked && !takeable().empty());
}
