// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/backupswindow.h"

#include "savefile/qtpaths.h"
#include "ui/backuptexts.h"
#include "ui/listviews.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Lists a save's backups and asks for the chosen one to be compared or restored. showBackups fills
// the tree at once, and showContents later replaces single rows as their backups are read. Row r
// of the tree stands for m_backups[r], and chosenBackup, showContents and rowOf all depend on that
// equal order. m_unread counts the rows still to be read, so that the columns are fitted again
// once none is left. The lock, the choice and what is known of the chosen backup decide the
// buttons in enableButtons.
constexpr QSize WindowSize(720, 300);
// The place of the summary in rowTexts. It is also the last column, so fitColumns uses it as the
// count of the columns before it.
constexpr int ContentsColumn = 3;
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
        // Comes first because it fills in the text and the font that are measured below.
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

QStringList rowTexts(const backups::Backup& backup)
{
    using namespace backuptexts;
    // The order is that of the columns. A backup that is not described shows an empty time and
    // size rather than made-up ones.
    return {fileaccess::shown(backup.fileName),
            backup.described ? QLocale::c().toString(backup.modified.toLocalTime(), TimeFormat)
                             : QString(),
            backup.described ? SizeInBytes.arg(backup.size) : QString(), backup.summary};
}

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
    // m_list marks that the controls exist; setLocked may come earlier, which is why chosenBackup
    // and enableButtons test it too.
    if (m_list)
        return;
    m_heading = new QLabel(this);
    m_list = new QTreeWidget(this);
    m_compare = new QPushButton(backuptexts::Compare, this);
    m_compareOther = new QPushButton(backuptexts::CompareOther, this);
    m_restore = new QPushButton(backuptexts::Restore, this);
    m_heading->setObjectName(QStringLiteral("lbbackups"));
    m_list->setObjectName(QStringLiteral("lvbackup"));
    m_compare->setObjectName(QStringLiteral("btcompare"));
    m_compareOther->setObjectName(QStringLiteral("btcompareother"));
    m_restore->setObjectName(QStringLiteral("btrestore"));
    m_list->setRootIsDecorated(false);
    m_list->setAllColumnsShowFocus(true);
    m_list->setHeaderLabels(backuptexts::BackupColumns);
    m_list->header()->setSectionsMovable(false);
    // A view does not take ownership of its delegate, so the list is made its parent.
    m_list->setItemDelegateForColumn(ContentsColumn, new WholePartsDelegate(m_list));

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

    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &BackupsWindow::enableButtons);
    listviews::clickOnEnter(m_list, m_compare);
    connect(m_compare, &QPushButton::clicked, this, [this] {
        // Looked up at the moment of the click, so the signal carries the backup as it is known
        // then, and none is sent without a choice.
        if (const backups::Backup* backup = chosenBackup())
            emit compareWanted(*backup);
    });
    connect(m_compareOther, &QPushButton::clicked, this, &BackupsWindow::compareOtherWanted);
    connect(m_restore, &QPushButton::clicked, this, [this] {
        if (const backups::Backup* backup = chosenBackup())
            emit restoreWanted(*backup);
    });
    enableButtons();
}

void BackupsWindow::showBackups(const QString& savename, const backups::BackupList& list)
{
    build();
    const backups::Backup* chosen = chosenBackup();
    // The name is copied because `chosen` points into m_backups, which the next line replaces.
    const QString chosenName = chosen ? chosen->fileName : QString();
    m_backups = list.backups;
    // Counted anew for each list; showContents only counts down from here.
    m_unread = std::size_t(std::count_if(m_backups.begin(), m_backups.end(),
                                         [](const backups::Backup& b) { return !b.isRead(); }));
    m_list->clear();
    QList<QTreeWidgetItem*> rows;
    QTreeWidgetItem* chosenRow = nullptr;
    for (const backups::Backup& backup : m_backups) {
        auto* row = new QTreeWidgetItem(rowTexts(backup));
        showRow(row, backup);
        rows.append(row);
        if (backup.fileName == chosenName)
            chosenRow = row;
    }
    // All at once: one by one, the view lays itself out again for each.
    m_list->addTopLevelItems(rows);
    if (chosenRow)
        m_list->setCurrentItem(chosenRow);
    using namespace backuptexts;
    QString heading = BackupsOf.arg(fileaccess::shown(savename));
    // A failed listing may still bring some backups; their rows are shown all the same, under the
    // reason.
    if (!list.status.ok)
        heading += u'\n' + CannotList + QString::fromStdString(list.status.reason);
    else if (m_backups.empty())
        heading += u'\n' + NoBackups;
    m_heading->setText(heading);
    // When the earlier choice is not in the new list, the last row is chosen.
    if (!m_list->currentItem() && m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(m_list->topLevelItemCount() - 1));
    fitColumns();
    enableButtons();
}

