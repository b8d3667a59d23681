/*
 * Runs a search from the form's values to open rows: build the statement, confirm an unfiltered
 * one, then show the wait window, connect and open. Each way of failing shows its own message and
 * returns no fill, and only a refused box also returns a focus.
 */
#include "screens/search/race_search.h"

#include "platform/db/database.h"
#include "platform/db/snapshot.h"
#include "platform/ui/messages.h"

namespace ta::screens::search {

RaceListFill OpenRaceList(const RaceListQuery& query, std::shared_ptr<db::Database> connection) {
    RaceListFill fill{query, std::move(connection), std::make_shared<db::Snapshot>()};
    // Uses fill.connection because the parameter was moved from above.
    fill.rows->open(*fill.connection, query.sql, query.params, RaceListFirstOrder());
    return fill;
}

RaceSearchOutcome RunRaceSearch(const RaceCriteria& criteria, const RaceSearchSteps& steps,
                                ui::Messages& messages) {
    const RaceQueryResult built = BuildRaceQuery(criteria, steps.codeOf);
    if (const auto* error = std::get_if<CriteriaError>(&built)) {
        messages.show(error->message);
        return {std::nullopt, error->focus};
    }
    const RaceListQuery& query = std::get<RaceListQuery>(built);
    // Declining returns an empty outcome, before the wait window or a connection exists.
    if (query.noCriteria && !messages.askOkCancel(QStringLiteral("全件表示してよろしいですか？")))
        return {};
    return {OpenRaceListOrSay(query, steps, messages), {}};
}

std::optional<RaceListFill> OpenRaceListOrSay(const RaceListQuery& query,
                                              const RaceSearchSteps& steps,
                                              ui::Messages& messages) {
    // Both steps are optional, and calling an empty std::function would throw.
    const auto closeWait = [&] {
        if (steps.closeWait) steps.closeWait();
    };
    if (steps.showWait) steps.showWait();
    messages.yield();
    try {
        // connect() runs inside the try, so a db::Error from connecting is reported like one from
        // the query.
        RaceListFill fill = OpenRaceList(query, steps.connect());
        if (fill.rows->recordCount() > 0) return fill;
    } catch (const db::Error& e) {
        // A database that cannot be read finds nothing; say why rather than nothing at all.
        closeWait();
        messages.show(e.userText());
        return std::nullopt;
    }
    closeWait();
    messages.show(QStringLiteral("対象データはありません"));
    return std::nullopt;
}

}  // namespace ta::screens::search
