// AnalyseRaces on test-made race days: which races it takes, how their flags advance, the
// base time and time indices it writes, the summary row, the setting's date rule, and what a
// 中断, a Yes to the loader's question or a database error leave behind.
#include "analysis/history/history_loader.h"
#include "analysis/history/runner_history.h"
#include "analysis/pass/analysis_pass.h"
#include "analysis/pass/base_time.h"
#include "analysis/pass/work_set.h"
#include "core/context/context.h"
#include "core/lookup/name_lookups.h"
#include "core/rating/time_index.h"
#include "core/state/state.h"
#include "pass_db.h"
#include "platform/ui/scripted_messages.h"

#include <gtest/gtest.h>

namespace ta::analysis {
namespace {

using testing::PassDb;
using testing::Runner;

// All at racecourse 5, since race() flags everything at racecourse 6 as analysed. The first four
// fall on one weekend and so share the jockey's rate day.
constexpr RaceKey kSat1{20240406, 5, 1};
constexpr RaceKey kSat2{20240406, 5, 2};
constexpr RaceKey kSun1{20240407, 5, 1};
constexpr RaceKey kSun11{20240407, 5, 11};
constexpr RaceKey kNextSat{20240413, 5, 1};

// Each test gets its own databases, message script and `enabled` record, because GoogleTest builds
// a new fixture object for every test. The core settings are globals that outlive it, hence the
// reset in SetUp().
class Pass : public ::testing::Test {
protected:
    // A pass leaves CancelRequested at 1 even when nobody cancelled, so without this reset a test
    // would start from whatever the one before it left.
    void SetUp() override {
        core::SystemKind = 2;
        core::ApplyAddedTime = 0;
        core::CancelRequested = 0;
        core::AnalysisRunning = 0;
    }
    // `enabled` collects the callback's values in order. A pass that cleans up after itself leaves
    // {false, true}, also when it is cancelled or fails.
    AnalysisReport run() {
        return AnalyseRaces(messages, [this](bool on) { enabled.push_back(on); });
    }
    // The correction the pass is expected to make, from each runner's history as loaded now.
    BaseTimeCorrection expectedCorrection(const RaceKey& key, int starters, int flag) {
        // Call this before run(): the pass rewrites the stored time indices and the flag, and the
        // histories would then no longer be the ones it worked from.
        std::vector<CorrectionRunner> runners;
        ui::ScriptedMessages quiet;
        for (int h = 1; h <= starters; ++h) {
            const RunnerHistorySet r =
                LoadRunnerHistory(kLoadForAnalysis, key.date, key.venue, key.raceNo, h, quiet);
            // More than 85 days since the last run sets the layoff mark, so the usual 30-day gap
            // gives 0 and a gap of 120 days gives 1. A runner without an expected index counts as
            // having no runs.
            runners.push_back({RunnerDeviation(r.RunTimeIndex[0], r.ExpectedIndex, r.RunMargin[0]),
                               uint8_t(r.DaysSinceLastRun > 85),
                               uint8_t(r.ExpectedIndex ? r.RunCount : 0), r.RunFinishPosition[0]});
        }
        // 11, 12 and 703 are トラック, 競走種別 and 競走条件, the same values race() writes for a race without
        // runners. If the test data changes there, these have to follow.
        return CorrectBaseTime(core::SystemKind, {key.date, starters, 11, 12, 703, flag}, runners);
    }

