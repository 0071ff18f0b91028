// SPDX-License-Identifier: GPL-3.0-or-later
// The backups of the open save: the list, the comparison, the restore.

#include "ui/backups/backupcommands.h"

#include "savefile/saveloader.h"
#include "savefile/savewriter.h"
#include "ui/backups/backupswindow.h"
#include "ui/backups/backuptexts.h"
#include "ui/backups/comparewindow.h"
#include "ui/dialogs.h"
#include "ui/files/reports.h"
#include "ui/log/log.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPushButton>
#include <chrono>

using namespace backuptexts;

namespace {

// How long one turn of the event loop reads backups.
constexpr std::chrono::milliseconds ReadingTurn(20);

} // namespace

BackupCommands::BackupCommands(const Controls& controls, Dialogs& dialogs, document::OpenSave& open,
                               Log& log)
    : m_ui(controls)
    , m_dialogs(dialogs)
    , m_files(open.fileSystem())
    , m_document(open.document())
    , m_catalogue(open.catalogue())
    , m_log(log)
    , m_save(open)
{
    connect(&open, &document::OpenSave::opened, this, [this](const document::Opened& what) {
        if (what.isOpen)
            documentOpened();
        else
            documentLost();
    });
    // The list follows a save's backups, and the comparison the document.
    connect(&open, &document::OpenSave::saveEnded, this, [this] {
        showBackups();
        showDifferences();
    });
    connect(&open, &document::OpenSave::edited, this, &BackupCommands::showDifferences);
    connect(&open, &document::OpenSave::activityChanged, this, [this](document::Activity activity) {
        setLocked(activity != document::Activity::Idle);
    });
    enableShowing();
    m_reader.setInterval(0);
    connect(&m_reader, &QTimer::timeout, this, &BackupCommands::readNextContents);
}

void BackupCommands::enableShowing()
{
    m_ui.bbackup->setEnabled(m_save.isOpen() && m_save.isIdle());
    m_ui.showBackups->setEnabled(m_save.isOpen() && m_save.isIdle());
}

// ---- The list

void BackupCommands::bbackupClick()
{
    if (!m_save.isOpen())
        return;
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
    if (!m_save.isOpen())
        return;
    backups::BackupList list = backups::listBackups(m_files, m_document.savename);
    backups::keepContentsRead(list, m_ui.backups->backups());
    m_ui.backups->showBackups(m_document.savename, list);
    m_nextToRead = 0;
    m_reader.start();
}

// As many as are read in a moment, then the rows shown, so that the window
// paints once for many of them and still answers between.
void BackupCommands::readNextContents()
{
    QElapsedTimer turn;
    turn.start();
    while (turn.elapsed() < ReadingTurn.count()) {
        const std::vector<backups::Backup>& shown = m_ui.backups->backups();
        while (m_nextToRead < shown.size() && shown[m_nextToRead].isRead())
            ++m_nextToRead;
        // A window closed reads nothing more; it lists anew when shown again.
        if (m_nextToRead == shown.size() || !m_ui.backups->isVisible()) {
            m_reader.stop();
            return;
        }
        backups::Backup backup = shown[m_nextToRead];
        backups::readContents(m_files, backup);
        m_ui.backups->showContents(backup);
    }
}

void BackupCommands::documentOpened()
{
    enableShowing();
    showBackups();
    showDifferences();
}

void BackupCommands::documentLost()
{
    enableShowing();
    m_ui.backups->hide();
    m_ui.comparison->hide();
}

void BackupCommands::setLocked(bool locked)
{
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
    if (!path.isEmpty())
        compareWith(path);
}

// The other save is read once, for reading only, as an open reads it.
void BackupCommands::compareWith(const QString& path)
{
    emit commandWorksOn(path);
    const saveloader::LoadResult read = m_save.compareWith(path);
    if (read.status != saveloader::LoadStatus::Loaded) {
        const QString reason = reports::whyUnread(read.status, read.reason);
        m_dialogs.error(m_ui.backups, CannotCompare.arg(path) + reports::LineBreak + reason);
        return;
    }
    showComparison();
}

void BackupCommands::showComparison()
{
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
    if (m_save.comparedPath().isEmpty())
        return;
    m_ui.comparison->showDifferences(m_document.savename, m_save.holdsUnsavedEdits(),
                                     m_save.comparedPath(), m_save.differences());
}

void BackupCommands::bttakeClick(const compare::Difference& difference)
{
    if (!m_save.isIdle() || !m_save.isOpen())
        return;
    report(m_save.take(difference));
}

void BackupCommands::bttakeallClick(const std::vector<compare::Difference>& differences,
                                    const QString& group)
{
    if (!m_save.isIdle() || !m_save.isOpen())
        return;
    report(m_save.takeAll(differences, group));
}

// A take made logs the lines of its changes; a refusal is shown.
void BackupCommands::report(const compare::Take& taken)
{
    if (const auto* refusal = std::get_if<compare::Refusal>(&taken)) {
        if (refusal->shownIn == compare::ShownIn::Box)
            m_dialogs.message(m_ui.comparison, refusal->text);
        else
            m_log.addmsg(refusal->text);
        return;
    }
    if (const auto* edit = std::get_if<compare::Taken>(&taken))
        m_log.addmsgs(edit->logLine.split(u'\n', Qt::SkipEmptyParts));
}

// ---- The restore

void BackupCommands::btrestoreClick(backups::Backup backup)
{
    if (!m_save.isIdle() || !m_save.isOpen())
        return;
    const QString savename = m_document.savename;
    emit commandWorksOn(savename);
    // A row not yet read is read now: what it holds shows before the question.
    const bool unread = !backup.isRead();
    const restore::RestoreResult checked = restore::readBeforeRestore(m_files, backup);
    if (unread)
        m_ui.backups->showContents(backup);
    if (checked.status != restore::RestoreStatus::Restored) {
        report(restorereports::restored(checked, backup, savename));
        return;
    }
    if (!m_dialogs.askYesNo(m_ui.backups, RestoreQuestionTitle,
                            RestoreQuestion.arg(backup.path, savename)))
        return;
    const restore::RestoreResult result = m_save.restore(backup);
    report(restorereports::restored(result, backup, savename));
    showBackups();
    // A save that holds the backup's bytes is opened again, whatever else failed.
    if (document::OpenSave::holdsTheBackup(result))
        emit reopenWanted(savename);
}

void BackupCommands::report(const restorereports::Restored& restored)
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
