// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo of the document's edits.

#include "history.h"
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include <QAction>

namespace {

// The platform's redo keys, and Ctrl+Y where they lack it.
QList<QKeySequence> redoKeys()
{
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Redo);
    const QKeySequence ctrlY(Qt::CTRL | Qt::Key_Y);
    if (!keys.contains(ctrlY))
        keys.append(ctrlY);
    return keys;
}

} // namespace

void TForm1::addUndoActions()
{
    m_undoAction = new QAction(this);
    m_undoAction->setShortcuts(QKeySequence::Undo);
    m_redoAction = new QAction(this);
    m_redoAction->setShortcuts(redoKeys());
    for (QAction* action : {m_undoAction, m_redoAction}) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
    connect(m_undoAction, &QAction::triggered, this, command(&TForm1::undoClick));
    connect(m_redoAction, &QAction::triggered, this, command(&TForm1::redoClick));
}

void TForm1::undoClick()
{
    m_history->undo();
}

void TForm1::redoClick()
{
    m_history->redo();
}
