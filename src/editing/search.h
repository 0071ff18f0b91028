// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The catalogue search and the kind jump: which row they go to, and where
// the next search starts.

#include <QString>
#include <QStringList>
#include <cstdint>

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

// One column of texts, one entry per catalogue row, read where it is kept:
// a search reads the rows it passes and copies none of them.
class Column {
public:
    virtual int size() const = 0;
    virtual QString at(int row) const = 0;

protected:
    ~Column() = default;
};

// A column kept as a list of texts.
class TextColumn final : public Column {
public:
    explicit TextColumn(const QStringList& texts)
        : m_texts(texts)
    {
    }
    int size() const override { return int(m_texts.size()); }
    QString at(int row) const override { return m_texts[row]; }

private:
    const QStringList& m_texts;
};

// The search text as the box keeps it: without leading and trailing blanks
// and control characters.
QString searchText(const QString& typed);

// Looks for the next row whose caption or, failing that, description holds
// the text, case-sensitively. The text is not empty; the columns are of the
// same length, one entry per catalogue row.
Outcome findNext(const Column& captions, const Column& descriptions, const QString& text,
                 const Position& from);

// The first row of that kind name, or -1.
int firstRowOfKind(const Column& kindNames, const QString& kind);

} // namespace search
