// The functions that read the shared cursors, on small databases made from the real schema.

#include "analysis/pass_memo.h"
#include "analysis/race_state.h"
#include "analysis/ranks.h"
#include "analysis_db.h"
#include "core/rating/time_index.h"
#include "core/state/state.h"
#include "platform/ui/scripted_messages.h"

#include <gtest/gtest.h>

#include <optional>

namespace ta::analysis {
namespace {

using testing::AnalysisDb;
using testing::Fields;

// gtest builds a new fixture for each test, so every test has its own database object and an empty
// message log. Rows go in through the shared core:: cursors, the same ones the functions under
// test read.
class Tables : public ::testing::Test {
protected:
    AnalysisDb db;
    ui::ScriptedMessages messages;
};

// ---- Class base value: the symbol class comes from 競走記号 ----

TEST_F(Tables, ClassValueReadsTheSymbolClass) {
    test::AddRow(core::RaceSymbolTable,
                 {{"競走記号コード", QStringLiteral("A12")}, {"記号区分", 2}});
    int condition = 15;
    // The condition is passed as a variable because the call may rewrite it: 15 goes in and 16
    // comes out.
    EXPECT_EQ(core::GetClassBaseValue(24, 14, condition, u"A12", 3, 6, messages), 8160);
    EXPECT_EQ(condition, 16);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(Tables, ClassValueTakesTheMonthAsText) {
    test::AddRow(core::RaceSymbolTable,
                 {{"競走記号コード", QStringLiteral("000")}, {"記号区分", 0}});
    int condition = 999;
    EXPECT_EQ(core::GetClassBaseValue(11, 11, condition, u"000", 0, u"06", messages), 6700);
    // Set again because the first call had the variable in its hands and may have changed it. June
    // gives 6700 and December 7300, so the text month does reach the calculation.
    condition = 999;
    EXPECT_EQ(core::GetClassBaseValue(11, 11, condition, u"000", 0, u"12", messages), 7300);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(Tables, MissingSymbolShowsErrAndCountsNoAllowance) {
    int condition = 999;
    // 6700 is also what the test above gets for June with a symbol row of class 0, so a missing
    // row costs an err box but does not change the value.
    EXPECT_EQ(core::GetClassBaseValue(11, 11, condition, u"ZZZ", 0, 6, messages), 6700);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("err")});

    // A new log for each call keeps the counts apart. The number of err boxes depends on the
    // arguments: one above, two here and three below.
    ui::ScriptedMessages second;
    condition = 703;
    EXPECT_EQ(core::GetClassBaseValue(11, 13, condition, u"ZZZ", 1, 6, second), 1270);
    EXPECT_EQ(second.texts(), QStringList(2, QStringLiteral("err")));

    ui::ScriptedMessages third;
    condition = 1000;
    core::GetClassBaseValue(11, 11, condition, u"ZZZ", 0, 6, third);
    EXPECT_EQ(third.texts(), QStringList(3, QStringLiteral("err"))) << "three in one call";
}

// ---- Rate lookups ----

void addRates(const std::unique_ptr<db::TableCursor>& table, int category, int fieldSizeClass,
              int raceClass, int rank, float win, float top2, float top3) {
    // The first four columns are the key, in the order the seeks below use: category, field-size
    // class, race class, rank. The other three are the rates read back.
    test::AddRow(table, {{"条件区分", category},
                         {"頭数区分", fieldSizeClass},
                         {"レース区分", raceClass},
                         {"出目", rank},
                         {"単勝率", win},
                         {"連帯率", top2},
                         {"複勝率", top3}});
}

// Plants known values in the shared rates, so that a test can tell rates left alone (1, 2, 3) from
// rates cleared (0, 0, 0) and rates read from a row.
void setRates(float win, float top2, float top3) {
    core::WinRate = win;
    core::Top2Rate = top2;
    core::Top3Rate = top3;
}

// A macro, so that a failure is reported at the line of the test that uses it; the do/while makes
// it one statement that takes a semicolon.
#define EXPECT_RATES(win, top2, top3)          \
    do {                                       \
        EXPECT_FLOAT_EQ(core::WinRate, win);   \
        EXPECT_FLOAT_EQ(core::Top2Rate, top2); \
        EXPECT_FLOAT_EQ(core::Top3Rate, top3); \
    } while (0)

class RateLookups : public Tables {
protected:
    void SetUp() override {
        // Category 0 (maiden of kind 12), field-size class 3, race class 2.
        addRates(core::TimeProbabilityTable, 0, 3, 2, 1, 25.5f, 40.0f, 55.0f);
        // Rank 16 is the last one looked up in the table; the tests ask for 17 to get the answer
        // beyond it.
        addRates(core::TimeProbabilityTable, 0, 3, 2, 16, 0.5f, 1.5f, 2.5f);
        addRates(core::TimeProbabilityTable, 1, 3, 2, 1, 31.0f, 45.0f, 60.0f);
        // A row that exists with a win rate of 0 must be told from a missing row: its other two
        // rates still come through and no box is shown. Rank 5 is left without a row for the
        // missing case.
        addRates(core::TimeProbabilityTable, 0, 3, 2, 2, 0.0f, 10.0f, 20.0f);
        // The win rates here are picked for their break-even odds: 8 gives 12.5, 7 gives 14.3 and
        // 30 gives 3.3.
        addRates(core::MainPickProbabilityTable, 0, 3, 2, 1, 8.0f, 30.0f, 45.0f);
        addRates(core::MainPickProbabilityTable, 0, 3, 2, 16, 7.0f, 9.0f, 11.0f);
        addRates(core::MainPickProbabilityTable, 1, 3, 2, 1, 30.0f, 50.0f, 70.0f);
        addRates(core::MainPickProbabilityTable, 0, 3, 2, 2, 0.0f, 5.0f, 6.0f);
        setRates(1, 2, 3);
    }
    // The lookups as their callers use them: the rates kept under their shared names at once.
    static double timeRates(int kind, int condition, int fieldSizeClass, int raceClass, int rank,
                            ui::Messages& messages) {
        const RateLookup found =
            LookupTimeRankRates(kind, condition, fieldSizeClass, raceClass, rank, messages);
        // The lookup itself returns the rates and this step writes them to the shared names. A
        // result without rates leaves the shared ones as they were, which the tests for rank 0 and
        // 17 rely on.
        KeepRankRates(found);
        return found.value;
    }
    static double markRates(int kind, int condition, int fieldSizeClass, int raceClass, int rank,
                            ui::Messages& messages) {
        const RateLookup found =
            LookupMarkRankRates(kind, condition, fieldSizeClass, raceClass, rank, messages);
        KeepRankRates(found);
        return found.value;
    }
};

TEST_F(RateLookups, TimeRatesOfTheRow) {
    EXPECT_DOUBLE_EQ(timeRates(12, 703, 3, 2, 1, messages), 25.5);
    EXPECT_RATES(25.5f, 40.0f, 55.0f);
    EXPECT_DOUBLE_EQ(timeRates(12, 703, 3, 2, 16, messages), 0.5);
    EXPECT_RATES(0.5f, 1.5f, 2.5f);
    // Same condition and key as the first call, but kind 13 in place of 12 selects category 1,
    // hence 31.0 and not 25.5.
    EXPECT_DOUBLE_EQ(timeRates(13, 703, 3, 2, 1, messages), 31.0) << "category 1";
    EXPECT_DOUBLE_EQ(timeRates(12, 703, 3, 2, 2, messages), 0.0);
    EXPECT_RATES(0.0f, 10.0f, 20.0f);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(RateLookups, TimeRatesAboveSixteenOrZeroKeepTheRates) {
    // Out-of-range ranks give no rates at all, which is different from rates of zero: the shared
    // values 1, 2, 3 from SetUp survive. The mark lookup does this for rank 0 but not for 17, as a
    // later test shows.
    EXPECT_FALSE(LookupTimeRankRates(12, 703, 3, 2, 17, messages).rates);
    EXPECT_FALSE(LookupMarkRankRates(12, 703, 3, 2, 0, messages).rates);
    EXPECT_DOUBLE_EQ(timeRates(12, 703, 3, 2, 17, messages), 0.0);
    EXPECT_RATES(1, 2, 3);
    EXPECT_DOUBLE_EQ(timeRates(12, 703, 3, 2, 0, messages), 0.0);
    EXPECT_RATES(1, 2, 3);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(RateLookups, MarkRatesGiveBreakEvenOdds) {
    // 単勝率 of 確率本紙 is a whole percentage.
    EXPECT_DOUBLE_EQ(markRates(12, 703, 3, 2, 1, messages), 12.5);
    EXPECT_RATES(8.0f, 30.0f, 45.0f);
    EXPECT_DOUBLE_EQ(markRates(12, 703, 3, 2, 16, messages), 14.3);
    EXPECT_DOUBLE_EQ(markRates(11, 5, 3, 2, 1, messages), 3.3) << "category 1";
    EXPECT_DOUBLE_EQ(markRates(12, 703, 3, 2, 2, messages), 0.0) << "win rate 0";
    EXPECT_RATES(0.0f, 5.0f, 6.0f);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(RateLookups, MarkRatesAboveSixteenClearTheRates) {
    // Unlike the time lookup, a rank above 16 answers 999 here and overwrites the shared rates
    // with zeros.
    EXPECT_DOUBLE_EQ(markRates(12, 703, 3, 2, 17, messages), 999.0);
    EXPECT_RATES(0, 0, 0);
    // The call before zeroed the shared rates, so the known values go back in to show that rank 0
    // leaves them alone.
    setRates(1, 2, 3);
    EXPECT_DOUBLE_EQ(markRates(12, 703, 3, 2, 0, messages), 0.0);
    EXPECT_RATES(1, 2, 3);
    EXPECT_TRUE(messages.shown().empty());
}

// Regression: a lookup that found no row left the previous runner's rates in place.
TEST_F(RateLookups, NoRowClearsThePreviousRunnersRates) {
    // SetUp left 1, 2, 3 in the shared rates and rank 5 has no row, so zeros afterwards prove that
    // the lookup cleared them.
    EXPECT_DOUBLE_EQ(timeRates(12, 703, 3, 2, 5, messages), 0.0);
    EXPECT_RATES(0, 0, 0);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("err")});

    ui::ScriptedMessages second;
    setRates(1, 2, 3);
    EXPECT_DOUBLE_EQ(markRates(12, 703, 4, 2, 5, second), 0.0);
    EXPECT_RATES(0, 0, 0);
    // The numbers are the key that was sought: category 0 (from kind 12 and condition 703),
    // field-size class 4, race class 2, rank 5. The time lookup says just err.
    EXPECT_EQ(second.texts(), QStringList{QStringLiteral("損益分岐点 err  0 4 2 5")});
}

// Kept over a run, the rates answer as each lookup does, a missing row told every time.
TEST_F(RateLookups, MarkRatesKeptOverARunAnswerAsEachLookup) {
    // One case for each way a lookup can end: a row found, the last rank, category 1, a win rate
    // of 0, a rank above 16, rank 0 and a missing row.
    const struct {
        int kind, condition, fieldSizeClass, raceClass, rank;
    } cases[] = {{12, 703, 3, 2, 1},  {12, 703, 3, 2, 16}, {11, 5, 3, 2, 1},  {12, 703, 3, 2, 2},
                 {12, 703, 3, 2, 17}, {12, 703, 3, 2, 0},  {12, 703, 4, 2, 5}};
    MarkRankRates kept;
    // The same object serves both rounds, so the second asks again for keys it has already met.
    // The missing row must show its box in that round too.
    for (int round = 0; round < 2; ++round) {
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << round << ": " << c.kind << ' ' << c.condition
                                              << ' ' << c.fieldSizeClass << ' ' << c.rank);
            // Separate logs for the plain and the kept lookup, so that their boxes can be compared
            // text for text.
            ui::ScriptedMessages alone, through;
            const RateLookup want = LookupMarkRankRates(c.kind, c.condition, c.fieldSizeClass,
                                                        c.raceClass, c.rank, alone);
            const RateLookup got =
                kept.lookup(c.kind, c.condition, c.fieldSizeClass, c.raceClass, c.rank, through);
            EXPECT_DOUBLE_EQ(got.value, want.value);
            // Stops the test here on a mismatch, because the lines below dereference got.rates.
            ASSERT_EQ(got.rates.has_value(), want.rates.has_value());
            if (want.rates) {
                EXPECT_FLOAT_EQ(got.rates->win, want.rates->win);
                EXPECT_FLOAT_EQ(got.rates->top2, want.rates->top2);
                EXPECT_FLOAT_EQ(got.rates->top3, want.rates->top3);
            }
            EXPECT_EQ(through.texts(), alone.texts());
        }
    }
}

// A row found is read once; a row missing is sought again, and found once it is there.
TEST_F(RateLookups, MarkRatesKeptOverARunReadEachRowOnce) {
    MarkRankRates kept;
    EXPECT_DOUBLE_EQ(kept.lookup(12, 703, 3, 2, 1, messages).value, 12.5);
    // The row is deleted behind the object's back; 12.5 from the next lookup can then come from
    // memory alone.
    ASSERT_TRUE(core::MainPickProbabilityTable->seek({0, 3, 2, 1}));
    core::MainPickProbabilityTable->remove();
    EXPECT_DOUBLE_EQ(kept.lookup(12, 703, 3, 2, 1, messages).value, 12.5);
    EXPECT_TRUE(messages.texts().isEmpty());

    EXPECT_DOUBLE_EQ(kept.lookup(12, 703, 3, 2, 5, messages).value, 0.0);
    EXPECT_EQ(messages.texts().size(), 1);
    // The miss above must not be remembered: once the row is there, the same lookup answers 100 /
    // 8 = 12.5, and the box count stays at 1.
    addRates(core::MainPickProbabilityTable, 0, 3, 2, 5, 8.0f, 30.0f, 45.0f);
    EXPECT_DOUBLE_EQ(kept.lookup(12, 703, 3, 2, 5, messages).value, 12.5);
    EXPECT_EQ(messages.texts().size(), 1);
}

// While a memo is alive (a card's build, kept for the next card) each row found is read once.
TEST_F(RateLookups, UnderAMemoEachMarkRateRowIsReadOnce) {
    // Nothing is passed to the lookups below; it is enough that the memo is alive in this scope.
    const PassMemo memo(PassMemo::Reads::RaceSymbols);
    EXPECT_DOUBLE_EQ(markRates(12, 703, 3, 2, 1, messages), 12.5);
    ASSERT_TRUE(core::MainPickProbabilityTable->seek({0, 3, 2, 1}));
    core::MainPickProbabilityTable->remove();
    // Overwritten so that 8, 30, 45 below must have been delivered again by the second lookup, not
    // left over from the first.
    setRates(1, 2, 3);
    EXPECT_DOUBLE_EQ(markRates(12, 703, 3, 2, 1, messages), 12.5);
    EXPECT_RATES(8, 30, 45);
    EXPECT_TRUE(messages.texts().isEmpty());
}

// ---- Quinella buying pattern ----

// A pass reads the whole table once; outside one each lookup seeks it. Both answer alike.
TEST_F(Tables, PairPositionInThePattern) {
    // Field-size class 4, race class 7: the key order differs from the argument order.
    Fields row{{QStringLiteral("条件区分"), 1},
               {QStringLiteral("頭数区分"), 4},
               {QStringLiteral("レース区分"), 7},
               {QStringLiteral("出目1"), QStringLiteral("0102")},
               {QStringLiteral("出目2"), QStringLiteral("0103")},
               {QStringLiteral("出目9"), QStringLiteral("0312")},
               {QStringLiteral("出目50"), QStringLiteral("1516")}};
    AnalysisDb::add(*core::QuinellaPatternTable, row);
    for (const bool inPass : {false, true}) {
        SCOPED_TRACE(inPass ? "in a pass" : "outside a pass");
        // Empty in the first round and filled in the second; as a local of the loop body it also
        // ends with its round.
        std::optional<PassMemo> memo;
        if (inPass) memo.emplace();
        ui::ScriptedMessages shown;
        // A pair is stored as two two-digit numbers, smaller first: 12 and 3 become 0312, which
        // stands in 出目9, so the position is 9. The next line gives the horses the other way round
        // and gets the same.
        EXPECT_EQ(FindPairPosition(1, 7, 4, 12, 3, shown), 9);
        EXPECT_EQ(FindPairPosition(1, 7, 4, 3, 12, shown), 9);
        EXPECT_EQ(FindPairPosition(1, 7, 4, 16, 15, shown), 50);
        // The row exists but holds no 0405. That is an ordinary answer and shows no box, whereas a
        // missing row, as in the three calls below, gives the same value and an err box.
        EXPECT_EQ(FindPairPosition(1, 7, 4, 4, 5, shown), kPairNotListed);
        EXPECT_TRUE(shown.shown().empty());

        EXPECT_EQ(FindPairPosition(1, 4, 7, 1, 2, shown), kPairNotListed) << "swapped key";
        // 260 is 256 + 4: cut to a byte it would become field-size class 4, hit the row and find
        // 0102 at position 1. The call below tries the same with the category, 257 for 1.
        EXPECT_EQ(FindPairPosition(1, 7, 260, 1, 2, shown), kPairNotListed) << "beyond a byte";
        EXPECT_EQ(FindPairPosition(1 + 256, 7, 4, 12, 3, shown), kPairNotListed)
            << "a key that wraps onto the row";
        EXPECT_EQ(shown.texts(), QStringList(3, QStringLiteral("err")));
        EXPECT_FALSE(core::QuinellaPatternTable->hasCurrent());
    }
}

// ---- Race-state tests ----

TEST_F(Tables, AnalysedByFlag) {
    // The flag cannot be tested as a range: 0, 55 and 255 mean not analysed, while 155, between
    // the last two, means analysed.
    const std::vector<std::pair<int, bool>> flags{{0, false}, {55, false}, {255, false}, {1, true},
                                                  {6, true},  {99, true},  {155, true},  {3, true}};
    // Each flag gets a race of its own, numbers 1 to 8, which leaves race 12 without a row for the
    // last check.
    int raceNo = 1;
    for (const auto& [flag, analysed] : flags) {
        db.addRaceCard(20240106, 5, raceNo, {{QStringLiteral("更新フラグ"), flag}});
        EXPECT_EQ(IsRaceAnalysed(20240106, 5, raceNo), analysed) << "flag " << flag;
        ++raceNo;
    }
    EXPECT_FALSE(IsRaceAnalysed(20240106, 5, 12)) << "no race row";
}

// A screen's cursor on the race card stays where it stood, whether the race asked is found.
TEST_F(Tables, AskingWhetherAnalysedLeavesTheRaceCardCursor) {
    db.addRaceCard(20240106, 5, 1, {{QStringLiteral("更新フラグ"), 1}});
    db.addRaceCard(20240106, 5, 2, {{QStringLiteral("更新フラグ"), 0}});
    for (const int asked : {2, 3}) {
        // Put back on race 1 in each round, so that the second does not depend on what the first
        // left. Race 2 has a row and race 3 has none.
        ASSERT_TRUE(core::RaceCardTable->seek({20240106, 5, 1}));
        IsRaceAnalysed(20240106, 5, asked);
        ASSERT_TRUE(core::RaceCardTable->hasCurrent()) << asked;
        EXPECT_EQ(core::RaceCardTable->value(QStringLiteral("レースＮＯ")).toInt(), 1) << asked;
    }
}

// The rule depends on the venue. Central (5) needs both a payout in 単勝1 and a summary row. Local
// (30) counts as having results when there is no payout, but once there is one it needs the
// summary row too.
TEST_F(Tables, ResultsNeedPayoutsAndSummary) {
    // Fills in the key columns alone, since it is the presence of the row that matters.
    const auto summary = [](int32_t date, int venue, int raceNo) {
        test::AddRow(core::ResultSummaryTable,
                     {{"日付", date}, {"場コード", venue}, {"レースＮＯ", raceNo}});
    };
    db.addRaceCard(20240106, 5, 1, {{QStringLiteral("単勝1"), 0}});
    db.addRaceCard(20240106, 5, 2, {{QStringLiteral("単勝1"), 350}});
    db.addRaceCard(20240106, 5, 3, {{QStringLiteral("単勝1"), 350}});
    summary(20240106, 5, 3);
    db.addRaceCard(20240106, 5, 4, {{QStringLiteral("単勝1"), 0}});
    summary(20240106, 5, 4);
    db.addRaceCard(20240106, 30, 1, {{QStringLiteral("単勝1"), 0}});
    db.addRaceCard(20240106, 30, 2, {{QStringLiteral("単勝1"), 420}});
    db.addRaceCard(20240106, 30, 3, {{QStringLiteral("単勝1"), 420}});
    summary(20240106, 30, 3);

    EXPECT_FALSE(HasRaceResults(20240106, 5, 1)) << "central, no payouts";
    EXPECT_FALSE(HasRaceResults(20240106, 5, 2)) << "central, payouts, no summary";
    EXPECT_TRUE(HasRaceResults(20240106, 5, 3));
    EXPECT_FALSE(HasRaceResults(20240106, 5, 4)) << "summary alone is not enough";
    EXPECT_TRUE(HasRaceResults(20240106, 30, 1)) << "local without payouts";
    EXPECT_FALSE(HasRaceResults(20240106, 30, 2)) << "local with payouts, no summary";
    EXPECT_TRUE(HasRaceResults(20240106, 30, 3));
    EXPECT_FALSE(HasRaceResults(20240106, 30, 9)) << "no race row";
}

// ---- Race deletion ----

class DeleteRaceTest : public Tables {
protected:
    void SetUp() override {
        // The question names the venue in words, so its name must be there to look up.
        test::AddRow(core::VenueTable, {{"競馬場コード", 6}, {"競馬場", QStringLiteral("中山")}});
        // Race 11 is the one to delete. Race 12 of the same day and race 1 of the day before must
        // survive; the latter has a payout of 520, which makes it the race that is refused. With
        // three runners each that is 3 races and 9 runners.
        db.addRaceCard(20240107, 6, 11, {{QStringLiteral("単勝1"), 0}});
        db.addRaceCard(20240107, 6, 12, {{QStringLiteral("単勝1"), 0}});
        db.addRaceCard(20240106, 6, 1, {{QStringLiteral("単勝1"), 520}});
        for (int horse = 1; horse <= 3; ++horse) {
            db.addRunner(20240107, 6, 11, horse);
            db.addRunner(20240107, 6, 12, horse);
            db.addRunner(20240106, 6, 1, horse);
        }
        test::AddRow(core::ResultSummaryTable,
                     {{"日付", 20240107}, {"場コード", 6}, {"レースＮＯ", 11}});
        // A replaced cursor has lost this position.
        ASSERT_TRUE(core::ResultTable->seek({20240106, 6, 1, 2}));
    }

