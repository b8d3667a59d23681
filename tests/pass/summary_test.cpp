// The race summary row as data: best indices, buying counts, race classes, the 出目 ranks of
// the finishers, the long-shot indices, per-runner columns and thin-history shares, and what
// a race leaves of the stored row when it does not reach a field.
#include "analysis/pass/race_summary.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace ta::analysis {
namespace {

// The caller names T so that a braced list of ints converts to the slot type, while N comes from
// the list's length. Slots from N on keep their value.
template <typename T, size_t N>
void put(SlotArray<T>& target, const T (&values)[N]) {
    for (size_t i = 0; i < N; ++i) target[i] = values[i];
}

// Eight runners, horse numbers 1 to 8, with a known result: 3 first, 2 second, 4 third.
RaceWorkSet EightRunners() {
    // Slot i holds horse i + 1, so finish[2] = 1 makes horse 3 the winner. Horse 6 has time index
    // 0 and finish 0: it counts among the eight but takes no place.
    RaceWorkSet w;
    put<int16_t>(w.timeIndex, {6000, 6500, 5800, 7000, 6200, 0, 6400, 5900});
    put<int16_t>(w.popularIndex, {100, 200, 300, 400, 500, 600, 700, 800});
    put<int16_t>(w.mainIndex, {5000, 5000, 5000, 5000, 5000, 5000, 5000, 5000});
    put<int16_t>(w.paceIndex, {7000, 6000, 6500, 5000, 6900, 6100, 5500, 6800});
    put<int16_t>(w.pace2Index, {10, 20, 0, 0, 0, 0, 0, 0});
    put<uint8_t>(w.popularity, {3, 1, 2, 5, 4, 8, 6, 7});
    put<uint8_t>(w.finish, {4, 2, 1, 3, 6, 0, 5, 7});
    put<uint8_t>(w.earlierRuns, {0, 1, 2, 3, 5, 0, 1, 10});
    put<uint8_t>(w.layoff, {0, 1, 0, 0, 1, 0, 0, 0});
    return w;
}

using Outcomes = std::array<uint8_t, 3>;

TEST(Summary, RaceWithAKnownResult) {
    SummaryRow row;
    ComputeSummary(EightRunners(), 8, row);

    EXPECT_EQ(row.best[kTimeKind], (std::array<int16_t, 2>{7000, 6500}));
    EXPECT_EQ(row.best[kPopularKind], (std::array<int16_t, 2>{800, 700}));
    EXPECT_EQ(row.best[kMainKind], (std::array<int16_t, 2>{5000, 5000}));
    EXPECT_EQ(row.best[kPaceKind], (std::array<int16_t, 2>{7000, 6900}));
    EXPECT_EQ(row.best[kPace2Kind], (std::array<int16_t, 2>{20, 10}));
    EXPECT_EQ(row.best[kLongShotKind], (std::array<int16_t, 2>{8700, 8170}));
    EXPECT_EQ(row.best[kLongShotPopularKind], (std::array<int16_t, 2>{8340, 8200}));

    // Above the second best − 400: 4, 5, 8, 3 (6500 is not above 6500) and 8 runners.
    EXPECT_EQ(row.buyingCount, (std::array<int16_t, 5>{4, 5, 8, 3, 8}));
    // The tens digit comes from the gap between the two best, the units digit from the buying
    // count. Time has a gap of 500 and 4 of 8 runners, giving 24; pace has a gap of 100 and 3
    // runners, giving 42.
    EXPECT_EQ(row.raceClass, (std::array<int16_t, 5>{24, 44, 54, 42, 54}));

    // The entries are the ranks of the first, second and third horse when the indices fall from
    // the best. Time runs 7000, 6500, 6400, 6200, 6000, 5900, 5800, 0, so the winner with 5800
    // ranks 7.
    EXPECT_EQ(row.outcome[kTimeKind], (Outcomes{7, 2, 1}));
    EXPECT_EQ(row.outcome[kPopularKind], (Outcomes{6, 7, 5}));
    EXPECT_EQ(row.outcome[kMainKind], (Outcomes{3, 2, 4})) << "equal indices rank in slot order";
    EXPECT_EQ(row.outcome[kPaceKind], (Outcomes{4, 6, 8}));
    EXPECT_EQ(row.outcome[kPace2Kind], (Outcomes{3, 1, 4}));
    EXPECT_EQ(row.outcome[kLongShotKind], (Outcomes{3, 5, 7}));
    EXPECT_EQ(row.outcome[kLongShotPopularKind], (Outcomes{4, 8, 7}));
    EXPECT_EQ(row.popularityOutcome, (Outcomes{2, 1, 5}));

    // Percent of runners with no earlier run, at most one and at most two: 2, 4 and 5 of 8.
    EXPECT_EQ(row.thinShare, (std::array<int16_t, 3>{25, 50, 62})) << "62.5 % rounds down";
    EXPECT_EQ(row.layoffCount, 2);
    EXPECT_EQ(row.expectedPace, 0);

    const int16_t longShot[] = {8700, 3950, 8110, 3490, 8170, 3680, 3320, 7740};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(row.column[kTimeKind][i], EightRunners().timeIndex[i]);
        EXPECT_EQ(row.column[kPaceKind][i], EightRunners().paceIndex[i]);
        EXPECT_EQ(row.column[kLongShotKind][i], longShot[i]) << "horse " << i + 1;
    }
}

