// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the inventory commands decide: whether an add or a replace goes
// ahead, the texts they show and log, and the count a row selects.

#include "catalog/catalog.h"
#include "editing/edit.h"
#include "state/editorstate.h"
#include "state/translatable.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <variant>
#include <vector>

namespace inventory {

// The count list offers 1 to 99 at positions 0 to 98.
inline constexpr int LowestCount = 1;
inline constexpr int HighestCount = 99;

// What a recount of an entry the catalogue lacks calls its item, as the
// replace button's caption names it.
inline constexpr QStringView UncataloguedName = u"<ID %1>";
// Nothing is added to an inventory list without a row.
inline constexpr Translatable NoItemList{
    "inventory", QT_TRANSLATE_NOOP("inventory", "此存档的物品列表不会写回，不能添加物品.")};

// A row of the inventory list as shown, and whether it stands for an item
// the catalogue lacks.
struct ShownRow {
    QString caption;
    QString count; // 数量
    QString desc;  // 说明
    bool uncatalogued = false;
};

// How the inventory list names an entry: by the catalogue row the latest
// edit of it put there (an id may stand on more than one row), else by the
// first row of its id; and whether an edit added or rewrote it, which
// ticks its row.
struct EntryNaming {
    std::optional<itemtype2> namedBy;
    bool edited = false;
    bool operator==(const EntryNaming&) const = default;
};

// An edit that does not happen: the log line, and the row that already holds
// the item (to bring to the top and focus), or -1.
struct Refusal {
    QString logLine;
    int holderRow = -1;
};

// Whether the row of an entry so named stands for an item the catalogue
// lacks: no edit named it, and no catalogue row holds its id.
bool isUncatalogued(const Catalogue& catalogue, const bagslot& entry, const EntryNaming& naming);

// The first entry holding that id, skipping entry `except`; -1 when none.
int holderOf(const SaveDocument& state, int32_t id, int except = -1);

// The count position a row's count selects: its own, or that of the count 1
// when the count is outside 1 to 99.
int countPosition(int32_t num);

// The caption of the replace button: what the selected entry is, and what it
// would become.
QString previewCaption(const ShownRow& owned, const QString& chosenName, int chosenCount);

// The naming of each of the first `entries` entries after `edits`, oldest
// first; a recount of an entry the catalogue lacks keeps its id's name.
std::vector<EntryNaming> entryNamings(int entries, std::span<const editing::Edit* const> edits,
                                      const Catalogue& catalogue);

// The namings of the entries kept as edits arrive, so that naming an entry
// costs one edit's changes, however long the history: each change of an
// entry names it anew, and what it replaced can be put back on an undo.
class EntryNames {
public:
    // The names an edit replaced, entry by entry, in the order it named them.
    using Replaced = std::vector<std::pair<int, EntryNaming>>;

    explicit EntryNames(const Catalogue& catalogue);
    // Entry k's naming: as entryNamings() names it after the edits named.
    EntryNaming of(int k) const;
    // Those of the first `entries` entries.
    std::vector<EntryNaming> first(int entries) const;
    // Names the entries the edit's changes put items into.
    Replaced name(const editing::Edit& edit);
    // Puts back what name() replaced.
    void putBack(const Replaced& replaced);
    // No edit names any entry.
    void clear() { m_names.clear(); }

private:
    // Whether a catalogue row is that item: the rows of its id, looked up by
    // id in the catalogue's rows sorted by id, sorted once the first edit
    // of an entry asks (the catalogue is read once, at start-up).
    bool isCatalogued(const itemtype2& item);

    const Catalogue* m_catalogue;
    std::vector<std::pair<int32_t, int>> m_rowsById; // (id, row)
    std::vector<EntryNaming> m_names;
};
// The texts of an entry's row so named: caption, count, description, kind.
QStringList rowTexts(const Catalogue& catalogue, const bagslot& entry, const EntryNaming& naming);
// An entry's row so named, as the replace button's caption reads it.
ShownRow shownRow(const Catalogue& catalogue, const bagslot& entry, const EntryNaming& naming);

// Why no edit of the inventory goes ahead, if none does: a save whose item
// list the writer leaves alone must not seem edited.
std::optional<Refusal> refuseUnwritableList(const SaveDocument& state);
// Why adding that item is refused, if it is.
std::optional<Refusal> refuseAdd(const SaveDocument& state, const itemtype2& item);
// Why putting that item and count into entry k is refused, if it is.
std::optional<Refusal> refuseReplace(const SaveDocument& state, int k, const itemtype2& item,
                                     int count);

// Puts an item and count into entry `index`, and back what it held.
class EntryEdit : public editing::Edit {
public:
    void apply(SaveDocument& document) const override;
    void revert(SaveDocument& document) const override;
    QString text() const override { return m_text; }
    int index() const { return m_index; }
    // The catalogue row the entry takes, which names it while the edit holds
    // (an id may stand on more than one row).
    const itemtype2& item() const { return m_item; }
    // What the entry held before the edit, and the count the edit puts there.
    const bagslot& entryBefore() const { return m_before; }
    int32_t count() const { return m_after.num; }

protected:
    EntryEdit(const SaveDocument& document, int index, const itemtype2& item, int count,
              QString text);

private:
    int m_index;
    itemtype2 m_item;
    bagslot m_before;
    bagslot m_after;
    QString m_text;
};

// Appends an entry after the last one.
class AddEntry final : public EntryEdit {
public:
    AddEntry(const SaveDocument& document, const itemtype2& item, int count);
    void apply(SaveDocument& document) const override;
    void revert(SaveDocument& document) const override;
    // The same item and count added after the last entry, refused as the add
    // command refuses it.
    editing::Replay remadeFor(const SaveDocument& document,
                              const editing::ReplayContext& context) const override;
};

// Puts another item or count into entry k; `preview` is the replace button's
// caption at the moment of the edit, which the log line carries.
class ReplaceEntry final : public EntryEdit {
public:
    ReplaceEntry(const SaveDocument& document, int k, const itemtype2& item, int count,
                 const QString& preview);
    // The same item and count into the same entry, taken only while it still
    // holds the item this edit started from, and logged with the caption the
    // replace button shows for that change on `document`.
    editing::Replay remadeFor(const SaveDocument& document,
                              const editing::ReplayContext& context) const override;
};

// Entry k keeps its item and takes `count`, logged with the caption the
// replace button would show for that change on a row named by its id; or
// why that is refused.
std::variant<std::unique_ptr<ReplaceEntry>, Refusal>
recount(const SaveDocument& document, const Catalogue& catalogue, int k, int count);

QString addedLine(const itemtype2& item, int count);
QString changedLine(const QString& preview);
QString heading(int bagcount);

} // namespace inventory
