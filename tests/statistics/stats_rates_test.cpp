// The hit and return rates: each bet's counting on one run, the bracket tickets by field
// size, the rounding and formats, and the walk over the listed rows.
#include "screens/statistics/stats_rates.h"
#include "core/context/context.h"
#include "core_data.h"
#include "platform/db/snapshot.h"

#include "reads_outside.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace ta::screens::statistics {
namespace {

// A race of `runners` won by 3 over 7 (bracket pair 2-4), place 3, 7, 1; quinella 3-7.
RacePayouts Race(int runners = 12) {
    // Unused slots hold 0. A bracket pair is one two-digit number, 24 for 2-4, while a quinella
    // pair is kept as two horse numbers.
    RacePayouts r;
    r.runners = runners;
    r.winHorse = {3, 0};
    r.winPay = {450, 0};
    r.placeHorse = {3, 7, 1, 0};
    r.placePay = {150, 220, 310, 0};
    r.bracketPair = {24, 0};
    r.bracketPay = {980, 0};
    r.quinellaHorse = {{{3, 7}, {0, 0}}};
    r.quinellaPay = {1870, 0};
    return r;
}

// Filled by position in the case tables, in the order BetTotals is filled too: runs, hits, paid,
// tickets.
struct Expected {
    double runs, hits, paid, tickets;
};
void ExpectTotals(const BetTotals& got, const Expected& want, const char* what) {
    // Exact comparison of doubles works here because the totals are sums of whole numbers.
    EXPECT_EQ(got.runs, want.runs) << what;
    EXPECT_EQ(got.hits, want.hits) << what;
    EXPECT_EQ(got.paid, want.paid) << what;
    EXPECT_EQ(got.tickets, want.tickets) << what;
}

// Up to eight runners each horse has a bracket to itself, so there is one ticket for each other
// runner. Above eight, second horses fill the brackets from 8 downwards, and a bracket with two
// horses can also be paired with itself, which makes eight tickets instead of seven. With 10
// runners the shared brackets are those above 16 - 10 = 6, so bracket 7 gives 8 and bracket 6
// gives 7.
TEST(StatsRates, BracketTicketsFollowTheFieldSize) {
    struct Case {
        int runners, bracket, tickets;
    };
    // Both sides of each limit are covered, such as 9 runners with brackets 7 and 8. Brackets 0
    // and 9 do not exist and must give seven, even with 17 runners, where the existing brackets
    // would all give eight.
    const Case cases[] = {
        {5, 1, 4},  {5, 3, 4},  {7, 4, 6},  {8, 1, 7},  {8, 8, 7},  {9, 8, 8},
        {9, 7, 7},  {10, 7, 8}, {10, 6, 7}, {15, 2, 8}, {15, 1, 7}, {16, 1, 8},
        {18, 1, 8}, {16, 8, 8}, {12, 0, 7}, {12, 9, 7}, {17, 0, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BracketTickets(c.runners, c.bracket), c.tickets)
            << c.runners << " runners, bracket " << c.bracket;
}

// Each case counts a single run, given as horse number and bracket, and checks all four bets. A
// bet that does not take part has zero runs and tickets, so it cannot lower the rate; a bet that
// loses still has its run and tickets counted.
TEST(StatsRates, OneRunCountsInEachBet) {
    struct Case {
        const char* what;
        RacePayouts race;
        RateRun run;
        Expected win, place, bracket, quinella;
    };
    RacePayouts deadHeatWin = Race();
    // Horse 9 stands in the second win slot only. It is paid 280 from that slot, and its place bet
    // loses because the place list is unchanged.
    deadHeatWin.winHorse = {3, 9};
    deadHeatWin.winPay = {300, 280};
    RacePayouts deadHeatSecond = Race();
    // Horse 3 and bracket 2 now stand in both pairs. One run may count one hit only, so the first
    // match pays: 1000 and 700, not the sums 1900 and 1350.
    deadHeatSecond.quinellaHorse = {{{3, 7}, {3, 9}}};
    deadHeatSecond.quinellaPay = {1000, 900};
    deadHeatSecond.bracketPair = {24, 25};
    deadHeatSecond.bracketPay = {700, 650};
    RacePayouts fourthPlace = Race();
    // Uses the fourth place slot, so a search of the slots that stops after three would miss the
    // 400.
    fourthPlace.placeHorse = {3, 7, 1, 9};
    fourthPlace.placePay = {150, 220, 310, 400};
    RacePayouts noResults = Race();
    // A first win slot of 0 marks a race without results. All four bets then skip the run,
    // although the other payouts are still filled in.
    noResults.winHorse = {0, 0};
    RacePayouts noQuinella = Race();
    // Without a quinella payout only the quinella skips the run; the other three bets count as
    // usual.
    noQuinella.quinellaHorse = {{{0, 0}, {0, 0}}};
    RacePayouts badPair = Race();
    // The number 2 must not be read as a pair holding bracket 2. The run still costs its seven
    // tickets, but does not hit.
    badPair.bracketPair = {2, 0};
    // Quinella tickets are one for each other runner, 11 in a field of 12 and 8 in a field of 9.
    // With eight runners the bet is left out. The third case shows that the bracket bet looks at
    // the bracket alone: horse 4 is unplaced, but its bracket 2 is in the pair 2-4.
    const Case cases[] = {
        {"the winner",
         Race(),
         {3, 2},
         {1, 1, 450, 1},
         {1, 1, 150, 1},
         {1, 1, 980, 7},
         {1, 1, 1870, 11}},
        {"second", Race(), {7, 4}, {1, 0, 0, 1}, {1, 1, 220, 1}, {1, 1, 980, 7}, {1, 1, 1870, 11}},
        {"out of the money, bracket pays",
         Race(),
         {4, 2},
         {1, 0, 0, 1},
         {1, 0, 0, 1},
         {1, 1, 980, 7},
         {1, 0, 0, 11}},
        {"nothing", Race(), {12, 8}, {1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 8}, {1, 0, 0, 11}},
        {"dead heat for first",
         deadHeatWin,
         {9, 5},
         {1, 1, 280, 1},
         {1, 0, 0, 1},
         {1, 0, 0, 8},
         {1, 0, 0, 11}},
        {"in both quinella pairs",
         deadHeatSecond,
         {3, 2},
         {1, 1, 450, 1},
         {1, 1, 150, 1},
         {1, 1, 700, 7},
         {1, 1, 1000, 11}},
        {"second quinella pair",
         deadHeatSecond,
         {9, 5},
         {1, 0, 0, 1},
         {1, 0, 0, 1},
         {1, 1, 650, 8},
         {1, 1, 900, 11}},
        {"fourth place slot",
         fourthPlace,
         {9, 5},
         {1, 0, 0, 1},
         {1, 1, 400, 1},
         {1, 0, 0, 8},
         {1, 0, 0, 11}},
        {"eight runners buy no quinella",
         Race(8),
         {3, 2},
         {1, 1, 450, 1},
         {1, 1, 150, 1},
         {1, 1, 980, 7},
         {0, 0, 0, 0}},
        {"nine runners, bracket 8",
         Race(9),
         {9, 8},
         {1, 0, 0, 1},
         {1, 0, 0, 1},
         {1, 0, 0, 8},
         {1, 0, 0, 8}},
        {"race without results",
         noResults,
         {3, 2},
         {0, 0, 0, 0},
         {0, 0, 0, 0},
         {0, 0, 0, 0},
         {0, 0, 0, 0}},
        {"no quinella payout",
         noQuinella,
         {3, 2},
         {1, 1, 450, 1},
         {1, 1, 150, 1},
         {1, 1, 980, 7},
         {0, 0, 0, 0}},
        {"a pair that is not two digits",
         badPair,
         {2, 2},
         {1, 0, 0, 1},
         {1, 0, 0, 1},
         {1, 0, 0, 7},
         {1, 0, 0, 11}},
    };
    for (const Case& c : cases) {
        // CountRun adds to the totals it is given, so each case needs fresh ones.
        HitRates t;
        CountRun(t, c.run, c.race);
        ExpectTotals(t.win, c.win, c.what);
        ExpectTotals(t.place, c.place, c.what);
        ExpectTotals(t.bracket, c.bracket, c.what);
        ExpectTotals(t.quinella, c.quinella, c.what);
    }
}

// The hit rate is hits over runs. The return rate is paid over tickets and is already a
// percentage, since payouts are per 100 staked: 450 over 3 tickets is 150%.
TEST(StatsRates, RatesRoundHalfToEvenAndShowTwoDecimals) {
    struct Case {
        BetTotals totals;
        const char* hit;
        const char* ret;
    };
    // Runs and tickets differ in the 200 and 1000 cases, so a mix-up of the two divisors shows. A
    // zero rate is written 0% without decimals, and the last case demands the same when both
    // divisors are zero.
    const Case cases[] = {
        {{3, 1, 450, 3}, "33.33%", "150.00%"},
        {{3, 2, 200, 3}, "66.67%", "66.67%"},
        {{32, 1, 100, 32}, "3.12%", "3.12%"},  // 312.5 goes to the even 312
        {{32, 3, 300, 32}, "9.38%", "9.38%"},  // 937.5 goes to 938
        {{4, 4, 1000, 4}, "100.00%", "250.00%"},
        {{200, 1, 50, 100}, "0.50%", "0.50%"},
        {{1000, 1, 12345, 1}, "0.10%", "12345.00%"},
        {{5, 0, 0, 5}, "0%", "0%"},
        {{0, 0, 0, 0}, "0%", "0%"},
    };
    for (const Case& c : cases) {
        const RateTexts t = RatesOf(c.totals);
        EXPECT_EQ(t.hit, QString::fromUtf8(c.hit)) << c.hit;
        EXPECT_EQ(t.ret, QString::fromUtf8(c.ret)) << c.ret;
    }
}

TEST(StatsRates, GridHasItsCaptionsAndSizes) {
    // Only the win bet is filled. The other rows show 0%, which relies on HitRates starting at
    // zero.
    HitRates rates;
    rates.win = {3, 1, 450, 3};
    const grid::CellGrid g = HitRateGrid(rates);
    ASSERT_EQ(g.rows(), 5);
    ASSERT_EQ(g.cols(), 3);
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(g.fixedCols(), 1);
    const char* const expected[5][3] = {{"", "的中率", "回収率"},
                                        {"単勝", "33.33%", "150.00%"},
                                        {"複勝", "0%", "0%"},
                                        {"枠連", "0%", "0%"},
                                        {"馬連", "0%", "0%"}};
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(g.rowHeight(r), 300);
        for (int c = 0; c < 3; ++c) EXPECT_EQ(g.text(r, c), QString::fromUtf8(expected[r][c]));
    }
    EXPECT_EQ(g.colWidth(0), 1000);
    EXPECT_EQ(g.colWidth(1), 1000);
    EXPECT_EQ(g.colWidth(2), -1);
    const grid::CellGrid empty = EmptyTableGrid();
    EXPECT_EQ(empty.rows(), 2);
    EXPECT_EQ(empty.cols(), 2);
}

// Feeds BuildHitRates with hand-made rows in place of a search result. m_context opens the
// database that Rows needs, so it has to live as long as the test.
class StatsRatesWalk : public ::testing::Test {
protected:
    // Rows of (場名, 日付, レースＮＯ, 馬番, 枠番), in the order given.
    std::shared_ptr<db::Snapshot> Rows(
        const std::vector<std::tuple<QString, int, int, int, int>>& runs) {
        QString sql;
        QVariantList params;
        for (const auto& [venue, date, race, horse, bracket] : runs) {
            sql += sql.isEmpty() ? QStringLiteral("SELECT ") : QStringLiteral(" UNION ALL SELECT ");
            // The values are bound, not written into the text, in the same order as the columns.
            // UNION ALL keeps equal rows, which a plain UNION would merge into one.
            sql += QStringLiteral("? AS 場名, ? AS 日付, ? AS レースＮＯ, ? AS 馬番, ? AS 枠番");
            params << venue << date << race << horse << bracket;
        }
        // An empty list still needs a valid statement with the five columns, so this one selects a
        // row and drops it again with WHERE 0.
        if (sql.isEmpty())
            sql = QStringLiteral(
                "SELECT 1 AS 場名, 1 AS 日付, 1 AS レースＮＯ, 1 AS 馬番, 1 AS 枠番 WHERE 0");
        auto rows = std::make_shared<db::Snapshot>();
        rows->open(*core::RaceDb, sql, params);
        return rows;
    }
    // The rows carry a venue name but the lookup wants its code. Names other than 東京 give 6, so
    // these tests can use two venues only.
    static int Venue(const QString& name) { return name == QStringLiteral("東京") ? 5 : 6; }

