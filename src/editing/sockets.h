// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The decisions of the socket panel: the line of each socket, the captions,
// and what setting a gem does to a slot's socket block.

#include "catalog/catalog.h"
#include "editing/edit.h"
#include "state/editorstate.h"
#include "state/translatable.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>
#include <array>
#include <optional>

namespace sockets {

inline constexpr int SocketCount = 8;
// Entry i (from 1) of the gem list stands for catalogue row GemRowBase + i.
inline constexpr int GemRowBase = catalog::FirstGemRow - 1;
inline constexpr int32_t FirstGemId = 1401;
inline constexpr int32_t LastGemId = 1595;
// Entry 0 of the gem list, which empties a socket.
inline constexpr Translatable NoGemEntry{"sockets", QT_TRANSLATE_NOOP("sockets", "<未镶嵌>")};

// The line of socket n (1 to 8) that holds `value`.
QString socketLine(int n, int32_t value, const QVector<itemtype2>& itemlist);

// Whether a socket line shows a catalogued gem.
bool showsGem(const QString& line);

// The slot group's caption: the character's name, then the row's text.
QString slotCaption(const QString& characterNodeText, const QString& rowText);

// The socket group's caption for the chosen socket's line and value:
// empty when the line shows no gem, nothing when the caption is to stay.
std::optional<QString> socketCaption(const QString& line, int32_t value,
                                     const QVector<itemtype2>& itemlist);

// The name of the gem a gem list entry stands for; entry 0's "<" text stands as it is.
QString gemName(const QString& gemEntry);

// The captions of the two set buttons for socket s and the chosen gem list entry.
QString oneSocketCaption(int s, const QString& gemEntry);
QString allSocketsCaption(const QString& gemEntry);

// Sets gem list entry `entry` (0: none) into socket s of the slot and
// returns the socket's new line. A gem opens the socket and all before it.
QString setGem(inlayrec& slot, int s, int entry, const QString& gemEntry,
               const QVector<itemtype2>& itemlist);

// The text of gem list entry `entry` as the socket panel fills the list from
// the catalogue, or nothing when the list has no such entry.
std::optional<QString> gemEntryText(int entry, const QVector<itemtype2>& itemlist);

// Sets gem list entry `entry` into one socket s (1 to 8) of slot j of
// character k, or into all eight when s is 0.
class SetGem final : public editing::Edit {
public:
    static constexpr int AllSockets = 0;

    SetGem(const SaveDocument& document, int k, int j, int s, int entry, const QString& gemEntry,
           const QVector<itemtype2>& itemlist);
    void apply(SaveDocument& document) const override;
    void revert(SaveDocument& document) const override;
    QString text() const override { return m_text; }
    editing::Replay remadeFor(const SaveDocument& document,
                              const editing::ReplayContext& context) const override;
    // The new lines of the sockets set, in order: the one socket's, or all eight.
    QStringList lines() const { return m_lines; }
    const inlayrec& slotBefore() const { return m_before; }
    const inlayrec& slotAfter() const { return m_after; }

private:
    int m_character;
    int m_slot;
    int m_socket;
    int m_entry;
    inlayrec m_before;
    inlayrec m_after;
    QStringList m_lines;
    QString m_text;
};

// Puts a whole socket block (gems and open flags) into slot j of character
// k, and back what it held; `text` names the edit.
class SetSlot final : public editing::Edit {
public:
    SetSlot(const SaveDocument& document, int k, int j, const inlayrec& slot, QString text);
    void apply(SaveDocument& document) const override;
    void revert(SaveDocument& document) const override;
    QString text() const override { return m_text; }
    // The same block into the same slot, while the character is there and
    // the slot does not hold it already.
    editing::Replay remadeFor(const SaveDocument& document,
                              const editing::ReplayContext& context) const override;
    const inlayrec& slotBefore() const { return m_before; }
    const inlayrec& slotAfter() const { return m_after; }

private:
    int m_character;
    int m_slot;
    inlayrec m_before;
    inlayrec m_after;
    QString m_text;
};

} // namespace sockets
