// SPDX-License-Identifier: GPL-3.0-or-later
// The in-place number editor beside a row of the tree.

#include "ui/tree/valueeditor.h"

#include "ui/dialogs.h"
#include "ui/log/log.h"
#include "ui/tree/savetreemodel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeView>
#include <algorithm>

namespace {

// The editor stands this far right of the row's label.
constexpr int EditorGap = 15;
constexpr int ButtonGap = 2;

} // namespace

ValueEditor::ValueEditor(const Controls& controls, document::OpenSave& open, Dialogs& dialogs,
                         Log& log)
    : m_ui(controls)
    , m_document(open.document())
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
    const QModelIndex chosen = m_ui.tvv->currentIndex();
    const std::optional<savetree::Row> row = SaveTreeModel::rowAt(chosen);
    if (!row || !row->isEditable())
        return;
    const values::EditTarget target = values::targetAt(row->place);
    if (const auto refused = values::refusal(target, m_save.writesItemList())) {
        m_log.addmsg(*refused);
        return;
    }
    m_editMaxLength = target.maxLength;
    // The money and the affections have no field: the last one stays.
    m_place = {target.kind, target.index, target.field.value_or(m_place.field)};
    if (target.opensSocketPanel()) {
        emit socketRowChosen(m_place.index);
        return;
    }
    openValueEditor(chosen);
}

void ValueEditor::openValueEditor(const QModelIndex& row)
{
    // The whole value, however long: the limit holds for typing only.
    m_ui.Edit1->setText(values::editorText(values::rowText(m_document, m_place)));
    m_ui.Edit1->setToolTip(values::typingLimitTip(m_editMaxLength));
    placeValueEditor(row);
    ToggleEdit(true);
    m_ui.Edit1->selectAll();
    m_ui.Edit1->setFocus();
}

// On the row's line, right of its label; the label ends where the item's
// delegate ends the text: after the focus frame's margin and the text itself.
void ValueEditor::placeValueEditor(const QModelIndex& row)
{
    const QRect line = m_ui.tvv->visualRect(row);
    const int textMargin =
        m_ui.tvv->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_ui.tvv) + 1;
    const int labelRight =
        line.left() + textMargin +
        m_ui.tvv->fontMetrics().horizontalAdvance(values::rowText(m_document, m_place));
    m_ui.Edit1->move(labelRight + EditorGap, m_ui.tvv->y() + line.top());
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
    const values::ValuePlace& place = m_place;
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
    m_save.push(std::make_unique<values::SetValue>(m_document, place, *value,
                                                   values::rowText(m_document, place)));
    ToggleEdit(false);
}

void ValueEditor::btcancelClick()
{
    m_ui.Edit1->clear();
    ToggleEdit(false);
}
