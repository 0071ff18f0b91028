// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow.h"

#include "catalog/catalog.h"
#include "editing/sockets.h"
#include "ui/accessiblecombobox.h"
#include "ui/backups/backupcommands.h"
#include "ui/backups/backupswindow.h"
#include "ui/backups/backuptexts.h"
#include "ui/backups/comparewindow.h"
#include "ui/bulk/bulkcommands.h"
#include "ui/dialogs.h"
#include "ui/droplists.h"
#include "ui/files/reports.h"
#include "ui/files/savedrop.h"
#include "ui/files/valuescommands.h"
#include "ui/listviews.h"
#include "ui/log/messagelog.h"
#include "ui/readablecaptions.h"
#include "ui/sizedicons.h"
#include "ui/tree/savetree.h"
#include "ui/undokeys.h"
#include "ui_mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QDeadlineTimer>
#include <QFontDatabase>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <exception>
#include <utility>

namespace {

constexpr QSize ClientSize(698, 550);
constexpr int DefaultFontPixels = 11;
constexpr int SymbolFontPixels = 13;
// The longest start-up waits for the window to be placed: a window started
// minimised is never exposed.
constexpr std::chrono::milliseconds PlacementWait(2000);
constexpr int InventoryColumnWidths[] = {105, 40, 183, 40};
constexpr int CatalogueColumnWidths[] = {105, 223, 40};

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
    makeFeatures();
    // Once the lists have their models, whose columns they size.
    setUpLists();
    connectFeatures();
    fillContextMenus();
    wireEvents();
    addUndoActions();
    addFileActions();
    explainControls();
    nameControls();
    keepCaptionsReadable();
    takeDroppedSaves();
    addRowKeys();
}

TForm1::~TForm1() = default;

// Each feature takes its controls from the form; the message log is the
// one all of them write to.
void TForm1::makeFeatures()
{
    m_log = std::make_unique<MessageLog>(ui->ListBox1);
    Log& log = *m_log;
    m_open = std::make_unique<document::OpenSave>(m_files, m_catalogue);
    document::OpenSave& open = *m_open;
    m_search =
        std::make_unique<CatalogueSearch>(ui->esearch, ui->cmkind, ui->lvv2, m_catalogue, log);
    m_sockets = std::make_unique<SocketPanel>(
        SocketPanel::Controls{ui->requip, m_slotGroup, ui->rsoul, m_socketGroup, ui->cmequip,
                              ui->btequip, ui->btequip2, ui->bequip, ui->lbequip},
        open);
    m_values = std::make_unique<ValueEditor>(
        ValueEditor::Controls{this, ui->Edit1, ui->Btok, ui->btcancel, ui->tvv}, open, m_dialogs,
        log);
    m_inventory = std::make_unique<InventoryEditor>(
        InventoryEditor::Controls{ui->lvv, ui->lvv2, &m_search->rows(), ui->cnum, ui->bmod}, open,
        log);
    m_tree = std::make_unique<SaveTree>(ui->tvv, ui->lvv, open);
    m_saves = std::make_unique<SaveCommands>(
        SaveCommands::Controls{this, ui->breadsave, ui->bsaveedit, ui->breload}, m_dialogs, open,
        log);
    m_backupsWindow = new BackupsWindow(this);
    m_compareWindow = new CompareWindow(this);
    m_bulk = std::make_unique<BulkCommands>(
        BulkCommands::Controls{this, ui->tvv, ui->cnum, ui->cmkind, ui->cmequip}, open, m_dialogs,
        log);
    // The window's Ctrl+B, which the tree's menu shows too: one action for the key.
    m_backupsAction = new QAction(backuptexts::BackupButton, this);
    m_backupsAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    m_backups = std::make_unique<BackupCommands>(
        BackupCommands::Controls{this, ui->bbackup, m_backupsAction, m_backupsWindow,
                                 m_compareWindow},
        m_dialogs, open, log);
    m_valuesFiles = std::make_unique<ValuesCommands>(ValuesCommands::Controls{this, ui->tvv}, open,
                                                     m_dialogs, log);
}

