// The socket panel below the shortened tree.

#include "mainwindow.h"
#include "sockets.h"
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

const inlayrec& TForm1::chosenSlot() const
{
    return m_document
        .inlay[std::size_t(m_view.editindex)][std::size_t(m_slotGroup->checkedId() + 1)];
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
            sockets::socketLine(n, slot.soul[std::size_t(n - 1)], m_catalogue.itemlist));
        rsoulClick();
    }
}

void TForm1::rsoulClick()
{
    showtip2();
    const int s = chosenSocket();
    const std::optional<QString> caption = sockets::socketCaption(
        socketItem(s)->text(), chosenSlot().soul[std::size_t(s - 1)], m_catalogue.itemlist);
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
    setChosenGem(chosenSocket());
    showtip2();
}

void TForm1::btequip2Click()
{
    setChosenGem(sockets::SetGem::AllSockets);
}

// The panel is closed whenever the history moves, and shows the document
// afresh when it opens again: undo and redo have no view to bring in line.
void TForm1::setChosenGem(int s)
{
    auto edit = std::make_unique<sockets::SetGem>(
        m_document, m_view.editindex, m_slotGroup->checkedId() + 1, s, ui->cmequip->currentIndex(),
        ui->cmequip->currentText(), m_catalogue.itemlist);
    const QStringList lines = edit->lines();
    push(std::move(edit), [](bool) {});
    const int first = s == sockets::SetGem::AllSockets ? 1 : s;
    for (int i = 0; i < lines.size(); ++i)
        socketItem(first + i)->setText(lines[i]);
}

void TForm1::bequipClick()
{
    setTreeFullHeight();
    showSocketPanel(false);
}
