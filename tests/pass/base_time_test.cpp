// The base-time correction as a pure function: the date rule of the system setting, the
// first count, the four trimming passes with their outcomes, the class terms and the surface
// step, and the move of the stored base time.
#include "analysis/pass/base_time.h"
#include "analysis/pass/work_set.h"

#include <gtest/gtest.h>

#include <vector>

namespace ta::analysis {
namespace {

constexpr float X = kNoDeviation;

struct DateRuleCase {
    int systemKind;
    int32_t date;
    int flag;
    bool skips;
};

TEST(DateRule, BySystemKindDateAndFlag) {
    // clang-format off
    const DateRuleCase cases[] = {
        {0, 20010531, 0, true},     // the last day before the rule's start
        {0, 20010601, 0, false},
        {0, 20010600, 0, false},    // the rule compares with the number itself
        {0, 20240101, 55, true},    // re-timed races never
        {0, 20240101, 255, true},
        {1, 20000228, 0, true},
        {1, 20000229, 0, false},
        {1, 20240101, 55, true},
        {2, 19900101, 0, false},    // any other setting skips none, re-timed included
        {2, 20240101, 55, false},
        {7, 20240101, 255, false},
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(DateRuleSkips(c.systemKind, c.date, c.flag), c.skips)
            << "setting " << c.systemKind << " date " << c.date << " flag " << c.flag;
    }
}

struct ClassCase {
    int kind;
    int condition;
    int month;
    float delta;
    bool known;
};

TEST(ClassTerms, ByKindAndCondition) {
    const ClassCase cases[] = {
        {11, 999, 6, -56 - 460, true},
        {21, 5, 1, -96 - 410, true},
        {11, 702, 12, -8 - 370, true},
        {11, 16, 6, -56, false},  // month term kept, condition outside the table
        {12, 999, 6, -56 - 364, true},
        {22, 9, 6, -56 - 364, true},
        {12, 3, 6, -56 - 314, true},
        {12, 703, 6, -56 - 274, true},
        {12, 16, 6, -56, false},
        {13, 16, 12, -8 - 160, true},  // December: − 8
        {23, 5, 1, -96 - 160, true},
        {14, 16, 6, -160, true},  // no month term
        {24, 703, 1, -160, true},
        {18, 703, 6, -310, true},
        {19, 16, 6, -190, true},
        {30, 999, 6, -190, true},
        {15, 16, 6, 0, false},
        {0, 703, 6, 0, false},  // a Null kind
    };
    for (const auto& c : cases) {
        float correction = 1000;
        EXPECT_EQ(SubtractClassTerms(correction, c.kind, c.condition, c.month), c.known)
            << "kind " << c.kind << " condition " << c.condition;
        EXPECT_FLOAT_EQ(correction, 1000 + c.delta)
            << "kind " << c.kind << " condition " << c.condition;
    }
}

CorrectionRunner good(float deviation, int finish = 1) {
    return {deviation, 0, 5, static_cast<uint8_t>(finish)};
}

struct CorrectionCase {
    const char* name;
    int systemKind;
    CorrectionRace race;
    std::vector<CorrectionRunner> runners;
    uint8_t outcome;
    float correction;
    bool unknownClass = false;
};

// Races of kind 14 on turf unless a case says otherwise: the class step is then − 160.
const CorrectionRace kTurf14{20240615, 6, 11, 14, 16, 0};

CorrectionRace with(CorrectionRace race, int starters) {
    race.starters = starters;
    return race;
}

TEST(Correction, TrimmingPassesAndOutcomes) {
    const CorrectionCase cases[] = {
        {"skipped by the date rule",
         0,
         {20010531, 6, 11, 14, 16, 0},
         {good(600), good(600), good(600), good(600), good(600), good(600)},
         kAllPassesKept,
         0},
        {"re-timed race skipped",
         1,
         {20240615, 6, 11, 14, 16, 55},
         {good(600), good(600), good(600), good(600), good(600), good(600)},
         kAllPassesKept,
         0},
        {"two deviations only",
         2,
         kTurf14,
         {good(600), good(600), good(X), good(X), good(X), good(X)},
         kTooFewRunners,
         0},
        {"three of twelve, below a third",
         2,
         with(kTurf14, 12),
         {good(600), good(600), good(600), good(X), good(X), good(X), good(X), good(X), good(X),
          good(X), good(X), good(X)},
         kTooFewRunners,
         0},
        {"before April 1986",
         2,
         {19860331, 6, 11, 14, 16, 0},
         {good(600), good(600), good(600), good(600), good(600), good(600)},
         kTooFewRunners,
         0},
        {"no runners", 2, with(kTurf14, 0), {}, kTooFewRunners, 0},
        // 12 runners, 9 deviations with mean 1777.8; only the two 3000s lie inside the window.
        {"pass 2 keeps 2 of 9",
         2,
         with(kTurf14, 12),
         {good(3000), good(3000), good(10000), good(10000), good(10000), good(10000), good(-10000),
          good(-10000), good(-10000), good(X), good(X), good(X)},
         kPass2Rejected,
         16000.0f / 9 - 160},
        // Mean 0: the runners at exactly −1100 and +3000 lie on the window's edges, outside.
        {"window edges are outside",
         2,
         kTurf14,
         {good(-1100), good(3000), good(-475), good(-475), good(-475), good(-475)},
         kAllPassesKept,
         -600 - 160},
        // Mean 1000: pass 2 keeps the three 3000s, as many as 12 / 4, and is accepted.
        {"a count at the limit is kept",
         2,
         with(kTurf14, 12),
         {good(3000), good(3000), good(3000), good(10000), good(10000), good(10000), good(-10000),
          good(-10000), good(-10000), good(X), good(X), good(X)},
         kPass3Rejected,
         3000 - 160},
        {"pass 3: rested or inexperienced",
         2,
         kTurf14,
         {good(500),
          {500, 1, 5, 1},
          {500, 0, 1, 1},
          {500, 1, 0, 1},
          {500, 1, 9, 1},
          {500, 0, 0, 1}},
         kPass3Rejected,
         500 - 160},
        {"pass 4: too few in the first two thirds",
         2,
         kTurf14,
         {good(500, 1), good(500, 5), good(500, 6), good(500, 5), good(500, 6), good(500, 6)},
         kPass4Rejected,
         500 - 160},
        // Pass 4 keeps −1200 and 2000 (mean 400); around 400 the −1200 falls out of pass 5.
        {"pass 5 around the new mean",
         2,
         {20240615, 6, 24, 13, 16, 0},
         {good(-1200, 1), good(2000, 2), good(-1000, 5), good(-1000, 5), good(-1000, 6),
          good(-1000, 6)},
         kPass5Rejected,
         static_cast<float>((400 - 56 - 160) / 0.75)},
        // The worked example: dirt, kind 13 in June, mean 600: 600 − 56 − 160 = 384, / 0.75.
        {"all passes kept",
         2,
         {20240615, 6, 24, 13, 16, 0},
         {good(600, 1), good(600, 2), good(600, 3), good(600, 4), good(600, 5), good(600, 6)},
         kAllPassesKept,
         512},
        {"excluded deviations do not count",
         2,
         kTurf14,
         {good(600), good(600), good(600), good(X), good(X), good(600)},
         kAllPassesKept,
         440},
        {"jumps divide by 0.4",
         2,
         {20240615, 6, 51, 14, 16, 0},
         {good(600), good(600), good(600), good(600), good(600), good(600)},
         kAllPassesKept,
         static_cast<float>(440 / 0.4)},
        {"the straight turf course stays",
         2,
         {20240615, 6, 10, 14, 16, 0},
         {good(600), good(600), good(600), good(600), good(600), good(600)},
         kAllPassesKept,
         440},
        {"unknown class keeps the month term",
         2,
         {20240615, 6, 11, 11, 16, 0},
         {good(600), good(600), good(600), good(600), good(600), good(600)},
         kAllPassesKept,
         600 - 56,
         true},
        {"setting 0 corrects from June 2001",
         0,
         {20010601, 6, 11, 14, 16, 0},
         {good(600), good(600), good(600), good(600), good(600), good(600)},
         kAllPassesKept,
         440},
        {"setting 2 computes a re-timed race",
         2,
         {20240615, 6, 11, 14, 16, 255},
         {good(600), good(600), good(600), good(600), good(600), good(600)},
         kAllPassesKept,
         440},
    };
    for (const auto& c : cases) {
        const BaseTimeCorrection r = CorrectBaseTime(c.systemKind, c.race, c.runners);
        EXPECT_EQ(r.outcome, c.outcome) << c.name;
        EXPECT_NEAR(r.correction, c.correction, 1e-3) << c.name;
        EXPECT_EQ(r.unknownClass, c.unknownClass) << c.name;
    }
}

TEST(Correction, ReadsNoSlotBeyondTheField) {
    // Three runners of a field of three, then slots that belong to no runner.
    const std::vector<CorrectionRunner> runners = {good(600), good(600), good(600), good(-9000),
                                                   good(-9000)};
    const BaseTimeCorrection r = CorrectBaseTime(2, with(kTurf14, 3), runners);
    EXPECT_EQ(r.outcome, kAllPassesKept);
    EXPECT_FLOAT_EQ(r.correction, 440);
}

struct BaseTimeCase {
    int32_t baseTime;
    float correction;
    int32_t expected;
};

TEST(CorrectedBaseTime, TenthsRoundedHalfToEven) {
    const BaseTimeCase cases[] = {
        {1532, 512, 1527},                                         // 1:53.2 less half a second
        {1532, 0, 1532},   {1532, -512, 1537}, {1532, 250, 1530},  // 2.5 tenths round to 2
        {1532, 350, 1528},                                         // 3.5 to 4
        {2000, 50, 2000},                                          // 0.5 to 0
        {2000, 500, 1595},                                         // across the minute
        {0, -300, 3},                                              // an added row starts at 0
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CorrectedBaseTime(c.baseTime, c.correction), c.expected)
            << c.baseTime << " by " << c.correction;
    }
}

TEST(PaceGroups, QuartersOfTheStyledRunners) {
    // Ten runners with a style: 1-2 front, 3-5, 6-7, 8-10 rear.
    const int expected[] = {1, 1, 2, 2, 2, 3, 3, 4, 4, 4};
    for (int rank = 1; rank <= 10; ++rank)
        EXPECT_EQ(PaceGroup(rank, 10), expected[rank - 1]) << rank;
    EXPECT_TRUE(StylesForPace(13, 16));  // 80 % of 16 is 12.8
    EXPECT_FALSE(StylesForPace(12, 16));
    EXPECT_TRUE(StylesForRewrite(8, 16));
    EXPECT_FALSE(StylesForRewrite(7, 16));
    EXPECT_TRUE(StylesForRewrite(0, 0));
}

TEST(Deviations, ExcludedRunners) {
    EXPECT_FLOAT_EQ(RunnerDeviation(6500, 6000, 3), 500);
    EXPECT_FLOAT_EQ(RunnerDeviation(5500, 6000, 99), -500);
    EXPECT_EQ(RunnerDeviation(6500, 6000, 100), kNoDeviation) << "ten seconds behind";
    EXPECT_EQ(RunnerDeviation(6500, 0, 0), kNoDeviation) << "no expected index";
    EXPECT_EQ(RunnerDeviation(0, 6000, 0), kNoDeviation) << "no time in the race";
}

}  // namespace
}  // namespace ta::analysis
