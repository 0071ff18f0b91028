// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/files/valuescommands.h"

#include "editing/valuesfile.h"
#include "savefile/qtpaths.h"
#include "state/editorstate.h"
#include "ui/dialogs.h"
#include "ui/files/reports.h"
#include "ui/files/scriptcommands.h"
#include "ui/log/log.h"
#include "ui/tree/savetreemodel.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTreeView>

// Gives the window five actions that write a save's values out as text or read such text in for
// comparison. The constructor makes the actions and lets the open save's signals and the tree's
// current row drive enableActions. The tree must already have its model, because setting another
// gives the view a new selection model that this connection would not follow. Export and copy
// share valuesText, and both imports pass their result to compared, which shows the refusal or
// emits comparisonWanted. The actions are not connected to their commands here: commands() hands
// out the pairs for the caller to do so.
ValuesCommands::ValuesCommands(const Controls& controls, document::OpenSave& open, Dialogs& dialogs,
                               Log& log)
    : m_ui(controls)
    , m_save(open)
    , m_dialogs(dialogs)
    , m_log(log)
    , m_export(addAction("actexport", tr("导出…")))
    , m_exportCharacter(addAction("actexportchar", tr("导出人物…")))
    , m_copyText(addAction("actcopytext", tr("复制为文本")))
    , m_import(addAction("actimport", tr("导入…")))
    , m_pasteImport(addAction("actpasteimport", tr("粘贴导入")))
{
    m_export->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    m_import->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    connect(&open, &document::OpenSave::opened, this, &ValuesCommands::enableActions);
    connect(&open, &document::OpenSave::activityChanged, this, &ValuesCommands::enableActions);
    connect(m_ui.tvv->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &ValuesCommands::enableActions);
    // No signal has come yet for the state at construction, so the first enabling is done by hand.
    enableActions();
}

QAction* ValuesCommands::addAction(const char* id, const QString& text)
{
    auto* action = new QAction(text, m_ui.window);
    action->setObjectName(QString::fromLatin1(id));
    action->setShortcutContext(Qt::WindowShortcut);
    // A shortcut works only once its action is added to a widget; being the window's child alone
    // gives ownership, not the key.
    m_ui.window->addAction(action);
    return action;
}

std::vector<std::pair<QAction*, std::function<void()>>> ValuesCommands::commands()
{
    // The functions capture this, so they must not be called after the object is gone. The order
    // matches actions(), and the two lists have to be kept in step.
    return {{m_export,
             [this] {
                 actexportClick();
             }},
            {m_exportCharacter,
             [this] {
                 actexportcharClick();
             }},
            {m_copyText,
             [this] {
                 actcopytextClick();
             }},
            {m_import,
             [this] {
                 actimportClick();
             }},
            {m_pasteImport, [this] {
                 actpasteimportClick();
             }}};
}

QList<QAction*> ValuesCommands::actions() const
{
    return {m_export, m_exportCharacter, m_copyText, m_import, m_pasteImport};
}

void ValuesCommands::enableActions()
{
    const bool may = m_save.isOpen() && m_save.isIdle();
    for (QAction* action : actions())
        action->setEnabled(may);
    // Narrows what the loop has just set, so it must come after it: this action also needs a
    // chosen character, while the others need only an open, idle save.
    m_exportCharacter->setEnabled(may && chosenCharacter() > 0);
}

// The character whose row, or a row under it, is chosen in the tree; 0 when none.
int ValuesCommands::chosenCharacter() const
{
    const std::optional<savetree::Row> row = SaveTreeModel::rowAt(m_ui.tvv->currentIndex());
    return row ? row->character() : 0;
}

// Character k's values, or the whole document's where k is 0.
QByteArray ValuesCommands::valuesText(int k) const
{
    const SaveDocument& document = m_save.document();
    return valuesfile::write(k > 0 ? valuesfile::ofCharacter(document, k)
                                   : valuesfile::ofDocument(document),
                             m_save.catalogue());
}

