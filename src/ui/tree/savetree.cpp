// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tree/savetree.h"

#include "ui/tree/savetreemodel.h"

#include <QTreeView>

// Ties a tree view to its save model, expands the roots when a save opens, and disables and
// resizes the view. The model connects to `opened` in its own constructor, and Qt calls slots in
// connection order, so creating it first lets expandRoots find the new rows.
SaveTree::SaveTree(QTreeView* tvv, const QWidget* below, document::OpenSave& open)
    : m_tvv(tvv)
    , m_below(below)
    , m_model(new SaveTreeModel(open, tvv))
{
    m_tvv->setModel(m_model);
    // After the model has shown the save.
    connect(&open, &document::OpenSave::opened, this, &SaveTree::expandRoots);
    // The tree has the focus back once nothing is edited.
    connect(&open, &document::OpenSave::activityChanged, this, [this](document::Activity activity) {
        setLocked(activity != document::Activity::Idle);
    });
}

void SaveTree::expandRoots()
{
    for (int r = 0; r < m_model->rowCount(); ++r)
        m_tvv->expand(m_model->index(r, 0));
}

void SaveTree::setLocked(bool locked)
{
    m_tvv->setEnabled(!locked);
    if (!locked)
        m_tvv->setFocus(Qt::OtherFocusReason);
}

void SaveTree::endAt(int bottom)
{
    QRect tree = m_tvv->geometry();
    tree.setHeight(bottom - tree.top());
    m_tvv->setGeometry(tree);
}

void SaveTree::showFullHeight()
{
    const QRect below = m_below->geometry();
    // QRect::bottom() would be one pixel short: with top 300 and height 20 it gives 319, while
    // endAt needs 320.
    endAt(below.top() + below.height());
}
