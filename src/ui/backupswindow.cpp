// SPDX-License-Identifier: GPL-3.0-or-later
#include "backupswindow.h"

#include "backuptexts.h"
#include "listviews.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr QSize WindowSize(720, 300);
constexpr int ColumnWidths[] = {130, 130, 90};

QStringList rowTexts(const backups::Backup& backup)
{
    using namespace backuptexts;
    return {backup.fileName,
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
    if (m_list)
        return;
    m_heading = new QLabel(this);
    m_list = new QTreeWidget(this);
    m_compare = new QPushButton(backuptexts::Compare, this);
    m_compareOther = new QPushButton(backuptexts::CompareOther, this);
    m_restore = new QPushButton(backuptexts::Restore, this);
    m_list->setObjectName(QStringLiteral("lvbackup"));
    m_compare->setObjectName(QStringLiteral("btcompare"));
    m_compareOther->setObjectName(QStringLiteral("btcompareother"));
    m_restore->setObjectName(QStringLiteral("btrestore"));
    m_list->setRootIsDecorated(false);
    m_list->setAllColumnsShowFocus(true);
    m_list->setHeaderLabels(backuptexts::BackupColumns);
    m_list->header()->setSectionsMovable(false);
    for (int c = 0; c < int(std::size(ColumnWidths)); ++c)
        m_list->setColumnWidth(c, ColumnWidths[c]);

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
    const QString chosenName = chosen ? chosen->fileName : QString();
    m_backups = list.backups;
    m_list->clear();
    for (const backups::Backup& backup : m_backups) {
        auto* row = new QTreeWidgetItem(rowTexts(backup));
        row->setToolTip(3, backup.summary);
        if (!backup.isSave())
            row->setForeground(3, palette().brush(QPalette::Disabled, QPalette::Text));
        m_list->addTopLevelItem(row);
        if (backup.fileName == chosenName)
            m_list->setCurrentItem(row);
    }
    using namespace backuptexts;
    QString heading = BackupsOf.arg(savename);
    if (!list.status.ok)
        heading += u'\n' + CannotList + QString::fromStdString(list.status.reason);
    else if (m_backups.empty())
        heading += u'\n' + NoBackups;
    m_heading->setText(heading);
    if (!m_list->currentItem() && m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(m_list->topLevelItemCount() - 1));
    enableButtons();
}

const backups::Backup* BackupsWindow::chosenBackup() const
{
    if (!m_list)
        return nullptr;
    const int r = listviews::selectedRow(m_list);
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
    const bool usable = !m_locked && backup && backup->isSave();
    m_compare->setEnabled(usable);
    m_restore->setEnabled(usable);
    m_compareOther->setEnabled(!m_locked);
}
