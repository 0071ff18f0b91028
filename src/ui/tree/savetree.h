// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The tree of the open save: the view of a SaveTreeModel, with every root
// expanded once a save is open, its height and its lock while something is
// edited.

#include "document/opensave.h"

#include <QObject>

class QTreeView;
class QWidget;
class SaveTreeModel;

class SaveTree : public QObject {
    Q_OBJECT

public:
    // tvv the tree, whose full height reaches down to the bottom of `below`;
    // the model it shows is the tree's own.
    SaveTree(QTreeView* tvv, const QWidget* below, document::OpenSave& open);

    // No other row is chosen while a value or the sockets are edited;
    // afterwards the keys go on from the row that was edited.
    void setLocked(bool locked);
    // The tree ends at `bottom` in the window, or reaches down to the bottom
    // of the control below it.
    void endAt(int bottom);
    void showFullHeight();

private:
    void expandRoots();

    QTreeView* m_tvv;
    const QWidget* m_below;
    SaveTreeModel* m_model;
};
