// Opening a save into the views, and saving it back: forwards to the
// feature, which keeps the handlers' names.

#include "mainwindow.h"
#include "savecommands.h"

#include <QUndoStack>

void TForm1::breadsaveClick()
{
    m_saves->breadsaveClick();
}

void TForm1::bsaveeditClick()
{
    m_saves->bsaveeditClick();
}

saveloader::LoadResult TForm1::ReadSave(const QString& path)
{
    return m_saves->ReadSave(path);
}

bool TForm1::Saveedit(bool backup)
{
    return m_saves->Saveedit(backup);
}

void TForm1::commandWorksOn(const QString& path)
{
    m_commandFile = path;
}

void TForm1::startHistory()
{
    m_history = std::make_unique<QUndoStack>();
}

void TForm1::inventoryRowClicked()
{
    lvvClick();
}

void TForm1::showInventoryCaption()
{
    m_inventory->setInventoryCaption();
}
