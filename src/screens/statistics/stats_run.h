#pragma once
// The statistics search command without its window: the entries through the questions to a
// statement, then the statement run on a new read-only connection while the small wait window
// shows. The result is a value; the caller hands it over to the statistics screen.

#include "stats_query.h"

#include "platform/ui/messages.h"

#include <functional>
#include <memory>
#include <optional>

namespace ta::db {
class Database;
class Snapshot;
}  // namespace ta::db

namespace ta::screens::statistics {

// The statement of a search, or the box to focus after a refusal (empty: leave the focus).
// Messages and questions have been shown; a cancelled question ends with neither.
struct StatsPrepared {
    std::optional<StatsQuery> query;
    QString focus;
};
StatsPrepared PrepareStatsSearch(const StatsSearchValues& values, const StatsLookups& lookups,
                                 QDate today, ui::Messages& messages);

// What a run that found rows hands over: the statement, the connection it ran on, the rows
// (client-side, all fetched) and the wait window, still shown, for the statistics screen to
// close while it opens.
struct StatsRun {
    StatsQuery query;
    std::shared_ptr<db::Database> connection;
    std::shared_ptr<db::Snapshot> rows;
    std::unique_ptr<ui::Progress> wait;
};

struct StatsRunHooks {
    // A new read-only connection on qmm.mdb (default: AdoConnectionString).
    std::function<std::shared_ptr<db::Database>()> openConnection;
    // Closes an open statistics screen before the query runs (it saves its layout).
    std::function<void()> closeScreen;
};

// Runs the statement: hourglass, the screen closed, the wait window shown and painted, the
// query. Nothing found: "対象データはありません", the wait window closed, no result. A failing
// connection or statement shows its error the same way.
std::optional<StatsRun> RunStatsQuery(const StatsQuery& query, const StatsRunHooks& hooks,
                                      ui::Messages& messages);

// Writes the statistics hand-over globals from a run: StatsSql, StatsCondition,
// StatsConditionParams, StatsHasPedigree, StatsSource (the query's), SearchConnection and
// StatsRecordset.
void HandOverStatsRun(const StatsRun& run);

}  // namespace ta::screens::statistics