// ---- Writing

void ValuesCommands::actexportClick()
{
    // The command is public and can be called without its action, so it checks the state itself
    // rather than relying on the action being disabled.
    if (!m_save.isOpen() || !m_save.isIdle())
        return;
    // completeBaseName drops only the last suffix: a save named "a.b.sav" is offered as
    // "a.b.json". The 0 asks valuesText for the whole document.
    exportTo(tr("导出存档的数值"), QFileInfo(m_save.path()).completeBaseName(), 0);
}

void ValuesCommands::actexportcharClick()
{
    const int k = chosenCharacter();
    // The test for k also guards the charnames lookup below, where a 0 would not stand for a
    // character.
    if (!m_save.isOpen() || !m_save.isIdle() || k <= 0)
        return;
    const QString name = charnames[std::size_t(k)].toString();
    exportTo(tr("导出%1的数值").arg(name),
             QFileInfo(m_save.path()).completeBaseName() + u'-' + name, k);
}

// The file is offered beside the save, named after it.
void ValuesCommands::exportTo(const QString& title, const QString& suggested, int k)
{
    const QString folder = QFileInfo(m_save.path()).absolutePath();
    const QString path = m_dialogs.saveFile(
        m_ui.window, title,
        QDir::toNativeSeparators(folder + u'/' + suggested + QStringLiteral(".json")),
        tr("数值文件 (*.json)"));
    // An empty path means no file was chosen, and the command ends without a message.
    if (path.isEmpty())
        return;
    // Sent before the write, so that a listener already knows the file if the work on it fails.
    emit commandWorksOn(path);
    if (const std::optional<QString> why = scriptcommands::writeValuesFile(path, valuesText(k))) {
        m_dialogs.error(m_ui.window, *why);
        return;
    }
    m_log.addmsg(tr("数值已导出到 %1").arg(fileaccess::shown(path)));
}

void ValuesCommands::actcopytextClick()
{
    if (!m_save.isOpen() || !m_save.isIdle())
        return;
    // With no character chosen, k is 0 and the whole save is copied, where actexportcharClick
    // would do nothing.
    const int k = chosenCharacter();
    QGuiApplication::clipboard()->setText(QString::fromUtf8(valuesText(k)));
    m_log.addmsg(k > 0 ? tr("%1的数值已复制为文本").arg(charnames[std::size_t(k)].toString())
                       : tr("存档的数值已复制为文本"));
}

// ---- Reading

void ValuesCommands::actimportClick()
{
    if (!m_save.isOpen() || !m_save.isIdle())
        return;
    const QString path =
        m_dialogs.openFile(m_ui.window, tr("选择要导入的数值文件"),
                           QDir::toNativeSeparators(QFileInfo(m_save.path()).absolutePath()),
                           tr("数值文件 (*.json);;所有文件 (*)"));
    if (path.isEmpty())
        return;
    // As in exportTo, the file is announced before it is read.
    emit commandWorksOn(path);
    compared(m_save.compareWithValues(path), fileaccess::shown(path));
}

void ValuesCommands::actpasteimportClick()
{
    if (!m_save.isOpen() || !m_save.isIdle())
        return;
    // Stands where a file name would, both for the comparison and for the error box.
    const QString from = tr("剪贴板");
    // The text goes back to UTF-8, the encoding actcopytextClick decodes from, so copied values
    // can be pasted in again.
    compared(m_save.compareWithValuesText(QGuiApplication::clipboard()->text().toUtf8(), from),
             from);
}

// A file refused changes nothing and says why; one read is compared with.
void ValuesCommands::compared(const std::optional<QString>& refusal, const QString& from)
{
    // A value here is the reason for failure; an empty optional means the other side was read and
    // the comparison can be shown.
    if (refusal) {
        m_dialogs.error(m_ui.window, tr("无法导入：%1").arg(from) + reports::LineBreak + *refusal);
        return;
    }
    emit comparisonWanted();
}
