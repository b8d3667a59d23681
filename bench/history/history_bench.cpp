// Loader calls per second for an 18-runner race whose runners have ten earlier runs each,
// against the bare indexed reads of the same rows (the runner row, its race row, and ten
// steps along 馬キー with each step's race row) in the same run. Prints the ratio.

#include "analysis/history/history_loader.h"
#include "analysis/history/runner_history.h"
#include "bare_reads.h"
#include "committed.h"
#include "core/context/context.h"
#include "core/convert/dates.h"
#include "history_builder.h"
#include "platform/ui/scripted_messages.h"
#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

using namespace ta;

// Later than all the generated earlier runs, the newest of which is on 24 March 2024. The loader
// and the bare reads both look back from this day.
constexpr int32_t kRaceDate = 20240407;
constexpr int kVenue = 5;
constexpr int kRace = 11;
constexpr int kRunners = 18;
// The cursor benchmark walks exactly this many steps for each runner, so the rows written and the
// rows read must both follow this constant.
constexpr int kEarlierRuns = 10;
constexpr int kOtherHorses = 400;  // the rest of the table, so the index is not trivially small

int32_t Ymd(const QDate& d) {
    return core::YmdFromDate(d);
}

// Built on the first call and kept for all the benchmarks, which therefore read the same rows.
// Each calls it before its timing loop so that the fill is not measured.
test::HistoryDb& database() {
    static std::unique_ptr<test::HistoryDb> db = [] {
        auto made = std::make_unique<test::HistoryDb>();
        bench::WriteCommitted([&] {
            made->raceSymbol(QStringLiteral("A01"), QStringLiteral(u"（混）"), 1);
            // Horses 1000 to 1017 are the runners of the measured race; the other 400 get only
            // earlier runs and fill up the table.
            for (int h = 0; h < kRunners + kOtherHorses; ++h) {
                const int32_t horse = 1000 + h;
                const bool runner = h < kRunners;
                if (runner) {
                    made->run(horse, {.date = kRaceDate,
                                      .raceNo = kRace,
                                      .horseNo = h + 1,
                                      .condition = 5,
                                      .jockey = 100 + h});
                    made->gateValue(kVenue, 11, 1600, h + 1, h % 3);
                }
                // The newest earlier run falls on 18 to 24 March 2024 depending on the horse, and
                // each further one is 21 days older, back to September 2023.
                QDate day = QDate(2024, 3, 24).addDays(-(h % 7));
                for (int n = 0; n < kEarlierRuns; ++n, day = day.addDays(-21)) {
                    // Keys must not collide. Horses h and h + 216 share race and horse number, but
                    // 216 % 7 is 6, so their runs fall on different days. The other values vary
                    // with h and n to give the loader a mix of tracks, distances, conditions and
                    // race symbols.
                    made->run(horse, {.date = Ymd(day),
                                      .venue = 1 + (h + n) % 10,
                                      .raceNo = 1 + h % 12,
                                      .horseNo = 1 + h / 12 % 18,
                                      .track = n % 3 == 0 ? 24 : 11,
                                      .distance = 1400 + 200 * (n % 4),
                                      .condition = n % 2 ? 5 : 703,
                                      .symbol = n % 4 ? "000" : "A01",
                                      .time = 1350 + n,
                                      .index = 5800 + 40 * n + h % 50,
                                      .finish = 1 + (h + n) % 12,
                                      .popularity = 1 + (h * 3 + n) % 14,
                                      .jockey = 100 + (h + n) % 30,
                                      .style = 20.0 + n,
                                      .styleCode = 1 + (h + n) % 4,
                                      .margin = n});
                }
            }
        });
        return made;
    }();
    return *db;
}

void BM_LoadRunnerHistory(benchmark::State& state) {
    database();
    ui::ScriptedMessages messages;
    for (auto _ : state) {
        // One iteration is a whole race, all 18 runners. The reported time is therefore per race,
        // while the item count set below turns the rate into runner calls.
        for (int horseNo = 1; horseNo <= kRunners; ++horseNo) {
            const analysis::RunnerHistorySet h = analysis::LoadRunnerHistory(
                analysis::kLoadForAnalysis, kRaceDate, kVenue, kRace, horseNo, messages);
            benchmark::DoNotOptimize(h.CombinedIndex);
        }
    }
    state.SetItemsProcessed(state.iterations() * kRunners);
}
BENCHMARK(BM_LoadRunnerHistory)->Unit(benchmark::kMicrosecond);