// The paths from one feature to another that the open save does not carry,
// in one place.
void TForm1::connectFeatures()
{
    InventoryEditor* inventory = m_inventory.get();
    SaveTree* tree = m_tree.get();
    // An entry double-clicked is shown in the catalogue; a row the catalogue
    // chose is taken as clicked.
    connect(inventory, &InventoryEditor::findInCatalogue, m_search.get(),
            &CatalogueSearch::showRow);
    connect(m_search.get(), &CatalogueSearch::rowChosen, inventory, &InventoryEditor::lvv2Click);
    connect(m_saves.get(), &SaveCommands::commandWorksOn, this,
            [this](const QString& path) { m_commandFile = path; });
    BackupCommands* backups = m_backups.get();
    connect(backups, &BackupCommands::commandWorksOn, this,
            [this](const QString& path) { m_commandFile = path; });
    // A file of values read is shown as the other side of the comparison.
    connect(m_valuesFiles.get(), &ValuesCommands::commandWorksOn, this,
            [this](const QString& path) { m_commandFile = path; });
    connect(m_valuesFiles.get(), &ValuesCommands::comparisonWanted, backups,
            &BackupCommands::showComparison);
    // Another program's writes to the open save are put to the user.
    document::OpenSave* open = m_open.get();
    connect(open, &document::OpenSave::changedOnDisk, this, [this](const QString& path) {
        runCommand([this, path] { m_saves->offerReopen(path); });
    });
    connect(m_saves.get(), &SaveCommands::changedWhileAsked, &open->watcher(),
            &SaveWatcher::lookOnceMore);
    connect(open, &document::OpenSave::lostOnDisk, this,
            [this](const QString& path, saveloader::LoadStatus status, const QString& reason) {
                const QString why = reports::whyUnread(status, reason);
                runCommand([this, path, why] { m_saves->reportLost(path, why); });
            });
    // A restored save opens as the open command opens it.
    connect(backups, &BackupCommands::reopenWanted, this,
            [this](const QString& path) { runCommand([this, path] { m_saves->openSave(path); }); });
    // A double click on an equipment row opens the socket panel, which
    // shortens the tree meanwhile.
    connect(m_values.get(), &ValueEditor::socketRowChosen, m_sockets.get(),
            &SocketPanel::openSocketPanel);
    connect(m_sockets.get(), &SocketPanel::treeShortened, tree, &SaveTree::endAt);
    connect(m_sockets.get(), &SocketPanel::treeRestored, tree, &SaveTree::showFullHeight);
}

// Undo and redo act only where the history may: a line edit keeps its own
// text undo; the open save refuses while a value or the sockets are edited.
void TForm1::undoOrRedo(bool redo)
{
    if (m_search->isTyping())
        return;
    if (const std::optional<QString> text = redo ? m_open->redo() : m_open->undo())
        m_log->addmsg((redo ? reports::RedoneLine : reports::UndoneLine) + *text);
}

