// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Prints the commands that change the document through its history (a
// take-all, a reopen that redoes the edits, a bulk edit, an undo and a redo)
// and the comparison's opening against floors that make the same changes
// with the least code.
void printHistory(int rounds);
