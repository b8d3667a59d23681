#pragma once
// The opened test context with helpers that add races, runners, rides and jockeys through
// the shared cursors.

#include "core/context/context.h"
#include "core_data.h"

#include <QVariant>
#include <utility>
#include <vector>

namespace ta::analysis::testing {

using Fields = std::vector<std::pair<QString, QVariant>>;

class AnalysisDb {
public:
    // Adds a row of fields put together at run time (ta::test::AddRow takes a fixed list).
    static void add(db::TableCursor& cursor, const Fields& fields);
    static qint64 count(db::Database& database, const QString& table);

    void addRaceCard(int32_t date, int venue, int raceNo, const Fields& more = {});
    // One result row of a race (the key plus the fields given).
    void addRunner(int32_t date, int venue, int raceNo, int horseNo, const Fields& more = {});
    // `rides` rides of the jockey on the date, the first `wins` of them won; each ride is a
    // runner of its own race, so any number fits.
    void addRides(int32_t jockey, int32_t date, int rides, int wins);
    void addJockey(int32_t jockey, const QVariant& birthDate);

private:
    test::OpenedContext m_context;
    int m_rideRace = 0;
};

}  // namespace ta::analysis::testing
