// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QComboBox;

// A drop-down list opens as a list of the rows it declares visible
// (maxVisibleItems), with a scroll bar for the rest, as it does on Windows.
// Some styles (Fusion) open it as a menu as tall as the screen instead.
void openAsDeclaredList(QComboBox* list);
