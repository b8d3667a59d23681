// The average payouts: which races and which payouts each bet type divides by, the rounding
// down, the "#,###,##0" text and the empty cells; and the averages of a list's rows.

#include "search_db.h"

#include "screens/search/average_payouts.h"

namespace ta::screens::search {
namespace {

RacePayouts Paid(double win, std::array<double, 3> place, double bracket, double quinella,
                 std::array<double, 3> wide) {
    return {win, place, bracket, quinella, wide};
}

struct Case {
    const char* name;
    std::vector<RacePayouts> races;
    QStringList averages;  // 単勝, 複勝, 枠連, 馬連, ワイド
};
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class Averages : public testing::TestWithParam<Case> {};

TEST_P(Averages, WritesEachAverage) {
    const AveragePayoutsGrid grid =
        BuildAveragePayoutsGrid(ComputeAveragePayouts(GetParam().races));
    EXPECT_EQ(grid.captions, (QStringList{"", "単勝", "複勝", "枠連", "馬連", "ワイド"}));
    EXPECT_EQ(grid.averages, QStringList{"平均配当"} + GetParam().averages) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Averages,
    testing::Values(Case{"nothing listed", {}, {"", "", "", "", ""}},
                    Case{"races without results lower win and bracket only",
                         {Paid(300, {110, 120, 130}, 500, 800, {200, 300, 400}),
                          Paid(0, {}, 0, 0, {})},
                         {"150", "120", "250", "800", "300"}},
                    Case{"two place payouts count two",
                         {Paid(200, {100, 200, 0}, 0, 0, {}), Paid(400, {300, 400, 500}, 0, 0, {})},
                         {"300", "300", "0", "", ""}},
                    Case{"rounded down",
                         {Paid(980.7, {}, 2340.5, 1961.5, {}), Paid(980.7, {}, 2340.5, 0, {})},
                         {"980", "", "2,340", "1,961", ""}},
                    Case{"thousands",
                         {Paid(1234567, {1000000, 0, 0}, 0, 0, {12345, 0, 0})},
                         {"1,234,567", "1,000,000", "0", "", "12,345"}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(SearchDb, AveragesOfAListInThePayoutsLayout) {
    RaceCriteria c;
    c.layout = RaceListLayout::Payouts;
    c.year = "2000";
    RaceListFill list =
        OpenRaceList(std::get<RaceListQuery>(BuildRaceQuery(c, SharedCursorCodes())), Connect());
    list.rows->moveLast();
    const std::vector<RacePayouts> payouts = PayoutsOfList(*list.rows);
    EXPECT_EQ(list.rows->position(), 0);  // the first row is current again
    ASSERT_EQ(payouts.size(), 3u);
    // a, b, c: win 300, 1200, 980; c has no bracket, quinella or wide payouts.
    const AveragePayoutsGrid grid = BuildAveragePayoutsGrid(ComputeAveragePayouts(payouts));
    EXPECT_EQ(grid.averages, (QStringList{"平均配当", "826", "192", "833", "2,150", "783"}));
}

}  // namespace
}  // namespace ta::screens::search
