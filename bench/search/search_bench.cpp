// A race search over a generated year of races: the search command as the window runs it
// (the statement from the form, a new read-only connection, the rows held for the list, in
// the list's first order) against the same statement and the same connection step through
// the storage layer alone, every column read. Both open their connection, as every fill
// does; the second pair runs on one open connection, to show the work past the key setup.

#include "core_data.h"
#include "search_races.h"
#include "season_model.h"

#include "platform/db/database.h"
#include "platform/db/snapshot.h"
#include "platform/ui/scripted_messages.h"
#include "screens/search/race_search.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cstdio>
#include <map>

namespace {

using namespace ta;
using namespace ta::screens::search;

// Seconds per iteration under a short name for each benchmark. The library may enter a function
// several times while it looks for an iteration count; each entry overwrites the last, so the
// final run is the one kept.
std::map<std::string, double> g_seconds;
int g_rows = 0;

// Held by pointer so that main can destroy it at a chosen moment instead of leaving it to static
// destruction.
std::unique_ptr<test::OpenedContext> g_year;

// Fills the databases on the first call and returns at once on later ones. Each benchmark calls it
// before its loop, so whichever runs first pays for it outside the timing.
void Year() {
    if (g_year) return;
    g_year = [] {
        auto context = std::make_unique<test::OpenedContext>();
        // The benchmarks open their connections through this connection string, so it has to be
        // built before any of them starts.
        core::BuildAdoConnectionString();
        test::search::AddCodeTables();
        const season::Season year = season::GenerateSeason({365, 1, 20240106});
        // One transaction spans the whole year, which spares a commit for each race. It must be
        // committed before the benchmarks run, because connections opened later do not see
        // uncommitted rows.
        db::Transaction writing(*core::RaceDb);
        for (const season::RaceDay& day : year.days) {
            for (const season::Race& r : day.races) {
                test::search::RaceRow row;
                row.date = r.date, row.venue = r.venue, row.raceNo = r.raceNo;
                row.meeting = r.meeting, row.day = r.day, row.track = r.track;
                row.distance = r.distance, row.runners = int(r.runs.size()), row.raceType = r.kind;
                row.condition = r.conditionCode, row.startTime = r.startTime;
                // Weather and going arrive as digit characters counted from '0' and are stored as
                // numbers from 1: '0' becomes 1 and '2' becomes 3.
                row.weather = 1 + (r.weather - '0'), row.going = 1 + (r.going - '0');
                // A race without a name keeps the default name of RaceRow.
                if (!r.name.isEmpty()) row.name = r.name;
                // A payout that is absent counts as 0 yen: with two places paid, the third place
                // column gets 0.
                const auto yen = [](const std::vector<season::Payout>& p, size_t i) {
                    return i < p.size() ? p[i].yen : 0;
                };
                row.win = yen(r.win, 0), row.bracket = yen(r.bracket, 0),
                row.quinella = yen(r.quinella, 0);
                for (size_t i = 0; i < 3; ++i)
                    row.place[i] = yen(r.place, i), row.wide[i] = yen(r.wide, i);
                test::search::AddRace(row);
            }
        }
        writing.commit();
        return context;
    }();
}

// Every turf race of the year, in the payouts layout.
RaceCriteria Criteria() {
    RaceCriteria c;
    c.year = QStringLiteral("2024");
    c.track = QStringLiteral("芝");
    c.layout = RaceListLayout::Payouts;
    return c;
}

// Turns the summed time of a run into the time of one iteration, so runs with different iteration
// counts can be compared.
void Record(benchmark::State& state, const char* name, double seconds) {
    g_seconds[name] = seconds / double(state.iterations());
}

void BM_SearchCommand(benchmark::State& state) {
    Year();
    ui::ScriptedMessages messages;
    // The second step opens a new connection on each search, which the bare side matches by
    // opening one in its own loop.
    RaceSearchSteps steps{
        SharedCursorCodes(), [] { return core::AdoConnectionString.open(); }, {}, {}};
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        RaceSearchOutcome out = RunRaceSearch(Criteria(), steps, messages);
        // The clock stops before the row count is read and before the outcome is destroyed, so
        // releasing the result is not in the printed figure.
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // A search that gives no fill reports 0 rows.
        g_rows = out.fill ? out.fill->rows->recordCount() : 0;
        benchmark::DoNotOptimize(out);
    }
    Record(state, "command", total);
}

// Adds the list's first sort order to the statement, so the database sorts here as it does for the
// list, and then reads every column.
void StepAll(db::Database& connection, const RaceListQuery& query) {
    auto q = connection.query(query.sql + QStringLiteral(" ORDER BY ") + RaceListFirstOrder(),
                              query.params);
    while (q.next())
        for (int c = 0; c < q.columnCount(); ++c) benchmark::DoNotOptimize(q.value(c));
}

// std::get throws if the criteria give anything but a query, so the comparison cannot go on
// without a statement.
RaceListQuery Query() {
    return std::get<RaceListQuery>(BuildRaceQuery(Criteria(), SharedCursorCodes()));
}

void BM_BareStatement(benchmark::State& state) {
    Year();
    // Built once outside the loop: making the statement counts for the command but not for the
    // bare side.
    const RaceListQuery query = Query();
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Opened after the clock starts, so connection setup is part of the figure, as in the
        // command. It closes at the end of the pass, after the time is taken.
        std::shared_ptr<db::Database> connection = core::AdoConnectionString.open();
        StepAll(*connection, query);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    Record(state, "bare", total);
}

void BM_ListOnOpenConnection(benchmark::State& state) {
    Year();
    std::shared_ptr<db::Database> connection = core::AdoConnectionString.open();
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The query is built anew in each pass and its cost belongs to the list; only the
        // connection is reused.
        RaceListFill fill = OpenRaceList(Query(), connection);
        benchmark::DoNotOptimize(fill);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    Record(state, "list", total);
}

// The counterpart of the list on an open connection: connection and statement are both ready,
// which leaves just running the query and reading its rows.
void BM_BareOnOpenConnection(benchmark::State& state) {
    Year();
    std::shared_ptr<db::Database> connection = core::AdoConnectionString.open();
    const RaceListQuery query = Query();
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        StepAll(*connection, query);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    Record(state, "bare-open", total);
}

// At least one second of measuring for each, to steady the ratios taken between them.
BENCHMARK(BM_SearchCommand)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_BareStatement)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ListOnOpenConnection)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_BareOnOpenConnection)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Looking up a missing name inserts 0, so a benchmark left out by a command-line filter reads
    // as 0 ms.
    const auto ms = [](const char* k) { return g_seconds[k] * 1000; };
    // Both divisors must be above zero; if either bare benchmark did not run, no ratio is printed.
    // With 60 ms for the command and 50 ms bare, the first ratio is 1.20.
    if (g_seconds["bare"] > 0 && g_seconds["bare-open"] > 0) {
        std::printf("%d races listed\n", g_rows);
        std::printf(
            "search command %.2f ms, bare statement %.2f ms: ratio %.2f (aim: within 1.2)\n",
            ms("command"), ms("bare"), g_seconds["command"] / g_seconds["bare"]);
        std::printf("on an open connection: list %.2f ms, bare %.2f ms: ratio %.2f\n", ms("list"),
                    ms("bare-open"), g_seconds["list"] / g_seconds["bare-open"]);
    }
    g_year.reset();  // the databases close before the statics go
    return 0;
}