void TForm1::start()
{
    runCommand([this] { FormCreate(); });
}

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
    openAsDeclaredLists({ui->cnum, ui->cmequip});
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
    for (QTreeView* list : {ui->lvv, ui->lvv2}) {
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

std::function<void()> TForm1::guarded(std::function<void()> handler)
{
    return [this, handler = std::move(handler)] {
        runCommand(handler);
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
        reason = tr("未知错误");
    }
    const QString& file = m_commandFile.isEmpty() ? m_open->path() : m_commandFile;
    m_dialogs.error(this, file.isEmpty() ? reason : file + reports::LineBreak + reason);
}

// Every control's event goes straight to the handler of the feature that
// owns the control, which bears the control's and the event's name.
void TForm1::wireEvents()
{
    SaveCommands& saves = *m_saves;
    InventoryEditor& inventory = *m_inventory;
    ValueEditor& values = *m_values;
    SocketPanel& sockets = *m_sockets;
    CatalogueSearch& search = *m_search;
    const auto on = [this](auto* control, auto signal, auto handler) {
        connect(control, signal, this, guarded(handler));
    };
    on(ui->breadsave, &QPushButton::clicked, [&saves] { saves.breadsaveClick(); });
    on(ui->bsaveedit, &QPushButton::clicked, [&saves] { saves.bsaveeditClick(); });
    on(ui->breload, &QPushButton::clicked, [&saves] { saves.breloadClick(); });
    on(ui->lvv, &QTreeView::clicked, [&inventory] { inventory.lvvClick(); });
    on(ui->lvv, &QTreeView::doubleClicked, [&inventory] { inventory.lvvDblClick(); });
    on(ui->lvv2, &QTreeView::clicked, [&inventory] { inventory.lvv2Click(); });
    on(ui->lvv2, &QTreeView::doubleClicked, [&inventory] { inventory.lvv2DblClick(); });
    on(ui->cnum, &QComboBox::activated, [&inventory] { inventory.cnumChange(); });
    on(ui->bmod, &QPushButton::clicked, [&inventory] { inventory.bmodClick(); });
    on(ui->tvv, &QTreeView::doubleClicked, [&values] { values.tvvDblClick(); });
    on(ui->Btok, &QPushButton::clicked, [&values] { values.BtokClick(); });
    on(ui->btcancel, &QPushButton::clicked, [&values] { values.btcancelClick(); });
    on(m_slotGroup, &QButtonGroup::idClicked, [&sockets] { sockets.requipClick(); });
    on(m_socketGroup, &QButtonGroup::idClicked, [&sockets] { sockets.rsoulClick(); });
    on(ui->cmequip, &QComboBox::activated, [&sockets] { sockets.cmequipClick(); });
    on(ui->btequip, &QPushButton::clicked, [&sockets] { sockets.btequipClick(); });
    on(ui->btequip2, &QPushButton::clicked, [&sockets] { sockets.btequip2Click(); });
    on(ui->bequip, &QPushButton::clicked, [&sockets] { sockets.bequipClick(); });
    on(ui->cmkind, &QComboBox::activated, [&search] { search.cmkindClick(); });
    for (auto& [action, run] : m_bulk->operations())
        connect(action, &QAction::triggered, this, guarded(std::move(run)));
    for (auto& [action, run] : m_valuesFiles->commands())
        connect(action, &QAction::triggered, this, guarded(std::move(run)));
    BackupCommands& backups = *m_backups;
    on(ui->bbackup, &QPushButton::clicked, [&backups] { backups.bbackupClick(); });
    connect(m_backupsWindow, &BackupsWindow::compareWanted, this,
            [this, &backups](backups::Backup backup) {
                runCommand([&] { backups.btcompareClick(backup); });
            });
    on(m_backupsWindow, &BackupsWindow::compareOtherWanted,
       [&backups] { backups.btcompareotherClick(); });
    connect(m_backupsWindow, &BackupsWindow::restoreWanted, this,
            [this, &backups](backups::Backup backup) {
                runCommand([&] { backups.btrestoreClick(backup); });
            });
    connect(m_compareWindow, &CompareWindow::takeWanted, this,
            [this, &backups](const compare::Difference& difference) {
                runCommand([&] { backups.bttakeClick(difference); });
            });
    connect(m_compareWindow, &CompareWindow::takeAllWanted, this,
            [this, &backups](const std::vector<compare::Difference>& differences,
                             const QString& group) {
                runCommand([&] { backups.bttakeallClick(differences, group); });
            });
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->Label1 && event->type() == QEvent::MouseButtonRelease) {
        runCommand([this] { Label1Click(); });
        return true;
    }
    if (isRightClickOnAList(watched, event))
        return true;
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        bool swallowed = false;
        if (watched == ui->Edit1)
            runCommand([&] { swallowed = m_values->Edit1KeyPress(key); });
        else if (watched == ui->esearch)
            runCommand([&] { swallowed = m_search->esearchKeyPress(key); });
        else if (m_sockets->focusControls().contains(watched))
            runCommand([&] { swallowed = m_sockets->panelKeyPress(key); });
        else
            swallowed = rowKeyPress(watched, key);
        return swallowed;
    }
    return QWidget::eventFilter(watched, event);
}

// What a control does where its look does not tell; the buttons' tips name
// their keys (addFileActions).
void TForm1::explainControls()
{
    ui->esearch->setToolTip(tr("在物品名称和说明中查找；按回车查找下一个"));
    ui->cmkind->setToolTip(tr("在物品总表中跳到这一类的第一件物品"));
    ui->cnum->setToolTip(tr("添加或替换物品时的数量"));
    ui->lvv2->setToolTip(tr("双击或按回车，把物品加入背包"));
    ui->lvv->setToolTip(tr("背包中的物品；双击或按回车，在物品总表中找到它"));
    ui->tvv->setToolTip(tr("双击或按回车(F2)，编辑数值或镶嵌宝石"));
}

