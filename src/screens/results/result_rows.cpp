/*
 * Loads one race in two queries that split its runners by 確定着順: other than 0 goes to the
 * finishers, 0 to the non-finishers, and a Null matches neither test. The fields are read by
 * position, so each SELECT list and the loop that copies it into a row struct must change
 * together.
 */
#include "screens/results/result_rows.h"

#include "platform/db/database.h"

namespace ta::screens::results {
namespace {

// 単勝オッズ is ten times the odds; the list shows it with one decimal, as text.
const QString kFinishers = QStringLiteral(
    "SELECT 競走成績.確定着順, 競走成績.枠番, 競走成績.馬番, 競走馬.馬名, 騎手.騎手名, "
    "競走成績.斤量, 競走成績.タイム, 着差.着差, 競走成績.馬体重, 競走成績.増減, 調教師.調教師名, "
    "競走成績.コーナー1, 競走成績.コーナー2, 競走成績.コーナー3, 競走成績.コーナー4, "
    "競走成績.３ハロン, "
    "CASE WHEN 競走成績.単勝オッズ IS NULL THEN NULL "
    "ELSE printf('%.1f', 競走成績.単勝オッズ / 10.0) END AS 単勝オッズ, "
    "競走成績.単勝人気, 異常区分.異常区分, 競走成績.騎手コード, 競走成績.馬コード, "
    "競走成績.調教師コード, 競走成績.場コード, 競走成績.日付, 競走成績.レースＮＯ AS レースNO, "
    "競走成績.タイム指数, 競走成績.出馬表印, 競走成績.本紙, 競走成績.４角位値取り, "
    "競走成績.前３ハロン, 競走成績.レコード指数 "
    "FROM 競走成績 "
    "INNER JOIN 異常区分 ON 異常区分.異常区分コード = 競走成績.異常区分コード "
    "INNER JOIN 調教師 ON 調教師.調教師コード = 競走成績.調教師コード "
    "INNER JOIN 騎手 ON 騎手.騎手コード = 競走成績.騎手コード "
    "INNER JOIN 競走馬 ON 競走馬.馬コード = 競走成績.馬コード "
    "INNER JOIN 着差 ON 着差.着差コード = 競走成績.着差コード "
    "WHERE 競走成績.日付 = ? AND 競走成績.場コード = ? AND 競走成績.レースＮＯ = ? "
    "AND 競走成績.確定着順 <> 0 "
    "ORDER BY 競走成績.確定着順, 競走成績.馬番");

// A shorter list than the finishers' one, so its positions differ: コーナー1 is field 8 here and 11
// there. 着差 is joined although no field of it is selected, so the join acts purely as a filter.
const QString kNonFinishers = QStringLiteral(
    "SELECT 競走成績.枠番, 競走成績.馬番, 競走馬.馬名, 騎手.騎手名, 競走成績.斤量, "
    "競走成績.馬体重, 競走成績.増減, 調教師.調教師名, "
    "競走成績.コーナー1, 競走成績.コーナー2, 競走成績.コーナー3, 競走成績.コーナー4, "
    "競走成績.３ハロン, "
    "CASE WHEN 競走成績.単勝オッズ IS NULL THEN NULL "
    "ELSE printf('%.1f', 競走成績.単勝オッズ / 10.0) END AS 単勝オッズ, "
    "競走成績.単勝人気, 異常区分.異常区分, 競走成績.騎手コード AS 騎手コード, "
    "競走成績.馬コード AS 馬コード, 競走成績.調教師コード AS 調教師コード "
    "FROM 競走成績 "
    "INNER JOIN 異常区分 ON 異常区分.異常区分コード = 競走成績.異常区分コード "
    "INNER JOIN 調教師 ON 調教師.調教師コード = 競走成績.調教師コード "
    "INNER JOIN 騎手 ON 騎手.騎手コード = 競走成績.騎手コード "
    "INNER JOIN 競走馬 ON 競走馬.馬コード = 競走成績.馬コード "
    "INNER JOIN 着差 ON 着差.着差コード = 競走成績.着差コード "
    "WHERE 競走成績.日付 = ? AND 競走成績.場コード = ? AND 競走成績.レースＮＯ = ? "
    "AND 競走成績.確定着順 = 0 "
    "ORDER BY 競走成績.馬番");

}  // namespace

RaceResultRows LoadRaceResultRows(db::Database& raceDb, int32_t date, int venueCode, int raceNo) {
    // The order follows the three placeholders of both statements: date, venue, race number.
    const QVariantList key{date, venueCode, raceNo};
    RaceResultRows rows;
    auto q = raceDb.query(kFinishers, key);
    while (q.next()) {
        FinisherRow r;
        r.finish = q.value(0), r.bracket = q.value(1), r.horseNo = q.value(2);
        r.horseName = q.value(3), r.jockeyName = q.value(4), r.weight = q.value(5);
        r.time = q.value(6), r.margin = q.value(7), r.bodyWeight = q.value(8);
        r.weightChange = q.value(9), r.trainerName = q.value(10);
        // Fields 11 to 14 are コーナー1 to コーナー4.
        for (int c = 0; c < 4; ++c) r.corners[c] = q.value(11 + c);
        // The odds arrive as text made in the SQL: 35 becomes "3.5", and a Null stays Null, where
        // printf alone would give "0.0".
        r.last3f = q.value(15), r.odds = q.value(16), r.popularity = q.value(17);
        r.abnormality = q.value(18), r.jockeyCode = q.value(19), r.horseCode = q.value(20);
        // Fields 22 to 24, the venue, date and race number, are skipped, as they only repeat the
        // key; タイム指数 is therefore field 25.
        r.trainerCode = q.value(21), r.timeIndex = q.value(25), r.cardMark = q.value(26);
        r.serviceMark = q.value(27), r.cornerPosition = q.value(28), r.first3f = q.value(29);
        r.recordIndex = q.value(30);
        rows.finishers.push_back(std::move(r));
    }
    auto n = raceDb.query(kNonFinishers, key);
    while (n.next()) {
        NonFinisherRow r;
        // 確定着順 is not selected here, being 0 for all of these rows, so the bracket comes first.
        r.bracket = n.value(0), r.horseNo = n.value(1), r.horseName = n.value(2);
        r.jockeyName = n.value(3), r.weight = n.value(4), r.bodyWeight = n.value(5);
        r.weightChange = n.value(6), r.trainerName = n.value(7);
        for (int c = 0; c < 4; ++c) r.corners[c] = n.value(8 + c);
        r.last3f = n.value(12), r.odds = n.value(13), r.popularity = n.value(14);
        r.abnormality = n.value(15), r.jockeyCode = n.value(16), r.horseCode = n.value(17);
        r.trainerCode = n.value(18);
        rows.nonFinishers.push_back(std::move(r));
    }
    return rows;
}

}  // namespace ta::screens::results
