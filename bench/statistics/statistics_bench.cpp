// The statistics search over a generated season: the whole run (statement built from the
// window's values, a new read-only connection, every row fetched into the client-side result)
// against the same statement stepped through the storage layer alone, reading every field.
// Then the fourteen tables of the statistics screen over the rows of a year's broad search
// against their bare work: one venue lookup and one race-card seek per listed run, and one
// pass over the listed rows counting the thirteen grouping fields (bare_counts.h).
// Best of five each, the ratio, and the resident size the first run of each adds at its peak
// (the statistics run goes first, on a heap the other has not grown).
//   statistics_bench [days] [seed]      (TA_PLAN=1 also prints each query plan)

#include "bare_counts.h"
#include "peak_memory.h"
#include "season_archives.h"
#include "season_run.h"

#include "core/context/context.h"
#include "platform/db/snapshot.h"
#include "platform/ui/scripted_messages.h"
#include "screens/statistics/stats_counts.h"
#include "screens/statistics/stats_rates.h"
#include "screens/statistics/stats_run.h"
#include "screens/statistics/stats_screen.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using namespace ta;
using namespace ta::screens::statistics;

struct Timing {
    double best = 1e9;
    double peakMb = 0;
    long long rows = 0;
};

Timing Measure(const std::function<long long()>& work) {
    Timing t;
    for (int i = 0; i < 5; ++i) {
        const double before = bench::CurrentMb();
        bench::ResetPeak();
        QElapsedTimer timer;
        timer.start();
        t.rows = work();
        t.best = std::min(t.best, timer.nsecsElapsed() / 1e9);
        if (i == 0) t.peakMb = bench::PeakMb() - before;  // later runs reuse the freed heap
    }
    return t;
}

void Compare(const char* what, const StatsSearchValues& values) {
    ui::ScriptedMessages messages;
    const StatsPrepared prepared =
        PrepareStatsSearch(values, SharedCursorLookups(), QDate(2024, 6, 1), messages);
    if (!prepared.query) {
        std::printf("%s: refused\n", what);
        return;
    }
    const QString sql = prepared.query->sql;
    if (qEnvironmentVariableIsSet("TA_PLAN")) {
        auto db = core::AdoConnectionString.open();
        auto plan = db->query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
        while (plan.next()) std::printf("    %s\n", qPrintable(plan.value(3).toString()));
    }
    const Timing run = Measure([&] {
        ui::ScriptedMessages m;
        const StatsPrepared p =
            PrepareStatsSearch(values, SharedCursorLookups(), QDate(2024, 6, 1), m);
        auto r = RunStatsQuery(*p.query, {}, m);
        return r ? static_cast<long long>(r->rows->recordCount()) : 0LL;
    });
    const Timing bare = Measure([&] {
        auto db = core::AdoConnectionString.open();
        auto q = db->query(sql);
        long long n = 0;
        std::vector<std::vector<QVariant>> rows;
        while (q.next()) {
            std::vector<QVariant> row(q.columnCount());
            for (int c = 0; c < int(row.size()); ++c) row[c] = q.value(c);
            rows.push_back(std::move(row));
            ++n;
        }
        return n;
    });
    std::printf("%s: %lld rows\n", what, run.rows);
    std::printf("  storage layer alone  %8.3f s  peak +%7.1f MB\n", bare.best, bare.peakMb);
    std::printf("  statistics run       %8.3f s  peak +%7.1f MB\n", run.best, run.peakMb);
    std::printf("  run / storage layer = %.2f   (aim: within 1.2)\n\n", run.best / bare.best);
}

