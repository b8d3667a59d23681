#pragma once
// The console reporter of the benchmarks that print ratios: it keeps each benchmark's real
// time per iteration by name, so main() can divide one by another after the run.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace ta::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace ta::bench
