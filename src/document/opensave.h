// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The open save: the document read from it, the edits made on it with their
// undo and redo, and the commands that read, write and restore the file. No
// widget: it tells what happened in values (statuses, counts, paths), which
// the window puts into words.

#include "catalog/catalog.h"
#include "document/savewatcher.h"
#include "editing/compare.h"
#include "editing/edit.h"
#include "editing/inventory.h"
#include "editing/valuesfile.h"
#include "savefile/backups.h"
#include "savefile/restore.h"
#include "savefile/saveloader.h"
#include "savefile/savewriter.h"
#include "state/savedocument.h"
#include "system/fileaccess.h"

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace document {

// How the document came to change.
enum class Step { Made, Undone, Redone };

// What one step of the history changed: the single changes of its edit, in
// order (from editing::Edit::changes()). A step made of many edits (a
// take-all, a bulk edit) is one step.
struct Change {
    Step step = Step::Made;
    std::vector<const editing::Edit*> edits;
};

// What the user is doing to the document besides the history: editing one
// value, or the sockets of one slot. Only while idle may the history act,
// or a save be opened, saved, compared or restored.
enum class Activity { Idle, EditingValue, EditingSockets };

// A new save is open, or none is (an open that failed after the old
// document was let go).
struct Opened {
    bool isOpen = false;
    // The money, the inventory and the affections are there only where the
    // marker was found.
    bool markerFound = false;
    // Ordinary entries past what the inventory can take, left as they are.
    int droppedEntries = 0;
};

// A reopen that made the unsaved edits anew on what the file holds now.
struct Reopened {
    saveloader::LoadResult read;
    // The log line of each edit remade (empty where its command logs none).
    std::vector<QString> remadeLines;
    int remade = 0;
    // The text of each edit that no longer applies, and why.
    std::vector<std::pair<QString, QString>> skipped;
};

class OpenSave : public QObject {
    Q_OBJECT

public:
    OpenSave(fileaccess::FileSystem& files, const Catalogue& catalogue);
    ~OpenSave() override;

    const SaveDocument& document() const { return m_document; }
    const Catalogue& catalogue() const { return m_catalogue; }
    fileaccess::FileSystem& fileSystem() const { return m_files; }
    // The save open, or empty.
    const QString& path() const { return m_document.savename; }
    bool isOpen() const { return m_open; }

    // ---- Reading
    // Reads the save at `path` as the document, with a new history; the old
    // document is let go even when the read fails.
    saveloader::LoadResult open(const QString& path);
    // Reads the save at `path` apart and makes on it the edits the save
    // lacks, in order, as one new history, told as one open; one that no
    // longer opens is opened as open() opens it.
    Reopened reopenAndRedo(const QString& path);

    // ---- Writing
    // The refusal a save would meet before it writes anything, or Saved.
    savewriter::SaveResult checkSave() const;
    // Writes the document into the save, after a backup when asked.
    savewriter::SaveResult save(bool backup);
    // Puts a listed backup in the save's place; the caller opens the save
    // again where the result says it holds the backup's bytes.
    restore::RestoreResult restore(const backups::Backup& backup);
    // Whether the restore's result leaves the backup's bytes under the save's name.
    static bool holdsTheBackup(const restore::RestoreResult& result);

    // ---- The save compared with
    // Reads the save at `path`, for reading only, as the one the document is
    // compared with from now on; one that cannot be read leaves the last.
    saveloader::LoadResult compareWith(const QString& path);
    // Reads a file of values (at `path`, or its text, shown as `from`) as
    // what the document is compared with from now on: the document with the
    // file's values in place of its own, as the document is at each look.
    // Why it cannot be, else nothing; one refused leaves the last.
    std::optional<QString> compareWithValues(const QString& path);
    std::optional<QString> compareWithValuesText(const QByteArray& text, const QString& from);
    // The save compared with, or empty.
    const QString& comparedPath() const { return m_comparedPath; }
    // What differs between the document and the save compared with.
    std::vector<compare::Difference> differences() const;
    // Takes one difference, or every takeable one of `group` (all where it is
    // empty), into the document as one step, with the commands' limits and
    // refusals. A take made is on the history: its edit is gone from the
    // result, its log line stays.
    compare::Take take(const compare::Difference& difference);
    compare::Take takeAll(const std::vector<compare::Difference>& differences,
                          const QString& group);

    // ---- The history
    // Applies a made edit and puts it on the history as one step.
    void push(std::unique_ptr<editing::Edit> edit);
    // Undoes or redoes one step where the history may act now; the text of
    // the edit, else nothing.
    std::optional<QString> undo();
    std::optional<QString> redo();
    // The edits the document holds now, oldest first: those made and not undone.
    std::vector<const editing::Edit*> appliedEdits() const;
    // Those the document holds and the save does not, oldest first.
    std::vector<const editing::Edit*> unsavedEdits() const;
    // Whether the document differs from the save by edits: those above, or
    // saved edits it has undone since.
    bool holdsUnsavedEdits() const;
    // How the inventory list names each entry after the edits the document
    // holds (inventory::entryNamings of appliedEdits()), kept step by step.
    const inventory::EntryNames& entryNames() const { return m_names; }

    // ---- Another program's writes
    // The save open is watched from its open on; these are its looks.
    SaveWatcher& watcher() { return m_watcher; }

    // ---- The rules the window asks
    bool writesItemList() const { return savewriter::writesItemList(m_document); }
    bool isIdle() const { return m_activity == Activity::Idle; }
    void setActivity(Activity activity);

signals:
    // A new save is open, or none is: every view shows the document anew.
    void opened(const document::Opened& what);
    // A step of the history changed the document.
    void edited(const document::Change& change);
    // A save has ended, written or not; it may have made a backup.
    void saveEnded();
    void activityChanged(document::Activity activity);
    // Another program wrote the save open: it holds another save's bytes,
    // told once for each new content.
    void changedOnDisk(const QString& path);
    // The save open is gone, no plain file or no save; told once until it is
    // a save again.
    void lostOnDisk(const QString& path, saveloader::LoadStatus status, const QString& reason);

private:
    // Takes a read's document as the open one, with a new history.
    void takeRead(saveloader::LoadResult& read);
    void tellOpened(const saveloader::LoadResult& read);
    // Applies the edit, unless the document holds it already, and puts it
    // on the history, telling no one.
    enum class Made { Now, Already };
    void putOnTheStack(std::unique_ptr<editing::Edit> edit, Made made = Made::Now);
    // How many of the edits the document holds, from the oldest, the save holds too.
    int savedEdits() const;
    void markSaved();
    compare::Take pushTaken(compare::Take take);

    fileaccess::FileSystem& m_files;
    const Catalogue& m_catalogue;
    SaveDocument m_document;
    bool m_open = false;
    // Declared before the stack, whose commands put names back into it.
    inventory::EntryNames m_names{m_catalogue};
    QUndoStack m_stack;
    // Those the save holds once an edit made below the saved state dropped
    // that state (the stack's clean state is then gone).
    int m_savedBelowLostState = 0;
    Activity m_activity = Activity::Idle;
    QString m_comparedPath;
    SaveDocument m_compared;
    std::optional<valuesfile::Values> m_comparedValues; // where a file of values is compared with
    SaveWatcher m_watcher{m_files, m_document};
};

} // namespace document
