#pragma once
// The ride list of the jockey window and the run list of the trainer window: one row per
// race in which the person had a runner within the period, newest first, read once over the
// read-only connection. The grid shows the rows as the query gives them; the statistics and
// the row commands read them as PersonRun values.

#include "platform/db/snapshot.h"
#include "platform/grid/cell_grid.h"
#include "screens/profiles/person_periods.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace ta::screens::profiles {

struct PersonRun {
    QString venueName;  // 場名
    int32_t date = 0;   // 日付
    int raceNo = 0;     // レースＮＯ
    int finish = 0;     // 確定着順; 0 for a runner without a finish
    int trackCode = 0;  // トラックコード
    int distance = 0;   // 距離
    int goingCode = 0;  // 馬場状態 (the code of 出馬表)
    int fieldSize = 0;  // 出走頭数
    int32_t horseCode = 0;
    int32_t jockeyCode = 0;   // the trainer's list only
    int32_t trainerCode = 0;  // the jockey's list only
};

// A trainer with two or more runners in one race gets one row, that of the lowest horse
// number, so the row stays the same from one opening to the next. A graded-race win is
// listed with the runner that won. A run whose race or runner points to a code missing from
// a joined code table is left out.
struct PersonRuns {
    std::shared_ptr<db::Database> connection;
    std::shared_ptr<db::Snapshot> rows;
    std::vector<PersonRun> runs;  // in the rows' order
};
PersonRuns OpenPersonRuns(std::shared_ptr<db::Database> connection, PersonKind kind,
                          int32_t personCode, int period, const PeriodBounds& bounds);
std::vector<PersonRun> PersonRunsOf(const db::Snapshot& rows);

// Grid columns: an empty fixed column 0, hidden, then the query's columns under their names;
// the codes from column 16 on are hidden. Width 0 hides a column.
inline constexpr int kHorseNameColumn = 10;
inline constexpr int kOtherPersonColumn = 12;  // 調教師名 for the jockey, 騎手名 for the trainer
inline constexpr int kFirstPersonCodeColumn = 16;
grid::CellGrid PersonRunsGrid(const db::Snapshot& rows);

}  // namespace ta::screens::profiles
