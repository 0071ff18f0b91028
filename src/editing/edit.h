// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// An edit of the open document, computed once from the document it starts
// from: applying it makes the change, reverting it puts back exactly what
// was there, so the two may alternate any number of times.

#include "savedocument.h"

#include <QString>

namespace editing {

class Edit {
public:
    virtual ~Edit() = default;
    virtual void apply(SaveDocument& document) const = 0;
    virtual void revert(SaveDocument& document) const = 0;
    // What the edit did, as the log and the undo history name it.
    virtual QString text() const = 0;
};

} // namespace editing
