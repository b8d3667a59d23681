// Race card builds per second for an 18-runner race whose runners have ten earlier runs
// each, against the bare indexed reads of the same rows (each runner's row and earlier runs
// joined with their race rows, its horse's row) in the same run. Prints the ratio. The bare
// reads of a card take one read snapshot, as a card's build does.

#include "bare_reads.h"

#include "analysis/history/history_loader.h"
#include "committed.h"
#include "core/context/context.h"
#include "core/context/read_snapshot.h"
#include "core/convert/dates.h"
#include "history_builder.h"
#include "platform/ui/scripted_messages.h"
#include "ratio_reporter.h"
#include "screens/racecard/card_build.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

using namespace ta;

constexpr screens::racecard::RaceKey kRace{20240407, 5, 11};
constexpr int kRunners = 18;
constexpr int kEarlierRuns = 10;
constexpr int kOtherHorses = 400;  // the rest of the tables, so the indexes are not trivial

test::HistoryDb& database() {
    static std::unique_ptr<test::HistoryDb> db = [] {
        auto made = std::make_unique<test::HistoryDb>();
        bench::WriteCommitted([&] {
            for (int h = 0; h < kRunners + kOtherHorses; ++h) {
                const int32_t horse = 1000 + h;
                test::AddRow(core::HorseTable, {{"馬コード", horse},
                                                {"馬名", QStringLiteral("ホース%1").arg(h)},
                                                {"馬記号コード", 0},
                                                {"父馬コード", 1},
                                                {"生年月日", 20200301}});
                if (h < kRunners)
                    made->run(horse, {.date = kRace.date,
                                      .raceNo = kRace.raceNo,
                                      .horseNo = h + 1,
                                      .bracket = 1 + h / 3,
                                      .fieldSize = kRunners,
                                      .jockey = 100 + h});
                QDate day = QDate(2024, 3, 24).addDays(-(h % 7));
                for (int n = 0; n < kEarlierRuns; ++n, day = day.addDays(-21 - 30 * (n == 4))) {
                    made->run(horse, {.date = core::YmdFromDate(day),
                                      .venue = 1 + (h + n) % 10,
                                      .raceNo = 1 + h % 12,
                                      .horseNo = 1 + h / 12 % 18,
                                      .distance = 1400 + 200 * (n % 4),
                                      .time = 1350 + n,
                                      .index = 5800 + 40 * n,
                                      .finish = 1 + (h + n) % 12,
                                      .popularity = 1 + n,
                                      .jockey = 100 + (h + n) % 30});
                }
            }
            // The mark rates of the race's category (no class, no head-count class), as every
            // imported folder has them: a card shows a missing row as a message.
            for (int rank = 1; rank <= 16; ++rank)
                test::AddRow(core::MainPickProbabilityTable, {{"条件区分", 0},
                                                              {"頭数区分", 0},
                                                              {"レース区分", 0},
                                                              {"出目", rank},
                                                              {"単勝率", 30 - rank},
                                                              {"連帯率", 50 - rank},
                                                              {"複勝率", 70 - rank}});
            test::AddRow(core::ResultSummaryTable, {{"日付", kRace.date},
                                                    {"場コード", kRace.venue},
                                                    {"レースＮＯ", kRace.raceNo},
                                                    {"対象区分1", 0}});
        });
        return made;
    }();
    return *db;
}

void BuildCard(benchmark::State& state, bool detailView) {
    database();
    ui::ScriptedMessages messages;
    screens::racecard::CardSettings settings;
    settings.detailView = detailView;
    // A build that shows nothing measures nothing: the runners must have their earlier runs.
    const auto first = screens::racecard::BuildRaceCard(kRace, settings, messages);
    if (first.runnerCount != kRunners || first.grids[0].text(1, 15).isEmpty() ||
        !messages.texts().isEmpty()) {
        state.SkipWithError("the card of the benchmark race is not filled");
        return;
    }
    for (auto _ : state) {
        const auto card = screens::racecard::BuildRaceCard(kRace, settings, messages);
        benchmark::DoNotOptimize(card.runnerCount);
    }
    state.SetItemsProcessed(state.iterations() * kRunners);
}
void BM_BuildRaceCard(benchmark::State& state) {
    BuildCard(state, false);
}
void BM_BuildRaceCardDetailed(benchmark::State& state) {
    BuildCard(state, true);
}
BENCHMARK(BM_BuildRaceCard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildRaceCardDetailed)->Unit(benchmark::kMicrosecond);

// The same rows read bare: the race row, and per runner its row and earlier runs with their
// race rows along 馬キー and its horse's row; every column read, nothing computed.
void BM_BareIndexedReads(benchmark::State& state) {
    database();
    const bench::BareRunReads reads(analysis::RunColumnsSql());
    db::TableCursor& horses = *core::HorseTable;
    const QString horseCode = QStringLiteral("馬コード");
    for (auto _ : state) {
        const core::ReadSnapshot snapshot;
        core::RaceCardTable->seek({kRace.date, kRace.venue, kRace.raceNo});
        for (int horseNo = 1; horseNo <= kRunners; ++horseNo) {
            reads.read(kRace.date, kRace.venue, kRace.raceNo, horseNo, horseCode);
            horses.seek({1000 + horseNo - 1});
            for (int f = 0; f < horses.fieldCount(); ++f) benchmark::DoNotOptimize(horses.value(f));
        }
    }
    state.SetItemsProcessed(state.iterations() * kRunners);
}
BENCHMARK(BM_BareIndexedReads)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto bare = reporter.times.find("BM_BareIndexedReads");
    for (const char* build : {"BM_BuildRaceCard", "BM_BuildRaceCardDetailed"}) {
        const auto found = reporter.times.find(build);
        if (found != reporter.times.end() && bare != reporter.times.end() && bare->second > 0)
            std::printf("%s / bare reads: %.2f\n", build + 3, found->second / bare->second);
    }
    benchmark::Shutdown();
    return 0;
}
