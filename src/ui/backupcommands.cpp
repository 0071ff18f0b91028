// SPDX-License-Identifier: GPL-3.0-or-later
// The backups of the open save: the list, the comparison, the restore.

#include "backupcommands.h"

#include "backupswindow.h"
#include "backuptexts.h"
#include "comparewindow.h"
#include "dialogs.h"
#include "history.h"
#include "log.h"
#include "reports.h"
#include "saveloader.h"
#include "savewriter.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>

using namespace backuptexts;

// Runs the commands on the backups of the open save: listing them, comparing another save with it
// and restoring one. The flags m_open and m_locked decide what may run, and documentOpened,
// documentLost and setLocked keep them. A listing fills the window at once and leaves the contents
// to a timer; a comparison keeps the other save in m_other, from which differences are taken into
// the history. A restore checks the backup, asks, writes, and then may ask for the save to be
// opened again.
BackupCommands::BackupCommands(const Controls& controls, Dialogs& dialogs,
                               fileaccess::FileSystem& files, SaveDocument& document,
                               const Catalogue& catalogue, Log& log, History& history)
    : m_ui(controls)
    , m_dialogs(dialogs)
    , m_files(files)
    , m_document(document)
    , m_catalogue(catalogue)
    , m_log(log)
    , m_history(history)
{
    enableShowing();
    // An interval of zero fires whenever the event loop has nothing else waiting, so the window
    // can answer the user between two files.
    m_reader.setInterval(0);
    connect(&m_reader, &QTimer::timeout, this, &BackupCommands::readNextContents);
}

void BackupCommands::enableShowing()
{
    m_ui.bbackup->setEnabled(m_open && !m_locked);
    m_ui.showBackups->setEnabled(m_open && !m_locked);
}

// ---- The list

void BackupCommands::bbackupClick()
{
    if (!m_open)
        return;
    // The timer started in here first fires back in the event loop, after show(), so
    // readNextContents finds the window visible and does not stop.
    listBackups();
    m_ui.backups->show();
    m_ui.backups->raise();
    m_ui.backups->activateWindow();
}

// The backups are listed only while the list is shown.
void BackupCommands::showBackups()
{
    if (m_ui.backups->isVisible())
        listBackups();
}

// The names, sizes and times at once; what each holds follows, read one at
// a time, except for the files already read and unchanged since.
void BackupCommands::listBackups()
{
    if (!m_open)
        return;
    backups::BackupList list = backups::listBackups(m_files, m_document.savename);
    // Has to come before showBackups, while the window still holds the old rows with the contents
    // read.
    backups::keepContentsRead(list, m_ui.backups->backups());
    m_ui.backups->showBackups(m_document.savename, list);
    m_nextToRead = 0;
    m_reader.start();
}

// Reads at most one backup for each tick of the timer. With rows 0 and 1 read and row 2 not, the
// index moves to 2, that file is read, and the next tick goes on from there.
void BackupCommands::readNextContents()
{
    const std::vector<backups::Backup>& shown = m_ui.backups->backups();
    while (m_nextToRead < shown.size() && shown[m_nextToRead].isRead())
        ++m_nextToRead;
    // A window closed reads nothing more; it lists anew when shown again.
    if (m_nextToRead == shown.size() || !m_ui.backups->isVisible()) {
        m_reader.stop();
        return;
    }
    // A copy, since the window's rows are const here; the filled copy goes back to the window by
    // its index.
    backups::Backup backup = shown[m_nextToRead];
    backups::readContents(m_files, backup);
    m_ui.backups->showContents(m_nextToRead, backup);
}

void BackupCommands::documentOpened()
{
    m_open = true;
    enableShowing();
    showBackups();
    showDifferences();
}

void BackupCommands::documentLost()
{
    // A reading still under way needs no stop here: the next tick finds the window hidden and ends
    // it.
    m_open = false;
    enableShowing();
    m_ui.backups->hide();
    m_ui.comparison->hide();
}

void BackupCommands::setLocked(bool locked)
{
    // The take and restore commands also test this flag themselves, so they do not rely on the
    // windows' buttons.
    m_locked = locked;
    enableShowing();
    m_ui.backups->setLocked(locked);
    m_ui.comparison->setLocked(locked);
}

// ---- The comparison

void BackupCommands::btcompareClick(const backups::Backup& backup)
{
    compareWith(backup.path);
}

void BackupCommands::btcompareotherClick()
{
    const QString path =
        m_dialogs.openFile(m_ui.backups, CompareDialogTitle,
                           QDir::toNativeSeparators(QFileInfo(m_document.savename).absolutePath()),
                           reports::OpenDialogFilter);
    // An empty path means that the dialog was cancelled.
    if (!path.isEmpty())
        compareWith(path);
}

