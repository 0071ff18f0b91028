// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "state/editorstate.h"

#include <QStringList>
#include <QVector>

// One catalogue row.
struct itemtype2 {
    int32_t id = 0;
    int32_t kind = 0;
    QString name;
    QString desc;
    bool operator==(const itemtype2&) const = default;
};

// The item catalogue, read once at start-up.
struct Catalogue {
    QVector<itemtype2> itemlist;
    int32_t itemcount = 0;
};

namespace catalog {

// Rows 493 to 686 are the gems that can be set into equipment sockets; the
// gem list of the socket editor follows them in this order.
inline constexpr int FirstGemRow = 493;
inline constexpr int LastGemRow = 686;

// Strips blanks and control characters (U+0020 and below) from both ends,
// but no other Unicode spaces.
QString trimControls(QStringView text);

// The catalogue text as embedded in the program (CR LF lines). The source is
// GBK; the build decodes it into the UTF-8 that is embedded.
QString embeddedText();

// Parses catalogue text: "/k" lines set the kind of the item lines after
// them; an item line is an id, a blank, then name and description.
QVector<itemtype2> parse(const QString& text);

// The row of the first entry with that id, or -1.
int findRow(const QVector<itemtype2>& itemlist, int32_t id);

// The texts of an inventory row: caption, count, description, kind; the
// entry is named by the first catalogue row with its id.
QStringList inventoryRowTexts(const QVector<itemtype2>& itemlist, const bagslot& entry);
// The same for the item of one catalogue row, with the count as shown.
QStringList inventoryRowTexts(const itemtype2& item, const QString& count);

// The texts of a catalogue row: name, description, kind.
QStringList catalogRowTexts(const itemtype2& row);

// A gem list entry: "name - description".
QString gemEntryText(const itemtype2& row);

} // namespace catalog
