// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The tree of the open save: 通用 with the money, 人物属性 with each
// character and its values, 好感度 with the affections. It builds its rows
// when a save is opened, and shows every edit, undo and redo from the
// document.

#include "document/opensave.h"

#include <QObject>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
struct ViewState;

class SaveTree : public QObject {
    Q_OBJECT

public:
    // tvv the tree, whose full height reaches down to the bottom of
    // `below`; the view state keeps its three roots for the editors.
    SaveTree(QTreeWidget* tvv, const QWidget* below, document::OpenSave& open, ViewState& view);

    // No save: no rows.
    void clear();
    // The rows of the document just read; the money and the affections only
    // where the marker was found.
    void build(bool markerFound);
    // The rows of the values the change set, as the document has them now.
    void refresh(const document::Change& change);

    // No other row is chosen while a value or the sockets are edited;
    // afterwards the keys go on from the row that was edited.
    void setLocked(bool locked);
    // The tree ends at `bottom` in the window, or reaches down to the bottom
    // of the control below it.
    void endAt(int bottom);
    void showFullHeight();

private:
    void addRootNodes();
    void addCharacterNodes();
    void addGeneralNodes();
    void addFavorNodes();
    QTreeWidgetItem* rowOf(const values::ValuePlace& place) const;

    QTreeWidget* m_tvv;
    const QWidget* m_below;
    const SaveDocument& m_document;
    ViewState& m_view;
};
