// SPDX-License-Identifier: GPL-3.0-or-later
// The bulk operations of the context menus.

#include "bulkcommands.h"

#include "bulktexts.h"
#include "dialogs.h"
#include "inventory.h"
#include "log.h"
#include "sockets.h"
#include "values.h"
#include "viewstate.h"

#include <QAction>
#include <QComboBox>
#include <QTreeWidget>

using namespace bulktexts;

// Turns clicks on context menu entries into edits of the open save. A click handler checks again
// that its operation may run, reads the chosen character, count or kind, asks through the dialogs
// for what is still open, and hands the result of a bulk function to run(). There a refusal is
// reported, while an operation is logged and its edit pushed. A cancelled dialog ends the handler
// with nothing changed or logged. The actions are found by object name, so the names made in the
// constructor must match those in enableActions() and showChosenValues().
BulkCommands::BulkCommands(const Controls& controls, document::OpenSave& open,
                           const ViewState& view, Dialogs& dialogs, Log& log)
    : m_ui(controls)
    , m_document(open.document())
    , m_catalogue(open.catalogue())
    , m_view(view)
    , m_dialogs(dialogs)
    , m_log(log)
    , m_save(open)
{
    // The one signal tells of both states: with isOpen false no save is left, and the inventory
    // flag must fall with it.
    connect(&open, &document::OpenSave::opened, this, [this](const document::Opened& what) {
        if (what.isOpen)
            documentOpened(what.markerFound);
        else
            documentLost();
    });
    // All actions must exist before the two calls at the end of the constructor, which dereference
    // what action() finds. The first three texts keep their bare %1 and %2 until
    // showChosenValues() fills them.
    makeAction(QStringLiteral("actcountall"), CountAll);
    makeAction(QStringLiteral("actcountkind"), CountKind);
    makeAction(QStringLiteral("actaddkind"), AddKind);
    makeAction(QStringLiteral("actgemslot"), GemSlot);
    makeAction(QStringLiteral("actgemall"), GemAll);
    makeAction(QStringLiteral("actcopyslot"), CopySlot);
    makeAction(QStringLiteral("actattrall"), AttrAll);
    makeAction(QStringLiteral("actcopychar"), CopyChar);
    connect(m_ui.tvv, &QTreeWidget::currentItemChanged, this, &BulkCommands::enableActions);
    for (const QComboBox* chosen : {m_ui.cnum, m_ui.cmkind})
        connect(chosen, &QComboBox::currentIndexChanged, this, &BulkCommands::showChosenValues);
    // The signals connected above report changes only, so the starting state and texts are set by
    // hand.
    enableActions();
    showChosenValues();
}

void BulkCommands::makeAction(const QString& name, const QString& text)
{
    // The window as parent owns the action, and being its direct child is what lets action() find
    // it. The addAction() below does not take ownership.
    auto* made = new QAction(text, m_ui.window);
    made->setObjectName(name);
    m_ui.window->addAction(made);
}

// Gives null for a name that makeAction() was not called with.
QAction* BulkCommands::action(const QString& name) const
{
    return m_ui.window->findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}

void BulkCommands::documentOpened(bool markerFound)
{
    // Set before enableActions(), which reads it.
    m_hasInventory = markerFound;
    enableActions();
}

void BulkCommands::documentLost()
{
    m_hasInventory = false;
    enableActions();
}

// The operations fall into two groups: the first needs an inventory in the save, the second a
// chosen character. A new action must be added to one of the two name lists to follow these
// states.
void BulkCommands::enableActions()
{
    const bool inventory = m_save.isOpen() && m_hasInventory;
    for (const char* name : {"actcountall", "actcountkind", "actaddkind"})
        action(QString::fromLatin1(name))->setEnabled(inventory);
    const bool character = m_save.isOpen() && chosenCharacter() > 0;
    for (const char* name : {"actgemslot", "actgemall", "actcopyslot", "actattrall", "actcopychar"})
        action(QString::fromLatin1(name))->setEnabled(character);
}

