// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The operations the commands ask of a report list: a row is a top-level row
// of a tree view. Selecting a row and focusing it (the current index) are
// apart, as the commands need them.

#include <QModelIndex>
#include <QRect>

class QAbstractButton;
class QTreeView;

namespace listviews {

// The selected row's first cell, or none.
QModelIndex selectedIndex(const QTreeView* list);
// The selected row, or -1.
int selectedRow(const QTreeView* list);
// Selects row r alone; the focused row stays.
void selectRow(QTreeView* list, int r);
// Makes row r the focused row; the selection stays.
void focusRow(QTreeView* list, int r);
// Scrolls so that row r is the topmost visible row, as far as the list can.
void bringToTop(QTreeView* list, int r);
// The rectangle of row `row` across the visible columns, in the viewport.
QRect rowRect(const QTreeView* list, const QModelIndex& row);
// Scrolls to the very top; the horizontal position stays.
void scrollToTop(QTreeView* list);
// Enter on the list, like a double click on its row, clicks the button.
void clickOnEnter(QTreeView* list, QAbstractButton* button);

} // namespace listviews
