// SPDX-License-Identifier: GPL-3.0-or-later
#include "editcommand.h"

// Carries one edit on the undo stack and refreshes the views after later steps; the base
// initialises first, so the text is read before the edit moves.
EditCommand::EditCommand(std::unique_ptr<editing::Edit> edit, SaveDocument& document,
                         std::function<void(bool undone)> show)
    : QUndoCommand(edit->text())
    , m_edit(std::move(edit))
    , m_document(document)
    , m_show(std::move(show))
{
}

void EditCommand::undo()
{
    m_edit->revert(m_document);
    m_show(true);
}

void EditCommand::redo()
{
    m_edit->apply(m_document);
    // The exchange yields the old flag: false for the push's own redo, true afterwards.
    if (std::exchange(m_pushed, true))
        m_show(false);
}
