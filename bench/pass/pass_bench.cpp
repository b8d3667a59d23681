// Races analysed per second over a test-made year (3,400 races of 16 runners, every runner
// with ten earlier runs), against the bare reads the pass needs (each runner's row and its
// earlier runs with their race rows, read once) in the same run. Prints the ratio and the
// peak memory of the process.

#include "analysis/pass/analysis_pass.h"
#include "analysis/pass/summary_store.h"
#include "bare_reads.h"
#include "committed.h"
#include "core/context/context.h"
#include "core/convert/dates.h"
#include "history_builder.h"
#include "platform/ui/scripted_messages.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <QDate>
#include <chrono>
#include <cstdio>
#include <memory>

namespace {

using namespace ta;

constexpr int kRacesPerYear = 3400;
constexpr int kRunners = 16;
// 3,400 races of 16 make 54,400 runs a year, so 4,400 horses run eleven times and the other 600
// ten times. One earlier year is thus enough to give every runner of the target year ten earlier
// runs.
constexpr int kHorses = 5000;     // each runs about eleven times a year
constexpr int kRacesPerDay = 36;  // three racecourses of twelve races
constexpr int kTargetYear = 2023;

struct Race {
    int32_t date;
    int venue;
    int raceNo;
};

// Turns a running number into a race key, the same on each call, so the fill and the bare reads
// agree without a stored list. Race days are Saturdays and Sundays from the first Saturday on. For
// 2023, j = 100 is day 2, 14 January, venue 3, race 5. The 95 days needed end in early December,
// inside the year.
Race RaceOf(int year, int j) {
    const QDate firstSaturday = [&] {
        QDate d(year, 1, 1);
        while (d.dayOfWeek() != Qt::Saturday) d = d.addDays(1);
        return d;
    }();
    const int day = j / kRacesPerDay;
    const QDate date = firstSaturday.addDays(day / 2 * 7 + day % 2);
    return {core::YmdFromDate(date), 1 + j % kRacesPerDay / 12, 1 + j % 12};
}

// Two years of races: the earlier one analysed already, the later one to analyse.
test::HistoryDb& database() {
    // Filled once for both benchmarks. They change nothing in the layout of races and runners, so
    // the second finds the same runs to read as the first.
    static std::unique_ptr<test::HistoryDb> made = [] {
        auto db = std::make_unique<test::HistoryDb>();
        bench::WriteCommitted([&] {
            // Covers each venue, track and distance that the races below use, so the lookups of
            // the pass find rows. A new distance or track in the race loop needs its values here
            // as well.
            for (int venue = 1; venue <= 3; ++venue) {
                for (int track : {11, 24}) {
                    for (int distance : {1200, 1600, 2000}) {
                        for (int group = 1; group <= 4; ++group)
                            db->paceValue(venue, track, distance, group, 12 - 4 * group);
                        for (int h = 1; h <= kRunners; ++h)
                            db->gateValue(venue, track, distance, h, h % 3 - 1);
                    }
                }
            }
            for (int category = 0; category <= 1; ++category) {
                // Gives both categories a row for each of the 44 class numbers from 11 to 54.
                for (int raceClass = 11; raceClass <= 54; ++raceClass) {
                    test::AddRow(core::QuinellaPatternTable, {{"条件区分", category},
                                                              {"頭数区分", 0},
                                                              {"レース区分", raceClass},
                                                              {"出目1", QStringLiteral("0102")},
                                                              {"出目2", QStringLiteral("0103")}});
                }
            }
            for (int year : {kTargetYear - 1, kTargetYear}) {
                for (int j = 0; j < kRacesPerYear; ++j) {
                    const Race r = RaceOf(year, j);
                    // Track and distance both depend on j % 3, so track 24 comes only with 1200,
                    // and track 11 with 1600 and 2000.
                    const int track = j % 3 == 0 ? 24 : 11;
                    const int distance = 1200 + 400 * (j % 3);
                    for (int s = 0; s < kRunners; ++s) {
                        // Numbers the runs of a year without gaps, so the 16 runners of a race are
                        // 16 different horses. A horse comes back after 5,000 runs, more than
                        // eight race days later, and so has no two runs on one day.
                        const int n = j * kRunners + s;
                        const int32_t horse = 100000 + n % kHorses;
                        // Finish and popularity are each a full set of 1 to 16 within a race,
                        // since s and 5 * s both take every remainder of 16. The margin is the
                        // finish less one, so the winner has 0.
                        db->run(horse, {.date = r.date,
                                        .venue = r.venue,
                                        .raceNo = r.raceNo,
                                        .horseNo = s + 1,
                                        .bracket = 1 + s / 2,
                                        .track = track,
                                        .distance = distance,
                                        .condition = j % 2 ? 5 : 703,
                                        .fieldSize = kRunners,
                                        .time = 1340 + (n * 7) % 40,
                                        .index = 5600 + (n * 37) % 900,
                                        .finish = 1 + (s + j) % kRunners,
                                        .popularity = 1 + (s * 5 + j) % kRunners,
                                        .odds = 30 + s * 10,
                                        .jockey = 1 + n % 60,
                                        .style = 10.0 + (n * 13) % 80,
                                        .styleCode = 1 + n % 4,
                                        .margin = (s + j) % kRunners});
                    }
                    // Written only for the races that are to be analysed.
                    if (year == kTargetYear)
                        analysis::WriteBaseTime({r.date, r.venue, r.raceNo}, 1345);
                }
            }
            // Marks both years as analysed. MarkTargetYearNew then clears the flag for the later
            // year alone, which leaves the earlier one as history.
            core::RaceDb->exec(QStringLiteral("UPDATE \"出馬表\" SET \"更新フラグ\" = 1"));
        });
        return db;
    }();
    return *made;
}

// Sets the target year back to not analysed. It has to run before every pass, or the second
// iteration would find its races already flagged. The bound is 20230000, below each date of 2023.
void MarkTargetYearNew() {
    core::RaceDb->exec(
        QStringLiteral("UPDATE \"出馬表\" SET \"更新フラグ\" = 0 WHERE \"日付\" >= ?1"),
        {kTargetYear * 10000});
}

// Carry the results out of the benchmarks to main. Each iteration overwrites them, so the printed
// figures are those of the last one, and a time still at 0 means that its benchmark did not run.
double g_passSeconds = 0;
double g_readSeconds = 0;
int g_messages = 0;

void BM_AnalyseYear(benchmark::State& state) {
    database();
    for (auto _ : state) {
        // Resetting the flags and making a new message recorder are kept out of the benchmark's
        // time. A recorder for each pass also keeps the message count from adding up over
        // iterations.
        state.PauseTiming();
        MarkTargetYearNew();
        ui::ScriptedMessages messages;
        state.ResumeTiming();
        // A second clock beside the benchmark's own, because main needs the plain seconds for its
        // ratio.
        const auto start = std::chrono::steady_clock::now();
        const analysis::AnalysisReport report = analysis::AnalyseRaces(messages);
        g_passSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // A pass that skipped races would look fast, so a count other than 3,400 marks the result
        // as an error.
        if (report.analysed != kRacesPerYear) state.SkipWithError("not every race was analysed");
        g_messages = static_cast<int>(messages.shown().size());
    }
    // The counter is multiplied by the iterations and divided by the time: two passes in 40 s give
    // 3400 * 2 / 40 = 170 races per second.
    state.counters["races_per_s"] =
        benchmark::Counter(kRacesPerYear, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_AnalyseYear)->Iterations(2)->Unit(benchmark::kSecond)->UseRealTime();

// The reads alone: every runner's row, then its horse's ten earlier runs in one range read,
// each with its race row, every column read.
void BM_BareReads(benchmark::State& state) {
    database();
    // The columns the loader takes from a runner row and its race row.
    const bench::BareRunReads reads(QStringLiteral(
        "SELECT r.\"日付\", r.\"場コード\", r.\"レースＮＯ\", r.\"馬番\", r.\"枠番\", "
        "r.\"馬コード\", "
        "r.\"騎手コード\", r.\"調教師コード\", r.\"確定着順\", r.\"入線着順\", r.\"着差\", "
        "r.\"斤量\", "
        "r.\"タイム\", r.\"タイム指数\", r.\"レコード指数\", r.\"異常区分コード\", r.\"単勝人気\", "
        "r.\"単勝オッズ\", r.\"馬体重\", r.\"３ハロン\", r.\"コーナー1\", r.\"コーナー2\", "
        "r.\"コーナー3\", r.\"コーナー4\", r.\"ブリンカー\", r.\"本紙\", r.\"出馬表印\", "
        "r.\"脚質\", "
        "r.\"脚質2\", c.\"トラック\", c.\"距離\", c.\"競走条件\", c.\"グレード\", c.\"競走種別\", "
        "c.\"競走記号\", c.\"重量種別\", c.\"特別競走名\", c.\"馬場状態\", c.\"出走頭数\", "
        "c.\"ペース\", "
        "c.\"1着馬コード\", c.\"2着馬コード\" "
        "FROM \"競走成績\" AS r LEFT JOIN \"出馬表\" AS c ON c.\"日付\" = r.\"日付\" "
        "AND c.\"場コード\" = r.\"場コード\" AND c.\"レースＮＯ\" = r.\"レースＮＯ\" "));
    // The reader above is built once, outside the loop. Its LEFT JOIN keeps a run even if it has
    // no race row, so no run drops out of the work.
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int j = 0; j < kRacesPerYear; ++j) {
            const Race r = RaceOf(kTargetYear, j);
            // The 5 is the position of 馬コード in the column list above, counted from 0. A column put
            // in before it shifts that position, and the number must follow.
            for (int h = 1; h <= kRunners; ++h) reads.read(r.date, r.venue, r.raceNo, h, 5);
        }
        g_readSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["races_per_s"] =
        benchmark::Counter(kRacesPerYear, benchmark::Counter::kIsIterationInvariantRate);
}
// Real time and two iterations, as for BM_AnalyseYear, so the two rates can be set side by side.
BENCHMARK(BM_BareReads)->Iterations(2)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Read after all benchmarks have finished. The value is the highest memory use of the whole
    // process, so it includes filling the database and the bare reads, not the pass alone.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Both benchmarks must have run; a filter that leaves one out would otherwise cause a division
    // by zero. A pass of 20 s against reads of 8 s prints a ratio of 2.50.
    if (g_passSeconds > 0 && g_readSeconds > 0) {
        std::printf("pass %.2f s (%.0f races/s), bare reads %.2f s: ratio %.2f\n", g_passSeconds,
                    kRacesPerYear / g_passSeconds, g_readSeconds, g_passSeconds / g_readSeconds);
    }
    // Linux gives ru_maxrss in KiB, so dividing by 1024 yields MiB; on a system that counts in
    // bytes the divisor would have to change.
    std::printf("messages during the pass: %d; peak memory %.1f MiB\n", g_messages,
                usage.ru_maxrss / 1024.0);
    return 0;
}
