// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/opensave.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

class Dialogs;
class Log;
class QAction;
class QTreeView;
class QWidget;

// A save's values as a file to keep and share: the document's, or the
// chosen character's, written to a file or put on the clipboard as text;
// and a file of values, or the clipboard's text, read as the other side of
// the comparison, whose takes are the document's edits.
class ValuesCommands : public QObject {
    Q_OBJECT

public:
    // The window, the parent of the dialogs and the owner of the actions'
    // keys; tvv the tree, whose chosen row names the character.
    struct Controls {
        QWidget* window;
        QTreeView* tvv;
    };

    ValuesCommands(const Controls& controls, document::OpenSave& open, Dialogs& dialogs, Log& log);

    // The actions in the order the tree's menu shows them, each with its command.
    std::vector<std::pair<QAction*, std::function<void()>>> commands();
    QList<QAction*> actions() const;

    void actexportClick();
    void actexportcharClick();
    void actcopytextClick();
    void actimportClick();
    void actpasteimportClick();

signals:
    // The file the running command works on, for its error box.
    void commandWorksOn(const QString& path);
    // A file of values is now what the document is compared with.
    void comparisonWanted();

private:
    QAction* addAction(const char* id, const QString& text);
    int chosenCharacter() const;
    QByteArray valuesText(int k) const;
    void exportTo(const QString& title, const QString& suggested, int k);
    void compared(const std::optional<QString>& refusal, const QString& from);
    void enableActions();

    Controls m_ui;
    document::OpenSave& m_save;
    Dialogs& m_dialogs;
    Log& m_log;
    QAction* m_export;
    QAction* m_exportCharacter;
    QAction* m_copyText;
    QAction* m_import;
    QAction* m_pasteImport;
};
