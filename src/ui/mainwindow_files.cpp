// Opening a save into the views, and saving it back.

#include "catalog.h"
#include "dialogs.h"
#include "mainwindow.h"
#include "nodetexts.h"
#include "reports.h"
#include "ui_mainwindow.h"

#include <QUndoStack>

namespace {

const QString OpenDialogTitle = QStringLiteral("打开一个Qorvane存档文件");
const QString OpenDialogFilter = QStringLiteral("Qorvane存档文件(*.Sav)");

} // namespace

// ---- Opening a save

void TForm1::breadsaveClick()
{
    const QString path = m_dialogs.openFile(this, OpenDialogTitle, OpenDialogFilter);
    if (!path.isEmpty())
        openSave(path);
}

// The open command once it has a path, with all of its reports.
void TForm1::openSave(const QString& path)
{
    m_commandFile = path;
    const saveloader::LoadResult result = ReadSave(path);
    switch (result.status) {
    case saveloader::LoadStatus::Loaded:
        showOpened(path, result);
        break;
    case saveloader::LoadStatus::NotASave:
        reportUnreadable(path, QStringLiteral("读取存档时发生错误."));
        break;
    case saveloader::LoadStatus::TooLarge:
        reportUnreadable(path, QStringLiteral("存档文件超过2GB，无法读取."));
        break;
    case saveloader::LoadStatus::OpenFailed:
        // The views are empty now, so a save would write none of the edits.
        ui->bsaveedit->setEnabled(false);
        ui->bmod->setEnabled(false);
        m_dialogs.error(this, reports::cannotOpen(path, result.reason));
        break;
    }
}

void TForm1::showOpened(const QString& path, const saveloader::LoadResult& result)
{
    showTitleFor(path);
    ui->bsaveedit->setEnabled(true);
    m_document.savename = path;
    if (ui->lvv->topLevelItemCount() > 0) {
        ui->lvv->setCurrentItem(ui->lvv->topLevelItem(0));
        lvvClick();
    }
    addmsg(QStringLiteral("打开存档 ") + path);
    if (result.droppedEntries > 0)
        addmsg(QStringLiteral("存档中的物品超过%1项，只显示前%1项；保存时不改写物品列表.")
                   .arg(BagCapacity));
}

void TForm1::reportUnreadable(const QString& path, const QString& message)
{
    m_dialogs.message(this, message);
    ui->bsaveedit->setEnabled(false);
    ui->bmod->setEnabled(false);
    addmsg(QStringLiteral("打开 ") + path + QStringLiteral("时发生错误."));
}

void TForm1::showTitleFor(const QString& path)
{
    if (const auto title = reports::windowTitleFor(path))
        setWindowTitle(*title);
}

// ---- Saving

void TForm1::bsaveeditClick()
{
    const bool backup =
        m_dialogs.askYesNo(this, QStringLiteral("保存修改"), QStringLiteral("是否备件旧档？"));
    Saveedit(backup);
}

bool TForm1::Saveedit(bool backup)
{
    m_commandFile = m_document.savename;
    savewriter::SaveResult result =
        savewriter::writeSave(m_files, m_document, m_document.savename, backup);
    if (!result.image.empty())
        m_document.saveimage = std::move(result.image);
    if (result.status != savewriter::SaveStatus::Saved) {
        reportSaveFailure(result);
        return false;
    }
    reportSaved(result);
    return true;
}

void TForm1::reportSaved(const savewriter::SaveResult& result)
{
    const reports::Saved saved = reports::saved(result, m_document.savename);
    addmsg(saved.logLine);
    m_dialogs.message(this, saved.box);
}

void TForm1::reportSaveFailure(const savewriter::SaveResult& result)
{
    m_dialogs.error(this, reports::saveFailure(result, m_document.savename));
}

// ---- The loader's views

saveloader::LoadResult TForm1::ReadSave(const QString& path)
{
    // The history belongs to the document that the load replaces, even when it fails.
    m_history = std::make_unique<QUndoStack>();
    clearSaveViews();
    saveloader::LoadResult result = saveloader::loadSave(m_files, path, std::move(m_document));
    m_document = std::move(result.document);
    if (result.status != saveloader::LoadStatus::Loaded)
        return result;
    addRootNodes();
    addCharacterNodes();
    if (result.markerFound) {
        addGeneralNodes();
        addInventoryRows();
        addFavorNodes();
    }
    setInventoryCaption();
    for (QTreeWidgetItem* root : {m_view.nodefavor, m_view.nodechars, m_view.nodegeneral})
        root->setExpanded(true);
    return result;
}

void TForm1::clearSaveViews()
{
    ui->tvv->clear();
    m_view.nodegeneral = m_view.nodechars = m_view.nodefavor = nullptr;
    ui->lvv->clear();
    ui->lvv->headerItem()->setText(0, inventory::heading(0));
}

void TForm1::setInventoryCaption()
{
    ui->lvv->headerItem()->setText(0, inventory::heading(m_document.bagcount));
}

void TForm1::addRootNodes()
{
    const auto addInFront = [this](const QString& text) {
        auto* node = new QTreeWidgetItem(QStringList{text});
        ui->tvv->insertTopLevelItem(0, node);
        return node;
    };
    m_view.nodefavor = addInFront(QStringLiteral("好感度"));
    m_view.nodechars = addInFront(QStringLiteral("人物属性"));
    m_view.nodegeneral = addInFront(QStringLiteral("通用"));
}

void TForm1::addCharacterNodes()
{
    for (int k = 1; k <= m_document.charcount; ++k) {
        const charrec& character = m_document.chars[std::size_t(k)];
        auto* node =
            new QTreeWidgetItem(m_view.nodechars, QStringList{nodetexts::character(k, character)});
        for (const QString& field : nodetexts::characterFields(character))
            new QTreeWidgetItem(node, QStringList{field});
    }
}

void TForm1::addGeneralNodes()
{
    if (m_document.moneypos == 0)
        return;
    for (const QString& text : nodetexts::general(m_document.money, m_document.sand))
        new QTreeWidgetItem(m_view.nodegeneral, QStringList{text});
}

void TForm1::addFavorNodes()
{
    for (int k = 1; k <= AffectionCount; ++k)
        new QTreeWidgetItem(m_view.nodefavor,
                            QStringList{nodetexts::favor(k, m_document.favor[std::size_t(k)])});
}

void TForm1::addInventoryRows()
{
    QList<QTreeWidgetItem*> rows;
    rows.reserve(m_document.bagcount);
    for (int i = 0; i < m_document.bagcount; ++i)
        rows.append(inventoryRow(
            catalog::inventoryRowTexts(m_catalogue.itemlist, m_document.bag[std::size_t(i)]),
            Qt::Unchecked));
    ui->lvv->addTopLevelItems(rows);
}
