// The evaluation helpers on a working set filled by hand: the blend, the form grades, the
// style value, the recent race index and the expected index without a jockey change.
#include "analysis/history/evaluation.h"
#include "analysis/history/runner_history.h"
#include "platform/ui/scripted_messages.h"

#include <gtest/gtest.h>

#include <functional>

namespace ta::analysis {
namespace {

// Three earlier runs a month apart over the race's own turf mile, none won, 30 days off.
void ThreeRunsOverTheCourse() {
    // RunnerHistory is one global working set. Without the reset, wins, jockey rates or ratings
    // left by an earlier case would change the next result.
    ClearRunnerHistory();
    auto& h = RunnerHistory;
    h.RunCount = 3;
    // A field of its own: the layoff cases change it and leave RunDate as it is.
    h.DaysSinceLastRun = 30;
    // Dates are yyyymmdd numbers. Slot 0 is the race being evaluated and slots 1 to 3 are the
    // earlier runs, newest first.
    h.RunDate = {20240407, 20240310, 20240210, 20240110};
    // Fills slots 0 to 3 alike, so all the runs are comparable with the race until a case changes
    // one slot. Cases that lower RunCount leave the later slots filled.
    for (int k = 0; k <= 3; ++k) {
        h.RunTrackCode[k] = 11;
        h.RunDistance[k] = 1600;
        h.RunConditionCode[k] = 703;
    }
    h.RunRaceTypeCode[0] = 12;
}

// One row of the blend table. The change, which may be null, edits the working set after the run
// count and the days are set, so it can adjust anything the fixture filled in.
struct BlendCase {
    const char* what;
    int32_t x1, x2, x3;
    int runCount;
    int days;
    std::function<void()> change;
    int32_t expected;
};

// The cases show how a dropped low index still pulls the result down, and how the pull depends on
// the run's place and on how comparable it is. Dropping 4800 beside 6000 leaves a gap of 1200: as
// the newest run it costs 600 (5400), on another surface 300 (5700), and as the oldest of three
// 200 (5800). After a layoff of 120 days it costs nothing.
TEST(BlendRecentIndices, Cases) {
    const BlendCase cases[] = {
        {"low second run of two dropped, comparable", 6000, 4800, 0, 2, 20,
         [] {
             // With this gap the low second of two runs costs a quarter of the 1200, giving 5700.
             // The next case changes the distance instead and loses 100, and the one after moves
             // the run 100 days back and loses nothing.
             RunnerHistory.RunDate[2] = 20240209;  // 30 days before run 1
         },
         5700},
        {"low second of two, run 2 at another distance", 6000, 4800, 0, 2, 20,
         [] { RunnerHistory.RunDistance[2] = 2400; }, 5900},
        {"low second of two, more than 85 days before run 1", 6000, 4800, 0, 2, 20,
         [] { RunnerHistory.RunDate[2] = 20231201; }, 6000},
        {"middle outlier dropped after a layoff", 6500, 5200, 6400, 3, 100, nullptr, 6483},
        {"two equal lowest values drop nothing", 6000, 6000, 6500, 3, 30, nullptr, 6223},
        {"after a layoff the newest only raises", 6000, 6000, 6500, 3, 120, nullptr, 6334},
        {"newest dropped, comparable", 4800, 6000, 6000, 3, 30, nullptr, 5400},
        {"newest dropped on another surface", 4800, 6000, 6000, 3, 30,
         [] { RunnerHistory.RunTrackCode[1] = 24; }, 5700},
        {"oldest dropped, comparable", 6000, 6000, 4800, 3, 30, nullptr, 5800},
        {"oldest dropped, not comparable", 6000, 6000, 4800, 3, 30,
         [] { RunnerHistory.RunDistance[3] = 2000; }, 6000},
        {"no penalty after a layoff", 4800, 6000, 6000, 3, 120, nullptr, 6000},
        {"first of two dropped", 4800, 6000, 0, 2, 30, nullptr, 5400},
        {"two wins keep the newest", 7000, 6000, 6000, 3, 30, [] { RunnerHistory.RecentWins = 2; },
         7000},
        {"one win does not", 7000, 6000, 6000, 3, 30, [] { RunnerHistory.RecentWins = 1; }, 6777},
        {"negative indices all penalised", -500, -500, -500, 3, 30, nullptr, -1600},
        {"both over 2200 m compare", 6000, 4800, 0, 2, 20,
         [] {
             auto& h = RunnerHistory;
             h.RunDate[2] = 20240209;
             // 2200 and 3200 m give the same 5700 as two equal distances, so long distances count
             // as one group and 2200 itself belongs to it.
             h.RunDistance[0] = 2200;
             h.RunDistance[2] = 3200;
         },
         5700},
    };
    for (const auto& c : cases) {
        // Rebuilt for each case, because the changes write to the global working set.
        ThreeRunsOverTheCourse();
        RunnerHistory.RunCount = static_cast<uint8_t>(c.runCount);
        RunnerHistory.DaysSinceLastRun = static_cast<int16_t>(c.days);
        // The test for null is needed: calling an empty std::function throws.
        if (c.change) c.change();
        EXPECT_EQ(BlendRecentIndices(RunnerHistory, c.x1, c.x2, c.x3), c.expected) << c.what;
    }
}

// The first call finds no central indices, since the reset cleared them, and gives 0. The second
// repeats the first blend case through the working set and reaches the same 5700.
TEST(RecentTimeIndexAverage, BlendsTheRecentCentralIndicesOrGivesZero) {
    ThreeRunsOverTheCourse();
    EXPECT_EQ(RecentTimeIndexAverage(RunnerHistory), 0);
    RunnerHistory.RunCount = 2;
    RunnerHistory.DaysSinceLastRun = 20;
    RunnerHistory.RunDate[2] = 20240209;
    RunnerHistory.RecentCentralIndices = {6000, 4800, 0};
    EXPECT_EQ(RecentTimeIndexAverage(RunnerHistory), 5700);
    EXPECT_EQ(RunnerHistory.RecentCentralIndices[1], 4800) << "the working set is not changed";
}

// The grade follows how far the best lies below the estimate: at or above it 1, up to 299 below 2,
// from 300 to 599 below 3, and 600 or more below 4. A best of 0 means there is none and gives 0.
// The values sit on both sides of each limit, such as 5701 and 5700.
TEST(FormGrade, Thresholds) {
    struct Case {
        int32_t best, estimate;
        uint8_t grade;
    } cases[] = {
        {0, 6000, 0},    {6000, 6000, 1}, {6100, 6000, 1}, {5999, 6000, 2}, {5701, 6000, 2},
        {5700, 6000, 3}, {5401, 6000, 3}, {5400, 6000, 4}, {3000, 6000, 4},
    };
    for (const auto& c : cases) EXPECT_EQ(FormGrade(c.best, c.estimate), c.grade) << c.best;
}

// Code 0 leaves a run out. When a code occurs twice, its values alone count: 2, 2, 3 with 40, 50,
// 90 gives 45. Code 1 takes the highest value and not the mean, so 1, 2, 1 with 40, 50, 61 gives
// 61. With no repeated code the values are averaged, and for two runs the half is cut: 61 and 80
// give 70.
TEST(RunningStyleMeanOf, Cases) {
    struct Case {
        std::array<int, 3> codes, values;
        float mean;
    } cases[] = {
        {{0, 0, 0}, {40, 50, 60}, 0},          {{0, 3, 0}, {40, 50, 60}, 50},
        {{2, 2, 3}, {40, 50, 90}, 45},         {{1, 1, 1}, {30, 30, 10}, 30},
        {{2, 2, 2}, {40, 50, 61}, 151.0f / 3}, {{3, 1, 3}, {40, 50, 61}, 50.5f},
        {{1, 2, 1}, {40, 50, 61}, 61},         {{2, 1, 1}, {40, 50, 61}, 61},
        {{2, 3, 4}, {40, 50, 61}, 151.0f / 3}, {{2, 0, 3}, {40, 0, 70}, 55},
        {{3, 4, 0}, {61, 80, 0}, 70},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(RunningStyleMeanOf(c.codes, c.values), c.mean)
            << c.codes[0] << c.codes[1] << c.codes[2];
    }
}

// One row of the race index table. Rows that leave out errs expect no message.
struct RaceIndexCase {
    const char* what;
    std::function<void()> change;
    int32_t expected;
    int errs = 0;
};

// Most cases start from a rating of 6000 and change one thing, so the distance from 6000 is the
// size of that rule. Layoffs of 100, 130, 200 and 360 days take off 100, 200, 300 and 400; two
// wins add 200 and three add 300. A gap of 85 days before the last run adds 300, and a long gap
// one run earlier adds 200.
TEST(RecentRaceIndexAverage, Branches) {
    const RaceIndexCase cases[] = {
        {"plain", nullptr, 6000},
        {"no rating", [] { RunnerHistory.RecentCentralRatings = {}; }, 0},
        {"missing class ratings down to 0",
         [] {
             // The rating stands in the second place and is small; with no class rating at all the
             // result is 0 and not a negative number.
             RunnerHistory.RecentCentralRatings = {0, 600, 0};
             RunnerHistory.RunClassRating = {};
         },
         0},
        {"second rating, two class ratings missing",
         [] {
             RunnerHistory.RecentCentralRatings = {0, 6000, 0};
             // The class ratings of runs 1 and 2 are missing and that of run 3 is there: the
             // result is 200 below the rating.
             RunnerHistory.RunClassRating = {0, 0, 0, 5000};
         },
         5800},
        {"layoff 100 days", [] { RunnerHistory.DaysSinceLastRun = 100; }, 5900},
        {"layoff 130 days", [] { RunnerHistory.DaysSinceLastRun = 130; }, 5800},
        {"layoff 200 days", [] { RunnerHistory.DaysSinceLastRun = 200; }, 5700},
        {"layoff 360 days", [] { RunnerHistory.DaysSinceLastRun = 360; }, 5600},
        {"layoff with one run",
         [] {
             // Even 400 days cost nothing when there is just one earlier run.
             RunnerHistory.DaysSinceLastRun = 400;
             RunnerHistory.RunCount = 1;
             RunnerHistory.RunDate[2] = 20240209;
             RunnerHistory.RunDate[3] = 20240108;
         },
         6000},
        {"freshened before the rated run", [] { RunnerHistory.RunDate[2] = 20231216; }, 6300},
        {"freshened one run earlier", [] { RunnerHistory.RunDate[3] = 20231001; }, 6200},
        {"only run: the day zero counts",
         [] {
             RunnerHistory.RunCount = 1;
             // A zero date counts as a long gap and not as a missing one, so the only run earns
             // the same 300 as a freshened runner.
             RunnerHistory.RunDate[2] = 0;
             RunnerHistory.RunDate[3] = 0;
         },
         6300},
        {"two wins", [] { RunnerHistory.RecentWins = 2; }, 6200},
        {"three wins", [] { RunnerHistory.RecentWins = 3; }, 6300},
        {"young winner stepping up",
         [] {
             auto& h = RunnerHistory;
             // Together with the win, the result is 6402, which is 300 more than the dirt winner
             // below gets with the same margin.
             h.RunConditionCode[0] = 5;
             h.RunArrivalOrder[1] = 1;
             h.RunMargin[1] = 4;
             h.RunCount = 2;
         },
         6402},
        {"winner on dirt",
         [] {
             RunnerHistory.RunArrivalOrder[1] = 1;
             RunnerHistory.RunTrackCode[1] = 24;
             RunnerHistory.RunMargin[1] = 4;
         },
         6102},
        {"winner over jumps",
         [] {
             RunnerHistory.RunArrivalOrder[1] = 1;
             RunnerHistory.RunTrackCode[1] = 52;
             RunnerHistory.RunMargin[1] = 5;
         },
         6101},
        {"winner on track 0",
         [] {
             // Track 0 belongs to no surface: the win adds nothing, and one message is shown.
             RunnerHistory.RunArrivalOrder[1] = 1;
             RunnerHistory.RunTrackCode[1] = 0;
         },
         6000, 1},
        {"new to jumps from open class",
         [] {
             // A first race over jumps costs more the higher the class of the last run: 1700 from
             // code 999, then 1500, 1300 and 1100 down the cases, and 900 from the 703 that the
             // fixture sets.
             RunnerHistory.RunTrackCode[0] = 52;
             RunnerHistory.RunConditionCode[1] = 999;
         },
         4300},
        {"new to jumps from 13-18",
         [] {
             RunnerHistory.RunTrackCode[0] = 52;
             RunnerHistory.RunConditionCode[1] = 16;
         },
         4500},
        {"new to jumps from 7-12",
         [] {
             RunnerHistory.RunTrackCode[0] = 52;
             RunnerHistory.RunConditionCode[1] = 9;
         },
         4700},
        {"new to jumps from 3-6",
         [] {
             RunnerHistory.RunTrackCode[0] = 52;
             RunnerHistory.RunConditionCode[1] = 5;
         },
         4900},
        {"new to jumps from a maiden", [] { RunnerHistory.RunTrackCode[0] = 52; }, 5100},
        {"jumped before",
         [] {
             RunnerHistory.RunTrackCode[0] = 52;
             // One jumps race among the earlier runs, here the oldest, is enough to lift the whole
             // deduction.
             RunnerHistory.RunTrackCode[3] = 53;
         },
         6000},
        {"jockey 2000", [] { RunnerHistory.JockeyWinRate = 2000; }, 6450},
        {"jockey 1500", [] { RunnerHistory.JockeyWinRate = 1500; }, 6100},
        {"jockey 999", [] { RunnerHistory.JockeyWinRate = 999; }, 6000},
        {"jockey too few rides", [] { RunnerHistory.JockeyWinRate = -2; }, 6000},
        {"jockey 2000 over jumps",
         [] {
             RunnerHistory.JockeyWinRate = 2000;
             RunnerHistory.RunTrackCode[0] = 52;
             // Run 1 is put over jumps too, or the first-time deduction would mix with the
             // jockey's share. A rate of 2000 adds 150 here against 450 on the flat.
             RunnerHistory.RunTrackCode[1] = 52;
         },
         6150},
        {"jockey 3000 over jumps",
         [] {
             RunnerHistory.JockeyWinRate = 3000;
             RunnerHistory.RunTrackCode[0] = 52;
             RunnerHistory.RunTrackCode[1] = 52;
         },
         6500},
    };
    for (const auto& c : cases) {
        ThreeRunsOverTheCourse();
        // The basis for the table: the newest rating and the class rating of run 1 agree, so an
        // unchanged case gives exactly 6000.
        RunnerHistory.RecentCentralRatings = {6000, 0, 0};
        RunnerHistory.RunClassRating[1] = 6000;
        if (c.change) c.change();
        // A fresh recorder for each case, so its count holds that case's messages alone.
        ui::ScriptedMessages messages;
        EXPECT_EQ(RecentRaceIndexAverage(RunnerHistory, messages), c.expected) << c.what;
        EXPECT_EQ(messages.shown().size(), static_cast<size_t>(c.errs)) << c.what;
    }
}

// One row of the estimate table. The two grades are not returned; EstimateTimeIndex writes them to
// the working set.
struct EstimateCase {
    const char* what;
    std::function<void()> change;
    int32_t expected;
    uint8_t surfaceGrade;
    uint8_t distanceGrade;
};

// The recent indices are blended first and then corrected. A surface best 500 below the 6000 takes
// off 200 and one 600 below takes off 500, while 200 below changes the grade alone. No best at all
// costs 300 on turf, 150 on dirt and 600 over jumps. Layoffs from 100 to 400 days take off 600 to
// 900.
TEST(EstimateTimeIndex, Branches) {
    const EstimateCase cases[] = {
        {"in form over the course", nullptr, 6000, 1, 1},
        {"nothing to go on",
         [] {
             RunnerHistory.RunTimeIndex = {};
             RunnerHistory.BestIndexSameSurface = 0;
             RunnerHistory.BestIndexSimilarDistance = 0;
         },
         0, 0, 0},
        {"surface best 5800", [] { RunnerHistory.BestIndexSameSurface = 5800; }, 6000, 2, 1},
        {"surface best 5500", [] { RunnerHistory.BestIndexSameSurface = 5500; }, 5800, 3, 1},
        {"surface best 5400", [] { RunnerHistory.BestIndexSameSurface = 5400; }, 5500, 4, 1},
        {"no surface best on turf", [] { RunnerHistory.BestIndexSameSurface = 0; }, 5700, 0, 1},
        {"no surface best on dirt",
         [] {
             // All four slots move to dirt, so the runs stay comparable with the race and the
             // missing best is the one difference.
             for (int k = 0; k <= 3; ++k) RunnerHistory.RunTrackCode[k] = 24;
             RunnerHistory.BestIndexSameSurface = 0;
         },
         5850, 0, 1},
        {"no surface best over jumps",
         [] {
             for (int k = 0; k <= 3; ++k) RunnerHistory.RunTrackCode[k] = 52;
             RunnerHistory.BestIndexSameSurface = 0;
         },
         5400, 0, 1},
        {"no distance best", [] { RunnerHistory.BestIndexSimilarDistance = 0; }, 5700, 1, 0},
        {"distance best 5500", [] { RunnerHistory.BestIndexSimilarDistance = 5500; }, 5800, 1, 3},
        {"distance best 5000", [] { RunnerHistory.BestIndexSimilarDistance = 5000; }, 5500, 1, 4},
        {"layoff 100 days", [] { RunnerHistory.DaysSinceLastRun = 100; }, 5400, 1, 1},
        {"layoff 140 days", [] { RunnerHistory.DaysSinceLastRun = 140; }, 5300, 1, 1},
        {"layoff 200 days", [] { RunnerHistory.DaysSinceLastRun = 200; }, 5200, 1, 1},
        {"layoff 400 days", [] { RunnerHistory.DaysSinceLastRun = 400; }, 5100, 1, 1},
        {"layoff after one run",
         [] {
             RunnerHistory.DaysSinceLastRun = 400;
             RunnerHistory.RunCount = 1;
             // With a single run the 400 days are not charged, as in the race index.
             RunnerHistory.RunTimeIndex = {0, 6000};
         },
         6000, 1, 1},
        {"no index in the last run", [] { RunnerHistory.RunTimeIndex[1] = 0; }, 5850, 1, 1},
        {"no index in the last two",
         [] {
             // Two recent runs without an index cost 300, twice the 150 of the case before.
             RunnerHistory.RunTimeIndex[1] = 0;
             RunnerHistory.RunTimeIndex[2] = 0;
             RunnerHistory.RunCount = 3;
         },
         5700, 1, 1},
        {"only older central runs",
         [] {
             RunnerHistory.RunTimeIndex = {};
             // With no index in the run slots the recent central ones step in, at a cost of 450.
             RunnerHistory.RecentCentralIndices = {6000, 6000, 6000};
         },
         5550, 1, 1},
        {"at or below 0 no grades",
         [] {
             // Three times -500 gives -1600, as in the blend table. The grades stay 0 although
             // both bests are 6000, because the result is not above 0.
             RunnerHistory.RunTimeIndex = {0, -500, -500, -500};
         },
         -1600, 0, 0},
    };
    for (const auto& c : cases) {
        ThreeRunsOverTheCourse();
        // Slot 0 is 0 because the race being evaluated has no index yet.
        RunnerHistory.RunTimeIndex = {0, 6000, 6000, 6000};
        RunnerHistory.BestIndexSameSurface = 6000;
        RunnerHistory.BestIndexSimilarDistance = 6000;
        if (c.change) c.change();
        ui::ScriptedMessages messages;
        EXPECT_EQ(EstimateTimeIndex(RunnerHistory, messages), c.expected) << c.what;
        EXPECT_EQ(RunnerHistory.SurfaceFormGrade, c.surfaceGrade) << c.what;
        EXPECT_EQ(RunnerHistory.DistanceFormGrade, c.distanceGrade) << c.what;
        // No jockey codes are filled in, so no change of jockey may be reported.
        EXPECT_EQ(RunnerHistory.JockeyChange, 0) << c.what;
    }
}

// Slot 10 is the last one. An index past either end gives 0 and does not touch the array, so
// callers may look beyond the oldest run.
TEST(RunSlot, OutsideTheArrayReadsEmpty) {
    ClearRunnerHistory();
    RunnerHistory.RunDate[10] = 20240101;
    EXPECT_EQ(RunSlot(RunnerHistory.RunDate, 10), 20240101);
    EXPECT_EQ(RunSlot(RunnerHistory.RunDate, 11), 0);
    EXPECT_EQ(RunSlot(RunnerHistory.RunDate, -1), 0);
}

}  // namespace
}  // namespace ta::analysis
