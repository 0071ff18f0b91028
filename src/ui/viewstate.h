// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the window remembers about its own views: whether start-up has
// filled the lists.
struct ViewState {
    bool ready = false;
};
