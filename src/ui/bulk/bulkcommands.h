// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalog/catalog.h"
#include "document/opensave.h"
#include "editing/bulk.h"

#include <QList>
#include <QObject>
#include <functional>
#include <optional>

class Dialogs;
class Log;
class QAction;
class QComboBox;
class QTreeView;
class QWidget;

// The bulk operations of the inventory list's, the catalogue's and the
// tree's context menus: each is one step of the history, made of the single
// commands' edits. The operations are rows of one table, from which their
// actions are made.
class BulkCommands : public QObject {
    Q_OBJECT

public:
    // The window, the parent of the questions and boxes and of the actions,
    // which its lists' menus hold; tvv the tree, whose chosen row names the
    // character; cnum and cmkind the count and the kind they take, which
    // their entries name; cmequip the gem list, which their dialogs offer,
    // its current entry chosen at first.
    struct Controls {
        QWidget* window;
        const QTreeView* tvv;
        const QComboBox* cnum;
        const QComboBox* cmkind;
        const QComboBox* cmequip;
    };

    // The lists whose context menus offer an operation, as flags.
    enum Menu : unsigned { InventoryMenu = 1, CatalogueMenu = 2, TreeMenu = 4 };

    BulkCommands(const Controls& controls, document::OpenSave& open, Dialogs& dialogs, Log& log);
    ~BulkCommands() override;

    // The actions of the operations `menu` offers, in the table's order.
    QList<QAction*> actionsOf(Menu menu) const;
    // Every operation's action, and what runs it.
    std::vector<std::pair<QAction*, std::function<void()>>> operations();

    // What an operation's row takes to ask and make it, and the row.
    struct Asking;
    struct Operation;

private:
    int chosenCharacter() const;
    int chosenCount() const;
    int chosenKind() const;
    bool mayRun(const Operation& operation) const;
    void enableActions();
    // The entries name the count and the kind as the lists show them now.
    void showChosenValues();
    // Asks what the operation needs and runs it, while it may be run.
    void runOperation(const Operation& operation);
    // Logs the lines, pushes the one edit, logs the summary; or refuses.
    void run(bulk::Outcome outcome);

    Controls m_ui;
    Dialogs& m_dialogs;
    Log& m_log;
    document::OpenSave& m_save;
    bool m_hasInventory = false;
    std::vector<QAction*> m_actions; // one for each row of the table, in its order
};
