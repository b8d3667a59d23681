// The final pass of the race card's build: its rules as tables of cases (odds colours at
// their boundaries, pace groups, the longshot coefficient, break-even odds, index texts) and
// its cells on a small race: shares from the runners' own odds and from a pool row, ranks,
// marks, rates, a race short of history, the pace value and the chart's series.
#include "card_fixture.h"

#include "core/context/context.h"
#include "core/state/state.h"
#include "platform/text/text.h"
#include "platform/ui/scripted_messages.h"
#include "screens/racecard/final_pass.h"
#include "screens/racecard/tabs/buying_list.h"
#include "screens/racecard/tabs/card_chart.h"

#include <gtest/gtest.h>

using namespace ta;
using namespace ta::screens::racecard;
using test::RaceRun;

namespace {

TEST(FinalPassRules, OddsColours) {
    const struct {
        float odds;
        std::optional<QColor> color;
    } cases[] = {
        {1.0f, kOddsDarkRed}, {9.9f, kOddsDarkRed},   {10.0f, std::nullopt},  {10.1f, kOddsBlue},
        {99.9f, kOddsBlue},   {100.0f, std::nullopt}, {523.4f, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(OddsColor(c.odds), c.color) << c.odds;
}

TEST(FinalPassRules, PaceGroupsByQuarters) {
    const struct {
        int styled;
        std::vector<int> groups;  // of ranks 1, 2, …
    } cases[] = {
        {10, {1, 1, 2, 2, 2, 3, 3, 4, 4, 4}},
        {4, {1, 2, 3, 4}},
        {3, {2, 3, 4}},
        {1, {4}},
        {16, {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4}},
    };
    for (const auto& c : cases)
        for (size_t r = 0; r < c.groups.size(); ++r)
            EXPECT_EQ(PaceGroup(static_cast<int>(r + 1), c.styled), c.groups[r])
                << c.styled << " rank " << r + 1;
}

TEST(FinalPassRules, LongshotCoefficient) {
    const struct {
        int popularity, expected;
        int16_t index, second;
        int16_t coefficient;
    } cases[] = {
        {10, 1, 6000, 5500, 8900},                            // within 600 of the second: offset 80
        {1, 1, 6000, 5500, 8000},  {5, 3, 5000, 5500, 8140},  // 5000 > 4900
        {5, 3, 4900, 5500, 4140},                             // exactly 600 below: offset 40
        {1, 12, 3000, 5500, 2570}, {2, 1, 0, 0, 8100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LongshotIndex(c.popularity, c.expected, c.index, c.second), c.coefficient)
            << c.popularity << ' ' << c.expected << ' ' << c.index;
}

TEST(FinalPassRules, BreakEvenAndIndexTexts) {
    const struct {
        float rate;
        const char* text;
    } rates[] = {{0, "999.9"},   {25, "4.0"},  {7, "14.2"},
                 {3.3f, "30.3"}, {100, "1.0"}, {0.5f, "200.0"}};
    for (const auto& c : rates)
        EXPECT_EQ(BreakEvenText(c.rate), QString::fromLatin1(c.text)) << c.rate;
    const struct {
        int index, rank;
        const char* text;
    } indices[] = {
        {6250, 3, "62.5(03)"}, {0, 1, "0.0(01)"}, {-250, 12, "-2.5(12)"}, {8900, 18, "89.0(18)"}};
    for (const auto& c : indices)
        EXPECT_EQ(IndexWithRank(c.index, c.rank), QString::fromLatin1(c.text)) << c.index;
}

// The index text is Format's, halves of a tenth away from zero and no sign on 0.0 included.
TEST(FinalPassRules, IndexTextsAreFormatsTexts) {
    const int indices[] = {0,          4,
                           5,          -4,
                           -5,         15,
                           25,         -15,
                           -25,        99,
                           -99,        1234,
                           -1234,      9995,
                           -9995,      100000,
                           -99999,     123456,
                           32767,      -32768,
                           2147483647, -2147483647 - 1};
    const int ranks[] = {0, 1, 9, 10, 18, 100, -1};
    for (int index : indices)
        for (int rank : ranks)
            EXPECT_EQ(IndexWithRank(index, rank), text::format(index / 100.0, u"##0.0") + u'(' +
                                                      text::format(rank, u"00") + u')')
                << index << ' ' << rank;
}

constexpr int32_t kHorse = 201;

class FinalPassTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::PatMode = 0;
        f.horse(kHorse, QStringLiteral("テイエムオペラオー"));
        f.runner(1, kHorse, {.fieldSize = 5, .popularity = 2, .odds = 56});
        f.runner(2, 202, {.popularity = 1, .odds = 99, .abnormal = 1});
        f.runner(3, 203, {.popularity = 3, .odds = 100});
        f.runner(4, 204, {.popularity = 4, .odds = 1000});
        f.runner(5, 205, {.popularity = 5});
        // Two earlier runs of horse 1, with a running style; the older one without an index.
        f.earlier(kHorse, {.date = 20240310,
                           .raceNo = 3,
                           .time = 1350,
                           .index = 6200,
                           .finish = 1,
                           .style = 2,
                           .styleCode = 2});
        f.earlier(kHorse, {.date = 20240210, .raceNo = 4, .time = 1351, .index = 0, .finish = 3});
        f.earlier(kHorse,
                  {.date = 20240110, .raceNo = 5, .time = 1352, .index = 5900, .finish = 2});
        f.raceField("出走頭数", 5);
        f.raceField("日次", 3);
    }
    CardBuild build(int noHistoryShare = 0, CardSettings s = {}) {
        if (!m_summarised) f.summary(noHistoryShare);
        m_summarised = true;
        return BuildRaceCard(test::kCardRace, s, messages);
    }
    const grid::CellGrid& numbers(const CardBuild& c) { return c.grids[kNumbersGrid]; }
    const grid::CellGrid& main(const CardBuild& c) { return c.grids[kMainGrid]; }

    test::CardFixture f;
    ui::ScriptedMessages messages;
    bool m_summarised = false;
};

TEST_F(FinalPassTest, SharesFromTheRunnersOwnOdds) {
    const CardBuild card = build();
    ASSERT_TRUE(card.opened);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(card.ranks.winOddsSource, 0);
    EXPECT_EQ(card.ranks.quinellaOddsSource, 0);
    const grid::CellGrid& g = numbers(card);
    const struct {
        int row;
        const char* odds;
        std::optional<QColor> color;
        const char* share;
        const char* rank;
    } cases[] = {
        // Shares from the runners' own odds leave them their own popularity.
        {1, "5.6", kOddsDarkRed, "13.9%", "2"},
        {3, "10.0", std::nullopt, "7.8%", "3"},
        {4, "100.0", std::nullopt, "0.8%", "4"},
        {5, "", std::nullopt, "", "5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(g.text(c.row, 13), QString::fromLatin1(c.odds)) << c.row;
        EXPECT_EQ(g.cell(c.row, 13).fore, c.color) << c.row;
        EXPECT_EQ(g.text(c.row, 16), QString::fromLatin1(c.share)) << c.row;
        EXPECT_EQ(g.text(c.row, 14), QString::fromLatin1(c.rank)) << c.row;
        EXPECT_TRUE(g.text(c.row, 17).isEmpty()) << c.row;  // no pair odds
    }
    EXPECT_FLOAT_EQ(card.ranks.winShares[0], 13.9f);
    // The scratched runner: no odds, shares, marks or indices, and no longshot coefficient.
    for (int col = 3; col <= 17; ++col) EXPECT_TRUE(g.text(2, col).isEmpty()) << col;
    for (int col = 3; col <= 10; ++col) EXPECT_TRUE(main(card).text(2, col).isEmpty()) << col;
    EXPECT_EQ(card.ranks.longshotIndex[1], 0);
}

TEST_F(FinalPassTest, SharesFromAPoolRow) {
    db::TableCursor& v1 = *core::Votes1Table;
    v1.addNew();
    v1.set(QStringLiteral("日付"), test::kCardRace.date);
    v1.set(QStringLiteral("場コード"), test::kCardRace.venue);
    v1.set(QStringLiteral("レースNO"), test::kCardRace.raceNo);
    v1.set(QStringLiteral("単勝票数3"), 56);
    v1.set(QStringLiteral("枠連票数12"), 123);
    v1.set(QStringLiteral("単勝票数合計"), 1);
    v1.update();
    const CardBuild card = build();
    EXPECT_EQ(card.ranks.winOddsSource, 1);
    EXPECT_EQ(card.ranks.quinellaOddsSource, 1);  // 5 runners: the bracket odds
    const grid::CellGrid& g = numbers(card);
    EXPECT_EQ(g.text(3, 13), QStringLiteral("5.6"));
    EXPECT_EQ(g.text(3, 16), QStringLiteral("13.9%"));
    EXPECT_EQ(g.text(3, 14), QStringLiteral("1"));
    EXPECT_EQ(g.text(1, 13), QStringLiteral("5.6"));  // the runner's own odds stay shown
    EXPECT_TRUE(g.text(1, 16).isEmpty());             // but its share is the pool's: none
    // The pair 1-2 counts for both runners: 6005 of 100000 votes, × 50.
    EXPECT_EQ(g.text(1, 17), QStringLiteral("3.0%"));
    EXPECT_EQ(g.text(1, 15), QStringLiteral("1"));
    EXPECT_TRUE(g.text(3, 17).isEmpty());
}

TEST_F(FinalPassTest, RanksMarksAndRates) {
    const CardBuild card = build();
    const CardRanks& r = card.ranks;
    // Horse 1 alone has indices; the others tie at 0 and rank by their numbers.
    EXPECT_EQ(r.combinedRank[0], 1);
    EXPECT_EQ(r.combinedRank[1], 2);
    EXPECT_EQ(r.combinedRank[2], 3);
    EXPECT_EQ(r.combinedRank[4], 5);
    EXPECT_EQ(main(card).text(1, 10), QStringLiteral("◎"));
    EXPECT_EQ(main(card).text(3, 10), QStringLiteral("▲"));
    EXPECT_EQ(main(card).text(5, 10), QStringLiteral("　"));  // no allowance below 8 runners
    EXPECT_EQ(main(card).text(1, 6), QStringLiteral("◎"));
    const grid::CellGrid& g = numbers(card);
    EXPECT_EQ(g.text(1, 9), QStringLiteral("28.0%"));
    EXPECT_EQ(g.text(1, 10), QStringLiteral("49.5%"));
    EXPECT_EQ(g.text(1, 11), QStringLiteral("69.3%"));
    EXPECT_EQ(g.text(1, 12), QStringLiteral("3.5"));  // 100 / 28 cut to one decimal
    EXPECT_EQ(g.text(5, 12), QStringLiteral("5.0"));  // rank 5: 20 %
    EXPECT_EQ(g.text(1, 7), IndexWithRank(card.runners[0].combinedIndex, 1));
    EXPECT_EQ(g.text(3, 7), QStringLiteral("0.0(03)"));
    // Only horse 1 has a running style: the one styled runner is in group 4.
    EXPECT_EQ(r.styleRank[0], 1);
    EXPECT_EQ(r.paceGroups[0], 4);
    EXPECT_EQ(main(card).text(1, 3), QStringLiteral("追"));
    EXPECT_EQ(main(card).text(3, 3), QStringLiteral("？"));
    EXPECT_EQ(g.text(1, 8), QStringLiteral("2(01)"));
    EXPECT_EQ(g.text(3, 8), QStringLiteral("0(00)"));
    const int16_t longshot = r.longshotIndex[2];
    EXPECT_EQ(longshot, LongshotIndex(r.popularityRank[2], r.expectedRank[2],
                                      card.runners[2].expectedIndex, r.secondExpectedIndex));
    EXPECT_EQ(g.text(3, 6), IndexWithRank(longshot, r.longshotRank[2]));
}

TEST_F(FinalPassTest, RaceShortOfHistoryLeavesTheMarksEmpty) {
    const CardBuild card = build(21);
    for (int row : {1, 3, 4, 5}) {
        for (int col : {3, 6, 7, 8, 9, 10})
            EXPECT_TRUE(main(card).text(row, col).isEmpty()) << row << ' ' << col;
        for (int col : {8, 9, 10, 11, 12})
            EXPECT_TRUE(numbers(card).text(row, col).isEmpty()) << row << ' ' << col;
        EXPECT_EQ(numbers(card).text(row, 6), QStringLiteral("0.0(00)")) << row;
        EXPECT_FALSE(numbers(card).text(row, 7).isEmpty()) << row;
        EXPECT_EQ(card.ranks.longshotIndex[static_cast<size_t>(row - 1)], 0) << row;
    }
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(FinalPassTest, PaceValueOnTheExpectedIndex) {
    const int16_t before = build().runners[0].expectedIndex;
    ASSERT_NE(before, 0);
    f.db().paceValue(5, 11, 1600, 4, 155);  // group 4 of a turf mile at racecourse 5
    const CardBuild card = build();
    EXPECT_EQ(card.runners[0].expectedIndex, before + 93);  // 0.6 × 155 = 93
    EXPECT_EQ(card.runners[2].expectedIndex, 0);            // no index: no pace value
}

// The chart the window draws, from the ranks the final pass left.
TEST_F(FinalPassTest, ChartSeriesOfTheUpperHalf) {
    CardSettings s;
    s.chartAllRunners = false;
    const CardBuild card = build(0, s);
    const CardChart chart = BuildCardChart(card, MethodRanksOf(card).combined, false);
    // Five runners: the upper two by the combined index, and the second is scratched.
    ASSERT_EQ(chart.series.size(), 1u);
    const ChartLine& one = chart.series[0];
    EXPECT_EQ(one.horseNo, 1);
    EXPECT_EQ(one.name, QStringLiteral("ﾃｲｴﾑｵﾍﾟﾗｵｰ"));
    // Runs without an index are skipped: 1走前 then 2走前 from the third run.
    ASSERT_EQ(one.values.size(), 10u);
    ASSERT_TRUE(one.values[9]);
    EXPECT_DOUBLE_EQ(*one.values[9], card.pastRuns.indices[0][0] / 100.0);
    ASSERT_TRUE(one.values[8]);
    EXPECT_DOUBLE_EQ(*one.values[8], card.pastRuns.indices[0][2] / 100.0);
    EXPECT_FALSE(one.values[7]);
    s.chartAllRunners = true;
    const CardBuild all = build(0, s);
    const CardChart allChart = BuildCardChart(all, MethodRanksOf(all).combined, true);
    ASSERT_EQ(allChart.series.size(), 4u);  // every runner but the scratched one
    EXPECT_EQ(allChart.series[1].horseNo, 3);
    EXPECT_EQ(allChart.series[3].horseNo, 5);
}

}  // namespace
