// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The operations the commands ask of a report list: a row is a top-level item
// of a QTreeWidget. Selecting a row and focusing it (the current index) are
// apart, as the commands need them.

#include <QStringList>
#include <Qt>

class QAbstractButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace listviews {

// The selected row, or -1.
int selectedRow(const QTreeWidget* list);
// Selects row r alone; the focused row stays.
void selectRow(QTreeWidget* list, int r);
// Makes row r the focused row; the selection stays.
void focusRow(QTreeWidget* list, int r);
// Scrolls so that row r is the topmost visible row, as far as the list can.
void bringToTop(QTreeWidget* list, int r);
// Scrolls to the very top; the horizontal position stays.
void scrollToTop(QTreeWidget* list);
// A new row with these texts and a check box in its first column.
QTreeWidgetItem* checkableRow(const QStringList& texts, Qt::CheckState checked);
// Enter on the list, like a double click on its row, clicks the button.
void clickOnEnter(QTreeWidget* list, QAbstractButton* button);

} // namespace listviews
