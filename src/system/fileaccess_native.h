// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the common part of the file access (fileaccess.cpp) and each system's
// part (fileaccess_posix.cpp, fileaccess_windows.cpp) give each other.

#include "system/fileaccess.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace fileaccess::native {

constexpr std::size_t CopyChunk = 1 << 20;
constexpr int TemporaryNameTries = 100;
// The longest name of one file that the systems take: 255 bytes on Linux,
// 255 UTF-16 units on Windows.
constexpr std::size_t NameLimit = 255;

// From the common part.
Status pastEnd();
Status negativeOffset();
Status changed();
Status stillHeld(const Path& name, const FileIdentity& held);
Path temporaryName(const Path& beside);
// The name, cut short where it had to be, that a temporary name was made from.
Path temporaryBase(const Path& temporary);

// From each system's part: the file under the name now, and the calls of the
// file system.
Status identityAt(const Path& path, FileIdentity& identity);
std::unique_ptr<ReadableFile> openShared(const Path& path, Status& status);
std::unique_ptr<WritableFile> openExclusive(const Path& path, Status& status);
NameLookup lookUp(const Path& path);
Path replaceTarget(const Path& path, Status& status);
std::unique_ptr<NewFile> createBeside(const Path& beside, const FileInfo& like, Status& status);
std::unique_ptr<NewFile> createReplacement(const Path& target, const FileInfo& like,
                                           Status& status);
Renamed replace(const Path& from, const Path& to, const FileIdentity& held);
Renamed publish(const Path& from, const Path& to);
Status remove(const Path& path);
Status listFolder(const Path& folder, std::vector<Path>& names);

} // namespace fileaccess::native
