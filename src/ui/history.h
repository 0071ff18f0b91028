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
    void undo();
    void redo();
    // The edits the document holds now, oldest first: those made and not undone.
    std::vector<const editing::Edit*> appliedEdits() const;
    // The save now holds the document as it is.
    void markSaved();
    // The edits the document holds and the save does not, oldest first: those
    // made since the last save, or since the open where there was none.
    std::vector<const editing::Edit*> unsavedEdits() const;
    // Whether the document differs from the save by edits: those above, or
    // saved edits it has undone since.
    bool holdsUnsavedEdits() const;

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
    // How many of the edits the document holds, from the oldest, the save holds too.
    int savedEdits() const;

    QUndoStack m_stack;
    // Those the save holds once an edit made below the saved state dropped
    // that state (the stack's clean state is then gone).
    int m_savedBelowLostState = 0;
};
