// The helpers that read tables: the past-run rating (class base value), the pace and gate
// values, the jockey change of the expected index, the short race name, and the messages
// that close the race card's wait window before a question.
#include "analysis/history/evaluation.h"
#include "analysis/history/history_loader.h"
#include "analysis/history/runner_history.h"
#include "analysis/pass_memo.h"
#include "history_builder.h"
#include "platform/ui/scripted_messages.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace ta::analysis {
namespace {

// The database is built once for the suite and the tests only read it, so a new row must not give
// an existing lookup a different answer. Tests that count messages use a recorder of their own;
// the member serves those that ignore them.
class EvaluationDb : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        db = std::make_unique<test::HistoryDb>();
        db->raceSymbol(QStringLiteral("A01"), QStringLiteral(u"（混）ｸﾗｽ"), 0);
        db->raceSymbol(QStringLiteral("B02"), QStringLiteral(u"ＳＰＥＣＩＡＬ　ＲＡＣＥ"), 0);
        db->raceSymbol(QStringLiteral("C03"), QStringLiteral(u"ＳＰ　ＣＵＰ"), 0);
        db->raceSymbol(QStringLiteral("D04"), QStringLiteral(u"（特指）"), 2);
        // The arguments are racecourse, track, distance, group and value. This row is the one
        // exact match; the three at 4000 are the general rows that the lookup falls back to.
        db->paceValue(5, 24, 1700, 1, 7);
        db->paceValue(5, 30, 4000, 2, 3);
        db->paceValue(5, 10, 4000, 2, 4);
        db->paceValue(5, 50, 4000, 3, 9);
        db->gateValue(5, 11, 1600, 3, 2);
        // The rates are dated 20240310, the date the jockey test gives to run 1. Codes 300 and 400
        // differ by a single point to catch the step at 2000.
        db->jockeyRate(200, 20240310, 500);
        db->jockeyRate(300, 20240310, 2000);
        db->jockeyRate(400, 20240310, 1999);
    }
    // Closes the database at the end of the suite and not during static destruction at program
    // exit.
    static void TearDownTestSuite() { db.reset(); }
    static std::unique_ptr<test::HistoryDb> db;
    ui::ScriptedMessages messages;
};
std::unique_ptr<test::HistoryDb> EvaluationDb::db;

// One row of the rating table; errs is the number of messages the rating must show, none unless
// given.
struct RateCase {
    const char* what;
    int abnormal, arrival, popularity, track, kind, condition;
    const char* symbol;
    int starters, finish;
    int16_t expected;
    int errs = 0;
};

// A runner that did not start, or has neither a place nor a popularity, rates 0. Unknown codes do
// not stop the rating: track 0 still gives 5850 and the symbol Z99 the same 5676 as "000", with
// one message each.
TEST_F(EvaluationDb, RatePastRunBranches) {
    const RateCase cases[] = {
        {"not started", 2, 1, 1, 11, 12, 703, "000", 16, 1, 0},
        {"not across the line, no popularity", 0, 0, 0, 11, 12, 703, "000", 16, 0, 0},
        {"not across the line", 0, 0, 4, 11, 12, 703, "000", 16, 0, 5241},
        {"turf winner above its popularity", 0, 1, 3, 11, 12, 703, "000", 16, 1, 5826},
        {"as its popularity", 0, 2, 2, 11, 12, 703, "000", 16, 2, 5676},
        {"far below its popularity", 0, 5, 1, 11, 12, 703, "000", 16, 5, 5734},
        {"dirt winner", 0, 1, 1, 24, 12, 703, "000", 16, 1, 5788},
        {"jumps winner", 0, 1, 1, 52, 18, 703, "000", 16, 1, 5720},
        {"winner on track 0", 0, 1, 1, 0, 12, 703, "000", 16, 1, 5850, 1},
        {"symbol without a row", 0, 2, 2, 11, 12, 703, "Z99", 16, 2, 5676, 1},
    };
    for (const auto& c : cases) {
        ui::ScriptedMessages shown;
        const int condition = c.condition;
        EXPECT_EQ(RatePastRun(c.abnormal, c.arrival, c.popularity, c.track, c.kind, condition,
                              QString::fromLatin1(c.symbol), 0, 20240310, 1600, c.starters,
                              c.finish, 0, shown),
                  c.expected)
            << c.what;
        EXPECT_EQ(shown.shown().size(), static_cast<size_t>(c.errs)) << c.what;
    }
}