    test::OpenedContext m_context;
};

TEST_F(StatsRatesWalk, EveryListedRunInAnyOrderAndThePositionKept) {
    std::map<std::tuple<int32_t, int, int>, RacePayouts> races{{{20240106, 5, 1}, Race(12)},
                                                               {{20240106, 6, 1}, Race(8)}};
    // The second race gets another winner, horse 5, and with eight runners takes no part in the
    // quinella.
    races[{20240106, 6, 1}].winHorse = {5, 0};
    races[{20240106, 6, 1}].winPay = {220, 0};
    int seeks = 0;
    // Counts its calls, which shows whether the walk asks again for a race it already knows.
    const RaceLookup lookup = [&](int32_t d, int v, int r) -> std::optional<RacePayouts> {
        ++seeks;
        auto it = races.find({d, v, r});
        return it == races.end() ? std::nullopt : std::optional(it->second);
    };
    // The first race comes back after the second, so remembering just the latest race would make
    // three lookups instead of two.
    const std::vector<std::tuple<QString, int, int, int, int>> runs = {
        {QStringLiteral("東京"), 20240106, 1, 3, 2},
        {QStringLiteral("中山"), 20240106, 1, 5, 4},
        {QStringLiteral("東京"), 20240106, 1, 8, 5}};
    auto rows = Rows(runs);
    // Starts on the second row: the walk must still count the first one, and put the position back
    // at the end.
    rows->setPosition(1);
    const HitRateBuild build = BuildHitRates(*rows, Venue, lookup);
    ASSERT_TRUE(build.grid);
    EXPECT_FALSE(build.missingRace);
    EXPECT_EQ(rows->position(), 1);
    EXPECT_EQ(seeks, 2);                                           // one per race
    EXPECT_EQ(build.grid->text(1, 1), QStringLiteral("66.67%"));   // 2 of 3
    EXPECT_EQ(build.grid->text(1, 2), QStringLiteral("223.33%"));  // (450 + 220) / 3
    EXPECT_EQ(build.grid->text(4, 1), QStringLiteral("50.00%"));   // 8 runners left out
    EXPECT_EQ(build.grid->text(4, 2), QStringLiteral("85.00%"));   // 1870 / 22

    // The same runs backwards must give the same grid, so no total may depend on the order of the
    // rows.
    auto reversed = Rows({runs[2], runs[1], runs[0]});
    const HitRateBuild again = BuildHitRates(*reversed, Venue, lookup);
    ASSERT_TRUE(again.grid);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(again.grid->text(r, c), build.grid->text(r, c));
}

// Three results the caller must tell apart: a race not found gives no grid and sets missingRace,
// an empty list gives no grid without that flag, and a race found but without results gives a grid
// of zeros.
TEST_F(StatsRatesWalk, MissingRaceEmptyListAndRacesWithoutResults) {
    const RaceLookup none = [](int32_t, int, int) { return std::optional<RacePayouts>(); };
    const auto one = Rows({{QStringLiteral("東京"), 20240106, 1, 3, 2}});
    const HitRateBuild missing = BuildHitRates(*one, Venue, none);
    EXPECT_TRUE(missing.missingRace);
    EXPECT_FALSE(missing.grid);

    // The temporary snapshot lives until the end of this statement, long enough for the call.
    const HitRateBuild empty = BuildHitRates(*Rows({}), Venue, none);
    EXPECT_FALSE(empty.missingRace);
    EXPECT_FALSE(empty.grid);

    // Here the lookup succeeds, and only the first win slot says that the race has no results.
    RacePayouts unrun = Race();
    unrun.winHorse = {0, 0};
    const HitRateBuild zero =
        BuildHitRates(*one, Venue, [&](int32_t, int, int) { return std::optional(unrun); });
    ASSERT_TRUE(zero.grid);
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 2; ++c) EXPECT_EQ(zero.grid->text(r, c), QStringLiteral("0%"));
}