// The callback answers 11 to 14 in the order it is called, so the stored positions show which
// answer went where. A question takes a class and the ranks of the first two finishers: pace ranks
// {4, 6, 8} with class 42 ask {42, 4, 6}.
TEST(Summary, PairPositionsUseTheKindsClasses) {
    SummaryRow row;
    ComputeSummary(EightRunners(), 8, row);
    std::vector<std::tuple<int, int, int>> asked;
    FillPairPositions(row, [&](int raceClass, int first, int second) {
        asked.emplace_back(raceClass, first, second);
        return static_cast<uint8_t>(10 + asked.size());
    });
    const std::vector<std::tuple<int, int, int>> expected = {
        {54, 3, 2}, {42, 4, 6}, {54, 3, 1}, {42, 3, 5}};  // 穴 with the 展開 class
    EXPECT_EQ(asked, expected);
    EXPECT_EQ(row.pairPosition, (std::array<uint8_t, 4>{11, 12, 13, 14}));
}

// The eight runners yield none of these values, so a test can tell a field that was kept from one
// that was written.
SummaryRow StoredRow() {
    SummaryRow row;
    for (auto& kind : row.outcome) kind = {9, 9, 9};
    row.popularityOutcome = {9, 9, 9};
    for (auto& best : row.best) best = {1234, 1234};
    for (auto& column : row.column) column.fill(77);
    return row;
}

TEST(Summary, SmallFieldHasNoThirdPlace) {
    RaceWorkSet w = EightRunners();
    SummaryRow row = StoredRow();
    // With 7 runners the third entry is written as 0 over the stored 9, while a field of 8 gets a
    // third rank. Horse 8 is outside the field, so its column slot keeps 77.
    ComputeSummary(w, 7, row);
    for (int kind = 0; kind < kSummaryKinds; ++kind) {
        EXPECT_EQ(row.outcome[kind][2], 0) << kind;
        EXPECT_NE(row.outcome[kind][0], 0) << kind;
    }
    EXPECT_EQ(row.popularityOutcome, (Outcomes{2, 1, 0}));
    EXPECT_EQ(row.column[kTimeKind][7], 77) << "no column beyond the field";
}

TEST(Summary, DeadHeatsFillTheNextPlace) {
    struct Case {
        std::array<uint8_t, 8> finish;
        Outcomes popularity;  // 単勝人気 equals the horse number here
    };
    // Tied runners are taken in slot order, one to a place: in the second case horse 3 wins, horse
    // 1 is second and horse 2 moves to third.
    const Case cases[] = {
        {{1, 1, 3, 4, 5, 6, 7, 8}, {1, 2, 3}},  // two winners, then the third
        {{2, 2, 1, 4, 5, 6, 7, 8}, {3, 1, 2}},  // a second dead heat runner takes third
        {{3, 3, 1, 2, 5, 6, 7, 8}, {3, 4, 1}},  // the first of two thirds keeps the place
    };
    for (const Case& c : cases) {
        RaceWorkSet w = EightRunners();
        for (int i = 0; i < 8; ++i) {
            w.finish[i] = c.finish[i];
            w.popularity[i] = static_cast<uint8_t>(i + 1);
        }
        SummaryRow row;
        ComputeSummary(w, 8, row);
        EXPECT_EQ(row.popularityOutcome, c.popularity);
    }
}

TEST(Summary, MissingFinisherGivesZeroNotAnotherRunnersRank) {
    RaceWorkSet w = EightRunners();
    w.finish = {};
    w.finish[4] = 1;  // a winner and nobody else placed
    SummaryRow row = StoredRow();
    ComputeSummary(w, 8, row);
    for (int kind = 0; kind < kSummaryKinds; ++kind) {
        EXPECT_NE(row.outcome[kind][0], 0) << kind;
        EXPECT_EQ(row.outcome[kind][1], 0) << kind;
        EXPECT_EQ(row.outcome[kind][2], 0) << kind;
    }
    EXPECT_EQ(row.popularityOutcome, (Outcomes{4, 0, 0}));
}