// A pass reads the symbols' classes once; outside one each rating seeks the table. Each
// symbol rates alike both ways, with the same messages (a code matches without case, as the
// table's index compares it).
TEST_F(EvaluationDb, RatePastRunReadsTheSymbolClassesOnceInAPass) {
    // The symbols cover a plain code, lower case, a trailing blank, a code without a row and an
    // empty one, where a lookup in memory could differ from the table's own comparison.
    for (const char* symbol : {"000", "A01", "a01", "D04", "d04 ", "Z99", ""}) {
        // Indexed by inPass: place 0 is the rating without a memo, place 1 the one inside a pass.
        int16_t rated[2] = {};
        QStringList texts[2];
        for (const bool inPass : {false, true}) {
            // The optional ends the memo with each round, so the round without one really runs
            // without.
            std::optional<PassMemo> memo;
            if (inPass) memo.emplace();
            ui::ScriptedMessages shown;
            rated[inPass] = RatePastRun(0, 2, 3, 11, 12, 703, QString::fromLatin1(symbol), 0,
                                        20240310, 1600, 16, 2, 0, shown);
            texts[inPass] = shown.texts();
        }
        EXPECT_EQ(rated[1], rated[0]) << symbol;
        EXPECT_EQ(texts[1], texts[0]) << symbol;
    }
}

// A screen's memo reads the symbols' classes whole and seeks the pace and gate values once a
// key, with the same answers as a pass's.
TEST_F(EvaluationDb, AScreenMemoReadsOnlyTheRaceSymbolsWhole) {
    const PassMemo memo(PassMemo::Reads::RaceSymbols);
    // Constructing the memo makes it the active one. The reference is taken before the lambda
    // below opens a full pass of its own, so the later checks look at the screen's tables.
    PassMemoTables& tables = *ActivePassMemo();
    ui::ScriptedMessages shown;
    EXPECT_EQ(RatePastRun(0, 2, 3, 11, 12, 703, QStringLiteral("A01"), 0, 20240310, 1600, 16, 2, 0,
                          shown),
              [] {
                  const PassMemo pass;
                  ui::ScriptedMessages inPass;
                  return RatePastRun(0, 2, 3, 11, 12, 703, QStringLiteral("A01"), 0, 20240310, 1600,
                                     16, 2, 0, inPass);
              }());
    EXPECT_TRUE(tables.raceSymbolClasses);
    EXPECT_FLOAT_EQ(GetPaceValue(5, 24, 1700, 1, shown), 7);
    EXPECT_FLOAT_EQ(GetGateValue(5, 11, 1600, 3), 2);
    EXPECT_FLOAT_EQ(GetGateValue(5, 11, 1600, 4), 0);
    // The tables were not read whole, although values from both have just been fetched.
    EXPECT_FALSE(tables.paceValues);
    EXPECT_FALSE(tables.gateValues);
    EXPECT_TRUE(shown.texts().isEmpty());
    // Each value sought is kept, found or not, for the next runner and the next card.
    EXPECT_EQ(tables.soughtPaceValues.value(FlowValueKey(5, 24, 1700, 1)), 7.0f);
    EXPECT_EQ(tables.soughtGateValues.value(FlowValueKey(5, 11, 1600, 3)), 2.0f);
    // Checked first and with ASSERT, because value() on an absent key also returns an empty value
    // and the next line would pass without anything being kept.
    ASSERT_TRUE(tables.soughtGateValues.contains(FlowValueKey(5, 11, 1600, 4)));
    EXPECT_FALSE(tables.soughtGateValues.value(FlowValueKey(5, 11, 1600, 4)));
}