TEST_F(StatsRatesWalk, PayoutsComeFromTheRaceCardRow) {
    // The payouts all differ, so a swapped column shows. In the 馬連馬番 columns the first digit is
    // the pair and the second the horse within it: 21 and 22 are the horses of the second pair.
    test::AddRow(core::RaceCardTable,
                 {{"日付", 20240106}, {"場コード", 5},   {"レースＮＯ", 3}, {"出走頭数", 10},
                  {"単勝馬番1", 4},   {"単勝1", 610},    {"単勝馬番2", 6},  {"単勝2", 590},
                  {"複勝馬番1", 4},   {"複勝1", 200},    {"複勝馬番2", 6},  {"複勝2", 190},
                  {"複勝馬番3", 2},   {"複勝3", 330},    {"複勝馬番4", 9},  {"複勝4", 120},
                  {"枠連枠番1", 34},  {"枠連1", 1500},   {"枠連枠番2", 13}, {"枠連2", 800},
                  {"馬連馬番11", 4},  {"馬連馬番12", 6}, {"馬連1", 2100},   {"馬連馬番21", 2},
                  {"馬連馬番22", 9},  {"馬連2", 3300}});
    const std::optional<RacePayouts> p = RaceCardPayouts()(20240106, 5, 3);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->runners, 10);
    EXPECT_EQ(p->winHorse, (std::array<int, 2>{4, 6}));
    EXPECT_EQ(p->winPay, (std::array<int, 2>{610, 590}));
    EXPECT_EQ(p->placeHorse, (std::array<int, 4>{4, 6, 2, 9}));
    EXPECT_EQ(p->placePay, (std::array<int, 4>{200, 190, 330, 120}));
    EXPECT_EQ(p->bracketPair, (std::array<int, 2>{34, 13}));
    EXPECT_EQ(p->bracketPay, (std::array<int, 2>{1500, 800}));
    EXPECT_EQ(p->quinellaHorse[0], (std::array<int, 2>{4, 6}));
    EXPECT_EQ(p->quinellaHorse[1], (std::array<int, 2>{2, 9}));
    EXPECT_EQ(p->quinellaPay, (std::array<int, 2>{2100, 3300}));
    // Race 4 has no card, and the lookup answers with an empty optional, the case BuildHitRates
    // reports as missingRace.
    EXPECT_FALSE(RaceCardPayouts()(20240106, 5, 4));
}

