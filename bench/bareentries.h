// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The entries of the bare window, as the editor shows them at start-up;
// written by makeentries.cpp while the benchmark is built.

#include <QList>
#include <QStringList>

namespace bareentries {

// Name, description and kind of each catalogue row.
QList<QStringList> catalogueRows();
// The gem list: the empty socket, then the gems.
QStringList gems();
QStringList kinds();

} // namespace bareentries