    // These counts go by database and table name, not through the shared cursors whose positions
    // the tests check.
    qint64 races() { return AnalysisDb::count(*core::RaceDb, QStringLiteral("出馬表")); }
    qint64 runners() { return AnalysisDb::count(*core::RaceDb, QStringLiteral("競走成績")); }
    // A reopened cursor stands on no row and uses the primary key 主キー; both are checked for the
    // runners and the race card.
    bool cursorsReplaced() {
        return !core::ResultTable->hasCurrent() && !core::RaceCardTable->hasCurrent() &&
               core::ResultTable->index() == QStringLiteral("主キー") &&
               core::RaceCardTable->index() == QStringLiteral("主キー");
    }
    // SetUp parked the runner cursor on horse 2, so finding that number again means that nobody
    // moved or reopened it.
    bool resultCursorKept() {
        return core::ResultTable->hasCurrent() &&
               core::ResultTable->value(QStringLiteral("馬番")) == QVariant(2);
    }

    const QString question = QStringLiteral(" 20240107 中山 11ﾚｰｽのﾃﾞｰﾀを削除してよろしいですか？");
};

TEST_F(DeleteRaceTest, YesDeletesTheRaceAndItsRunners) {
    messages.queueAnswer(ui::Answer::Yes);
    DeleteRace(20240107, 6, 11, messages);
    // An assertion, since the next lines index the first box.
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, question);
    EXPECT_EQ(messages.shown()[0].buttons, ui::Buttons::YesNo);
    EXPECT_TRUE(messages.log().contains(QStringLiteral("busy:on")));
    EXPECT_FALSE(messages.busy());
    // One race of 3 and its three runners of 9 are gone.
    EXPECT_EQ(races(), 2);
    EXPECT_EQ(runners(), 6);
    // Must come before the seeks below, because a seek that succeeds gives the race-card cursor a
    // row again.
    EXPECT_TRUE(cursorsReplaced());
    EXPECT_FALSE(core::RaceCardTable->seek({20240107, 6, 11}));
    EXPECT_TRUE(core::RaceCardTable->seek({20240107, 6, 12}));
    EXPECT_TRUE(core::ResultSummaryTable->seek({20240107, 6, 11})) << "the summary row stays";
}

