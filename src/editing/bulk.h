// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The bulk operations: many changes of the inventory, the sockets or a
// character's values made at once, each part with the limits, refusals and
// log line of the single command that makes such a change, and taken back
// as one step of the history.

#include "catalog/catalog.h"
#include "editing/edit.h"
#include "state/translatable.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace bulk {

// The names and summaries of the bulk operations.
namespace texts {
// Names, as the history and the log show them.
inline constexpr Translatable AllCounts{"bulk", QT_TRANSLATE_NOOP("bulk", "所有物品数量改为%1")};
inline constexpr Translatable KindCounts{"bulk", QT_TRANSLATE_NOOP("bulk", "%1物品数量改为%2")};
inline constexpr Translatable AddKind{"bulk", QT_TRANSLATE_NOOP("bulk", "添加全部%1物品 ×%2")};
inline constexpr Translatable GemInSocket{"bulk",
                                          QT_TRANSLATE_NOOP("bulk", "镶嵌 %1 各装备 孔%2 -> %3")};
inline constexpr Translatable GemEverywhere{
    "bulk", QT_TRANSLATE_NOOP("bulk", "镶嵌 %1 全部装备 全部孔 -> %2")};
inline constexpr Translatable CopySlot{"bulk",
                                       QT_TRANSLATE_NOOP("bulk", "复制镶嵌 %1 %2 -> %3 %4")};
inline constexpr Translatable SetAttributes{"bulk",
                                            QT_TRANSLATE_NOOP("bulk", "修改 %1 五项属性 -> %2")};
inline constexpr Translatable CopyCharacter{"bulk", QT_TRANSLATE_NOOP("bulk", "复制属性 %1 -> %2")};
// A character or a slot outside the name tables.
inline constexpr Translatable SomeCharacter{"bulk", QT_TRANSLATE_NOOP("bulk", "人物%1")};
inline constexpr Translatable SomeSlot{"bulk", QT_TRANSLATE_NOOP("bulk", "装备%1")};

// Summaries: the name, then what came of it.
inline constexpr Translatable Changed{"bulk", QT_TRANSLATE_NOOP("bulk", "%1：共%2处修改")};
inline constexpr Translatable NothingToChange{"bulk",
                                              QT_TRANSLATE_NOOP("bulk", "%1：没有需要修改的")};
inline constexpr Translatable Added{"bulk", QT_TRANSLATE_NOOP("bulk", "%1：共添加%2件")};
inline constexpr Translatable AddStopped{"bulk",
                                         QT_TRANSLATE_NOOP("bulk", "%1：添加了%2件，然后停止")};
inline constexpr Translatable NothingToAdd{"bulk",
                                           QT_TRANSLATE_NOOP("bulk", "%1：没有需要添加的物品")};
inline constexpr Translatable NoCharacter{"bulk", QT_TRANSLATE_NOOP("bulk", "%1：没有这个人物")};
inline constexpr Translatable NoSlot{"bulk", QT_TRANSLATE_NOOP("bulk", "%1：没有这个装备")};
inline constexpr Translatable NoSocket{"bulk", QT_TRANSLATE_NOOP("bulk", "%1：没有这个孔")};
inline constexpr Translatable NoSuchGem{"bulk",
                                        QT_TRANSLATE_NOOP("bulk", "%1：物品目录中没有这个晶魄")};
inline constexpr Translatable NoOpenSocket{"bulk",
                                           QT_TRANSLATE_NOOP("bulk", "%1：没有开了孔%2的装备")};

// What a gem operation will set, told before it acts: the character, the
// sockets and the gem, then how many sockets that is.
inline constexpr Translatable GemInSocketPlan{"bulk",
                                              QT_TRANSLATE_NOOP("bulk", "%1 各装备的孔%2镶嵌 %3")};
inline constexpr Translatable GemEverywherePlan{
    "bulk", QT_TRANSLATE_NOOP("bulk", "%1 全部装备的全部孔镶嵌 %2")};
inline constexpr Translatable SocketsToSet{"bulk", QT_TRANSLATE_NOOP("bulk", "%1：共%2个孔")};

} // namespace texts