// The other save is read once, for reading only, as an open reads it.
void BackupCommands::compareWith(const QString& path)
{
    emit commandWorksOn(path);
    saveloader::LoadResult read = saveloader::loadSave(m_files, path);
    // Returning here leaves m_otherPath and m_other as they were, so a comparison already shown
    // keeps its save.
    if (read.status != saveloader::LoadStatus::Loaded) {
        const QString reason = read.status == saveloader::LoadStatus::OpenFailed
                                   ? read.reason
                                   : reports::unreadable(read.status);
        m_dialogs.error(m_ui.backups, CannotCompare.arg(path) + reports::LineBreak + reason);
        return;
    }
    // The path and the document change together, before listDifferences, which reads both.
    m_otherPath = path;
    m_other = std::move(read.document);
    listDifferences();
    m_ui.comparison->show();
    m_ui.comparison->raise();
    m_ui.comparison->activateWindow();
}

void BackupCommands::showDifferences()
{
    if (m_ui.comparison->isVisible())
        listDifferences();
}

void BackupCommands::listDifferences()
{
    // No save has been compared yet.
    if (m_otherPath.isEmpty())
        return;
    m_ui.comparison->showDifferences(m_document.savename, m_history.holdsUnsavedEdits(),
                                     m_otherPath,
                                     compare::differences(m_document, m_other, m_catalogue));
}

void BackupCommands::bttakeClick(const compare::Difference& difference)
{
    if (m_locked || !m_open)
        return;
    keep(
        compare::take(m_document, m_catalogue, difference, savewriter::writesItemList(m_document)));
}

void BackupCommands::bttakeallClick(const std::vector<compare::Difference>& differences,
                                    const QString& group)
{
    if (m_locked || !m_open)
        return;
    keep(compare::takeAll(m_document, m_catalogue, differences, group,
                          savewriter::writesItemList(m_document)));
}

// The edit taken goes on the history, after the lines of its changes; or
// the refusal is shown.
void BackupCommands::keep(compare::Take taken)
{
    // A Take holds either a refusal or an edit. A refusal goes to a box or to the log, as it says
    // itself, and nothing reaches the history.
    if (auto* refusal = std::get_if<compare::Refusal>(&taken)) {
        if (refusal->shownIn == compare::ShownIn::Box)
            m_dialogs.message(m_ui.comparison, refusal->text);
        else
            m_log.addmsg(refusal->text);
        return;
    }
    if (auto* edit = std::get_if<compare::Taken>(&taken)) {
        // One message for each line: "a\n\nb" gives "a" and "b", the empty part being dropped.
        for (const QString& line : edit->logLine.split(u'\n', Qt::SkipEmptyParts))
            m_log.addmsg(line);
        m_history.push(std::move(edit->edit)); // the comparison follows the history
    }
}

// ---- The restore

void BackupCommands::btrestoreClick(backups::Backup backup)
{
    if (m_locked || !m_open)
        return;
    // A copy, so that the question, the write, the report and the reopening all name the same
    // file, whatever becomes of the document meanwhile.
    const QString savename = m_document.savename;
    emit commandWorksOn(savename);
    // A row not yet read is read now: what it holds shows before the question.
    const bool unread = !backup.isRead();
    const restore::RestoreResult checked = restore::readBeforeRestore(m_files, backup);
    // The row is looked up by its path, and a backup no longer listed has none to fill.
    if (unread)
        if (const int row = m_ui.backups->rowOf(backup.path); row >= 0)
            m_ui.backups->showContents(std::size_t(row), backup);
    // At this point Restored means only that the check passed; another status is reported and ends
    // the command before the question.
    if (checked.status != restore::RestoreStatus::Restored) {
        report(reports::restored(checked, backup, savename));
        return;
    }
    if (!m_dialogs.askYesNo(m_ui.backups, RestoreQuestionTitle,
                            RestoreQuestion.arg(backup.path, savename)))
        return;
    restore::RestoreResult result = restore::restoreBackup(m_files, m_document, savename, backup);
    // Done whatever the status, since a restore that failed may still have carried out some of its
    // steps.
    savewriter::keepWhatWasWritten(m_document, result.steps);
    const bool restored = result.status == restore::RestoreStatus::Restored;
    report(reports::restored(result, backup, savename));
    showBackups();
    // A save that holds the backup's bytes is opened again, whatever else failed.
    if (restored || result.steps.status == savewriter::SaveStatus::Stranded)
        emit reopenWanted(savename);
}

// The log line and the box are independent: either may be empty and is then left out.
void BackupCommands::report(const reports::Restored& restored)
{
    if (!restored.logLine.isEmpty())
        m_log.addmsg(restored.logLine);
    if (restored.box.isEmpty())
        return;
    if (restored.failed)
        m_dialogs.error(m_ui.backups, restored.box);
    else
        m_dialogs.message(m_ui.backups, restored.box);
}