// Climbs one level at most. With the third child of nodechars chosen the result is 3, and so it is
// for a row directly under that child; nodechars itself, deeper rows and other branches give 0.
int BulkCommands::chosenCharacter() const
{
    const QTreeWidgetItem* row = m_ui.tvv->currentItem();
    if (!row || !m_view.nodechars)
        return 0;
    if (row->parent() && row->parent()->parent() == m_view.nodechars)
        row = row->parent();
    if (row->parent() != m_view.nodechars)
        return 0;
    // indexOfChild() takes a non-const pointer but only looks the row up. The 1 is added because
    // characters count from 1, which leaves 0 free for none.
    return m_view.nodechars->indexOfChild(const_cast<QTreeWidgetItem*>(row)) + 1;
}

int BulkCommands::chosenCount() const
{
    // Entry 0 stands for LowestCount. With no entry chosen the index is -1, and the result is one
    // below LowestCount.
    return m_ui.cnum->currentIndex() + inventory::LowestCount;
}

// The kind list starts with kind 1.
int BulkCommands::chosenKind() const
{
    return m_ui.cmkind->currentIndex() + 1;
}

void BulkCommands::showChosenValues()
{
    const QString kind = kindname(chosenKind());
    action(QStringLiteral("actcountall"))->setText(CountAll.arg(chosenCount()));
    // Each arg() fills the lowest place number left, so the kind goes to %1 and then the count to
    // %2; the order of the calls matters.
    action(QStringLiteral("actcountkind"))->setText(CountKind.arg(kind).arg(chosenCount()));
    action(QStringLiteral("actaddkind"))->setText(AddKind.arg(kind).arg(chosenCount()));
}

// The socket panel's gem list is hidden while the panel is closed: the
// dialog shows it, and what the gem chosen will do.
int BulkCommands::askGem(const QString& title, const std::function<QString(int)>& plan)
{
    QStringList gems;
    for (int entry = 0; entry < m_ui.cmequip->count(); ++entry)
        gems << m_ui.cmequip->itemText(entry);
    // With no current entry the index is -1, and the dialog starts at entry 0 instead. The lambda
    // may hold `plan` by reference because the dialog is done with it before askGem() returns.
    return m_dialogs.chooseDescribedItem(m_ui.window, title, gems,
                                         std::max(m_ui.cmequip->currentIndex(), 0),
                                         [&plan](int entry) { return WhichGem.arg(plan(entry)); });
}

void BulkCommands::run(bulk::Outcome outcome)
{
    if (const auto* refused = std::get_if<bulk::Refused>(&outcome)) {
        if (refused->inBox)
            m_dialogs.message(m_ui.window, refused->text);
        else
            m_log.addmsg(refused->text);
        return;
    }
    // Past the return above the outcome holds an operation, so std::get does not throw.
    auto& operation = std::get<bulk::Operation>(outcome);
    for (const QString& line : std::as_const(operation.logLines))
        m_log.addmsg(line);
    // An operation may come without an edit; then no step is pushed, but its lines and summary are
    // still logged.
    if (operation.edit)
        m_save.push(std::move(operation.edit));
    m_log.addmsg(operation.summary);
}

// ---- The inventory

void BulkCommands::actcountallClick()
{
    if (m_save.isOpen() && m_hasInventory)
        run(bulk::setCounts(m_document, m_catalogue, chosenCount(), std::nullopt));
}

void BulkCommands::actcountkindClick()
{
    if (m_save.isOpen() && m_hasInventory)
        run(bulk::setCounts(m_document, m_catalogue, chosenCount(), chosenKind()));
}

void BulkCommands::actaddkindClick()
{
    // The kind comes before the count here, the other way round than in setCounts(). Both are
    // ints, so the compiler would not notice a swap.
    if (m_save.isOpen() && m_hasInventory)
        run(bulk::addKind(m_document, m_catalogue, chosenKind(), chosenCount()));
}

// ---- The sockets

void BulkCommands::actgemslotClick()
{
    const int k = chosenCharacter();
    if (!m_save.isOpen() || k == 0)
        return;
    QStringList socketNames;
    for (int s = 1; s <= sockets::SocketCount; ++s)
        socketNames << SocketItem.arg(s);
    // The dialog answers with an index from 0, sockets count from 1: the second entry is index 1
    // and socket 2. A cancel, -1, becomes 0 and is caught below.
    const int s = m_dialogs.chooseItem(m_ui.window, GemSlot, WhichSocket, socketNames, 0) + 1;
    if (s <= 0)
        return;
    const int gem = askGem(GemSlot, [this, k, s](int entry) {
        return bulk::gemInSocketPlan(m_document, m_catalogue, k, s, entry);
    });
    if (gem >= 0)
        run(bulk::setGemInSocket(m_document, m_catalogue, k, s, gem));
}

