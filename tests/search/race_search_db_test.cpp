// The race search's statements run on a database made with the real schema: each criterion
// finds exactly the races it should, and the three layouts give their columns.

#include "search_db.h"

namespace ta::screens::search {
namespace {

struct Finds {
    const char* name;
    std::function<void(RaceCriteria&)> fill;
    const char* letters;  // in date, racecourse and race order
};
void PrintTo(const Finds& c, std::ostream* os) {
    *os << c.name;
}

// SearchDb is already a testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class Criterion : public SearchDb, public testing::WithParamInterface<Finds> {};

// The letters are compared in list order, so a wrong sort fails as well as a wrong race. A refused
// value yields "refused", which cannot be taken for an empty result.
TEST_P(Criterion, FindsExactlyItsRaces) {
    EXPECT_EQ(Found(GetParam().fill), QString::fromLatin1(GetParam().letters)) << GetParam().name;
}

// By default the search covers central racecourses only. That keeps out f, the one race at
// racecourse 30, unless a case clears centralOnly, and explains why "range from" skips f although
// its date fits.
INSTANTIATE_TEST_SUITE_P(
    Cases, Criterion,
    testing::Values(
        Finds{"central only", [](auto&) {}, "abcdegh"},
        Finds{"every racecourse", [](auto& c) { c.centralOnly = false; }, "abcdefgh"},
        Finds{"racecourse", [](auto& c) { c.venue = "東京"; }, "gh"},
        Finds{"local racecourse", [](auto& c) { c.centralOnly = false, c.venue = "門別"; }, "f"},
        Finds{"meeting", [](auto& c) { c.meeting = "2"; }, "c"},
        Finds{"day", [](auto& c) { c.dayOfMeeting = "2"; }, "b"},
        Finds{"race number", [](auto& c) { c.raceNo = "12"; }, "e"},
        Finds{"a year", [](auto& c) { c.year = "2000"; }, "abc"},
        Finds{"February of a leap year", [](auto& c) { c.year = "2000", c.month = "2"; }, "ab"},
        Finds{"February 2001", [](auto& c) { c.year = "2001", c.month = "2"; }, "d"},
        Finds{"one day", [](auto& c) { c.year = "2000", c.month = "2", c.day = "29"; }, "b"},
        Finds{"range",
              [](auto& c) {
                  // The range runs from 20000229 to 20010228. Races b and d lie exactly on these
                  // bounds, so both ends are inclusive.
                  c.dateRange = true, c.year = "2000", c.month = "2", c.day = "29";
                  c.year2 = "2001", c.month2 = "2";
              },
              "bcd"},
        Finds{"range from", [](auto& c) { c.dateRange = true, c.year = "2001", c.month = "3"; },
              "egh"},
        Finds{"range to", [](auto& c) { c.dateRange = true, c.year2 = "2000"; }, "abc"},
        Finds{"start after end",
              [](auto& c) { c.dateRange = true, c.year = "2002", c.year2 = "2001"; }, ""},
        Finds{"grade", [](auto& c) { c.grade = "Ｇ１"; }, "d"},
        Finds{"race type", [](auto& c) { c.raceType = "３歳"; }, "a"},
        Finds{"condition", [](auto& c) { c.condition = "未勝利"; }, "ah"},
        Finds{"race name", [](auto& c) { c.raceName = "賞"; }, "d"},
        Finds{"race name with a quote", [](auto& c) { c.raceName = "'"; }, "e"},
        Finds{"race name in other case", [](auto& c) { c.raceName = "o'brien"; }, "e"},
        Finds{"race name of a card", [](auto& c) { c.raceName = "ステークス"; }, "g"},
        Finds{"weight rule", [](auto& c) { c.weightRule = "定量"; }, "cd"},
        Finds{"race symbol", [](auto& c) { c.symbol = "（混）"; }, "b"},
        Finds{"going", [](auto& c) { c.going = "良"; }, "ad"},
        Finds{"weather", [](auto& c) { c.weather = "曇"; }, "bh"},
        Finds{"turf", [](auto& c) { c.track = "芝"; }, "adg"},
        Finds{"dirt", [](auto& c) { c.track = "ダート"; }, "beh"},
        Finds{"jumps", [](auto& c) { c.track = "障害"; }, "c"},
        Finds{"track in detail", [](auto& c) { c.trackDetail = true, c.track = "ダート・直線"; },
              "h"},
        Finds{"distance",
              [](auto& c) {
                  // Race f is also run over 1200 but is not central, so a stands alone.
                  c.distance = {"1200", "", false};
              },
              "a"},
        Finds{"distance range",
              [](auto& c) {
                  c.distance = {"1200", "1800", true};
              },
              "abe"},
        Finds{"distance from",
              [](auto& c) {
                  c.distance = {"3000", "", true};
              },
              "cd"},
        Finds{"distance to",
              [](auto& c) {
                  c.distance = {"", "1000", true};
              },
              "h"},
        Finds{"runners",
              [](auto& c) {
                  // Races() gives h no runner count, so this case relies on the default in RaceRow
                  // being 16.
                  c.runners = {"16", "", false};
              },
              "h"},
        Finds{"runners 5 to 16",
              [](auto& c) {
                  c.runners = {"5", "16", true};
              },
              "abcegh"},
        Finds{"win",
              [](auto& c) {
                  c.win = {"300", "", false};
              },
              "a"},
        Finds{"win up to: paid races only",
              [](auto& c) {
                  // An upper limit alone must not let in races without a payout: g sets no win,
                  // and that must not count as an amount below 300.
                  c.win = {"", "300", true};
              },
              "adh"},
        Finds{"win from",
              [](auto& c) {
                  c.win = {"1000", "", true};
              },
              "be"},
        Finds{"place on any of three",
              [](auto& c) {
                  // 110 is the first payout of a, the second of b and the third of c, so each
                  // column is tried once.
                  c.place = {"110", "", false};
              },
              "abc"},
        Finds{"place range",
              [](auto& c) {
                  // One and the same payout must lie within both bounds. Race c pays 200, 300 and
                  // 110: 200 is above the lower bound and 110 below the upper, but none is from
                  // 150 to 160, so c stays out.
                  c.place = {"150", "160", true};
              },
              "ad"},
        Finds{"place up to: a third payout",
              [](auto& c) {
                  // Race e has a third payout of 0, which must not pass as below 115. Races a, b
                  // and c match through 110 and h through 100.
                  c.place = {"", "115", true};
              },
              "abch"},
        Finds{"bracket up to",
              [](auto& c) {
                  // Races c and g set no bracket payout and must not match; f would at 600, but it
                  // is not central.
                  c.bracket = {"", "600", true};
              },
              "ah"},
        Finds{"quinella",
              [](auto& c) {
                  c.quinella = {"800", "", false};
              },
              "a"},
        Finds{"quinella up to",
              [](auto& c) {
                  c.quinella = {"", "1000", true};
              },
              "ad"},
        Finds{"wide",
              [](auto& c) {
                  c.wide = {"110", "", false};
              },
              "h"},
        Finds{"wide range",
              [](auto& c) {
                  // Race e matches through both 2000 and 2500, yet is listed once.
                  c.wide = {"2000", "2600", true};
              },
              "e"},
        Finds{"wide up to",
              [](auto& c) {
                  c.wide = {"", "300", true};
              },
              "ah"},
        Finds{"two criteria", [](auto& c) { c.track = "芝", c.year = "2002"; }, "g"}),
    [](const auto& info) {
        // Two names that differ only in punctuation would end up equal here, and GoogleTest
        // rejects duplicates.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// A race name matches blind to the case of every Latin letter, full-width ones included.
TEST_F(SearchDb, RaceNamesMatchBlindToTheCaseOfEveryLatinLetter) {
    // SetUp has already added h, so the copy needs its own date to be a separate race that the
    // checks below can recognise.
    RaceRow wide = Races().at(QStringLiteral("h"));
    wide.date = 20030105, wide.name = QStringLiteral("新春Ｓｔａｋｅｓ");
    AddRace(wide);
    // Case is ignored but width is not: half-width "stakes" finds only the race of 20010301, and
    // full-width "ｓｔａｋｅｓ" only the added one.
    const struct {
        const char* typed;
        std::vector<int32_t> dates;
    } cases[] = {
        {"ｓｔａｋｅｓ", {20030105}}, {"ＳＴＡＫＥＳ", {20030105}}, {"Ｓｔａｋｅｓ", {20030105}},
        {"STAKES", {20010301}},       {"stakes", {20010301}},
    };
    for (const auto& c : cases) {
        RaceCriteria criteria;
        criteria.raceName = QString::fromUtf8(c.typed);
        const RaceQueryResult r = BuildRaceQuery(criteria, SharedCursorCodes());
        ASSERT_TRUE(std::holds_alternative<RaceListQuery>(r)) << c.typed;
        RaceListFill list = OpenRaceList(std::get<RaceListQuery>(r), Connect());
        // Dates are collected instead of letters, because Letters() knows only the races in
        // Races() and would drop the added one. Column 1 holds the date.
        std::vector<int32_t> dates;
        for (int i = 0; i < list.rows->recordCount(); ++i)
            dates.push_back(list.rows->at(i, 1).toInt());
        EXPECT_EQ(dates, c.dates) << c.typed;
    }
}

TEST_F(SearchDb, EachLayoutGivesItsColumns) {
    const std::pair<RaceListLayout, int> layouts[] = {{RaceListLayout::Details, 18},
                                                      {RaceListLayout::Payouts, 24},
                                                      {RaceListLayout::Numbers, 14}};
    for (const auto& [layout, count] : layouts) {
        RaceCriteria c;
        c.layout = layout;
        // Race number 1 belongs to a and f. As f is not central, exactly one row is left, and a's
        // known values can be checked in it.
        c.raceNo = "1";
        RaceListFill list = OpenRaceList(
            std::get<RaceListQuery>(BuildRaceQuery(c, SharedCursorCodes())), Connect());
        // Stops the test before columnName is called with an index past the last column.
        ASSERT_EQ(list.rows->columnCount(), count);
        QStringList names;
        for (int i = 0; i < count; ++i) names << list.rows->columnName(i);
        EXPECT_EQ(names, RaceListColumns(layout));
        ASSERT_EQ(list.rows->recordCount(), 1);
        EXPECT_EQ(list.rows->value(QStringLiteral("場名")).toString(), QStringLiteral("中山"));
        EXPECT_EQ(list.rows->value(QStringLiteral("ﾄﾗｯｸ")).toString(), QStringLiteral("芝・左"));
        // The layout's numeric value travels with the query as its kind, for example 2 for
        // Payouts.
        EXPECT_EQ(list.query.raceListKind(), uint8_t(layout));
    }
    RaceCriteria c;
    c.layout = RaceListLayout::Payouts;
    c.raceNo = "1";
    RaceListFill payouts =
        OpenRaceList(std::get<RaceListQuery>(BuildRaceQuery(c, SharedCursorCodes())), Connect());
    EXPECT_EQ(payouts.rows->value(QStringLiteral("単勝")).toInt(), 300);
    // The third of a's wide payouts 300, 400 and 500.
    EXPECT_EQ(payouts.rows->value(QStringLiteral("ﾜｲﾄﾞ3")).toInt(), 500);
    c.layout = RaceListLayout::Numbers;
    RaceListFill numbers =
        OpenRaceList(std::get<RaceListQuery>(BuildRaceQuery(c, SharedCursorCodes())), Connect());
    // Race a has the placings 3, 1 and 8 and the favourites 2, 1 and 5, so ①着 gives 3 and 人気③
    // gives 5.
    EXPECT_EQ(numbers.rows->value(QStringLiteral("①着")).toInt(), 3);
    EXPECT_EQ(numbers.rows->value(QStringLiteral("枠連")).toInt(), 23);
    EXPECT_EQ(numbers.rows->value(QStringLiteral("人気③")).toInt(), 5);
}

}  // namespace
}  // namespace ta::screens::search
