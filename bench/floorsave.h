// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The floors of a save, on a file of their own, so that its identity is known
// between the rounds without a look.

#include "system/fileaccess.h"

#include <cstdint>
#include <span>

struct FloorFile {
    fileaccess::Path path;
    fileaccess::FileInfo like;

    // Only the bytes into a new file, flushed, renamed over the old one, which
    // is removed.
    bool write(std::span<const uint8_t> bytes);

    // What a save must do besides: the old file opened alone, read whole and
    // compared with the image held, the new bytes written as by write(), and
    // the file that came out of the rename read back through the same opening
    // and compared with the image held before it is removed.
    bool saveChecked(std::span<const uint8_t> held, std::span<const uint8_t> bytes);

private:
    // The new file in the old one's place; `out` names the old one then.
    bool replaceWith(std::span<const uint8_t> bytes, fileaccess::Path& out);
};
