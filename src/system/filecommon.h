// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What each system's part of the file access takes from the common one: the
// limits, the failures alike everywhere, the temporary names.

#include "system/fileaccess.h"

#include <cstddef>

namespace fileaccess::native {

constexpr std::size_t CopyChunk = 1 << 20;
constexpr int TemporaryNameTries = 100;
// The longest name of one file that the systems take: 255 bytes on Linux,
// 255 UTF-16 units on Windows.
constexpr std::size_t NameLimit = 255;

Status pastEnd();
Status negativeOffset();
Status changed();
// Whether the file under a name, as a look found it (`looked`, `current`), is
// still the file held.
Status stillHeld(const Status& looked, const FileIdentity& current, const FileIdentity& held);
Path temporaryName(const Path& beside);
// The name, cut short where it had to be, that a temporary name was made from.
Path temporaryBase(const Path& temporary);

} // namespace fileaccess::native
