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
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
struct ViewState;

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
        QTreeWidget* tvv;
    };

    ValueEditor(const Controls& controls, document::OpenSave& open, ViewState& view,
                Dialogs& dialogs, Log& log);

    // While it is open, it holds an edit the history must not change under it.
    bool isOpen() const;

    void tvvDblClick();
    // True when the key was taken or refused, so that Edit1 does not see it.
    bool Edit1KeyPress(QKeyEvent* event);
    void BtokClick();
    void btcancelClick();

signals:
    // A double click on an equipment row opens the socket panel instead.
    void socketRowChosen(const QTreeWidgetItem* node);

private:
    // Shows the in-place editor and locks the tree and the file buttons, or the reverse.
    void ToggleEdit(bool on);
    void openValueEditor(QTreeWidgetItem* node);
    void placeValueEditor(const QTreeWidgetItem* node);
    // Inserts the clipboard's text, as much of it as the limit lets in.
    void pasteIntoValueEditor();

    Controls m_ui;
    const SaveDocument& m_document;
    ViewState& m_view;
    Dialogs& m_dialogs;
    Log& m_log;
    document::OpenSave& m_save;
    int m_editMaxLength = values::DeclaredMaxLength; // of what is typed or pasted into Edit1
};
