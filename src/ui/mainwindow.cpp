#include "mainwindow.h"

#include "catalog/catalog.h"
#include "dialogs.h"
#include "editing/sockets.h"
#include "messagelog.h"
#include "sizedicons.h"
#include "state/nodetexts.h"
#include "ui_mainwindow.h"

#include <QButtonGroup>
#include <QFontDatabase>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <exception>
#include <utility>

namespace {

const QString OpenDialogTitle = QStringLiteral("打开一个Qorvane存档文件");
const QString OpenDialogFilter = QStringLiteral("Qorvane存档文件(*.Sav)");
const QString TitlePrefix = QStringLiteral("Qorvane存档修改器 - ");
const QString TitleSuffix = QStringLiteral("   -   By Kelvarn");
const QString CatalogueHeading = QStringLiteral("物品总表(%1)");
const QString LineBreak = QStringLiteral("\r\n");

constexpr int CountChoices = 99;
constexpr QSize ClientSize(698, 550);
constexpr int DefaultFontPixels = 11;
constexpr int SymbolFontPixels = 13;
constexpr int InventoryColumnWidths[] = {105, 40, 183, 40};
constexpr int CatalogueColumnWidths[] = {105, 223, 40};

QString aboutMessage()
{
    return QStringList{QStringLiteral("Qorvane 存档修改器 v0"),
                       QString(),
                       QString(),
                       QStringLiteral("仅在v1.1简体版测试..."),
                       QString(),
                       QString(13, u' ') + QStringLiteral("By Kelvarn.")}
        .join(LineBreak);
}

// The file name is what follows the last separator, Windows' or ours.
qsizetype lastSeparator(const QString& path)
{
    return std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
}

QString cannotOpen(const QString& path, const QString& reason)
{
    return QStringLiteral("无法打开文件“%1”。").arg(path) + LineBreak + reason;
}

// The window icon's pictures, drawn from resources/icons/qorvane.svg at the
// sizes the platforms ask for; each is decoded only when a size is asked.
QIcon programIcon()
{
    QList<IconPicture> pictures;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        pictures.append({QStringLiteral(":/icons/qorvane-%1.png").arg(size), QSize(size, size)});
    return sizedIcon(pictures);
}

// A list keeps its selection drawn as selected while another control has focus.
void keepSelectionShown(QWidget* list)
{
    QPalette palette = list->palette();
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    list->setPalette(palette);
}

} // namespace

TForm1::TForm1(Dialogs& dialogs, fileaccess::FileSystem& files, QWidget* parent)
    : TForm1(dialogs, QString(), files, parent)
{
}

TForm1::TForm1(Dialogs& dialogs, const QString& startupSave, fileaccess::FileSystem& files,
               QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TForm1>())
    , m_dialogs(dialogs)
    , m_files(files)
    , m_startupSave(startupSave)
{
    // Before the form is built, so that every control takes the window's
    // font as it is made, style-sheeted ones included, and is laid out once.
    useFonts();
    ui->setupUi(this);
    setUpWindow();
    wireEvents();
    runCommand([this] { FormCreate(); });
}

TForm1::~TForm1() = default;

void TForm1::setUpWindow()
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(ClientSize);
    setWindowIcon(programIcon());
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    useSymbolCaptions();
    groupRadioButtons();
    setUpLists();
    // Only digits can be typed; an input method would bypass the key handler.
    ui->Edit1->setAttribute(Qt::WA_InputMethodEnabled, false);
    ui->Label1->installEventFilter(this);
    ui->Edit1->installEventFilter(this);
    ui->esearch->installEventFilter(this);
}

// The window's fonts are Windows fonts; elsewhere close relatives stand in.
void TForm1::useFonts()
{
    static const bool substituted = [] {
        QFont::insertSubstitutions(QStringLiteral("Tahoma"), {QStringLiteral("DejaVu Sans"),
                                                              QStringLiteral("WenQuanYi Zen Hei")});
        QFont::insertSubstitutions(
            QStringLiteral("MV Boli"),
            {QStringLiteral("DejaVu Serif Condensed"), QStringLiteral("DejaVu Serif")});
        return true;
    }();
    Q_UNUSED(substituted);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(DefaultFontPixels);
    setFont(tahoma);
}

