// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer entry point for the save loader. The input becomes the stretch
// of a save from the start of the character scan window on, behind the magic,
// so that the fuzzer spends its time in the scan, the blocks, the marker
// search and the item list walk rather than in the header test.

#include "fuzzimage.h"
#include "savefile/saveloader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const auto result = saveloader::loadImage(fuzzimage::saveImage(data, size));
    const SaveDocument& state = result.document;
    if (result.status == saveloader::LoadStatus::Loaded &&
        (state.charcount > MostCharacters || state.bagcount > BagCapacity))
        __builtin_trap();
    return 0;
}
