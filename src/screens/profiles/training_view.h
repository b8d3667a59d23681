#pragma once
// The horse window's past training tab (MSFlexGrid9): one row per past run, its recorded
// workouts (up to three) stacked as lines in the cells of that row.

#include "platform/grid/cell_grid.h"
#include "screens/profiles/past_races.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

namespace ta::screens::profiles {

// One 調教状態 row as stored (an empty field is Null).
struct Workout {
    QVariant place, course, going;        // 場所, コース, 馬場
    QVariant f8, f7, f6, f5, f4, f3, f1;  // ８Ｆ … １Ｆ
    QVariant path, action, arrow, note;   // 回った位置, 脚色, 調教矢印, 調教例外
    QVariant jointFlag, jointNote, rider, date;  // 調教併せフラグ, 調教併せ, 調教騎乗者, 調教日付
};
using WorkoutLookup = std::function<std::optional<Workout>(int32_t date, int venueCode, int raceNo,
                                                           int horseNo, int number)>;
WorkoutLookup TrainingStateWorkouts();  // seeks on TrainingStateTable

// The splits joined with "-"; a non-numeric 6F starts the text anew, followed by a blank.
QString LapText(const Workout& w);

grid::CellGrid TrainingGrid(const std::vector<PastRun>& runs,
                            const std::function<int(const QString&)>& venueCode,
                            const WorkoutLookup& workouts);

}  // namespace ta::screens::profiles
