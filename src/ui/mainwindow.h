#pragma once

#include "editorstate.h"
#include "fileaccess.h"
#include "inventory.h"
#include "saveloader.h"
#include "savewriter.h"
#include "values.h"
#include "viewstate.h"

#include <QWidget>
#include <functional>
#include <memory>

class Dialogs;
class QAbstractButton;
class QButtonGroup;
class QKeyEvent;
class QAction;
class QUndoStack;
class QTreeWidgetItem;

namespace Ui {
class TForm1;
}

// The editor's one window.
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

    SaveDocument& document() { return m_document; }
    const SaveDocument& document() const { return m_document; }
    const Catalogue& catalogue() const { return m_catalogue; }
    ViewState& view() { return m_view; }
    const ViewState& view() const { return m_view; }

    // Reads a save into the document, clearing the history, and fills the
    // tree and the inventory list.
    saveloader::LoadResult ReadSave(const QString& path);
    // Writes the document back into the open save, after a numbered backup when
    // asked; true once the file has been written.
    bool Saveedit(bool backup);
    void addmsg(const QString& text);

    // The command handlers, named after their control and event.
    void FormCreate();
    void Label1Click();
    void breadsaveClick();
    void bsaveeditClick();
    void lvvClick();
    void lvvDblClick();
    void lvv2Click();
    void lvv2DblClick();
    void cnumChange();
    void bmodClick();
    void tvvDblClick();
    bool Edit1KeyPress(QKeyEvent* event);
    void BtokClick();
    void btcancelClick();
    void requipClick();
    void rsoulClick();
    void cmequipClick();
    void btequipClick();
    void btequip2Click();
    void bequipClick();
    bool esearchKeyPress(QKeyEvent* event);
    void cmkindClick();
    void showtip();
    void searchs();
    void bsbClick();
    void undoClick();
    void redoClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void setUpWindow();
    void useFonts();
    void useSymbolCaptions();
    void groupRadioButtons();
    void setUpLists();
    void wireEvents();
    void addUndoActions();
    // Whether the window's undo and redo may act now.
    bool mayUndo() const;
    void push(std::unique_ptr<editing::Edit> edit, std::function<void(bool undone)> show);
    // A handler wrapped so that no failure escapes into the event loop.
    std::function<void()> command(void (TForm1::*handler)());
    void runCommand(const std::function<void()>& command);

    void loadCatalogue();
    void fillCountList();
    void fillGemList();
    void fillKindList();
    void setTreeFullHeight();

    void clearSaveViews();
    void addRootNodes();
    void addCharacterNodes();
    void addGeneralNodes();
    void addFavorNodes();
    void addInventoryRows();
    void setInventoryCaption();

    void openSave(const QString& path);
    void showOpened(const QString& path, const saveloader::LoadResult& result);
    void reportUnreadable(const QString& path, const QString& message);
    void showTitleFor(const QString& path);
    void reportSaved(const savewriter::SaveResult& result);
    void reportSaveFailure(const savewriter::SaveResult& result);

    // ---- Inventory editing and the catalogue search
    //      (mainwindow_inventory.cpp, mainwindow_search.cpp)
    int chosenCount() const;
    inventory::ShownRow shownInventoryRow(int r) const;
    void refuse(const inventory::Refusal& refusal);
    static QTreeWidgetItem* inventoryRow(const QStringList& texts, Qt::CheckState checked);
    void appendInventoryRow(const QStringList& texts);
    void rewriteInventoryRow(int k, const QStringList& texts);
    void bringCatalogueRowUp(int r);
    // After an undo or redo: row r is chosen as a click chooses it, or the
    // row before it when it is gone.
    void chooseInventoryRow(int r);
    QStringList inventoryRowTexts(int r) const;

    // ---- Value and socket editing (mainwindow_values.cpp, mainwindow_sockets.cpp)

    void lockTreeAndFiles(bool locked);
    // Shows the in-place editor and locks the tree and the file buttons, or the reverse.
    void ToggleEdit(bool on);
    void openValueEditor(QTreeWidgetItem* node);
    void placeValueEditor(const QTreeWidgetItem* node);
    // Inserts the clipboard's text, as much of it as the limit lets in.
    void pasteIntoValueEditor();

    void openSocketPanel(const QTreeWidgetItem* node);
    void showSocketPanel(bool shown);
    // The captions of the two set buttons.
    void showtip2();
    int chosenSocket() const; // 1 to 8
    const inlayrec& chosenSlot() const;
    QAbstractButton* socketItem(int n) const;
    // Sets the chosen gem into socket s of the chosen slot, or into all eight for 0.
    void setChosenGem(int s);

    int m_editMaxLength = values::DeclaredMaxLength; // of what is typed or pasted into Edit1

    std::unique_ptr<Ui::TForm1> ui;
    Dialogs& m_dialogs;
    fileaccess::FileSystem& m_files;
    QButtonGroup* m_slotGroup = nullptr;
    QButtonGroup* m_socketGroup = nullptr;
    bool m_centred = false;
    QString m_commandFile; // the file the running command works on, for its error box
    QString m_startupSave; // opened by start-up in place of asking, when named
    Catalogue m_catalogue;
    SaveDocument m_document;
    ViewState m_view;
    // The edits of the open document; each open starts a new one.
    std::unique_ptr<QUndoStack> m_history;
    QAction* m_undoAction = nullptr;
    QAction* m_redoAction = nullptr;
};
