// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/opensave.h"

#include "savefile/qtpaths.h"

#include <QUndoCommand>
#include <algorithm>

namespace document {
namespace {

// One edit of the document on the undo stack; the entries' names follow it
// both ways.
class EditCommand final : public QUndoCommand {
public:
    // `made`: the document holds the edit already, which the push then
    // leaves as it is.
    EditCommand(std::unique_ptr<editing::Edit> edit, SaveDocument& document,
                inventory::EntryNames& names, bool made)
        : QUndoCommand(edit->text())
        , m_edit(std::move(edit))
        , m_document(document)
        , m_names(names)
        , m_made(made)
    {
    }

    void undo() override
    {
        m_edit->revert(m_document);
        m_names.putBack(m_replaced);
    }
    void redo() override
    {
        if (!std::exchange(m_made, false))
            m_edit->apply(m_document);
        m_replaced = m_names.name(*m_edit);
    }
    const editing::Edit& edit() const { return *m_edit; }

private:
    std::unique_ptr<editing::Edit> m_edit;
    SaveDocument& m_document;
    inventory::EntryNames& m_names;
    inventory::EntryNames::Replaced m_replaced;
    bool m_made;
};

const editing::Edit& editAt(const QUndoStack& stack, int index)
{
    return static_cast<const EditCommand*>(stack.command(index))->edit();
}

Change changeOf(Step step, const editing::Edit& edit)
{
    return {step, edit.changes()};
}

} // namespace

OpenSave::OpenSave(fileaccess::FileSystem& files, const Catalogue& catalogue)
    : m_files(files)
    , m_catalogue(catalogue)
{
    connect(&m_watcher, &SaveWatcher::saveChanged, this, &OpenSave::changedOnDisk);
    connect(&m_watcher, &SaveWatcher::saveLost, this, &OpenSave::lostOnDisk);
}

OpenSave::~OpenSave() = default;

// ---- Reading

// What the file does not set stays as the document before it had it, its
// name among it: a failed read keeps the old name for a reload.
saveloader::LoadResult OpenSave::open(const QString& path)
{
    saveloader::LoadResult read = saveloader::loadSave(m_files, path, std::move(m_document));
    if (read.status == saveloader::LoadStatus::Loaded)
        read.document.savename = path;
    takeRead(read);
    tellOpened(read);
    return read;
}

Reopened OpenSave::reopenAndRedo(const QString& path)
{
    Reopened reopened;
    reopened.read = saveloader::loadSave(m_files, path, SaveDocument(m_document));
    if (reopened.read.status != saveloader::LoadStatus::Loaded) {
        reopened.read = open(path);
        return reopened;
    }
    // The save with the edits remade becomes the document; each edit goes
    // on the history as made.
    editing::Redone redone = editing::remadeInOrder(
        unsavedEdits(), std::move(reopened.read.document), m_catalogue, savewriter::writesItemList);
    reopened.read.document = std::move(redone.document);
    reopened.read.document.savename = path;
    takeRead(reopened.read);
    // The views show the save once, with the edits remade.
    for (editing::Remade& made : redone.remade) {
        reopened.remadeLines.push_back(made.logLine);
        putOnTheStack(std::move(made.edit), Made::Already);
    }
    tellOpened(reopened.read);
    reopened.remade = int(redone.remade.size());
    reopened.skipped = std::move(redone.skipped);
    return reopened;
}

void OpenSave::takeRead(saveloader::LoadResult& read)
{
    // The history belongs to the document that the read replaces, even when it fails.
    m_stack.clear();
    m_names.clear();
    m_savedBelowLostState = 0;
    m_open = read.status == saveloader::LoadStatus::Loaded;
    m_document = std::move(read.document);
    read.document = {};
}

void OpenSave::tellOpened(const saveloader::LoadResult& read)
{
    emit opened({m_open, m_open && read.markerFound, m_open ? read.droppedEntries : 0});
    // A write between the read and now is told as any other.
    if (m_open)
        m_watcher.watch(path());
    else
        m_watcher.stop();
}

// ---- Writing

savewriter::SaveResult OpenSave::checkSave() const
{
    return savewriter::checkSave(m_files, m_document, m_document.savename);
}

savewriter::SaveResult OpenSave::save(bool backup)
{
    savewriter::SaveResult result =
        savewriter::writeSave(m_files, m_document, m_document.savename, backup);
    savewriter::keepWhatWasWritten(m_document, result);
    // The whole image is under the save's name, even where the old file
    // could not be put back.
    if (result.status == savewriter::SaveStatus::Saved ||
        result.status == savewriter::SaveStatus::Stranded)
        markSaved();
    emit saveEnded();
    return result;
}

restore::RestoreResult OpenSave::restore(const backups::Backup& backup)
{
    restore::RestoreResult result =
        restore::restoreBackup(m_files, m_document, m_document.savename, backup);
    savewriter::keepWhatWasWritten(m_document, result.steps);
    return result;
}

bool OpenSave::holdsTheBackup(const restore::RestoreResult& result)
{
    return result.status == restore::RestoreStatus::Restored ||
           result.steps.status == savewriter::SaveStatus::Stranded;
}

// ---- The save compared with

saveloader::LoadResult OpenSave::compareWith(const QString& path)
{
    saveloader::LoadResult read = saveloader::loadSave(m_files, path);
    if (read.status == saveloader::LoadStatus::Loaded) {
        m_comparedPath = path;
        m_compared = std::move(read.document);
        m_comparedValues.reset();
        read.document = {};
    }
    return read;
}

// A file larger than a file of values may be is refused before it is read.
std::optional<QString> OpenSave::compareWithValues(const QString& path)
{
    fileaccess::Status status;
    const auto file = m_files.openShared(fileaccess::toPath(path), status);
    if (!file)
        return fileaccess::reasonText(status);
    if (const std::optional<valuesfile::Refusal> refused = valuesfile::refusedBySize(file->size()))
        return refused->reason;
    QByteArray text(qsizetype(file->size()), Qt::Uninitialized);
    if (status = file->readAt(0, text.data(), std::size_t(text.size())); !status)
        return fileaccess::reasonText(status);
    return compareWithValuesText(text, path);
}

std::optional<QString> OpenSave::compareWithValuesText(const QByteArray& text, const QString& from)
{
    auto read = valuesfile::read(text);
    if (const auto* refused = std::get_if<valuesfile::Refusal>(&read))
        return refused->reason;
    m_comparedPath = from;
    m_comparedValues = std::move(std::get<valuesfile::Values>(read));
    return std::nullopt;
}

std::vector<compare::Difference> OpenSave::differences() const
{
    if (m_comparedPath.isEmpty())
        return {};
    if (m_comparedValues) {
        const valuesfile::Values& values = *m_comparedValues;
        return compare::differences(
            m_document, valuesfile::overlaid(m_document, values), m_catalogue, [&values](int k) {
                return std::ranges::any_of(
                    values.characters, [k](const valuesfile::Character& c) { return c.k == k; });
            });
    }
    return compare::differences(m_document, m_compared, m_catalogue);
}

compare::Take OpenSave::take(const compare::Difference& difference)
{
    return pushTaken(compare::take(m_document, m_catalogue, difference, writesItemList()));
}

compare::Take OpenSave::takeAll(const std::vector<compare::Difference>& differences,
                                const QString& group)
{
    return pushTaken(
        compare::takeAll(m_document, m_catalogue, differences, group, writesItemList()));
}

compare::Take OpenSave::pushTaken(compare::Take take)
{
    if (auto* taken = std::get_if<compare::Taken>(&take))
        push(std::move(taken->edit));
    return take;
}

// ---- The history

void OpenSave::push(std::unique_ptr<editing::Edit> edit)
{
    const editing::Edit& pushed = *edit;
    putOnTheStack(std::move(edit));
    emit edited(changeOf(Step::Made, pushed));
}

// The push drops the undone edits above it: where the saved state was among
// them, the save holds only those below.
void OpenSave::putOnTheStack(std::unique_ptr<editing::Edit> edit, Made made)
{
    if (m_stack.cleanIndex() < 0 || m_stack.cleanIndex() > m_stack.index())
        m_savedBelowLostState = savedEdits();
    m_stack.push(new EditCommand(std::move(edit), m_document, m_names, made == Made::Already));
}

std::optional<QString> OpenSave::undo()
{
    if (!isIdle() || !m_stack.canUndo())
        return std::nullopt;
    const QString text = m_stack.undoText();
    m_stack.undo();
    emit edited(changeOf(Step::Undone, editAt(m_stack, m_stack.index())));
    return text;
}

std::optional<QString> OpenSave::redo()
{
    if (!isIdle() || !m_stack.canRedo())
        return std::nullopt;
    const QString text = m_stack.redoText();
    m_stack.redo();
    emit edited(changeOf(Step::Redone, editAt(m_stack, m_stack.index() - 1)));
    return text;
}

std::vector<const editing::Edit*> OpenSave::appliedEdits() const
{
    std::vector<const editing::Edit*> edits;
    for (int i = 0; i < m_stack.index(); ++i)
        edits.push_back(&editAt(m_stack, i));
    return edits;
}

void OpenSave::markSaved()
{
    m_stack.setClean();
}

// Edits undone past the save are in the save alone, and unsaved edits in
// the document alone.
int OpenSave::savedEdits() const
{
    const int clean = m_stack.cleanIndex();
    return std::min(clean >= 0 ? clean : m_savedBelowLostState, m_stack.index());
}

std::vector<const editing::Edit*> OpenSave::unsavedEdits() const
{
    std::vector<const editing::Edit*> edits = appliedEdits();
    edits.erase(edits.begin(), edits.begin() + savedEdits());
    return edits;
}

bool OpenSave::holdsUnsavedEdits() const
{
    return !m_stack.isClean();
}

void OpenSave::setActivity(Activity activity)
{
    if (std::exchange(m_activity, activity) != activity)
        emit activityChanged(activity);
}

} // namespace document