void BackupsWindow::showRow(QTreeWidgetItem* row, const backups::Backup& backup)
{
    // The delegate may shorten the line, so the tooltip holds the whole of it.
    row->setToolTip(ContentsColumn, backup.summary);
    // The colour is cleared rather than left alone, because the same row may have been greyed
    // before its backup was read.
    if (backup.isSave())
        row->setData(ContentsColumn, Qt::ForegroundRole, QVariant());
    else
        row->setForeground(ContentsColumn, palette().brush(QPalette::Disabled, QPalette::Text));
}

void BackupsWindow::showContents(std::size_t r, const backups::Backup& backup)
{
    // A result can arrive after the list was replaced. The path tells whether row r still stands
    // for the same backup; if not, the result is dropped.
    if (r >= m_backups.size() || m_backups[r].path != backup.path)
        return;
    // Only the step from unread to read counts, so a second result for a row cannot take the
    // unsigned count below zero.
    if (!m_backups[r].isRead() && backup.isRead())
        --m_unread;
    m_backups[r] = backup;
    QTreeWidgetItem* row = m_list->topLevelItem(int(r));
    const QStringList texts = rowTexts(backup);
    for (int c = 0; c < texts.size(); ++c)
        row->setText(c, texts[c]);
    showRow(row, backup);
    // The assignment above keeps the element's address, so comparing pointers tells whether this
    // row is the chosen one.
    if (chosenBackup() == &m_backups[r])
        enableButtons();
    // Waits for the last unread row, so the window does not change its width with each result.
    if (m_unread == 0)
        fitColumns();
}

int BackupsWindow::rowOf(const QString& path) const
{
    const auto found = std::find_if(m_backups.begin(), m_backups.end(),
                                    [&path](const backups::Backup& b) { return b.path == path; });
    return found == m_backups.end() ? -1 : int(found - m_backups.begin());
}

// Each column as wide as its widest text, the contents line taking the rest;
// the window, before it shows or while it keeps the width it gave itself, as
// wide as the whole lines need where the screen has the room.
void BackupsWindow::fitColumns()
{
    const QMargins margins = layout()->contentsMargins();
    // QTreeView hides the public sizeHintForColumn of its base.
    const auto* view = static_cast<const QAbstractItemView*>(m_list);
    // The contents column is asked for its hint instead of its present width, which gives the room
    // its longest line needs.
    int wanted = margins.left() + margins.right() + 2 * m_list->frameWidth() +
                 m_list->verticalScrollBar()->sizeHint().width() +
                 view->sizeHintForColumn(ContentsColumn);
    for (int c = 0; c < ContentsColumn; ++c) {
        m_list->resizeColumnToContents(c);
        wanted += m_list->columnWidth(c);
    }
    // A visible window whose width is not the one set here was resized by someone else, and that
    // width is respected; the columns before the contents have been fitted already.
    if (isVisible() && width() != m_fittedWidth)
        return;
    const int room = screen()->availableGeometry().width();
    // Never narrower than now, and the upper bound is never below the lower one, as std::clamp
    // requires. From 720 on a screen with 1920: 900 wanted gives 900, 600 gives 720, 2500 gives
    // 1920.
    m_fittedWidth = std::clamp(wanted, width(), std::max(width(), room));
    resize(m_fittedWidth, height());
}

// Tries each place where a part ends and keeps the longest beginning that fits with its ellipsis.
// Counting one per character, "ab 12；cd 34" in a width of 7 becomes "ab 12；…", and in 6 it becomes
// "ab…".
QString fitWholeParts(const QString& text, int width,
                      const std::function<int(const QString&)>& advance)
{
    if (advance(text) <= width)
        return text;
    QString fitted;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != PartsBreak && text[i] != PartsEnd)
            continue;
        // A space is dropped at the cut, while the "；" stays as the end of its part.
        const QString shown = text.left(text[i] == PartsEnd ? i + 1 : i) + Ellipsis;
        // Later cuts are longer still, so the search can stop here.
        if (advance(shown) > width)
            break;
        fitted = shown;
    }
    // When not even the first part fits, the whole text goes back and the view cuts it in its
    // usual way.
    return fitted.isEmpty() ? text : fitted;
}

const backups::Backup* BackupsWindow::chosenBackup() const
{
    if (!m_list)
        return nullptr;
    const int r = listviews::selectedRow(m_list);
    // The range is checked because the selection can change while the tree is being refilled and
    // m_backups already holds the new list.
    return r >= 0 && r < int(m_backups.size()) ? &m_backups[std::size_t(r)] : nullptr;
}

void BackupsWindow::setLocked(bool locked)
{
    m_locked = locked;
    enableButtons();
}

void BackupsWindow::enableButtons()
{
    if (!m_list)
        return;
    const backups::Backup* backup = chosenBackup();
    // A row not yet read is read when it is asked for.
    const bool usable = !m_locked && backup && (backup->isSave() || !backup->isRead());
    m_compare->setEnabled(usable);
    m_restore->setEnabled(usable);
    // Comparing with another save needs no chosen backup, so only the lock disables it.
    m_compareOther->setEnabled(!m_locked);
}
