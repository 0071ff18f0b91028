// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Prints an Enter in the catalogue search box against a scan of the rows
// where they stand.
void printSearch(int rounds);
