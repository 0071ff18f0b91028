// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The report of the benchmark's two start-up programs (editorstart.cpp,
// barewindow.cpp): from the QApplication's construction to the open dialog's
// first show, and the peak memory at that moment. The program ends there.

namespace shownreport {

// Right before the QApplication is made: the start of the interval. Qt's
// messages (the offscreen platform's warnings) are silenced from here on.
void startClock();

// The first file dialog to be shown, once it has been painted, prints
// "shown <ns since startClock> <peak resident KiB>" and ends the program.
void reportFirstDialog();

// Something other than the open dialog came up: "failed <what>", and the
// program ends.
[[noreturn]] void fail(const char* what);

} // namespace shownreport
