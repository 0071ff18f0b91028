// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/sockets/socketpanel.h"

#include "editing/sockets.h"
#include "state/editablevalues.h"
#include "state/nodetexts.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// The shortened tree ends this far above the slot group.
constexpr int TreeGapAbovePanel = 10;

} // namespace

SocketPanel::SocketPanel(const Controls& controls, document::OpenSave& open)
    : m_ui(controls)
    , m_document(open.document())
    , m_catalogue(open.catalogue())
    , m_save(open)
{
}

void SocketPanel::openSocketPanel(int k)
{
    m_character = k;
    emit treeShortened(m_ui.requip->y() - TreeGapAbovePanel);
    showSocketPanel(true);
    const QString socketsRow =
        editable::shownLabel(editable::characterValues[std::size_t(editable::socketsRow())]);
    m_ui.requip->setTitle(sockets::slotCaption(
        nodetexts::character(k, m_document.chars[std::size_t(k)]), socketsRow));
    // The chosen socket and gem stay those of the last opening.
    m_ui.slotGroup->button(0)->setChecked(true);
    requipClick();
    cmequipClick();
    // The locked tree had the keys; they go on in the panel, at its top.
    m_ui.slotGroup->checkedButton()->setFocus(Qt::OtherFocusReason);
}

void SocketPanel::showSocketPanel(bool shown)
{
    m_save.setActivity(shown ? document::Activity::EditingSockets : document::Activity::Idle);
    for (QWidget* panel :
         std::initializer_list<QWidget*>{m_ui.requip, m_ui.bequip, m_ui.cmequip, m_ui.rsoul,
                                         m_ui.lbequip, m_ui.btequip, m_ui.btequip2})
        panel->setVisible(shown);
}

int SocketPanel::chosenSocket() const
{
    return m_ui.socketGroup->checkedId() + 1;
}

const inlayrec& SocketPanel::chosenSlot() const
{
    return m_document.inlay[std::size_t(m_character)][std::size_t(m_ui.slotGroup->checkedId() + 1)];
}

QAbstractButton* SocketPanel::socketItem(int n) const
{
    return m_ui.socketGroup->button(n - 1);
}

bool SocketPanel::isOpen() const
{
    return !m_ui.requip->isHidden();
}

void SocketPanel::requipClick()
{
    const inlayrec& slot = chosenSlot();
    for (int n = 1; n <= sockets::SocketCount; ++n) {
        socketItem(n)->setText(
            sockets::socketLine(n, slot.soul[std::size_t(n - 1)], m_catalogue.itemlist));
        rsoulClick();
    }
}

void SocketPanel::rsoulClick()
{
    showtip2();
    const int s = chosenSocket();
    const std::optional<QString> caption = sockets::socketCaption(
        socketItem(s)->text(), chosenSlot().soul[std::size_t(s - 1)], m_catalogue.itemlist);
    if (caption)
        m_ui.rsoul->setTitle(*caption);
}

void SocketPanel::cmequipClick()
{
    showtip2();
}

void SocketPanel::showtip2()
{
    const QString gem = m_ui.cmequip->currentText();
    m_ui.btequip->setText(sockets::oneSocketCaption(chosenSocket(), gem));
    m_ui.btequip2->setText(sockets::allSocketsCaption(gem));
}

void SocketPanel::btequipClick()
{
    setChosenGem(chosenSocket());
    showtip2();
}

void SocketPanel::btequip2Click()
{
    setChosenGem(sockets::SetGem::AllSockets);
}

// The panel is closed whenever the history moves, and shows the document
// afresh when it opens again: undo and redo have no view to bring in line.
void SocketPanel::setChosenGem(int s)
{
    auto edit = std::make_unique<sockets::SetGem>(
        m_document, m_character, m_ui.slotGroup->checkedId() + 1, s, m_ui.cmequip->currentIndex(),
        m_ui.cmequip->currentText(), m_catalogue.itemlist);
    const QStringList lines = edit->lines();
    // The panel shows the edit itself, and is closed whenever the history moves.
    m_save.push(std::move(edit));
    const int first = s == sockets::SetGem::AllSockets ? 1 : s;
    for (int i = 0; i < lines.size(); ++i)
        socketItem(first + i)->setText(lines[i]);
}

void SocketPanel::bequipClick()
{
    emit treeRestored();
    showSocketPanel(false);
}

QWidgetList SocketPanel::focusControls() const
{
    QWidgetList controls;
    for (const QButtonGroup* group : {m_ui.slotGroup, m_ui.socketGroup})
        for (QAbstractButton* item : group->buttons())
            controls.append(item);
    controls << m_ui.cmequip << m_ui.btequip << m_ui.btequip2 << m_ui.bequip;
    return controls;
}

bool SocketPanel::panelKeyPress(const QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape || !isOpen())
        return false;
    bequipClick();
    return true;
}

void SocketPanel::offerNoGem()
{
    m_ui.cmequip->addItem(sockets::NoGemEntry.toString());
}

// One insertion: one by one, every entry is a change of the list's model.
void SocketPanel::fillGemList()
{
    const int last = std::min(catalog::LastGemRow, int(m_catalogue.itemcount) - 1);
    QStringList gems;
    for (int row = catalog::FirstGemRow; row <= last; ++row)
        gems.append(catalog::gemEntryText(m_catalogue.itemlist[row]));
    m_ui.cmequip->addItems(gems);
    m_ui.cmequip->setCurrentIndex(0);
}
