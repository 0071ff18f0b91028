// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bulk.h"
#include "catalog.h"
#include "opensave.h"

#include <QObject>
#include <functional>

class Dialogs;
class Log;
class QAction;
class QComboBox;
class QTreeWidget;
class QWidget;
struct ViewState;

// The bulk operations of the inventory list's and the tree's context menus:
// each is one step of the history, made of the single commands' edits.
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
        const QTreeWidget* tvv;
        const QComboBox* cnum;
        const QComboBox* cmkind;
        const QComboBox* cmequip;
    };

    BulkCommands(const Controls& controls, document::OpenSave& open, const ViewState& view,
                 Dialogs& dialogs, Log& log);

    QAction* action(const QString& name) const;

    void actcountallClick();
    void actcountkindClick();
    void actaddkindClick();
    void actgemslotClick();
    void actgemallClick();
    void actcopyslotClick();
    void actattrallClick();
    void actcopycharClick();

    // The operations are offered while a save is open; those of a character
    // while one of its rows is chosen.
    void documentOpened(bool markerFound);
    void documentLost();
    void enableActions();

private:
    void makeAction(const QString& name, const QString& text);
    // The character whose row, or a row under it, is chosen in the tree; 0 when none.
    int chosenCharacter() const;
    int chosenCount() const;
    int chosenKind() const;
    // The entries name the count and the kind as the lists show them now.
    void showChosenValues();
    // A gem list entry, under what `plan` says the operation will set with
    // it; -1 when the user cancels.
    int askGem(const QString& title, const std::function<QString(int)>& plan);
    // Logs the lines, pushes the one edit, logs the summary; or refuses.
    void run(bulk::Outcome outcome);

    Controls m_ui;
    const SaveDocument& m_document;
    const Catalogue& m_catalogue;
    const ViewState& m_view;
    Dialogs& m_dialogs;
    Log& m_log;
    document::OpenSave& m_save;
    bool m_hasInventory = false;
};