void CompareTables(const char* what, const StatsSearchValues& values) {
    ui::ScriptedMessages messages;
    const StatsPrepared prepared =
        PrepareStatsSearch(values, SharedCursorLookups(), QDate(2024, 6, 1), messages);
    if (!prepared.query) return;
    auto run = RunStatsQuery(*prepared.query, {}, messages);
    if (!run) return;
    const db::Snapshot& rows = *run->rows;
    const StatsQuery& q = run->query;
    const bool pedigree = q.hasPedigree != 0;
    const StatsGates gates = StandardStatsGates();
    // The one read must give every table as its own grouped count does, on this year too.
    bool same = true;
    {
        const AllCountRows counts =
            ReadAllCountRows(*core::RaceDb, pedigree, q.condition, q.params);
        for (size_t i = 0; i < CountTables().size(); ++i) {
            const CountTable& t = CountTables()[i];
            const std::vector<CountRow> own =
                ReadCountRows(*core::RaceDb, t, CountTableSql(t, pedigree, q.condition), q.params);
            same = same && own.size() == counts[i].size();
            for (size_t r = 0; same && r < own.size(); ++r)
                same = own[r].key == counts[i][r].key && own[r].count == counts[i][r].count;
        }
    }
    const Timing tables = Measure([&] {
        long long cells = 0;
        const HitRateBuild rates = BuildHitRates(rows, gates.venueCode, RaceCardPayouts());
        if (rates.grid) cells += rates.grid->rows();
        const AllCountRows counts =
            ReadAllCountRows(*core::RaceDb, pedigree, q.condition, q.params);
        for (size_t i = 0; i < CountTables().size(); ++i)
            cells += CountTableGrid(CountTables()[i], counts[i], rows.recordCount()).rows();
        return cells;
    });
    const Timing bare = Measure([&] {
        long long n = 0;
        const int venue = rows.columnIndex(QStringLiteral("場名"));
        const int date = rows.columnIndex(QStringLiteral("日付"));
        const int race = rows.columnIndex(QStringLiteral("レースＮＯ"));
        for (int r = 0; r < rows.recordCount(); ++r) {
            const int code = gates.venueCode(rows.at(r, venue).toString());
            if (core::RaceCardTable->seek({rows.at(r, date), code, rows.at(r, race)}))
                n += core::RaceCardTable->value(QStringLiteral("単勝馬番1")).toInt() > 0;
        }
        return n + bench::BareCountScan(rows);
    });
    std::printf("%s: 14 tables over %d listed runs\n", what, rows.recordCount());
    std::printf("  bare seeks and count   %8.3f s\n", bare.best);
    std::printf("  the screen's tables    %8.3f s\n", tables.best);
    std::printf("  tables / bare = %.2f   (aim: within 1.5)\n", tables.best / bare.best);
    std::printf("  count tables equal to their grouped counts: %s\n\n", same ? "yes" : "NO");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int days = argc > 1 ? std::atoi(argv[1]) : 365;
    const uint32_t seed = argc > 2 ? uint32_t(std::atoi(argv[2])) : 1;
    QTemporaryDir root;
    const QString archives = root.filePath(QStringLiteral("archives"));
    season::WriteSeasonArchives(season::GenerateSeason({days, seed, 20240106}), archives);
    season_run::OpenedDataFolder folder(root.filePath(QStringLiteral("data")));
    core::BuildAdoConnectionString();
    {
        ui::ScriptedMessages messages;
        const auto r =
            season_run::ImportArchives(archives, season_run::ArchivesIn(archives), messages, false);
        if (r.report.outcome != import::ImportOutcome::Finished) {
            std::fprintf(stderr, "statistics_bench: the import did not finish\n");
            return 1;
        }
    }
    std::printf("%d days imported\n", days);
    StatsSearchValues broad;  // every central run from 1000 m on
    broad.hani2 = true;
    broad.kyori = QStringLiteral("1000");
    Compare("plain form, central runs from 1000 m", broad);
    CompareTables("plain form, central runs from 1000 m", broad);
    StatsSearchValues pedigree;  // the pedigree joins over every central run of a horse up to 20
    pedigree.HANI11 = true;
    pedigree.BAREI2 = QStringLiteral("20");
    Compare("pedigree form, central runs, age up to 20", pedigree);
    StatsSearchValues change;  // the registered functions on every row
    change.HANI13 = true;
    change.ZOU1 = QStringLiteral("-30");
    change.ZOU2 = QStringLiteral("30");
    Compare("weight change -30 to 30", change);
    return 0;
}
