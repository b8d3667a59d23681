// The two race-card readers on a made-up year of race cards (about 3,400 races and 47,000
// runners): records per second written into the databases, against reading and decoding
// the same files without writing, in the same run.

#include "card_layouts.h"
#include "core/context/context.h"
#include "core_data.h"
#include "import/readers/card_race_reader.h"
#include "import/readers/card_runner_reader.h"
#include "import/record_file.h"
#include "import_runs.h"
#include "platform/ui/scripted_messages.h"

#include <benchmark/benchmark.h>
#include <QDir>

namespace {

using namespace ta;
using test::records::CardRace;
using test::records::CardRunner;

// Saturdays and Sundays of one year, three racecourses a day, eleven races each.
struct YearOfCards {
    // Initialised before the constructor body runs, which needs its path for the two record files.
    test::OpenedContext context;
    QString races;
    QString runners;
    // Taken from the writers, so the rates count the records really in the files.
    int64_t raceCount = 0;
    int64_t runnerCount = 0;

    // Writes both files in one pass over the year, with the same key for a race and its runners,
    // so that each runner record has its race in the other file.
    YearOfCards() {
        QDir(context.path()).mkpath(QStringLiteral("Work"));
        races = QDir(context.path()).filePath(QStringLiteral("Work/QRV_DEN1.QD2"));
        runners = QDir(context.path()).filePath(QStringLiteral("Work/QRV_DEN2.QD2"));
        test::records::RecordFileWriter raceFile(races);
        test::records::RecordFileWriter runnerFile(runners);
        bench::ForEachRaceOfYear([&](const QString& racecourse, int date, int raceNo, int serial) {
            const test::records::ServiceRaceKey key{racecourse, date, raceNo};
            // Evaluated as (serial * 7) % 8, which gives fields of 10 to 17 runners: serial 3
            // gives 21 % 8 = 5, so 15 runners. Eight serials in a row take each size once, an
            // average of 13.5.
            const int field = 10 + serial * 7 % 8;
            raceFile.append(CardRace(key).set(u"runners", field));
            // A field is smaller than each of the moduli below, so no horse, jockey or trainer
            // comes twice in one race. Serial 2 with horse number 5 gives horse 2010031, jockey
            // 1007 and trainer 511.
            for (int h = 1; h <= field; ++h)
                runnerFile.append(CardRunner(key, h)
                                      .set(u"horse_code", 2010000 + (serial * 13 + h) % 12000)
                                      .set(u"jockey_code", 1000 + (serial + h) % 150)
                                      .set(u"trainer_code", 500 + (serial * 3 + h) % 200));
        });
        raceCount = raceFile.records();
        runnerCount = runnerFile.records();
    }
};

// The files are made on the first call and shared by the four benchmarks. Each calls this before
// its timed loop, so making them is not measured.
YearOfCards& Year() {
    static YearOfCards year;
    return year;
}

// Both files' records decoded and turned into rows, nothing written.
template <typename Decode, typename ToRow>
int64_t DecodeOnly(const QString& path, int length, Decode decode, ToRow toRow,
                   ui::Messages& messages) {
    // The count is returned so that the caller can hand it to DoNotOptimize, which keeps the
    // decoding from being removed.
    int64_t rows = 0;
    import::RecordFile file(path, length);
    // Ends when the file has no further record. A record that does not decode, or that yields no
    // row, is passed over without being counted.
    while (const auto bytes = file.next())
        if (const auto record = decode(*bytes))
            if (toRow(*record, messages)) ++rows;
    return rows;
}

// Each iteration opens the file anew and reads it to the end, so one iteration stands for the
// whole year of races.
void BM_DecodeRaceCards(benchmark::State& state) {
    YearOfCards& year = Year();
    ui::ScriptedMessages messages;
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeOnly(year.races, import::kRaceCardRaceLength,
                                            import::DecodeRaceCardRace, import::RaceCardRowFrom,
                                            messages));
    // kIsRate divides the total by the elapsed time: 3,400 races in 10 iterations are 34,000
    // records over the seconds taken.
    state.counters["records/s"] = benchmark::Counter(double(year.raceCount * state.iterations()),
                                                     benchmark::Counter::kIsRate);
}

void BM_DecodeCardRunners(benchmark::State& state) {
    YearOfCards& year = Year();
    ui::ScriptedMessages messages;
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeOnly(year.runners, import::kRaceCardRunnerLength,
                                            import::DecodeRaceCardRunner, import::CardRunnerRowFrom,
                                            messages));
    state.counters["records/s"] = benchmark::Counter(double(year.runnerCount * state.iterations()),
                                                     benchmark::Counter::kIsRate);
}

// Year() has to come first, as it opens the databases and writes the file that is read here.
void BM_ImportRaceCards(benchmark::State& state) {
    YearOfCards& year = Year();
    bench::RunRolledBack(state, import::ImportRaceCard, year.races, import::FileKind::RaceCard,
                         year.raceCount);
}

void BM_ImportCardRunners(benchmark::State& state) {
    YearOfCards& year = Year();
    // The runners find their races: the race file is read and kept once.
    static const bool racesStored = [&year] {
        // As the initialiser of a static, this runs once however often the benchmark function is
        // entered, and before the measured run starts.
        ui::ScriptedMessages messages;
        bench::WriteCommitted([&] {
            import::ImportRaceCard(
                {year.races, QStringLiteral("QRV_DEN1.QD2"), import::FileKind::RaceCard, messages});
        });
        return true;
    }();
    // Counts as a use of the flag, which exists only for its initialiser.
    benchmark::DoNotOptimize(racesStored);
    bench::RunRolledBack(state, import::ImportCardRunners, year.runners,
                         import::FileKind::CardRunners, year.runnerCount);
}

// Benchmarks run in the order they are registered. The race import stands before the runner import
// because the latter leaves the races stored, and a race import after it would meet rows already
// there.
BENCHMARK(BM_DecodeRaceCards)->Unit(benchmark::kMillisecond);
// A fixed count replaces the library's own search for an iteration count, which would repeat the
// whole import more often.
BENCHMARK(BM_ImportRaceCards)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DecodeCardRunners)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportCardRunners)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
