// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/compare.h"

#include "editing/bulk.h"
#include "editing/inventory.h"
#include "editing/replaytexts.h"
#include "editing/sockets.h"
#include "state/nodetexts.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <span>

namespace compare {
namespace {

// Used as an inclusive upper bound: the indexes of these values start at 1, so addGeneral visits 1
// and 2.
constexpr int32_t GeneralValues = 2; // 金钱 and 宝沙
constexpr int OpenFlag = 1;
constexpr int ClosedFlag = 0;

QString number(int32_t value)
{
    return QString::number(value);
}

// A moneypos of 0 means the document has no money to show. The same test gates the general values
// and the affections, both when differences are listed and when shows() checks a take.
bool hasMoney(const SaveDocument& document)
{
    return document.moneypos != 0;
}

// ---- What the tree shows

// The row's name: what precedes its first ":".
QString rowLabel(const QString& row)
{
    // A row without a colon is returned whole, so the label is then the full row text.
    return row.section(u':', 0, 0);
}

// k counts from 1 and indexes chars directly, so callers must keep it within the character count
// of the document they pass.
QString characterGroup(const SaveDocument& document, int k)
{
    return nodetexts::character(k, document.chars[std::size_t(k)]);
}

// What the socket panel's line shows of a socket after its arrow; the
// socket's number does not change that.
QString gemText(int32_t gem, const Catalogue& catalogue)
{
    // Any valid socket number would do here, because the part of the line before the arrow is cut
    // off. Section 1 onwards keeps everything after the first "->", so a later arrow in the text
    // would survive.
    constexpr int AnySocket = 1;
    return sockets::socketLine(AnySocket, gem, catalogue.itemlist)
        .section(QStringLiteral("->"), 1)
        .trimmed();
}

QString socketText(int32_t gem, int32_t opened, const Catalogue& catalogue)
{
    // A flag of 1 adds nothing, 0 adds the closed mark, and any other value is shown as it stands:
    // 3 gives " (开孔 3)". Two sockets with the same gem but different flags therefore still read
    // differently in the two columns.
    const QString flag = opened == OpenFlag     ? QString()
                         : opened == ClosedFlag ? texts::ClosedSocket.toString()
                                                : texts::OddOpenFlag.toString().arg(opened);
    return gemText(gem, catalogue) + flag;
}

QString itemLabel(int32_t id, const Catalogue& catalogue)
{
    // A negative row means the catalogue lacks the id. The name then falls back to a text holding
    // the id, so the item can still be told apart in the list.
    const int row = catalog::findRow(catalogue.itemlist, id);
    return row < 0 ? texts::UncataloguedName.toString().arg(id) : catalogue.itemlist[row].name;
}

// ---- Differences

void addValue(std::vector<Difference>& found, const QString& group, const SaveDocument& mine,
              const SaveDocument& other, const values::ValuePlace& place)
{
    // The raw numbers are compared, not the row texts. The label can come from `mine` alone
    // because rowLabel drops the value, and the action carries the other's number for a later
    // take.
    const int32_t ours = values::valueAt(mine, place);
    const int32_t theirs = values::valueAt(other, place);
    if (ours != theirs)
        found.push_back({group, rowLabel(values::rowText(mine, place)), number(ours),
                         number(theirs), TakeValue{place, theirs}});
}

void addGeneral(std::vector<Difference>& found, const SaveDocument& mine, const SaveDocument& other)
{
    const QString group = texts::General.toString();
    for (int32_t index = 1; index <= GeneralValues; ++index)
        addValue(found, group, mine, other, {values::GeneralValue, index, 0});
}

void addSockets(std::vector<Difference>& found, const QString& group, int k,
                const SaveDocument& mine, const SaveDocument& other, const Catalogue& catalogue)
{
    // Characters, slots and sockets count from 1, and inlay is indexed by the first two as they
    // are. The soul and opened arrays count from 0, so socket 3 is element 2.
    for (int j = 1; j <= EquipmentSlots; ++j) {
        const inlayrec& ours = mine.inlay[std::size_t(k)][std::size_t(j)];
        const inlayrec& theirs = other.inlay[std::size_t(k)][std::size_t(j)];
        for (int s = 1; s <= sockets::SocketCount; ++s) {
            const auto n = std::size_t(s - 1);
            // A difference in either the gem or the flag makes a row, and its action carries both,
            // so taking it leaves the socket exactly as the other save has it.
            if (ours.soul[n] == theirs.soul[n] && ours.opened[n] == theirs.opened[n])
                continue;
            found.push_back({group,
                             texts::SocketLabel.toString().arg(slotnames[std::size_t(j)]).arg(s),
                             socketText(ours.soul[n], ours.opened[n], catalogue),
                             socketText(theirs.soul[n], theirs.opened[n], catalogue),
                             TakeSocket{k, j, s, theirs.soul[n], theirs.opened[n]}});
        }
    }
}

void addCharacter(std::vector<Difference>& found, int k, const SaveDocument& mine,
                  const SaveDocument& other, const Catalogue& catalogue)
{
    // The group title is built from `mine` even where the other save's text would differ. Every
    // row of the character must share this one string, because takeableOf picks a group by
    // comparing it.
    const QString group = characterGroup(mine, k);
    const int32_t ours = mine.chars[std::size_t(k)].level;
    const int32_t theirs = other.chars[std::size_t(k)].level;
    // A level is listed but carries ShownOnly, so takeable() is false for it and a take of
    // everything passes over it.
    if (ours != theirs)
        found.push_back({group, texts::Level.toString(), number(ours), number(theirs),
                         ShownOnly{texts::LevelNotTaken.toString()}});
    for (const values::ValuePlace& place : values::placesOfCharacter(k))
        addValue(found, group, mine, other, place);
    addSockets(found, group, k, mine, other, catalogue);
}

// A character one save lacks: its node text on the side that has it.
void addLoneCharacter(std::vector<Difference>& found, int k, const SaveDocument& mine,
                      const SaveDocument& other)
{
    // Called only for numbers above the smaller of the two counts, so exactly one save has
    // character k. Reading chars from that side gives the title, which also fills that side's
    // column.
    const bool ours = k <= mine.charcount;
    const QString group = characterGroup(ours ? mine : other, k);
    const QString absent = texts::Absent.toString();
    found.push_back({group, texts::Character.toString(), ours ? group : absent,
                     ours ? absent : group, ShownOnly{texts::CharacterNotTaken.toString()}});
}

void addCharacters(std::vector<Difference>& found, const SaveDocument& mine,
                   const SaveDocument& other, const Catalogue& catalogue,
                   const HoldsCharacter& otherHolds)
{
    // With 3 characters in `mine` and 5 in `other`, 1 to 3 are compared value by value, and 4 and
    // 5 become one row each.
    const int both = std::min(mine.charcount, other.charcount);
    const int either = std::max(mine.charcount, other.charcount);
    for (int k = 1; k <= both; ++k)
        addCharacter(found, k, mine, other, catalogue);
    for (int k = both + 1; k <= either; ++k)
        if (k <= mine.charcount || !otherHolds || otherHolds(k))
            addLoneCharacter(found, k, mine, other);
}

void addAffections(std::vector<Difference>& found, const SaveDocument& mine,
                   const SaveDocument& other)
{
    const QString group = texts::Affections.toString();
    for (int32_t index = 1; index <= AffectionCount; ++index)
        addValue(found, group, mine, other, {values::AffectionValue, index, 0});
}

std::span<const bagslot> entries(const SaveDocument& document)
{
    // The clamp turns a negative count into an empty range and cuts one above BagCapacity to the
    // array's size. The span points into the document, so it must not outlive it.
    return {document.bag.data(), std::size_t(std::clamp(document.bagcount, 0, BagCapacity))};
}

// Each item's count in its first entry, as the commands find an item.
QHash<int32_t, int32_t> firstCounts(const SaveDocument& document)
{
    QHash<int32_t, int32_t> counts;
    // For an id held twice, with 3 and then 5, the result is 3: later entries do not overwrite the
    // first.
    for (const bagslot& entry : entries(document))
        if (!counts.contains(entry.id))
            counts.insert(entry.id, entry.num);
    return counts;
}

void addItems(std::vector<Difference>& found, const SaveDocument& mine, const SaveDocument& other,
              const Catalogue& catalogue)
{
    const QString group = texts::Items.toString();
    const QString absent = texts::Absent.toString();
    const QHash<int32_t, int32_t> theirs = firstCounts(other);
    // One set serves both passes. After the first it holds every item of `mine`, so the second
    // lists only items `other` alone has, and lists a repeated one once.
    QSet<int32_t> seen;
    for (const bagslot& entry : entries(mine)) {
        if (seen.contains(entry.id))
            continue; // a later entry of an item: the first one stands for it
        seen.insert(entry.id);
        const auto count = theirs.constFind(entry.id);
        // An item missing from `other` is told apart from one with a different count. The first
        // can only be shown, as there is no action that removes an entry; equal counts give no
        // row.
        if (count == theirs.cend())
            found.push_back({group, itemLabel(entry.id, catalogue), number(entry.num), absent,
                             ShownOnly{texts::EntryNotRemoved.toString()}});
        else if (*count != entry.num)
            found.push_back({group, itemLabel(entry.id, catalogue), number(entry.num),
                             number(*count), TakeCount{entry.id, *count}});
    }
    for (const bagslot& entry : entries(other)) {
        if (seen.contains(entry.id))
            continue;
        seen.insert(entry.id);
        // The other save can hold an id the catalogue lacks. Such an item cannot be added, so its
        // row is shown with the reason instead of a count to take.
        const bool catalogued = catalog::findRow(catalogue.itemlist, entry.id) >= 0;
        found.push_back({group, itemLabel(entry.id, catalogue), absent, number(entry.num),
                         catalogued ? Action{TakeCount{entry.id, entry.num}}
                                    : ShownOnly{texts::UncataloguedNotAdded.toString()}});
    }
}

// ---- Taking across

// The other's gem and open flag in one socket; back what it held.
class SocketTaken final : public editing::Edit {
public:
    // Both states are fixed at construction from the document given, so the edit belongs to that
    // state of the slot. The character, slot and socket numbers must already be in range; nothing
    // here checks them.
    SocketTaken(const SaveDocument& document, const TakeSocket& socket, const Catalogue& catalogue)
        : m_socket(socket)
        , m_character(std::size_t(socket.character))
        , m_slot(std::size_t(socket.slot))
        , m_before(document.inlay[m_character][m_slot])
        , m_after(m_before)
    {
        // The snapshot covers the whole slot, and only one element of each array is changed in the
        // copy. apply and revert therefore write all the slot's sockets, the other ones as they
        // stood when the edit was made.
        const auto n = std::size_t(socket.socket - 1);
        m_after.soul[n] = socket.gem;
        m_after.opened[n] = socket.opened;
        m_text = texts::SocketTaken.toString()
                     .arg(charnames[m_character], slotnames[m_slot])
                     .arg(socket.socket)
                     .arg(socketText(socket.gem, socket.opened, catalogue));
    }
    void apply(SaveDocument& document) const override
    {
        document.inlay[m_character][m_slot] = m_after;
    }
    void revert(SaveDocument& document) const override
    {
        document.inlay[m_character][m_slot] = m_before;
    }
    QString text() const override { return m_text; }
    // Replaying cannot reuse m_before and m_after, which would bring back the old document's other
    // sockets. A new edit is built from the target document with the same TakeSocket.
    editing::Replay remadeFor(const SaveDocument& document,
                              const editing::ReplayContext& context) const override;

private:
    // The constructor initialises these in declaration order, and m_before reads m_character and
    // m_slot while m_after copies m_before. Moving them would read members that are not yet set.
    TakeSocket m_socket;
    std::size_t m_character;
    std::size_t m_slot;
    inlayrec m_before;
    inlayrec m_after;
    QString m_text;
};

// Whether the socket already holds that gem with that open flag.
bool holds(const SaveDocument& document, const TakeSocket& socket)
{
    // The indexes are used unchecked, so both callers test the character number first.
    const auto n = std::size_t(socket.socket - 1);
    const inlayrec& slot = document.inlay[std::size_t(socket.character)][std::size_t(socket.slot)];
    return slot.soul[n] == socket.gem && slot.opened[n] == socket.opened;
}

editing::Replay SocketTaken::remadeFor(const SaveDocument& document,
                                       const editing::ReplayContext& context) const
{
    // This test must precede holds(), which would otherwise read the slot of a character the
    // document does not have.
    if (m_socket.character > document.charcount)
        return editing::Skipped{replaytexts::NoCharacter.toString()};
    if (holds(document, m_socket))
        return editing::Skipped{replaytexts::AlreadyThere.toString()};
    return editing::Remade{std::make_unique<SocketTaken>(document, m_socket, context.catalogue),
                           {}};
}

Refusal refusalOf(const inventory::Refusal& refusal)
{
    // The refusals of the inventory commands are log lines, and the row of the entry already
    // holding the item is passed on so that the caller can bring it to the top.
    return {refusal.logLine, ShownIn::Log, refusal.holderRow};
}

// Whether the open document shows a value at that place.
bool shows(const SaveDocument& mine, const values::ValuePlace& place)
{
    // A character's value needs only that character to be present. The other kinds depend on the
    // money, matching the condition under which differences() lists them.
    if (place.kind == values::CharacterValue)
        return place.index >= 1 && place.index <= mine.charcount;
    return hasMoney(mine);
}

// One takeAction overload exists for each alternative of Action, and std::visit in take() picks
// among them. They share one parameter list, so unused parameters stay unnamed, and a new
// alternative needs its own overload before take() compiles.
Take takeAction(const SaveDocument&, const Catalogue&, const ShownOnly&, bool)
{
    return NothingToTake{};
}

Take takeAction(const SaveDocument& mine, const Catalogue&, const TakeValue& taken,
                bool itemListWritten)
{
    const values::ValuePlace& place = taken.place;
    // The place is checked before it is read, so valueAt is not asked for a character `mine`
    // lacks. A value that already matches, perhaps from an earlier take, makes no empty step in
    // the history.
    if (!shows(mine, place) || values::valueAt(mine, place) == taken.value)
        return NothingToTake{};
    const values::EditTarget target{place.kind, place.index, std::nullopt, 0};
    // The two refusals are shown differently: one about the place as a whole goes to the log, one
    // about the particular number goes to the box. The place is tested first, so its reason wins
    // when both apply.
    if (const auto refused = values::refusal(target, itemListWritten))
        return Refusal{*refused, ShownIn::Log};
    if (const auto refused = values::readBackRefusal(place, taken.value))
        return Refusal{*refused, ShownIn::Box};
    return Taken{
        std::make_unique<values::SetValue>(mine, place, taken.value, values::rowText(mine, place)),
        {}};
}

Take takeAction(const SaveDocument& mine, const Catalogue& catalogue, const TakeSocket& taken, bool)
{
    // The range test comes first and guards the lookup in holds().
    if (taken.character < 1 || taken.character > mine.charcount || holds(mine, taken))
        return NothingToTake{};
    return Taken{std::make_unique<SocketTaken>(mine, taken, catalogue), {}};
}

// Reached only when `mine` has no entry for the item. The checks run from the catalogue to the
// list to the add command's own refusals, and the first that fails decides the answer.
Take added(const SaveDocument& mine, const Catalogue& catalogue, const TakeCount& taken)
{
    const int row = catalog::findRow(catalogue.itemlist, taken.id);
    if (row < 0)
        return NothingToTake{};
    // An empty list is refused here before refuseAdd is asked, so the user gets this reason and
    // not another.
    if (mine.bagcount == 0)
        return Refusal{texts::NoItemList.toString(), ShownIn::Log};
    const itemtype2& item = catalogue.itemlist[row];
    if (const auto refused = inventory::refuseAdd(mine, item))
        return refusalOf(*refused);
    return Taken{std::make_unique<inventory::AddEntry>(mine, item, taken.count),
                 inventory::addedLine(item, taken.count)};
}

// Entry k keeps its item and takes the other's count.
Take recounted(const SaveDocument& mine, const Catalogue& catalogue, int k, int32_t count)
{
    // recount gives either a refusal or an edit. Once the refusal is ruled out, std::get on the
    // other alternative cannot throw.
    auto recounted = inventory::recount(mine, catalogue, k, count);
    if (const auto* refused = std::get_if<inventory::Refusal>(&recounted))
        return refusalOf(*refused);
    auto& edit = std::get<std::unique_ptr<inventory::ReplaceEntry>>(recounted);
    // The text must be read before the edit is moved into the result, since the pointer is null
    // afterwards.
    QString line = edit->text();
    return Taken{std::move(edit), line};
}

// The entry is looked up again at the time of the take, so a row listed as missing becomes a
// recount if the item has been added since. With 5 held and 8 wanted the entry is recounted; with
// 8 held nothing is done.
Take takeAction(const SaveDocument& mine, const Catalogue& catalogue, const TakeCount& taken, bool)
{
    const int k = inventory::holderOf(mine, taken.id);
    if (k < 0)
        return added(mine, catalogue, taken);
    if (mine.bag[std::size_t(k)].num == taken.count)
        return NothingToTake{};
    return recounted(mine, catalogue, k, taken.count);
}

} // namespace

// The calls below set the order of the rows, and takeAll applies them in that order. Each row
// carries the other save's numbers in its action, so a take does not need `other` again.
std::vector<Difference> differences(const SaveDocument& mine, const SaveDocument& other,
                                    const Catalogue& catalogue, const HoldsCharacter& otherHolds)
{
    std::vector<Difference> found;
    // With money in only one save, neither the general values nor the affections are compared;
    // characters and items still are.
    const bool bothHaveMoney = hasMoney(mine) && hasMoney(other);
    if (bothHaveMoney)
        addGeneral(found, mine, other);
    addCharacters(found, mine, other, catalogue, otherHolds);
    if (bothHaveMoney)
        addAffections(found, mine, other);
    addItems(found, mine, other, catalogue);
    return found;
}

std::vector<Difference> takeableOf(const std::vector<Difference>& differences, QStringView group)
{
    std::vector<Difference> takeable;
    for (const Difference& difference : differences) {
        // The group text must match exactly. The rows are copied, so the result does not depend on
        // the list it came from.
        if (difference.group == group && difference.takeable())
            takeable.push_back(difference);
    }
    return takeable;
}

Take take(const SaveDocument& mine, const Catalogue& catalogue, const Difference& difference,
          bool itemListWritten)
{
    return std::visit(
        [&](const auto& action) { return takeAction(mine, catalogue, action, itemListWritten); },
        difference.action);
}

Take takeAll(SaveDocument& mine, const Catalogue& catalogue,
             const std::vector<Difference>& differences, QStringView group, bool itemListWritten)
{
    // All of them are taken as they are, uncopied.
    const std::vector<Difference> ofGroup =
        group.isEmpty() ? std::vector<Difference>{} : takeableOf(differences, group);
    // Both choices are named objects of the same type, so the reference binds without a copy and
    // stays valid until the function returns.
    const std::vector<Difference>& taking = group.isEmpty() ? differences : ofGroup;
    bulk::Builder built(mine, bulk::Builder::OnTheDocument{});
    for (const Difference& difference : taking) {
        // built.working() is `mine` with the earlier takes applied, so limits count what those
        // takes used up. Rows that can only be shown come back as NothingToTake, so the unfiltered
        // list needs no sorting out first.
        Take taken = take(built.working(), catalogue, difference, itemListWritten);
        // Returning here drops the builder, whose destructor reverts the parts already applied to
        // `mine`. One refusal thus leaves no partial take behind.
        if (std::holds_alternative<Refusal>(taken))
            return taken;
        if (auto* made = std::get_if<Taken>(&taken))
            built.add(std::move(made->edit), 1, made->logLine);
    }
    const QString name =
        group.isEmpty() ? texts::AllTaken.toString() : texts::GroupTaken.toString().arg(group);
    // The summary is left empty because only the edit and the log lines are used. A null edit
    // means no row made a part, for example when everything had already been taken.
    bulk::Operation whole = built.finish(name, {});
    if (!whole.edit)
        return NothingToTake{};
    return Taken{std::move(whole.edit), whole.logLines.join(u'\n')};
}

} // namespace compare