    PassDb db;
    ui::ScriptedMessages messages;
    std::vector<bool> enabled;
};

// The race is there but its flag 3 keeps it out of the selection. Even with nothing to do, the
// pass opens and closes its window, yields once and switches the caller off and on again. Closing
// the window sets CancelRequested, so `report.cancelled` is the value that tells a real 中断.
TEST_F(Pass, EmptySelection) {
    db.race(kSat1, PassDb::FieldWithResults());
    db.setFlag(kSat1, 3);
    const AnalysisReport report = run();
    EXPECT_EQ(report.selected, 0);
    EXPECT_EQ(report.analysed, 0);
    ASSERT_EQ(messages.progresses().size(), 1u);
    const auto progress = messages.lastProgress();
    EXPECT_EQ(progress->options.caption, QStringLiteral(u"実行中"));
    EXPECT_TRUE(progress->options.cancellable);
    EXPECT_TRUE(progress->options.thirdFromTop);
    EXPECT_TRUE(progress->closed);
    EXPECT_EQ(messages.yields(), 1);
    EXPECT_EQ(enabled, (std::vector<bool>{false, true}));
    EXPECT_EQ(core::AnalysisRunning, 0);
    EXPECT_EQ(core::CancelRequested, 1) << "closing the window sets it";
    EXPECT_EQ(db.flag(kSat1), 3);
    EXPECT_TRUE(messages.shown().empty());
}

// With flag 0 the race is analysed and nothing is said; with flag 3 nothing is left and the
// message appears. The flag is set anew for each case because the first pass has moved it on, and
// each case has its own messages so that texts don't carry over.
TEST_F(Pass, ResumedFromTheMenuSaysWhenNothingIsLeft) {
    const QString nothing = QStringLiteral(u"解析する競走情報はありません");
    db.race(kSat1, PassDb::FieldWithResults());
    const struct {
        int flag;
        QStringList texts;
    } cases[] = {{0, {}}, {3, {nothing}}};
    for (const auto& c : cases) {
        db.setFlag(kSat1, c.flag);
        ui::ScriptedMessages seen;
        ResumeAnalysis(seen);
        EXPECT_EQ(seen.texts(), c.texts) << "flag " << c.flag;
    }
}

// Flags 0, 55 and 255 are taken, which makes the three selected races: 0 becomes the outcome of
// the base time correction, 55 becomes 99 and 255 becomes 155. Flags 1, 6, 99 and 155 stay as they
// are and get no summary row. A new flag value belongs in one of the two groups here.
TEST_F(Pass, EveryFlagTransition) {
    const RaceKey retimed{20240406, 5, 3};
    const RaceKey retimedOther{20240406, 5, 4};
    const std::pair<RaceKey, int> untouched[] = {{{20240406, 5, 5}, 1},
                                                 {{20240406, 5, 6}, 99},
                                                 {{20240406, 5, 7}, 155},
                                                 {{20240406, 5, 8}, 6}};
    db.race(kSat1, PassDb::FieldWithResults());
    db.race(retimed, PassDb::FieldWithResults());
    db.setFlag(retimed, 55);
    db.race(retimedOther, PassDb::FieldWithResults());
    db.setFlag(retimedOther, 255);
    for (const auto& [key, flag] : untouched) {
        db.race(key, PassDb::FieldWithResults());
        db.setFlag(key, flag);
    }
    // Worked out ahead of run(), while the stored indices are still the ones the pass will read.
    const BaseTimeCorrection correction = expectedCorrection(kSat1, 6, 0);

    const AnalysisReport report = run();
    EXPECT_EQ(report.selected, 3);
    EXPECT_EQ(report.analysed, 3);
    EXPECT_EQ(correction.outcome, kAllPassesKept) << "the field is built to pass every trim";
    EXPECT_EQ(db.flag(kSat1), correction.outcome);
    EXPECT_EQ(db.flag(retimed), 99);
    EXPECT_EQ(db.flag(retimedOther), 155);
    for (const auto& [key, flag] : untouched) {
        EXPECT_EQ(db.flag(key), flag);
        EXPECT_FALSE(db.hasSummary(key));
    }
    EXPECT_TRUE(db.hasSummary(kSat1));
    EXPECT_TRUE(db.hasSummary(retimed));
    EXPECT_TRUE(messages.shown().empty()) << messages.texts().join(QLatin1Char('|')).toStdString();

    const QStringList texts = messages.lastProgress()->texts;
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[0], QStringLiteral(u"競走情報解析中です\n2024/04/06 ") +
                            core::VenueNameFromCode(5).toString() + QStringLiteral(u" 1レース"));
    EXPECT_EQ(messages.yields(), 4) << "once after opening, once per race";
}

// Runner h has the time 1350 + h, so its new index is computed from that time and the corrected
// base time, no longer from 1340.
TEST_F(Pass, BaseTimeCorrectedAndTimeIndicesRewritten) {
    db.race(kSat1, PassDb::FieldWithResults());
    const BaseTimeCorrection correction = expectedCorrection(kSat1, 6, 0);
    // With a correction of 0 the base time would stay at 1340 and the checks below couldn't tell a
    // corrected race from an untouched one.
    ASSERT_NE(correction.correction, 0);
    run();
    const int32_t base = CorrectedBaseTime(1340, correction.correction);
    EXPECT_EQ(db.baseTime(kSat1), base);
    for (int h = 1; h <= 6; ++h) {
        EXPECT_EQ(db.timeIndex(kSat1, h), core::ComputeTimeIndex(11, 1350 + h, base, 5500, 5500))
            << h;
    }
}

// Runs the pass once, puts the databases back into the state between its two commits and runs it
// again. The second pass has to end on the same base time, since correcting the already corrected
// value would move it further.
TEST_F(Pass, PassCutOffBetweenItsTwoCommitsIsNotCorrectedTwice) {
    db.race(kSat1, PassDb::FieldWithResults());
    std::vector<int32_t> indicesBefore;
    // Saved before the first pass overwrites them; they are put back below so that the second pass
    // sees the same input as the first.
    for (int h = 1; h <= 6; ++h) indicesBefore.push_back(db.timeIndex(kSat1, h));
    run();
    const std::optional<int32_t> corrected = db.baseTime(kSat1);
    ASSERT_TRUE(corrected.has_value());
    // If the first pass left 1340 unchanged, a second correction couldn't be told from a single
    // one.
    ASSERT_NE(*corrected, 1340);
    // What a kill between the qss and the qmm commit leaves: the corrected base time and its
    // waiting original in qss, the race still flagged for analysis in qmm.
    core::SystemDb->exec(QStringLiteral("INSERT INTO \"解析中基本タイム\" (\"日付\", \"場コード\", "
                                        "\"レースNO\", \"基本タイム\") "
                                        "VALUES (?, ?, ?, 1340)"),
                         {kSat1.date, kSat1.venue, kSat1.raceNo});
    // The placeholders carry no numbers, so values bind in the order of the text: the new index
    // first, then date, racecourse and race number, and the horse number last.
    const QString sameRace =
        QStringLiteral(" WHERE \"日付\" = ? AND \"場コード\" = ? AND \"レースＮＯ\" = ?");
    core::RaceDb->exec(QStringLiteral("UPDATE \"出馬表\" SET \"更新フラグ\" = 0") + sameRace,
                       {kSat1.date, kSat1.venue, kSat1.raceNo});
    for (int h = 1; h <= 6; ++h) {
        core::RaceDb->exec(QStringLiteral("UPDATE \"競走成績\" SET \"タイム指数\" = ?") + sameRace +
                               QStringLiteral(" AND \"馬番\" = ?"),
                           {indicesBefore[h - 1], kSat1.date, kSat1.venue, kSat1.raceNo, h});
    }
    run();
    EXPECT_EQ(db.baseTime(kSat1), corrected);
    EXPECT_NE(db.flag(kSat1), 0);
    // The waiting original must go once the race is finished, or a later pass would take the race
    // for one that was cut off.
    EXPECT_EQ(
        core::SystemDb->scalar(QStringLiteral("SELECT count(*) FROM \"解析中基本タイム\"")).toInt(),
        0);
}

// Flag 55 asks for new indices against the base time as it stands. Horse 2's index is set to 1
// beforehand so that the rewrite shows: its time of 1352 is measured against 1340, not against a
// corrected value.
TEST_F(Pass, RetimedRaceKeepsItsBaseTimeAndGetsNewIndices) {
    db.race(kSat1, PassDb::FieldWithResults());
    db.setFlag(kSat1, 55);
    db.setTimeIndex(kSat1, 2, 1);
    run();
    EXPECT_EQ(db.baseTime(kSat1), 1340);
    EXPECT_EQ(db.timeIndex(kSat1, 2), core::ComputeTimeIndex(11, 1352, 1340, 5500, 5500));
    EXPECT_EQ(db.flag(kSat1), 99);
}

// The flag still moves on from 255 to 155, so the race isn't selected again, but the planted index
// of 1 survives and no base time row is made.
TEST_F(Pass, RetimedRaceWithoutBaseTimeKeepsItsIndices) {
    db.race(kSat1, PassDb::FieldWithResults());
    db.setFlag(kSat1, 255);
    db.dropBaseTime(kSat1);
    db.setTimeIndex(kSat1, 2, 1);
    run();
    EXPECT_EQ(db.flag(kSat1), 155);
    EXPECT_EQ(db.timeIndex(kSat1, 2), 1) << "nothing to measure them against";
    EXPECT_FALSE(db.baseTime(kSat1));
}

// A new race, unlike a retimed one, gets a base time even when none is stored: the correction is
// applied to 0 and the result written as a new row. The row is dropped before the expected
// correction is worked out, so that both it and the pass see the same state.
TEST_F(Pass, NewRaceWithoutBaseTimeGetsARow) {
    db.race(kSat1, PassDb::FieldWithResults());
    db.dropBaseTime(kSat1);
    const BaseTimeCorrection correction = expectedCorrection(kSat1, 6, 0);
    run();
    EXPECT_EQ(db.baseTime(kSat1), CorrectedBaseTime(0, correction.correction));
}

// Two of six runners is below the half, which is three, so neither the base time nor the planted
// index of horse 1 may change. The race still counts as analysed; the flag is only held to the
// range 1 to 6 because its exact value isn't the point here.
TEST_F(Pass, FewStylesKeepTheBaseTime) {
    std::vector<Runner> field = PassDb::FieldWithResults();
    for (int i = 0; i < 4; ++i) field[i].styleCode = 0;  // 2 of 6 with a style value
    db.race(kSat1, field);
    db.setTimeIndex(kSat1, 1, 1);
    run();
    EXPECT_EQ(db.baseTime(kSat1), 1340);
    EXPECT_EQ(db.timeIndex(kSat1, 1), 1) << "no rewrite below half the field";
    EXPECT_GE(db.flag(kSat1), 1);
    EXPECT_LE(db.flag(kSat1), 6);
}

struct DateCase {
    int systemKind;
    int32_t date;
    int flag;  // 6 skipped by the rule; 1 corrected, too few runners with deviations
};

// Pairs of neighbouring days pin the first date each setting takes: 1 June 2001 for setting 0 and
// 29 February 2000 for setting 1, while setting 2 also takes 31 December 1999. The base time is
// 1340 in every case, so it is the flag that tells a skipped race from a taken one.
TEST(PassDateRule, SettingBoundaries) {
    const DateCase cases[] = {
        {0, 20010531, 6}, {0, 20010601, 1}, {1, 20000228, 6}, {1, 20000229, 1}, {2, 19991231, 1},
    };
    for (const DateCase& c : cases) {
        // A new database per case keeps the race of one case out of the next one's pass.
        PassDb db;
        ui::ScriptedMessages messages;
        core::SystemKind = static_cast<uint8_t>(c.systemKind);
        const RaceKey key{c.date, 5, 1};
        db.race(key, {Runner{}, Runner{}, Runner{}});  // a race card without results
        AnalyseRaces(messages);
        EXPECT_EQ(db.flag(key), c.flag) << "setting " << c.systemKind << " on " << c.date;
        EXPECT_EQ(db.baseTime(key), 1340);
    }
    // There is no fixture here to reset the global, so the last case's setting would otherwise
    // stay behind.
    core::SystemKind = 0;
}

// Covers the two places a result goes to: 人気出目 on the race row, the rest in the summary row.
TEST_F(Pass, SummaryOfARaceWithAKnownResult) {
    // Eight runners; 7 and 8 are debutants, 6 comes back after 120 days.
    std::vector<Runner> field = PassDb::FieldWithResults(8);
    // Without earlier runs the last two have no history to rank, which leaves six horses for the
    // タイム order.
    field[6].earlierRuns = 0;
    field[7].earlierRuns = 0;
    field[5].firstGapDays = 120;
    // The first three finishers get popularity 4, 7 and 2, so the values expected below can't be
    // mistaken for finishing positions or horse numbers.
    field[0].popularity = 4;
    field[1].popularity = 7;
    field[2].popularity = 2;
    db.race(kSun11, field);
    run();

    EXPECT_EQ(db.raceField(kSun11, QStringLiteral(u"人気出目1")).toInt(), 4);
    EXPECT_EQ(db.raceField(kSun11, QStringLiteral(u"人気出目2")).toInt(), 7);
    EXPECT_EQ(db.raceField(kSun11, QStringLiteral(u"人気出目3")).toInt(), 2);
    EXPECT_EQ(db.summary(kSun11, QStringLiteral(u"対象区分1")).toInt(), 25);
    // Only horse 6, with its 120 days, is past the 85-day limit; the others with a history ran 30
    // days ago and the debutants have no last run to count from.
    EXPECT_EQ(db.summary(kSun11, QStringLiteral(u"休み明け数")).toInt(), 1);
    // Higher horse numbers carry higher earlier indices: of the six with a history, horse 6
    // ranks first by タイム, and the winner (horse 1) sixth.
    EXPECT_EQ(db.summary(kSun11, QStringLiteral(u"タイム出目1")).toInt(), 6);
    // The earlier indices are 6000 + 50 × horse number, from 6050 for horse 1 to 6300 for horse 6.
    // Finisher h therefore ranks 7 − h, which gives 6, 5 and 4 for the first three.
    EXPECT_EQ(db.summary(kSun11, QStringLiteral(u"タイム出目2")).toInt(), 5);
    EXPECT_EQ(db.summary(kSun11, QStringLiteral(u"タイム出目3")).toInt(), 4);

    // The summary must hold the same figures the screens get when they load a history themselves,
    // so the expected values are loaded after the pass and in the screens' mode.
    ui::ScriptedMessages quiet;
    for (int h = 1; h <= 8; ++h) {
        const RunnerHistorySet r =
            LoadRunnerHistory(kLoadForScreens, kSun11.date, kSun11.venue, kSun11.raceNo, h, quiet);
        const QString n = QString::number(h);
        EXPECT_EQ(db.summary(kSun11, QStringLiteral(u"調整指数") + n).toInt(), r.RecentTimeIndex)
            << h;
        EXPECT_EQ(db.summary(kSun11, QStringLiteral(u"人気指数") + n).toInt(), r.RecentRaceIndex)
            << h;
        EXPECT_EQ(db.summary(kSun11, QStringLiteral(u"本紙指数") + n).toInt(), r.CombinedIndex)
            << h;
    }
    // Slots past the field of eight hold nothing.
    EXPECT_EQ(db.summary(kSun11, QStringLiteral(u"調整指数9")).toInt(), 0);
}

// Each race is kept or dropped as a whole: the first stays analysed, the second goes back to its
// old flag, base time and indices, and Sunday's is never begun. The caller is switched on again
// and the window closed as after a normal end.
TEST_F(Pass, CancelInTheMiddleOfARace) {
    db.race(kSat1, PassDb::FieldWithResults(3));
    db.race(kSat2, PassDb::FieldWithResults(3));
    db.race(kSun1, PassDb::FieldWithResults(3));
    const int32_t indexBefore = db.timeIndex(kSat2, 1);
    // Checks: the first race's start and its three runners, the second's start and first
    // runner; 中断 comes while its second runner loads.
    messages.cancelNextProgressAfter(6);
    const AnalysisReport report = run();

    EXPECT_TRUE(report.cancelled);
    EXPECT_EQ(report.analysed, 1);
    EXPECT_NE(db.flag(kSat1), 0);
    EXPECT_TRUE(db.hasSummary(kSat1));
    EXPECT_EQ(db.flag(kSat2), 0) << "the race stays to be analysed";
    EXPECT_FALSE(db.hasSummary(kSat2));
    EXPECT_EQ(db.baseTime(kSat2), 1340);
    EXPECT_EQ(db.timeIndex(kSat2, 1), indexBefore);
    EXPECT_EQ(db.flag(kSun1), 0);
    EXPECT_EQ(core::CancelRequested, 1);
    EXPECT_EQ(core::AnalysisRunning, 0);
    EXPECT_EQ(enabled, (std::vector<bool>{false, true}));
    EXPECT_TRUE(messages.lastProgress()->closed);
}

// The gap is in the third runner's most recent earlier run, so the loader asks its question in the
// middle of the second race. Yes means stop: it is reported as a cancel, the finished race stays
// and the current one is left for a later pass.
TEST_F(Pass, YesToTheMissingResultsQuestionStopsThePass) {
    db.race(kSat1, PassDb::FieldWithResults(3));
    std::vector<Runner> field = PassDb::FieldWithResults(3);
    field[2].missingEarlierResult = true;
    db.race(kSat2, field);
    messages.queueAnswer(ui::Answer::Yes);
    const AnalysisReport report = run();
    EXPECT_TRUE(report.cancelled);
    EXPECT_NE(db.flag(kSat1), 0);
    EXPECT_EQ(db.flag(kSat2), 0);
    EXPECT_FALSE(db.hasSummary(kSat2));
    EXPECT_EQ(messages.shown().size(), 1u);
}

// The same gap answered with No: the race is analysed in spite of the missing result.
TEST_F(Pass, NoToTheQuestionGoesOn) {
    std::vector<Runner> field = PassDb::FieldWithResults(3);
    field[2].missingEarlierResult = true;
    db.race(kSat1, field);
    messages.queueAnswer(ui::Answer::No);
    const AnalysisReport report = run();
    EXPECT_FALSE(report.cancelled);
    EXPECT_NE(db.flag(kSat1), 0);
}

// The trigger hits race number 2 alone, so the races numbered 1 pass it. It has to be made after
// the race() calls, because these update the same column and the second call's careers also have
// race number 2. The flag is in one database and the summary and base time are in the other, so
// the checks show that both are rolled back.
TEST_F(Pass, DatabaseErrorRollsTheRaceBack) {
    db.race(kSat1, PassDb::FieldWithResults(3));
    db.race(kSat2, PassDb::FieldWithResults(3));
    db.race(kSun1, PassDb::FieldWithResults(3));
    const int32_t indexBefore = db.timeIndex(kSat2, 2);
    // The race row of the second race refuses its last write.
    core::RaceDb->exec(
        QStringLiteral("CREATE TRIGGER \"refuse\" BEFORE UPDATE OF \"更新フラグ\" ON \"出馬表\" "
                       "WHEN NEW.\"レースＮＯ\" = 2 BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    const AnalysisReport report = run();

    EXPECT_TRUE(report.failed);
    EXPECT_EQ(report.analysed, 1);
    EXPECT_NE(db.flag(kSat1), 0);
    EXPECT_EQ(db.flag(kSat2), 0);
    EXPECT_FALSE(db.hasSummary(kSat2)) << "the summary row went back with the race";
    EXPECT_EQ(db.baseTime(kSat2), 1340);
    EXPECT_EQ(db.timeIndex(kSat2, 2), indexBefore);
    EXPECT_EQ(db.flag(kSun1), 0) << "the pass ends at the error";
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].text.contains(QStringLiteral("disk full")));
    EXPECT_EQ(enabled, (std::vector<bool>{false, true}));
    EXPECT_EQ(core::AnalysisRunning, 0);
    // An edit left open would spill into the next write to the table, so both tables must be out
    // of edit mode after an error.
    EXPECT_FALSE(core::ResultSummaryTable->editPending());
    EXPECT_FALSE(core::BaseTimeTable->editPending());
}

// A database that cannot grow (as on a full disk) is told as every writer tells it: the
// reason in Japanese, the storage's own words after it.
TEST_F(Pass, FullDiskIsToldInJapanese) {
    // Twelve races of sixteen runners make the pass write more than the free room in the existing
    // pages can take.
    for (int raceNo = 1; raceNo <= 12; ++raceNo)
        db.race({20240406, 5, raceNo}, PassDb::FieldWithResults(16));
    for (db::Database* file : {core::SystemDb.get(), core::RaceDb.get()}) {
        // Capping each database at its present size makes SQLite report it as full when it needs a
        // new page. The cap holds for the connection and isn't stored in the file, so it is set on
        // the connections the pass itself writes through.
        const int pages = file->scalar(QStringLiteral("PRAGMA page_count")).toInt();
        file->scalar(QStringLiteral("PRAGMA max_page_count = %1").arg(pages));
    }
    const AnalysisReport report = run();

    EXPECT_TRUE(report.failed);
    ASSERT_EQ(messages.shown().size(), 1u);
    const QString text = messages.shown()[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("競走情報解析を中断しました\r\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nディスクの空き容量が足りません（")))
        << text.toStdString();
}

