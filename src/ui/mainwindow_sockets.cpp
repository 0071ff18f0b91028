// The socket panel below the shortened tree.

#include "mainwindow.h"

void TForm1::requipClick() {}
void TForm1::rsoulClick() {}
void TForm1::cmequipClick() {}
void TForm1::btequipClick() {}
void TForm1::btequip2Click() {}
void TForm1::bequipClick() {}
