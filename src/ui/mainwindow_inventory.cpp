// SPDX-License-Identifier: GPL-3.0-or-later
// The inventory list, the catalogue list, the count list and the replace
// button: forwards to the feature, which keeps the handlers' names.

#include "inventoryeditor.h"
#include "mainwindow.h"

void TForm1::showtip()
{
    m_inventory->showtip();
}

void TForm1::lvv2Click()
{
    m_inventory->lvv2Click();
}

void TForm1::cnumChange()
{
    m_inventory->cnumChange();
}

void TForm1::lvvClick()
{
    m_inventory->lvvClick();
}

void TForm1::lvvDblClick()
{
    m_inventory->lvvDblClick();
}

void TForm1::lvv2DblClick()
{
    m_inventory->lvv2DblClick();
}

void TForm1::bmodClick()
{
    m_inventory->bmodClick();
}
