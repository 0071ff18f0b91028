// Times the work of loading against a floor measured in the same run and
// prints the ratios:
//   save load      the layout work of a load of a 1 MiB save / a plain read of the file
//   catalogue load decoding and parsing the catalogue / a plain copy of its bytes
// and then the start-up against a bare window (startup.cpp).

#include "catalog.h"
#include "fileaccess.h"
#include "qtpaths.h"
#include "savebuilder.h"
#include "savelayout.h"
#include "saveloader.h"
#include "startup.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

QString g_savePath;

void writeBenchmarkSave(const QString& path)
{
    using namespace savelayout;
    constexpr int64_t size = 1 << 20;
    constexpr int entries = 900;
    savebuilder::SaveImage image(size);
    image.characters(savebuilder::TypicalFirstBlock,
                     std::vector<savebuilder::Character>(MostCharacters));
    // The marker late in the file, so that the search walks most of it.
    const auto m = int32_t(size - FirstRecordOffset - (entries + 6) * RecordSize);
    image.marker(m);
    for (int k = 0; k < AffectionRecordCount; ++k)
        image.record(m, k, AffectionFirstId + k, 10 * k);
    std::vector<bagslot> list;
    for (int i = 0; i < entries; ++i)
        list.push_back({1101 + i % 86, 1 + i % 9});
    image.items(m, AffectionRecordCount, list);
    if (!image.writeTo(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// Open, allocate, read the whole file, close: what any one-shot read costs.
void plainRead(benchmark::State& state)
{
    auto& files = fileaccess::nativeFileSystem();
    for (auto _ : state) {
        fileaccess::Status status;
        auto file = files.openShared(fileaccess::toPath(g_savePath), status);
        const auto size = std::size_t(file->size());
        const auto bytes = std::make_unique_for_overwrite<uint8_t[]>(size);
        file->readAt(0, bytes.get(), size);
        benchmark::DoNotOptimize(bytes.get());
    }
}

void saveLoad(benchmark::State& state)
{
    int32_t bagcount = 0;
    for (auto _ : state) {
        auto result = saveloader::loadSave(fileaccess::nativeFileSystem(), g_savePath);
        bagcount = result.document.bagcount;
        benchmark::DoNotOptimize(result);
    }
    if (bagcount == 0)
        state.SkipWithError("the benchmark save did not load");
}

void catalogueCopy(benchmark::State& state)
{
    const QString text = catalog::embeddedText();
    for (auto _ : state) {
        QString copy(text.constData(), text.size());
        benchmark::DoNotOptimize(copy.data());
    }
}

void catalogueParse(benchmark::State& state)
{
    const QString text = catalog::embeddedText();
    for (auto _ : state) {
        auto rows = catalog::parse(text);
        benchmark::DoNotOptimize(rows.data());
    }
}

BENCHMARK(plainRead);
BENCHMARK(saveLoad);
BENCHMARK(catalogueCopy);
BENCHMARK(catalogueParse);

// Keeps each benchmark's time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter()
        : ConsoleReporter(OO_Tabular)
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> times;
};

void printRatio(const RatioReporter& reporter, const char* what, const char* work,
                const char* floor)
{
    const auto w = reporter.times.find(work);
    const auto f = reporter.times.find(floor);
    if (w == reporter.times.end() || f == reporter.times.end() || f->second <= 0)
        return;
    std::printf("%-16s %6.2fx  (%s / %s)\n", what, w->second / f->second, work, floor);
}

} // namespace

int main(int argc, char** argv)
{
    // Windows are timed without a desktop unless one is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    g_savePath = folder.filePath(QStringLiteral("Bench.Sav"));
    writeBenchmarkSave(g_savePath);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    printRatio(reporter, "save load", "saveLoad", "plainRead");
    printRatio(reporter, "catalogue load", "catalogueParse", "catalogueCopy");
    printStartupRatios(31);
    benchmark::Shutdown();
    return 0;
}
