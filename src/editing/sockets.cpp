// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/sockets.h"

#include "catalog/catalog.h"
#include "editing/replaytexts.h"
#include "state/translatable.h"

#include <utility>

namespace sockets {
namespace {

// Puts gems into the sockets of a character's slots and words the lines and captions that show
// them. setGem() changes one socket of a slot record and returns its new line; SetGem runs it at
// construction on a copy of the record, for one socket or all, so apply() and revert() just store
// one finished record or the other. SetSlot does the same with a record handed to it. On a replay
// both start from the new save's record and are skipped when it already equals the result.
const QString Arrow = QStringLiteral("->");
constexpr Translatable OccupiedSocket{"sockets", QT_TRANSLATE_NOOP("sockets", " <占用>")};
constexpr Translatable UnknownGem{"sockets", QT_TRANSLATE_NOOP("sockets", " <未知的晶魄>")};
const QString EntrySeparator = QStringLiteral(" - ");
constexpr Translatable OneSocketPrefix{"sockets", QT_TRANSLATE_NOOP("sockets", "孔")};
const QString OneSocketArrow = QStringLiteral(" ->    ");
constexpr Translatable AllSocketsSuffix{"sockets", QT_TRANSLATE_NOOP("sockets", " * 8孔")};

// Every line starts with the socket's digit and the arrow; a gem's name follows
// the arrow at once, every other text after a blank that starts with "<".
constexpr qsizetype MarkPosition = 4;

QString lineStart(int n)
{
    return QString::number(n) + Arrow;
}

// Sockets are numbered from 1, the arrays in the slot record from 0.
std::size_t at(int n)
{
    return std::size_t(n - 1);
}

} // namespace

QString socketLine(int n, int32_t value, const QVector<itemtype2>& itemlist)
{
    // Zero is an empty socket and is singled out before the range test, which would otherwise
    // judge it as an id.
    if (value == 0)
        return lineStart(n) + u' ' + NoGemEntry.toString();
    // An id outside the gem range is shown as occupied without a lookup, even if the catalogue has
    // a row for it.
    if (value < FirstGemId || value > LastGemId)
        return lineStart(n) + OccupiedSocket;
    const int row = catalog::findRow(itemlist, value);
    return lineStart(n) + (row < 0 ? UnknownGem : itemlist[row].name);
}

bool showsGem(const QString& line)
{
    // In a line such as "3-> <...", the digit, the two-character arrow and the blank fill
    // positions 0 to 3, so the "<" stands at 4. A gem line has the second character of the gem's
    // name there, and a line too short to reach it counts as a gem too.
    return line.size() <= MarkPosition || line[MarkPosition] != u'<';
}

QString slotCaption(const QString& characterNodeText, const QString& rowText)
{
    return characterNodeText.left(2) + EntrySeparator + rowText;
}

// Has three outcomes: an empty caption when the line shows no gem, nothing when it shows one but
// the value has no catalogue row, and otherwise name and description. The line and the value must
// belong to the same socket.
std::optional<QString> socketCaption(const QString& line, int32_t value,
                                     const QVector<itemtype2>& itemlist)
{
    if (!showsGem(line))
        return QString();
    const int row = catalog::findRow(itemlist, value);
    if (row < 0)
        return std::nullopt;
    return itemlist[row].name + EntrySeparator + itemlist[row].desc;
}

QString gemName(const QString& gemEntry)
{
    // A bracketed entry is kept whole, as it may contain blanks; any other is cut at its first
    // blank, so "abc def" gives "abc".
    if (gemEntry.startsWith(u'<'))
        return gemEntry;
    return gemEntry.section(u' ', 0, 0);
}

QString oneSocketCaption(int s, const QString& gemEntry)
{
    return OneSocketPrefix + QString::number(s) + OneSocketArrow + gemName(gemEntry);
}

QString allSocketsCaption(const QString& gemEntry)
{
    return gemName(gemEntry) + AllSocketsSuffix;
}

QString setGem(inlayrec& slot, int s, int entry, const QString& gemEntry,
               const QVector<itemtype2>& itemlist)
{
    // Removing a gem leaves the opened marks as they are.
    if (entry == 0) {
        slot.soul[at(s)] = 0;
        return lineStart(s) + u' ' + gemEntry;
    }
    // The row is not checked here; a valid entry is one for which gemEntryText() returns a text.
    const itemtype2& gem = itemlist[GemRowBase + entry];
    slot.soul[at(s)] = gem.id;
    // A gem in socket 3 marks sockets 1, 2 and 3 as opened, and leaves the marks of the later ones
    // alone.
    for (int m = 1; m <= s; ++m)
        slot.opened[at(m)] = 1;
    return lineStart(s) + gem.name;
}

std::optional<QString> gemEntryText(int entry, const QVector<itemtype2>& itemlist)
{
    if (entry == 0)
        return NoGemEntry.toString();
    const int row = GemRowBase + entry;
    // Tests the actual list size besides the last gem row, as a shorter catalogue may end before
    // it.
    if (entry < 0 || row > catalog::LastGemRow || row >= itemlist.size())
        return std::nullopt;
    return catalog::gemEntryText(itemlist[row]);
}

SetGem::SetGem(const SaveDocument& document, int k, int j, int s, int entry,
               const QString& gemEntry, const QVector<itemtype2>& itemlist)
    : m_character(k)
    , m_slot(j)
    , m_socket(s)
    , m_entry(entry)
    , m_before(document.inlay[std::size_t(k)][std::size_t(j)])
    , m_after(m_before)
{
    // AllSockets widens the range to 1 up to SocketCount; any other value gives a range of just
    // that socket.
    const int first = s == AllSockets ? 1 : s;
    const int last = s == AllSockets ? SocketCount : s;
    // Each call builds on the record the previous one left and adds one line, so m_lines runs in
    // socket order.
    for (int n = first; n <= last; ++n)
        m_lines.append(setGem(m_after, n, entry, gemEntry, itemlist));
    const QString socket = s == AllSockets ? QCoreApplication::translate("sockets", "全部孔")
                                           : QCoreApplication::translate("sockets", "孔%1").arg(s);
    m_text = QCoreApplication::translate("sockets", "镶嵌 %1 %2 %3 -> %4")
                 .arg(charnames[std::size_t(k)].toString(), slotnames[std::size_t(j)].toString(),
                      socket, gemName(gemEntry));
}

void SetGem::apply(SaveDocument& document) const
{
    // Stores the whole slot record, not one socket, so edits of the same slot have to be applied
    // and reverted in history order, or one would overwrite another's sockets.
    document.inlay[std::size_t(m_character)][std::size_t(m_slot)] = m_after;
}

void SetGem::revert(SaveDocument& document) const
{
    document.inlay[std::size_t(m_character)][std::size_t(m_slot)] = m_before;
}

// The same gem list entry into the same socket of the same slot, the entry's
// text taken from the catalogue as the panel takes it.
editing::Replay SetGem::remadeFor(const SaveDocument& document,
                                  const editing::ReplayContext& context) const
{
    if (m_character > document.charcount)
        return editing::Skipped{replaytexts::NoCharacter.toString()};
    const QVector<itemtype2>& itemlist = context.catalogue.itemlist;
    const std::optional<QString> gemEntry = gemEntryText(m_entry, itemlist);
    // Tested before the construction below, which indexes the catalogue by this entry unchecked.
    if (!gemEntry)
        return editing::Skipped{replaytexts::NoSuchGem.toString()};
    auto remade = std::make_unique<SetGem>(document, m_character, m_slot, m_socket, m_entry,
                                           *gemEntry, itemlist);
    // Compared only once built, because the outcome depends on what the new save's slot holds.
    if (remade->m_after == remade->m_before)
        return editing::Skipped{replaytexts::AlreadyThere.toString()};
    return editing::Remade{std::move(remade), {}};
}

// Unlike SetGem, keeps nothing of the document's own slot in the result: the given record replaces
// all of it, on a replay too.
SetSlot::SetSlot(const SaveDocument& document, int k, int j, const inlayrec& slot, QString text)
    : m_character(k)
    , m_slot(j)
    , m_before(document.inlay[std::size_t(k)][std::size_t(j)])
    , m_after(slot)
    , m_text(std::move(text))
{
}

void SetSlot::apply(SaveDocument& document) const
{
    document.inlay[std::size_t(m_character)][std::size_t(m_slot)] = m_after;
}

void SetSlot::revert(SaveDocument& document) const
{
    document.inlay[std::size_t(m_character)][std::size_t(m_slot)] = m_before;
}

editing::Replay SetSlot::remadeFor(const SaveDocument& document,
                                   const editing::ReplayContext&) const
{
    if (m_character > document.charcount)
        return editing::Skipped{replaytexts::NoCharacter.toString()};
    // The result is known beforehand here, so the comparison needs no new edit.
    if (document.inlay[std::size_t(m_character)][std::size_t(m_slot)] == m_after)
        return editing::Skipped{replaytexts::AlreadyThere.toString()};
    return editing::Remade{
        std::make_unique<SetSlot>(document, m_character, m_slot, m_after, m_text), {}};
}

} // namespace sockets
