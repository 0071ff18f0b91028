// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a save into the views, and saving it back.

#include "ui/files/savecommands.h"

#include "savefile/qtpaths.h"
#include "ui/dialogs.h"
#include "ui/files/reports.h"
#include "ui/log/log.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QScopedValueRollback>

SaveCommands::SaveCommands(const Controls& controls, Dialogs& dialogs, document::OpenSave& open,
                           Log& log)
    : m_ui(controls)
    , m_dialogs(dialogs)
    , m_save(open)
    , m_document(open.document())
    , m_log(log)
{
    connect(
        &m_save, &document::OpenSave::activityChanged, this,
        [this](document::Activity activity) { setLocked(activity != document::Activity::Idle); });
}

// ---- Opening a save

void SaveCommands::breadsaveClick()
{
    const QString path = m_dialogs.openFile(m_ui.window, reports::OpenDialogTitle, m_lastFolder,
                                            reports::OpenDialogFilter);
    if (!path.isEmpty())
        openSave(path);
}

void SaveCommands::openSave(const QString& path)
{
    emit commandWorksOn(path);
    m_lastFolder = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    const saveloader::LoadResult result = ReadSave(path);
    if (result.status == saveloader::LoadStatus::Loaded) {
        showOpened(path, result);
        return;
    }
    // The views are empty now, so a save would write none of the edits.
    m_ui.bsaveedit->setEnabled(false);
    m_ui.breload->setEnabled(false);
    reportFailedOpen(path, result);
}

void SaveCommands::openDroppedSave(const QString& path)
{
    const saveloader::LoadResult header = saveloader::checkHeader(m_save.fileSystem(), path);
    if (header.status == saveloader::LoadStatus::Loaded) {
        openSave(path);
        return;
    }
    emit commandWorksOn(path);
    m_lastFolder = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    reportFailedOpen(path, header);
}

void SaveCommands::setLocked(bool locked)
{
    m_ui.breadsave->setEnabled(!locked);
    m_ui.bsaveedit->setEnabled(!locked);
    m_ui.breload->setEnabled(!locked && !m_document.savename.isEmpty());
    if (!locked && !m_reopenOffered.isEmpty())
        offerReopen(std::exchange(m_reopenOffered, QString()));
}

void SaveCommands::reportFailedOpen(const QString& path, const saveloader::LoadResult& result)
{
    switch (result.status) {
    case saveloader::LoadStatus::Loaded:
        break;
    case saveloader::LoadStatus::NotASave:
    case saveloader::LoadStatus::TooLarge:
        reportUnreadable(path, reports::unreadable(result.status));
        break;
    case saveloader::LoadStatus::OpenFailed:
        m_dialogs.error(m_ui.window, reports::cannotOpen(path, result.reason));
        break;
    }
}

void SaveCommands::showOpened(const QString& path, const saveloader::LoadResult& result)
{
    showTitleFor(path);
    m_ui.bsaveedit->setEnabled(true);
    m_ui.breload->setEnabled(true);
    m_log.addmsg(tr("打开存档 %1").arg(path));
    if (result.droppedEntries > 0)
        m_log.addmsg(
            tr("存档中的物品超过%1项，只显示前%1项；保存时不改写物品列表.").arg(BagCapacity));
}

void SaveCommands::reportUnreadable(const QString& path, const QString& message)
{
    m_dialogs.message(m_ui.window, message);
    m_log.addmsg(tr("打开 %1时发生错误.").arg(path));
}

void SaveCommands::showTitleFor(const QString& path)
{
    if (const auto title = reports::windowTitleFor(path))
        m_ui.window->setWindowTitle(fileaccess::shown(*title));
}

// ---- Saving

// A save that is refused whatever the answer is refused before the question:
// another program's save in its place is offered for reopening first.
void SaveCommands::bsaveeditClick()
{
    if (const savewriter::SaveResult refused = m_save.checkSave();
        refused.status != savewriter::SaveStatus::Saved) {
        emit commandWorksOn(m_document.savename);
        reportNotSaved(refused);
        return;
    }
    const bool backup = m_dialogs.askYesNo(m_ui.window, tr("保存修改"), tr("是否备件旧档？"));
    Saveedit(backup);
}

bool SaveCommands::Saveedit(bool backup)
{
    emit commandWorksOn(m_document.savename);
    const savewriter::SaveResult result = m_save.save(backup);
    const bool saved = result.status == savewriter::SaveStatus::Saved;
    if (saved)
        reportSaved(result);
    else
        reportNotSaved(result);
    return saved;
}

