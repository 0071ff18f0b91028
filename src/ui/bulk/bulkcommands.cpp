// SPDX-License-Identifier: GPL-3.0-or-later
// The bulk operations of the context menus.

#include "ui/bulk/bulkcommands.h"

#include "editing/inventory.h"
#include "editing/sockets.h"
#include "editing/values.h"
#include "ui/bulk/bulktexts.h"
#include "ui/dialogs.h"
#include "ui/log/log.h"
#include "ui/tree/savetreemodel.h"

#include <QAction>
#include <QComboBox>
#include <QTreeView>

using namespace bulktexts;

// What a row's asking and making may use: the document, the values the
// lists show, and the questions.
struct BulkCommands::Asking {
    const SaveDocument& document;
    const Catalogue& catalogue;
    Dialogs& dialogs;
    QWidget* window;
    const QComboBox* cmequip;
    int character; // whose row, or a row under it, is chosen in the tree; 0 when none
    int count;     // chosen in the count list
    int kind;      // chosen in the kind list, from 1

    // A gem list entry, under what `plan` says the operation will set with
    // it; -1 when the user cancels. The socket panel's gem list is hidden
    // while the panel is closed: the dialog shows it, and what the gem
    // chosen will do.
    int askGem(const QString& title, const std::function<QString(int)>& plan) const
    {
        QStringList gems;
        for (int entry = 0; entry < cmequip->count(); ++entry)
            gems << cmequip->itemText(entry);
        return dialogs.chooseDescribedItem(
            window, title, gems, std::max(cmequip->currentIndex(), 0),
            [&plan](int entry) { return WhichGem.arg(plan(entry)); });
    }
};

namespace {

using Asking = BulkCommands::Asking;
using Made = std::optional<bulk::Outcome>; // nothing when the user cancels

// ---- The inventory

Made countAll(const Asking& a)
{
    return bulk::setCounts(a.document, a.catalogue, a.count, std::nullopt);
}

Made countKind(const Asking& a)
{
    return bulk::setCounts(a.document, a.catalogue, a.count, a.kind);
}

Made addKind(const Asking& a)
{
    return bulk::addKind(a.document, a.catalogue, a.kind, a.count);
}

// ---- The sockets

Made gemInSocket(const Asking& a)
{
    QStringList socketNames;
    for (int s = 1; s <= sockets::SocketCount; ++s)
        socketNames << SocketItem.arg(s);
    const int s = a.dialogs.chooseItem(a.window, GemSlot, WhichSocket, socketNames, 0) + 1;
    if (s <= 0)
        return std::nullopt;
    const int gem = a.askGem(GemSlot, [&a, s](int entry) {
        return bulk::gemInSocketPlan(a.document, a.catalogue, a.character, s, entry);
    });
    if (gem < 0)
        return std::nullopt;
    return bulk::setGemInSocket(a.document, a.catalogue, a.character, s, gem);
}

Made gemEverywhere(const Asking& a)
{
    const int gem = a.askGem(GemAll, [&a](int entry) {
        return bulk::gemEverywherePlan(a.catalogue, a.character, entry);
    });
    if (gem < 0)
        return std::nullopt;
    return bulk::setGemEverywhere(a.document, a.catalogue, a.character, gem);
}

// From a slot of the chosen character to another of its slots, or to the
// same slot of another character.
Made copySlot(const Asking& a)
{
    const int k = a.character;
    QStringList slotNames;
    for (int j = 1; j <= EquipmentSlots; ++j)
        slotNames << slotnames[std::size_t(j)].toString();
    const int from = a.dialogs.chooseItem(a.window, CopySlot, WhichSlot, slotNames, 0) + 1;
    if (from <= 0)
        return std::nullopt;
    QStringList targets;
    std::vector<std::pair<int, int>> places;
    const auto offer = [&](int character, int slot) {
        targets << SlotOf.arg(charnames[std::size_t(character)].toString(),
                              slotnames[std::size_t(slot)].toString());
        places.emplace_back(character, slot);
    };
    for (int j = 1; j <= EquipmentSlots; ++j)
        if (j != from)
            offer(k, j);
    for (int other = 1; other <= a.document.charcount; ++other)
        if (other != k)
            offer(other, from);
    const int to = a.dialogs.chooseItem(a.window, CopySlot, WhereTo, targets, 0);
    if (to < 0)
        return std::nullopt;
    const auto [character, slot] = places[std::size_t(to)];
    return bulk::copySlot(a.document, k, from, character, slot);
}

// ---- The values

// What is no number, or a value refused, is refused as the value editor
// refuses it, and the dialog stays with it; the operation last made for a
// text it took is the one run.
Made attributes(const Asking& a)
{
    const int k = a.character;
    Made taken;
    const auto refusal = [&a, k, &taken](const QString& typed) {
        const std::optional<int32_t> value = values::toInt32(typed.trimmed());
        if (!value)
            return values::InvalidValue.toString();
        bulk::Outcome outcome = bulk::setAttributes(a.document, k, *value);
        if (const auto* refused = std::get_if<bulk::Refused>(&outcome); refused && refused->inBox)
            return refused->text;
        taken = std::move(outcome);
        return QString();
    };
    if (!a.dialogs.askText(a.window, AttrAll, AttributeValue,
                           QString::number(a.document.chars[std::size_t(k)].attr[1]), refusal))
        return std::nullopt;
    return taken;
}

Made copyCharacter(const Asking& a)
{
    const int k = a.character;
    QStringList others;
    std::vector<int> characters;
    for (int other = 1; other <= a.document.charcount; ++other)
        if (other != k) {
            others << charnames[std::size_t(other)].toString();
            characters.push_back(other);
        }
    const int to = a.dialogs.chooseItem(
        a.window, CopyChar, WhichCharacter.arg(charnames[std::size_t(k)].toString()), others, 0);
    if (to < 0)
        return std::nullopt;
    return bulk::copyCharacter(a.document, k, characters[std::size_t(to)]);
}

} // namespace

