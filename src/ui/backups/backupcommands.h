// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalog/catalog.h"
#include "document/opensave.h"
#include "editing/compare.h"
#include "savefile/backups.h"
#include "savefile/restore.h"
#include "state/savedocument.h"
#include "system/fileaccess.h"
#include "ui/backups/restorereports.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <optional>

class BackupsWindow;
class QAction;
class CompareWindow;
class Dialogs;
class Log;
class QPushButton;
class QWidget;

// The backups of the open save: listing them, comparing the document with
// one or with any save, taking values across, and restoring a backup.
class BackupCommands : public QObject {
    Q_OBJECT

public:
    // The window, the parent of the boxes; bbackup the button and
    // showBackups the menu entry that show the backups window; the backups
    // and comparison windows.
    struct Controls {
        QWidget* window;
        QPushButton* bbackup;
        QAction* showBackups;
        BackupsWindow* backups;
        CompareWindow* comparison;
    };

    BackupCommands(const Controls& controls, Dialogs& dialogs, document::OpenSave& open, Log& log);

    // Shows the backups of the open save.
    void bbackupClick();
    void btcompareClick(const backups::Backup& backup);
    void btcompareotherClick();
    // Shows what differs from the save or file of values compared with now.
    void showComparison();
    // Works on its own copy of the backup: while its question is open the
    // save may be opened again and its backups listed anew.
    void btrestoreClick(backups::Backup backup);
    // Takes one difference into the document, one step on the history.
    void bttakeClick(const compare::Difference& difference);
    // Takes every takeable difference of the group (of all when it is
    // empty) as one step on the history; one refused keeps none.
    void bttakeallClick(const std::vector<compare::Difference>& differences, const QString& group);

    // A save is open, or none is: what the windows show follows it.
    void documentOpened();
    void documentLost();
    // A save has written (or tried to write) a backup: the list, while it is
    // shown, follows.
    void showBackups();
    // The document changed, or was saved: the comparison, while it is
    // shown, shows what differs now and whether the document holds edits
    // its save lacks.
    void showDifferences();
    // Nothing is compared, taken or restored while a value or the sockets
    // are edited.
    void setLocked(bool locked);

signals:
    // The file the running command works on, for its error box.
    void commandWorksOn(const QString& path);
    // The save restored is to be opened again, as the open command opens it.
    void reopenWanted(const QString& path);

private:
    void compareWith(const QString& path);
    void listBackups();
    void readNextContents();
    void listDifferences();
    void report(const compare::Take& taken);
    void enableShowing();
    void report(const restorereports::Restored& restored);

    Controls m_ui;
    Dialogs& m_dialogs;
    fileaccess::FileSystem& m_files;
    const SaveDocument& m_document;
    const Catalogue& m_catalogue;
    Log& m_log;
    document::OpenSave& m_save;
    // Reads the next backups listed whose contents the window does not show
    // yet, a few each turn of the event loop, while the window is shown.
    QTimer m_reader;
    std::size_t m_nextToRead = 0;
};
