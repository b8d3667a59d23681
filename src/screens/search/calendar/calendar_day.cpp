/*
 * Answers a day click with up to two queries and builds the race list's statement for the same
 * day. Graded races are looked for first, and only a day without them is counted for other races.
 */
#include "screens/search/calendar/calendar_day.h"

#include "core/lookup/name_lookups.h"
#include "platform/db/database.h"
#include "platform/db/snapshot.h"

namespace ta::screens::search {

CalendarDay ReadCalendarDay(db::Database& connection, int32_t ymd) {
    CalendarDay day;
    day.graded = std::make_shared<db::Snapshot>();
    day.graded->open(
        connection,
        QStringLiteral("SELECT 日付, グレード, 場コード, レースＮＯ, 第ｎ回, 特別競走名, "
                       "競走種別, 競走条件, トラック, 距離 FROM 出馬表 "
                       "WHERE 日付 = ? AND グレード >= 1 AND グレード <= 3"),
        {ymd}, QStringLiteral("グレード, 場コード"));
    if (day.graded->recordCount() > 0) {
        day.hasRaces = 1;
        for (int i = 0; i < day.graded->recordCount(); ++i) {
            // Columns 5 and 1 are positions in the SELECT above, 特別競走名 and グレード, so changing its
            // order means changing these numbers.
            const QVariant name = day.graded->at(i, 5);
            day.toolTip += core::GradeNameFromCode(day.graded->at(i, 1)).toString() +
                           (name.isNull() ? QString() : name.toString()) + QStringLiteral(" ");
        }
        return day;
    }
    // Reached with an open but empty graded snapshot, which the caller still receives.
    const int races =
        connection.scalar(QStringLiteral("SELECT COUNT(*) FROM 出馬表 WHERE 日付 = ?"), {ymd})
            .toInt();
    day.hasRaces = races > 0 ? 1 : 0;
    day.toolTip = races > 0 ? QStringLiteral("開催あり") : QStringLiteral("開催なし");
    return day;
}

RaceListQuery CalendarListQuery(RaceListLayout layout, int32_t ymd) {
    RaceListQuery query;
    // The day is bound as a parameter, so params must hold exactly this one value.
    query.sql = RaceListSelect(layout) + QStringLiteral(" WHERE 出馬表.日付 = ?");
    query.params = {ymd};
    query.layout = layout;
    return query;
}

}  // namespace ta::screens::search
