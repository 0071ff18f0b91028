// The in-place number editor beside a row of the tree.

#include "dialogs.h"
#include "mainwindow.h"
#include "ui_mainwindow.h"
#include "values.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QStyle>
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

void TForm1::tvvDblClick()
{
    if (nodeCount(ui->tvv) <= NodesOfAnEmptyTree)
        return;
    QTreeWidgetItem* node = ui->tvv->currentItem();
    if (!node || node->childCount() > 0 || !node->parent())
        return;
    QTreeWidgetItem* parent = node->parent();
    const int parentRow = parent->parent() ? parent->parent()->indexOfChild(parent)
                                           : ui->tvv->indexOfTopLevelItem(parent);
    const values::EditTarget target =
        values::targetOfRow(parent->text(0), parentRow, parent->indexOfChild(node));
    if (const auto refused = values::refusal(target, savewriter::writesItemList(m_document))) {
        addmsg(*refused);
        return;
    }
    m_editMaxLength = target.maxLength;
    m_view.editkind = target.kind;
    m_view.editindex = target.index;
    if (target.field)
        m_view.editfield = *target.field;
    if (target.opensSocketPanel()) {
        openSocketPanel(node);
        return;
    }
    openValueEditor(node);
}

void TForm1::openValueEditor(QTreeWidgetItem* node)
{
    m_view.editnode = node;
    // The whole value, however long: the limit holds for typing only.
    ui->Edit1->setText(values::editorText(node->text(0)));
    placeValueEditor(node);
    ToggleEdit(true);
    ui->Edit1->selectAll();
    ui->Edit1->setFocus();
}

// On the row's line, right of its label; the label ends where the item's
// delegate ends the text: after the focus frame's margin and the text itself.
void TForm1::placeValueEditor(const QTreeWidgetItem* node)
{
    const QRect row = ui->tvv->visualItemRect(node);
    const int textMargin =
        ui->tvv->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, ui->tvv) + 1;
    const int labelRight =
        row.left() + textMargin + ui->tvv->fontMetrics().horizontalAdvance(node->text(0));
    ui->Edit1->move(labelRight + EditorGap, ui->tvv->y() + row.top());
    ui->Btok->move(ui->Edit1->x() + ui->Edit1->width() + ButtonGap, ui->Edit1->y());
    ui->btcancel->move(ui->Btok->x() + ui->Btok->width() + ButtonGap, ui->Edit1->y());
}

// While a value or the sockets are edited, no other row is chosen and no file opened or saved.
void TForm1::lockTreeAndFiles(bool locked)
{
    for (QWidget* control : std::initializer_list<QWidget*>{ui->tvv, ui->breadsave, ui->bsaveedit})
        control->setEnabled(!locked);
}

void TForm1::ToggleEdit(bool on)
{
    lockTreeAndFiles(on);
    for (QWidget* editor : std::initializer_list<QWidget*>{ui->Edit1, ui->Btok, ui->btcancel})
        editor->setVisible(on);
}

bool TForm1::Edit1KeyPress(QKeyEvent* event)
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
    const QLineEdit* edit = ui->Edit1;
    const bool digits = std::all_of(typed.begin(), typed.end(), values::mayBeTyped);
    const bool fits =
        values::fittingInsertion(typed, int(edit->text().size()), int(edit->selectedText().size()),
                                 m_editMaxLength) == typed;
    return !(digits && fits);
}

void TForm1::pasteIntoValueEditor()
{
    QLineEdit* edit = ui->Edit1;
    const QString fitting =
        values::fittingInsertion(QGuiApplication::clipboard()->text(), int(edit->text().size()),
                                 int(edit->selectedText().size()), m_editMaxLength);
    if (!fitting.isEmpty())
        edit->insert(fitting);
}

void TForm1::BtokClick()
{
    const QString text = ui->Edit1->text();
    if (text.isEmpty())
        return;
    const std::optional<int32_t> value = values::toInt32(text);
    if (!value) {
        m_dialogs.message(this, QStringLiteral("非法的数值"));
        return;
    }
    QTreeWidgetItem* node = m_view.editnode;
    auto edit = std::make_unique<values::SetValue>(
        m_document, values::ValuePlace{m_view.editkind, m_view.editindex, m_view.editfield}, *value,
        node->text(0));
    const QString before = edit->rowTextBefore();
    const QString after = edit->rowTextAfter();
    push(std::move(edit),
         [node, before, after](bool undone) { node->setText(0, undone ? before : after); });
    node->setText(0, after);
    ToggleEdit(false);
}

void TForm1::btcancelClick()
{
    ui->Edit1->clear();
    ToggleEdit(false);
}
