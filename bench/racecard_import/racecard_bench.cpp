// The two race-card readers on a made-up year of race cards (about 3,400 races and 47,000
// runners): records per second written into the databases, against reading and decoding
// the same files without writing, in the same run.

#include "card_layouts.h"
#include "core/context/context.h"
#include "core_data.h"
#include "import/readers/card_race_reader.h"
#include "import/readers/card_runner_reader.h"
#include "import/record_file.h"
#include "platform/db/database.h"
#include "platform/ui/scripted_messages.h"

#include <QDate>
#include <QDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

using namespace ta;
using test::records::CardRace;
using test::records::CardRunner;

// Saturdays and Sundays of one year, three racecourses a day, eleven races each.
struct YearOfCards {
    test::OpenedContext context;
    QString races;
    QString runners;
    int64_t raceCount = 0;
    int64_t runnerCount = 0;

    YearOfCards() {
        QDir(context.path()).mkpath(QStringLiteral("Work"));
        races = QDir(context.path()).filePath(QStringLiteral("Work/QRV_DEN1.QD2"));
        runners = QDir(context.path()).filePath(QStringLiteral("Work/QRV_DEN2.QD2"));
        test::records::RecordFileWriter raceFile(races);
        test::records::RecordFileWriter runnerFile(runners);
        const char* venues[] = {"05", "06", "08", "09", "00", "02"};
        int serial = 0;
        for (QDate day(2023, 1, 7); day.year() == 2023; day = day.addDays(day.dayOfWeek() == 6 ? 1 : 6)) {
            const int date = day.year() * 10000 + day.month() * 100 + day.day();
            for (int v = 0; v < 3; ++v) {
                for (int raceNo = 1; raceNo <= 11; ++raceNo, ++serial) {
                    const test::records::ServiceRaceKey key{QString::fromLatin1(venues[(v + day.month()) % 6]),
                                                            date, raceNo};
                    const int field = 10 + serial * 7 % 8;
                    raceFile.append(CardRace(key).set(u"runners", field));
                    for (int h = 1; h <= field; ++h)
                        runnerFile.append(CardRunner(key, h)
                                              .set(u"horse_code", 2010000 + (serial * 13 + h) % 12000)
                                              .set(u"jockey_code", 1000 + (serial + h) % 150)
                                              .set(u"trainer_code", 500 + (serial * 3 + h) % 200));
                }
            }
        }
        raceCount = raceFile.records();
        runnerCount = runnerFile.records();
    }
};

YearOfCards& Year() {
    static YearOfCards year;
    return year;
}

// Both files' records decoded and turned into rows, nothing written.
template <typename Decode, typename ToRow>
int64_t DecodeOnly(const QString& path, int length, Decode decode, ToRow toRow, ui::Messages& messages) {
    int64_t rows = 0;
    import::RecordFile file(path, length);
    while (const auto bytes = file.next())
        if (const auto record = decode(*bytes))
            if (toRow(*record, messages)) ++rows;
    return rows;
}

void BM_DecodeRaceCards(benchmark::State& state) {
    YearOfCards& year = Year();
    ui::ScriptedMessages messages;
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeOnly(year.races, import::kRaceCardRaceLength,
                                            import::DecodeRaceCardRace, import::RaceCardRowFrom, messages));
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

// One file's reader inside the transactions the import driver holds, rolled back after each
// run (outside the timing) so that every run writes new rows.
void RunRolledBack(benchmark::State& state, const import::Reader& reader, const QString& path,
                   import::FileKind kind, int64_t records) {
    ui::ScriptedMessages messages;
    for (auto _ : state) {
        auto race = std::make_unique<db::Transaction>(*core::RaceDb);
        auto system = std::make_unique<db::Transaction>(*core::SystemDb);
        const import::ReadResult result = reader({path, QFileInfo(path).fileName(), kind, messages});
        if (!result.ok) state.SkipWithError(result.why.toStdString().c_str());
        state.PauseTiming();
        system.reset();
        race.reset();
        state.ResumeTiming();
    }
    state.counters["records/s"] =
        benchmark::Counter(double(records * state.iterations()), benchmark::Counter::kIsRate);
}

void BM_ImportRaceCards(benchmark::State& state) {
    YearOfCards& year = Year();
    RunRolledBack(state, import::ImportRaceCard, year.races, import::FileKind::RaceCard, year.raceCount);
}

void BM_ImportCardRunners(benchmark::State& state) {
    YearOfCards& year = Year();
    // The runners find their races: the race file is read and kept once.
    static const bool racesStored = [&year] {
        ui::ScriptedMessages messages;
        db::Transaction race(*core::RaceDb);
        db::Transaction system(*core::SystemDb);
        import::ImportRaceCard({year.races, QStringLiteral("QRV_DEN1.QD2"), import::FileKind::RaceCard, messages});
        system.commit();
        race.commit();
        return true;
    }();
    benchmark::DoNotOptimize(racesStored);
    RunRolledBack(state, import::ImportCardRunners, year.runners, import::FileKind::CardRunners,
                  year.runnerCount);
}

BENCHMARK(BM_DecodeRaceCards)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportRaceCards)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DecodeCardRunners)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportCardRunners)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
