/*
 * Lists the races in which a jockey or trainer had a runner, with one query for each kind and a
 * shared conversion. OpenPersonRuns binds the period's limits, opens the snapshot in the order
 * OrderOf chooses, and has PersonRunsOf read it by column name. Both queries take the same five
 * parameters in the same order and give 20 columns in matching positions, so one grid layout fits
 * both. They differ in whose code filters the rows and in which other person is named.
 */
#include "screens/profiles/person_runs.h"

#include "core/convert/field_value.h"
#include "screens/profiles/past_races.h"

namespace ta::screens::profiles {
namespace {

// MIN(馬番) is the query's one aggregate, so every other column of a race's row comes from
// the runner with the lowest horse number among the person's runners in that race.
const QString kRideListSelect = QStringLiteral(
    "SELECT 競馬場.競馬場 AS \"場名\", 競走成績.日付 AS \"日付\", "
    "競走成績.レースＮＯ AS \"レースＮＯ\", グレード.グレード AS \"ｸﾞﾚｰﾄﾞ\", "
    "出馬表.特別競走名 AS \"特別競走名\", 競走条件.競走条件 AS \"競走条件\", "
    "トラック.トラック AS \"ﾄﾗｯｸ\", 出馬表.距離 AS \"距離\", 出馬表.出走頭数 AS \"出走頭数\", "
    "競走馬.馬名 AS \"馬名\", ROUND(競走成績.斤量, 1) AS \"斤量\", 調教師.調教師名 AS "
    "\"調教師名\", "
    "競走成績.確定着順 AS \"確定着順\", 異常区分.異常区分 AS \"異常区分\", "
    "競走成績.単勝人気 AS \"単勝人気\", 競走成績.調教師コード AS \"調教師コード\", "
    "競走成績.馬コード AS \"馬コード\", 出馬表.トラック AS \"トラックコード\", "
    "出馬表.馬場状態 AS \"馬場状態\", MIN(競走成績.馬番) AS \"馬番\" "
    "FROM 出馬表 "
    "INNER JOIN 競馬場 ON 出馬表.場コード = 競馬場.競馬場コード "
    "INNER JOIN 競走条件 ON 出馬表.競走条件 = 競走条件.競走条件コード "
    "INNER JOIN トラック ON 出馬表.トラック = トラック.トラックコード "
    "INNER JOIN グレード ON 出馬表.グレード = グレード.グレードコード "
    "INNER JOIN 競走成績 ON 出馬表.日付 = 競走成績.日付 AND 出馬表.場コード = 競走成績.場コード "
    "AND 出馬表.レースＮＯ = 競走成績.レースＮＯ "
    "INNER JOIN 競走馬 ON 競走成績.馬コード = 競走馬.馬コード "
    "INNER JOIN 調教師 ON 競走成績.調教師コード = 調教師.調教師コード "
    "INNER JOIN 異常区分 ON 競走成績.異常区分コード = 異常区分.異常区分コード "
    "WHERE 競走成績.騎手コード = ? AND 競走成績.日付 > ? AND 競走成績.日付 <= ? "
    "AND (? = 0 OR 競走成績.重賞 = 1) AND (? = 0 OR 競走成績.確定着順 = 1) "
    "GROUP BY 競走成績.日付, 競走成績.場コード, 競走成績.レースＮＯ");

// The wins filter sits in WHERE and so acts before the grouping. If a trainer runs horses 3 and 9
// and 9 wins, the full list shows 3, the lowest number, while the wins list shows 9, the only row
// left in the group. Columns 12 and 16 hold the jockey here and the trainer in kRideListSelect; a
// column added to one query must be added to the other at the same place.
const QString kRunListSelect = QStringLiteral(
    "SELECT 競馬場.競馬場 AS \"場名\", 競走成績.日付 AS \"日付\", "
    "競走成績.レースＮＯ AS \"レースＮＯ\", グレード.グレード AS \"ｸﾞﾚｰﾄﾞ\", "
    "出馬表.特別競走名 AS \"特別競走名\", 競走条件.競走条件 AS \"競走条件\", "
    "トラック.トラック AS \"ﾄﾗｯｸ\", 出馬表.距離 AS \"距離\", 出馬表.出走頭数 AS \"出走頭数\", "
    "競走馬.馬名 AS \"馬名\", ROUND(競走成績.斤量, 1) AS \"斤量\", 騎手.騎手名 AS \"騎手名\", "
    "競走成績.確定着順 AS \"確定着順\", 異常区分.異常区分 AS \"異常区分\", "
    "競走成績.単勝人気 AS \"単勝人気\", 競走成績.騎手コード AS \"騎手コード\", "
    "競走成績.馬コード AS \"馬コード\", 出馬表.トラック AS \"トラックコード\", "
    "出馬表.馬場状態 AS \"馬場状態\", MIN(競走成績.馬番) AS \"馬番\" "
    "FROM 出馬表 "
    "INNER JOIN 競馬場 ON 出馬表.場コード = 競馬場.競馬場コード "
    "INNER JOIN 競走条件 ON 出馬表.競走条件 = 競走条件.競走条件コード "
    "INNER JOIN トラック ON 出馬表.トラック = トラック.トラックコード "
    "INNER JOIN グレード ON 出馬表.グレード = グレード.グレードコード "
    "INNER JOIN 競走成績 ON 出馬表.日付 = 競走成績.日付 AND 出馬表.場コード = 競走成績.場コード "
    "AND 出馬表.レースＮＯ = 競走成績.レースＮＯ "
    "INNER JOIN 競走馬 ON 競走成績.馬コード = 競走馬.馬コード "
    "INNER JOIN 調教師 ON 競走成績.調教師コード = 調教師.調教師コード "
    "INNER JOIN 騎手 ON 競走成績.騎手コード = 騎手.騎手コード "
    "INNER JOIN 異常区分 ON 競走成績.異常区分コード = 異常区分.異常区分コード "
    "WHERE 競走成績.調教師コード = ? AND 競走成績.日付 > ? AND 競走成績.日付 <= ? "
    "AND (? = 0 OR 競走成績.重賞 = 1) AND (? = 0 OR 競走成績.確定着順 = 1) "
    "GROUP BY 競走成績.日付, 競走成績.場コード, 競走成績.レースＮＯ");

int IntOf(const QVariant& value) {
    return static_cast<int>(core::WholeNumber(value).value_or(0));
}

// A trainer's order ignores the period: newest day first, then venue and race number ascending.
// The quoted names are aliases of the select; 場コード is not selected, so it is named by its table.
QString OrderOf(PersonKind kind, int period) {
    if (kind == PersonKind::Trainer)
        return QStringLiteral("\"日付\" DESC, 競走成績.場コード, \"レースＮＯ\"");
    // Graded wins read down a day in race order; every other list from the last race.
    return period == kGradedWins ? QStringLiteral("\"日付\" DESC, \"レースＮＯ\"")
                                 : QStringLiteral("\"日付\" DESC, \"レースＮＯ\" DESC");
}

}  // namespace

// `period` decides only the sort order, while `bounds` alone limits the rows, so both must
// describe the same period.
PersonRuns OpenPersonRuns(std::shared_ptr<db::Database> connection, PersonKind kind,
                          int32_t personCode, int period, const PeriodBounds& bounds) {
    PersonRuns list;
    list.connection = std::move(connection);
    list.rows = std::make_shared<db::Snapshot>();
    // The values follow the placeholders: person, excluded lower date, included upper date and two
    // flags. A flag of 0 makes its `? = 0` true and switches that filter off. A jockey's graded
    // wins bind the code, 0, the reference date, 1 and 1.
    list.rows->open(
        *list.connection, kind == PersonKind::Jockey ? kRideListSelect : kRunListSelect,
        {personCode, bounds.after, bounds.upTo, bounds.gradedOnly ? 1 : 0, bounds.winsOnly ? 1 : 0},
        OrderOf(kind, period));
    list.runs = PersonRunsOf(*list.rows);
    return list;
}

std::vector<PersonRun> PersonRunsOf(const db::Snapshot& rows) {
    const auto col = [&rows](const char* name) {
        return rows.columnIndex(QString::fromUtf8(name));
    };
    const int venue = col("場名"), date = col("日付"), raceNo = col("レースＮＯ"),
              finish = col("確定着順"), track = col("トラックコード"), distance = col("距離"),
              going = col("馬場状態"), field = col("出走頭数"), horse = col("馬コード"),
              jockey = col("騎手コード"), trainer = col("調教師コード");
    // Each query lacks one person code: 騎手コード in the jockey's list, 調教師コード in the trainer's. A
    // negative index marks the absent column and gives 0 instead of a read outside the row.
    const auto intAt = [&rows](int r, int c) { return c < 0 ? 0 : IntOf(rows.at(r, c)); };
    std::vector<PersonRun> runs;
    runs.reserve(static_cast<size_t>(rows.recordCount()));
    for (int r = 0; r < rows.recordCount(); ++r) {
        PersonRun run;
        // Read without the guard, as both queries give 場名.
        run.venueName = core::FieldText(rows.at(r, venue));
        run.date = intAt(r, date);
        run.raceNo = intAt(r, raceNo);
        run.finish = intAt(r, finish);
        run.trackCode = intAt(r, track);
        run.distance = intAt(r, distance);
        // This alias holds the going's code here, while the past-races query gives its name under
        // the same alias.
        run.goingCode = intAt(r, going);
        run.fieldSize = intAt(r, field);
        run.horseCode = intAt(r, horse);
        run.jockeyCode = intAt(r, jockey);
        run.trainerCode = intAt(r, trainer);
        runs.push_back(std::move(run));
    }
    return runs;
}

// Hides grid columns 16 to 20 for both kinds, which takes in the going code and the horse number
// as well as the persons' and horses' codes.
grid::CellGrid PersonRunsGrid(const db::Snapshot& rows) {
    return BoundRowsGrid(rows, kFirstPersonCodeColumn);
}

}  // namespace ta::screens::profiles
