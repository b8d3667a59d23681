// The two results readers on a made-up year of results (about 3,400 races and 47,000
// runners): records per second written into the databases, against reading and decoding
// the same files without writing, in the same run.

#include "core/context/context.h"
#include "core_data.h"
#include "import/readers/results_race_reader.h"
#include "import/readers/results_runner_reader.h"
#include "import/record_file.h"
#include "import_runs.h"
#include "platform/ui/scripted_messages.h"
#include "results_layouts.h"

#include <benchmark/benchmark.h>
#include <QDir>

namespace {

using namespace ta;
using test::records::ResultRace;
using test::records::ResultRunner;

// Saturdays and Sundays of one year, three racecourses a day, eleven races each.
struct YearOfResults {
    // Comes first among the members because the constructor body builds both file paths from it.
    test::OpenedContext context;
    QString races;
    QString runners;
    int64_t raceCount = 0;
    int64_t runnerCount = 0;

    // Appends each race and then its runners under one shared key. The runner import looks up its
    // races, so the two files must stay in step.
    YearOfResults() {
        QDir(context.path()).mkpath(QStringLiteral("Work"));
        races = QDir(context.path()).filePath(QStringLiteral("Work/QRV_SEI1.QD2"));
        runners = QDir(context.path()).filePath(QStringLiteral("Work/QRV_SEI2.QD2"));
        test::records::RecordFileWriter raceFile(races);
        test::records::RecordFileWriter runnerFile(runners);
        bench::ForEachRaceOfYear([&](const QString& racecourse, int date, int raceNo, int serial) {
            const test::records::ServiceRaceKey key{racecourse, date, raceNo};
            // The product is taken first, then the remainder, for 10 to 17 runners: serial 5 gives
            // 35 % 8 = 3, so 13.
            const int field = 10 + serial * 7 % 8;
            // Every race gets the same running orders. They name the horses 1 to 10, which the
            // smallest field of 10 still has; a smaller field would leave numbers without a
            // runner.
            raceFile.append(ResultRace(key)
                                .set(u"runners", field)
                                .set(u"progress1.point", 12)
                                .set(u"progress1.order", u"3,5(1.7.)8,2-4,(6.9.10.)")
                                .set(u"progress4.point", 4)
                                .set(u"progress4.order", u"(3.5.)1,7(8.2.)4,6,9,10")
                                .set(u"start1", u"(03)出遅れ1馬身半"));
            // The codes differ within a race, because at most 17 runners are spread over 12000,
            // 150 and 200 values. Across races they repeat, so horses, jockeys and trainers come
            // back during the year.
            for (int h = 1; h <= field; ++h)
                runnerFile.append(ResultRunner(key, h)
                                      .set(u"horse_code", 2010000 + (serial * 13 + h) % 12000)
                                      .set(u"jockey_code", 1000 + (serial + h) % 150)
                                      .set(u"trainer_code", 500 + (serial * 3 + h) % 200));
        });
        // Read after the last append, when the writers have counted every record.
        raceCount = raceFile.records();
        runnerCount = runnerFile.records();
    }
};

// Built on first use, ahead of the timed loops, and then shared by all four benchmarks.
YearOfResults& Year() {
    static YearOfResults year;
    return year;
}

void BM_DecodeRaceResults(benchmark::State& state) {
    YearOfResults& year = Year();
    ui::ScriptedMessages messages;
    for (auto _ : state) {
        // Adds up the sizes of the column lists built below, so that the work on each record feeds
        // one value the compiler must keep.
        int64_t columns = 0;
        import::RecordFile file(year.races, import::kResultRaceRecordLength);
        while (const auto bytes = file.next()) {
            const auto record = import::DecodeResultRace(*bytes);
            // The card part of the record is turned into a row as well. A record that fails either
            // step is left out of the column work, though the rate still counts all records of the
            // file.
            if (!record || !import::RaceCardRowFrom(record->card, messages)) continue;
            columns += import::PayoutColumns(*record).size() + import::LapColumns(*record).size() +
                       import::PrizeColumns(*record).size();
        }
        benchmark::DoNotOptimize(columns);
    }
    // Records of one pass times the passes made; the library divides this by the elapsed time.
    state.counters["records/s"] = benchmark::Counter(double(year.raceCount * state.iterations()),
                                                     benchmark::Counter::kIsRate);
}

void BM_DecodeRunnerResults(benchmark::State& state) {
    YearOfResults& year = Year();
    ui::ScriptedMessages messages;
    for (auto _ : state) {
        int64_t rows = 0;
        import::RecordFile file(year.runners, import::kResultRunnerRecordLength);
        while (const auto bytes = file.next()) {
            const auto record = import::DecodeResultRunner(*bytes);
            // The key is made first, and a runner without one is skipped before its row is built.
            if (!record || !import::RunnerKeyFrom(*record, messages)) continue;
            // The row itself is handed over, since counting rows alone would not oblige the
            // compiler to build it.
            benchmark::DoNotOptimize(import::ResultRunnerRowFrom(*record, messages));
            ++rows;
        }
        benchmark::DoNotOptimize(rows);
    }
    state.counters["records/s"] = benchmark::Counter(double(year.runnerCount * state.iterations()),
                                                     benchmark::Counter::kIsRate);
}

// Needs no stored races, unlike the runner import below.
void BM_ImportRaceResults(benchmark::State& state) {
    YearOfResults& year = Year();
    bench::RunRolledBack(state, import::ImportRaceResults, year.races,
                         import::FileKind::RaceResults, year.raceCount);
}

void BM_ImportRunnerResults(benchmark::State& state) {
    YearOfResults& year = Year();
    // The runners find their races: the race file is read and kept once.
    static const bool racesStored = [&year] {
        // Runs a single time, during the static's initialisation, so storing the races stays
        // outside the measured run.
        ui::ScriptedMessages messages;
        bench::WriteCommitted([&] {
            import::ImportRaceResults({year.races, QStringLiteral("QRV_SEI1.QD2"),
                                       import::FileKind::RaceResults, messages});
        });
        return true;
    }();
    benchmark::DoNotOptimize(racesStored);
    bench::RunRolledBack(state, import::ImportRunnerResults, year.runners,
                         import::FileKind::RunnerResults, year.runnerCount);
}

// Registration order is running order: the race import comes before the runner import, whose setup
// leaves the year's races in the databases.
BENCHMARK(BM_DecodeRaceResults)->Unit(benchmark::kMillisecond);
// The iteration counts of both imports are fixed, which bounds how often a whole year is written.
BENCHMARK(BM_ImportRaceResults)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DecodeRunnerResults)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportRunnerResults)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
