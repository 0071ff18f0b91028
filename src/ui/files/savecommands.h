// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/opensave.h"

#include <QObject>
#include <QString>

class Dialogs;
class Log;
class QPushButton;
class QWidget;

// The open and save commands of the window: the open save's reading and
// writing, with their questions and reports.
class SaveCommands : public QObject {
    Q_OBJECT

public:
    // The form's controls they take: the window, the parent of their boxes
    // and the bearer of the title; breadsave the open button, and bsaveedit
    // the save button and breload the reload button, which they turn off
    // when no save is open.
    struct Controls {
        QWidget* window;
        QPushButton* breadsave;
        QPushButton* bsaveedit;
        QPushButton* breload;
    };

    SaveCommands(const Controls& controls, Dialogs& dialogs, document::OpenSave& open, Log& log);

    // The open dialog starts in the folder of the last file the open command
    // was given in this run, by the dialog, a drop or the command line.
    void breadsaveClick();
    void bsaveeditClick();
    // Opens the open save again, as the open command opens it.
    void breloadClick();
    // Another program wrote the open save: open it again, open it again and
    // redo the edits not saved, or keep working; where there are none, open
    // it again or keep working. Asked once the value editor or the socket
    // panel has closed. One question at a time: a change told while it is
    // open is held, and looked at once more where the user kept editing.
    void offerReopen(const QString& path);
    // The open save is gone or no save: said once, and the document stays.
    void reportLost(const QString& path, const QString& why);
    // Opens the save again and redoes on it the edits made since the last save
    // (or the open), each as its command makes it; those that no longer apply
    // are skipped and logged. The new history holds the edits redone.
    void reopenAndRedo(const QString& path);
    // The open command once it has a path, with all of its reports.
    void openSave(const QString& path);
    // A dropped file opens only once its header shows a save: one that is no
    // save, or cannot be read, is refused with the open's box, and the open
    // save, its edits and the title stay.
    void openDroppedSave(const QString& path);
    // Reads a save into the document, which the views then show.
    saveloader::LoadResult ReadSave(const QString& path);
    // Writes the document back into the open save, after a numbered backup when
    // asked; true once the file has been written.
    bool Saveedit(bool backup);

signals:
    // The file the running command works on, for its error box.
    void commandWorksOn(const QString& path);
    // The save changed again while the question about it was open, and the
    // user kept editing: what is on the disk now is to be looked at again.
    void changedWhileAsked();

private:
    enum class ReopenAnswer { Reopen, ReopenAndRedo, KeepEditing };
    ReopenAnswer askReopen(const QString& path);
    // No save is opened or saved while a value or the sockets are edited;
    // afterwards both buttons are enabled, whatever they were before.
    void setLocked(bool locked);
    void showOpened(const QString& path, const saveloader::LoadResult& result);
    void reportUnreadable(const QString& path, const QString& message);
    // The box of an open that failed, and its log line where it has one.
    void reportFailedOpen(const QString& path, const saveloader::LoadResult& result);
    void showTitleFor(const QString& path);
    void reportSaved(const savewriter::SaveResult& result);
    void reportSaveFailure(const savewriter::SaveResult& result);
    // A save refused or failed: another program's save in its place is
    // offered for reopening, anything else is reported.
    void reportNotSaved(const savewriter::SaveResult& result);
    bool anotherSaveTookThePlace(const savewriter::SaveResult& result);

    Controls m_ui;
    Dialogs& m_dialogs;
    document::OpenSave& m_save;
    const SaveDocument& m_document;
    Log& m_log;
    QString m_lastFolder;              // where the next open dialog starts; empty at first
    QString m_reopenOffered;           // the save to offer opening again once unlocked
    bool m_askingReopen = false;       // the question about a change is open
    bool m_changedWhileAsking = false; // and another change was told meanwhile
};