void BulkCommands::actgemallClick()
{
    const int k = chosenCharacter();
    if (!m_save.isOpen() || k == 0)
        return;
    const int gem = askGem(
        GemAll, [this, k](int entry) { return bulk::gemEverywherePlan(m_catalogue, k, entry); });
    if (gem >= 0)
        run(bulk::setGemEverywhere(m_document, m_catalogue, k, gem));
}

// From a slot of the chosen character to another of its slots, or to the
// same slot of another character.
void BulkCommands::actcopyslotClick()
{
    const int k = chosenCharacter();
    if (!m_save.isOpen() || k == 0)
        return;
    QStringList slotNames;
    for (int j = 1; j <= EquipmentSlots; ++j)
        slotNames << slotnames[std::size_t(j)].toString();
    const int from = m_dialogs.chooseItem(m_ui.window, CopySlot, WhichSlot, slotNames, 0) + 1;
    if (from <= 0)
        return;
    QStringList targets;
    // Runs parallel to `targets`: the index chosen there picks the character and slot here. Both
    // grow only in offer(), which keeps them in step.
    std::vector<std::pair<int, int>> places;
    const auto offer = [&](int character, int slot) {
        targets << SlotOf.arg(charnames[std::size_t(character)].toString(),
                              slotnames[std::size_t(slot)].toString());
        places.emplace_back(character, slot);
    };
    // With character 2 of 3 and slot 1 as the source, the list holds the other slots of character
    // 2, then slot 1 of characters 1 and 3. The source itself is not offered.
    for (int j = 1; j <= EquipmentSlots; ++j)
        if (j != from)
            offer(k, j);
    for (int other = 1; other <= m_document.charcount; ++other)
        if (other != k)
            offer(other, from);
    const int to = m_dialogs.chooseItem(m_ui.window, CopySlot, WhereTo, targets, 0);
    if (to >= 0)
        run(bulk::copySlot(m_document, k, from, places[std::size_t(to)].first,
                           places[std::size_t(to)].second));
}

// ---- The values

void BulkCommands::actattrallClick()
{
    const int k = chosenCharacter();
    if (!m_save.isOpen() || k == 0)
        return;
    // What is no number, or a value refused, is refused as the value editor
    // refuses it, and the dialog stays with it; the operation last made for
    // a text it took is the one run.
    std::optional<bulk::Outcome> taken;
    // An empty string accepts the text, any other is the reason shown for refusing it.
    const auto refusal = [this, k, &taken](const QString& typed) {
        const std::optional<int32_t> value = values::toInt32(typed.trimmed());
        if (!value)
            return values::InvalidValue.toString();
        bulk::Outcome outcome = bulk::setAttributes(m_document, k, *value);
        // A refusal not meant for a box is taken like an operation, and run() then writes it to
        // the log.
        if (const auto* refused = std::get_if<bulk::Refused>(&outcome); refused && refused->inBox)
            return refused->text;
        taken = std::move(outcome);
        return QString();
    };
    // A cancel must win even if `taken` is already filled, so the dialog's answer is tested first.
    if (m_dialogs.askText(m_ui.window, AttrAll, AttributeValue,
                          QString::number(m_document.chars[std::size_t(k)].attr[1]), refusal) &&
        taken)
        run(std::move(*taken));
}

void BulkCommands::actcopycharClick()
{
    const int k = chosenCharacter();
    if (!m_save.isOpen() || k == 0)
        return;
    QStringList others;
    // Maps list positions back to characters, as leaving out k shifts them: with k = 2 of 4 it
    // holds 1, 3, 4, and index 1 means character 3.
    std::vector<int> characters;
    for (int other = 1; other <= m_document.charcount; ++other)
        if (other != k) {
            others << charnames[std::size_t(other)].toString();
            characters.push_back(other);
        }
    const int to = m_dialogs.chooseItem(
        m_ui.window, CopyChar, WhichCharacter.arg(charnames[std::size_t(k)].toString()), others, 0);
    if (to >= 0)
        run(bulk::copyCharacter(m_document, k, characters[std::size_t(to)]));
}
