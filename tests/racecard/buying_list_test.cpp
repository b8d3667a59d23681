// The buying list from fixture patterns and ranks, and the tab-change rules.
#include "screens/racecard/tabs/buying_list.h"
#include "platform/ui/scripted_messages.h"
#include "screens/racecard/tabs/lazy_tabs.h"

#include <gtest/gtest.h>

using namespace ta;
using namespace ta::screens::racecard;

namespace {

// Ranks where runner row r holds the rank order[r].
MethodRanks::Ranks RanksOf(std::initializer_list<int> order) {
    // Rows past the end of the list keep rank 0, which the pairs in these tests do not name, so a
    // short list leaves its later rows without a usable rank.
    MethodRanks::Ranks ranks{};
    int r = 0;
    // The list is read by row: {5, 3, 4, …} puts rank 5 on horse 1, rank 3 on horse 2 and rank 4
    // on horse 3. It is the inverse of the lookup from rank to horse that the pairs need.
    for (int rank : order) ranks[static_cast<size_t>(r++)] = static_cast<uint8_t>(rank);
    return ranks;
}

// Ranks 1 … n in horse-number order.
MethodRanks::Ranks Straight(int n) {
    MethodRanks::Ranks ranks{};
    // The index is unchecked, so n must not exceed the array's length; rows from n on keep rank 0.
    for (int r = 0; r < n; ++r) ranks[static_cast<size_t>(r)] = static_cast<uint8_t>(r + 1);
    return ranks;
}

// A pattern of the given rank pairs, the rest ending at "00", hit rates 5.2, 10.0, …
BuyingPattern Pattern(std::initializer_list<const char*> pairs) {
    // The fill comes first because "00" ends a column: with two given pairs, positions 3 to 30
    // read as empty.
    BuyingPattern p;
    p.pairs.fill(QStringLiteral("00"));
    int k = 0;
    for (const char* pair : pairs) {
        p.pairs[static_cast<size_t>(k)] = QString::fromLatin1(pair);
        // The first rate has one integer digit on purpose, as it shows the padding to "05.2%"; the
        // later ones run 10.0, 20.0, 30.0 with the position.
        p.hitRates[static_cast<size_t>(k)] = k == 0 ? 5.2f : 10.0f * static_cast<float>(k);
        ++k;
    }
    return p;
}

// The baseline that the tests alter field by field. The head-count class is passed apart from the
// runner count and is not derived from it, so a caller has to give a matching pair. Condition 5
// with type 11 falls in condition class 1.
BuyingInputs Inputs(int runners, int headCountClass) {
    BuyingInputs in;
    in.runnerCount = runners;
    in.headCountClass = headCountClass;
    in.raceCondition = 5;
    in.raceType = 11;
    // Four different classes let a pattern function tell from its third argument which method is
    // asking: 1 is 展開, 2 is 人気, 3 is タイム and 4 is 本紙.
    in.classes = BuyingRaceClasses{1, 2, 3, 4};
    // With all five methods ranked by horse number, a rank pair can be read directly as a horse
    // pair: "0103" becomes horses 1 and 3.
    in.ranks.expected = in.ranks.popularity = in.ranks.time = in.ranks.longshot =
        in.ranks.combined = Straight(runners);
    in.pattern = [](int, int, int) { return std::optional(Pattern({"0102", "0103"})); };
    return in;
}

// Counting starts at row 1 because row 0 holds the headings. It counts the texts that are not
// empty and does not check that they stand together.
int FilledRows(const grid::CellGrid& g, int col) {
    int n = 0;
    for (int r = 1; r < g.rows(); ++r) n += g.text(r, col).isEmpty() ? 0 : 1;
    return n;
}

// Conditions 701 and 702 give class 0 with the types tried here, while 703 depends on the type: 11
// and 12 give 0, 13 gives 1. The other conditions give 1, even with type 11 or 12.
TEST(BuyingList, ConditionClassOfTheRace) {
    const struct {
        int condition, type, expected;
    } cases[] = {{701, 18, 0}, {702, 11, 0}, {703, 12, 0}, {703, 11, 0},
                 {703, 13, 1}, {5, 11, 1},   {999, 12, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(QuinellaConditionClass(c.condition, c.type), c.expected)
            << c.condition << " " << c.type;
}

TEST(BuyingList, PatternsAreLookedUpWithTheRaceCategory) {
    const struct { int condition, type, expectedCondition; } cases[] = {{701, 14, 0}, {703, 13, 1}};
    for (const auto& c : cases) {
        BuyingInputs in = Inputs(8, 3);
        in.raceCondition = c.condition;
        in.raceType = c.type;
        // Records each lookup in call order, so the comparison below checks the number and the
        // sequence of the calls as well as their arguments.
        std::vector<std::array<int, 3>> asked;
        // The vector is captured by reference and must outlive the build, which it does as a local
        // of the same loop pass.
        in.pattern = [&asked](int condition, int headCount, int raceClass) {
            asked.push_back({condition, headCount, raceClass});
            return std::optional(Pattern({"0102"}));
        };
        ui::ScriptedMessages messages;
        BuildBuyingList(in, messages);
        // 展開, タイム, 人気, then 本紙, each with its own race class.
        const std::vector<std::array<int, 3>> expected{{c.expectedCondition, 3, 1},
                                                       {c.expectedCondition, 3, 3},
                                                       {c.expectedCondition, 3, 2},
                                                       {c.expectedCondition, 3, 4}};
        // タイム is asked before 人気 although its column stands to the right of it, so the expected
        // third values run 1, 3, 2, 4.
        EXPECT_EQ(asked, expected) << c.condition;
    }
}

TEST(BuyingList, RankPairsBecomeHorsePairs) {
    BuyingInputs in = Inputs(8, 3);
    // 展開: rank 1 is horse 7, rank 3 is horse 2.
    in.ranks.expected = RanksOf({5, 3, 4, 6, 7, 8, 1, 2});
    // Class 1 belongs to 展開, so its column alone gets the four pairs checked below; the other
    // methods get a single pair.
    in.pattern = [](int, int, int raceClass) {
        return std::optional(raceClass == 1 ? Pattern({"0103", "0112", "0102", "0104"})
                                            : Pattern({"0102"}));
    };
    // Horse 3 holds rank 11 and horse 11 holds rank 3; ranks 1 and 2 stay with horses 1 and 2.
    in.ranks.combined = RanksOf({1, 2, 11, 4, 5, 6, 7, 8, 9, 10, 3});
    // The field grows to 11 after the inputs were made for 8. The 展開 ranks still end at 8, so rank
    // 12 of the pair "0112" finds no row.
    in.runnerCount = 11;
    ui::ScriptedMessages messages;
    const BuyingList list = BuildBuyingList(in, messages);
    ASSERT_TRUE(list.shown);
    EXPECT_TRUE(messages.texts().isEmpty());
    const grid::CellGrid& g = list.grid;
    // One heading row and 30 positions; the six columns are the position label and the five
    // methods.
    EXPECT_EQ(g.rows(), 31);
    EXPECT_EQ(g.cols(), 6);
    EXPECT_EQ(g.text(1, 0), QStringLiteral("01点目"));
    EXPECT_EQ(g.text(30, 0), QStringLiteral("30点目"));
    EXPECT_EQ(g.text(0, 1), QStringLiteral("展開重視"));
    EXPECT_EQ(g.text(0, 2), QStringLiteral("人気重視"));
    EXPECT_EQ(g.text(0, 3), QStringLiteral("ﾀｲﾑ重視"));
    EXPECT_EQ(g.text(0, 4), QStringLiteral("穴狙い"));
    EXPECT_EQ(g.text(0, 5), QStringLiteral("本紙予想"));
    // Pair "0103" is horses 7 and 2, and the smaller number is written first whatever the order of
    // the ranks.
    EXPECT_EQ(g.text(1, 1), QStringLiteral("02-07"));
    // Rank 12 has no runner in an 11-runner field: horse 0.
    EXPECT_EQ(g.text(2, 1), QStringLiteral("00-07"));
    // Pair "0102": rank 2 is in the eighth row, so horses 7 and 8. In the next row "0104" takes
    // rank 4 from horse 3 and gives 03-07.
    EXPECT_EQ(g.text(3, 1), QStringLiteral("07-08"));
    EXPECT_EQ(g.text(4, 1), QStringLiteral("03-07"));
    EXPECT_EQ(g.cell(1, 1).align, Qt::AlignCenter);
    // 本紙: ranks 1 and 2 are horses 1 and 2 … the rate at least two integer digits.
    EXPECT_EQ(g.text(1, 5), QStringLiteral("01-02 05.2%"));
    EXPECT_EQ(g.colWidth(0), 1000);
    EXPECT_EQ(g.colWidth(5), 2000);
    EXPECT_EQ(g.rowHeight(0), 400);
}

TEST(BuyingList, HitRateCellOfThePairOfHorsesThreeAndEleven) {
    BuyingInputs in = Inputs(11, 5);
    // Rank 1 is horse 3, rank 2 is horse 11 and rank 3 is horse 1. So "0102" becomes 03-11, and
    // "0103" becomes 3 and 1, written as 01-03.
    in.ranks.combined = RanksOf({3, 4, 1, 5, 6, 7, 8, 9, 10, 11, 2});
    ui::ScriptedMessages messages;
    const BuyingList list = BuildBuyingList(in, messages);
    EXPECT_EQ(list.grid.text(1, 5), QStringLiteral("03-11 05.2%"));
    EXPECT_EQ(list.grid.text(2, 5), QStringLiteral("01-03 10.0%"));
}

// The three cases are a column that ends early, one that is empty from the start, and one with all
// 30 positions used, where no "00" is left to stop at.
TEST(BuyingList, ColumnEndsAtTheFirstEmptyPosition) {
    const struct {
        std::vector<const char*> pairs;
        int rows;
    } cases[] = {
        {{"0102", "0103", "0104"}, 3}, {{}, 0}, {std::vector<const char*>(30, "0102"), 30}};
    for (const auto& c : cases) {
        BuyingInputs in = Inputs(8, 3);
        in.pattern = [&c](int, int, int) {
            BuyingPattern p;
            p.pairs.fill(QStringLiteral("00"));
            for (size_t k = 0; k < c.pairs.size(); ++k)
                p.pairs[k] = QString::fromLatin1(c.pairs[k]);
            return std::optional(p);
        };
        ui::ScriptedMessages messages;
        const BuyingList list = BuildBuyingList(in, messages);
        // Column 4 is left out because the longshot pairs are formed from ranks and not from a
        // pattern.
        for (int col : {1, 2, 3, 5}) EXPECT_EQ(FilledRows(list.grid, col), c.rows) << col;
    }
}

// The pairs are all combinations of the leading longshot ranks. Class 1 uses up to five of them,
// so 4 runners give 4·3/2 = 6 pairs and both 5 and 6 runners give 10. The higher classes tried
// here use seven, which gives 21. Two runners leave one pair.
TEST(BuyingList, LongshotPairsByHeadCountClass) {
    const struct {
        int runners, headCountClass, pairs;
        const char* last;
    } cases[] = {{4, 1, 6, "03-04"},  {5, 1, 10, "04-05"},  {6, 1, 10, "04-05"},
                 {8, 2, 21, "06-07"}, {16, 6, 21, "06-07"}, {2, 1, 1, "01-02"}};
    for (const auto& c : cases) {
        ui::ScriptedMessages messages;
        const BuyingList list = BuildBuyingList(Inputs(c.runners, c.headCountClass), messages);
        EXPECT_EQ(FilledRows(list.grid, 4), c.pairs) << c.runners;
        // Position k stands in row k, so the count is also the row of the last pair.
        EXPECT_EQ(list.grid.text(c.pairs, 4), QString::fromLatin1(c.last)) << c.runners;
        EXPECT_EQ(list.grid.text(1, 4), QStringLiteral("01-02"));
    }
}

TEST(BuyingList, MissingRowsGiveNoPositions) {
    // A missing pattern: "err" and that method's column stays empty.
    BuyingInputs in = Inputs(8, 3);
    // Class 3 is タイム, whose column is 3; the other methods still get their pair.
    in.pattern = [](int, int, int raceClass) {
        return raceClass == 3 ? std::nullopt : std::optional(Pattern({"0102"}));
    };
    ui::ScriptedMessages messages;
    BuyingList list = BuildBuyingList(in, messages);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("err")});
    EXPECT_EQ(FilledRows(list.grid, 3), 0);
    // The heading goes with the positions, so the column is blank from top to bottom.
    EXPECT_EQ(list.grid.text(0, 3), QString());
    EXPECT_EQ(FilledRows(list.grid, 1), 1);

    // A missing summary row: "err", no pattern column, the longshot pairs still shown.
    in = Inputs(8, 3);
    // Without the classes no pattern can be looked up for any method, yet the user gets one "err"
    // and not one for each column.
    in.classes.reset();
    ui::ScriptedMessages summaryMessages;
    list = BuildBuyingList(in, summaryMessages);
    EXPECT_EQ(summaryMessages.texts(), QStringList{QStringLiteral("err")});
    for (int col : {1, 2, 3, 5}) EXPECT_EQ(FilledRows(list.grid, col), 0) << col;
    EXPECT_EQ(FilledRows(list.grid, 4), 21);
}

// A share of 20 is the last one that shows the list and 21 hides it without a message. A race that
// was not found is hidden too, but says why.
TEST(BuyingList, NoListForARaceWithoutHistoryOrRow) {
    const struct {
        int share;
        bool raceFound, shown;
        QStringList messages;
    } cases[] = {{21, true, false, {}},
                 {20, true, true, {}},
                 {0, false, false, {QStringLiteral("出馬表データがありません")}}};
    for (const auto& c : cases) {
        BuyingInputs in = Inputs(8, 3);
        in.noHistoryShare = static_cast<uint8_t>(c.share);
        in.raceFound = c.raceFound;
        ui::ScriptedMessages messages;
        EXPECT_EQ(BuildBuyingList(in, messages).shown, c.shown) << c.share;
        EXPECT_EQ(messages.texts(), c.messages);
    }
}

TEST(LazyTabs, CommandsByTab) {
    const struct {
        int tab;
        bool sort, filters, chartItems;
        std::optional<int> fill;
    } cases[] = {{0, false, false, false, {}}, {1, true, false, false, {}},
                 {2, false, false, false, {}}, {3, false, false, false, 3},
                 {4, false, false, true, {}},  {5, false, true, false, 5},
                 {6, false, false, false, 6},  {7, true, false, false, 7}};
    // One object serves all the cases, so the visits build on each other; each tab occurs once in
    // the table and its first change is a true first visit.
    LazyTabs tabs;
    for (const auto& c : cases) {
        const TabChange change = tabs.change(c.tab);
        EXPECT_EQ(change.sortEnabled, c.sort) << c.tab;
        EXPECT_EQ(change.filtersVisible, c.filters) << c.tab;
        EXPECT_EQ(change.chartItemsVisible, c.chartItems) << c.tab;
        // Tabs 3, 5, 6 and 7 are filled on demand and return their own number once; the others
        // return nothing.
        EXPECT_EQ(change.fill, c.fill) << c.tab;
        // A second visit shows the same commands and fills nothing.
        const TabChange again = tabs.change(c.tab);
        EXPECT_EQ(again.filtersVisible, c.filters) << c.tab;
        EXPECT_EQ(again.sortEnabled, c.sort) << c.tab;
        EXPECT_FALSE(again.fill) << c.tab;
    }
}

TEST(LazyTabs, RebuildClearsEveryFlagAndRefillsTheCurrentLazyTab) {
    const struct {
        int current;
        std::optional<int> refill;
    } cases[] = {{0, {}}, {4, {}}, {3, 3}, {5, 5}, {6, 6}, {7, 7}};
    for (const auto& c : cases) {
        LazyTabs tabs;
        // Marks all four lazy tabs as filled, so that the flags left after the rebuild can be told
        // apart.
        for (int t : {3, 5, 6, 7}) tabs.change(t);
        EXPECT_EQ(tabs.rebuilt(c.current), c.refill) << c.current;
        for (int t : {3, 5, 6, 7}) EXPECT_EQ(tabs.filled(t), c.refill == t) << c.current << t;
        // The refilled tab already counts as filled, so visiting it asks for nothing, while each
        // of the other three asks again.
        for (int t : {3, 5, 6, 7}) EXPECT_EQ(tabs.change(t).fill.has_value(), c.refill != t);
    }
}

TEST(LazyTabs, HiddenCurrentTabMovesToAShownOne) {
    std::array<bool, kCardTabs> visible{};
    visible.fill(true);
    visible[7] = false;
    // From hidden tab 7 the choice falls on 6. A shown tab stays where it is, and with tab 5 as
    // the one shown, tab 2 moves up to it.
    EXPECT_EQ(ShownTab(7, visible), 6);
    EXPECT_EQ(ShownTab(3, visible), 3);
    visible.fill(false);
    visible[5] = true;
    EXPECT_EQ(ShownTab(2, visible), 5);
}

}  // namespace

namespace {

// The height is 240 for each line plus 60: three lines give 780, two give 540 and one gives 300.
// The texts stand in different columns, so the tallest cell of the row must be found whichever
// column holds it.
TEST(LazyTabs, RowsGrowToShowEveryLine) {
    grid::CellGrid g(4, 3);
    g.setFixedRows(1);
    for (int r = 0; r < 4; ++r) g.setRowHeight(r, 210);
    g.setText(1, 2, QStringLiteral("a\r\nb\r\nc"));
    g.setText(2, 1, QStringLiteral("a\r\nb"));
    g.setText(3, 0, QStringLiteral("a"));
    FitRowsToLines(g);
    EXPECT_EQ(g.rowHeight(0), 210);  // the heading row keeps its height
    EXPECT_EQ(g.rowHeight(1), 780);
    EXPECT_EQ(g.rowHeight(2), 540);
    EXPECT_EQ(g.rowHeight(3), 300);
}

}  // namespace
