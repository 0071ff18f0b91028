// Opening a save into the views, and saving it back: forwards to the
// feature, which keeps the handlers' names.

#include "mainwindow.h"
#include "savecommands.h"
#include "ui_mainwindow.h"

#include <QAction>
#include <QUndoStack>

void TForm1::addFileActions()
{
    const auto press = [this](QPushButton* button, QKeySequence::StandardKey keys,
                              void (TForm1::*handler)()) {
        auto* action = new QAction(this);
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        connect(action, &QAction::triggered, this, [this, button, run = command(handler)] {
            if (button->isEnabled())
                run();
        });
    };
    press(ui->breadsave, QKeySequence::Open, &TForm1::breadsaveClick);
    press(ui->bsaveedit, QKeySequence::Save, &TForm1::bsaveeditClick);
}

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
