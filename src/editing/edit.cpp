// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/edit.h"

namespace editing {

Redone remadeInOrder(std::span<const Edit* const> edits, SaveDocument document,
                     const Catalogue& catalogue,
                     const std::function<bool(const SaveDocument&)>& itemListWritten,
                     std::span<const Edit* const> remadeBefore)
{
    Redone redone;
    std::vector<const Edit*> before(remadeBefore.begin(), remadeBefore.end());
    for (const Edit* edit : edits) {
        Replay again = edit->remadeFor(document, {catalogue, itemListWritten(document), before});
        if (auto* made = std::get_if<Remade>(&again)) {
            made->edit->apply(document);
            before.push_back(made->edit.get());
            redone.remade.push_back(std::move(*made));
        } else {
            redone.skipped.emplace_back(edit->text(), std::get<Skipped>(again).reason);
        }
    }
    return redone;
}

} // namespace editing
