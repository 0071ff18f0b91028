// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up interval as the user waits for it: each round starts the
// editor (editorstart.cpp) and the bare window (barewindow.cpp) as fresh
// processes, in alternating order, and takes what each reports at the open
// dialog's first show (shownreport.h).

#include "startup.h"

#include "ratios.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr int RunLimitMs = 60000;
// Valgrind slows a program many times over, hence the longer limit for that run.
constexpr int CallgrindLimitMs = 300000;

// What one child printed. peakKiB is -1 where the child found no peak under /proc.
struct Shown {
    double ns = 0;
    double peakKiB = 0;
};

// Looks in the benchmark's own folder, so the current directory does not matter.
QString programBeside(const QString& name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

QProcessEnvironment childEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Replaces even a platform chosen for the benchmark itself, so that both children always draw
    // under the same one.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

// Runs the program and returns its stdout, or nothing when it failed.
std::optional<QByteArray> run(const QString& program, const QStringList& arguments, int limitMs)
{
    QProcess child;
    child.setProcessEnvironment(childEnvironment());
    child.setStandardErrorFile(QProcess::nullDevice());
    child.start(program, arguments);
    // False on a timeout and also when the program could not be started. The wait after kill()
    // lets the child end before its QProcess is destroyed and before another run begins.
    if (!child.waitForFinished(limitMs)) {
        child.kill();
        child.waitForFinished();
        return std::nullopt;
    }
    // shownreport::fail exits with 1, so its "failed" line is dropped here and never reaches the
    // parsing in startOnce.
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return std::nullopt;
    return child.readAllStandardOutput();
}

std::optional<Shown> startOnce(const QString& program)
{
    const auto out = run(program, {}, RunLimitMs);
    if (!out)
        return std::nullopt;
    const QList<QByteArray> fields = out->trimmed().split(' ');
    // "shown 250000000 81920" gives three fields, read as 250 ms and 81920 KiB; anything else on
    // stdout, such as an extra line, makes the run count as failed.
    if (fields.size() != 3 || fields[0] != "shown")
        return std::nullopt;
    return Shown{fields[1].toDouble(), fields[2].toDouble()};
}

// The instructions of one run from main() on, or nothing without valgrind.
std::optional<double> instructions(const QString& program)
{
    const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    QTemporaryDir folder;
    if (valgrind.isEmpty() || !folder.isValid())
        return std::nullopt;
    const QString counts = folder.filePath(QStringLiteral("callgrind.out"));
    // Counting is off at the start and switched on when main is entered, which leaves out the
    // loading of the libraries. The child's own report is not used here, only that the run
    // succeeded; the count comes from the file callgrind writes.
    if (!run(valgrind,
             {QStringLiteral("--tool=callgrind"), QStringLiteral("--callgrind-out-file=") + counts,
              QStringLiteral("--collect-atstart=no"), QStringLiteral("--toggle-collect=main"),
              program},
             CallgrindLimitMs))
        return std::nullopt;
    QFile file(counts);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray& line : lines) {
        // The first number after the colon is the count, as only the first matching line is read.
        if (line.startsWith("summary:") || line.startsWith("totals:"))
            return line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0).toDouble();
    }
    return std::nullopt;
}

} // namespace

// Times the pairs first, then prints the time, the peak memory where it is known, and the
// instruction counts where valgrind gives them. A child that does not report ends this section
// early, and the caller goes on with the other figures.
void printStartup(int rounds)
{
    const QString editor = programBeside(QStringLiteral("qorvane-bench-editor"));
    const QString bare = programBeside(QStringLiteral("qorvane-bench-bare"));
    std::printf("start-up (fresh processes, from the QApplication's construction to the open "
                "dialog's first show)\n");
    // One of each first, so that the rounds find the programs and fonts cached.
    if (!startOnce(editor) || !startOnce(bare)) {
        std::printf("  the start-up programs did not report\n");
        return;
    }
    std::vector<double> timeRatios, memoryRatios, editorTimes, bareTimes, editorPeaks, barePeaks;
    for (int round = 0; round < rounds; ++round) {
        std::optional<Shown> e, b;
        // The order alternates as in ratios::timePaired, so that neither program always runs right
        // after the other.
        if (round % 2 == 0) {
            e = startOnce(editor);
            b = startOnce(bare);
        } else {
            b = startOnce(bare);
            e = startOnce(editor);
        }
        if (!e || !b) {
            std::printf("  a start-up program did not report in round %d\n", round + 1);
            return;
        }
        timeRatios.push_back(e->ns / b->ns);
        editorTimes.push_back(e->ns);
        bareTimes.push_back(b->ns);
        // A round enters the memory figures only with both peaks known, which keeps the -1 of an
        // unknown peak out of the ratios. The times count either way.
        if (e->peakKiB > 0 && b->peakKiB > 0) {
            memoryRatios.push_back(e->peakKiB / b->peakKiB);
            editorPeaks.push_back(e->peakKiB);
            barePeaks.push_back(b->peakKiB);
        }
    }
    // Filled by hand instead of by timePaired, because the times are those the children measured
    // themselves; clocking startOnce here would add the process launch and exit.
    const ratios::Paired time{ratios::spread(timeRatios), ratios::quantile(editorTimes, 0.5),
                              ratios::quantile(bareTimes, 0.5), rounds};
    ratios::printPaired("time", time, "editor", "bare window", "ms", 1e6);
    if (!memoryRatios.empty()) {
        const ratios::Paired peak{ratios::spread(memoryRatios), ratios::quantile(editorPeaks, 0.5),
                                  ratios::quantile(barePeaks, 0.5), rounds};
        // The last argument is only a divisor, so KiB over 1024 prints as MiB: 81920 becomes 80.0.
        ratios::printPaired("peak memory", peak, "editor", "bare window", "MiB", 1024);
    }
    // Run after the timed rounds and once each, since instruction counts vary far less between
    // runs than times do. If either count is missing, the line is left out without a message.
    const auto editorCount = instructions(editor);
    const auto bareCount = instructions(bare);
    if (editorCount && bareCount && *bareCount > 0) {
        char detail[160];
        std::snprintf(detail, sizeof detail,
                      "callgrind, one run each; editor %.1f M, bare window %.1f M",
                      *editorCount / 1e6, *bareCount / 1e6);
        ratios::printRatio("instructions", *editorCount / *bareCount, detail);
    }
}
