// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The catalogue search and the kind jump: which row they go to, and where
// the next search starts.

#include "catalog/catalog.h"

#include <QString>
#include <cstdint>
#include <span>

namespace search {

// Where the search state stands: the row the next search starts at, and the
// text of the last search that found a row.
struct Position {
    int32_t searchpos = 0;
    QString searchtext;

    bool operator==(const Position&) const = default;
};

struct Outcome {
    int row = -1;    // the row found, or -1
    QString logLine; // written only when a search from the first row finds nothing
    Position next;
};

// The search text as the box keeps it: without leading and trailing blanks
// and control characters.
QString searchText(const QString& typed);

// Looks for the next catalogue row whose name or, failing that, description
// holds the text, case-sensitively. The text is not empty; each row is
// looked at once, where the catalogue keeps it.
Outcome findNext(std::span<const itemtype2> rows, const QString& text, const Position& from);

// The first catalogue row of that kind, or -1.
int firstRowOfKind(std::span<const itemtype2> rows, int32_t kind);

} // namespace search
