// SPDX-License-Identifier: GPL-3.0-or-later
// The file system of the machine, each call handed to the system's part.

#include "system/fileaccess_native.h"

namespace fileaccess {
namespace {

// Hands each call of the FileSystem interface to the function of the same name in
// fileaccess::native and returns its answer as it comes, with `status` passed through by
// reference. The class has no fields of its own, so one object can serve the whole program, and
// nativeFileSystem() below gives it out.
class NativeFileSystem final : public FileSystem {
public:
    std::unique_ptr<ReadableFile> openShared(const Path& path, Status& status) override
    {
        // The `native::` must stay: without it the name would find this member first, and the call
        // would run into itself without end. The same goes for the methods below.
        return native::openShared(path, status);
    }

    std::unique_ptr<WritableFile> openExclusive(const Path& path, Status& status) override
    {
        return native::openExclusive(path, status);
    }

    NameLookup lookUp(const Path& path) override { return native::lookUp(path); }

    Path replaceTarget(const Path& path, Status& status) override
    {
        return native::replaceTarget(path, status);
    }

    std::unique_ptr<NewFile> createBeside(const Path& beside, const FileInfo& like,
                                          Status& status) override
    {
        return native::createBeside(beside, like, status);
    }

    std::unique_ptr<NewFile> createReplacement(const Path& target, const FileInfo& like,
                                               Status& status) override
    {
        return native::createReplacement(target, like, status);
    }

    Renamed replace(const Path& from, const Path& to, const FileIdentity& held) override
    {
        return native::replace(from, to, held);
    }

    Renamed publish(const Path& from, const Path& to) override { return native::publish(from, to); }

    Status remove(const Path& path) override { return native::remove(path); }

    Status listFolder(const Path& folder, std::vector<Path>& names) override
    {
        return native::listFolder(folder, names);
    }
};

} // namespace

// Built on the first call, once even if several threads make it together, and owned here: callers
// keep the reference and never delete it.
FileSystem& nativeFileSystem()
{
    static NativeFileSystem files;
    return files;
}

} // namespace fileaccess