// The three ways Sunday's race can end: left out by its flag, refused by the database, or cut off
// by 中断.
enum class Sunday { NotAnalysed, Fails, Cancelled };

// What a pass leaves of two Saturday races and their jockey's rate, whether a third race of
// the same group is left out, fails or is cancelled after them.
std::string AnalysedSaturday(Sunday sunday, ui::ScriptedMessages& messages) {
    // Each call starts from new databases with the same three races, so any difference in the
    // returned text comes from how Sunday ended.
    PassDb db;
    // Horse number 3 is missing from a field of four, which gives one message to count in every
    // variant.
    db.race(kSat1,
            {PassDb::FieldWithResults(4)[0], PassDb::FieldWithResults(4)[1],
             PassDb::FieldWithResults(4)[3]},
            4, {1, 2, 4});
    db.race(kSat2, PassDb::FieldWithResults(5));
    db.race(kSun1, PassDb::FieldWithResults(4));
    // The pass works out and stores the jockey's rate itself.
    core::SystemDb->exec(QStringLiteral("DELETE FROM \"騎手確率ワーク\""));
    // Sunday's race is in the database in all three variants and only its end differs. The trigger
    // goes by date, so the Saturday races get past it. For the cancel, the checks are 4 for the
    // first race (its start and three runners), 6 for the second (its start and five runners) and
    // 2 for Sunday's start and first runner.
    if (sunday == Sunday::Fails) {
        core::RaceDb->exec(QStringLiteral(
            "CREATE TRIGGER \"refuse\" BEFORE UPDATE OF \"更新フラグ\" ON \"出馬表\" WHEN "
            "NEW.\"日付\" = 20240407 BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    } else if (sunday == Sunday::Cancelled) {
        // The races' starts and runners before it: 中断 while Sunday's second runner loads.
        messages.cancelNextProgressAfter(4 + 6 + 2);
    } else {
        db.setFlag(kSun1, 1);
    }
    const AnalysisReport report = AnalyseRaces(messages);
    EXPECT_EQ(report.failed, sunday == Sunday::Fails);
    EXPECT_EQ(report.cancelled, sunday == Sunday::Cancelled);
    // The two Saturday races are finished in each variant; a failed or cancelled race isn't
    // counted.
    EXPECT_EQ(report.analysed, 2);
    QStringList out;
    // Turns each row into a line of comma-separated cells, so that whole tables can be compared as
    // one string. The queries that can return several races are sorted, as the row order would
    // otherwise be open.
    const auto rows = [&](db::Database& file, const QString& sql) {
        auto q = file.query(sql);
        while (q.next()) {
            QStringList cells;
            for (int c = 0; c < q.columnCount(); ++c) cells << q.value(c).toString();
            out << cells.join(u',');
        }
    };
    rows(*core::SystemDb, QStringLiteral("SELECT * FROM \"騎手確率ワーク\" ORDER BY 1, 2"));
    rows(*core::SystemDb,
         QStringLiteral("SELECT * FROM \"競走成績まとめ\" WHERE \"日付\" = 20240406 ORDER BY "
                        "\"レースＮＯ\""));
    rows(*core::SystemDb,
         QStringLiteral("SELECT * FROM \"基本タイム\" WHERE \"日付\" = 20240406 ORDER BY 3"));
    // Read without a date on purpose: a waiting base time that Sunday's race left behind would
    // show up as a difference.
    rows(*core::SystemDb, QStringLiteral("SELECT * FROM \"解析中基本タイム\""));
    rows(*core::RaceDb, QStringLiteral("SELECT \"レースＮＯ\", \"更新フラグ\", \"人気出目1\" FROM "
                                       "\"出馬表\" WHERE \"日付\" = 20240406 ORDER BY 1"));
    rows(*core::RaceDb, QStringLiteral("SELECT \"レースＮＯ\", \"馬番\", \"タイム指数\" FROM "
                                       "\"競走成績\" WHERE \"日付\" = 20240406 ORDER BY 1, 2"));
    return out.join(u'\n').toStdString();
}

// The races of a group share the jockey's rate, so a fault in the last one could reach back to
// those before it. The pass without Sunday sets the expected text, and the other two must match it
// cell for cell.
TEST(PassGroups, AFailingOrCancelledRaceLeavesItsGroupsEarlierRacesAsAPassWithoutItWould) {
    core::SystemKind = 2;
    core::ApplyAddedTime = 0;
    core::AnalysisRunning = 0;
    ui::ScriptedMessages uninterrupted;
    const std::string expected = AnalysedSaturday(Sunday::NotAnalysed, uninterrupted);
    // rfind with position 0 tests the start of the string. The rate rows were deleted before the
    // pass, so a line for jockey 100 proves that the pass stored one and that the comparison isn't
    // between two empty tables.
    EXPECT_EQ(expected.rfind("100,", 0), 0u);  // the rate row comes first
    ui::ScriptedMessages failing;
    EXPECT_EQ(AnalysedSaturday(Sunday::Fails, failing), expected);
    // The gap in the first race is told once, then the fault: nothing twice.
    ASSERT_EQ(failing.shown().size(), 2u) << failing.texts().join(u'|').toStdString();
    EXPECT_TRUE(failing.shown()[0].text.contains(QStringLiteral(u"馬番 3 ")));
    EXPECT_TRUE(failing.shown()[1].text.contains(QStringLiteral("disk full")));
    ui::ScriptedMessages cancelled;
    EXPECT_EQ(AnalysedSaturday(Sunday::Cancelled, cancelled), expected);
    // Only the gap is told; the 中断 itself adds no message.
    EXPECT_EQ(cancelled.shown().size(), 1u) << cancelled.texts().join(u'|').toStdString();
}

// Runners 1, 2 and 4 in a field of four. The message names the missing number once, and the pass
// carries on with the next race. Summary slots go by horse number and not by position: slot 3
// stays 0 and the third runner's figure is in slot 4.
TEST_F(Pass, GapInTheHorseNumbersIsToldOnce) {
    db.race(kSat1,
            {PassDb::FieldWithResults(4)[0], PassDb::FieldWithResults(4)[1],
             PassDb::FieldWithResults(4)[3]},
            4, {1, 2, 4});
    db.race(kSat2, PassDb::FieldWithResults(3));
    run();
    ASSERT_EQ(messages.shown().size(), 1u) << messages.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(messages.shown()[0].text.contains(QStringLiteral(u"馬番 3 ")));
    EXPECT_NE(db.flag(kSat1), 0);
    EXPECT_NE(db.flag(kSat2), 0) << "the pass goes on";
    EXPECT_EQ(db.summary(kSat1, QStringLiteral(u"調整指数3")).toInt(), 0);
    EXPECT_NE(db.summary(kSat1, QStringLiteral(u"調整指数4")).toInt(), 0);
}

// Twenty runners against a limit of 18: the user is told once, the race is still analysed and the
// last slot that fits is filled.
TEST_F(Pass, FieldLargerThanTheWorkSet) {
    db.race(kSat1, PassDb::FieldWithResults(20));
    run();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].text.contains(QStringLiteral(u"18頭")));
    EXPECT_NE(db.flag(kSat1), 0);
    EXPECT_NE(db.summary(kSat1, QStringLiteral(u"調整指数18")).toInt(), 0);
}

// A field size of 0 and no runners leaves just the race row. The race must still leave the
// selection, with flag 1 and a summary row, or each later pass would pick it up again. The row is
// checked on its own because a missing one would read as 0 too.
TEST_F(Pass, RaceWithoutRunners) {
    db.race(kSat1, {}, 0);
    run();
    EXPECT_EQ(db.flag(kSat1), 1);
    EXPECT_TRUE(db.hasSummary(kSat1));
    EXPECT_EQ(db.summary(kSat1, QStringLiteral(u"対象区分1")).toInt(), 0);
}

// Setting the flag back to 0 makes the second pass take the race again. It must find the summary
// row of the first and change it, so the count stays at 1.
TEST_F(Pass, AnalysingAgainEditsTheSameRow) {
    db.race(kSat1, PassDb::FieldWithResults());
    run();
    db.setFlag(kSat1, 0);
    run();
    EXPECT_EQ(
        core::SystemDb->scalar(QStringLiteral("SELECT COUNT(*) FROM \"競走成績まとめ\"")).toInt(),
        1);
    EXPECT_NE(db.flag(kSat1), 0);
}

}  // namespace
}  // namespace ta::analysis
