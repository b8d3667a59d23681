#pragma once
// The horse window's past races: one row per run of the horse up to the reference date,
// newest first, read once over the read-only connection. The grid shows the rows as the
// query gives them; the statistics, the training view and the row commands read them as
// PastRun values.

#include "platform/db/snapshot.h"
#include "platform/grid/cell_grid.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <vector>

namespace ta::screens::profiles {

// The run's columns that the horse window computes with (names as the query gives them).
struct PastRun {
    QString venueName;    // 場名
    int32_t date = 0;     // 日付
    int raceNo = 0;       // ﾚｰｽNO
    int finish = 0;       // 確定着順; 0 for a runner without a finish
    int trackCode = 0;    // トラックコード
    int distance = 0;     // 距離
    QString goingName;    // 馬場状態
    int time = 0;         // ﾀｲﾑ, M SS T; 0 when empty
    int last3f = 0;       // L3F; 0 when empty
    double tfmIndex = 0;  // TFM指数 (タイム指数 / 100)
    double qrvIndex = 0;  // QRV指数 (レコード指数)
    int32_t horseCode = 0;
    int32_t jockeyCode = 0;
    int horseNo = 0;
    QVariant favourite;   // 単勝人気 as stored
    QVariant finishText;  // 確定着順 as stored
};

// The run's index under the window's choice: the service's when useServiceIndex is 1.
double RunIndex(const PastRun& run, uint8_t useServiceIndex);

// The rows of the horse's runs on or before the reference date, newest first. A run whose
// race or runner points to a code missing from a joined code table is left out.
struct PastRaces {
    std::shared_ptr<db::Database> connection;
    std::shared_ptr<db::Snapshot> rows;
    std::vector<PastRun> runs;  // in the rows' order
};
PastRaces OpenPastRaces(std::shared_ptr<db::Database> connection, int32_t horseCode,
                        int32_t referenceDate);
std::vector<PastRun> PastRunsOf(const db::Snapshot& rows);

// The grid of the past races: a hidden fixed column 0, then the query's columns under their
// names, with the codes of columns 27 to 30 hidden. Width 0 hides a column.
inline constexpr int kJockeyNameColumn = 11;
// The first of the hidden codes: 馬コード, then 騎手コード, トラックコード and 馬番.
inline constexpr int kHorseCodeColumn = 27;
// A profile's list as its bound grid shows it: an empty fixed column 0, hidden, the query's
// columns under their names, the row number r in grid row r, and the columns from
// `firstHiddenColumn` on hidden.
grid::CellGrid BoundRowsGrid(const db::Snapshot& rows, int firstHiddenColumn);
grid::CellGrid PastRacesGrid(const db::Snapshot& rows);

}  // namespace ta::screens::profiles
