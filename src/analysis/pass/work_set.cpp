/*
 * Threshold rules for one race's pace groups and time index deviations, computed from their
 * arguments alone.
 */
#include "analysis/pass/work_set.h"

namespace ta::analysis {

// The quarter limits are compared unrounded: with 10 styled runners, ranks 1-2 give group 1, 3-5
// group 2, 6-7 group 3.
uint8_t PaceGroup(int rank, int styleCount) {
    const double n = styleCount;
    if (rank <= n / 4) return 1;
    if (rank <= n / 2) return 2;
    if (rank <= n / 4 * 3) return 3;
    return 4;
}

bool StylesForPace(int styleCount, int starters) {
    return styleCount >= 0.8 * starters;
}

bool StylesForRewrite(int styleCount, int starters) {
    return styleCount >= 0.5 * starters;
}

float RunnerDeviation(int raceTimeIndex, int expectedIndex, int margin) {
    if (margin >= 100 || expectedIndex == 0 || raceTimeIndex == 0) return kNoDeviation;
    return static_cast<float>(raceTimeIndex - expectedIndex);
}

}  // namespace ta::analysis
