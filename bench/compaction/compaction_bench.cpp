// 最適化 of a data folder whose qmm.mdb holds 100,000 result rows (an eighth then deleted), against
// a bare VACUUM of the same file in the same run. The ratio is the price of the safe path: a
// checked copy through the temporary file, the renames, and closing and reopening the 47 cursors.

#include "data_folder.h"

#include "core/context/compaction.h"
#include "core/context/context.h"
#include "platform/ui/scripted_messages.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <memory>

namespace {

using namespace ta;

// Enough rows that rewriting the file dominates the timings rather than opening it.
constexpr int kResultRows = 100000;

struct Folder {
    // The members below are constructed before this body runs, so the data folder exists by the
    // time the databases open, although it is declared last. The rows go in under one transaction,
    // which spares a commit for each of them.
    Folder() {
        core::OpenSystemDatabase();
        core::OpenDatabases();
        db::Transaction tx(*core::RaceDb);
        db::TableCursor& results = *core::ResultTable;
        for (int i = 0; i < kResultRows; ++i) {
            results.addNew();
            // The four key values must differ from row to row. Venue, race and horse number
            // together repeat every 1,800 rows, but the date moves on every 1,000, so no key comes
            // twice. Row 12345 gets date 20000113, venue 9, race 6, horse 16. Dates are plain
            // counters and run past the end of a month.
            results.set(QStringLiteral("日付"), 20000101 + i / 1000);
            results.set(QStringLiteral("場コード"), 1 + i / 180 % 10);
            results.set(QStringLiteral("レースＮＯ"), 1 + i / 18 % 10);
            results.set(QStringLiteral("馬番"), 1 + i % 18);
            results.set(QStringLiteral("枠番"), 1 + i % 18 / 3);
            results.set(QStringLiteral("馬コード"), 1000000 + i % 7919);
            results.set(QStringLiteral("騎手コード"), 100 + i % 251);
            results.set(QStringLiteral("調教師コード"), 200 + i % 173);
            results.set(QStringLiteral("入線着順"), 1 + i % 18);
            results.set(QStringLiteral("確定着順"), 1 + i % 18);
            results.set(QStringLiteral("タイム"), 1100 + i % 700);
            results.set(QStringLiteral("タイム指数"), 5000 + i % 3000);
            results.set(QStringLiteral("斤量"), 55.0 + i % 5);
            results.set(QStringLiteral("馬体重"), 420 + i % 80);
            results.set(QStringLiteral("単勝オッズ"), 15 + i % 900);
            results.set(QStringLiteral("着差コード"), QStringLiteral(" 34"));
            results.set(QStringLiteral("増減"), QStringLiteral(" +4"));
            for (int c = 1; c <= 4; ++c)
                results.set(QStringLiteral("コーナー%1").arg(c), 1 + (i + c) % 18);
            results.update();
        }
        tx.commit();
        // Takes out the rows whose i % 18 is 16 or 17, 11,110 of them spread over the whole table,
        // so that both kinds of rewrite have space to reclaim.
        core::RaceDb->exec(QStringLiteral("DELETE FROM \"競走成績\" WHERE \"馬番\" > ?"), {16});
    }
    test::DataFolder folder;
    ui::ScriptedMessages messages;
};

// Built on the first call and shared by the three benchmarks, so each one works on the file as the
// run before left it.
Folder& sharedFolder() {
    static Folder folder;
    return folder;
}

double compactOnce() {
    QElapsedTimer t;
    t.start();
    core::最適化(sharedFolder().messages);
    return t.nsecsElapsed() / 1e9;
}

// Times a VACUUM on a connection of its own. The program's shared connections are closed first,
// because VACUUM needs the file free of other users' locks, and they are reopened after the clock
// is read, so neither step counts.
double vacuumOnce() {
    Folder& f = sharedFolder();
    core::CloseDatabases();
    QElapsedTimer t;
    t.start();
    {
        // The inner block closes this connection before the time is taken: opening with the
        // password, the VACUUM and the close are all in the figure, and the file is released
        // before the shared databases reopen.
        db::Database qmm;
        qmm.open(f.folder.filePath(core::DbFile::Race), f.folder.password(core::DbFile::Race));
        qmm.exec(QStringLiteral("VACUUM"));
    }
    const double seconds = t.nsecsElapsed() / 1e9;
    // Puts back the state that compactOnce and the next CloseDatabases start from, in the same
    // order as in Folder.
    core::OpenSystemDatabase();
    core::OpenDatabases();
    return seconds;
}

void BM_Compaction(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(compactOnce());
}
BENCHMARK(BM_Compaction)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BareVacuum(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(vacuumOnce());
}
BENCHMARK(BM_BareVacuum)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Both on the same file, alternating, with the ratio of their totals as a counter.
void BM_CompactionOverVacuum(benchmark::State& state) {
    double compaction = 0, vacuum = 0;
    for (auto _ : state) {
        compaction += compactOnce();
        vacuum += vacuumOnce();
        state.SetIterationTime(compaction + vacuum);
    }
    // Mean per iteration in milliseconds: 6 s in total over 3 iterations gives 2000.
    state.counters["compaction_ms"] = 1000 * compaction / state.iterations();
    state.counters["vacuum_ms"] = 1000 * vacuum / state.iterations();
    state.counters["ratio"] = compaction / vacuum;
}
BENCHMARK(BM_CompactionOverVacuum)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
