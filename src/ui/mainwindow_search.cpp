// The search box and the kind list over the catalogue list.

#include "mainwindow.h"

#include <QKeyEvent>

bool TForm1::esearchKeyPress(QKeyEvent*)
{
    return false;
}
void TForm1::cmkindClick() {}
