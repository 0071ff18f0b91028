// SPDX-License-Identifier: GPL-3.0-or-later
#include "ratios.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

namespace ratios {

// Times two pieces of work against each other and prints how many times longer one takes than the
// other. timePaired picks a batch size and passes it to timeBatches, which times both sides in
// every round and keeps a ratio per round. Quartiles and medians then sum up the rounds, with
// times held in nanoseconds per run until printPaired converts them.
double quantile(std::vector<double> values, double q)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // The rank can fall between two values: with four values and q = 0.25 it is 0.75, so the
    // result lies three quarters of the way from the first to the second. q must stay within 0 to
    // 1.
    const double at = q * double(values.size() - 1);
    const auto below = std::size_t(at);
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (at - double(below)) * (values[above] - values[below]);
}

Spread spread(const std::vector<double>& values)
{
    return {quantile(values, 0.25), quantile(values, 0.5), quantile(values, 0.75)};
}

namespace {

double timeBatch(const Side& side, int batch)
{
    // Runs once per batch and outside the clock, so its cost is not counted.
    if (side.prepare)
        side.prepare();
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < batch; ++i)
        side.run();
    return double(clock.nsecsElapsed()) / batch;
}

} // namespace

Paired timeBatches(int rounds, const Side& work, const Side& floor, int batch)
{
    // These two results are dropped; they warm up both sides before the first counted round.
    timeBatch(work, batch);
    timeBatch(floor, batch);
    std::vector<double> ratioOf;
    std::vector<double> workTimes;
    std::vector<double> floorTimes;
    for (int round = 0; round < rounds; ++round) {
        double w = 0;
        double f = 0;
        // Swapping the order each round keeps the effect of going first from falling on one side
        // only.
        if (round % 2 == 0) {
            w = timeBatch(work, batch);
            f = timeBatch(floor, batch);
        } else {
            f = timeBatch(floor, batch);
            w = timeBatch(work, batch);
        }
        ratioOf.push_back(w / f);
        workTimes.push_back(w);
        floorTimes.push_back(f);
    }
    return {spread(ratioOf), quantile(workTimes, 0.5), quantile(floorTimes, 0.5), rounds};
}

Paired timePaired(int rounds, const std::function<void()>& work, const std::function<void()>& floor,
                  double batchNs)
{
    const Side workSide{{}, work};
    const Side floorSide{{}, floor};
    const double once = std::max(timeBatch(workSide, 1), timeBatch(floorSide, 1));
    // The slower side sets the batch: at 2000 ns a run, a batchNs of 1e6 gives 500 runs.
    const int batch = std::clamp(int(batchNs / std::max(once, 1.0)), 1, 100000);
    return timeBatches(rounds, workSide, floorSide, batch);
}

double slope(const std::vector<double>& x, const std::vector<double>& y)
{
    const auto n = double(x.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sx += x[i];
        sy += y[i];
        sxx += x[i] * x[i];
        sxy += x[i] * y[i];
    }
    const double d = n * sxx - sx * sx;
    // The least-squares divisor is 0 for fewer than two points or when all x are equal.
    return d == 0 ? 0 : (n * sxy - sx * sy) / d;
}

void printRatio(const char* name, double ratio, const char* detail)
{
    std::printf("  %-14s %6.2fx  (%s)\n", name, ratio, detail);
}

void printPaired(const char* name, const Paired& paired, const char* workName,
                 const char* floorName, const char* unit, double unitNs)
{
    char detail[256];
    std::snprintf(detail, sizeof detail,
                  "quartiles %.2f to %.2f, %d rounds; %s %.1f %s, %s %.1f %s", paired.ratio.lower,
                  paired.ratio.upper, paired.rounds, workName, paired.work / unitNs, unit,
                  floorName, paired.floor / unitNs, unit);
    printRatio(name, paired.ratio.median, detail);
}

} // namespace ratios
