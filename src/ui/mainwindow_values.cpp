// The in-place number editor beside a row of the tree.

#include "mainwindow.h"

#include <QKeyEvent>

void TForm1::tvvDblClick() {}
bool TForm1::Edit1KeyPress(QKeyEvent*)
{
    return false;
}
void TForm1::BtokClick() {}
void TForm1::btcancelClick() {}