// One bulk operation: its action's object name and entry text (from the count
// and the kind's name the lists show), the menus that offer it, whether it
// works on the inventory (offered while the save has one) or on the chosen
// character (while one is chosen), and how it asks what it needs and makes
// its outcome (nothing when the user cancels).
struct BulkCommands::Operation {
    const char* id;
    QString (*text)(int count, const QString& kind);
    unsigned menus;
    bool onInventory;
    Made (*make)(const Asking&);
};

namespace {

const BulkCommands::Operation Operations[] = {
    {"actcountall", [](int count, const QString&) { return CountAll.arg(count); },
     BulkCommands::InventoryMenu, true, countAll},
    {"actcountkind", [](int count, const QString& kind) { return CountKind.arg(kind).arg(count); },
     BulkCommands::InventoryMenu, true, countKind},
    {"actaddkind", [](int count, const QString& kind) { return AddKind.arg(kind).arg(count); },
     BulkCommands::InventoryMenu | BulkCommands::CatalogueMenu, true, addKind},
    {"actgemslot", [](int, const QString&) { return GemSlot.toString(); }, BulkCommands::TreeMenu,
     false, gemInSocket},
    {"actgemall", [](int, const QString&) { return GemAll.toString(); }, BulkCommands::TreeMenu,
     false, gemEverywhere},
    {"actcopyslot", [](int, const QString&) { return CopySlot.toString(); }, BulkCommands::TreeMenu,
     false, copySlot},
    {"actattrall", [](int, const QString&) { return AttrAll.toString(); }, BulkCommands::TreeMenu,
     false, attributes},
    {"actcopychar", [](int, const QString&) { return CopyChar.toString(); }, BulkCommands::TreeMenu,
     false, copyCharacter},
};

} // namespace

BulkCommands::BulkCommands(const Controls& controls, document::OpenSave& open, Dialogs& dialogs,
                           Log& log)
    : m_ui(controls)
    , m_dialogs(dialogs)
    , m_log(log)
    , m_save(open)
{
    connect(&open, &document::OpenSave::opened, this, [this](const document::Opened& what) {
        m_hasInventory = what.isOpen && what.markerFound;
        enableActions();
    });
    for (const Operation& operation : Operations) {
        auto* made = new QAction(m_ui.window);
        made->setObjectName(QString::fromLatin1(operation.id));
        m_ui.window->addAction(made);
        m_actions.push_back(made);
    }
    connect(m_ui.tvv->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &BulkCommands::enableActions);
    for (const QComboBox* chosen : {m_ui.cnum, m_ui.cmkind})
        connect(chosen, &QComboBox::currentIndexChanged, this, &BulkCommands::showChosenValues);
    enableActions();
    showChosenValues();
}

BulkCommands::~BulkCommands() = default;

QList<QAction*> BulkCommands::actionsOf(Menu menu) const
{
    QList<QAction*> actions;
    for (std::size_t row = 0; row < m_actions.size(); ++row)
        if (Operations[row].menus & menu)
            actions << m_actions[row];
    return actions;
}

std::vector<std::pair<QAction*, std::function<void()>>> BulkCommands::operations()
{
    std::vector<std::pair<QAction*, std::function<void()>>> runs;
    for (std::size_t row = 0; row < m_actions.size(); ++row)
        runs.emplace_back(m_actions[row], [this, row] { runOperation(Operations[row]); });
    return runs;
}

// The character whose row, or a row under it, is chosen in the tree; 0 when none.
int BulkCommands::chosenCharacter() const
{
    const std::optional<savetree::Row> row = SaveTreeModel::rowAt(m_ui.tvv->currentIndex());
    return row ? row->character() : 0;
}

int BulkCommands::chosenCount() const
{
    return m_ui.cnum->currentIndex() + inventory::LowestCount;
}

// The kind list starts with kind 1.
int BulkCommands::chosenKind() const
{
    return m_ui.cmkind->currentIndex() + 1;
}

bool BulkCommands::mayRun(const Operation& operation) const
{
    return m_save.isOpen() && (operation.onInventory ? m_hasInventory : chosenCharacter() > 0);
}

void BulkCommands::enableActions()
{
    for (std::size_t row = 0; row < m_actions.size(); ++row)
        m_actions[row]->setEnabled(mayRun(Operations[row]));
}

void BulkCommands::showChosenValues()
{
    const QString kind = kindname(chosenKind());
    for (std::size_t row = 0; row < m_actions.size(); ++row)
        m_actions[row]->setText(Operations[row].text(chosenCount(), kind));
}

void BulkCommands::runOperation(const Operation& operation)
{
    if (!mayRun(operation))
        return;
    const Asking asking{m_save.document(), m_save.catalogue(), m_dialogs,     m_ui.window,
                        m_ui.cmequip,      chosenCharacter(),  chosenCount(), chosenKind()};
    if (Made outcome = operation.make(asking))
        run(std::move(*outcome));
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
    // The changes' lines and the summary in one insertion, after the step.
    auto& operation = std::get<bulk::Operation>(outcome);
    if (operation.edit)
        m_save.push(std::move(operation.edit));
    m_log.addmsgs(operation.logLines + QStringList{operation.summary});
}
