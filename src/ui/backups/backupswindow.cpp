// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/backups/backupswindow.h"

#include "savefile/qtpaths.h"
#include "ui/backups/backupmodel.h"
#include "ui/backups/backuptexts.h"
#include "ui/listviews.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Shows the backups of a save in a list and turns button clicks into signals that carry a copy of
// the chosen backup. showBackups builds the controls on first use, fills the model and restores
// the choice; showContents then renews single rows as their contents are read. m_unread counts the
// rows still unread, and once it is zero the columns and the window are fitted to the full lines.
// The methods that can run before the controls exist check for them first.
constexpr QSize WindowSize(720, 300);
constexpr QChar Ellipsis(u'…');
constexpr QChar PartsBreak(u' ');
constexpr QChar PartsEnd(u'；');

// The contents line, where its column is too narrow for it, shows as many of
// its parts whole as fit: never half a name or a number.
class WholePartsDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base fills in the text and the font metrics of this item, which the shortening below
        // needs. Only the drawn text is changed: the model, and so the tip, keeps the whole line.
        QStyledItemDelegate::initStyleOption(option, index);
        if (!option->rect.isValid())
            return; // sized, not drawn: the column asks for the whole line
        const QStyle* style = option->widget ? option->widget->style() : QApplication::style();
        // The style's margin on each side of an item's text.
        const int margin =
            style->pixelMetric(QStyle::PM_FocusFrameHMargin, option, option->widget) + 1;
        const QFontMetrics& metrics = option->fontMetrics;
        option->text = fitWholeParts(
            option->text, option->rect.width() - 2 * margin,
            [&metrics](const QString& text) { return metrics.horizontalAdvance(text); });
    }
};

} // namespace

BackupsWindow::BackupsWindow(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormBackups"));
    setWindowTitle(backuptexts::BackupsTitle);
}

// The controls are made the first time the window is needed: most runs never show it.
void BackupsWindow::build()
{
    // The controls are made together, so the list alone tells whether they exist.
    if (m_list)
        return;
    m_heading = new QLabel(this);
    m_list = new QTreeView(this);
    m_model =
        new backuplist::BackupModel(palette().brush(QPalette::Disabled, QPalette::Text), m_list);
    m_compare = new QPushButton(backuptexts::Compare, this);
    m_compareOther = new QPushButton(backuptexts::CompareOther, this);
    m_restore = new QPushButton(backuptexts::Restore, this);
    m_heading->setObjectName(QStringLiteral("lbbackups"));
    m_list->setObjectName(QStringLiteral("lvbackup"));
    m_list->setAccessibleName(tr("备份列表"));
    m_compare->setObjectName(QStringLiteral("btcompare"));
    m_compareOther->setObjectName(QStringLiteral("btcompareother"));
    m_restore->setObjectName(QStringLiteral("btrestore"));
    m_list->setModel(m_model);
    m_list->setRootIsDecorated(false);
    m_list->setAllColumnsShowFocus(true);
    // As a list of items: the headers are no buttons.
    m_list->header()->setSectionsClickable(false);
    m_list->header()->setSectionsMovable(false);
    m_list->setItemDelegateForColumn(backuplist::Contents, new WholePartsDelegate(m_list));

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(m_compare, QDialogButtonBox::ActionRole);
    buttons->addButton(m_compareOther, QDialogButtonBox::ActionRole);
    buttons->addButton(m_restore, QDialogButtonBox::ActionRole);
    buttons->addButton(backuptexts::Close, QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_heading);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    resize(WindowSize);

    // The close button has the reject role and ends here: the dialog is hidden, its controls and
    // rows stay for the next showing.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Must follow setModel, which gives the view a new selection model; a connection made before
    // it would stay with the old one.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &BackupsWindow::enableButtons);
    listviews::clickOnEnter(m_list, m_compare);
    connect(m_compare, &QPushButton::clicked, this, [this] {
        if (const std::optional<backups::Backup> backup = chosenBackup())
            emit compareWanted(*backup);
    });
    connect(m_compareOther, &QPushButton::clicked, this, &BackupsWindow::compareOtherWanted);
    // The backup is looked up at the click, so a list made anew since the button was enabled is no
    // trouble.
    connect(m_restore, &QPushButton::clicked, this, [this] {
        if (const std::optional<backups::Backup> backup = chosenBackup())
            emit restoreWanted(*backup);
    });
    // Applies a lock set before the controls were made, and disables the buttons that need a row
    // while none is chosen.
    enableButtons();
}

void BackupsWindow::showBackups(const QString& savename, const backups::BackupList& list)
{
    build();
    // Taken before the model is reset, as the reset clears the selection. The row is found again
    // by file name, since its number may differ in the new list.
    const std::optional<backups::Backup> chosen = chosenBackup();
    const QString chosenName = chosen ? chosen->fileName : QString();
    // Rows that come with their contents already read are not counted, as showContents counts down
    // only for a row that turns from unread to read.
    m_unread = std::size_t(std::count_if(list.backups.begin(), list.backups.end(),
                                         [](const backups::Backup& b) { return !b.isRead(); }));
    // All at once: one by one, the view lays itself out again for each.
    m_model->setBackups(list.backups);
    const auto chosenRow =
        std::find_if(list.backups.begin(), list.backups.end(),
                     [&chosenName](const backups::Backup& b) { return b.fileName == chosenName; });
    if (chosenRow != list.backups.end())
        m_list->setCurrentIndex(m_model->index(int(chosenRow - list.backups.begin()), 0));
    using namespace backuptexts;
    QString heading = BackupsOf.arg(fileaccess::shown(savename));
    // The failure is asked about first: a listing that failed may be empty too, and must not be
    // reported as a save without backups.
    if (!list.status.ok)
        heading += u'\n' + CannotList + fileaccess::reasonText(list.status);
    else if (list.backups.empty())
        heading += u'\n' + NoBackups;
    m_heading->setText(heading);
    // Nothing was chosen, or the chosen file is gone: the last row is chosen instead.
    if (!m_list->currentIndex().isValid() && m_model->rowCount() > 0)
        m_list->setCurrentIndex(m_model->index(m_model->rowCount() - 1, 0));
    fitColumns();
    // A model reset clears the selection without a selectionChanged signal, so the buttons are set
    // here by hand.
    enableButtons();
}

