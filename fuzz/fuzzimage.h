#pragma once

// A save image around a fuzzer's input: the magic at the head, the input
// from the start of the character scan window on.

#include "savelayout.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace fuzzimage {

inline std::vector<uint8_t> saveImage(const uint8_t* data, std::size_t size)
{
    using namespace savelayout;
    const std::size_t start = ScanFirst;
    std::vector<uint8_t> image(std::max<std::size_t>(SmallestSaveSize, start + size), 0);
    std::copy_n(Magic.begin(), Magic.size(), image.begin());
    std::copy_n(data, size, image.begin() + std::ptrdiff_t(start));
    return image;
}

} // namespace fuzzimage
