// LoadRunnerHistory over careers made with the history builder: which rows become earlier
// runs, what each earlier run gets, the derived indices, the added time, the question about
// missing results, and a working set that starts empty for every runner.
#include "analysis/history/history_loader.h"
#include "analysis/history/runner_history.h"
#include "core/state/state.h"
#include "history_builder.h"
#include "platform/ui/scripted_messages.h"

#include <gtest/gtest.h>

namespace ta::analysis {
namespace {

using test::RaceRun;

// Writes race and result rows into a test database, runs the history loader on them and checks the
// set it returns. Slot 0 of that set holds the runner's own row in the race to be evaluated, and
// slots from 1 hold its earlier runs, newest first. A test calls race() for the own row, adds
// earlier runs, sets the global switches or queues answers, and then calls load(). Switches and
// answers take effect during the load, so they must be in place before it. Some tests compare two
// ways of loading the same runner.
constexpr int32_t kHorse = 7;
constexpr int32_t kRaceDate = 20240407;  // a Sunday at racecourse 5, race 11
constexpr int kVenue = 5;
constexpr int kRace = 11;
constexpr int kHorseNo = 3;

class Loader : public ::testing::Test {
protected:
    // The three switches are globals that outlive a test: one test here leaves the added time and
    // analysis switches at 1, another leaves CancelRequested at 1. Without this reset the results
    // would depend on the order of the tests.
    void SetUp() override {
        core::ApplyAddedTime = 0;
        core::AnalysisRunning = 0;
        core::CancelRequested = 0;
        db.jockeyRate(100, kRaceDate, 0);
    }
    // The runner evaluated: horse kHorse, number 3, jockey 100, 55 kg, no results yet.
    void race(RaceRun own = {}) {
        // Date, race number and horse number are overwritten whatever the caller passed, so the
        // row matches the key that load() asks for. The venue is not set here, so a test that
        // names no venue relies on the builder's default being kVenue.
        own.date = kRaceDate;
        own.raceNo = kRace;
        own.horseNo = kHorseNo;
        // A jockey of 0 counts as not given; 100 is the one SetUp stores a rate for.
        if (own.jockey == 0) own.jockey = 100;
        db.run(kHorse, own);
    }
    // The assignment replaces the whole of h, so a test may change the rows or the switches and
    // call this again.
    void load() {
        h = LoadRunnerHistory(kLoadForScreens, kRaceDate, kVenue, kRace, kHorseNo, messages);
    }

