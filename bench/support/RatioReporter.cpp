/*
 * Runs Google Benchmark with a console reporter that keeps each run name's best time per iteration
 * and best items per second, then prints one ratio line per comparison. run is the entry point;
 * runInterleaved adds default flags and hands over to it. ReportRuns fills the map while
 * benchmarks run, so ratios can only be read once RunSpecifiedBenchmarks has returned.
 */
#include "support/RatioReporter.h"

#include <unistd.h>

#include <algorithm>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

namespace quorbit::bench {
namespace {

// Without an items_per_second counter, throughput falls back to iterations per second: 0.002 s per
// iteration gives 500.
double itemsPerSecond(const benchmark::BenchmarkReporter::Run& run, double secondsPerIteration) {
    const auto counter = run.counters.find("items_per_second");
    return counter != run.counters.end() ? counter->second.value : 1.0 / secondsPerIteration;
}

}  // namespace

int RatioReporter::run(int argc, char** argv, std::span<const Comparison> comparisons) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Colour codes only for a terminal, so the ratio lines stay plain text in a pipe or file.
    RatioReporter reporter(isatty(STDOUT_FILENO) != 0 ? OO_ColorTabular : OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Ratios come after Shutdown, so they follow the whole table; the exit status is 0 even when a
    // ratio misses its target or was not measured.
    reporter.printRatios(std::cout, comparisons);
    return 0;
}

int RatioReporter::runInterleaved(int argc, char** argv, std::span<const Comparison> comparisons, int repetitions,
                                  std::optional<double> minimumSeconds) {
    std::vector<std::string> defaults{"--benchmark_enable_random_interleaving=true",
                                      "--benchmark_repetitions=" + std::to_string(repetitions)};
    if (minimumSeconds) defaults.push_back("--benchmark_min_time=" + std::to_string(*minimumSeconds));
    // argv[0] stays first and the defaults go before the caller's arguments; the pointers into
    // defaults only need to live until run returns.
    std::vector<char*> arguments{argv[0]};
    for (std::string& argument : defaults) arguments.push_back(argument.data());
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    return run(static_cast<int>(arguments.size()), arguments.data(), comparisons);
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // Aggregate rows such as mean or median, failed runs and runs with no iterations are left
        // out, so only single repetitions feed the best-of.
        if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
        // The adjusted time is in the run's own unit; dividing by its multiplier gives seconds, so
        // 12 ms becomes 0.012.
        const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        const Measurement measured{seconds, itemsPerSecond(run, seconds)};
        // The run name carries the arguments and suffixes such as /iterations:8/manual_time, so a
        // Comparison must spell it exactly; repetitions share one entry, and the first is stored
        // as is.
        const auto [entry, inserted] = measurements_.try_emplace(run.run_name.str(), measured);
        if (inserted) continue;
        entry->second.secondsPerIteration = std::min(entry->second.secondsPerIteration, measured.secondsPerIteration);
        entry->second.itemsPerSecond = std::max(entry->second.itemsPerSecond, measured.itemsPerSecond);
    }
}

std::optional<double> RatioReporter::ratio(const Comparison& comparison) const {
    const auto ours = measurements_.find(comparison.ours);
    const auto reference = measurements_.find(comparison.reference);
    if (ours == measurements_.end() || reference == measurements_.end()) return std::nullopt;
    if (comparison.measure == Comparison::Measure::time) {
        // Ours over reference, so 6 ms against 2 ms gives 3.0, and lower is better.
        return ours->second.secondsPerIteration / reference->second.secondsPerIteration;
    }
    return ours->second.itemsPerSecond / reference->second.itemsPerSecond;
}

void RatioReporter::printRatios(std::ostream& out, std::span<const Comparison> comparisons) const {
    for (const Comparison& comparison : comparisons) {
        out << "ratio " << comparison.name << ": ";
        if (const auto value = ratio(comparison)) {
            out << std::fixed << std::setprecision(3) << *value;
        } else {
            out << "not measured";
        }
        out << " (target " << (comparison.measure == Comparison::Measure::time ? "<= " : ">= ") << std::fixed
            << std::setprecision(1) << comparison.target << ")";
        if (comparison.measure == Comparison::Measure::time) printTimes(out, comparison);
        out << "\n";
    }
}

// The ratio alone hides whether both sides got slower: a time ratio also says the two times.
void RatioReporter::printTimes(std::ostream& out, const Comparison& comparison) const {
    const auto ours = measurements_.find(comparison.ours);
    const auto reference = measurements_.find(comparison.reference);
    // If either side is missing, nothing is added; the line already says not measured.
    if (ours == measurements_.end() || reference == measurements_.end()) return;
    out << std::setprecision(3) << " ours " << ours->second.secondsPerIteration * 1e3 << " ms, reference "
        << reference->second.secondsPerIteration * 1e3 << " ms";
}

}  // namespace quorbit::bench
