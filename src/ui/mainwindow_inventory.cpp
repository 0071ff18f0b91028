// The inventory list, the catalogue list, the count list and the replace button.

#include "catalog/catalog.h"
#include "listviews.h"
#include "mainwindow.h"
#include "ui_mainwindow.h"

using namespace listviews;

namespace {

constexpr int CountColumn = 1;
constexpr int DescColumn = 2;

} // namespace

// ---- The views

int TForm1::chosenCount() const
{
    return ui->cnum->currentIndex() + inventory::LowestCount;
}

inventory::ShownRow TForm1::shownInventoryRow(int r) const
{
    const QTreeWidgetItem* row = ui->lvv->topLevelItem(r);
    return {row->text(0), row->text(CountColumn), row->text(DescColumn)};
}

QTreeWidgetItem* TForm1::inventoryRow(const QStringList& texts, Qt::CheckState checked)
{
    auto* row = new QTreeWidgetItem(texts);
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setCheckState(0, checked);
    return row;
}

void TForm1::appendInventoryRow(const QStringList& texts)
{
    ui->lvv->addTopLevelItem(inventoryRow(texts, Qt::Checked));
}

void TForm1::rewriteInventoryRow(int k, const QStringList& texts)
{
    QTreeWidgetItem* row = ui->lvv->topLevelItem(k);
    for (int c = 0; c < texts.size(); ++c)
        row->setText(c, texts[c]);
    row->setCheckState(0, Qt::Checked);
}

// The holding row comes to the top and takes the focus; the selection stays.
void TForm1::refuse(const inventory::Refusal& refusal)
{
    addmsg(refusal.logLine);
    if (refusal.holderRow < 0)
        return;
    bringToTop(ui->lvv, refusal.holderRow);
    focusRow(ui->lvv, refusal.holderRow);
}

// ---- The preview on the replace button

void TForm1::showtip()
{
    if (!m_state.ready || m_state.bagcount < 1)
        return;
    const int owned = selectedRow(ui->lvv);
    const int chosen = selectedRow(ui->lvv2);
    if (owned < 0 || owned >= ui->lvv->topLevelItemCount() || chosen < 0 ||
        chosen >= ui->lvv2->topLevelItemCount()) {
        ui->bmod->setText(QString());
        ui->bmod->setEnabled(false);
        return;
    }
    ui->bmod->setText(inventory::previewCaption(
        shownInventoryRow(owned), ui->lvv2->topLevelItem(chosen)->text(0), chosenCount()));
    ui->bmod->setEnabled(true);
}

void TForm1::lvv2Click()
{
    showtip();
}

void TForm1::cnumChange()
{
    showtip();
}

// ---- Count sync and find in catalogue

void TForm1::lvvClick()
{
    ui->bmod->setEnabled(false);
    ui->bmod->setText(QString());
    const int k = selectedRow(ui->lvv);
    if (ui->lvv->topLevelItemCount() == 0 || k < 0)
        return;
    ui->cnum->setCurrentIndex(inventory::countPosition(m_state.bag[std::size_t(k)].num));
    showtip();
    ui->bmod->setEnabled(true);
}

void TForm1::lvvDblClick()
{
    ui->bmod->setEnabled(false);
    const int k = selectedRow(ui->lvv);
    if (ui->lvv->topLevelItemCount() == 0 || k < 0)
        return;
    if (!inventory::isUncatalogued(ui->lvv->topLevelItem(k)->text(0))) {
        const int r = catalog::findRow(m_state.itemlist, m_state.bag[std::size_t(k)].id);
        if (r >= 0) {
            if (r == 0)
                scrollToTop(ui->lvv2);
            else
                bringToTop(ui->lvv2, r);
            selectRow(ui->lvv2, r);
            lvv2Click();
            focusRow(ui->lvv2, r);
        }
    }
    ui->bmod->setEnabled(true);
}

// ---- Add and replace

void TForm1::lvv2DblClick()
{
    const int chosen = selectedRow(ui->lvv2);
    if (ui->lvv->topLevelItemCount() == 0 || chosen < 0)
        return;
    const itemtype2& item = m_state.itemlist[chosen];
    const int count = chosenCount();
    if (const auto refusal = inventory::refuseAdd(m_state, item)) {
        refuse(*refusal);
        return;
    }
    const int added = inventory::addEntry(m_state, item.id, count);
    appendInventoryRow(catalog::inventoryRowTexts(item, QString::number(count)));
    bringToTop(ui->lvv, added);
    addmsg(inventory::addedLine(item, count));
    selectRow(ui->lvv, added);
    focusRow(ui->lvv, added);
    setInventoryCaption();
    lvvClick();
}

void TForm1::bmodClick()
{
    const int k = selectedRow(ui->lvv);
    const int chosen = selectedRow(ui->lvv2);
    if (k < 0 || chosen < 0)
        return;
    const itemtype2& item = m_state.itemlist[chosen];
    const int count = chosenCount();
    if (const auto refusal = inventory::refuseReplace(m_state, k, item, count)) {
        refuse(*refusal);
        return;
    }
    // The log carries the preview as the button shows it now.
    addmsg(inventory::changedLine(ui->bmod->text()));
    m_state.bag[std::size_t(k)] = bagslot{item.id, count};
    rewriteInventoryRow(k, catalog::inventoryRowTexts(item, ui->cnum->currentText()));
}
