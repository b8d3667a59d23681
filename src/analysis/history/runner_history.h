#pragma once
// RunnerHistory: the working set of one runner, the race evaluated (element 0) and up to ten
// earlier runs of its horse (elements 1 to 10, newest first), with the numbers derived from
// them. LoadRunnerHistory returns one per runner; the analysis pass, the race card, the
// prediction-sheet builder and the text export read the set they were given.
//
// Every call starts from a cleared set, so an element a runner does not fill reads as empty
// (0, an empty text), never as the previous runner's value. Readers find the loaded earlier
// runs by RunDate[k] != 0.

#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace ta::analysis {

inline constexpr int kRunSlots = 11;  // element 0 and earlier runs 1..10
inline constexpr int kMaxEarlierRuns = 10;
inline constexpr int kRecentCentralRuns = 3;

template <typename T>
using RunArray = std::array<T, kRunSlots>;

struct RunnerHistorySet {
    // ---- Per run, element 0 the race evaluated ----
    RunArray<int32_t> RunDate{};        // yyyymmdd; 0 marks a run not loaded
    RunArray<uint8_t> RunCourseCode{};  // earlier runs only
    RunArray<uint8_t> RunRaceNo{};      // earlier runs only
    RunArray<uint8_t> RunHorseNo{};
    RunArray<uint8_t> RunBracketNo{};
    RunArray<int32_t> RunJockeyCode{};
    RunArray<uint8_t> RunTrackCode{};
    RunArray<int16_t> RunDistance{};
    RunArray<int16_t> RunConditionCode{};
    RunArray<uint8_t> RunGradeCode{};
    RunArray<uint8_t> RunRaceTypeCode{};
    RunArray<QString> RunRaceSymbol{};  // three characters, blanks when shorter
    RunArray<uint8_t> RunWeightRuleCode{};
    RunArray<QString> RunShortName{};  // earlier runs only: three-character race name
    RunArray<uint8_t> RunGoingCode{};  // earlier runs only
    RunArray<uint8_t> RunFieldSize{};  // earlier runs only
    RunArray<uint8_t> RunPace{};       // earlier runs only
    RunArray<int32_t> RunRivalCode{};  // earlier runs only: runner-up when won, else winner
    RunArray<uint8_t> RunFinishPosition{};
    RunArray<uint8_t> RunArrivalOrder{};  // earlier runs only
    RunArray<int16_t> RunMargin{};        // tenths of a second
    RunArray<float> RunWeightCarried{};
    RunArray<int16_t> RunTime{};         // time code M SS T
    RunArray<int32_t> RunTimeIndex{};    // 0 when the run has none
    RunArray<int32_t> RunRecordIndex{};  // earlier runs only
    RunArray<uint8_t> RunAbnormalityCode{};
    RunArray<uint8_t> RunPopularity{};
    RunArray<float> RunWinOdds{};
    RunArray<int16_t> RunBodyWeight{};     // earlier runs only
    RunArray<int16_t> RunLast3Furlongs{};  // earlier runs only
    RunArray<uint8_t> RunCorner1{};        // earlier runs only, as RunCorner2..4
    RunArray<uint8_t> RunCorner2{};
    RunArray<uint8_t> RunCorner3{};
    RunArray<uint8_t> RunCorner4{};
    RunArray<uint8_t> RunBlinkers{};

    // ---- The three most recent central runs with a time, packed from 0 ----
    std::array<int32_t, kRecentCentralRuns> RecentCentralIndices{};
    std::array<int32_t, kRecentCentralRuns> RecentCentralRatings{};
    // Element k (1 to 5): the rating of earlier run k when it was run on a central course.
    RunArray<int32_t> RunClassRating{};

    // ---- The runner ----
    uint8_t RunCount = 0;  // earlier runs loaded, 0 to 10
    int32_t RunnerHorseCode = 0;
    int32_t RunnerTrainerCode = 0;
    uint8_t RunnerMainMark = 0;
    uint8_t RunnerCardMark = 0;
    int16_t JockeyWinRate = 0;      // × 10000; −1 novice, −2 too few rides
    int16_t DaysSinceLastRun = -1;  // to the most recent earlier run started; −1 none
    uint8_t RecentWins = 0;
    int16_t BestIndexSameSurface = 0;
    int16_t BestIndexSimilarDistance = 0;
    float RunningStyleMean = 0;
    int16_t RecentTimeIndex = 0;
    int16_t RecentRaceIndex = 0;
    int16_t ExpectedIndex = 0;
    int16_t CombinedIndex = 0;
    uint8_t SurfaceFormGrade = 0;       // 0 to 4
    uint8_t DistanceFormGrade = 0;      // 0 to 4
    uint8_t JockeyChange = 0;           // 0 none seen; 1 more points, 2 fewer, 3 the same
    int16_t PreviousJockeyWinRate = 0;  // only when the jockey changed
};

// The process-wide copy under its shared name: a caller that shares the last runner loaded
// writes it in one line after the call (RunnerHistory = LoadRunnerHistory(...)); nothing in
// the loader or the evaluation reads it.
extern RunnerHistorySet RunnerHistory;

// Back to the state before any runner: every element and scalar 0 or empty, the days −1.
void ClearRunnerHistory();

// Element k of a per-run array, or the empty value for a k outside it (a computed slot such
// as k − 1 for the race itself): callers never read beyond the arrays.
template <typename T, std::size_t N>
T RunSlot(const std::array<T, N>& values, int k) {
    return k >= 0 && k < static_cast<int>(N) ? values[static_cast<std::size_t>(k)] : T{};
}

// A run whose 異常区分コード is 1 to 3: the runner did not start.
inline bool DidNotStart(int abnormality) {
    return abnormality >= 1 && abnormality <= 3;
}

// A value stored into a narrow member of the working set: one that does not fit is held at
// the nearest end rather than wrapped.
template <typename T>
T narrow(int64_t value) {
    return static_cast<T>(
        std::clamp<int64_t>(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

}  // namespace ta::analysis