// The race-card seeks of the listed races take each file's lock and snapshot once.
TEST_F(StatsRatesWalk, TheRaceCardRowsAreReadInOneSnapshot) {
    for (int race : {1, 2})
        test::AddRow(core::RaceCardTable, {{"日付", 20240106},
                                           {"場コード", 5},
                                           {"レースＮＯ", race},
                                           {"出走頭数", 10},
                                           {"単勝馬番1", 4},
                                           {"単勝1", 610}});
    const auto rows = Rows(
        {{QStringLiteral("東京"), 20240106, 1, 4, 2}, {QStringLiteral("東京"), 20240106, 2, 3, 2}});
    // Created after the rows are written and opened, so those statements stay out of its list. It
    // must still exist when the grid is built.
    const test::ReadsOutsideSnapshot outside;
    const HitRateBuild build = BuildHitRates(*rows, Venue, RaceCardPayouts());
    ASSERT_TRUE(build.grid);
    // Horse 4 wins both races but is listed in the first only, so one of two runs hits. This shows
    // that both cards were really read.
    EXPECT_EQ(build.grid->text(1, 1), QStringLiteral("50.00%"));
    EXPECT_TRUE(outside.statements().isEmpty()) << outside.statements().join(u'\n').toStdString();
}

}  // namespace
}  // namespace ta::screens::statistics