void TForm1::addRowKeys()
{
    for (QTreeView* list : std::initializer_list<QTreeView*>{ui->lvv, ui->lvv2, ui->tvv})
        list->installEventFilter(this);
    for (QTreeView* list : {ui->lvv, ui->lvv2})
        list->viewport()->installEventFilter(this);
    for (QWidget* control : m_sockets->focusControls())
        control->installEventFilter(this);
}

namespace {

bool isEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

bool movesTheCurrentRow(const QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

} // namespace

// The inventory's and the catalogue's chosen rows are what the replace
// button and the preview use, and their menus act on the count and kind
// lists: a right click opens the menu and leaves the rows as they are.
bool TForm1::isRightClickOnAList(const QObject* watched, const QEvent* event) const
{
    if (watched != ui->lvv->viewport() && watched != ui->lvv2->viewport())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return static_cast<const QMouseEvent*>(event)->button() == Qt::RightButton;
    default:
        return false;
    }
}

bool TForm1::rowKeyPress(QObject* watched, const QKeyEvent* key)
{
    if (m_forwardingKey)
        return false;
    auto* list = qobject_cast<QTreeView*>(watched);
    if (list != ui->lvv && list != ui->lvv2 && list != ui->tvv)
        return false;
    if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) {
        openContextMenu(list);
        return true;
    }
    const bool edit = isEnter(key) || (list == ui->tvv && key->key() == Qt::Key_F2);
    if (edit) {
        if (!list->currentIndex().isValid())
            return false;
        if (list == ui->lvv)
            runCommand([this] { m_inventory->lvvDblClick(); });
        else if (list == ui->lvv2)
            runCommand([this] { m_inventory->lvv2DblClick(); });
        else
            runCommand([this] { m_values->tvvDblClick(); });
        return true;
    }
    if (list == ui->tvv || !movesTheCurrentRow(key))
        return false;
    // The list moves its row first; the moved row is then taken as clicked.
    const QModelIndex before = list->currentIndex();
    m_forwardingKey = true;
    QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                   ushort(key->count()));
    QApplication::sendEvent(list, &copy);
    m_forwardingKey = false;
    if (list->currentIndex() != before)
        runCommand(
            [this, list] { list == ui->lvv ? m_inventory->lvvClick() : m_inventory->lvv2Click(); });
    return true;
}

// Each list's menu holds the operations on what it shows; the tree's ends
// with the backups and then the file of values, each apart.
void TForm1::fillContextMenus()
{
    const auto fill = [this](QTreeView* list, BulkCommands::Menu menu) {
        list->setContextMenuPolicy(Qt::ActionsContextMenu);
        list->addActions(m_bulk->actionsOf(menu));
    };
    fill(ui->lvv, BulkCommands::InventoryMenu);
    fill(ui->lvv2, BulkCommands::CatalogueMenu);
    fill(ui->tvv, BulkCommands::TreeMenu);
    const auto separator = [this] {
        auto* apart = new QAction(this);
        apart->setSeparator(true);
        return apart;
    };
    ui->tvv->addActions({separator(), m_backupsAction, separator()});
    ui->tvv->addActions(m_valuesFiles->actions());
}

// Shift+F10 opens the list's menu, as the Menu key does, at its current row.
void TForm1::openContextMenu(QTreeView* list)
{
    const QModelIndex row = list->currentIndex();
    const QPoint at = row.isValid() ? listviews::rowRect(list, row).center() : QPoint(0, 0);
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &menu);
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
    m_inventory->fillCountList();
    m_inventory->lvv2Click();
    addmsg(tr("Qorvanev1.1简体存档修改，仅供测试..."));
    addmsg(tr("人物属性->双击编辑，物品->双击上表为添加物品,替换物品或修改数量用中间的按键."));
    m_search->restart();
    m_inventory->setPreviewShown(true);
    show();
    m_sockets->offerNoGem();
    QCoreApplication::processEvents();
    m_sockets->fillGemList();
    m_tree->showFullHeight();
    m_search->fillKindList();
    waitUntilPlaced();
    if (m_startupSave.isEmpty())
        m_saves->breadsaveClick();
    else
        m_saves->openSave(std::exchange(m_startupSave, QString()));
}

