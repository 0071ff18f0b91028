// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The edits of the open document, undone and redone one at a time, each
// step written to the log.

#include "edit.h"
#include "savedocument.h"

#include <QKeySequence>
#include <QList>
#include <QUndoStack>
#include <functional>
#include <memory>
#include <vector>

class Log;

// The redo keys: the platform's, and Ctrl+Y where they lack it (X11 gives
// Ctrl+Shift+Z alone).
QList<QKeySequence>
redoKeys(QList<QKeySequence> platform = QKeySequence::keyBindings(QKeySequence::Redo));

class History : public QObject {
    Q_OBJECT

public:
    History(SaveDocument& document, Log& log);

    // What decides whether undo and redo may act now: not while an editor
    // holds an edit the history must not change under it, nor while a line
    // edit's own undo has the keys.
    void setMayAct(std::function<bool()> mayAct) { m_mayAct = std::move(mayAct); }

    // Applies a made edit and puts it on the history.
    void push(std::unique_ptr<editing::Edit> edit);
    // A new document starts a new history.
    void clear();
    // The document has been written into its save as it is now.
    void markSaved();
    // Whether the document holds other edits than when it was opened or
    // last saved: edits its save lacks.
    bool holdsUnsavedEdits() const;
    void undo();
    void redo();
    // The edits the document holds now, oldest first: those made and not undone.
    std::vector<const editing::Edit*> appliedEdits() const;

    // How the document came to change.
    enum class Step { Made, Undone, Redone };

signals:
    // The document changed by an edit, its undo or its redo; the views show
    // it from the document.
    void changed(History::Step step);

private:
    SaveDocument& m_document;
    Log& m_log;
    std::function<bool()> m_mayAct = [] {
        return true;
    };
    QUndoStack m_stack;
};