// One row of the pace table; errs tells a missing value that is reported from one that is silently
// 0.
struct PaceCase {
    const char* what;
    int track, distance, group;
    float expected;
    int errs;
};

// A lookup tries its own row first, then the general row of its surface at 4000: track 24 at 1800
// in group 2 has no row, so it takes the 3 of track 30. Group 0 gives 0 at once. A missing turf
// fallback is silent, while a missing row for jumps or for track 30 shows a message.
TEST_F(EvaluationDb, PaceValueAndItsFallbacks) {
    const PaceCase cases[] = {
        {"group 0", 24, 1700, 0, 0, 0},
        {"own row", 24, 1700, 1, 7, 0},
        {"dirt falls back to 30 at 4000", 24, 1800, 2, 3, 0},
        {"straight dirt falls back too", 29, 1000, 2, 3, 0},
        {"turf falls back to 10 at 4000", 17, 2000, 2, 4, 0},
        {"track 0 counts as turf", 0, 0, 2, 4, 0},
        {"fallback row missing", 11, 1600, 1, 0, 0},
        {"jumps read 50 at 4000", 54, 3000, 3, 9, 0},
        {"jumps missing", 54, 3000, 1, 0, 1},
        {"track 30 missing", 30, 1200, 3, 0, 1},
    };
    // A pass reads the table once, a screen's memo seeks each value once (asked twice here);
    // without one each value is sought. All answer alike.
    for (const int memoKind : {0, 1, 2}) {
        std::optional<PassMemo> memo;
        if (memoKind == 1) memo.emplace();
        if (memoKind == 2) memo.emplace(PassMemo::Reads::RaceSymbols);
        // The second round is answered from what the memo kept. A missing row must show its
        // message again, so keeping the value may not swallow the error.
        for (int round = 0; round < 2; ++round)
            for (const auto& c : cases) {
                ui::ScriptedMessages shown;
                EXPECT_FLOAT_EQ(GetPaceValue(5, c.track, c.distance, c.group, shown), c.expected)
                    << c.what << " memo " << memoKind;
                EXPECT_EQ(shown.shown().size(), static_cast<size_t>(c.errs)) << c.what;
            }
    }
}

TEST_F(EvaluationDb, GateValueFoundOrZero) {
    for (const int memoKind : {0, 1, 2}) {
        std::optional<PassMemo> memo;
        if (memoKind == 1) memo.emplace();
        if (memoKind == 2) memo.emplace(PassMemo::Reads::RaceSymbols);
        EXPECT_FLOAT_EQ(GetGateValue(5, 11, 1600, 3), 2) << memoKind;
        EXPECT_FLOAT_EQ(GetGateValue(5, 11, 1600, 4), 0) << memoKind;
        // 300 does not fit a byte and would become 44 if cut.
        EXPECT_FLOAT_EQ(GetGateValue(5, 11, 1600, 300), 0) << "a horse number past a byte";
        // Cut to 16 bits this distance is 1600 again and would find the value 2 of another key.
        EXPECT_FLOAT_EQ(GetGateValue(5, 11, 1600 + 65536, 3), 0) << "a distance that wraps";
        // 261 cut to a byte is 5, the racecourse that has the row.
        EXPECT_FLOAT_EQ(GetGateValue(5 + 256, 11, 1600, 3), 0) << "a racecourse that wraps";
    }
}

