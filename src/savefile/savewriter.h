#pragma once

// Writes the edited values back into the save they were loaded from. Only the
// fields the editor shows are written; every other byte of the file stays.

#include "fileaccess.h"
#include "state/editorstate.h"

#include <QString>

namespace savewriter {

enum class SaveStatus {
    Saved,
    BackupFailed,   // the backup could not be made; nothing was written
    OpenFailed,     // the save could not be opened alone or read; nothing was written
    FileChanged,    // the file is no longer the one that was loaded; nothing was written
    ListDoesNotFit, // the item list would run past the end of the file; nothing was written
    WriteFailed,    // writing, flushing or closing failed; the file may be half written
};

struct SaveResult {
    SaveStatus status = SaveStatus::Saved;
    QString backupName; // the backup made or attempted, else empty
    QString reason;     // the system's reason, when it gave one
};

// Whether a save writes the item list back: it must hold an ordinary entry,
// and no more of them than `bag` can take.
bool writesItemList(const EditorState& state);

// savename + ".ba" + N for the first N from 1 upward with no such file (a gap is filled).
QString nextBackupName(fileaccess::FileSystem& files, const QString& savename);

// Writes the state into state.savename, after a backup when asked.
SaveResult writeSave(fileaccess::FileSystem& files, const EditorState& state, bool backup);

} // namespace savewriter
