// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the next open of a saved file would show otherwise than the document
// that was saved.

#include "state/savedocument.h"

#include <QStringList>

namespace readback {

// One line for each value that reads back otherwise, as "name: saved ->
// read back": the characters found, each one's position, level, values and
// sockets, the money's position, the money and the affections, the
// inventory's position, entries and counts. Values of a character, the
// money or an entry are compared where both documents have them; empty when
// all is equal.
QStringList differences(const SaveDocument& saved, const SaveDocument& readBack);

} // namespace readback
