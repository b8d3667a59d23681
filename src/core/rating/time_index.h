#pragma once
// The time index of a run and the class values the ratings rest on.
// The time index is stored × 100 (`競走成績`.`タイム指数`); a weight of 55 kg is neutral.

#include <QStringView>
#include <cstdint>

namespace ta::ui {
class Messages;
}

namespace ta::core {

// Surface factor of a track: a second on turf counts fully, on dirt three quarters and on
// the straight course and the jumps 0.4.
double SurfaceFactor(int trackCode);

// Run time and base time are time codes (M SS T). Callers pass 5500 as the subtracted term
// and 100 × 斤量 as the added term. A run time of 0 gives 0; the floor is −10000.
int32_t ComputeTimeIndex(int trackCode, int32_t runTime, int32_t baseTime, double subtractedTerm,
                         double addedTerm);

// Allowance taken off an earlier run's index when that run was in a higher class than the
// race evaluated; 0 for any pair that earns none.
int32_t ClassAllowance(int earlierCondition, int evaluatedCondition);

// Lowers `index` by the class allowance and returns it. An index of 0, a kind-11 race and a
// kind-12 race run January to October keep their index. `earlierKind`: a Null kind is 0.
int32_t AdjustIndexForClass(int32_t& index, int earlierCondition, int evaluatedCondition,
                            int earlierKind, int32_t earlierDate);

// The normalised class of a race condition: 3-6 → 5, 7-12 → 9, 13-20 → 16, 701/702 → 701;
// 703 and 999 stay. Returns false (and leaves it) for any other code.
bool NormaliseCondition(int& condition);

// The class base value from the race's codes, given the `記号区分` of its race symbol
// (0 when the symbol has no row). Shows "err" for an unknown condition, a kind and condition
// without a base value and a race kind outside the table, as GetClassBaseValue does;
// `condition` holds the normalised code afterwards. A Null race kind is passed as 0.
int16_t ClassBaseValue(int trackCode, int raceKind, int& condition, int symbolClass, int grade,
                       int month, ui::Messages& messages);

// Reads the symbol's `記号区分` through RaceSymbolTable ("err" when the symbol has no row) and
// gives ClassBaseValue. `month` is 1-12, or its two-digit text ("06") as MonthFromYmd gives it.
int16_t GetClassBaseValue(int trackCode, int raceKind, int& condition, QStringView symbolCode,
                          int grade, int month, ui::Messages& messages);
int16_t GetClassBaseValue(int trackCode, int raceKind, int& condition, QStringView symbolCode,
                          int grade, QStringView month, ui::Messages& messages);

}  // namespace ta::core
