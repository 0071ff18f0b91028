// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Qt names a combo box on Linux by its current entry and leaves its label to
// a relation, so that a screen reader reading names hears "1" or "琴类" for
// the count and the kind lists. The combo boxes of the program take their
// name as every other control does, from their accessible name or their
// label, and give their entry as their value.
void nameComboBoxesByTheirLabels();
