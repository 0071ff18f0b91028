// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a restore logs and shows, in the save's words where it took a save's
// steps. No widgets.

#include "savefile/backups.h"
#include "savefile/restore.h"

#include <QString>

namespace restorereports {

// What a restore of `backup` into the save logs and shows: once the save
// holds the backup, a line for the log, and a box only where there is more
// to tell; else an error box.
struct Restored {
    QString logLine;
    QString box; // empty where none is shown
    bool failed = false;
};
Restored restored(const restore::RestoreResult& result, const backups::Backup& backup,
                  const QString& savename);

} // namespace restorereports