void SaveCommands::reportNotSaved(const savewriter::SaveResult& result)
{
    if (anotherSaveTookThePlace(result))
        offerReopen(QString(m_document.savename)); // a copy: the open replaces the document
    else
        reportSaveFailure(result);
}

// Refused before anything was written, and what is there now opens as a
// save: the user may take it, with the edits or without.
bool SaveCommands::anotherSaveTookThePlace(const savewriter::SaveResult& result)
{
    return result.status == savewriter::SaveStatus::FileChanged && result.backupName.isEmpty() &&
           saveloader::checkHeader(m_save.fileSystem(), m_document.savename).status ==
               saveloader::LoadStatus::Loaded;
}

void SaveCommands::reportSaved(const savewriter::SaveResult& result)
{
    const reports::Saved saved = reports::saved(result, m_document.savename);
    m_log.addmsg(saved.logLine);
    m_dialogs.message(m_ui.window, saved.box);
}

void SaveCommands::reportSaveFailure(const savewriter::SaveResult& result)
{
    m_dialogs.error(m_ui.window, reports::saveFailure(result, m_document.savename));
}

// ---- The loader's views

saveloader::LoadResult SaveCommands::ReadSave(const QString& path)
{
    return m_save.open(path);
}

// ---- Another program's writes

void SaveCommands::breloadClick()
{
    if (!m_document.savename.isEmpty())
        openSave(QString(m_document.savename));
}

void SaveCommands::offerReopen(const QString& path)
{
    if (!m_save.isIdle()) {
        m_reopenOffered = path;
        return;
    }
    // The question's box runs its own event loop, in which the watcher goes
    // on looking: a change it tells there waits for the answer.
    if (m_askingReopen) {
        m_changedWhileAsking = true;
        return;
    }
    m_log.addmsg(reports::ChangedOnDiskLine + path);
    const ReopenAnswer answer = askReopen(path);
    // A reopen reads what is there now: a change held meanwhile is in it.
    const bool changedMeanwhile = std::exchange(m_changedWhileAsking, false);
    switch (answer) {
    case ReopenAnswer::Reopen:
        openSave(path);
        break;
    case ReopenAnswer::ReopenAndRedo:
        reopenAndRedo(path);
        break;
    case ReopenAnswer::KeepEditing:
        if (changedMeanwhile)
            emit changedWhileAsked();
        break;
    }
}

// Edits the save already holds are not redone over another program's values.
SaveCommands::ReopenAnswer SaveCommands::askReopen(const QString& path)
{
    const QScopedValueRollback asking(m_askingReopen, true);
    if (m_save.unsavedEdits().empty())
        return m_dialogs.choose(m_ui.window, reports::ChangedOnDiskTitle,
                                reports::ChangedOnDiskNothingToRedo.arg(path),
                                {reports::Reopen, reports::KeepEditing}) == 0
                   ? ReopenAnswer::Reopen
                   : ReopenAnswer::KeepEditing;
    switch (m_dialogs.choose(m_ui.window, reports::ChangedOnDiskTitle,
                             reports::ChangedOnDisk.arg(path),
                             {reports::Reopen, reports::ReopenAndRedo, reports::KeepEditing})) {
    case 0:
        return ReopenAnswer::Reopen;
    case 1:
        return ReopenAnswer::ReopenAndRedo;
    default:
        return ReopenAnswer::KeepEditing;
    }
}

void SaveCommands::reportLost(const QString& path, const QString& why)
{
    m_log.addmsg(reports::LostOnDiskLine.arg(path, why));
    m_dialogs.message(m_ui.window, reports::LostOnDisk.arg(path, why));
}

void SaveCommands::reopenAndRedo(const QString& path)
{
    emit commandWorksOn(path);
    m_lastFolder = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    const document::Reopened reopened = m_save.reopenAndRedo(path);
    // One that no longer opens was opened as the open command opens it.
    if (reopened.read.status != saveloader::LoadStatus::Loaded) {
        m_ui.bsaveedit->setEnabled(false);
        m_ui.breload->setEnabled(false);
        reportFailedOpen(path, reopened.read);
        return;
    }
    showOpened(path, reopened.read);
    // An edit of several changes logs a line for each; all come at once.
    QStringList lines;
    for (const QString& remade : reopened.remadeLines)
        lines << remade.split(u'\n', Qt::SkipEmptyParts);
    for (const auto& [text, why] : reopened.skipped)
        lines << reports::SkippedLine.arg(text, why);
    m_log.addmsgs(lines);
    m_dialogs.message(m_ui.window,
                      reports::Redone.arg(reopened.remade).arg(reopened.skipped.size()));
}
