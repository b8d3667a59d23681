#include "core/rating/time_index.h"
#include "platform/ui/scripted_messages.h"

#include <gtest/gtest.h>

namespace ta::core {
namespace {

struct TimeIndexCase {
    const char* what;
    int track;
    int32_t run;
    int32_t base;
    double added;
    int32_t expected;
};

class TimeIndex : public ::testing::TestWithParam<TimeIndexCase> {};

TEST_P(TimeIndex, MatchesStoredIndex) {
    const TimeIndexCase& c = GetParam();
    EXPECT_EQ(ComputeTimeIndex(c.track, c.run, c.base, 5500, c.added), c.expected) << c.what;
}

// Base 1:35.0 and a run of 1:36.2 (12 tenths slower) unless said otherwise.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeIndex,
    ::testing::Values(
        TimeIndexCase{"turf left", 11, 1362, 1350, 5700, 5000},
        TimeIndexCase{"turf right, last code", 22, 1362, 1350, 5700, 5000},
        TimeIndexCase{"dirt first code", 23, 1362, 1350, 5700, 5300},
        TimeIndexCase{"dirt right", 24, 1362, 1350, 5700, 5300},
        TimeIndexCase{"dirt straight", 29, 1362, 1350, 5700, 5300},
        TimeIndexCase{"turf straight is not turf", 10, 1362, 1350, 5700, 5720},
        TimeIndexCase{"code 30", 30, 1362, 1350, 5700, 5720},
        TimeIndexCase{"jumps", 52, 1362, 1350, 5700, 5720},
        TimeIndexCase{"55 kg is neutral", 11, 1350, 1350, 5500, 6000},
        TimeIndexCase{"52.5 kg on dirt", 24, 1362, 1350, 5250, 4850},
        TimeIndexCase{"no time", 11, 0, 1350, 5700, 0},
        TimeIndexCase{"no time, no base", 52, 0, 0, 9999, 0},
        TimeIndexCase{"far too slow stops at the floor", 11, 5000, 1350, 5500, -10000},
        TimeIndexCase{"exactly at the floor", 11, 1510, 1350, 5500, -10000},
        TimeIndexCase{"a point above the floor", 11, 1510, 1350, 5501, -9999},
        // 100 × (0.4 × 14 + 60) is just below 6560 in double precision: rounded, not cut.
        TimeIndexCase{"rounds, never truncates", 52, 1350, 1364, 5500, 6560},
        TimeIndexCase{"a half goes down to even", 11, 1362, 1350, 5700.5, 5000},
        TimeIndexCase{"a half goes up to even", 11, 1362, 1350, 5701.5, 5002},
        TimeIndexCase{"times under a minute are tenths", 11, 590, 595, 5500, 6500},
        TimeIndexCase{"ten minutes and more", 52, 10000, 10010, 5500, 6400}));

struct AdjustCase {
    const char* what;
    int32_t index;
    int earlierCondition;
    int evaluatedCondition;
    int earlierKind;
    int32_t earlierDate;
    int32_t expected;
};

class AdjustForClass : public ::testing::TestWithParam<AdjustCase> {};

TEST_P(AdjustForClass, LowersByTheAllowance) {
    const AdjustCase& c = GetParam();
    int32_t index = c.index;
    EXPECT_EQ(AdjustIndexForClass(index, c.earlierCondition, c.evaluatedCondition, c.earlierKind,
                                  c.earlierDate),
              c.expected)
        << c.what;
    EXPECT_EQ(index, c.expected) << c.what << ": written back";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdjustForClass,
    ::testing::Values(AdjustCase{"open before 3-6", 6000, 999, 3, 13, 20240601, 5000},
                      AdjustCase{"open before 6", 6000, 999, 6, 13, 20240601, 5000},
                      AdjustCase{"open before 7-12", 6000, 999, 7, 13, 20240601, 5300},
                      AdjustCase{"open before 12", 6000, 999, 12, 13, 20240601, 5300},
                      AdjustCase{"open before 13-20", 6000, 999, 13, 13, 20240601, 5600},
                      AdjustCase{"open before 20", 6000, 999, 20, 13, 20240601, 5600},
                      AdjustCase{"open before maiden", 6000, 999, 703, 13, 20240601, 4800},
                      AdjustCase{"13-20 before 3-6", 6000, 13, 5, 13, 20240601, 5400},
                      AdjustCase{"20 before 7-12", 6000, 20, 10, 13, 20240601, 5700},
                      AdjustCase{"16 before maiden", 6000, 16, 703, 13, 20240601, 5200},
                      AdjustCase{"7-12 before 3-6", 6000, 7, 3, 13, 20240601, 5700},
                      AdjustCase{"12 before maiden", 6000, 12, 703, 13, 20240601, 5500},
                      AdjustCase{"3-6 before maiden", 6000, 3, 703, 13, 20240601, 5800},
                      AdjustCase{"6 before maiden", 6000, 6, 703, 13, 20240601, 5800},
                      AdjustCase{"lower class before higher", 6000, 5, 9, 13, 20240601, 6000},
                      AdjustCase{"same class", 6000, 999, 999, 13, 20240601, 6000},
                      AdjustCase{"7-12 before 13-20", 6000, 9, 16, 13, 20240601, 6000},
                      AdjustCase{"race evaluated newcomer", 6000, 999, 701, 13, 20240601, 6000},
                      AdjustCase{"race evaluated 702", 6000, 999, 702, 13, 20240601, 6000},
                      AdjustCase{"earlier maiden", 6000, 703, 3, 13, 20240601, 6000},
                      AdjustCase{"kind 11 keeps its index", 6000, 999, 703, 11, 20241201, 6000},
                      AdjustCase{"kind 12 in October keeps it", 6000, 999, 703, 12, 20241031, 6000},
                      AdjustCase{"kind 12 in January keeps it", 6000, 999, 703, 12, 20240115, 6000},
                      AdjustCase{"kind 12 from 1 November", 6000, 999, 703, 12, 20241101, 4800},
                      AdjustCase{"kind 12 in December", 6000, 999, 3, 12, 20241215, 5000},
                      AdjustCase{"Null kind is adjusted", 6000, 999, 3, 0, 20240601, 5000},
                      AdjustCase{"index 0 stays", 0, 999, 703, 13, 20240601, 0},
                      AdjustCase{"negative index is lowered", -500, 999, 703, 13, 20240601,
                                 -1700}));

struct ClassCase {
    const char* what;
    int track;
    int kind;
    int condition;
    int symbolClass;
    int grade;
    int month;
    int16_t expected;
    int normalised;
    int errors;
};

class ClassBase : public ::testing::TestWithParam<ClassCase> {};

TEST_P(ClassBase, GivesTheValue) {
    const ClassCase& c = GetParam();
    ui::ScriptedMessages messages;
    int condition = c.condition;
    EXPECT_EQ(ClassBaseValue(c.track, c.kind, condition, c.symbolClass, c.grade, c.month, messages),
              c.expected)
        << c.what;
    EXPECT_EQ(condition, c.normalised) << c.what;
    EXPECT_EQ(messages.texts(), QStringList(qsizetype(c.errors), QStringLiteral("err"))) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    BaseValues, ClassBase,
    ::testing::Values(
        ClassCase{"11 newcomer", 11, 11, 701, 0, 0, 6, 5860, 701, 0},
        ClassCase{"11 702 joins 701", 11, 11, 702, 0, 0, 6, 5860, 701, 0},
        ClassCase{"11 maiden", 11, 11, 703, 0, 0, 6, 5760, 703, 0},
        ClassCase{"11 class 3", 11, 11, 3, 0, 0, 6, 6720, 5, 0},
        ClassCase{"11 class 6", 11, 11, 6, 0, 0, 6, 6720, 5, 0},
        ClassCase{"11 class 7 has none", 11, 11, 7, 0, 0, 6, 0, 9, 1},
        ClassCase{"11 class 20 has none", 11, 11, 20, 0, 0, 6, 0, 16, 1},
        ClassCase{"11 open in June", 11, 11, 999, 0, 0, 6, 6700, 999, 0},
        ClassCase{"11 open in July", 11, 11, 999, 0, 0, 7, 6800, 999, 0},
        ClassCase{"11 open in December", 11, 11, 999, 0, 0, 12, 7300, 999, 0},
        ClassCase{"12 newcomer", 11, 12, 701, 0, 0, 6, 6120, 701, 0},
        ClassCase{"12 maiden", 11, 12, 703, 0, 0, 6, 6020, 703, 0},
        ClassCase{"12 class 4", 11, 12, 4, 0, 0, 6, 7050, 5, 0},
        ClassCase{"12 class 12", 11, 12, 12, 0, 0, 6, 8020, 9, 0},
        ClassCase{"12 class 13 has none", 11, 12, 13, 0, 0, 6, 0, 16, 1},
        ClassCase{"12 open in January", 11, 12, 999, 0, 0, 1, 7530, 999, 0},
        ClassCase{"12 open in March", 11, 12, 999, 0, 0, 3, 7710, 999, 0},
        ClassCase{"13 class 6", 11, 13, 6, 0, 0, 6, 6840, 5, 0},
        ClassCase{"13 class 7", 11, 13, 7, 0, 0, 6, 7630, 9, 0},
        ClassCase{"13 class 20", 11, 13, 20, 0, 0, 6, 8300, 16, 0},
        ClassCase{"13 open", 11, 13, 999, 0, 0, 6, 8680, 999, 0},
        ClassCase{"13 newcomer has none", 11, 13, 701, 0, 0, 6, 0, 701, 1},
        ClassCase{"13 maiden: allowances alone", 11, 13, 703, 0, 1, 6, 1270, 703, 1},
        ClassCase{"14 open takes 100 off", 11, 14, 999, 0, 0, 6, 8580, 999, 0},
        ClassCase{"18 maiden", 52, 18, 703, 0, 0, 6, 5770, 703, 0},
        ClassCase{"19 class 5", 52, 19, 5, 0, 0, 6, 6420, 5, 0},
        ClassCase{"30 open", 52, 30, 999, 0, 0, 6, 7070, 999, 0},
        ClassCase{"18 newcomer has none", 52, 18, 701, 0, 0, 6, 0, 701, 1},
        ClassCase{"19 class 9 has none", 52, 19, 9, 0, 0, 6, 0, 9, 1},
        ClassCase{"21 maiden", 52, 21, 703, 0, 0, 6, 1280, 703, 0},
        ClassCase{"22 class 5", 52, 22, 5, 0, 0, 6, 2000, 5, 0},
        ClassCase{"23 class 9", 52, 23, 9, 0, 0, 6, 2200, 9, 0},
        ClassCase{"24 open", 52, 24, 999, 0, 0, 6, 2330, 999, 0},
        ClassCase{"21 class 16 has none", 52, 21, 16, 0, 0, 6, 0, 16, 1},
        ClassCase{"kind outside the table: 0 at once", 11, 15, 999, 1, 1, 6, 0, 999, 1},
        ClassCase{"Null kind", 11, 0, 5, 0, 4, 6, 0, 5, 1},
        ClassCase{"unknown condition: two messages", 11, 11, 1000, 0, 0, 6, 0, 1000, 2},
        ClassCase{"unknown condition and kind", 11, 40, 1000, 0, 0, 6, 0, 1000, 2},
        ClassCase{"the example", 24, 14, 15, 2, 3, 6, 8160, 16, 0}));

// Kind 11 open in July (6800), kind 12 open in March (7710) and kind 13 open (8680) on turf.
INSTANTIATE_TEST_SUITE_P(
    SymbolAndGrade, ClassBase,
    ::testing::Values(ClassCase{"11 symbol 1", 11, 11, 999, 1, 0, 7, 6700, 999, 0},
                      ClassCase{"11 symbol 2", 11, 11, 999, 2, 0, 7, 6700, 999, 0},
                      ClassCase{"11 symbol 3", 11, 11, 999, 3, 0, 7, 6500, 999, 0},
                      ClassCase{"11 symbol 4 counts nothing", 11, 11, 999, 4, 0, 7, 6800, 999, 0},
                      ClassCase{"11 grade 1", 11, 11, 999, 0, 1, 7, 8170, 999, 0},
                      ClassCase{"11 grade 2", 11, 11, 999, 0, 2, 7, 7650, 999, 0},
                      ClassCase{"11 grade 3", 11, 11, 999, 0, 3, 7, 7460, 999, 0},
                      ClassCase{"11 grade 4", 11, 11, 999, 0, 4, 7, 7460, 999, 0},
                      ClassCase{"11 grade 5", 11, 11, 999, 0, 5, 7, 7000, 999, 0},
                      ClassCase{"11 grade 6", 11, 11, 999, 0, 6, 7, 6800, 999, 0},
                      ClassCase{"12 symbol 1, no grade", 11, 12, 999, 1, 0, 3, 7510, 999, 0},
                      ClassCase{"12 symbol 1, grade 1", 11, 12, 999, 1, 1, 3, 8480, 999, 0},
                      ClassCase{"12 symbol 1, grade 2", 11, 12, 999, 1, 2, 3, 8060, 999, 0},
                      ClassCase{"12 symbol 1, grade 3", 11, 12, 999, 1, 3, 3, 7970, 999, 0},
                      ClassCase{"12 symbol 1, grade 4", 11, 12, 999, 1, 4, 3, 7970, 999, 0},
                      ClassCase{"12 symbol 1, grade 5", 11, 12, 999, 1, 5, 3, 7710, 999, 0},
                      ClassCase{"12 symbol 2, grade 1", 11, 12, 999, 2, 1, 3, 8880, 999, 0},
                      ClassCase{"12 symbol 3", 11, 12, 999, 3, 0, 3, 7410, 999, 0},
                      ClassCase{"13 symbol 1, no grade", 11, 13, 999, 1, 0, 6, 8480, 999, 0},
                      ClassCase{"13 symbol 1, grade 1", 11, 13, 999, 1, 1, 6, 9250, 999, 0},
                      ClassCase{"13 symbol 1, grade 2", 11, 13, 999, 1, 2, 6, 8930, 999, 0},
                      ClassCase{"13 symbol 1, grade 3", 11, 13, 999, 1, 3, 6, 8840, 999, 0},
                      ClassCase{"13 symbol 1, grade 4", 11, 13, 999, 1, 4, 6, 8940, 999, 0},
                      ClassCase{"13 symbol 1, grade 5", 11, 13, 999, 1, 5, 6, 8680, 999, 0},
                      ClassCase{"13 symbol 2, grade 1", 11, 13, 999, 2, 1, 6, 9450, 999, 0},
                      ClassCase{"13 symbol 2, grade 2", 11, 13, 999, 2, 2, 6, 8930, 999, 0},
                      ClassCase{"13 symbol 2, grade 3", 11, 13, 999, 2, 3, 6, 8840, 999, 0},
                      ClassCase{"13 symbol 2, grade 4", 11, 13, 999, 2, 4, 6, 8940, 999, 0},
                      ClassCase{"13 symbol 2, grade 5", 11, 13, 999, 2, 5, 6, 8780, 999, 0},
                      ClassCase{"13 symbol 2, no grade", 11, 13, 999, 2, 0, 6, 8580, 999, 0},
                      ClassCase{"13 symbol 3", 11, 13, 999, 3, 0, 6, 8380, 999, 0},
                      ClassCase{"18 ignores the symbol", 52, 18, 999, 1, 0, 6, 7070, 999, 0},
                      ClassCase{"18 grade 1 adds nothing", 52, 18, 999, 0, 1, 6, 7070, 999, 0},
                      ClassCase{"18 grade 4", 52, 18, 999, 0, 4, 6, 7370, 999, 0},
                      ClassCase{"30 grade 5", 52, 30, 999, 0, 5, 6, 7170, 999, 0},
                      ClassCase{"24 grade 3 adds nothing", 52, 24, 999, 0, 3, 6, 2330, 999, 0},
                      ClassCase{"24 grade 4", 52, 24, 999, 0, 4, 6, 2830, 999, 0},
                      ClassCase{"21 grade 5", 52, 21, 999, 3, 5, 6, 2730, 999, 0}));

INSTANTIATE_TEST_SUITE_P(
    Surface, ClassBase,
    ::testing::Values(ClassCase{"track 1 is turf", 1, 11, 999, 0, 0, 7, 6800, 999, 0},
                      ClassCase{"track 22 is turf", 22, 11, 999, 0, 0, 7, 6800, 999, 0},
                      ClassCase{"track 23 is dirt", 23, 11, 999, 0, 0, 7, 6600, 999, 0},
                      ClassCase{"track 29 is dirt", 29, 11, 999, 0, 0, 7, 6600, 999, 0},
                      ClassCase{"track 30 is not", 30, 11, 999, 0, 0, 7, 6800, 999, 0},
                      ClassCase{"14 on dirt", 24, 14, 9, 0, 0, 6, 7330, 9, 0},
                      ClassCase{"jump kinds take nothing off for dirt", 24, 18, 999, 0, 0, 6, 7070,
                                999, 0},
                      ClassCase{"nor 21 to 24", 24, 22, 999, 0, 0, 6, 2330, 999, 0}));

}  // namespace
}  // namespace ta::core
