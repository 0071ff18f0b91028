// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What each system's part (fileaccess_posix.cpp, fileaccess_windows.cpp)
// gives the machine's file system (nativefilesystem.cpp).

#include "system/fileaccess.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace fileaccess::native {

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
