// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace values {

// Where a value lies: the window's editkind, editindex and editfield.
struct ValuePlace {
    int32_t kind = 0;
    int32_t index = 0;
    int32_t field = 0;
    friend bool operator==(const ValuePlace&, const ValuePlace&) = default;
};

} // namespace values
