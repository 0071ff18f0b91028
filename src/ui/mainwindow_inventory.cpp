// The inventory list, the catalogue list, the count list and the replace button.

#include "mainwindow.h"

void TForm1::lvvClick() {}
void TForm1::lvvDblClick() {}
void TForm1::lvv2Click() {}
void TForm1::lvv2DblClick() {}
void TForm1::cnumChange() {}
void TForm1::bmodClick() {}
