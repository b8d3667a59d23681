// The re-analysis reset: a race card that brings the first race of a day on or before
// analysed central races puts the central races after that day back to be analysed.

#include "card_fixture.h"
#include "import/readers/reanalysis_reset.h"

namespace ta::test {
namespace {

using records::CardRace;

struct StoredRace {
    int date;
    int venue;
    int flag;
};

class ReanalysisReset : public CardImportTest {
protected:
    void SetUp() override { addDefaultCodes(); }

    void store(std::initializer_list<StoredRace> races) {
        for (const StoredRace& r : races)
            AddRow(core::RaceCardTable, {{"日付", r.date},
                                         {"場コード", r.venue},
                                         {"レースＮＯ", 5},
                                         {"更新フラグ", r.flag}});
        for (int date : {20240105, 20240106, 20240107, 20240113})
            AddRow(core::JockeyProbabilityWorkTable,
                   {{"騎手コード", 1}, {"日付", date}, {"勝率", 10}});
    }
    static int flag(int date, int venue) { return race(date, venue, 5, "更新フラグ").toInt(); }
    static std::vector<int> workDates() {
        std::vector<int> dates;
        for (bool more = core::JockeyProbabilityWorkTable->moveFirst(); more;
             more = core::JockeyProbabilityWorkTable->moveNext())
            dates.push_back(
                core::JockeyProbabilityWorkTable->value(QStringLiteral("日付")).toInt());
        return dates;
    }
};

TEST_F(ReanalysisReset, NothingAnalysedFromTheDayOn) {
    store({{20240105, 6, 3}, {20240106, 6, 99}, {20240107, 6, 155}});
    EXPECT_EQ(import::CountAnalysedFrom(20240106), 0);
    ASSERT_TRUE(readRaces({CardRace({.date = 20240106})}).ok);
    EXPECT_EQ(flag(20240105, 6), 3);
    EXPECT_EQ(flag(20240106, 6), 99);
    EXPECT_EQ(flag(20240107, 6), 155);
    EXPECT_EQ(workDates(), (std::vector<int>{20240105, 20240106, 20240107, 20240113}));
}

TEST_F(ReanalysisReset, AnalysedRacesOnTheDayItselfOnlyDropTheWorkRows) {
    store({{20240106, 6, 2}, {20240105, 6, 1}});
    EXPECT_EQ(import::CountAnalysedFrom(20240106), 1);
    ASSERT_TRUE(readRaces({CardRace({.date = 20240106})}).ok);
    EXPECT_EQ(flag(20240106, 6), 2);
    EXPECT_EQ(flag(20240105, 6), 1);
    EXPECT_EQ(workDates(), (std::vector<int>{20240105}));
}

TEST_F(ReanalysisReset, AnEarlierDayPutsEveryLaterCentralRaceBack) {
    store({{20240107, 6, 4},
           {20240113, 9, 99},
           {20240113, 1, 155},
           {20240113, 2, 255},
           {20240107, 44, 3},
           {20240106, 6, 5},
           {20240105, 6, 6}});
    ASSERT_TRUE(readRaces({CardRace({.date = 20240106})}).ok);
    EXPECT_EQ(flag(20240107, 6), 0);
    EXPECT_EQ(flag(20240113, 9), 0);
    EXPECT_EQ(flag(20240113, 1), 0);
    EXPECT_EQ(flag(20240113, 2), 0);
    EXPECT_EQ(flag(20240107, 44), 3) << "local races are neither counted nor reset";
    EXPECT_EQ(flag(20240106, 6), 5) << "the day itself keeps its flags";
    EXPECT_EQ(flag(20240105, 6), 6);
    EXPECT_EQ(workDates(), (std::vector<int>{20240105}));
}

TEST_F(ReanalysisReset, OnlyTheFirstRaceOfADayChecks) {
    store({{20240107, 6, 4}});
    ASSERT_TRUE(readRaces({CardRace({.date = 20240106, .raceNumber = 2})}).ok);
    EXPECT_EQ(flag(20240107, 6), 4);
    // Two racecourses of one day: each first race checks, with the same result.
    ASSERT_TRUE(readRaces({CardRace({.racecourse = "05", .date = 20240106}),
                           CardRace({.racecourse = "08", .date = 20240106})})
                    .ok);
    EXPECT_EQ(flag(20240107, 6), 0);
}

TEST_F(ReanalysisReset, LocalAnalysedRacesAreNotCounted) {
    store({{20240107, 44, 3}});
    EXPECT_EQ(import::CountAnalysedFrom(20240106), 0);
}

}  // namespace
}  // namespace ta::test
