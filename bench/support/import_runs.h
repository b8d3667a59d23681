#pragma once
// What the readers' benchmarks share: the calendar of a made-up year of races, and a reader
// run inside the transactions the import driver holds, rolled back after each run.

#include "committed.h"
#include "core/context/context.h"
#include "import/reader.h"
#include "platform/db/database.h"
#include "platform/ui/scripted_messages.h"

#include <benchmark/benchmark.h>
#include <QDate>
#include <QFileInfo>
#include <QString>
#include <cstdint>
#include <memory>

namespace ta::bench {

// Calls race(racecourse, date, raceNo, serial) for every race of 2023: Saturdays and Sundays,
// three racecourses a day (in the service's numbering), eleven races each; serial counts the
// races from 0.
template <typename Race>
void ForEachRaceOfYear(Race race) {
    const char* venues[] = {"05", "06", "08", "09", "00", "02"};
    int serial = 0;
    for (QDate day(2023, 1, 7); day.year() == 2023;
         day = day.addDays(day.dayOfWeek() == 6 ? 1 : 6)) {
        const int date = day.year() * 10000 + day.month() * 100 + day.day();
        for (int v = 0; v < 3; ++v)
            for (int raceNo = 1; raceNo <= 11; ++raceNo, ++serial)
                race(QString::fromLatin1(venues[(v + day.month()) % 6]), date, raceNo, serial);
    }
}

// One file's reader inside the transactions the import driver holds, rolled back after each
// run (outside the timing) so that every run writes the same rows anew. Counts `records`
// per run as records/s.
inline void RunRolledBack(benchmark::State& state, const import::Reader& reader,
                          const QString& path, import::FileKind kind, int64_t records) {
    ui::ScriptedMessages messages;
    // The driver's pace hook: a yield now and then, never a stop.
    const import::PaceHook pace = [&messages] {
        messages.yield();
        return false;
    };
    for (auto _ : state) {
        auto race = std::make_unique<db::Transaction>(*core::RaceDb);
        auto system = std::make_unique<db::Transaction>(*core::SystemDb);
        const import::ReadResult result =
            reader({path, QFileInfo(path).fileName(), kind, messages, pace});
        if (!result.ok) state.SkipWithError(result.why.toStdString().c_str());
        state.PauseTiming();
        system.reset();
        race.reset();
        state.ResumeTiming();
    }
    state.counters["records/s"] =
        benchmark::Counter(double(records * state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace ta::bench
