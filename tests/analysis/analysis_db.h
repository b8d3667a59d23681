#pragma once
// A data folder with the three working files made from the real schema, the context opened
// on them, and small helpers that add rows through the shared cursors.

#include "core/context/context.h"

#include <QTemporaryDir>
#include <QVariant>
#include <utility>
#include <vector>

namespace ta::analysis::testing {

using Fields = std::vector<std::pair<QString, QVariant>>;

class AnalysisDb {
public:
    AnalysisDb();
    ~AnalysisDb();
    AnalysisDb(const AnalysisDb&) = delete;
    AnalysisDb& operator=(const AnalysisDb&) = delete;

    // Adds a row through the cursor; the cursor's position afterwards is not defined.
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
    QTemporaryDir m_dir;
    int m_rideRace = 0;
};

}  // namespace ta::analysis::testing
