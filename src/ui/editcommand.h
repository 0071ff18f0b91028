// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One edit of the document on the window's undo stack.

#include "edit.h"

#include <QUndoCommand>
#include <memory>

class EditCommand final : public QUndoCommand {
public:
    EditCommand(std::unique_ptr<editing::Edit> edit, SaveDocument& document);

    void undo() override;
    void redo() override;
    const editing::Edit& edit() const { return *m_edit; }

private:
    std::unique_ptr<editing::Edit> m_edit;
    SaveDocument& m_document;
};
