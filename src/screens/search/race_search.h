#pragma once
// The race search command as the window runs it: the statement from the form, the question
// when nothing was filled, the statement opened on a new read-only connection in the list's
// first order, and "対象データはありません" when it finds no race. The list that takes the
// rows is not opened here: the caller hands the fill over.

#include "screens/search/race_query.h"

#include <functional>
#include <memory>
#include <optional>

namespace ta::db {
class Database;
class Snapshot;
}  // namespace ta::db
namespace ta::ui {
class Messages;
}

namespace ta::screens::search {

// What the race list takes over: its statement (SqlText and its parameters, RaceListKind),
// the connection it re-sorts on (SearchConnection) and the open rows (RaceListRecordset).
struct RaceListFill {
    RaceListQuery query;
    std::shared_ptr<db::Database> connection;
    std::shared_ptr<db::Snapshot> rows;
};

// Opens the query in the list's first order on a connection of its own.
RaceListFill OpenRaceList(const RaceListQuery& query, std::shared_ptr<db::Database> connection);

struct RaceSearchSteps {
    CodeOfName codeOf;
    // A new read-only connection on the race database.
    std::function<std::shared_ptr<db::Database>()> connect;
    // The small wait window, shown (and yielded to) before the statement runs; closed here
    // only when no list opens.
    std::function<void()> showWait, closeWait;
};

struct RaceSearchOutcome {
    std::optional<RaceListFill> fill;  // rows found
    QString focus;                     // the box a refused value sends the focus to
};

// Shows the wait window, yields, opens the query on a new connection and keeps the rows
// when it found some; otherwise closes the wait window and says why nothing opens.
std::optional<RaceListFill> OpenRaceListOrSay(const RaceListQuery& query,
                                              const RaceSearchSteps& steps, ui::Messages& messages);

RaceSearchOutcome RunRaceSearch(const RaceCriteria& criteria, const RaceSearchSteps& steps,
                                ui::Messages& messages);

}  // namespace ta::screens::search