// A box or the dialog of the start-up stands centred over the window, which
// the window system knows where to put only once it has placed the window;
// on X11 a window manager does so after the window is shown.
void TForm1::waitUntilPlaced()
{
    const QDeadlineTimer deadline(PlacementWait);
    QTimer wake; // ends the last wait at the deadline
    wake.start(PlacementWait);
    while (windowHandle() && !windowHandle()->isExposed() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void TForm1::loadCatalogue()
{
    m_catalogue.itemlist = catalog::parse(catalog::embeddedText());
    m_catalogue.itemcount = int32_t(m_catalogue.itemlist.size());
    m_search->showCatalogue();
}

// ---- The message log

void TForm1::addmsg(const QString& text)
{
    m_log->addmsg(text);
}

void TForm1::Label1Click()
{
    m_dialogs.message(this, reports::aboutMessage());
}

// ---- The history

void TForm1::addUndoActions()
{
    auto* undo = new QAction(this);
    undo->setShortcuts(QKeySequence::Undo);
    auto* redo = new QAction(this);
    redo->setShortcuts(redoKeys());
    for (QAction* action : {undo, redo}) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
    connect(undo, &QAction::triggered, this, guarded([this] { undoOrRedo(false); }));
    connect(redo, &QAction::triggered, this, guarded([this] { undoOrRedo(true); }));
}

// ---- Opening and saving

void TForm1::addFileActions()
{
    const auto keyed = [this](const QList<QKeySequence>& keys) {
        auto* action = new QAction(this);
        action->setShortcuts(keys);
        return action;
    };
    const auto press = [this](QPushButton* button, QAction* action, const QString& use,
                              std::function<void()> handler) {
        button->setToolTip(QStringLiteral("%1 (%2)").arg(
            use, action->shortcut().toString(QKeySequence::NativeText)));
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        connect(action, &QAction::triggered, this, [button, run = guarded(std::move(handler))] {
            if (button->isEnabled())
                run();
        });
    };
    press(ui->breadsave, keyed(QKeySequence::keyBindings(QKeySequence::Open)),
          tr("打开一个存档文件"), [this] { m_saves->breadsaveClick(); });
    press(ui->bsaveedit, keyed(QKeySequence::keyBindings(QKeySequence::Save)),
          tr("把修改写回存档，可先备份旧档"), [this] { m_saves->bsaveeditClick(); });
    press(ui->bbackup, m_backupsAction, backuptexts::BackupButtonTip,
          [this] { m_backups->bbackupClick(); });
    press(ui->breload, keyed({QKeySequence(Qt::Key_F5)}), tr("重新打开存档，放弃未保存的修改"),
          [this] { m_saves->breloadClick(); });
}

// A save dropped on the window opens as one chosen in the dialog does, and
// only while the dialog could be asked for.
void TForm1::takeDroppedSaves()
{
    new SaveDrop(
        this, [this] { return ui->breadsave->isEnabled(); },
        [this](const QString& path) {
            runCommand([this, &path] { m_saves->openDroppedSave(path); });
        });
}

// ---- Names for screen readers and readable captions

// The lists tell their use in their tips; the value editor's and the socket
// panel's buttons show signs, which are no names.
void TForm1::nameControls()
{
    nameComboBoxesByTheirLabels();
    ui->tvv->setAccessibleName(tr("存档内容"));
    ui->lvv->setAccessibleName(tr("背包"));
    ui->lvv2->setAccessibleName(tr("物品总表"));
    ui->ListBox1->setAccessibleName(tr("消息记录"));
    for (QTreeView* list : {ui->tvv, ui->lvv, ui->lvv2})
        list->setAccessibleDescription(list->toolTip());
    ui->esearch->setAccessibleName(tr("查找物品"));
    ui->Label4->setBuddy(ui->cnum);
    ui->cmkind->setAccessibleName(tr("物品类型"));
    ui->cmequip->setAccessibleName(tr("要镶嵌的晶魄"));
    ui->bmod->setAccessibleName(tr("替换物品"));
    ui->Edit1->setAccessibleName(tr("数值"));
    ui->Btok->setAccessibleName(tr("确定"));
    ui->btcancel->setAccessibleName(tr("取消"));
    ui->bequip->setAccessibleName(tr("完成镶嵌"));
}

void TForm1::keepCaptionsReadable()
{
    new ReadableCaptions(this, {ui->Label1, ui->Label4, ui->lbequip});
}
