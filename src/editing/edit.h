// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// An edit of the open document, computed once from the document it starts
// from: applying it makes the change, reverting it puts back exactly what
// was there, so the two may alternate any number of times.

#include "editing/valueplace.h"
#include "state/savedocument.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <variant>
#include <vector>

struct Catalogue;
namespace inventory {
class EntryNames;
}

namespace editing {

class Edit;

// What remaking an edit on a newly read save needs besides the save.
struct ReplayContext {
    const Catalogue& catalogue;
    bool itemListWritten; // savewriter::writesItemList(document), computed by the caller
    // How the inventory list names each entry after the edits remade before
    // this one, as the new history holds them: the caption a remade replace
    // logs names the entry so. None: no edit was remade before.
    const inventory::EntryNames* names = nullptr;
};

// The edit to push, and the line the command that makes such an edit logs:
// an add or a replace logs one, a value or a socket none (empty).
struct Remade {
    std::unique_ptr<Edit> edit;
    QString logLine;
};

// Why the edit no longer applies, in a few words of the user's language.
struct Skipped {
    QString reason;
};

using Replay = std::variant<Remade, Skipped>;

class Edit {
public:
    virtual ~Edit() = default;
    virtual void apply(SaveDocument& document) const = 0;
    virtual void revert(SaveDocument& document) const = 0;
    // What the edit did, as the log and the undo history name it.
    virtual QString text() const = 0;
    // The same edit made anew on `document` (a newly read save, with the edits
    // remade before this one applied), keyed by what it edits; or why it no longer applies.
    virtual Replay remadeFor(const SaveDocument& document, const ReplayContext& context) const = 0;
    // The single changes the edit is made of, in order: itself, or the
    // parts of an edit made of several.
    virtual std::vector<const Edit*> changes() const { return {this}; }
    // The value a single change sets, where it sets one: the views show
    // that value's row again.
    virtual std::optional<values::ValuePlace> valuePlace() const { return std::nullopt; }
};

// The edits made anew, in order, on a newly read save: each against the
// document the ones remade before it left.
struct Redone {
    std::vector<Remade> remade;
    // The text of each edit that no longer applies, and why.
    std::vector<std::pair<QString, QString>> skipped;
    // The save with the edits remade on it.
    SaveDocument document;
};
// `itemListWritten` tells of a document whether a save writes its item list
// back; `namesBefore`, how the edits remade ahead of these name the entries.
Redone remadeInOrder(std::span<const Edit* const> edits, SaveDocument document,
                     const Catalogue& catalogue,
                     const std::function<bool(const SaveDocument&)>& itemListWritten,
                     const inventory::EntryNames* namesBefore = nullptr);

} // namespace editing
