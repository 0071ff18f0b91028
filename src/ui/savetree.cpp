// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/savetree.h"

#include "editing/values.h"
#include "state/editorstate.h"
#include "state/nodetexts.h"
#include "ui/viewstate.h"

#include <QTreeWidget>

// Keeps a three-rooted tree in step with the open save by listening to the document's signals.
// Opening clears the old rows and, when a save is open, builds new ones; an edit rewrites only the
// rows whose values it touched, and any activity other than idle locks the tree. The roots live in
// the shared view state, and rows are found again purely by position, so the order in which they
// are added is what refreshing relies on.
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

// Clearing the widget deletes its items, so the root pointers are nulled with it; rowOf then finds
// no row instead of following a dead pointer.
void SaveTree::clear()
{
    m_tvv->clear();
    m_view.nodegeneral = m_view.nodechars = m_view.nodefavor = nullptr;
}

// Call clear() first: the roots are inserted without removing earlier ones. Without the marker,
// the first and last roots stay childless.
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

void SaveTree::refresh(const document::Change& change)
{
    // Edits that name no place, or whose row was not built, are skipped.
    for (const editing::Edit* edit : change.edits)
        if (const std::optional<values::ValuePlace> place = edit->valuePlace())
            if (QTreeWidgetItem* row = rowOf(*place))
                row->setText(0, values::rowText(m_document, *place));
}

// The general and affection rows by their index, a character's by its field.
QTreeWidgetItem* SaveTree::rowOf(const values::ValuePlace& place) const
{
    // Places count from 1 and tree children from 0. A null parent or an index out of range gives
    // null, which lets the calls nest: character 2, field 5 is child 4 of child 1.
    const auto child = [](const QTreeWidgetItem* parent, int n) {
        return parent && n >= 1 && n <= parent->childCount() ? parent->child(n - 1) : nullptr;
    };
    switch (place.kind) {
    case values::GeneralValue:
        return child(m_view.nodegeneral, place.index);
    case values::CharacterValue:
        return child(child(m_view.nodechars, place.index), place.field);
    case values::AffectionValue:
        return child(m_view.nodefavor, place.index);
    }
    return nullptr;
}

void SaveTree::setLocked(bool locked)
{
    // Enabling comes before the focus, since a disabled widget cannot take it.
    m_tvv->setEnabled(!locked);
    if (!locked)
        m_tvv->setFocus(Qt::OtherFocusReason);
}

void SaveTree::endAt(int bottom)
{
    QRect tree = m_tvv->geometry();
    // Only the height changes: a top of 40 and a bottom of 300 give 260.
    tree.setHeight(bottom - tree.top());
    m_tvv->setGeometry(tree);
}

void SaveTree::showFullHeight()
{
    const QRect below = m_below->geometry();
    // Top plus height, because QRect::bottom() is one less than that.
    endAt(below.top() + below.height());
}

void SaveTree::addRootNodes()
{
    // Each root goes in at row 0, so they are created in reverse of the order shown.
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
    // The order of these texts fixes the index by which rowOf finds each one.
    for (const QString& text : nodetexts::general(m_document.money, m_document.sand))
        new QTreeWidgetItem(m_view.nodegeneral, QStringList{text});
}

void SaveTree::addFavorNodes()
{
    for (int k = 1; k <= AffectionCount; ++k)
        new QTreeWidgetItem(m_view.nodefavor,
                            QStringList{nodetexts::favor(k, m_document.favor[std::size_t(k)])});
}