const std::vector<backups::Backup>& BackupsWindow::backups() const
{
    // A reference is returned, so the empty list must outlive the call. It serves
    // BackupCommands::listBackups, which asks for the rows shown before the first showBackups has
    // built the model.
    static const std::vector<backups::Backup> none;
    return m_model ? m_model->backups() : none;
}

void BackupsWindow::showContents(const backups::Backup& backup)
{
    const std::optional<std::size_t> row = m_model ? m_model->rowOf(backup.path) : std::nullopt;
    if (!row)
        return;
    // Worked out before setBackup, which overwrites the row that backups() refers to. A row read a
    // second time gives false here, so the unsigned m_unread is not counted down twice.
    const bool readNow = !backups()[*row].isRead() && backup.isRead();
    const std::optional<backups::Backup> chosen = chosenBackup();
    m_model->setBackup(backup);
    if (readNow)
        --m_unread;
    // The selection has not changed, so no signal renews the buttons, yet the contents just read
    // may show that the chosen file is no save.
    if (chosen && chosen->path == backup.path)
        enableButtons();
    // Fitting measures the rows again, so it waits for the last unread one instead of running
    // after each.
    if (m_unread == 0)
        fitColumns();
}

// Each column as wide as its widest text, the contents line taking the rest;
// the window, before it shows or while it keeps the width it gave itself, as
// wide as the whole lines need where the screen has the room.
void BackupsWindow::fitColumns()
{
    const QMargins margins = layout()->contentsMargins();
    // QTreeView hides the public sizeHintForColumn of its base.
    const auto* view = static_cast<const QAbstractItemView*>(m_list);
    // The width at which no line is cut: margins, frame, room for a scroll bar and the whole
    // contents line; the loop adds the other columns.
    int wanted = margins.left() + margins.right() + 2 * m_list->frameWidth() +
                 m_list->verticalScrollBar()->sizeHint().width() +
                 view->sizeHintForColumn(backuplist::Contents);
    for (int c = 0; c < backuplist::Contents; ++c) {
        m_list->resizeColumnToContents(c);
        wanted += m_list->columnWidth(c);
    }
    // A visible window whose width is not the one set here was resized by someone else, and keeps
    // that width.
    if (isVisible() && width() != m_fittedWidth)
        return;
    const int room = screen()->availableGeometry().width();
    // Never narrower than now, nor widened past the screen. At a width of 720 with room for 1920,
    // a wanted 900 gives 900, 2500 gives 1920 and 600 stays 720. The inner max keeps the upper
    // bound from falling below the lower, which std::clamp requires.
    m_fittedWidth = std::clamp(wanted, width(), std::max(width(), room));
    resize(m_fittedWidth, height());
}

// Tries each part's end in turn and keeps the longest prefix that fits with its ellipsis. With
// every character 10 wide and a width of 50, "Aa Bb；Cc" (80) is too wide; "Aa…" (30) fits, "Aa
// Bb；…" (70) does not, so "Aa…" is returned. The first prefix too wide ends the search, as later
// ones are longer still.
QString fitWholeParts(const QString& text, int width,
                      const std::function<int(const QString&)>& advance)
{
    if (advance(text) <= width)
        return text;
    QString fitted;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != PartsBreak && text[i] != PartsEnd)
            continue;
        // The "；" is kept, the blank is dropped; the ellipsis is measured along with the text.
        const QString shown = text.left(text[i] == PartsEnd ? i + 1 : i) + Ellipsis;
        if (advance(shown) > width)
            break;
        fitted = shown;
    }
    return fitted.isEmpty() ? text : fitted;
}

std::optional<backups::Backup> BackupsWindow::chosenBackup() const
{
    if (!m_list)
        return {};
    // The selected row counts, not the current one; the backup comes out of the model as a copy,
    // so a later reset does not touch it.
    const QModelIndexList selected = m_list->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return {};
    return selected.first().data(backuplist::BackupRole).value<backups::Backup>();
}

void BackupsWindow::setLocked(bool locked)
{
    // Kept even while there are no controls; build applies it.
    m_locked = locked;
    enableButtons();
}

void BackupsWindow::enableButtons()
{
    if (!m_list)
        return;
    const std::optional<backups::Backup> backup = chosenBackup();
    // A row not yet read is read when it is asked for.
    const bool usable = !m_locked && backup && (backup->isSave() || !backup->isRead());
    m_compare->setEnabled(usable);
    m_restore->setEnabled(usable);
    // Needs no row, since the other save is picked in a file dialog; only the lock disables it.
    m_compareOther->setEnabled(!m_locked);
}