// The cursors are reopened even when the user declines, so a caller cannot count on its position
// after the question has been asked.
TEST_F(DeleteRaceTest, NoDeletesNothingButReopensTheCursors) {
    messages.queueAnswer(ui::Answer::No);
    DeleteRace(20240107, 6, 11, messages);
    EXPECT_EQ(messages.texts(), QStringList{question});
    EXPECT_FALSE(messages.log().contains(QStringLiteral("busy:on")));
    EXPECT_EQ(races(), 3);
    EXPECT_EQ(runners(), 9);
    EXPECT_TRUE(cursorsReplaced());
}

// No answer is queued because no question is asked: the refusal comes first, and before the
// cursors are reopened, so the runner cursor keeps its row.
TEST_F(DeleteRaceTest, RaceWithPayoutsIsRefused) {
    DeleteRace(20240106, 6, 1, messages);
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("成績データが読み込まれている為、削除出来ません")});
    EXPECT_EQ(races(), 3);
    EXPECT_TRUE(resultCursorKept());
    EXPECT_TRUE(core::RaceCardTable->hasCurrent()) << "still on the refused race";
}

TEST_F(DeleteRaceTest, MissingRaceIsIgnoredSilently) {
    DeleteRace(20240107, 6, 5, messages);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_TRUE(resultCursorKept());
}

TEST_F(DeleteRaceTest, AFailedDeletionLeavesTheRaceWhole) {
    // The trigger aborts every delete of a runner row, which makes the deletion fail inside the
    // database after the user has said yes.
    core::RaceDb->exec(
        QStringLiteral("CREATE TRIGGER \"keep_runners\" BEFORE DELETE ON \"競走成績\" "
                       "BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    messages.queueAnswer(ui::Answer::Yes);
    // The error reaches the caller, yet the busy state must be switched off and the cursors
    // reopened on this path as well.
    EXPECT_THROW(DeleteRace(20240107, 6, 11, messages), db::Error);
    EXPECT_EQ(races(), 3) << "the race row came back with the rollback";
    EXPECT_EQ(runners(), 9);
    EXPECT_FALSE(messages.busy());
    EXPECT_TRUE(cursorsReplaced());
}

}  // namespace
}  // namespace ta::analysis
