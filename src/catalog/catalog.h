#pragma once

#include "state/editorstate.h"

#include <QByteArray>
#include <QStringList>
#include <QVector>

namespace catalog {

// Rows 493 to 686 are the gems that can be set into equipment sockets; the
// gem list of the socket editor follows them in this order.
inline constexpr int FirstGemRow = 493;
inline constexpr int LastGemRow = 686;

// The catalogue text as embedded in the program (GBK, CR LF lines).
QByteArray embeddedText();

// Parses catalogue text: "/k" lines set the kind of the item lines after
// them; an item line is an id, a blank, then name and description.
QVector<itemtype2> parse(const QByteArray& gbkText);

// The row of the first entry with that id, or -1.
int findRow(const QVector<itemtype2>& itemlist, int32_t id);

// The texts of an inventory row: caption, count, description, kind.
QStringList inventoryRowTexts(const QVector<itemtype2>& itemlist, const bagslot& entry);

// The texts of a catalogue row: name, description, kind.
QStringList catalogRowTexts(const itemtype2& row);

// A gem list entry: "name - description".
QString gemEntryText(const itemtype2& row);

} // namespace catalog
