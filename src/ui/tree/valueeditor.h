// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/opensave.h"
#include "editing/edit.h"
#include "editing/values.h"
#include "state/editorstate.h"

#include <QObject>
#include <memory>

class Dialogs;
class Log;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QModelIndex;
class QTreeView;
class QWidget;

// The in-place number editor beside a row of the tree.
class ValueEditor : public QObject {
    Q_OBJECT

public:
    // The form's controls the editor takes: Edit1 the editor, Btok and
    // btcancel its two buttons, tvv the tree it edits the rows of; the
    // window is the parent of its message boxes.
    struct Controls {
        QWidget* window;
        QLineEdit* Edit1;
        QPushButton* Btok;
        QPushButton* btcancel;
        QTreeView* tvv;
    };

    ValueEditor(const Controls& controls, document::OpenSave& open, Dialogs& dialogs, Log& log);

    // While it is open, it holds an edit the history must not change under it.
    bool isOpen() const;

    void tvvDblClick();
    // True when the key was taken or refused, so that Edit1 does not see it.
    bool Edit1KeyPress(QKeyEvent* event);
    void BtokClick();
    void btcancelClick();

signals:
    // A double click on a character's sockets row opens the socket panel
    // instead; k the character, from 1.
    void socketRowChosen(int k);

private:
    // Shows the in-place editor and locks the tree and the file buttons, or the reverse.
    void ToggleEdit(bool on);
    void openValueEditor(const QModelIndex& row);
    void placeValueEditor(const QModelIndex& row);
    // Inserts the clipboard's text, as much of it as the limit lets in.
    void pasteIntoValueEditor();

    Controls m_ui;
    const SaveDocument& m_document;
    Dialogs& m_dialogs;
    Log& m_log;
    document::OpenSave& m_save;
    int m_editMaxLength = values::DeclaredMaxLength; // of what is typed or pasted into Edit1
    values::ValuePlace m_place;                      // of the value edited
};
