// The inventory list, the catalogue list, the count list and the replace button.

#include "catalog.h"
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
    if (!m_view.ready || m_document.bagcount < 1)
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
    ui->cnum->setCurrentIndex(inventory::countPosition(m_document.bag[std::size_t(k)].num));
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
        const int r = catalog::findRow(m_catalogue.itemlist, m_document.bag[std::size_t(k)].id);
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
    const itemtype2& item = m_catalogue.itemlist[chosen];
    const int count = chosenCount();
    if (const auto refusal = inventory::refuseAdd(m_document, item)) {
        refuse(*refusal);
        return;
    }
    auto edit = std::make_unique<inventory::AddEntry>(m_document, item, count);
    const int added = edit->index();
    const QStringList texts = catalog::inventoryRowTexts(item, QString::number(count));
    push(std::move(edit), [this, added, texts](bool undone) {
        if (undone)
            delete ui->lvv->takeTopLevelItem(added);
        else
            appendInventoryRow(texts);
        setInventoryCaption();
        chooseInventoryRow(added);
    });
    appendInventoryRow(texts);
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
    const itemtype2& item = m_catalogue.itemlist[chosen];
    const int count = chosenCount();
    if (const auto refusal = inventory::refuseReplace(m_document, k, item, count)) {
        refuse(*refusal);
        return;
    }
    // The log carries the preview as the button shows it now.
    auto edit =
        std::make_unique<inventory::ReplaceEntry>(m_document, k, item, count, ui->bmod->text());
    addmsg(edit->text());
    const QStringList before = inventoryRowTexts(k);
    const Qt::CheckState checkedBefore = ui->lvv->topLevelItem(k)->checkState(0);
    const QStringList after = catalog::inventoryRowTexts(item, ui->cnum->currentText());
    push(std::move(edit), [this, k, before, checkedBefore, after](bool undone) {
        rewriteInventoryRow(k, undone ? before : after);
        if (undone)
            ui->lvv->topLevelItem(k)->setCheckState(0, checkedBefore);
        chooseInventoryRow(k);
    });
    rewriteInventoryRow(k, after);
}

QStringList TForm1::inventoryRowTexts(int r) const
{
    const QTreeWidgetItem* row = ui->lvv->topLevelItem(r);
    QStringList texts;
    for (int c = 0; c < row->columnCount(); ++c)
        texts.append(row->text(c));
    return texts;
}

void TForm1::chooseInventoryRow(int r)
{
    r = std::min(r, ui->lvv->topLevelItemCount() - 1);
    if (r < 0) {
        ui->lvv->clearSelection();
        ui->bmod->setEnabled(false);
        ui->bmod->setText(QString());
        return;
    }
    selectRow(ui->lvv, r);
    focusRow(ui->lvv, r);
    lvvClick();
}