// No finisher at all differs from a missing one: when all finishes are 0 the outcomes are not
// zeroed but left alone, so results stored earlier survive.
TEST(Summary, RaceWithoutResultsKeepsTheStoredOutcomes) {
    RaceWorkSet w = EightRunners();
    w.finish = {};
    SummaryRow row = StoredRow();
    ComputeSummary(w, 8, row);
    for (int kind = 0; kind < kSummaryKinds; ++kind)
        EXPECT_EQ(row.outcome[kind], (Outcomes{9, 9, 9}));
    EXPECT_EQ(row.popularityOutcome, (Outcomes{9, 9, 9}));
    EXPECT_EQ(row.best[kTimeKind][0], 7000) << "the indices are still written";
    EXPECT_EQ(row.column[kTimeKind][3], 7000);
}

TEST(Summary, SingleRunnerKeepsTheStoredSecondBest) {
    RaceWorkSet w;
    w.timeIndex[0] = 5000;
    SummaryRow row = StoredRow();
    // The second best is read from the stored row: 5000 − 1234 gives the gap, and 5000 is above
    // 1234 − 400 = 834, which makes the count 1.
    ComputeSummary(w, 1, row);
    EXPECT_EQ(row.best[kTimeKind], (std::array<int16_t, 2>{5000, 1234}));
    EXPECT_EQ(row.buyingCount[kTimeKind], 1);
    EXPECT_EQ(row.raceClass[kTimeKind], 14) << "gap 3766; one runner is above 1 / 2 − 1";
}

TEST(Summary, ThinHistorySharesOfEighteen) {
    RaceWorkSet w;
    const uint8_t runs[] = {0, 0, 0, 0, 1, 1, 1, 2, 2, 3, 3, 4, 5, 6, 7, 8, 9, 10};
    for (int i = 0; i < 18; ++i) w.earlierRuns[i] = runs[i];
    SummaryRow row;
    ComputeSummary(w, 18, row);
    EXPECT_EQ(row.thinShare, (std::array<int16_t, 3>{22, 38, 50}));
}

TEST(Summary, NoRunners) {
    SummaryRow row = StoredRow();
    row.thinShare = {5, 5, 5};
    // With 0 runners there is no count to divide by; the shares become 0 and the outcomes stay as
    // stored.
    ComputeSummary(RaceWorkSet{}, 0, row);
    EXPECT_EQ(row.thinShare, (std::array<int16_t, 3>{0, 0, 0}));
    EXPECT_EQ(row.buyingCount, (std::array<int16_t, 5>{0, 0, 0, 0, 0}));
    EXPECT_EQ(row.outcome[kTimeKind], (Outcomes{9, 9, 9}));
}

struct ClassCase {
    int gap;
    int count;
    int starters;
    int16_t raceClass;
};

TEST(Summary, RaceClasses) {
    // The cases sit on the limits: gap 600 gives tens digit 1 and 599 gives 2; 100 gives 4 and 99
    // gives 5. Of 16 starters, 8 is above 16 / 2 − 1 and gives units digit 4, while 7 gives 3. A
    // count of 2 gives 1 even with 2 starters, where the half rule would also hold.
    const ClassCase cases[] = {
        {250, 5, 16, 33}, {250, 8, 16, 34}, {600, 2, 16, 11}, {599, 3, 16, 22},
        {300, 7, 16, 23}, {100, 4, 8, 44},  {99, 2, 2, 51},   {0, 1, 1, 54},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RaceClassOf(c.gap, c.count, c.starters), c.raceClass)
            << c.gap << " " << c.count << " " << c.starters;
    }
}

TEST(Summary, FieldNames) {
    // The number in best, outcome and column names starts at 1 and is appended as it is. PairField
    // counts from 0, so 3 is the last of the four pairs, the long-shot one.
    EXPECT_EQ(BestField(kLongShotPopularKind, 2), QStringLiteral(u"穴最高指数本2"));
    EXPECT_EQ(OutcomeField(kPopularKind, 3), QStringLiteral(u"人気指数出目3"));
    EXPECT_EQ(ColumnField(kTimeKind, 18), QStringLiteral(u"調整指数18"));
    EXPECT_EQ(BuyingCountField(kPace2Kind), QStringLiteral(u"展開2_買い目数"));
    EXPECT_EQ(RaceClassField(kPopularKind), QStringLiteral(u"人気_レース区分"));
    EXPECT_EQ(PairField(3), QStringLiteral(u"連勝穴出目"));
}

}  // namespace
}  // namespace ta::analysis
