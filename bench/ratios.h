// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The arithmetic of the benchmark's figures: every figure is a ratio of a
// piece of work against a floor timed in the same run, the two alternating
// round by round, as the median of the rounds' ratios with its quartiles.

#include <cstdint>
#include <functional>
#include <vector>

namespace ratios {

struct Spread {
    double lower = 0;
    double median = 0;
    double upper = 0;
};

double quantile(std::vector<double> values, double q);
Spread spread(const std::vector<double>& values);

struct Paired {
    Spread ratio;     // work / floor, round by round
    double work = 0;  // the median time of one work, in ns
    double floor = 0; // the median time of one floor, in ns
    int rounds = 0;
};

// One side of a paired timing; `prepare`, where given, runs untimed before
// each batch (a window hidden again, the files a batch made removed).
struct Side {
    std::function<void()> prepare;
    std::function<void()> run;
};

// Times `rounds` rounds of a batch of `batch` calls of each side after a
// round of warm-up, work first in even rounds and floor first in odd ones.
Paired timeBatches(int rounds, const Side& work, const Side& floor, int batch);

// Times `rounds` rounds after a round of warm-up. A round times a batch of
// each, work first in even rounds and floor first in odd ones; the batch is
// as many calls as take about `batchNs`, measured on the warm-up.
Paired timePaired(int rounds, const std::function<void()>& work, const std::function<void()>& floor,
                  double batchNs = 2e6);

// The slope of y over x by least squares.
double slope(const std::vector<double>& x, const std::vector<double>& y);

// One line of figures: the name, the ratio, then what it is made of.
void printRatio(const char* name, double ratio, const char* detail);
void printPaired(const char* name, const Paired& paired, const char* workName,
                 const char* floorName, const char* unit, double unitNs);

} // namespace ratios
