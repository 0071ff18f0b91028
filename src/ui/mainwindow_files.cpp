// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a save into the views, and saving it back: forwards to the
// feature, which keeps the handlers' names.

#include "mainwindow.h"
#include "savecommands.h"
#include "savedrop.h"
#include "ui_mainwindow.h"

#include <QAction>

void TForm1::addFileActions()
{
    const auto press = [this](QPushButton* button, QKeySequence::StandardKey keys,
                              const QString& use, void (TForm1::*handler)()) {
        auto* action = new QAction(this);
        action->setShortcuts(keys);
        button->setToolTip(QStringLiteral("%1 (%2)").arg(
            use, action->shortcut().toString(QKeySequence::NativeText)));
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        connect(action, &QAction::triggered, this, [this, button, run = command(handler)] {
            if (button->isEnabled())
                run();
        });
    };
    press(ui->breadsave, QKeySequence::Open, QStringLiteral("打开一个存档文件"),
          &TForm1::breadsaveClick);
    press(ui->bsaveedit, QKeySequence::Save, QStringLiteral("把修改写回存档，可先备份旧档"),
          &TForm1::bsaveeditClick);
}

// A save dropped on the window opens as one chosen in the dialog does, and
// only while the dialog could be asked for.
void TForm1::takeDroppedSaves()
{
    new SaveDrop(
        this, [this] { return ui->breadsave->isEnabled(); },
        [this](const QString& path) {
            runCommand([this, &path] { m_saves->openDroppedSave(path); });
        });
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

void TForm1::inventoryRowClicked()
{
    lvvClick();
}

void TForm1::showInventoryCaption()
{
    m_inventory->setInventoryCaption();
}
