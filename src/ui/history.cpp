// SPDX-License-Identifier: GPL-3.0-or-later
#include "history.h"

#include "editcommand.h"
#include "log.h"

#include <algorithm>

namespace {

// Keeps the document's edits on a QUndoStack, whose index splits applied edits from undone ones
// and whose clean index marks the saved state. When a push destroys that state,
// m_savedBelowLostState takes over the count, and unsavedEdits cuts the applied list by it. Push,
// undo and redo each emit changed once the stack has moved.
const QString UndoneLine = QStringLiteral("撤销 ");
const QString RedoneLine = QStringLiteral("重做 ");

} // namespace

QList<QKeySequence> redoKeys(QList<QKeySequence> platform)
{
    const QKeySequence ctrlY(Qt::CTRL | Qt::Key_Y);
    if (!platform.contains(ctrlY))
        platform.append(ctrlY);
    return platform;
}

History::History(SaveDocument& document, Log& log)
    : m_document(document)
    , m_log(log)
{
}

void History::push(std::unique_ptr<editing::Edit> edit)
{
    // The push drops the undone edits above it: where the saved state was
    // among them, the save holds only those below.
    if (m_stack.cleanIndex() < 0 || m_stack.cleanIndex() > m_stack.index())
        m_savedBelowLostState = savedEdits();
    // The count above must be taken before this push, which resets a dropped clean index to -1.
    // Saved at 5 edits and undone to 3, it is 3; after the push 4 are applied and 1 is unsaved.
    m_stack.push(new EditCommand(std::move(edit), m_document));
    emit changed(Step::Made);
}

std::vector<const editing::Edit*> History::appliedEdits() const
{
    std::vector<const editing::Edit*> edits;
    for (int i = 0; i < m_stack.index(); ++i)
        edits.push_back(&static_cast<const EditCommand*>(m_stack.command(i))->edit());
    return edits;
}

void History::markSaved()
{
    m_stack.setClean();
}

// Edits undone past the save are in the save alone, and unsaved edits in
// the document alone.
int History::savedEdits() const
{
    const int clean = m_stack.cleanIndex();
    return std::min(clean >= 0 ? clean : m_savedBelowLostState, m_stack.index());
}

std::vector<const editing::Edit*> History::unsavedEdits() const
{
    std::vector<const editing::Edit*> edits = appliedEdits();
    // savedEdits is capped at the stack's index, so the erase cannot run past the applied edits.
    edits.erase(edits.begin(), edits.begin() + savedEdits());
    return edits;
}

void History::clear()
{
    m_stack.clear();
    m_savedBelowLostState = 0;
}

bool History::holdsUnsavedEdits() const
{
    return !m_stack.isClean();
}

void History::undo()
{
    if (!m_mayAct() || !m_stack.canUndo())
        return;
    // Read before the undo, since afterwards undoText names the next edit down.
    const QString text = m_stack.undoText();
    m_stack.undo();
    emit changed(Step::Undone);
    m_log.addmsg(UndoneLine + text);
}

void History::redo()
{
    if (!m_mayAct() || !m_stack.canRedo())
        return;
    const QString text = m_stack.redoText();
    m_stack.redo();
    emit changed(Step::Redone);
    m_log.addmsg(RedoneLine + text);
}
