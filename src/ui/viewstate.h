// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>

class QTreeWidgetItem;

// What the window remembers about its own views: the tree's roots, the row
// the in-place editor works on, where the catalogue search stands.
struct ViewState {
    QTreeWidgetItem* nodegeneral = nullptr;
    QTreeWidgetItem* nodechars = nullptr;
    QTreeWidgetItem* nodefavor = nullptr;

    int32_t editkind = 0;
    int32_t editindex = 0;
    int32_t editfield = 0;
    QTreeWidgetItem* editnode = nullptr;

    bool ready = false;
};
