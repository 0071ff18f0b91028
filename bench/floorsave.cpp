// SPDX-License-Identifier: GPL-3.0-or-later
#include "floorsave.h"

#include <cstring>
#include <memory>

namespace {

// Whether the file holds exactly `expected`, read into storage that is not zeroed.
bool holds(fileaccess::ReadableFile& file, std::span<const uint8_t> expected)
{
    // Without this, a longer file that begins with the expected bytes would pass, since only that
    // many are read and compared.
    if (file.size() != int64_t(expected.size()))
        return false;
    const auto read = std::make_unique_for_overwrite<uint8_t[]>(expected.size());
    return file.readAt(0, read.get(), expected.size()) &&
           std::memcmp(read.get(), expected.data(), expected.size()) == 0;
}

// Where the system renames without a swap, the old file has no name left.
bool removed(const fileaccess::Path& out)
{
    return out.empty() || fileaccess::nativeFileSystem().remove(out);
}

} // namespace

bool FloorFile::replaceWith(std::span<const uint8_t> bytes, fileaccess::Path& out)
{
    auto& files = fileaccess::nativeFileSystem();
    fileaccess::Status status;
    const auto file = files.createReplacement(path, like, status);
    fileaccess::FileInfo made;
    if (!status || !file->info(made) || !file->writeAt(0, bytes.data(), bytes.size()) ||
        !file->flush() || !file->close())
        return false;
    const fileaccess::Renamed renamed = files.replace(file->path(), path, like.identity);
    if (!renamed.status)
        return false;
    // The new file's identity was read while it was still open. It is taken over only once the
    // rename has succeeded, so after a failure `like` still describes the file at `path`.
    like.identity = made.identity;
    out = renamed.swappedOut;
    return true;
}

bool FloorFile::write(std::span<const uint8_t> bytes)
{
    fileaccess::Path out;
    return replaceWith(bytes, out) && removed(out);
}

bool FloorFile::saveChecked(std::span<const uint8_t> held, std::span<const uint8_t> bytes)
{
    fileaccess::Status status;
    const auto old = fileaccess::nativeFileSystem().openExclusive(path, status);
    fileaccess::Path out;
    // The order carries the check: the rename gives `path` to the new file, but `old` still reads
    // the one opened before it, so the second comparison sees what was replaced, and it is removed
    // only if it matches.
    return old && holds(*old, held) && replaceWith(bytes, out) && holds(*old, held) &&
           removed(out) && old->close();
}
