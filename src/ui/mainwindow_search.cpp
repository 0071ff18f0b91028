// SPDX-License-Identifier: GPL-3.0-or-later
// The search box and the kind list over the catalogue list: forwards to the
// feature, which keeps the handlers' names.

#include "cataloguesearch.h"
#include "mainwindow.h"

bool TForm1::esearchKeyPress(QKeyEvent* event)
{
    return m_search->esearchKeyPress(event);
}

void TForm1::bsbClick()
{
    m_search->bsbClick();
}

void TForm1::searchs()
{
    m_search->searchs();
}

void TForm1::cmkindClick()
{
    m_search->cmkindClick();
}

void TForm1::catalogueRowChosen()
{
    lvv2Click();
}
