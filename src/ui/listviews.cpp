// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/listviews.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTreeView>

namespace listviews {
namespace {

// Carries out row operations on a tree view through its model, selection model and scroll bars.
// Row numbers are turned into first-column indexes here, so the list must already have its model.
// Selection and current index are changed by separate calls, and a caller that wants both makes
// both.
QModelIndex rowIndex(const QTreeView* list, int r)
{
    return list->model()->index(r, 0);
}

} // namespace

QModelIndex selectedIndex(const QTreeView* list)
{
    // selectedRows counts a row only when all its columns are selected, which is why selectRow
    // selects with the Rows flag.
    const QModelIndexList rows = list->selectionModel()->selectedRows();
    return rows.isEmpty() ? QModelIndex() : rows.first();
}

int selectedRow(const QTreeView* list)
{
    const QModelIndex row = selectedIndex(list);
    return row.isValid() ? row.row() : -1;
}

void selectRow(QTreeView* list, int r)
{
    list->selectionModel()->select(rowIndex(list, r),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void focusRow(QTreeView* list, int r)
{
    // NoUpdate keeps the selection model from moving the selection along with the current index.
    list->selectionModel()->setCurrentIndex(rowIndex(list, r), QItemSelectionModel::NoUpdate);
}

void bringToTop(QTreeView* list, int r)
{
    list->horizontalScrollBar()->setValue(0);
    list->scrollTo(rowIndex(list, r), QAbstractItemView::PositionAtTop);
}

QRect rowRect(const QTreeView* list, const QModelIndex& row)
{
    const QHeaderView* header = list->header();
    // logicalIndexAt adds the header's offset to the position it gets, so the offset is taken off
    // first. With a length of 400 and an offset of 50, -50 and 349 reach pixels 0 and 399, the
    // outermost columns even when scrolled or reordered.
    const int first = header->logicalIndexAt(-header->offset());
    const int last = header->logicalIndexAt(header->length() - header->offset() - 1);
    return list->visualRect(row.siblingAtColumn(first)) |
           list->visualRect(row.siblingAtColumn(last));
}

void scrollToTop(QTreeView* list)
{
    list->scrollToTop();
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
                // Taking the key keeps the list from acting on it too.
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