// The same inside one transaction per race on both files: what the per-statement check of
// an unchanged file costs the storage layer.
void BM_LoadRunnerHistoryInTransaction(benchmark::State& state) {
    database();
    ui::ScriptedMessages messages;
    for (auto _ : state) {
        // Opened inside the loop, so beginning and ending both transactions is part of the
        // measured time. The loader calls are the same as in BM_LoadRunnerHistory, which makes the
        // difference between the two the effect of the transactions.
        db::Transaction race(*core::RaceDb);
        db::Transaction system(*core::SystemDb);
        for (int horseNo = 1; horseNo <= kRunners; ++horseNo) {
            const analysis::RunnerHistorySet h = analysis::LoadRunnerHistory(
                analysis::kLoadForAnalysis, kRaceDate, kVenue, kRace, horseNo, messages);
            benchmark::DoNotOptimize(h.CombinedIndex);
        }
        // Committed in the reverse of the order in which they were opened.
        system.commit();
        race.commit();
    }
    state.SetItemsProcessed(state.iterations() * kRunners);
}
BENCHMARK(BM_LoadRunnerHistoryInTransaction)->Unit(benchmark::kMicrosecond);

// The same rows through the shared cursors, every field read, nothing computed.
void BM_BareIndexedReads(benchmark::State& state) {
    database();
    // These are the program's own shared cursors, so the index chosen on the results cursor stays
    // in force after the loop and must be put back for every runner.
    db::TableCursor& results = *core::ResultTable;
    db::TableCursor& races = *core::RaceCardTable;
    const int fields = results.fieldCount();
    const int raceFields = races.fieldCount();
    // Reads by field number, which leaves name lookups out of the bare cost.
    auto readAll = [](db::TableCursor& c, int n) {
        for (int f = 0; f < n; ++f) benchmark::DoNotOptimize(c.value(f));
    };
    for (auto _ : state) {
        for (int horseNo = 1; horseNo <= kRunners; ++horseNo) {
            results.seek({kRaceDate, kVenue, kRace, horseNo});
            readAll(results, fields);
            // Kept in a variable of its own because the cursor is about to change index and move
            // to other rows.
            const QVariant horse = results.value(QStringLiteral("馬コード"));
            races.seek({kRaceDate, kVenue, kRace});
            readAll(races, raceFields);
            results.setIndex(QStringLiteral("馬キー"));
            // 馬キー orders a horse's runs from newest to oldest, so the first entry after (horse,
            // race day) is its latest earlier run and moveNext goes further back in time.
            bool more = results.seekAfter({horse, kRaceDate});
            // The count is what ends the walk. No horse code is compared, so with fewer than ten
            // earlier runs in the data the loop would go on into the next horse's rows.
            for (int n = 0; n < kEarlierRuns && more; ++n) {
                readAll(results, fields);
                races.seek({results.value(QStringLiteral("日付")),
                            results.value(QStringLiteral("場コード")),
                            results.value(QStringLiteral("レースＮＯ"))});
                readAll(races, raceFields);
                more = results.moveNext();
            }
            // The next runner is sought by date, venue, race and horse number, a key that fits 主キー
            // and not 馬キー.
            results.setIndex(QStringLiteral("主キー"));
        }
    }
    state.SetItemsProcessed(state.iterations() * kRunners);
}
BENCHMARK(BM_BareIndexedReads)->Unit(benchmark::kMicrosecond);

// The floor of the loader's own reads: the runner row and the earlier runs in one range read
// along 馬キー, each joined with its race row, every column read, nothing computed.
void BM_BareRangeReads(benchmark::State& state) {
    database();
    // Uses the loader's own column list, and is built before the loop so that preparing the reader
    // is not timed.
    const bench::BareRunReads reads(analysis::RunColumnsSql());
    const QString horseCode = QStringLiteral("馬コード");
    for (auto _ : state) {
        for (int horseNo = 1; horseNo <= kRunners; ++horseNo)
            reads.read(kRaceDate, kVenue, kRace, horseNo, horseCode);
    }
    state.SetItemsProcessed(state.iterations() * kRunners);
}
BENCHMARK(BM_BareRangeReads)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Gathers the time of each benchmark under its name, for the ratios below.
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A filter on the command line can leave the loader out. There is then nothing to compare and
    // no ratio is printed.
    const auto loader = reporter.times.find("BM_LoadRunnerHistory");
    if (loader != reporter.times.end()) {
        // Here "second" is the value of the map entry, a time in microseconds for one race, as the
        // benchmarks report in that unit. 2000 gives 500 races/s and 9000 runner calls/s. Changing
        // a benchmark's unit means changing the 1e6 too.
        std::printf("loader: %.0f races/s = %.0f runner calls/s\n", 1e6 / loader->second,
                    1e6 * kRunners / loader->second);
        // Both bare variants are optional in the same way. Adding 3 to the name skips "BM_" in the
        // printed text, and the ratio is the loader's time over the bare time, per race in both.
        for (const char* bare : {"BM_BareIndexedReads", "BM_BareRangeReads"}) {
            const auto found = reporter.times.find(bare);
            if (found != reporter.times.end() && found->second > 0) {
                std::printf("loader / %s: %.2f\n", bare + 3, loader->second / found->second);
            }
        }
    }
    benchmark::Shutdown();
    return 0;
}