// The index moves by the difference between the points of the two jockeys. From a rate of 500 to
// 2000 it gains 450 - 275 = 175, giving 6175 and verdict 1; the other way round it loses 175 with
// verdict 2. Equal points leave 6000 with verdict 3.
TEST_F(EvaluationDb, JockeyChangeInTheExpectedIndex) {
    struct Case {
        int32_t previous;
        int16_t rateNow;
        int32_t expected;
        uint8_t change;
    } cases[] = {
        {200, 2000, 6175, 1},  // 450 points against 275
        {300, 500, 5825, 2},
        {300, 2000, 6000, 3},
        {400, 2000, 6025, 1},  // 1999 earns 425
    };
    for (const auto& c : cases) {
        ClearRunnerHistory();
        auto& h = RunnerHistory;
        h.RunCount = 3;
        h.DaysSinceLastRun = 30;
        h.RunDate = {20240407, 20240310, 20240210, 20240110};
        h.RunTrackCode = {11, 11, 11, 11};
        h.RunDistance = {1600, 1600, 1600, 1600};
        h.RunTimeIndex = {0, 6000, 6000, 6000};
        h.BestIndexSameSurface = 6000;
        h.BestIndexSimilarDistance = 6000;
        // Jockey 100 has no row in the rates table: the present rate comes from JockeyWinRate, and
        // just the previous jockey's is fetched.
        h.RunJockeyCode[0] = 100;
        h.RunJockeyCode[1] = c.previous;
        h.JockeyWinRate = c.rateNow;
        EXPECT_EQ(EstimateTimeIndex(RunnerHistory, messages), c.expected) << c.previous;
        EXPECT_EQ(h.JockeyChange, c.change) << c.previous;
        // The fetched rate is left in the working set, where it can be read after the estimate.
        EXPECT_EQ(h.PreviousJockeyWinRate, c.previous == 200   ? 500
                                           : c.previous == 300 ? 2000
                                                               : 1999);
    }
    // The same jockey, or no jockey on either side: no verdict, no rate fetched.
    for (int32_t previous : {100, 0}) {
        RunnerHistory.RunJockeyCode[1] = previous;
        // Cleared by hand because the last case above left a verdict and a rate here, which would
        // hide whether this call wrote them.
        RunnerHistory.JockeyChange = 0;
        RunnerHistory.PreviousJockeyWinRate = 0;
        EXPECT_EQ(EstimateTimeIndex(RunnerHistory, messages), 6000);
        EXPECT_EQ(RunnerHistory.JockeyChange, 0);
        EXPECT_EQ(RunnerHistory.PreviousJockeyWinRate, 0);
    }
}

// The answer is three characters here: longer names are cut and "AB" is filled with a blank. A
// null name falls back to the symbol's text, where full-width capitals after the first become
// small. "000" and an empty symbol give three wide blanks, a symbol without a row two dashes and a
// blank.
TEST_F(EvaluationDb, ShortRaceName) {
    struct Case {
        QVariant name;
        const char* symbol;
        QString expected;
    } cases[] = {
        {QStringLiteral(u"日本ダービー"), "000", QStringLiteral(u"日本ダ")},
        {QStringLiteral(u"AB"), "A01", QStringLiteral(u"AB ")},
        {QVariant(), "A01", QStringLiteral(u"（混）")},
        {QVariant(), "B02", QStringLiteral(u"Ｓｐｅ")},
        {QVariant(), "C03", QStringLiteral(u"Ｓｐ　")},
        {QVariant(), "000", QStringLiteral(u"　　　")},
        {QVariant(), "", QStringLiteral(u"　　　")},
        {QVariant(), "Z99", QStringLiteral(u"－－ ")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShortRaceName(c.name, QString::fromLatin1(c.symbol)), c.expected) << c.symbol;
    }
}

TEST(WaitWindowClosingMessages, ClosesTheWindowBeforeAQuestionOnly) {
    ui::ScriptedMessages inner;
    // The answer is there for the question; the plain message before it must not use it up.
    inner.queueAnswer(ui::Answer::No);
    int closed = 0;
    WaitWindowClosingMessages messages(inner, [&] { ++closed; });
    messages.show(QStringLiteral("err"));
    EXPECT_EQ(closed, 0);
    // The wrapper has to pass the inner answer back unchanged, so No arrives here and not a
    // default.
    EXPECT_EQ(messages.show(QStringLiteral("?"), ui::Buttons::YesNo), ui::Answer::No);
    EXPECT_EQ(closed, 1);
    // Both texts reach the inner messages in order, so closing the window replaces neither.
    EXPECT_EQ(inner.texts(), (QStringList{QStringLiteral("err"), QStringLiteral("?")}));
}

}  // namespace
}  // namespace ta::analysis
