#pragma once

#include "fileaccess.h"
#include "state/editorstate.h"

#include <QString>
#include <cstdint>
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
};

// Takes the whole file as the open save, as loadSave does after reading it.
LoadResult loadImage(std::vector<uint8_t> image, EditorState& state);

// Reads the save at path into the state, keeping the whole file as
// `saveimage`. Counts, positions, the image and the affections are reset
// first, whatever the outcome; `savename` is left alone.
LoadResult loadSave(fileaccess::FileSystem& files, const QString& path, EditorState& state);

} // namespace saveloader
