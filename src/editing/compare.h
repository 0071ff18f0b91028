// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The comparison of the open document with another save: the differences
// only, grouped as the tree groups them, and what taking one across into
// the open document does, through the edits the window's commands make.

#include "catalog/catalog.h"
#include "editing/edit.h"
#include "editing/inventory.h"
#include "editing/values.h"
#include "state/nodetexts.h"
#include "state/translatable.h"

#include <QString>
#include <QStringView>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

namespace compare {

// The comparison's own texts.
namespace texts {
// The groups the tree shows the money and the affections in.
using nodetexts::Affections;
using nodetexts::General;
inline constexpr Translatable Items{"compare", QT_TRANSLATE_NOOP("compare", "物品")};
// The item of a character's level, and of a character in one save only.
inline constexpr Translatable Level{"compare", QT_TRANSLATE_NOOP("compare", "等级")};
inline constexpr Translatable Character{"compare", QT_TRANSLATE_NOOP("compare", "人物")};
// What a save shows where it lacks the value.
inline constexpr QStringView Absent = u"—";
// "武器 孔3".
inline constexpr Translatable SocketLabel{"compare", QT_TRANSLATE_NOOP("compare", "%1 孔%2")};
// After a socket's gem when its open flag is 0, or neither 0 nor 1.
inline constexpr Translatable ClosedSocket{"compare", QT_TRANSLATE_NOOP("compare", " (未开)")};
inline constexpr Translatable OddOpenFlag{"compare", QT_TRANSLATE_NOOP("compare", " (开孔 %1)")};
// An item the catalogue lacks, as the replace button's caption names it.
using inventory::UncataloguedName;
// The history's text of a socket taken across.
inline constexpr Translatable SocketTaken{"compare",
                                          QT_TRANSLATE_NOOP("compare", "镶嵌 %1 %2 孔%3 -> %4")};
// The history's text of every takeable difference taken, or of a group's.
inline constexpr Translatable AllTaken{"compare", QT_TRANSLATE_NOOP("compare", "采用 全部差异")};
inline constexpr Translatable GroupTaken{"compare", QT_TRANSLATE_NOOP("compare", "采用 %1 的差异")};
// Why a row cannot be taken.
inline constexpr Translatable LevelNotTaken{
    "compare", QT_TRANSLATE_NOOP("compare", "不能采用：等级只显示，保存时不写回")};
inline constexpr Translatable EntryNotRemoved{
    "compare", QT_TRANSLATE_NOOP("compare", "不能采用：物品只能添加或更改，不能删除")};
inline constexpr Translatable CharacterNotTaken{
    "compare", QT_TRANSLATE_NOOP("compare", "不能采用：人物只在一个存档中")};
inline constexpr Translatable UncataloguedNotAdded{
    "compare", QT_TRANSLATE_NOOP("compare", "不能采用：物品目录中没有此物品，不能添加")};
// The add command adds nothing to a save whose inventory list has no row.
using inventory::NoItemList;
} // namespace texts

// What taking a difference would put into the open document.
// Nothing: a level, an entry only the open save has, a character in one
// save only, an item the catalogue lacks that the open save lacks; `why`
// says which.
struct ShownOnly {
    QString why;
};
// The other's value at that place.
struct TakeValue {
    values::ValuePlace place;
    int32_t value = 0;
};
// The other's whole state of socket `socket` (1 to 8) of slot `slot` of
// character `character`: its gem and its open flag.
struct TakeSocket {
    int character = 0;
    int slot = 0;
    int socket = 0;
    int32_t gem = 0;
    int32_t opened = 0;
};
// The other's count of an item: added when the open save lacks it, else
// the entry that holds it recounted.
struct TakeCount {
    int32_t id = 0;
    int32_t count = 0;
};
using Action = std::variant<ShownOnly, TakeValue, TakeSocket, TakeCount>;

// One row of the comparison.
struct Difference {
    QString group; // 通用, the character's node text, 好感度 or 物品
    QString label; // 项目
    QString mine;  // 本存档: the open document's value, or texts::Absent
    QString other; // 对比存档: the other save's value, or texts::Absent
    Action action;

    bool takeable() const { return !std::holds_alternative<ShownOnly>(action); }
    // Why it cannot be taken; empty where it can.
    QString whyNotTakeable() const
    {
        const auto* shown = std::get_if<ShownOnly>(&action);
        return shown ? shown->why : QString();
    }
};

// The differences of `other` from `mine`, in the tree's order: 通用 (where
// both have the money), each character by its number (its level, its values,
// its sockets; a character in one save only is one row), 好感度 (where both
// have the money), then 物品: the open save's entries by their first row
// (count changed, gone), then the items only the other holds, in its order.
// `otherHolds` says which characters past mine the other has, where it
// holds only some (a file of values); without it, every one to its count.
using HoldsCharacter = std::function<bool(int k)>;
std::vector<Difference> differences(const SaveDocument& mine, const SaveDocument& other,
                                    const Catalogue& catalogue,
                                    const HoldsCharacter& otherHolds = {});

// The takeable differences of one group, in order.
std::vector<Difference> takeableOf(const std::vector<Difference>& differences, QStringView group);
inline std::vector<Difference> takeableOf(const std::vector<Difference>& differences,
                                          const Translatable& group)
{
    return takeableOf(differences, group.toString());
}

// How a refusal reaches the user: in a message box, as the value editor
// refuses a value, or as a line in the log, as the other commands do.
enum class ShownIn { Box, Log };

struct Refusal {
    QString text;
    ShownIn shownIn = ShownIn::Log;
    // The inventory row that already holds the item, to bring to the top; or -1.
    int holderRow = -1;
};

// The edit to push, and the line the command writes to the log (the add and
// the recount write one, a value or a socket none).
struct Taken {
    std::unique_ptr<editing::Edit> edit;
    QString logLine;
};

// Nothing to take: the difference cannot be taken, or no longer holds.
struct NothingToTake {};

using Take = std::variant<NothingToTake, Taken, Refusal>;

// Taking one difference into `mine` as it is now, with the limits and
// refusals of the window's commands; `itemListWritten` is whether a save
// writes the open document's item list back.
Take take(const SaveDocument& mine, const Catalogue& catalogue, const Difference& difference,
          bool itemListWritten);

// Taking every takeable difference of `group` (an empty group: of all) as
// one edit named after the take, each against the document the ones before
// left. The log line holds the single takes' lines, one a line ("\n"). The
// first refusal refuses the whole take. The takes are made on `mine` itself,
// which is left exactly as it was.
Take takeAll(SaveDocument& mine, const Catalogue& catalogue,
             const std::vector<Difference>& differences, QStringView group, bool itemListWritten);

} // namespace compare
