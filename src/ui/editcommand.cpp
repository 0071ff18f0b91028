// SPDX-License-Identifier: GPL-3.0-or-later
#include "editcommand.h"

// Runs an edit through the undo stack, whose push calls redo and so applies it the first time.
EditCommand::EditCommand(std::unique_ptr<editing::Edit> edit, SaveDocument& document)
    : QUndoCommand(edit->text())
    , m_edit(std::move(edit))
    , m_document(document)
{
}

void EditCommand::undo()
{
    m_edit->revert(m_document);
}

void EditCommand::redo()
{
    m_edit->apply(m_document);
}
