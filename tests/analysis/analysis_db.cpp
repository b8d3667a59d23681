/*
 * Fills the test tables through the shared cursors, one added and updated row at a time. The race,
 * runner and jockey helpers build a list of field names and values and hand it to one common
 * writer. Rides are written as runners, numbered by a counter that the object keeps between calls.
 */
#include "analysis_db.h"

namespace ta::analysis::testing {

void AnalysisDb::add(db::TableCursor& cursor, const Fields& fields) {
    cursor.addNew();
    for (const auto& [name, value] : fields) cursor.set(name, value);
    cursor.update();
}

qint64 AnalysisDb::count(db::Database& database, const QString& table) {
    return database.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + db::Database::quoted(table))
        .toLongLong();
}

void AnalysisDb::addRaceCard(int32_t date, int venue, int raceNo, const Fields& more) {
    Fields fields{{QStringLiteral("日付"), date},
                  {QStringLiteral("場コード"), venue},
                  {QStringLiteral("レースＮＯ"), raceNo}};
    // Fields are set in list order, so the extra ones come after the key.
    fields.insert(fields.end(), more.begin(), more.end());
    add(*core::RaceCardTable, fields);
}

void AnalysisDb::addRunner(int32_t date, int venue, int raceNo, int horseNo, const Fields& more) {
    Fields fields{{QStringLiteral("日付"), date},
                  {QStringLiteral("場コード"), venue},
                  {QStringLiteral("レースＮＯ"), raceNo},
                  {QStringLiteral("馬番"), horseNo}};
    fields.insert(fields.end(), more.begin(), more.end());
    add(*core::ResultTable, fields);
}

void AnalysisDb::addRides(int32_t jockey, int32_t date, int rides, int wins) {
    for (int n = 0; n < rides; ++n) {
        // Venue and race number spread the rides over races of their own.
        const int race = m_rideRace++;
        // Ride 0 goes to venue 1, race 1, and ride 250 to venue 2, race 1. Venue and race repeat
        // only after 62,500 rides, so separate calls on one date do not share a race.
        addRunner(date, 1 + race / 250 % 250, 1 + race % 250, 1,
                  {{QStringLiteral("騎手コード"), jockey},
                   {QStringLiteral("確定着順"), n < wins ? 1 : 5}});
    }
}

void AnalysisDb::addJockey(int32_t jockey, const QVariant& birthDate) {
    add(*core::JockeyTable, {{QStringLiteral("騎手コード"), jockey},
                             {QStringLiteral("騎手名"), QStringLiteral("騎手%1").arg(jockey)},
                             {QStringLiteral("生年月日"), birthDate}});
}

}  // namespace ta::analysis::testing
