// SPDX-License-Identifier: GPL-3.0-or-later
// The load and the save against what the same bytes cost the system alone:
//   load  loadSave / a plain read: open, allocate without zeroing, read, close;
//         with the marker where a typical save has it, and at the very end
//   save  writeSave / the same work with the least code: the old file opened
//         alone, read and compared with the image held, the same bytes written
//         into a new file beside the save, the file flushed, renamed over the
//         old one, the folder flushed, and the file renamed out read back and
//         compared with the image held; then against the write alone (a second
//         line, "write"); on the disk, and where a folder in memory is at hand
//         (tmpfs, on which a flush costs nothing) also there, for the work
//         besides the flushes
// at each size, then the slopes per MiB of the medians.

#include "loadbench.h"

#include "floorsave.h"
#include "ratios.h"
#include "savebuilder.h"
#include "savefile/qtpaths.h"
#include "savefile/saveloader.h"
#include "savefile/savewriter.h"
#include "saveformat/savelayout.h"
#include "system/fileaccess.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr double Sizes[] = {0.5, 1, 2, 4, 8}; // MiB
constexpr double MiB = 1 << 20;

enum class Marker {
    AfterTheBlocks, // where a typical save has it
    AtTheEnd,       // the search walks the whole file after the blocks
};

// A save of that size with five characters and 900 entries.
savebuilder::SaveImage benchmarkSave(int64_t size, Marker where = Marker::AfterTheBlocks)
{
    using namespace savelayout;
    constexpr int entries = 900;
    savebuilder::SaveImage image(size);
    image.characters(savebuilder::TypicalFirstBlock,
                     std::vector<savebuilder::Character>(MostCharacters));
    const auto m = where == Marker::AtTheEnd
                       ? int32_t(size - FirstRecordOffset - (entries + 6) * RecordSize)
                       : savebuilder::typicalMarker(MostCharacters);
    image.marker(m);
    for (int k = 0; k < AffectionRecordCount; ++k)
        image.record(m, k, AffectionFirstId + k, 10 * k);
    std::vector<bagslot> list;
    for (int i = 0; i < entries; ++i)
        list.push_back({1101 + i % 86, 1 + i % 9});
    image.items(m, AffectionRecordCount, list);
    return image;
}

void plainRead(const fileaccess::Path& path)
{
    fileaccess::Status status;
    const auto file = fileaccess::nativeFileSystem().openShared(path, status);
    const auto size = std::size_t(file->size());
    const auto bytes = std::make_unique_for_overwrite<uint8_t[]>(size);
    file->readAt(0, bytes.get(), size);
    benchmark::DoNotOptimize(bytes.get());
}

struct SaveRig {
    QString savePath;
    SaveDocument document;
    FloorFile floor;
    bool ok = false;
};

SaveRig saveRig(const QDir& folder, const savebuilder::SaveImage& image)
{
    SaveRig rig;
    rig.savePath = folder.filePath(QStringLiteral("Bench.Sav"));
    const QString floorPath = folder.filePath(QStringLiteral("Floor.Sav"));
    if (!image.writeTo(rig.savePath) || !image.writeTo(floorPath))
        return rig;
    auto loaded = saveloader::loadSave(fileaccess::nativeFileSystem(), rig.savePath);
    rig.document = std::move(loaded.document);
    rig.floor.path = fileaccess::toPath(floorPath);
    fileaccess::Status status;
    const auto file = fileaccess::nativeFileSystem().openShared(rig.floor.path, status);
    rig.ok = loaded.status == saveloader::LoadStatus::Loaded && file && file->info(rig.floor.like);
    return rig;
}

// The rows of one heading, one size each, kept for the slope.
struct Series {
    std::vector<double> work;
    std::vector<double> floor;

    void print(double size, const ratios::Paired& paired, const char* workName,
               const char* floorName, const char* suffix = "")
    {
        char name[32];
        std::snprintf(name, sizeof name, "%g MiB%s", size, suffix);
        ratios::printPaired(name, paired, workName, floorName, "us", 1e3);
        work.push_back(paired.work);
        floor.push_back(paired.floor);
    }
};

