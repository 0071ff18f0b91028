// The socket panel below the shortened tree.

#include "editing/sockets.h"
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include <QButtonGroup>

namespace {

// The shortened tree ends this far above the slot group.
constexpr int TreeGapAbovePanel = 10;

} // namespace

void TForm1::openSocketPanel(const QTreeWidgetItem* node)
{
    QRect tree = ui->tvv->geometry();
    tree.setHeight(ui->requip->y() - tree.top() - TreeGapAbovePanel);
    ui->tvv->setGeometry(tree);
    showSocketPanel(true);
    ui->requip->setTitle(sockets::slotCaption(node->parent()->text(0), node->text(0)));
    // The chosen socket and gem stay those of the last opening.
    m_slotGroup->button(0)->setChecked(true);
    requipClick();
    cmequipClick();
}

void TForm1::showSocketPanel(bool shown)
{
    lockTreeAndFiles(shown);
    for (QWidget* panel :
         std::initializer_list<QWidget*>{ui->requip, ui->bequip, ui->cmequip, ui->rsoul,
                                         ui->lbequip, ui->btequip, ui->btequip2})
        panel->setVisible(shown);
}

int TForm1::chosenSocket() const
{
    return m_socketGroup->checkedId() + 1;
}

inlayrec& TForm1::chosenSlot()
{
    return m_state.inlay[std::size_t(m_state.editindex)][std::size_t(m_slotGroup->checkedId() + 1)];
}

QAbstractButton* TForm1::socketItem(int n) const
{
    return m_socketGroup->button(n - 1);
}

void TForm1::requipClick()
{
    const inlayrec& slot = chosenSlot();
    for (int n = 1; n <= sockets::SocketCount; ++n) {
        socketItem(n)->setText(
            sockets::socketLine(n, slot.soul[std::size_t(n - 1)], m_state.itemlist));
        rsoulClick();
    }
}

void TForm1::rsoulClick()
{
    showtip2();
    const int s = chosenSocket();
    const std::optional<QString> caption = sockets::socketCaption(
        socketItem(s)->text(), chosenSlot().soul[std::size_t(s - 1)], m_state.itemlist);
    if (caption)
        ui->rsoul->setTitle(*caption);
}

void TForm1::cmequipClick()
{
    showtip2();
}

void TForm1::showtip2()
{
    const QString gem = ui->cmequip->currentText();
    ui->btequip->setText(sockets::oneSocketCaption(chosenSocket(), gem));
    ui->btequip2->setText(sockets::allSocketsCaption(gem));
}

void TForm1::btequipClick()
{
    const int s = chosenSocket();
    socketItem(s)->setText(sockets::setGem(chosenSlot(), s, ui->cmequip->currentIndex(),
                                           ui->cmequip->currentText(), m_state.itemlist));
    showtip2();
}

void TForm1::btequip2Click()
{
    for (int n = 1; n <= sockets::SocketCount; ++n)
        socketItem(n)->setText(sockets::setGem(chosenSlot(), n, ui->cmequip->currentIndex(),
                                               ui->cmequip->currentText(), m_state.itemlist));
}

void TForm1::bequipClick()
{
    setTreeFullHeight();
    showSocketPanel(false);
}
