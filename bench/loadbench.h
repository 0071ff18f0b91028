// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Prints a load and a save of saves from 0.5 to 8 MiB against their floors,
// with the slope per MiB of each.
void printLoadsAndSaves(int rounds);
