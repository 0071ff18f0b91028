// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/backups/restorereports.h"

#include "ui/backups/backuptexts.h"
#include "ui/files/reports.h"

namespace restorereports {

// Turns the result of a restore into the line to log and the text of the box. A success returns
// early with `failed` unset; every other status leaves the switch, is marked failed and has no log
// line. There is no default, so a new status needs its own case, or it is reported as failed with
// an empty box.
Restored restored(const restore::RestoreResult& result, const backups::Backup& backup,
                  const QString& savename)
{
    using restore::RestoreStatus;
    using namespace backuptexts;
    const savewriter::SaveResult& steps = result.steps;
    Restored report;
    switch (result.status) {
    case RestoreStatus::Restored:
        report.logLine = RestoredLine.arg(backup.fileName, steps.backupName);
        // The box stays empty when nothing else is left to tell. `told` is appended without a line
        // break, unlike the reasons below.
        if (const QString told =
                reports::whatElseIsOnTheDisk(steps, backuptexts::KeptWhileRestoring);
            !told.isEmpty())
            report.box = report.logLine + told;
        return report;
    case RestoreStatus::NotASave:
        report.box = RestoreNotASave.arg(backup.path);
        break;
    case RestoreStatus::BackupChanged:
        report.box = RestoreBackupChanged.arg(backup.path);
        if (!result.reason.isEmpty())
            report.box += reports::LineBreak + result.reason;
        break;
    case RestoreStatus::BackupUnreadable:
        report.box = RestoreBackupUnreadable.arg(backup.path) + reports::LineBreak + result.reason;
        break;
    case RestoreStatus::SizeDiffers:
        report.box = RestoreSizeDiffers.arg(savename);
        // A backup may already have been made when the sizes turned out to differ, so its name is
        // told as well.
        if (!steps.backupName.isEmpty())
            report.box += reports::LineBreak + SaveBackedUpAs.arg(steps.backupName);
        report.box += reports::leftoverLines(steps) + reports::unconfirmedLine(steps);
        break;
    case RestoreStatus::SaveFailed:
        report.box = RestoreFailed.arg(backup.path) + reports::LineBreak +
                     reports::saveFailure(steps, savename);
        break;
    }
    report.failed = true;
    return report;
}

} // namespace restorereports
