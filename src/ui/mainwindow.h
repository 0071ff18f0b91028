// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalog/catalog.h"
#include "document/opensave.h"
#include "state/editorstate.h"
#include "system/fileaccess.h"
#include "ui/files/savecommands.h"
#include "ui/inventory/cataloguesearch.h"
#include "ui/inventory/inventoryeditor.h"
#include "ui/sockets/socketpanel.h"
#include "ui/tree/valueeditor.h"

#include <QWidget>
#include <functional>
#include <memory>

class BackupCommands;
class BulkCommands;
class ValuesCommands;
class BackupsWindow;
class CompareWindow;
class Dialogs;
class QButtonGroup;
class QKeyEvent;
class QAction;
class MessageLog;
class SaveTree;
class QTreeView;

namespace Ui {
class TForm1;
}

// The editor's one window: the start-up, the wiring of the controls to the
// handlers, the log; each feature's work lies in a class of its own.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    // Builds the window alone; start() runs the start-up. The dialogs and
    // files are the window's way to the outside.
    explicit TForm1(Dialogs& dialogs,
                    fileaccess::FileSystem& files = fileaccess::nativeFileSystem(),
                    QWidget* parent = nullptr);
    // The same window, whose start-up ends by opening the given save (a full
    // path) instead of asking for one; an empty path asks as usual.
    TForm1(Dialogs& dialogs, const QString& startupSave,
           fileaccess::FileSystem& files = fileaccess::nativeFileSystem(),
           QWidget* parent = nullptr);
    ~TForm1() override;

    // Start-up: the catalogue, the lists, the log's first lines, the window
    // shown, then the named save opened or the open dialog. Once, before the
    // event loop, so that a test can build a window without any dialog.
    void start();

    const SaveDocument& document() const { return m_open->document(); }
    document::OpenSave& openSave() { return *m_open; }
    const Catalogue& catalogue() const { return m_catalogue; }
    InventoryEditor& inventoryEditor() { return *m_inventory; }
    SaveCommands& saveCommands() { return *m_saves; }
    CatalogueSearch& catalogueSearch() { return *m_search; }
    SaveWatcher& saveWatcher() { return m_open->watcher(); }
    const CatalogueSearch& catalogueSearch() const { return *m_search; }

    // A line in the message log.
    void addmsg(const QString& text);

    // The window's own handlers; every other control's handler is its
    // feature's, and bears the control's name.
    void FormCreate();
    void Label1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void setUpWindow();
    void makeFeatures();
    void connectFeatures();
    void useFonts();
    void useSymbolCaptions();
    void groupRadioButtons();
    void setUpLists();
    void fillContextMenus();
    void wireEvents();
    void addUndoActions();
    // Ctrl+O, Ctrl+S, Ctrl+B and F5 press the open, save, backups and reload
    // buttons while they are enabled; the tree's context menu shows Ctrl+B's
    // action itself, so that the key has one action.
    void addFileActions();
    void explainControls();
    // What a screen reader names each control by, where its caption does not tell.
    void nameControls();
    void keepCaptionsReadable();
    void takeDroppedSaves();
    // Enter on a list row does what a double click on it does; F2 too on the
    // tree. Escape closes the socket panel from any of its controls.
    void addRowKeys();
    // A right button's press, release or double click on the inventory or
    // the catalogue, which chooses no row there.
    bool isRightClickOnAList(const QObject* watched, const QEvent* event) const;
    // The double click a key on that list stands for; true when it was one.
    bool rowKeyPress(QObject* watched, const QKeyEvent* key);
    void openContextMenu(QTreeView* list);
    // A handler wrapped so that no failure escapes into the event loop.
    std::function<void()> guarded(std::function<void()> handler);
    void runCommand(const std::function<void()>& command);
    void undoOrRedo(bool redo);

    void waitUntilPlaced();
    void loadCatalogue();

    std::unique_ptr<Ui::TForm1> ui;
    Dialogs& m_dialogs;
    fileaccess::FileSystem& m_files;
    QButtonGroup* m_slotGroup = nullptr;
    QButtonGroup* m_socketGroup = nullptr;
    bool m_centred = false;
    bool m_forwardingKey = false; // a list's key press is being handed on to the list
    QString m_commandFile;        // the file the running command works on, for its error box
    QString m_startupSave;        // opened by start-up in place of asking, when named
    Catalogue m_catalogue;
    // The save open, with its history: every feature shows it and edits it.
    std::unique_ptr<document::OpenSave> m_open;
    std::unique_ptr<CatalogueSearch> m_search;
    std::unique_ptr<SocketPanel> m_sockets;
    std::unique_ptr<ValueEditor> m_values;
    std::unique_ptr<InventoryEditor> m_inventory;
    std::unique_ptr<MessageLog> m_log;
    std::unique_ptr<SaveTree> m_tree;
    std::unique_ptr<SaveCommands> m_saves;
    BackupsWindow* m_backupsWindow = nullptr;
    QAction* m_backupsAction = nullptr; // Ctrl+B's, in the tree's context menu too
    CompareWindow* m_compareWindow = nullptr;
    std::unique_ptr<BackupCommands> m_backups;
    std::unique_ptr<BulkCommands> m_bulk;
    std::unique_ptr<ValuesCommands> m_valuesFiles;
};
