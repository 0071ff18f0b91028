// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/bulk.h"

#include "editing/inventory.h"
#include "editing/replaytexts.h"
#include "editing/sockets.h"
#include "editing/values.h"

#include <algorithm>
#include <utility>

namespace bulk {

// Turns one request that touches many places of the save into a single undoable edit, a refusal,
// or a message that nothing was to be done. Each operation checks its arguments, then adds parts
// one by one to a builder, whose working document shows every part the ones added before it.
// Finishing leaves the document with the values it had and wraps the parts in one edit, so
// applying it is left to whoever receives the result. The edit applies its parts in order and
// takes them back in reverse; remade on another document, it keeps only the parts that still
// apply.
BulkEdit::BulkEdit(QString text, std::vector<std::unique_ptr<editing::Edit>> edits)
    : m_text(std::move(text))
    , m_parts(std::move(edits))
{
}

void BulkEdit::apply(SaveDocument& document) const
{
    for (const auto& part : m_parts)
        part->apply(document);
}

// Goes backwards because a later part was made on what the earlier ones left: where two parts take
// a value from 5 to 7 and from 7 to 9, the reverse order puts back 7 and then 5, while the forward
// order would end at 7.
void BulkEdit::revert(SaveDocument& document) const
{
    for (auto part = m_parts.rbegin(); part != m_parts.rend(); ++part)
        (*part)->revert(document);
}

const std::vector<std::unique_ptr<editing::Edit>>& BulkEdit::parts() const
{
    return m_parts;
}

// Asks each part for its own changes instead of listing the part itself, so a part made of several
// edits is flattened too. The pointers are not owned by the caller.
std::vector<const editing::Edit*> BulkEdit::changes() const
{
    std::vector<const editing::Edit*> changes;
    for (const auto& part : m_parts)
        for (const editing::Edit* change : part->changes())
            changes.push_back(change);
    return changes;
}

// Each part sees the parts remade before it, as the new history will hold
// them, so that a recount names its entry as the inventory list shows it.
editing::Replay BulkEdit::remadeFor(const SaveDocument& document,
                                    const editing::ReplayContext& context) const
{
    std::vector<const editing::Edit*> parts;
    for (const auto& part : m_parts)
        parts.push_back(part.get());
    // The question of whether the item list is written gets the context's one answer for every
    // part, whatever the document passed in has become by then.
    editing::Redone redone = editing::remadeInOrder(
        parts, document, context.catalogue,
        [&context](const SaveDocument&) { return context.itemListWritten; }, context.names);
    // With no part remade the whole edit is skipped, for the first part's reason, or as already
    // there when no part gave one. A single remade part is enough for the edit to be kept.
    if (redone.remade.empty())
        return editing::Skipped{redone.skipped.empty() ? replaytexts::AlreadyThere.toString()
                                                       : redone.skipped.front().second};
    std::vector<std::unique_ptr<editing::Edit>> remade;
    QStringList lines;
    for (editing::Remade& made : redone.remade) {
        // A part that logs nothing is left out here, so the joined text gets no blank line for it.
        if (!made.logLine.isEmpty())
            lines.append(made.logLine);
        remade.push_back(std::move(made.edit));
    }
    return editing::Remade{std::make_unique<BulkEdit>(m_text, std::move(remade)),
                           lines.join(u'\n')};
}

// Applies the part before storing it, so that the next one, made from the working document, starts
// from its result. The places are counted apart from the parts: one slot edit that changes three
// sockets is one part and adds 3.
void Builder::add(std::unique_ptr<editing::Edit> part, int places, const QString& logLine)
{
    part->apply(m_working);
    m_parts.push_back(std::move(part));
    m_places += places;
    if (!logLine.isEmpty())
        m_lines.append(logLine);
}

// A copy is dropped with the builder; the document itself gets its values back.
void Builder::revertParts()
{
    if (m_copy)
        return;
    for (auto part = m_parts.rbegin(); part != m_parts.rend(); ++part)
        (*part)->revert(m_working);
}

Operation Builder::finish(const QString& name, const QString& summary)
{
    // Must come before the parts are moved out below, since it walks the same list and would find
    // it empty.
    revertParts();
    Operation made;
    // Without parts the edit stays null, but the log lines and the summary still go out, so
    // refusals logged on the way are not lost.
    if (!m_parts.empty())
        made.edit = std::make_unique<BulkEdit>(name, std::exchange(m_parts, {}));
    made.logLines = m_lines;
    made.summary = summary;
    return made;
}

namespace {

// The comparison is for exactly this value: a socket whose flag holds any other number counts as
// not open.
constexpr int32_t OpenFlag = 1;

// An operation that finds nothing to do: no edit, and why.
Operation nothing(const QString& name, const Translatable& why)
{
    return Operation{nullptr, {}, why.toString().arg(name)};
}

QString changedSummary(const QString& name, int places)
{
    if (places == 0)
        return texts::NothingToChange.toString().arg(name);
    return texts::Changed.toString().arg(name).arg(places);
}

Refused invalidValue()
{
    return Refused{values::InvalidValue.toString(), true};
}

bool isCount(int count)
{
    return count >= inventory::LowestCount && count <= inventory::HighestCount;
}

// Characters are numbered from 1, and both the save's own count and the table size limit them, as
// k goes on to index the document's arrays. With a count of 3, both 0 and 4 are turned down.
bool hasCharacter(const SaveDocument& document, int k)
{
    return k >= 1 && k <= std::min(document.charcount, int32_t(MostCharacters));
}

bool isSlot(int j)
{
    return j >= 1 && j <= EquipmentSlots;
}

// Looks only at the size of the name table, not at the document's count: operations build their
// name before they check the character, so any number must give a text here.
QString characterName(int k)
{
    if (k >= 1 && k <= MostCharacters)
        return charnames[std::size_t(k)].toString();
    return texts::SomeCharacter.toString().arg(k);
}

QString slotName(int j)
{
    if (isSlot(j))
        return slotnames[std::size_t(j)].toString();
    return texts::SomeSlot.toString().arg(j);
}

// Keeps a count from the save within the entries the array can hold: a negative one becomes 0, one
// that is too high becomes the capacity.
int entryCount(const SaveDocument& document)
{
    return std::clamp(int(document.bagcount), 0, BagCapacity);
}

// ---- Inventory

bool isOfKind(const Catalogue& catalogue, const bagslot& entry, std::optional<int> kind)
{
    // Without a kind every entry matches, even one whose id the catalogue lacks; with a kind, such
    // an entry matches none.
    if (!kind)
        return true;
    const int row = catalog::findRow(catalogue.itemlist, entry.id);
    return row >= 0 && catalogue.itemlist[row].kind == *kind;
}

// Entry k recounted as the replace button does it, or its refusal logged.
void recount(Builder& built, const Catalogue& catalogue, int k, int count)
{
    auto recounted = inventory::recount(built.working(), catalogue, k, count);
    // A refusal costs only this entry: it is logged, no place is counted, and the caller's loop
    // goes on to the next.
    if (const auto* refused = std::get_if<inventory::Refusal>(&recounted)) {
        built.log(refused->logLine);
        return;
    }
    auto& part = std::get<std::unique_ptr<inventory::ReplaceEntry>>(recounted);
    // Taken before the move below, which leaves the pointer empty.
    const QString line = part->text();
    built.add(std::move(part), 1, line);
}

// ---- Sockets

int changedSockets(const inlayrec& before, const inlayrec& after)
{
    // A socket counts once even where both its soul and its flag differ.
    int changed = 0;
    for (std::size_t n = 0; n < before.soul.size(); ++n)
        if (before.soul[n] != after.soul[n] || before.opened[n] != after.opened[n])
            ++changed;
    return changed;
}

// A slot's edit is a part only where it changes a socket.
template <typename SlotEdit> void addSlotEdit(Builder& built, std::unique_ptr<SlotEdit> part)
{
    // Counted while the part is still held here, as the next step gives it away.
    const int places = changedSockets(part->slotBefore(), part->slotAfter());
    if (places > 0)
        built.add(std::move(part), places);
}

void setGem(Builder& built, const Catalogue& catalogue, int k, int j, int socket, int entry,
            const QString& gemEntry)
{
    addSlotEdit(built, std::make_unique<sockets::SetGem>(built.working(), k, j, socket, entry,
                                                         gemEntry, catalogue.itemlist));
}

// Sockets are numbered from 1 but stored from 0, so socket 1 reads the first flag. Nothing is
// range-checked here: the character, slot and socket must have been checked by the caller.
bool isOpen(const SaveDocument& document, int k, int j, int socket)
{
    return document.inlay[std::size_t(k)][std::size_t(j)].opened[std::size_t(socket - 1)] ==
           OpenFlag;
}

// How many of character k's slots have socket `socket` open.
int slotsOpenAt(const SaveDocument& document, int k, int socket)
{
    int open = 0;
    for (int j = 1; j <= EquipmentSlots; ++j)
        if (isOpen(document, k, j, socket))
            ++open;
    return open;
}

// Gives an empty name where there is no such gem, so an operation can build its name before it
// refuses the entry.
QString gemNameOf(const std::optional<QString>& gemEntry)
{
    return gemEntry ? sockets::gemName(*gemEntry) : QString();
}

// ---- Values

struct ValueChange {
    values::ValuePlace place;
    int32_t value = 0;
};

// The values that change, each as the value editor stores it; one the
// next open would not read back refuses them all.
Outcome setValues(const SaveDocument& document, const QString& name,
                  const std::vector<ValueChange>& changes)
{
    std::vector<ValueChange> changing;
    // Values already in place are dropped before the check below, so one that would not read back
    // refuses nothing as long as it stays unchanged.
    for (const ValueChange& change : changes)
        if (values::valueAt(document, change.place) != change.value)
            changing.push_back(change);
    // All values are checked before the first part is made: the operation sets all of them or
    // none.
    for (const ValueChange& change : changing)
        if (!values::readsBack(change.place, change.value))
            return invalidValue();
    Builder built(document);
    for (const ValueChange& change : changing) {
        const SaveDocument& working = built.working();
        built.add(std::make_unique<values::SetValue>(working, change.place, change.value,
                                                     values::rowText(working, change.place)),
                  1);
    }
    return built.finish(name, changedSummary(name, built.places()));
}

} // namespace

Outcome setCounts(const SaveDocument& document, const Catalogue& catalogue, int count,
                  std::optional<int> kind)
{
    const QString name = kind ? texts::KindCounts.toString().arg(kindname(*kind)).arg(count)
                              : texts::AllCounts.toString().arg(count);
    if (!isCount(count))
        return invalidValue();
    Builder built(document);
    for (int k = 0; k < entryCount(document); ++k) {
        const bagslot& entry = built.working().bag[std::size_t(k)];
        // Entries that already hold the count are passed over first, so a request with nothing to
        // change is not refused for a list that cannot be written.
        if (entry.num == count || !isOfKind(catalogue, entry, kind))
            continue;
        // Unlike the refusal of a single entry, this ends the whole operation, and parts already
        // built are not handed out.
        if (const auto unwritable = inventory::refuseUnwritableList(built.working()))
            return Refused{unwritable->logLine};
        recount(built, catalogue, k, count);
    }
    return built.finish(name, changedSummary(name, built.places()));
}

Outcome addKind(const SaveDocument& document, const Catalogue& catalogue, int kind, int count)
{
    const QString name = texts::AddKind.toString().arg(kindname(kind)).arg(count);
    if (!isCount(count))
        return invalidValue();
    Builder built(document);
    for (const itemtype2& item : catalogue.itemlist) {
        // An item held, or added from an earlier row of its id, is no add.
        if (item.kind != kind || inventory::holderOf(built.working(), item.id) >= 0)
            continue;
        // Asked only once an item is really to be added: where every item of the kind is held, the
        // answer is that there is nothing to add, even with an empty list.
        if (built.working().bagcount == 0)
            return Refused{inventory::NoItemList.toString()};
        if (const auto unwritable = inventory::refuseUnwritableList(built.working()))
            return Refused{unwritable->logLine};
        // Stops at the first item refused but keeps those before it: after three adds, the edit
        // holds three parts and the summary says 3.
        if (const auto refused = inventory::refuseAdd(built.working(), item)) {
            built.log(refused->logLine);
            return built.finish(name, texts::AddStopped.toString().arg(name).arg(built.places()));
        }
        built.add(std::make_unique<inventory::AddEntry>(built.working(), item, count), 1,
                  inventory::addedLine(item, count));
    }
    if (built.places() == 0)
        return nothing(name, texts::NothingToAdd);
    return built.finish(name, texts::Added.toString().arg(name).arg(built.places()));
}

Outcome setGemInSocket(const SaveDocument& document, const Catalogue& catalogue, int k, int socket,
                       int entry)
{
    const std::optional<QString> gemEntry = sockets::gemEntryText(entry, catalogue.itemlist);
    const QString name =
        texts::GemInSocket.toString().arg(characterName(k)).arg(socket).arg(gemNameOf(gemEntry));
    if (!hasCharacter(document, k))
        return nothing(name, texts::NoCharacter);
    if (socket < 1 || socket > sockets::SocketCount)
        return nothing(name, texts::NoSocket);
    if (!gemEntry)
        return nothing(name, texts::NoSuchGem);
    // Tells a character with no such socket open apart from one whose open sockets all hold the
    // gem already, which ends below as nothing to change.
    if (slotsOpenAt(document, k, socket) == 0)
        return Operation{nullptr, {}, texts::NoOpenSocket.toString().arg(name).arg(socket)};
    Builder built(document);
    for (int j = 1; j <= EquipmentSlots; ++j)
        if (isOpen(built.working(), k, j, socket))
            setGem(built, catalogue, k, j, socket, entry, *gemEntry);
    return built.finish(name, changedSummary(name, built.places()));
}

QString gemInSocketPlan(const SaveDocument& document, const Catalogue& catalogue, int k, int socket,
                        int entry)
{
    const QString gem = gemNameOf(sockets::gemEntryText(entry, catalogue.itemlist));
    const QString plan =
        texts::GemInSocketPlan.toString().arg(characterName(k)).arg(socket).arg(gem);
    // The ranges are checked before the count, which indexes the document with them; anything out
    // of range counts as no open socket.
    const int open = hasCharacter(document, k) && socket >= 1 && socket <= sockets::SocketCount
                         ? slotsOpenAt(document, k, socket)
                         : 0;
    if (open == 0)
        return texts::NoOpenSocket.toString().arg(plan).arg(socket);
    // Counts every open socket, also those that hold the gem already, so the number planned can be
    // higher than the number later reported as changed.
    return texts::SocketsToSet.toString().arg(plan).arg(open);
}

QString gemEverywherePlan(const Catalogue& catalogue, int k, int entry)
{
    const QString gem = gemNameOf(sockets::gemEntryText(entry, catalogue.itemlist));
    const QString plan = texts::GemEverywherePlan.toString().arg(characterName(k), gem);
    // The product of all slots and sockets, open or not, without a look at the document; the
    // operation itself reports only the sockets that changed.
    return texts::SocketsToSet.toString().arg(plan).arg(EquipmentSlots * sockets::SocketCount);
}

Outcome setGemEverywhere(const SaveDocument& document, const Catalogue& catalogue, int k, int entry)
{
    const std::optional<QString> gemEntry = sockets::gemEntryText(entry, catalogue.itemlist);
    const QString name = texts::GemEverywhere.toString().arg(characterName(k), gemNameOf(gemEntry));
    if (!hasCharacter(document, k))
        return nothing(name, texts::NoCharacter);
    if (!gemEntry)
        return nothing(name, texts::NoSuchGem);
    Builder built(document);
    // One part for each slot, covering all its sockets at once; a slot the gem would not change
    // adds no part.
    for (int j = 1; j <= EquipmentSlots; ++j)
        setGem(built, catalogue, k, j, sockets::SetGem::AllSockets, entry, *gemEntry);
    return built.finish(name, changedSummary(name, built.places()));
}

Outcome copySlot(const SaveDocument& document, int fromK, int fromSlot, int toK, int toSlot)
{
    const QString name = texts::CopySlot.toString().arg(characterName(fromK), slotName(fromSlot),
                                                        characterName(toK), slotName(toSlot));
    if (!hasCharacter(document, fromK) || !hasCharacter(document, toK))
        return nothing(name, texts::NoCharacter);
    if (!isSlot(fromSlot) || !isSlot(toSlot))
        return nothing(name, texts::NoSlot);
    // Read only after both characters and both slots have passed their checks, as they are used as
    // indexes here.
    const inlayrec& copied = document.inlay[std::size_t(fromK)][std::size_t(fromSlot)];
    Builder built(document);
    addSlotEdit(built, std::make_unique<sockets::SetSlot>(document, toK, toSlot, copied, name));
    return built.finish(name, changedSummary(name, built.places()));
}

// Gives every attribute of the character the same value. The value is not checked here: setValues
// refuses it where a changed attribute would not read back.
Outcome setAttributes(const SaveDocument& document, int k, int32_t value)
{
    const QString name = texts::SetAttributes.toString().arg(characterName(k)).arg(value);
    if (!hasCharacter(document, k))
        return nothing(name, texts::NoCharacter);
    std::vector<ValueChange> changes;
    for (const values::ValuePlace& place : values::placesOfCharacter(k, values::Which::Attributes))
        changes.push_back({place, value});
    return setValues(document, name, changes);
}

Outcome copyCharacter(const SaveDocument& document, int fromK, int toK)
{
    const QString name =
        texts::CopyCharacter.toString().arg(characterName(fromK), characterName(toK));
    if (!hasCharacter(document, fromK) || !hasCharacter(document, toK))
        return nothing(name, texts::NoCharacter);
    std::vector<ValueChange> changes;
    for (const values::ValuePlace& place : values::placesOfCharacter(toK)) {
        // The same kind and field, but of the source character. All values are read from the
        // document before any part is made, so copying a character onto itself finds nothing to
        // change.
        const values::ValuePlace from{place.kind, fromK, place.field};
        changes.push_back({place, values::valueAt(document, from)});
    }
    return setValues(document, name, changes);
}

} // namespace bulk
