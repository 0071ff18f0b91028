// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/listviews.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTreeWidget>

namespace listviews {
namespace {

QModelIndex rowIndex(const QTreeView* list, int r)
{
    return list->model()->index(r, 0);
}

} // namespace

int selectedRow(const QTreeView* list)
{
    const QModelIndexList rows = list->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void selectRow(QTreeView* list, int r)
{
    list->selectionModel()->select(rowIndex(list, r),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void focusRow(QTreeView* list, int r)
{
    list->selectionModel()->setCurrentIndex(rowIndex(list, r), QItemSelectionModel::NoUpdate);
}

void bringToTop(QTreeView* list, int r)
{
    list->horizontalScrollBar()->setValue(0);
    list->scrollTo(rowIndex(list, r), QAbstractItemView::PositionAtTop);
}

void scrollToTop(QTreeView* list)
{
    list->scrollToTop();
}

QTreeWidgetItem* checkableRow(const QStringList& texts, Qt::CheckState checked)
{
    auto* row = new QTreeWidgetItem(texts);
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setCheckState(0, checked);
    return row;
}

namespace {

class EnterClicks final : public QObject {
public:
    EnterClicks(QTreeView* list, QAbstractButton* button)
        : QObject(list)
        , m_button(button)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                m_button->click();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QAbstractButton* m_button;
};

} // namespace

void clickOnEnter(QTreeView* list, QAbstractButton* button)
{
    list->installEventFilter(new EnterClicks(list, button));
    QObject::connect(list, &QAbstractItemView::doubleClicked, button, &QAbstractButton::click);
}

} // namespace listviews