// A radio group reports the chosen item by its 0-based position.
void TForm1::groupRadioButtons()
{
    m_slotGroup = new QButtonGroup(this);
    const QList<QRadioButton*> slotButtons = {ui->requipItem1, ui->requipItem2, ui->requipItem3,
                                              ui->requipItem4, ui->requipItem5};
    for (int i = 0; i < slotButtons.size(); ++i)
        m_slotGroup->addButton(slotButtons[i], i);
    m_socketGroup = new QButtonGroup(this);
    const QList<QRadioButton*> socketButtons = {ui->rsoulItem1, ui->rsoulItem2, ui->rsoulItem3,
                                                ui->rsoulItem4, ui->rsoulItem5, ui->rsoulItem6,
                                                ui->rsoulItem7, ui->rsoulItem8};
    for (int i = 0; i < socketButtons.size(); ++i)
        m_socketGroup->addButton(socketButtons[i], i);
}

void TForm1::setUpLists()
{
    for (QTreeWidget* list : {ui->lvv, ui->lvv2}) {
        keepSelectionShown(list);
        list->header()->setSectionsMovable(false);
        list->header()->setStretchLastSection(false);
    }
    for (int c = 0; c < int(std::size(InventoryColumnWidths)); ++c)
        ui->lvv->setColumnWidth(c, InventoryColumnWidths[c]);
    for (int c = 0; c < int(std::size(CatalogueColumnWidths)); ++c)
        ui->lvv2->setColumnWidth(c, CatalogueColumnWidths[c]);
}

// The check mark and the cross are letters of a Windows symbol font; where
// that font is missing, the same signs come from Unicode.
void TForm1::useSymbolCaptions()
{
    const bool marlett = QFontDatabase::families().contains(QStringLiteral("Marlett"));
    QFont symbols = marlett ? QFont(QStringLiteral("Marlett")) : font();
    symbols.setPixelSize(SymbolFontPixels);
    symbols.setBold(true);
    const QString check = marlett ? QStringLiteral("a") : QStringLiteral("✔");
    const QString cross = marlett ? QStringLiteral("r") : QStringLiteral("✖");
    for (QPushButton* button : {ui->bequip, ui->Btok, ui->btcancel}) {
        button->setFont(symbols);
        button->setText(button == ui->btcancel ? cross : check);
    }
}

std::function<void()> TForm1::command(void (TForm1::*handler)())
{
    return [this, handler] {
        runCommand([this, handler] { (this->*handler)(); });
    };
}

void TForm1::runCommand(const std::function<void()>& command)
{
    m_commandFile.clear();
    QString reason;
    try {
        command();
        return;
    } catch (const std::exception& failure) {
        reason = QString::fromLocal8Bit(failure.what());
    } catch (...) {
        reason = QStringLiteral("未知错误");
    }
    const QString& file = m_commandFile.isEmpty() ? m_state.savename : m_commandFile;
    m_dialogs.error(this, file.isEmpty() ? reason : file + LineBreak + reason);
}

void TForm1::wireEvents()
{
    connect(ui->breadsave, &QPushButton::clicked, this, command(&TForm1::breadsaveClick));
    connect(ui->bsaveedit, &QPushButton::clicked, this, command(&TForm1::bsaveeditClick));
    connect(ui->lvv, &QTreeWidget::itemClicked, this, command(&TForm1::lvvClick));
    connect(ui->lvv, &QTreeWidget::itemDoubleClicked, this, command(&TForm1::lvvDblClick));
    connect(ui->lvv2, &QTreeWidget::itemClicked, this, command(&TForm1::lvv2Click));
    connect(ui->lvv2, &QTreeWidget::itemDoubleClicked, this, command(&TForm1::lvv2DblClick));
    connect(ui->cnum, &QComboBox::activated, this, command(&TForm1::cnumChange));
    connect(ui->bmod, &QPushButton::clicked, this, command(&TForm1::bmodClick));
    connect(ui->tvv, &QTreeWidget::itemDoubleClicked, this, command(&TForm1::tvvDblClick));
    connect(ui->Btok, &QPushButton::clicked, this, command(&TForm1::BtokClick));
    connect(ui->btcancel, &QPushButton::clicked, this, command(&TForm1::btcancelClick));
    connect(m_slotGroup, &QButtonGroup::idClicked, this, command(&TForm1::requipClick));
    connect(m_socketGroup, &QButtonGroup::idClicked, this, command(&TForm1::rsoulClick));
    connect(ui->cmequip, &QComboBox::activated, this, command(&TForm1::cmequipClick));
    connect(ui->btequip, &QPushButton::clicked, this, command(&TForm1::btequipClick));
    connect(ui->btequip2, &QPushButton::clicked, this, command(&TForm1::btequip2Click));
    connect(ui->bequip, &QPushButton::clicked, this, command(&TForm1::bequipClick));
    connect(ui->cmkind, &QComboBox::activated, this, command(&TForm1::cmkindClick));
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->Label1 && event->type() == QEvent::MouseButtonRelease) {
        runCommand([this] { Label1Click(); });
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        bool swallowed = false;
        if (watched == ui->Edit1)
            runCommand([&] { swallowed = Edit1KeyPress(key); });
        else if (watched == ui->esearch)
            runCommand([&] { swallowed = esearchKeyPress(key); });
        return swallowed;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_centred)
        return;
    m_centred = true;
    if (const QScreen* where = screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(where->availableGeometry().center());
        move(frame.topLeft());
    }
}

