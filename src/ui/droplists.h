// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>

class QComboBox;

// Drop-down lists that open as lists of the rows they declare visible
// (maxVisibleItems), with a scroll bar for the rest, as they do on Windows.
// Some styles (Fusion) open them as a menu as tall as the screen instead.
// The lists share one style, owned by the window of the first.
void openAsDeclaredLists(std::initializer_list<QComboBox*> lists);
