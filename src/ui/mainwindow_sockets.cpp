// SPDX-License-Identifier: GPL-3.0-or-later
// The socket panel below the shortened tree: forwards to the feature, which
// keeps the handlers' names.

#include "mainwindow.h"
#include "socketpanel.h"

void TForm1::requipClick()
{
    m_sockets->requipClick();
}

void TForm1::rsoulClick()
{
    m_sockets->rsoulClick();
}

void TForm1::cmequipClick()
{
    m_sockets->cmequipClick();
}

void TForm1::btequipClick()
{
    m_sockets->btequipClick();
}

void TForm1::btequip2Click()
{
    m_sockets->btequip2Click();
}

void TForm1::bequipClick()
{
    m_sockets->bequipClick();
}
