// SPDX-License-Identifier: GPL-3.0-or-later
#include "savetree.h"

#include "editorstate.h"
#include "nodetexts.h"
#include "viewstate.h"

#include <QTreeWidget>

namespace {

// Sets the texts of a node's children, as many as it has.
void retext(QTreeWidgetItem* parent, const QStringList& texts)
{
    for (int i = 0; parent && i < parent->childCount() && i < texts.size(); ++i)
        parent->child(i)->setText(0, texts[i]);
}

} // namespace

SaveTree::SaveTree(QTreeWidget* tvv, const QWidget* below, document::OpenSave& open,
                   ViewState& view)
    : m_tvv(tvv)
    , m_below(below)
    , m_document(open.document())
    , m_view(view)
{
    connect(&open, &document::OpenSave::opened, this, [this](const document::Opened& what) {
        clear();
        if (what.isOpen)
            build(what.markerFound);
    });
    connect(&open, &document::OpenSave::edited, this, &SaveTree::refresh);
    // The tree has the focus back once nothing is edited.
    connect(&open, &document::OpenSave::activityChanged, this, [this](document::Activity activity) {
        setLocked(activity != document::Activity::Idle);
    });
}

void SaveTree::clear()
{
    m_tvv->clear();
    m_view.nodegeneral = m_view.nodechars = m_view.nodefavor = nullptr;
}

void SaveTree::build(bool markerFound)
{
    addRootNodes();
    addCharacterNodes();
    if (markerFound) {
        addGeneralNodes();
        addFavorNodes();
    }
    for (QTreeWidgetItem* root : {m_view.nodefavor, m_view.nodechars, m_view.nodegeneral})
        root->setExpanded(true);
}

void SaveTree::refresh()
{
    if (!m_view.nodechars)
        return;
    retext(m_view.nodegeneral, nodetexts::general(m_document.money, m_document.sand));
    for (int k = 1; k <= m_view.nodechars->childCount(); ++k) {
        const charrec& character = m_document.chars[std::size_t(k)];
        QTreeWidgetItem* node = m_view.nodechars->child(k - 1);
        node->setText(0, nodetexts::character(k, character));
        retext(node, nodetexts::characterFields(character));
    }
    QStringList favors;
    for (int k = 1; k <= AffectionCount; ++k)
        favors.append(nodetexts::favor(k, m_document.favor[std::size_t(k)]));
    retext(m_view.nodefavor, favors);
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
    endAt(below.top() + below.height());
}

void SaveTree::addRootNodes()
{
    const auto addInFront = [this](const QString& text) {
        auto* node = new QTreeWidgetItem(QStringList{text});
        m_tvv->insertTopLevelItem(0, node);
        return node;
    };
    m_view.nodefavor = addInFront(QStringLiteral("好感度"));
    m_view.nodechars = addInFront(QStringLiteral("人物属性"));
    m_view.nodegeneral = addInFront(QStringLiteral("通用"));
}

void SaveTree::addCharacterNodes()
{
    for (int k = 1; k <= m_document.charcount; ++k) {
        const charrec& character = m_document.chars[std::size_t(k)];
        auto* node =
            new QTreeWidgetItem(m_view.nodechars, QStringList{nodetexts::character(k, character)});
        for (const QString& field : nodetexts::characterFields(character))
            new QTreeWidgetItem(node, QStringList{field});
    }
}

void SaveTree::addGeneralNodes()
{
    if (m_document.moneypos == 0)
        return;
    for (const QString& text : nodetexts::general(m_document.money, m_document.sand))
        new QTreeWidgetItem(m_view.nodegeneral, QStringList{text});
}

void SaveTree::addFavorNodes()
{
    for (int k = 1; k <= AffectionCount; ++k)
        new QTreeWidgetItem(m_view.nodefavor,
                            QStringList{nodetexts::favor(k, m_document.favor[std::size_t(k)])});
}
