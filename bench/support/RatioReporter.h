#pragma once

#include "support/Comparison.h"

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace quorbit::bench {

// The console table of Google Benchmark, followed by one line per comparison:
// "ratio <name>: <value> (target <= X) ours <t> ms, reference <t> ms" for times,
// "ratio <name>: <value> (target >= X)" for throughput.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // The main of every bench program: runs the selected benchmarks, then prints the ratios.
    static int run(int argc, char** argv, std::span<const Comparison> comparisons);
    // The same, each benchmark run `repetitions` times with the repetitions of all of them in a
    // random order, so that a stretch of load from other programs falls on both sides of a ratio
    // alike; the best of each counts. Arguments given override these.
    static int runInterleaved(int argc, char** argv, std::span<const Comparison> comparisons, int repetitions,
                              std::optional<double> minimumSeconds = std::nullopt);

    using ConsoleReporter::ConsoleReporter;

    void ReportRuns(const std::vector<Run>& runs) override;
    void printRatios(std::ostream& out, std::span<const Comparison> comparisons) const;

private:
    // Best of the repetitions: the least time per iteration, the most items per second.
    struct Measurement {
        double secondsPerIteration;
        double itemsPerSecond;
    };

    std::optional<double> ratio(const Comparison& comparison) const;
    void printTimes(std::ostream& out, const Comparison& comparison) const;

    std::map<std::string, Measurement> measurements_;
};

}  // namespace quorbit::bench
