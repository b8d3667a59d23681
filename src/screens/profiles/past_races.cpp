/*
 * Reads a horse's runs up to a date with one joined query into a snapshot, then serves that
 * snapshot in two forms: PastRun values for calculation and a cell grid for display. OpenPastRaces
 * fills the snapshot and converts it at once, so run i and snapshot row i are the same race, and
 * the grid shows it in row i + 1. Values are found by the aliases in the query, so the select list
 * and PastRunsOf must change together.
 */
#include "screens/profiles/past_races.h"

#include "core/convert/field_value.h"

namespace ta::screens::profiles {
namespace {

// Every column but the key is the same on each row of its group, so the grouping keeps one
// row per run; the horse and the date are group columns, so they filter before grouping.
const QString kPastRacesSelect = QStringLiteral(
    "SELECT 競馬場.競馬場 AS \"場名\", 出馬表.日付 AS \"日付\", 出馬表.レースＮＯ AS \"ﾚｰｽNO\", "
    "ブリンカー.ブリンカー AS \"ﾌﾞﾘﾝｶｰ\", 出馬表.特別競走名 AS \"特別競走名\", "
    "競走条件.競走条件 AS \"競走条件\", トラック.トラック AS \"ﾄﾗｯｸ\", 出馬表.距離 AS \"距離\", "
    "馬場状態.馬場状態 AS \"馬場状態\", 天候.天候 AS \"天候\", 騎手.騎手名 AS \"騎手名\", "
    "ROUND(競走成績.斤量, 1) AS \"斤量\", 競走成績.馬体重 AS \"馬体重\", 競走成績.タイム AS "
    "\"ﾀｲﾑ\", "
    "競走成績.確定着順 AS \"確定着順\", 異常区分.異常区分 AS \"異常区分\", "
    "競走成績.単勝人気 AS \"単勝人気\", "
    "CASE WHEN 競走成績.単勝オッズ IS NULL THEN NULL "
    "ELSE printf('%.1f', 競走成績.単勝オッズ / 10.0) END AS \"単勝ｵｯｽﾞ\", "
    "競走成績.コーナー1 AS \"1角\", 競走成績.コーナー2 AS \"2角\", "
    "競走成績.コーナー3 AS \"3角\", 競走成績.コーナー4 AS \"4角\", "
    "競走成績.前３ハロン AS \"T3F\", 競走成績.３ハロン AS \"L3F\", "
    "競走成績.タイム指数 / 100.0 AS \"TFM指数\", 競走成績.レコード指数 AS \"QRV指数\", "
    "競走成績.馬コード AS \"馬コード\", 競走成績.騎手コード AS \"騎手コード\", "
    "出馬表.トラック AS \"トラックコード\", 競走成績.馬番 AS \"馬番\" "
    "FROM 出馬表 "
    "INNER JOIN 競馬場 ON 出馬表.場コード = 競馬場.競馬場コード "
    "INNER JOIN 競走種別 ON 出馬表.競走種別 = 競走種別.競走種別コード "
    "INNER JOIN 競走記号 ON 出馬表.競走記号 = 競走記号.競走記号コード "
    "INNER JOIN 競走条件 ON 出馬表.競走条件 = 競走条件.競走条件コード "
    "INNER JOIN 重量種別 ON 出馬表.重量種別 = 重量種別.重量種別コード "
    "INNER JOIN トラック ON 出馬表.トラック = トラック.トラックコード "
    "INNER JOIN 馬場状態 ON 出馬表.馬場状態 = 馬場状態.馬場状態コード "
    "INNER JOIN 天候 ON 出馬表.天候 = 天候.天候コード "
    "INNER JOIN グレード ON 出馬表.グレード = グレード.グレードコード "
    "INNER JOIN 競走成績 ON 出馬表.日付 = 競走成績.日付 AND 出馬表.場コード = 競走成績.場コード "
    "AND 出馬表.レースＮＯ = 競走成績.レースＮＯ "
    "INNER JOIN 競走馬 ON 競走成績.馬コード = 競走馬.馬コード "
    "INNER JOIN 騎手 ON 競走成績.騎手コード = 騎手.騎手コード "
    "INNER JOIN 異常区分 ON 競走成績.異常区分コード = 異常区分.異常区分コード "
    "INNER JOIN ブリンカー ON 競走成績.ブリンカー = ブリンカー.ブリンカーコード "
    "WHERE 競走成績.馬コード = ? AND 出馬表.日付 <= ? "
    "GROUP BY 出馬表.場コード, 出馬表.日付, 出馬表.レースＮＯ, 競走成績.馬番, 競走成績.馬コード, "
    "出馬表.トラック");

// Whatever WholeNumber gives no value for becomes 0, so callers can't tell a stored 0 from a
// missing one.
int IntOf(const QVariant& value) {
    const auto whole = core::WholeNumber(value);
    return whole ? static_cast<int>(*whole) : 0;
}

// Null and non-numeric values both give 0.0, so an index of 0 may also mean that there is none.
double RealOf(const QVariant& value) {
    bool ok = false;
    const double v = value.toDouble(&ok);
    return value.isNull() || !ok ? 0.0 : v;
}

}  // namespace

// Only the exact value 1 picks qrvIndex; 0 or any other value, such as 2, falls back to tfmIndex.
double RunIndex(const PastRun& run, uint8_t useServiceIndex) {
    return useServiceIndex == 1 ? run.qrvIndex : run.tfmIndex;
}

// `connection` must not be null, as it is dereferenced here. The result shares its ownership,
// which keeps the connection alive as long as the rows.
PastRaces OpenPastRaces(std::shared_ptr<db::Database> connection, int32_t horseCode,
                        int32_t referenceDate) {
    PastRaces past;
    past.connection = std::move(connection);
    past.rows = std::make_shared<db::Snapshot>();
    // The parameter is empty after the move, so the connection is reached through `past`. The
    // values fill the placeholders in order: horse code, then the inclusive date.
    past.rows->open(*past.connection, kPastRacesSelect, {horseCode, referenceDate},
                    QStringLiteral("出馬表.日付 DESC"));
    past.runs = PastRunsOf(*past.rows);
    return past;
}

std::vector<PastRun> PastRunsOf(const db::Snapshot& rows) {
    // The names are Japanese narrow literals, hence the decoding from UTF-8. Each must match its
    // alias exactly, half-width kana included.
    const auto col = [&rows](const char* name) {
        return rows.columnIndex(QString::fromUtf8(name));
    };
    const int venue = col("場名"), date = col("日付"), raceNo = col("ﾚｰｽNO"),
              finish = col("確定着順"), track = col("トラックコード"), distance = col("距離"),
              going = col("馬場状態"), time = col("ﾀｲﾑ"), l3f = col("L3F"), tfm = col("TFM指数"),
              qrv = col("QRV指数"), horse = col("馬コード"), jockey = col("騎手コード"),
              horseNo = col("馬番"), favourite = col("単勝人気");
    std::vector<PastRun> runs;
    runs.reserve(static_cast<size_t>(rows.recordCount()));
    for (int r = 0; r < rows.recordCount(); ++r) {
        PastRun run;
        run.venueName = core::FieldText(rows.at(r, venue));
        run.date = IntOf(rows.at(r, date));
        run.raceNo = IntOf(rows.at(r, raceNo));
        run.finish = IntOf(rows.at(r, finish));
        run.trackCode = IntOf(rows.at(r, track));
        run.distance = IntOf(rows.at(r, distance));
        run.goingName = core::FieldText(rows.at(r, going));
        run.time = IntOf(rows.at(r, time));
        run.last3f = IntOf(rows.at(r, l3f));
        // The query has already divided this index by 100.0, so a stored 5230 arrives as 52.3 and
        // must not be scaled again; the other index comes as stored.
        run.tfmIndex = RealOf(rows.at(r, tfm));
        run.qrvIndex = RealOf(rows.at(r, qrv));
        run.horseCode = IntOf(rows.at(r, horse));
        run.jockeyCode = IntOf(rows.at(r, jockey));
        run.horseNo = IntOf(rows.at(r, horseNo));
        // These two stay variants, so an empty field can still be told from 0, which `finish` no
        // longer allows.
        run.favourite = rows.at(r, favourite);
        run.finishText = rows.at(r, finish);
        runs.push_back(std::move(run));
    }
    return runs;
}

// The extra row and column hold the headings and the fixed column: 3 records of 30 columns give a
// grid of 4 by 31, with query value (r, c) in cell (r + 1, c + 1).
grid::CellGrid BoundRowsGrid(const db::Snapshot& rows, int firstHiddenColumn) {
    grid::CellGrid grid(rows.recordCount() + 1, rows.columnCount() + 1);
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    for (int c = 0; c < rows.columnCount(); ++c) grid.setText(0, c + 1, rows.columnName(c));
    for (int r = 0; r < rows.recordCount(); ++r)
        for (int c = 0; c < rows.columnCount(); ++c)
            grid.setText(r + 1, c + 1, core::FieldText(rows.at(r, c)));
    grid.setColWidth(0, 0);
    // The limit is a grid column, one above the query's zero-based index: 馬コード is query column 26
    // and grid column 27. Hidden cells keep their text.
    for (int c = firstHiddenColumn; c < grid.cols(); ++c) grid.setColWidth(c, 0);
    // An empty list has only the heading row, so there is no cell (1, 1) to select.
    if (grid.rows() > 1) grid.select(1, 1);
    return grid;
}

// A column added to the select before 馬コード moves the codes, so kHorseCodeColumn must move with it.
grid::CellGrid PastRacesGrid(const db::Snapshot& rows) {
    return BoundRowsGrid(rows, kHorseCodeColumn);
}

}  // namespace ta::screens::profiles