// Several edits as one step of the history: applied in order, reverted in
// the reverse order; named by the operation.
class BulkEdit final : public editing::Edit {
public:
    BulkEdit(QString text, std::vector<std::unique_ptr<editing::Edit>> edits);
    void apply(SaveDocument& document) const override;
    void revert(SaveDocument& document) const override;
    QString text() const override { return m_text; }
    // Each part remade in order on a copy of the document, the parts that no
    // longer apply left out; skipped when none applies (the first part's
    // reason). The log line holds the remade parts' lines, one a line ("\n").
    editing::Replay remadeFor(const SaveDocument& document,
                              const editing::ReplayContext& context) const override;
    const std::vector<std::unique_ptr<editing::Edit>>& parts() const;
    std::vector<const editing::Edit*> changes() const override;

private:
    QString m_text;
    std::vector<std::unique_ptr<editing::Edit>> m_parts;
};

// What an operation made: the one edit to push (null when it changes nothing),
// the log lines of its changes in order, each exactly as the single command
// logs it (an add's, a recount's), then the line of the refusal that stopped
// it, if one did; and its one summary line.
struct Operation {
    std::unique_ptr<BulkEdit> edit;
    QStringList logLines;
    QString summary;
};

// The parts of one bulk edit made so far, each applied to a working document
// as it is made, so that the next one is made against what they left.
class Builder {
public:
    // Works on a copy of `document`.
    explicit Builder(const SaveDocument& document)
        : m_copy(document)
        , m_working(*m_copy)
    {
    }
    // Works on `document` itself, which gets back exactly what it held once
    // the builder finishes or is dropped: the save's image is not copied.
    struct OnTheDocument {};
    Builder(SaveDocument& document, OnTheDocument)
        : m_working(document)
    {
    }
    Builder(const Builder&) = delete;
    Builder& operator=(const Builder&) = delete;
    ~Builder() { revertParts(); }

    const SaveDocument& working() const { return m_working; }
    int places() const { return m_places; }

    // A part that changes `places` places (entries, sockets or values), and
    // the line its single command logs, if any.
    void add(std::unique_ptr<editing::Edit> part, int places, const QString& logLine = {});
    void log(const QString& line) { m_lines.append(line); }
    // The one edit named `name` (none where no part was made), the lines.
    Operation finish(const QString& name, const QString& summary);

private:
    void revertParts();

    std::optional<SaveDocument> m_copy;
    SaveDocument& m_working;
    std::vector<std::unique_ptr<editing::Edit>> m_parts;
    QStringList m_lines;
    int m_places = 0;
};
// The whole operation refused: nothing changes. inBox: the value editor's box
// ("非法的数值"), else a log line.
struct Refused {
    QString text;
    bool inBox = false;
};
using Outcome = std::variant<Operation, Refused>;

// Every entry's count, or only the entries whose catalogue kind is `kind`, set
// to `count` (1 to 99); entries already at it are left alone.
Outcome setCounts(const SaveDocument& document, const Catalogue& catalogue, int count,
                  std::optional<int> kind);
// Every catalogue item of `kind` the inventory lacks added with `count`, in
// catalogue order (an id on two rows once); stops at the first refused add
// (its log line last), keeping the adds before.
Outcome addKind(const SaveDocument& document, const Catalogue& catalogue, int kind, int count);
// Gem list entry `entry` (0: none) into socket `socket` (1 to 8) of each of
// character k's five slots where that socket is open.
Outcome setGemInSocket(const SaveDocument& document, const Catalogue& catalogue, int k, int socket,
                       int entry);
// Gem list entry `entry` into every socket of all five slots, as the socket
// panel's "all sockets" sets one slot (sockets::SetGem with AllSockets: a gem
// opens sockets as it does).
Outcome setGemEverywhere(const SaveDocument& document, const Catalogue& catalogue, int k,
                         int entry);
// What setGemInSocket and setGemEverywhere with these values will set: the
// sockets open in each slot, or every socket of every slot.
QString gemInSocketPlan(const SaveDocument& document, const Catalogue& catalogue, int k, int socket,
                        int entry);
QString gemEverywherePlan(const Catalogue& catalogue, int k, int entry);
// Slot `fromSlot` of character fromK's socket block (gems and open flags)
// copied into slot toSlot of character toK.
Outcome copySlot(const SaveDocument& document, int fromK, int fromSlot, int toK, int toSlot);
// Character k's five attributes set to `value`.
Outcome setAttributes(const SaveDocument& document, int k, int32_t value);
// All of fromK's values (体力, 真气, the five attributes, 附加技能点数: the rows
// of editable::characterValues that hold a value) copied to toK.
Outcome copyCharacter(const SaveDocument& document, int fromK, int toK);

} // namespace bulk
