// SPDX-License-Identifier: GPL-3.0-or-later
// The in-place number editor beside a row of the tree.

#include "ui/valueeditor.h"

#include "ui/dialogs.h"
#include "ui/log.h"
#include "ui/viewstate.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>

namespace {

// Three roots and nothing under them: no save, or one with nothing to edit.
constexpr int NodesOfAnEmptyTree = 3;
// The editor stands this far right of the row's label.
constexpr int EditorGap = 15;
constexpr int ButtonGap = 2;

int nodeCount(QTreeWidget* tree)
{
    int count = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        ++count;
    return count;
}

} // namespace

ValueEditor::ValueEditor(const Controls& controls, document::OpenSave& open, ViewState& view,
                         Dialogs& dialogs, Log& log)
    : m_ui(controls)
    , m_document(open.document())
    , m_view(view)
    , m_dialogs(dialogs)
    , m_log(log)
    , m_save(open)
{
}

bool ValueEditor::isOpen() const
{
    return !m_ui.Edit1->isHidden();
}

void ValueEditor::tvvDblClick()
{
    if (nodeCount(m_ui.tvv) <= NodesOfAnEmptyTree)
        return;
    QTreeWidgetItem* node = m_ui.tvv->currentItem();
    if (!node || node->childCount() > 0 || !node->parent())
        return;
    QTreeWidgetItem* parent = node->parent();
    const int parentRow = parent->parent() ? parent->parent()->indexOfChild(parent)
                                           : m_ui.tvv->indexOfTopLevelItem(parent);
    const values::EditTarget target =
        values::targetOfRow(parent->text(0), parentRow, parent->indexOfChild(node));
    if (const auto refused = values::refusal(target, m_save.writesItemList())) {
        m_log.addmsg(*refused);
        return;
    }
    m_editMaxLength = target.maxLength;
    m_view.editkind = target.kind;
    m_view.editindex = target.index;
    if (target.field)
        m_view.editfield = *target.field;
    if (target.opensSocketPanel()) {
        emit socketRowChosen(node);
        return;
    }
    openValueEditor(node);
}

void ValueEditor::openValueEditor(QTreeWidgetItem* node)
{
    m_view.editnode = node;
    // The whole value, however long: the limit holds for typing only.
    m_ui.Edit1->setText(values::editorText(node->text(0)));
    m_ui.Edit1->setToolTip(values::typingLimitTip(m_editMaxLength));
    placeValueEditor(node);
    ToggleEdit(true);
    m_ui.Edit1->selectAll();
    m_ui.Edit1->setFocus();
}

// On the row's line, right of its label; the label ends where the item's
// delegate ends the text: after the focus frame's margin and the text itself.
void ValueEditor::placeValueEditor(const QTreeWidgetItem* node)
{
    const QRect row = m_ui.tvv->visualItemRect(node);
    const int textMargin =
        m_ui.tvv->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_ui.tvv) + 1;
    const int labelRight =
        row.left() + textMargin + m_ui.tvv->fontMetrics().horizontalAdvance(node->text(0));
    m_ui.Edit1->move(labelRight + EditorGap, m_ui.tvv->y() + row.top());
    m_ui.Btok->move(m_ui.Edit1->x() + m_ui.Edit1->width() + ButtonGap, m_ui.Edit1->y());
    m_ui.btcancel->move(m_ui.Btok->x() + m_ui.Btok->width() + ButtonGap, m_ui.Edit1->y());
}

void ValueEditor::ToggleEdit(bool on)
{
    m_save.setActivity(on ? document::Activity::EditingValue : document::Activity::Idle);
    for (QWidget* editor : std::initializer_list<QWidget*>{m_ui.Edit1, m_ui.Btok, m_ui.btcancel})
        editor->setVisible(on);
}

bool ValueEditor::Edit1KeyPress(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        BtokClick();
        return true;
    case Qt::Key_Escape:
        btcancelClick();
        return false;
    default:
        break;
    }
    if (event->matches(QKeySequence::Paste)) {
        pasteIntoValueEditor();
        return true;
    }
    const QString typed = event->text();
    if (typed.isEmpty() || !typed[0].isPrint())
        return false; // editing and moving keys
    const QLineEdit* edit = m_ui.Edit1;
    const bool digits = std::all_of(typed.begin(), typed.end(), values::mayBeTyped);
    const bool fits =
        values::fittingInsertion(typed, int(edit->text().size()), int(edit->selectedText().size()),
                                 m_editMaxLength) == typed;
    return !(digits && fits);
}

void ValueEditor::pasteIntoValueEditor()
{
    QLineEdit* edit = m_ui.Edit1;
    const QString fitting =
        values::fittingInsertion(QGuiApplication::clipboard()->text(), int(edit->text().size()),
                                 int(edit->selectedText().size()), m_editMaxLength);
    if (!fitting.isEmpty())
        edit->insert(fitting);
}

void ValueEditor::BtokClick()
{
    const QString text = m_ui.Edit1->text();
    if (text.isEmpty())
        return;
    const values::ValuePlace place{m_view.editkind, m_view.editindex, m_view.editfield};
    const std::optional<int32_t> value = values::toInt32(text);
    if (!value) {
        m_dialogs.message(m_ui.window, values::InvalidValue.toString());
        return;
    }
    // A value the next open would not read back is as invalid as no number.
    if (const auto refused = values::readBackRefusal(place, *value)) {
        m_dialogs.message(m_ui.window, *refused);
        return;
    }
    // The tree shows the value from the document, now and after an undo.
    m_save.push(
        std::make_unique<values::SetValue>(m_document, place, *value, m_view.editnode->text(0)));
    ToggleEdit(false);
}

void ValueEditor::btcancelClick()
{
    m_ui.Edit1->clear();
    ToggleEdit(false);
}