void printSlope(const Series& series, const char* suffix = "")
{
    const std::vector<double> sizes(std::begin(Sizes), std::end(Sizes));
    const double work = ratios::slope(sizes, series.work);
    const double floor = ratios::slope(sizes, series.floor);
    char detail[160];
    std::snprintf(detail, sizeof detail, "slopes %.1f us / %.1f us per MiB", work / 1e3,
                  floor / 1e3);
    char name[32];
    std::snprintf(name, sizeof name, "per MiB%s", suffix);
    ratios::printRatio(name, floor > 0 ? work / floor : 0, detail);
}

void printLoads(int rounds, const QDir& folder, Marker where, const char* heading)
{
    std::printf("%s\n", heading);
    Series series;
    for (const double size : Sizes) {
        const QString path = folder.filePath(QStringLiteral("Load.Sav"));
        if (!benchmarkSave(int64_t(size * MiB), where).writeTo(path)) {
            std::printf("  cannot write %s\n", qPrintable(path));
            return;
        }
        const fileaccess::Path native = fileaccess::toPath(path);
        bool loaded = true;
        const auto load = [&] {
            auto result = saveloader::loadSave(fileaccess::nativeFileSystem(), path);
            loaded = loaded && result.document.bagcount > 0;
            benchmark::DoNotOptimize(result);
        };
        const ratios::Paired paired = ratios::timePaired(rounds, load, [&] { plainRead(native); });
        if (!loaded) {
            std::printf("  the benchmark save did not load\n");
            return;
        }
        series.print(size, paired, "load", "read");
    }
    printSlope(series);
}

void printSaves(int rounds, const QDir& folder, const char* heading)
{
    std::printf("%s\n", heading);
    Series series;
    Series againstWrite;
    for (const double size : Sizes) {
        SaveRig rig = saveRig(folder, benchmarkSave(int64_t(size * MiB)));
        if (!rig.ok) {
            std::printf("  the benchmark save did not load\n");
            return;
        }
        bool saved = true;
        const auto save = [&] {
            savewriter::SaveResult result = savewriter::writeSave(
                fileaccess::nativeFileSystem(), rig.document, rig.savePath, false);
            saved = saved && result.status == savewriter::SaveStatus::Saved;
            // The next save checks the file against the image written, as
            // the editor's does.
            rig.document.saveimage = std::move(result.image);
        };
        save();
        const fileaccess::Bytes bytes = rig.document.saveimage;
        // The floor's file holds what the save's holds, for its check.
        saved = rig.floor.write(bytes) && saved;
        const auto checked = [&] {
            saved = rig.floor.saveChecked(bytes, bytes) && saved;
        };
        const auto write = [&] {
            saved = rig.floor.write(bytes) && saved;
        };
        const ratios::Paired paired = ratios::timePaired(rounds, save, checked);
        const ratios::Paired written = ratios::timePaired(rounds, save, write);
        if (!saved) {
            std::printf("  a save or its floor failed\n");
            return;
        }
        series.print(size, paired, "save", "checked write");
        againstWrite.print(size, written, "save", "write", ", write");
    }
    printSlope(series);
    printSlope(againstWrite, ", write");
}

} // namespace

void printLoadsAndSaves(int rounds)
{
    QTemporaryDir onDisk;
    if (!onDisk.isValid()) {
        std::printf("no temporary folder for the saves\n");
        return;
    }
    printLoads(rounds, QDir(onDisk.path()), Marker::AfterTheBlocks,
               "load (loadSave / a plain read of the same file)");
    printLoads(rounds, QDir(onDisk.path()), Marker::AtTheEnd,
               "load, the marker at the end (the search reads every byte after the blocks)");
    printSaves(rounds, QDir(onDisk.path()),
               "save (writeSave / the old file read and compared, the same bytes into a new "
               "file, flushed, renamed over the old, the folder flushed, the old read back and "
               "compared; and / the write alone)");
    // Linux keeps a folder in memory there; a flush costs nothing in it.
    const QString inMemory = QStringLiteral("/dev/shm");
    if (QDir(inMemory).exists()) {
        QTemporaryDir folder(QDir(inMemory).filePath(QStringLiteral("qorvane-bench-XXXXXX")));
        if (folder.isValid())
            printSaves(rounds, QDir(folder.path()),
                       "save in memory (the same, in a folder where a flush costs nothing)");
    }
}
