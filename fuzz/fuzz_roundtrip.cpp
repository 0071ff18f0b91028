// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer entry point for the whole round trip: load a save, edit every
// value the writer writes, apply the save to the image, load that again, and
// require the state read back to equal the state saved.

#include "fuzzimage.h"
#include "saveloader.h"
#include "savewriter.h"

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

// Values that keep each character passing the scan: HP, MP and the
// attributes in their accepted ranges. Item ids are ordinary ones, since an
// empty or affection id is not an inventory entry.
void editEverything(SaveDocument& state, std::mt19937& random)
{
    using namespace savelayout;
    const auto in = [&](int32_t low, int32_t high) {
        return std::uniform_int_distribution<int32_t>(low, high)(random);
    };
    const auto any = [&] {
        return int32_t(random());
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
    const auto ordinaryId = [&] {
        int32_t id = in(1, 2000);
        return id >= AffectionFirstId && id <= AffectionLastId ? id + 10 : id;
    };
    for (int i = 0; i < state.bagcount; ++i)
        state.bag[std::size_t(i)] = {ordinaryId(), any()};
    const int added = std::min(in(0, 3), BagCapacity - state.bagcount);
    for (int a = 0; a < added; ++a)
        state.bag[std::size_t(state.bagcount++)] = {ordinaryId(), any()};
}

// Where the file's own layout gives way: edited values can make an earlier
// scan candidate pass or form a marker, so the positions are found anew.
bool samePositions(const SaveDocument& saved, const SaveDocument& read)
{
    if (saved.charcount != read.charcount || saved.moneypos != read.moneypos ||
        saved.bagpos != read.bagpos)
        return false;
    for (int k = 1; k <= saved.charcount; ++k)
        if (saved.chars[std::size_t(k)].pos != read.chars[std::size_t(k)].pos)
            return false;
    return true;
}

// A marker inside a character block makes the money or the item list share
// bytes with that character's fields; then the later write wins, and no round
// trip can give back both.
bool fieldsShareBytes(const SaveDocument& state)
{
    using namespace savelayout;
    struct Range {
        int64_t begin, end;
    };
    std::vector<Range> others;
    if (state.moneypos > 0)
        others.push_back({state.moneypos, state.moneypos + 8});
    if (savewriter::writesItemList(state))
        others.push_back(
            {int64_t(state.bagpos) - FirstRecordOffset + RecordCountOffset,
             recordOffset(state.bagpos, state.bagcount + AffectionRecordCount) + RecordHeadSize});
    for (int k = 1; k <= state.charcount; ++k) {
        const Range block{state.chars[std::size_t(k)].pos,
                          int64_t(state.chars[std::size_t(k)].pos) + PointsOffset + 4};
        for (const Range& other : others)
            if (block.begin < other.end && other.begin < block.end)
                return true;
    }
    return false;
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
    if (fieldsShareBytes(state))
        return 0;
    const auto saved = savewriter::savedImage(state);
    if (!saved)
        return 0; // the item list would not fit: the writer refuses
    const saveloader::LoadResult reread = saveloader::loadImage(*saved);
    const SaveDocument& read = reread.document;
    if (reread.status != saveloader::LoadStatus::Loaded)
        differs("the header");
    if (!samePositions(state, read))
        return 0;
    for (int k = 1; k <= state.charcount; ++k) {
        charrec expected = state.chars[std::size_t(k)];
        expected.level = read.chars[std::size_t(k)].level; // never written
        if (!(read.chars[std::size_t(k)] == expected) ||
            read.inlay[std::size_t(k)] != state.inlay[std::size_t(k)])
            differs("the characters");
    }
    if (state.moneypos > 0 && (read.money != state.money || read.sand != state.sand))
        differs("the money");
    if (savewriter::writesItemList(state)) {
        if (read.bagcount != state.bagcount || read.favor != state.favor ||
            !std::equal(state.bag.begin(), state.bag.begin() + state.bagcount, read.bag.begin()))
            differs("the item list and the affections");
    }
    return 0;
}