    test::HistoryDb db;
    // Shown messages add up over the loads of one test, so a count after a second load includes
    // those of the first.
    ui::ScriptedMessages messages;
    RunnerHistorySet h;
};

// Without earlier runs slot 0 is still filled, and date 0 in slot 1 marks the end of the list. The
// days since the last run are -1, which cannot be mistaken for a real interval.
TEST_F(Loader, DebutRunner) {
    race();
    // This row gives the zero ExpectedIndex below its meaning: at 50 points per unit the value 5
    // would add 250 if it were applied without any earlier run.
    db.gateValue(kVenue, 11, 1600, kHorseNo, 5);
    load();
    EXPECT_EQ(h.RunCount, 0);
    EXPECT_EQ(h.RunDate[0], kRaceDate);
    EXPECT_EQ(h.RunHorseNo[0], kHorseNo);
    EXPECT_EQ(h.RunDate[1], 0);
    EXPECT_EQ(h.DaysSinceLastRun, -1);
    EXPECT_EQ(h.RecentTimeIndex, 0);
    EXPECT_EQ(h.RecentRaceIndex, 0);
    EXPECT_EQ(h.ExpectedIndex, 0) << "no gate value without earlier runs";
    EXPECT_EQ(h.CombinedIndex, 0);
    EXPECT_EQ(h.RunningStyleMean, 0);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(Loader, MissingRunnerRow) {
    race();
    // Number 9 has no row, as race() stored number 3 only. The loader tells the user and returns a
    // set without dates instead of failing, so callers must look at RunDate[0] to see that nothing
    // was found.
    h = LoadRunnerHistory(kLoadForAnalysis, kRaceDate, kVenue, kRace, 9, messages);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(u"競走成績データがありません")});
    EXPECT_EQ(h.RunDate[0], 0);
    EXPECT_EQ(h.RunCount, 0);
    EXPECT_EQ(h.DaysSinceLastRun, -1);
}

// A screen that fills a row for a missing runner asks without the message.
TEST_F(Loader, MissingRunnerRowWhenAsked) {
    race();
    // Here the absent row shows as an empty optional, which the caller must test before reading
    // any field.
    EXPECT_FALSE(LoadRunnerHistoryIfAny(kLoadForScreens, kRaceDate, kVenue, kRace, 9, messages));
    EXPECT_TRUE(messages.texts().isEmpty());
    const auto found =
        LoadRunnerHistoryIfAny(kLoadForScreens, kRaceDate, kVenue, kRace, kHorseNo, messages);
    ASSERT_TRUE(found);
    // Loads the same runner through the other entry point, so that the two sets can be compared
    // field by field.
    load();
    EXPECT_EQ(found->RunDate[0], h.RunDate[0]);
    EXPECT_EQ(found->RunHorseNo[0], h.RunHorseNo[0]);
    EXPECT_EQ(found->RunJockeyCode[0], h.RunJockeyCode[0]);
    EXPECT_EQ(found->RunnerHorseCode, h.RunnerHorseCode);
    EXPECT_EQ(found->ExpectedIndex, h.ExpectedIndex);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(Loader, OwnRowFields) {
    race({.name = QStringLiteral(u"皐月賞"),
          .time = 1350,
          .index = 6000,
          .weight = 57,
          .finish = 2,
          .popularity = 4,
          .odds = 123,
          .margin = 3,
          .blinkers = 1,
          .mainMark = 1,
          .cardMark = 2});
    load();
    // The allowance is 100 points for each kilogram above 55: 6000 − (57 − 55) × 100 = 5800.
    EXPECT_EQ(h.RunTimeIndex[0], 5800) << "the stored index without its weight allowance";
    EXPECT_EQ(h.RunFinishPosition[0], 2);
    EXPECT_EQ(h.RunPopularity[0], 4);
    // Odds are stored in tenths, so 123 becomes 12.3, which a float cannot hold exactly; hence the
    // tolerant comparison.
    EXPECT_FLOAT_EQ(h.RunWinOdds[0], 12.3f);
    EXPECT_EQ(h.RunMargin[0], 3);
    EXPECT_EQ(h.RunRaceSymbol[0], QStringLiteral("000"));
    EXPECT_EQ(h.RunnerMainMark, 1);
    EXPECT_EQ(h.RunnerCardMark, 2);
    EXPECT_EQ(h.RunnerHorseCode, kHorse);
    EXPECT_EQ(h.RunShortName[0], QString()) << "element 0 has no short name";
    EXPECT_EQ(h.RunCourseCode[0], 0);
}

// The abnormal code on the runner's own row stops the load of its career: the win of 10 March is
// stored with time and index, yet slot 1 stays empty and the derived indices stay 0.
TEST_F(Loader, OwnRowNotStartedLoadsNoEarlierRun) {
    race({.abnormal = 2});
    db.run(kHorse, {.date = 20240310, .time = 1350, .index = 6000, .finish = 1});
    load();
    EXPECT_EQ(h.RunCount, 0);
    EXPECT_EQ(h.RunDate[1], 0);
    EXPECT_EQ(h.RecentTimeIndex, 0);
    EXPECT_EQ(h.ExpectedIndex, 0);
    EXPECT_EQ(h.CombinedIndex, 0);
}

TEST_F(Loader, TenNewestEarlierRunsStrictlyBeforeTheRace) {
    race();
    // Another race of the same day and twelve earlier runs, each 14 days apart.
    db.run(kHorse, {.date = kRaceDate, .raceNo = 3, .time = 1350, .index = 6000});
    QDate day = QDate(2024, 3, 24);
    // The race number n + 1 serves as a label for the run: 1 is the newest and 12 the oldest, so
    // the slots can be checked by race number alone.
    for (int n = 0; n < 12; ++n, day = day.addDays(-14)) {
        db.run(kHorse, {.date = day.year() * 10000 + day.month() * 100 + day.day(),
                        .raceNo = n + 1,
                        .time = 1350,
                        .index = 6000});
    }
    // Same date as the newest run but another horse code; it would disturb the order of the slots
    // if the read did not filter by horse.
    db.run(kHorse + 1, {.date = 20240324, .raceNo = 12});  // another horse
    load();
    EXPECT_EQ(h.RunCount, 10);
    EXPECT_EQ(h.RunDate[1], 20240324);
    EXPECT_EQ(h.RunRaceNo[1], 1);
    // The tenth newest run fills the last slot, and numbers 11 and 12 are dropped. Race 3 of the
    // same day takes no slot although it was run before race 11, because the limit compares dates
    // and not race numbers.
    EXPECT_EQ(h.RunRaceNo[10], 10);
    EXPECT_EQ(h.DaysSinceLastRun, 14);
    EXPECT_TRUE(messages.shown().empty());
}

// A run at venue 12 takes a slot and counts in RunCount, and its time and finish are copied. Its
// stored index of 7000 is not: index and class rating stay 0, and the lists of recent runs pass
// over it, so their first entry comes from slot 2.
TEST_F(Loader, LocalRunFillsItsColumnsOnly) {
    race();
    db.career(
        kHorse,
        {{.date = 20240320, .venue = 12, .time = 1400, .index = 7000, .finish = 1, .popularity = 2},
         {.date = 20240301, .time = 1350, .index = 6000, .finish = 3, .popularity = 3}});
    load();
    ASSERT_EQ(h.RunCount, 2);
    EXPECT_EQ(h.RunCourseCode[1], 12);
    EXPECT_EQ(h.RunFinishPosition[1], 1);
    EXPECT_EQ(h.RunTime[1], 1400);
    EXPECT_EQ(h.RunTimeIndex[1], 0);
    EXPECT_EQ(h.RunClassRating[1], 0);
    EXPECT_EQ(h.RunTimeIndex[2], 6000);
    EXPECT_EQ(h.RecentCentralIndices[0], 6000) << "the local run is not among the recent";
    EXPECT_EQ(h.RecentCentralIndices[1], 0);
    EXPECT_NE(h.RunClassRating[2], 0);
    EXPECT_EQ(h.RecentWins, 0) << "a local win does not count";
}

TEST_F(Loader, ScratchedRunThenARun) {
    race();
    db.career(kHorse, {{.date = 20240328, .abnormal = 1},
                       {.date = 20240228, .time = 1350, .index = 6000, .finish = 2}});
    load();
    EXPECT_EQ(h.RunCount, 2);
    // Counted from 28 February, the last run in which the horse started: 1 day to the 29th, 31 to
    // the end of March and 7 in April make 39. The scratched run of 28 March would give 10, though
    // it keeps slot 1 and counts in RunCount.
    EXPECT_EQ(h.DaysSinceLastRun, 39);
    EXPECT_EQ(h.RunAbnormalityCode[1], 1);
    EXPECT_EQ(h.RunClassRating[1], 0) << "a horse that did not start rates 0";
    EXPECT_TRUE(messages.shown().empty()) << "a scratched run is not missing its results";
}

// One row of the table below: the values given to the two global switches before a load, and the
// index that slot 1 must show afterwards.
struct IndexCase {
    const char* what;
    uint8_t applyAdded;
    uint8_t analysing;
    double weightNow;
    int32_t expected;
};

// Today's 57 kg take 2 × 100 from the stored 7000, which leaves 6800. The added time of 5 is worth
// 5 × 100 and gives 7300, but only while ApplyAddedTime is set and no analysis is running.
TEST_F(Loader, EarlierIndexAtTodaysWeightWithTheAddedTimeOnScreensOnly) {
    race({.weight = 57});
    db.run(kHorse, {.date = 20240310, .raceNo = 4, .horseNo = 6, .time = 1350, .index = 7000});
    // Added times are found by date, venue, race and horse number, so these must repeat the race 4
    // and number 6 of the run above.
    db.addedTime(20240310, kVenue, 4, 6, 5);
    const IndexCase cases[] = {
        {"without added times", 0, 0, 57, 6800},
        {"race card with added times", 1, 0, 57, 7300},
        {"analysis pass", 1, 1, 57, 6800},
    };
    for (const auto& c : cases) {
        core::ApplyAddedTime = c.applyAdded;
        core::AnalysisRunning = c.analysing;
        load();
        EXPECT_EQ(h.RunTimeIndex[1], c.expected) << c.what;
        // The list of recent indices carries the corrected value too, not the stored one.
        EXPECT_EQ(h.RecentCentralIndices[0], c.expected) << c.what;
    }
}

TEST_F(Loader, ClassAllowanceOfAHigherEarlierRace) {
    race();  // a maiden race (703)
    db.run(kHorse, {.date = 20240310, .condition = 999, .kind = 13, .time = 1350, .index = 7000});
    load();
    // The weight is 55 kg, so no weight allowance applies, and the whole drop of 1200 from 7000
    // comes from the difference in class between the two races.
    EXPECT_EQ(h.RunTimeIndex[1], 5800);
}

TEST_F(Loader, RecentRunsStylesWinsAndBests) {
    race({.distance = 2400});
    db.career(kHorse, {
                          {.date = 20240324,
                           .distance = 3000,
                           .time = 2300,
                           .index = 6100,
                           .finish = 1,
                           .popularity = 1,
                           .style = 40,
                           .styleCode = 2},
                          {.date = 20240310,
                           .track = 24,
                           .distance = 1800,
                           .time = 1500,
                           .index = 6500,
                           .finish = 1,
                           .popularity = 1,
                           .style = 50,
                           .styleCode = 2},
                          {.date = 20240225,
                           .distance = 2000,
                           .time = 1350,
                           .index = 5900,
                           .finish = 2,
                           .popularity = 2,
                           .style = 90,
                           .styleCode = 3},
                          {.date = 20240210,
                           .distance = 2400,
                           .time = 1350,
                           .index = 6300,
                           .finish = 1,
                           .popularity = 1,
                           .style = 10,
                           .styleCode = 1},
                      });
    load();
    ASSERT_EQ(h.RunCount, 4);
    // The fourth run is a win as well; counting it would give 3.
    EXPECT_EQ(h.RecentWins, 2) << "wins among runs 1 to 3 only";
    // (40 + 50) / 2 = 45, from the two runs that share styleCode 2. A mean over all four runs
    // would be 47.5, and over the first three 60.
    EXPECT_FLOAT_EQ(h.RunningStyleMean, 45);
    // The 6500 was run on track 24 and is left out. The best of the rest is the fourth run, so
    // this search goes beyond the three recent ones.
    EXPECT_EQ(h.BestIndexSameSurface, 6300) << "turf runs only";
    // The range is 1800 to 3000 m. The 6500 lies exactly on its lower bound and counts here
    // despite the other surface.
    EXPECT_EQ(h.BestIndexSimilarDistance, 6500)
        << "2400 m races take 600 m either side, bounds included";
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_EQ(h.RecentCentralIndices, (std::array<int32_t, 3>{6100, 6500, 5900}));
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(h.RecentCentralRatings[k - 1], h.RunClassRating[k]);
    EXPECT_NE(h.RunClassRating[4], 0);
}

// Around 1600 m the range is 1300 to 1900. The 6400 at 1300 m lies on the bound and counts, while
// 6900 at 1950 m and 6800 at 1200 m fall outside, although both are higher.
TEST_F(Loader, SimilarDistanceBelow2200TakesAtMost300Metres) {
    race();  // 1600 m
    db.career(kHorse, {{.date = 20240324, .distance = 1950, .time = 1350, .index = 6900},
                       {.date = 20240310, .distance = 1300, .time = 1350, .index = 6400},
                       {.date = 20240225, .distance = 1200, .time = 1350, .index = 6800}});
    load();
    EXPECT_EQ(h.BestIndexSimilarDistance, 6400);
    EXPECT_EQ(h.BestIndexSameSurface, 6900);
}

TEST_F(Loader, DerivedIndicesWithTheGateValue) {
    race();
    db.gateValue(kVenue, 11, 1600, kHorseNo, 2);
    db.career(kHorse,
              {{.date = 20240324, .time = 1350, .index = 6000, .finish = 5, .popularity = 5},
               {.date = 20240310, .time = 1350, .index = 6000, .finish = 5, .popularity = 5},
               {.date = 20240225, .time = 1350, .index = 6000, .finish = 5, .popularity = 5}});
    load();
    // 6000 in all three at today's weight; form grades 1; the gate adds 2 × 50.
    EXPECT_EQ(h.RecentTimeIndex, 6000);
    EXPECT_EQ(h.SurfaceFormGrade, 1);
    EXPECT_EQ(h.DistanceFormGrade, 1);
    // The gate value enters here and not in RecentTimeIndex: 6000 + 2 × 50 = 6100.
    EXPECT_EQ(h.ExpectedIndex, 6100);
    // Rating: base 6024, F 116, P = Q = 580: 6024 − 1.5 × 1450 / 2.5 = 5154.
    EXPECT_EQ(h.RecentCentralRatings[0], 5154);
    EXPECT_EQ(h.RecentRaceIndex, 5154);
    // The mean of the expected index and the race index: (6100 + 5154) / 2 = 5627.
    EXPECT_EQ(h.CombinedIndex, 5627);
}

TEST_F(Loader, MissingResultsQuestion) {
    race();
    db.career(kHorse, {{.date = 20240324, .raceNo = 8},  // central, no results
                       {.date = 20240310, .raceNo = 2, .time = 1350, .index = 6000},
                       {.date = 20240225, .raceNo = 5}});
    db.raceSymbol(QStringLiteral("999"), QVariant(), 0);
    // The question names the racecourse, so code 5 needs its row in the name table.
    core::RaceDb->exec(
        QStringLiteral("INSERT INTO \"競馬場\" (\"競馬場コード\", \"競馬場\") VALUES (5, '東京')"));

    // One answer for each central run without results, slots 1 and 3. Both must be queued before
    // the load, which asks while it reads.
    messages.queueAnswer(ui::Answer::No);
    messages.queueAnswer(ui::Answer::No);
    load();
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[0].text,
              QStringLiteral(u"成績が読み込まれていないﾃﾞｰﾀがあります。処理を中断しますか？\r\n"
                             u" 20240324東京 8ﾚｰｽ"));
    EXPECT_EQ(messages.shown()[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(core::CancelRequested, 0);
    EXPECT_EQ(h.RunCount, 3);
    EXPECT_EQ(h.RunTimeIndex[1], 0);
    // The two runs without an index are left out of the mean; counted as 0 they would pull it down
    // to 2000.
    EXPECT_EQ(h.RecentTimeIndex, 6000);

    // Yes at the first question ends the load: the run in slot 3 is not asked about, so the total
    // rises from 2 to 3 only. The flag tells the caller to stop, and the derived indices stay 0.
    messages.queueAnswer(ui::Answer::Yes);
    load();
    EXPECT_EQ(core::CancelRequested, 1);
    EXPECT_EQ(messages.shown().size(), 3u);
    EXPECT_EQ(h.RecentTimeIndex, 0);
    EXPECT_EQ(h.RecentRaceIndex, 0);
    EXPECT_EQ(h.ExpectedIndex, 0);
    EXPECT_EQ(h.CombinedIndex, 0);
}

// Venue 11 is treated as local, so missing results raise no question there, while the run still
// takes its slot.
TEST_F(Loader, LocalRunWithoutResultsAsksNothing) {
    race();
    db.run(kHorse, {.date = 20240324, .venue = 11});
    load();
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(h.RunCount, 1);
}

// A race's rows read at once load each runner as its own read does, a missing one as none;
// a runner beyond those the build loads reads its earlier runs itself.
TEST_F(Loader, ARacesRowsReadAtOnceLoadAsEachRunnersOwn) {
    race();
    db.run(kHorse, {.date = 20240324, .time = 1350, .index = 6000, .finish = 2, .jockey = 100});
    db.run(kHorse, {.date = 20240303, .time = 1370, .index = 5800, .finish = 4, .jockey = 100});
    db.run(9, {.date = kRaceDate, .raceNo = kRace, .horseNo = 4, .jockey = 100});
    db.run(9, {.date = 20240310, .time = 1360, .index = 5500, .finish = 1, .jockey = 100});
    db.run(12, {.date = kRaceDate, .raceNo = kRace, .horseNo = 1, .jockey = 100});
    db.run(12, {.date = 20240317, .time = 1355, .index = 5900, .finish = 3, .jockey = 100});
    // Number 2 exists only in the next race. A read that ignored the race number would find it, so
    // the loop below expects numbers 2 and 5 to be missing.
    db.run(13, {.date = kRaceDate, .raceNo = kRace + 1, .horseNo = 2, .jockey = 100});
    // Goes through the 25 pairs of rows read in advance and horse number asked for, so that
    // runners inside and outside the prepared part are both met.
    for (int runners = 1; runners <= 5; ++runners)
        for (int horseNo = 1; horseNo <= 5; ++horseNo) {
            // Built anew for each pair, so that no pair can profit from what an earlier one has
            // read.
            const RaceRunnerRows rows(kRaceDate, kVenue, kRace, runners);
            SCOPED_TRACE(QStringLiteral("%1 of %2").arg(horseNo).arg(runners).toStdString());
            const auto alone = LoadRunnerHistoryIfAny(kLoadForScreens, kRaceDate, kVenue, kRace,
                                                      horseNo, messages);
            const auto together = LoadRunnerHistoryIfAny(rows, horseNo, messages);
            ASSERT_EQ(together.has_value(), alone.has_value());
            EXPECT_EQ(alone.has_value(), horseNo == 1 || horseNo == 3 || horseNo == 4);
            // Both results are empty here, as the assertion above has shown, and must not be
            // dereferenced.
            if (!alone) continue;
            EXPECT_EQ(together->RunnerHorseCode, alone->RunnerHorseCode);
            EXPECT_EQ(together->RunHorseNo[0], alone->RunHorseNo[0]);
            EXPECT_EQ(together->RunDate[0], alone->RunDate[0]);
            EXPECT_EQ(together->RunCount, alone->RunCount);
            if (horseNo == kHorseNo) EXPECT_EQ(together->RunCount, 2);
            // Numbers 1 and 4 have one earlier run each, so for them slot 2 checks that both ways
            // leave it empty.
            for (int k = 1; k <= 2; ++k) {
                EXPECT_EQ(together->RunDate[k], alone->RunDate[k]);
                EXPECT_EQ(together->RunTimeIndex[k], alone->RunTimeIndex[k]);
            }
            EXPECT_EQ(together->ExpectedIndex, alone->ExpectedIndex);
            EXPECT_EQ(together->CombinedIndex, alone->CombinedIndex);
            EXPECT_EQ(together->JockeyWinRate, alone->JockeyWinRate);
        }
    EXPECT_TRUE(messages.texts().isEmpty());
}

// From a race's rows read at once, a runner without its row is told as by its own read.
TEST_F(Loader, ARacesRowsReadAtOnceTellAMissingRunnerAsItsOwnRead) {
    race();
    db.run(kHorse, {.date = 20240324, .time = 1350, .index = 6000, .finish = 2, .jockey = 100});
    const RaceRunnerRows rows(kRaceDate, kVenue, kRace, 9);
    for (const int horseNo : {kHorseNo, 9}) {
        SCOPED_TRACE(horseNo);
        // Separate recorders keep the two loads apart, so their texts can be compared as lists.
        ui::ScriptedMessages alone, together;
        const RunnerHistorySet byKey =
            LoadRunnerHistory(kLoadForScreens, kRaceDate, kVenue, kRace, horseNo, alone);
        const RunnerHistorySet byRows = LoadRunnerHistory(rows, horseNo, together);
        EXPECT_EQ(together.texts(), alone.texts());
        // The runner that exists raises no message and the missing one does; otherwise two silent
        // loads would also pass as equal.
        EXPECT_EQ(together.texts().isEmpty(), horseNo == kHorseNo);
        EXPECT_EQ(byRows.RunDate[0], byKey.RunDate[0]);
        EXPECT_EQ(byRows.RunnerHorseCode, byKey.RunnerHorseCode);
        EXPECT_EQ(byRows.RunCount, byKey.RunCount);
        EXPECT_EQ(byRows.RunTimeIndex[1], byKey.RunTimeIndex[1]);
        EXPECT_EQ(byRows.DaysSinceLastRun, byKey.DaysSinceLastRun);
        EXPECT_EQ(byRows.ExpectedIndex, byKey.ExpectedIndex);
    }
}

TEST_F(Loader, NothingOfThePreviousRunnerSurvives) {
    race();
    // Fills as many columns as possible, so that a value carried over into the next runner's set
    // would show up as something other than the default.
    db.run(kHorse, {.date = 20240324,
                    .grade = 2,
                    .name = QStringLiteral(u"弥生賞"),
                    .going = 3,
                    .fieldSize = 12,
                    .pace = 40,
                    .winner = 55,
                    .time = 1350,
                    .index = 6000,
                    .finish = 2,
                    .popularity = 1,
                    .jockey = 200,
                    .bodyWeight = 480,
                    .last3Furlongs = 345,
                    .corners = {3, 3, 2, 2},
                    .blinkers = 1});
    db.jockeyRate(200, 20240324, 500);
    db.run(9, {.date = kRaceDate, .raceNo = kRace, .horseNo = 4, .jockey = 100});
    load();
    ASSERT_EQ(h.RunCount, 1);
    EXPECT_EQ(h.RunShortName[1], QStringLiteral(u"弥生賞"));
    EXPECT_EQ(h.RunRivalCode[1], 55);
    EXPECT_EQ(h.JockeyChange, 2);
    EXPECT_NE(h.PreviousJockeyWinRate, 0);

    // A copy taken before h is replaced; it must keep its values through the next load.
    const RunnerHistorySet first = h;
    // Number 4 is horse 9, which has no earlier runs, so its slots from 1 must look like those of
    // a new set.
    h = LoadRunnerHistory(kLoadForScreens, kRaceDate, kVenue, kRace, 4, messages);
    EXPECT_EQ(first.RunCount, 1) << "a set kept by one caller is not changed by the next load";
    EXPECT_EQ(first.RunShortName[1], QStringLiteral(u"弥生賞"));
    EXPECT_EQ(h.RunCount, 0);
    const RunnerHistorySet empty = [] {
        RunnerHistorySet s;
        return s;
    }();
    // Starts at 1 because slot 0 holds the runner's own row and is rightly filled.
    for (int k = 1; k < kRunSlots; ++k) {
        EXPECT_EQ(h.RunShortName[k], empty.RunShortName[k]);
        EXPECT_EQ(h.RunGradeCode[k], 0);
        EXPECT_EQ(h.RunRaceTypeCode[k], 0);
        EXPECT_EQ(h.RunGoingCode[k], 0);
        EXPECT_EQ(h.RunFieldSize[k], 0);
        EXPECT_EQ(h.RunPace[k], 0);
        EXPECT_EQ(h.RunRivalCode[k], 0);
        EXPECT_EQ(h.RunBodyWeight[k], 0);
        EXPECT_EQ(h.RunLast3Furlongs[k], 0);
        EXPECT_EQ(h.RunCorner1[k], 0);
        EXPECT_EQ(h.RunBlinkers[k], 0);
    }
    EXPECT_EQ(h.PreviousJockeyWinRate, 0);
    EXPECT_EQ(h.JockeyChange, 0);
}

TEST_F(Loader, EarlierRunWithoutItsRaceRow) {
    race();
    db.run(kHorse, {.date = 20240324, .raceNo = 6, .time = 1350, .index = 6000});
    // Removes the race but leaves the horse's result row, so the run is still found and counted.
    // What comes from the race falls back to track 0 and a short name of three full-width spaces,
    // not an empty string.
    core::RaceDb->exec(QStringLiteral("DELETE FROM \"出馬表\" WHERE \"日付\" = 20240324"));
    load();
    ASSERT_EQ(h.RunCount, 1);
    EXPECT_EQ(h.RunTrackCode[1], 0);
    EXPECT_EQ(h.RunShortName[1], QStringLiteral(u"　　　"));
}

}  // namespace
}  // namespace ta::analysis
