// Per-call cost of the time index and of the jockey win rate, cached and uncached.

#include "analysis/jockey_rate.h"
#include "analysis_db.h"
#include "core/convert/dates.h"
#include "core/rating/time_index.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using ta::analysis::testing::AnalysisDb;

constexpr int kJockeys = 200;
constexpr int kRidesPerJockey = 200;

void BM_ComputeTimeIndex(benchmark::State& state) {
    static constexpr int kTracks[] = {11, 17, 24, 29, 10, 52};
    int n = 0;
    for (auto _ : state) {
        const int track = kTracks[n % 6];
        const int32_t run = 1340 + n % 40;
        benchmark::DoNotOptimize(ta::core::ComputeTimeIndex(track, run, 1350, 5500, 5700));
        ++n;
    }
}
BENCHMARK(BM_ComputeTimeIndex);

// 200 jockeys with 200 rides each over two seasons, on one database for all runs.
AnalysisDb& database() {
    static std::unique_ptr<AnalysisDb> db = [] {
        auto made = std::make_unique<AnalysisDb>();
        ta::db::Transaction transaction(*ta::core::RaceDb);
        for (int j = 1; j <= kJockeys; ++j) {
            made->addJockey(j, 19800101);
            for (int r = 0; r < kRidesPerJockey; ++r) {
                const QDate day = QDate(2022, 6, 4).addDays((r * 7 + j) % 700);
                made->addRides(j, ta::core::YmdFromDate(day), 1, r % 9 == 0 ? 1 : 0);
            }
        }
        transaction.commit();
        return made;
    }();
    return *db;
}

void BM_JockeyWinRateCached(benchmark::State& state) {
    database();
    for (int j = 1; j <= kJockeys; ++j) ta::analysis::GetJockeyWinRate(j, 20240309);
    int n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ta::analysis::GetJockeyWinRate(1 + n % kJockeys, 20240310));
        ++n;
    }
}
BENCHMARK(BM_JockeyWinRateCached);

void BM_JockeyWinRateUncached(benchmark::State& state) {
    database();
    // Every call a jockey and rate day not asked before: weekdays only, so no Sunday shares.
    static int next = 0;
    for (auto _ : state) {
        const int n = next++;
        QDate day = QDate(2023, 1, 2).addDays(n / kJockeys / 6 * 7 + n / kJockeys % 6);
        benchmark::DoNotOptimize(
            ta::analysis::GetJockeyWinRate(1 + n % kJockeys, ta::core::YmdFromDate(day)));
    }
}
BENCHMARK(BM_JockeyWinRateUncached);

}  // namespace

BENCHMARK_MAIN();
