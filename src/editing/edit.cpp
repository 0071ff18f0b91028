// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/edit.h"

#include "editing/inventory.h"

namespace editing {

// Remakes a list of edits on a newly read save by asking each one to rebuild itself against the
// document as the earlier ones left it. A success is applied at once so that the next edit sees
// its effect, while a failure leaves the document alone and is kept with its reason.
Redone remadeInOrder(std::span<const Edit* const> edits, SaveDocument document,
                     const Catalogue& catalogue,
                     const std::function<bool(const SaveDocument&)>& itemListWritten,
                     const inventory::EntryNames* namesBefore)
{
    Redone redone;
    // The names follow each edit remade, so that each is named in one step.
    inventory::EntryNames names = namesBefore ? *namesBefore : inventory::EntryNames(catalogue);
    for (const Edit* edit : edits) {
        Replay again = edit->remadeFor(document, {catalogue, itemListWritten(document), &names});
        if (auto* made = std::get_if<Remade>(&again)) {
            made->edit->apply(document);
            // Comes after remadeFor(), whose caption needs the entry's name from before this edit.
            names.name(*made->edit);
            redone.remade.push_back(std::move(*made));
        } else {
            redone.skipped.emplace_back(edit->text(), std::get<Skipped>(again).reason);
        }
    }
    redone.document = std::move(document);
    return redone;
}

} // namespace editing
