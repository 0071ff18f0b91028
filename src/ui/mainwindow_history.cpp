// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo of the document's edits.

#include "editcommand.h"
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QUndoStack>

namespace {

const QString UndoneLine = QStringLiteral("撤销 ");
const QString RedoneLine = QStringLiteral("重做 ");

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
    m_history = std::make_unique<QUndoStack>();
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

// A line edit keeps its own text undo, and an open editor or socket panel
// holds an edit that the history must not change under it.
bool TForm1::mayUndo() const
{
    const QWidget* focused = QApplication::focusWidget();
    if (focused == ui->esearch || focused == ui->Edit1)
        return false;
    return ui->Edit1->isHidden() && ui->requip->isHidden();
}

void TForm1::undoClick()
{
    if (!mayUndo() || !m_history->canUndo())
        return;
    const QString text = m_history->undoText();
    m_history->undo();
    addmsg(UndoneLine + text);
}

void TForm1::redoClick()
{
    if (!mayUndo() || !m_history->canRedo())
        return;
    const QString text = m_history->redoText();
    m_history->redo();
    addmsg(RedoneLine + text);
}

void TForm1::push(std::unique_ptr<editing::Edit> edit, std::function<void(bool undone)> show)
{
    m_history->push(new EditCommand(std::move(edit), m_document, std::move(show)));
}
