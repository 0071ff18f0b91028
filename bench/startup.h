// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Prints the editor's start-up against a bare window with the same content,
// each a fresh process: the time from the QApplication's construction to the
// open dialog's first show, the peak memory then, and the instructions of one
// run of each under callgrind where valgrind is installed.
void printStartup(int rounds);
