// SPDX-License-Identifier: GPL-3.0-or-later
// The in-place number editor beside a row of the tree: forwards to the
// feature, which keeps the handlers' names.

#include "mainwindow.h"
#include "ui_mainwindow.h"
#include "valueeditor.h"

void TForm1::tvvDblClick()
{
    m_values->tvvDblClick();
}

bool TForm1::Edit1KeyPress(QKeyEvent* event)
{
    return m_values->Edit1KeyPress(event);
}

void TForm1::BtokClick()
{
    m_values->BtokClick();
}

void TForm1::btcancelClick()
{
    m_values->btcancelClick();
}

// While a value or the sockets are edited, no other row is chosen and no file
// opened or saved. Afterwards the keys go on from the row that was edited.
void TForm1::lockTreeAndFiles(bool locked)
{
    for (QWidget* control : std::initializer_list<QWidget*>{ui->tvv, ui->breadsave, ui->bsaveedit})
        control->setEnabled(!locked);
    if (!locked)
        ui->tvv->setFocus(Qt::OtherFocusReason);
}

void TForm1::openSocketPanel(const QTreeWidgetItem* node)
{
    m_sockets->openSocketPanel(node);
}