// ---- Start-up

void TForm1::FormCreate()
{
    loadCatalogue();
    fillCountList();
    ui->lvv2->setCurrentItem(ui->lvv2->topLevelItem(0));
    ui->cnum->setCurrentIndex(0);
    lvv2Click();
    addmsg(QStringLiteral("Qorvanev1.1简体存档修改，仅供测试..."));
    addmsg(QStringLiteral(
        "人物属性->双击编辑，物品->双击上表为添加物品,替换物品或修改数量用中间的按键."));
    m_state.searchpos = 0;
    m_state.searchtext.clear();
    m_state.ready = true;
    show();
    ui->cmequip->addItem(sockets::NoGemEntry.toString());
    QCoreApplication::processEvents();
    fillGemList();
    ui->cmequip->setCurrentIndex(0);
    setTreeFullHeight();
    fillKindList();
    if (m_startupSave.isEmpty())
        breadsaveClick();
    else
        openSave(std::exchange(m_startupSave, QString()));
}

void TForm1::loadCatalogue()
{
    m_state.itemlist = catalog::parse(catalog::embeddedText());
    m_state.itemcount = int32_t(m_state.itemlist.size());
    QList<QTreeWidgetItem*> rows;
    rows.reserve(m_state.itemlist.size());
    for (const itemtype2& row : std::as_const(m_state.itemlist))
        rows.append(new QTreeWidgetItem(catalog::catalogRowTexts(row)));
    ui->lvv2->addTopLevelItems(rows);
    ui->lvv2->headerItem()->setText(0, CatalogueHeading.arg(m_state.itemcount));
}

void TForm1::fillCountList()
{
    for (int n = 1; n <= CountChoices; ++n)
        ui->cnum->addItem(QString::number(n));
}

void TForm1::fillGemList()
{
    const int last = std::min(catalog::LastGemRow, int(m_state.itemcount) - 1);
    for (int row = catalog::FirstGemRow; row <= last; ++row)
        ui->cmequip->addItem(catalog::gemEntryText(m_state.itemlist[row]));
}

void TForm1::fillKindList()
{
    for (std::size_t k = 1; k < kindnames.size(); ++k)
        ui->cmkind->addItem(kindnames[k].toString());
    ui->cmkind->setCurrentIndex(0);
}

void TForm1::setTreeFullHeight()
{
    const QRect list = ui->lvv->geometry();
    QRect tree = ui->tvv->geometry();
    tree.setHeight(list.top() + list.height() - tree.top());
    ui->tvv->setGeometry(tree);
}

// ---- The message log

void TForm1::addmsg(const QString& text)
{
    ui->ListBox1->addItem(messagelog::line(text, QTime::currentTime()));
    ui->ListBox1->setCurrentRow(ui->ListBox1->count() - 1);
}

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
        m_dialogs.error(this, cannotOpen(path, result.reason));
        break;
    }
}

void TForm1::showOpened(const QString& path, const saveloader::LoadResult& result)
{
    showTitleFor(path);
    ui->bsaveedit->setEnabled(true);
    m_state.savename = path;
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
    const qsizetype separator = lastSeparator(path);
    if (separator >= 0)
        setWindowTitle(TitlePrefix + path.mid(separator + 1) + TitleSuffix);
}

void TForm1::Label1Click()
{
    m_dialogs.message(this, aboutMessage());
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
    m_commandFile = m_state.savename;
    const savewriter::SaveResult result = savewriter::writeSave(m_files, m_state, backup);
    if (result.status != savewriter::SaveStatus::Saved) {
        reportSaveFailure(result);
        return false;
    }
    reportSaved(result.backupName);
    return true;
}

void TForm1::reportSaved(const QString& backupName)
{
    const QString saved = QStringLiteral("保存存档 ") + m_state.savename;
    if (backupName.isEmpty()) {
        addmsg(saved);
        m_dialogs.message(this, QStringLiteral("保存完成"));
        return;
    }
    addmsg(saved + QStringLiteral("，并备件旧档为 ") + backupName);
    m_dialogs.message(this, QStringLiteral("保存完成") + LineBreak + QStringLiteral("备件为:") +
                                backupName);
}

