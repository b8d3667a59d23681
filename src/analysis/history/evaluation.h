#pragma once
// The numbers that turn a runner's recent form into its indices: the three-run blend, the
// recent time index and race index, the expected time index with its form grades and the
// jockey-change verdict, the rating of one earlier run, and the pace and gate values of the
// maker's parameter tables. Index points: 100 are a tenth of a second on turf, 6000 a run in
// the base time. The first three read (and EstimateTimeIndex writes) the runner's history set.

#include "analysis/history/runner_history.h"

#include <QStringView>
#include <array>
#include <cstdint>

namespace ta::ui {
class Messages;
}

namespace ta::analysis {

// Days from one yyyymmdd date to another, a date of 0 counting as 30 December 1899.
int DaysBetween(int32_t fromYmd, int32_t toYmd);

// Whether the race evaluated compares with earlier run k (1 to 3): the same surface text and
// distances at most 300 m apart or both 2200 m or more.
bool ComparableToRun(const RunnerHistorySet& h, int k);

// The blend of three recent indices (x1 the newest; −1 marks none after the outlier rule),
// tied to earlier runs 1, 2, 3 for dates, tracks and distances.
int32_t BlendRecentIndices(const RunnerHistorySet& h, int32_t x1, int32_t x2, int32_t x3);

// Form grade of a best index against the estimate: 0 none, 1 at or above, 2 within 300
// below, 3 within 600, 4 further down.
uint8_t FormGrade(int32_t best, int32_t estimate);

// The runner's style value from the codes and values of earlier runs 1 to 3 (0 where the run
// gave none): a front runner takes the higher value, the others the mean.
float RunningStyleMeanOf(const std::array<int, 3>& codes, const std::array<int, 3>& values);

// The blend of the recent central time indices; 0 when there is none.
int32_t RecentTimeIndexAverage(const RunnerHistorySet& h);
// The class-and-form rating from the recent ratings; 0 when there is none.
int32_t RecentRaceIndexAverage(const RunnerHistorySet& h, ui::Messages& messages);
// The expected time index; sets SurfaceFormGrade and DistanceFormGrade, and on a jockey
// change PreviousJockeyWinRate and JockeyChange. 0 when no index is available.
int32_t EstimateTimeIndex(RunnerHistorySet& h, ui::Messages& messages);

// Rating of one earlier run from its class base value, its popularity and the order in
// which it crossed the line. The distance and the jockey are taken and not used.
int16_t RatePastRun(int abnormalityCode, int arrivalOrder, int popularity, int trackCode,
                    int raceTypeCode, int raceConditionCode, QStringView raceSymbolCode,
                    int gradeCode, int32_t raceDate, int distance, int starters, int finishPosition,
                    int32_t jockeyCode, ui::Messages& messages);

// `展開` of the race and running-style group 1 to 4 (0 for group 0). A missing row is tried
// once more on the fallback row of its surface (turf 10 / dirt 30 at 4000 m); other tracks
// show "err" and give 0.
float GetPaceValue(int venueCode, int trackCode, int distance, int group, ui::Messages& messages);
// `馬番順` of the race and horse number; 0 when there is none.
float GetGateValue(int venueCode, int trackCode, int distance, int horseNo);

}  // namespace ta::analysis
