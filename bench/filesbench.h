// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The backups window, a save with a backup, and the watcher's answer to
// another program's write, each against its floor.
void printFiles(int rounds);
