// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/inventory.h"

#include "editing/replaytexts.h"
#include "saveformat/savelayout.h"

#include <QCoreApplication>
#include <QStringBuilder>
#include <algorithm>
#include <utility>

namespace inventory {
namespace {

// Decides whether an add, a replace or a recount of an inventory entry goes ahead, words it, and
// carries it out as an edit that holds the slot's content before and after. The refusal checks
// come first, as the edit constructors index the bag without any check of their own. EntryNames
// runs alongside and keeps, per entry, the catalogue row its latest edit chose, which shownRow()
// and rowTexts() prefer to a lookup by id. On a replay, remadeFor() puts the new document through
// the same refusals and builds a new edit from it, so that a revert restores what that document
// held.
const QString Arrow = QStringLiteral("   ->   ");

Refusal alreadyHeld(const itemtype2& item, int holder)
{
    return {QCoreApplication::translate("inventory", "物品 [%1] 已经存在.").arg(item.name), holder};
}

// After one more entry, the last affection record's head must still lie
// inside the file.
bool roomForOneMore(const SaveDocument& state)
{
    using namespace savelayout;
    // With bagcount + 1 entries ahead of them, the last affection record has the index (bagcount +
    // 1) + AffectionRecordCount - 1, hence no 1 added or taken off here.
    const int64_t lastRecord = recordOffset(state.bagpos, state.bagcount + AffectionRecordCount);
    // A head that ends exactly at the end of the file still fits.
    return lastRecord + RecordHeadSize <= int64_t(state.saveimage.size());
}

// The item a recount keeps: the entry's catalogue row, or for an id the
// catalogue lacks, that id under the name the replace button gives it.
itemtype2 keptItem(const Catalogue& catalogue, const bagslot& entry)
{
    const int row = catalog::findRow(catalogue.itemlist, entry.id);
    // Id 5 without a row becomes an item named "<ID 5>". Since no catalogue row equals it,
    // EntryNames::name() leaves such an entry without a namedBy.
    if (row < 0)
        return itemtype2{entry.id, 0, UncataloguedName.toString().arg(entry.id), {}};
    return catalogue.itemlist[row];
}

// The id of a sorted row, or an id looked for.
int32_t idOf(int32_t id)
{
    return id;
}

int32_t idOf(const std::pair<int32_t, int>& row)
{
    return row.first;
}

} // namespace

// Runs the edits through a fresh EntryNames, so a list named in one go agrees with one named edit
// by edit.
std::vector<EntryNaming> entryNamings(int entries, std::span<const editing::Edit* const> edits,
                                      const Catalogue& catalogue)
{
    EntryNames names(catalogue);
    for (const editing::Edit* edit : edits)
        names.name(*edit);
    return names.first(entries);
}

EntryNames::EntryNames(const Catalogue& catalogue)
    : m_catalogue(&catalogue)
{
}

// The stored names reach only as far as the highest entry an edit has named; an entry beyond them,
// or a negative k, gets the naming of an unedited entry.
EntryNaming EntryNames::of(int k) const
{
    return k >= 0 && std::size_t(k) < m_names.size() ? m_names[std::size_t(k)] : EntryNaming{};
}

std::vector<EntryNaming> EntryNames::first(int entries) const
{
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge size.
    std::vector<EntryNaming> namings(std::size_t(std::max(entries, 0)));
    // Copies the shorter of the two lengths: with 3 names stored and 5 entries asked for, the last
    // two keep the default naming; with 5 stored and 2 asked for, two are copied.
    std::copy_n(m_names.begin(), std::min(namings.size(), m_names.size()), namings.begin());
    return namings;
}

bool EntryNames::isCatalogued(const itemtype2& item)
{
    const QVector<itemtype2>& rows = m_catalogue->itemlist;
    // The index is built once and then kept, with row numbers into the catalogue's list, so that
    // list must not change afterwards.
    if (m_rowsById.empty()) {
        m_rowsById.reserve(std::size_t(rows.size()));
        for (int row = 0; row < rows.size(); ++row)
            m_rowsById.emplace_back(rows[row].id, row);
        // Pairs sort by id and then by row, which puts the rows sharing an id side by side, as the
        // binary search below needs.
        std::sort(m_rowsById.begin(), m_rowsById.end());
    }
    // equal_range calls the comparison with the row on either side of the id; the two idOf()
    // overloads let one lambda serve both.
    const auto [first, last] =
        std::equal_range(m_rowsById.begin(), m_rowsById.end(), item.id,
                         [](const auto& a, const auto& b) { return idOf(a) < idOf(b); });
    // The whole item is compared, as a matching id alone does not tell which of several rows was
    // chosen.
    return std::any_of(first, last, [&](const auto& row) { return rows[row.second] == item; });
}

// Returns the old namings for putBack(). Changes that are not entry edits are passed over, so an
// edit of a value or a socket returns an empty list.
EntryNames::Replaced EntryNames::name(const editing::Edit& edit)
{
    Replaced replaced;
    for (const editing::Edit* change : edit.changes()) {
        const auto* entryEdit = dynamic_cast<const EntryEdit*>(change);
        if (!entryEdit || entryEdit->index() < 0)
            continue;
        const auto k = std::size_t(entryEdit->index());
        // Grows the list before the reference below is taken, since a resize may move the
        // elements.
        if (k >= m_names.size())
            m_names.resize(k + 1);
        EntryNaming& naming = m_names[k];
        // Saves a copy before the naming is changed through the reference.
        replaced.emplace_back(entryEdit->index(), naming);
        naming.edited = true;
        // Cleared first, so that an item the catalogue lacks does not leave the entry under the
        // name an earlier edit gave it.
        naming.namedBy.reset();
        if (isCatalogued(entryEdit->item()))
            naming.namedBy = entryEdit->item();
    }
    return replaced;
}

// Writes by index without growing the list, so it must come before any clear() that follows the
// name() call it undoes.
void EntryNames::putBack(const Replaced& replaced)
{
    // Goes backwards because one edit may name an entry twice: if entry 3 went from A to B to C,
    // the list holds A, then B, and only the reverse order ends on A.
    for (auto named = replaced.rbegin(); named != replaced.rend(); ++named)
        m_names[std::size_t(named->first)] = named->second;
}

QStringList rowTexts(const Catalogue& catalogue, const bagslot& entry, const EntryNaming& naming)
{
    // The count comes from the entry in both cases; a naming settles only which item is shown.
    return naming.namedBy ? catalog::inventoryRowTexts(*naming.namedBy, QString::number(entry.num))
                          : catalog::inventoryRowTexts(catalogue.itemlist, entry);
}

// A replay names an entry so edit by edit: its item's texts, without the list of a row's.
ShownRow shownRow(const Catalogue& catalogue, const bagslot& entry, const EntryNaming& naming)
{
    if (naming.namedBy)
        return {naming.namedBy->name, QString::number(entry.num), naming.namedBy->desc, false};
    // value() yields an empty string for a text the list does not have, where an index would go
    // out of bounds.
    const QStringList texts = catalog::inventoryRowTexts(catalogue.itemlist, entry);
    return {texts.value(0), texts.value(1), texts.value(2),
            isUncatalogued(catalogue, entry, naming)};
}

bool isUncatalogued(const Catalogue& catalogue, const bagslot& entry, const EntryNaming& naming)
{
    return !naming.namedBy && catalog::findRow(catalogue.itemlist, entry.id) < 0;
}

int holderOf(const SaveDocument& state, int32_t id, int except)
{
    // Stops at bagcount: a slot past it may still hold an id, but is not an entry.
    for (int i = 0; i < state.bagcount; ++i) {
        if (i != except && state.bag[std::size_t(i)].id == id)
            return i;
    }
    return -1;
}

int countPosition(int32_t num)
{
    // Count 7 selects position 6; counts 0 and 250 both select position 0.
    return num >= LowestCount && num <= HighestCount ? num - LowestCount : 0;
}

QString previewCaption(const ShownRow& owned, const QString& chosenName, int chosenCount)
{
    // Made in one piece: a replay makes one for each edit.
    const QString chosen = chosenName % u'*' % QString::number(chosenCount);
    // An uncatalogued entry shows its description in angle brackets in place of its caption,
    // followed by the count as for other entries.
    if (owned.uncatalogued)
        return u'<' % owned.desc % QStringLiteral(">*") % owned.count % Arrow % chosen;
    return owned.caption % u'*' % owned.count % Arrow % chosen;
}

std::optional<Refusal> refuseUnwritableList(const SaveDocument& state)
{
    if (!state.bagoverflow)
        return std::nullopt;
    return Refusal{QCoreApplication::translate("inventory", "此存档物品超过%1件，物品列表不能修改.")
                       .arg(BagCapacity)};
}

// Looks for a holder first, so that an item already held yields its row to focus even when the
// list is full or cannot be written.
std::optional<Refusal> refuseAdd(const SaveDocument& state, const itemtype2& item)
{
    if (const int holder = holderOf(state, item.id); holder >= 0)
        return alreadyHeld(item, holder);
    if (auto refusal = refuseUnwritableList(state))
        return refusal;
    if (state.bagcount >= BagCapacity)
        return Refusal{
            QCoreApplication::translate("inventory", "物品数量已达上限%1，不能添加 [%2].")
                .arg(QString::number(BagCapacity), item.name)};
    if (!roomForOneMore(state))
        return Refusal{QCoreApplication::translate("inventory", "存档中没有空间再添加物品 [%1].")
                           .arg(item.name)};
    return std::nullopt;
}

// k must be an existing entry: the slot is read without a bounds check.
std::optional<Refusal> refuseReplace(const SaveDocument& state, int k, const itemtype2& item,
                                     int count)
{
    if (auto refusal = refuseUnwritableList(state))
        return refusal;
    // Entry k itself is left out of the search, or changing only its count would be refused as a
    // duplicate.
    if (const int holder = holderOf(state, item.id, k); holder >= 0)
        return alreadyHeld(item, holder);
    const bagslot& entry = state.bag[std::size_t(k)];
    // Only id and count are compared, so choosing another catalogue row with the same id and the
    // same count is refused as no change.
    if (entry.id == item.id && entry.num == count)
        return Refusal{QCoreApplication::translate("inventory", "相同的数据，放弃修改")};
    return std::nullopt;
}

EntryEdit::EntryEdit(const SaveDocument& document, int index, const itemtype2& item, int count,
                     QString text)
    : m_index(index)
    , m_item(item)
    , m_before(document.bag[std::size_t(index)])
    , m_after{item.id, count}
    , m_text(std::move(text))
{
}

void EntryEdit::apply(SaveDocument& document) const
{
    document.bag[std::size_t(m_index)] = m_after;
}

void EntryEdit::revert(SaveDocument& document) const
{
    document.bag[std::size_t(m_index)] = m_before;
}

// Takes the slot just past the last entry, so refuseAdd() must have found bagcount below the
// capacity beforehand.
AddEntry::AddEntry(const SaveDocument& document, const itemtype2& item, int count)
    : EntryEdit(document, document.bagcount, item, count, addedLine(item, count))
{
}

void AddEntry::apply(SaveDocument& document) const
{
    EntryEdit::apply(document);
    // Set from the index, not incremented, so applying again after a revert gives the same count.
    document.bagcount = index() + 1;
}

// The slot past the end gets back what it held, so that the document is
// exactly as before, though nothing reads a slot past the count.
void AddEntry::revert(SaveDocument& document) const
{
    EntryEdit::revert(document);
    document.bagcount = index();
}

// The add command adds nothing to an inventory list without a row.
editing::Replay AddEntry::remadeFor(const SaveDocument& document,
                                    const editing::ReplayContext&) const
{
    // Checked here because refuseAdd() does not refuse an empty list.
    if (document.bagcount == 0)
        return editing::Skipped{NoItemList.toString()};
    if (auto refused = refuseAdd(document, item()))
        return editing::Skipped{refused->logLine};
    return editing::Remade{std::make_unique<AddEntry>(document, item(), count()),
                           addedLine(item(), count())};
}

ReplaceEntry::ReplaceEntry(const SaveDocument& document, int k, const itemtype2& item, int count,
                           const QString& preview)
    : EntryEdit(document, k, item, count, changedLine(preview))
{
}

editing::Replay ReplaceEntry::remadeFor(const SaveDocument& document,
                                        const editing::ReplayContext& context) const
{
    const int k = index();
    // The bound is tested first, as a slot past the count may still hold the old id. Only the id
    // has to match: if the entry held 5 before and holds 8 in the new save, the edit is remade and
    // a revert gives back 8.
    if (k >= document.bagcount || document.bag[std::size_t(k)].id != entryBefore().id)
        return editing::Skipped{replaytexts::EntryMoved.toString()};
    if (auto refused = refuseReplace(document, k, item(), count()))
        return editing::Skipped{refused->logLine};
    // The entry is named as the inventory list names it after the edits remade before.
    const EntryNaming naming = context.names ? context.names->of(k) : EntryNaming{};
    const ShownRow owned = shownRow(context.catalogue, document.bag[std::size_t(k)], naming);
    const QString preview = previewCaption(owned, item().name, count());
    auto remade = std::make_unique<ReplaceEntry>(document, k, item(), count(), preview);
    // Copied before the move below, which leaves the pointer null.
    QString logLine = remade->text();
    return editing::Remade{std::move(remade), std::move(logLine)};
}

// Goes through the same refusals as a replace, so an entry whose id also stands in another entry
// cannot be recounted. k must be an existing entry.
std::variant<std::unique_ptr<ReplaceEntry>, Refusal>
recount(const SaveDocument& document, const Catalogue& catalogue, int k, int count)
{
    const bagslot& entry = document.bag[std::size_t(k)];
    const itemtype2 item = keptItem(catalogue, entry);
    if (auto refused = refuseReplace(document, k, item, count))
        return std::move(*refused);
    // An empty naming makes the caption look the entry up by id, as keptItem() does, so both sides
    // of the arrow name the same item.
    const ShownRow owned = shownRow(catalogue, entry, {});
    return std::make_unique<ReplaceEntry>(document, k, item, count,
                                          previewCaption(owned, item.name, count));
}

QString addedLine(const itemtype2& item, int count)
{
    // Both values go in with one arg() call, so a "%2" inside an item's name is not taken for the
    // count's place.
    return QCoreApplication::translate("inventory", "添加物品 : %1*%2")
        .arg(item.name, QString::number(count));
}

QString changedLine(const QString& preview)
{
    return QCoreApplication::translate("inventory", "更改物品:   %1").arg(preview);
}

QString heading(int bagcount)
{
    return QCoreApplication::translate("inventory", "拥有物品(%1)").arg(bagcount);
}

} // namespace inventory
