// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer entry point for the file of values: any bytes are refused, or
// read as values that, written again, read the same, and that, taken into a
// save as the import takes them, leave a save that reads back as taken.

#include "catalog/catalog.h"
#include "editing/compare.h"
#include "editing/valuesfile.h"
#include "savebuilder.h"
#include "savefile/saveloader.h"
#include "savefile/savewriter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Aborts rather than returns, so that libFuzzer counts the input as a crash and keeps it; the
// message tells which check gave way.
[[noreturn]] void fails(const char* what)
{
    std::fprintf(stderr, "file of values: %s\n", what);
    std::abort();
}

// Parsed on the first call and shared by every later input; it is const, so no input can change
// what the next one sees.
const Catalogue& catalogue()
{
    static const Catalogue made = [] {
        Catalogue c;
        c.itemlist = catalog::parse(catalog::embeddedText());
        c.itemcount = int32_t(c.itemlist.size());
        return c;
    }();
    return made;
}

// Three characters, money, the affections and two entries: what a file may change.
const SaveDocument& openedSave()
{
    static const SaveDocument opened = [] {
        using namespace savelayout;
        savebuilder::SaveImage image;
        image.characters(savebuilder::TypicalFirstBlock, std::vector<savebuilder::Character>(3));
        const int32_t m = savebuilder::typicalMarker(3);
        image.marker(m, 1000, 60);
        const std::vector<bagslot> entries{{101, 3}, {1234, 3}};
        image.items(m, 0, entries);
        // Records are numbered from 0: the two entries take 0 and 1, so the affections start at 2
        // and the empty record follows them at 2 + AffectionCount.
        const int affectionsFrom = int(entries.size());
        for (int j = 0; j < AffectionCount; ++j)
            image.record(m, affectionsFrom + j, AffectionFirstId + j, 10);
        image.record(m, affectionsFrom + AffectionCount, EmptyRecordId, 0);
        // The count covers the entries and the affections, but not the empty record written after
        // them.
        image.putInt32(int64_t(m) + RecordCountOffset, affectionsFrom + AffectionCount);
        const QByteArray& bytes = image.bytes();
        saveloader::LoadResult loaded = saveloader::loadImage(
            fileaccess::Bytes(bytes.constData(), bytes.constData() + bytes.size()));
        if (loaded.status != saveloader::LoadStatus::Loaded)
            fails("the save to take into does not load");
        return loaded.document;
    }();
    return opened;
}

// Characters count from 1. The bag counts are compared before the entries, so that one length
// serves both bags; slots past it are not looked at.
bool readsBackEqual(const SaveDocument& saved, const SaveDocument& read)
{
    if (saved.charcount != read.charcount || saved.bagcount != read.bagcount ||
        saved.money != read.money || saved.sand != read.sand || saved.favor != read.favor)
        return false;
    for (int k = 1; k <= saved.charcount; ++k)
        if (!(saved.chars[std::size_t(k)] == read.chars[std::size_t(k)]) ||
            saved.inlay[std::size_t(k)] != read.inlay[std::size_t(k)])
            return false;
    return std::equal(saved.bag.begin(), saved.bag.begin() + saved.bagcount, read.bag.begin());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const auto read =
        valuesfile::read(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const auto* values = std::get_if<valuesfile::Values>(&read);
    if (!values)
        return 0;
    // Values are compared, not bytes, so an input spelled otherwise than the writer would spell it
    // is no failure.
    const auto again = valuesfile::read(valuesfile::write(*values, catalogue()));
    const auto* reread = std::get_if<valuesfile::Values>(&again);
    if (!reread || !(*reread == *values))
        fails("written again, it reads otherwise");

    // A copy for this input alone: the edit below changes it, and the shared save must stay as
    // opened for the next input.
    SaveDocument mine = openedSave();
    const std::vector<compare::Difference> differences =
        compare::differences(mine, valuesfile::overlaid(mine, *values), catalogue());
    compare::Take take =
        compare::takeAll(mine, catalogue(), differences, {}, savewriter::writesItemList(mine));
    // Without a Taken nothing is applied, and the opened save itself goes through the checks
    // below.
    if (auto* taken = std::get_if<compare::Taken>(&take))
        taken->edit->apply(mine);
    const auto saved = savewriter::savedImage(mine);
    // Refused files have returned above, so a refusal by the writer here counts as a failure.
    if (!saved)
        fails("what the import took cannot be saved");
    const saveloader::LoadResult back = saveloader::loadImage(*saved);
    if (back.status != saveloader::LoadStatus::Loaded || !readsBackEqual(mine, back.document))
        fails("what the import took reads back otherwise");
    return 0;
}
