// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A save image around a fuzzer's input: the magic at the head, the input
// from the start of the character scan window on.

#include "saveformat/savelayout.h"
#include "system/bytes.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace fuzzimage {

inline fileaccess::Bytes saveImage(const uint8_t* data, std::size_t size)
{
    using namespace savelayout;
    const std::size_t start = ScanFirst;
    fileaccess::Bytes image(std::max<std::size_t>(SmallestSaveSize, start + size), 0);
    std::copy_n(Magic.begin(), Magic.size(), image.begin());
    std::copy_n(data, size, image.begin() + std::ptrdiff_t(start));
    return image;
}

} // namespace fuzzimage