void TForm1::reportSaveFailure(const savewriter::SaveResult& result)
{
    using savewriter::SaveStatus;
    const QString& path = m_state.savename;
    const QString untouched = QStringLiteral("存档没有被改动.");
    QString text;
    switch (result.status) {
    case SaveStatus::Saved:
        return;
    case SaveStatus::BackupFailed:
        text = QStringLiteral("无法备件旧档为 %1。").arg(result.backupName) + LineBreak +
               result.reason + LineBreak + untouched;
        break;
    case SaveStatus::OpenFailed:
        text = cannotOpen(path, result.reason) + LineBreak + untouched;
        break;
    case SaveStatus::NotWritten:
        text = QStringLiteral("写入存档“%1”时发生错误。").arg(path) + LineBreak + result.reason +
               LineBreak + untouched;
        break;
    case SaveStatus::FileChanged:
        text = QStringLiteral("存档“%1”在打开之后已被其他程序改动，请重新打开存档。").arg(path) +
               LineBreak + untouched;
        break;
    case SaveStatus::ListDoesNotFit:
        text = QStringLiteral("物品太多，物品列表将超出存档“%1”的末尾。").arg(path) + LineBreak +
               untouched;
        break;
    case SaveStatus::WriteFailed:
        text = QStringLiteral("写入存档“%1”时发生错误，存档可能不完整。").arg(path) + LineBreak +
               result.reason;
        break;
    }
    // A backup made before the failure is worth knowing about.
    if (!result.backupName.isEmpty() && result.status != SaveStatus::BackupFailed)
        text += LineBreak + QStringLiteral("备件为:") + result.backupName;
    m_dialogs.error(this, text);
}

// ---- The loader's views

saveloader::LoadResult TForm1::ReadSave(const QString& path)
{
    clearSaveViews();
    const saveloader::LoadResult result = saveloader::loadSave(m_files, path, m_state);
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
    for (QTreeWidgetItem* root : {m_state.nodefavor, m_state.nodechars, m_state.nodegeneral})
        root->setExpanded(true);
    return result;
}

void TForm1::clearSaveViews()
{
    ui->tvv->clear();
    m_state.nodegeneral = m_state.nodechars = m_state.nodefavor = nullptr;
    ui->lvv->clear();
    ui->lvv->headerItem()->setText(0, inventory::heading(0));
}

void TForm1::setInventoryCaption()
{
    ui->lvv->headerItem()->setText(0, inventory::heading(m_state.bagcount));
}

void TForm1::addRootNodes()
{
    const auto addInFront = [this](const QString& text) {
        auto* node = new QTreeWidgetItem(QStringList{text});
        ui->tvv->insertTopLevelItem(0, node);
        return node;
    };
    m_state.nodefavor = addInFront(QStringLiteral("好感度"));
    m_state.nodechars = addInFront(QStringLiteral("人物属性"));
    m_state.nodegeneral = addInFront(QStringLiteral("通用"));
}

void TForm1::addCharacterNodes()
{
    for (int k = 1; k <= m_state.charcount; ++k) {
        const charrec& character = m_state.chars[std::size_t(k)];
        auto* node =
            new QTreeWidgetItem(m_state.nodechars, QStringList{nodetexts::character(k, character)});
        for (const QString& field : nodetexts::characterFields(character))
            new QTreeWidgetItem(node, QStringList{field});
    }
}

void TForm1::addGeneralNodes()
{
    if (m_state.moneypos == 0)
        return;
    for (const QString& text : nodetexts::general(m_state.money, m_state.sand))
        new QTreeWidgetItem(m_state.nodegeneral, QStringList{text});
}

void TForm1::addFavorNodes()
{
    for (int k = 1; k <= AffectionCount; ++k)
        new QTreeWidgetItem(m_state.nodefavor,
                            QStringList{nodetexts::favor(k, m_state.favor[std::size_t(k)])});
}

void TForm1::addInventoryRows()
{
    QList<QTreeWidgetItem*> rows;
    rows.reserve(m_state.bagcount);
    for (int i = 0; i < m_state.bagcount; ++i)
        rows.append(
            inventoryRow(catalog::inventoryRowTexts(m_state.itemlist, m_state.bag[std::size_t(i)]),
                         Qt::Unchecked));
    ui->lvv->addTopLevelItems(rows);
}
