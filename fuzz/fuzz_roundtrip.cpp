// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer entry point for the whole round trip: load a save, edit every
// value the writer writes, take the image a save would write, load that
// again, and require the state read back to equal the state saved. Edits
// may break the tests that find the characters or the item list; then the
// writer must refuse the save.

#include "fuzzimage.h"
#include "savefile/saveloader.h"
#include "savefile/savewriter.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

[[noreturn]] void differs(const char* what)
{
    std::fprintf(stderr, "round trip: %s read back differ from what was saved\n", what);
    std::abort();
}

// Values in the ranges the scan accepts and ordinary item ids; in one run of
// four, each now and then anything, an empty or an affection's id among them.
void editEverything(SaveDocument& state, std::mt19937& random)
{
    using namespace savelayout;
    const auto any = [&] {
        return int32_t(random());
    };
    const bool wild = random() % 4 == 0;
    const auto in = [&](int32_t low, int32_t high) {
        if (wild && random() % 8 == 0)
            return any();
        return std::uniform_int_distribution<int32_t>(low, high)(random);
    };
    for (int k = 1; k <= state.charcount; ++k) {
        charrec& character = state.chars[std::size_t(k)];
        character.hp = in(QuickHpMin, QuickHpMax);
        character.mp = in(QuickMpMin, QuickMpMax);
        for (int j = 1; j <= AttributeCount; ++j)
            character.attr[std::size_t(j)] = in(AttrMin, AttrMax);
        character.points = any();
        for (int slot = 1; slot <= EquipmentSlots; ++slot) {
            inlayrec& sockets = state.inlay[std::size_t(k)][std::size_t(slot)];
            for (auto& gem : sockets.soul)
                gem = any();
            for (auto& open : sockets.opened)
                open = any();
        }
    }
    state.money = any();
    state.sand = any();
    if (!savewriter::writesItemList(state))
        return;
    for (int j = 1; j <= AffectionCount; ++j)
        state.favor[std::size_t(j)] = any();
    const auto itemId = [&] {
        const int32_t id = in(1, 2000);
        if (!wild && id >= AffectionFirstId && id <= AffectionLastId)
            return id + AffectionRecordCount;
        return id;
    };
    for (int i = 0; i < state.bagcount; ++i)
        state.bag[std::size_t(i)] = {itemId(), any()};
    const int added = std::min(int(random() % 4), BagCapacity - state.bagcount);
    for (int a = 0; a < added; ++a)
        state.bag[std::size_t(state.bagcount++)] = {itemId(), any()};
}

// Everything the editor shows and writes back, and where it lies.
bool readsBackEqual(const SaveDocument& saved, const SaveDocument& read)
{
    if (saved.charcount != read.charcount || saved.moneypos != read.moneypos ||
        saved.bagpos != read.bagpos || saved.bagcount != read.bagcount)
        return false;
    for (int k = 1; k <= saved.charcount; ++k) {
        if (!(saved.chars[std::size_t(k)] == read.chars[std::size_t(k)]) ||
            saved.inlay[std::size_t(k)] != read.inlay[std::size_t(k)])
            return false;
    }
    if (saved.moneypos > 0 &&
        (saved.money != read.money || saved.sand != read.sand || saved.favor != read.favor))
        return false;
    return std::equal(saved.bag.begin(), saved.bag.begin() + saved.bagcount, read.bag.begin());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    saveloader::LoadResult loaded = saveloader::loadImage(fuzzimage::saveImage(data, size));
    if (loaded.status != saveloader::LoadStatus::Loaded)
        return 0;
    SaveDocument& state = loaded.document;
    std::seed_seq seed(data, data + std::min<std::size_t>(size, 16));
    std::mt19937 random(seed);
    editEverything(state, random);
    const auto saved = savewriter::savedImage(state);
    if (!saved)
        return 0; // refused: the list would not fit, or the image would not read back
    const saveloader::LoadResult reread = saveloader::loadImage(*saved);
    if (reread.status != saveloader::LoadStatus::Loaded)
        differs("the header");
    if (!readsBackEqual(state, reread.document))
        differs("the values");
    return 0;
}
