// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "state/savedocument.h"
#include "system/fileaccess.h"

#include <QString>
#include <cstdint>
#include <span>
#include <vector>

namespace saveloader {

enum class LoadStatus {
    Loaded,     // passed the header test; the state describes the file
    NotASave,   // too small, or the magic is not there
    TooLarge,   // offsets past 2 GiB cannot be kept
    OpenFailed, // the file could not be opened or read; see `reason`
};

struct LoadResult {
    LoadStatus status = LoadStatus::Loaded;
    QString reason;           // the system's reason, for OpenFailed
    bool markerFound = false; // the marker region is there (even when its money is not)
    int droppedEntries = 0;   // ordinary entries past the capacity of `bag`
    // The file's document; after a failure the emptied one, whose counts,
    // positions, image and affections are reset.
    SaveDocument document;
};

// Takes the whole file as the open save, as loadSave does after reading it.
LoadResult loadImage(fileaccess::Bytes image, SaveDocument previous = {});

// Reads a save held in memory as an open of a file with these bytes would,
// into a new document that does not keep them: its image stays empty.
LoadResult loadFromMemory(std::span<const uint8_t> image);

// Whether the file at path passes the header test, read through its size and
// its first bytes alone: Loaded when it does, with an empty document.
LoadResult checkHeader(fileaccess::FileSystem& files, const QString& path);

// Reads an opened file as loadSave reads the file it opens.
LoadResult loadFile(fileaccess::ReadableFile& file, SaveDocument previous = {});

// Reads the save at path into a document made from the one it replaces,
// keeping the whole file as `saveimage`. Counts, positions, the image and the
// affections are reset first, whatever the outcome; what the file does not
// set, `savename` among it, stays as it was in `previous`.
LoadResult loadSave(fileaccess::FileSystem& files, const QString& path, SaveDocument previous = {});

} // namespace saveloader
