// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One edit of the document on the window's undo stack.

#include "edit.h"

#include <QUndoCommand>
#include <functional>
#include <memory>

class EditCommand final : public QUndoCommand {
public:
    // `show` brings the views in line with the document after an undo
    // (true) or a redo (false). The first redo, which the push makes, applies
    // the edit alone: the command that made it shows it as it always has.
    EditCommand(std::unique_ptr<editing::Edit> edit, SaveDocument& document,
                std::function<void(bool undone)> show);

    void undo() override;
    void redo() override;

private:
    std::unique_ptr<editing::Edit> m_edit;
    SaveDocument& m_document;
    std::function<void(bool undone)> m_show;
    bool m_pushed = false;
};
