// The race search's statement built from the form's values: every refused value with its
// message and focus, the date rules, and that typed values are bound, never written into
// the statement.

#include "screens/search/race_query.h"

#include <gtest/gtest.h>

#include <functional>

namespace ta::screens::search {
namespace {

// Stands in for the code lookup, so these tests need no database. Race symbols come back as text
// and the other tables as a number: a one-character name such as "芝" gives 7, a longer or empty
// one 0.
QVariant FakeCode(CodeTable table, const QString& name) {
    if (table == CodeTable::RaceSymbol)
        return name == u"（混）" ? QStringLiteral("A00") : QStringLiteral("0");
    return name.size() == 1 ? 7 : 0;
}

using Fill = std::function<void(RaceCriteria&)>;

RaceQueryResult Build(const Fill& fill) {
    RaceCriteria c;
    fill(c);
    return BuildRaceQuery(c, FakeCode);
}

struct Refused {
    // Goes into the test's name and the failure text, so it has to stay unique even after its
    // punctuation has become underscores.
    const char* name;
    Fill fill;
    const char16_t* message;
    const char* focus;
};
void PrintTo(const Refused& c, std::ostream* os) {
    *os << c.name;
}

class RefusedValue : public testing::TestWithParam<Refused> {};

TEST_P(RefusedValue, ShowsItsMessageAndFocus) {
    const RaceQueryResult r = Build(GetParam().fill);
    // std::get throws on the wrong alternative, so the test has to stop here if a query came back
    // instead of an error.
    ASSERT_TRUE(std::holds_alternative<CriteriaError>(r)) << GetParam().name;
    const CriteriaError& e = std::get<CriteriaError>(r);
    EXPECT_EQ(e.message, QString::fromUtf16(GetParam().message));
    EXPECT_EQ(e.focus, QString::fromLatin1(GetParam().focus));
}

const auto kDate = u"日付の入力が不正です";

// The date cases show which gaps are refused: a month needs its year and a day needs its month. 29
// February is refused for 2001 but accepted for 2000 further down. The race number must be whole
// and from 1 to 12, so 0, 13 and 1.5 fail.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedValue,
    testing::Values(
        Refused{"meeting letters", [](auto& c) { c.meeting = "a"; }, u"回の入力が不正です", "kai"},
        Refused{"meeting exponent", [](auto& c) { c.meeting = "1e3"; }, u"回の入力が不正です",
                "kai"},
        Refused{"meeting hex", [](auto& c) { c.meeting = "&H10"; }, u"回の入力が不正です", "kai"},
        Refused{"meeting comma", [](auto& c) { c.meeting = "1,2"; }, u"回の入力が不正です", "kai"},
        Refused{"day letters", [](auto& c) { c.dayOfMeeting = "x"; }, u"日の入力が不正です",
                "niti"},
        Refused{"race 0", [](auto& c) { c.raceNo = "0"; }, u"レースNOの入力が不正です", "race"},
        Refused{"race 13", [](auto& c) { c.raceNo = "13"; }, u"レースNOの入力が不正です", "race"},
        Refused{"race fraction", [](auto& c) { c.raceNo = "1.5"; }, u"レースNOの入力が不正です",
                "race"},
        Refused{"month alone", [](auto& c) { c.month = "2"; }, kDate, "nen"},
        Refused{"year and day", [](auto& c) { c.year = "2001", c.day = "3"; }, kDate, "nen"},
        Refused{"30 February", [](auto& c) { c.year = "2001", c.month = "2", c.day = "30"; }, kDate,
                "nen"},
        Refused{"29 February 2001", [](auto& c) { c.year = "2001", c.month = "2", c.day = "29"; },
                kDate, "nen"},
        Refused{"month 13", [](auto& c) { c.year = "2001", c.month = "13"; }, kDate, "nen"},
        Refused{"year letters", [](auto& c) { c.year = "abcd"; }, kDate, "nen"},
        Refused{
            "second date bad",
            [](auto& c) { c.dateRange = true, c.year = "2001", c.year2 = "2001", c.day2 = "1"; },
            kDate, "NEN2"},
        Refused{"both dates bad: the first first",
                [](auto& c) { c.dateRange = true, c.month = "1", c.month2 = "1"; }, kDate, "nen"},
        Refused{"distance letters",
                [](auto& c) {
                    // The three parts are the first box, the second box and the switch that makes
                    // the two a range.
                    c.distance = {"abc", "", false};
                },
                u"距離の入力が不正です", "kyori"},
        Refused{"distance reversed",
                [](auto& c) {
                    // With the switch on, 2000 to 1200 is refused as reversed. Dates differ: a
                    // start after the end is accepted there and simply finds nothing.
                    c.distance = {"2000", "1200", true};
                },
                u"距離の入力が不正です", "kyori"},
        Refused{"distance second bad",
                [](auto& c) {
                    c.distance = {"1200", "x", true};
                },
                u"距離の入力が不正です", "kyori"},
        Refused{"runners reversed",
                [](auto& c) {
                    // As numbers 16 is above 5, so the range is reversed. Compared as text, "16"
                    // would sort before "5" and slip through.
                    c.runners = {"16", "5", true};
                },
                u"出走頭数の入力が不正です", "tousuu"},
        Refused{"runners letters",
                [](auto& c) {
                    c.runners = {"ab", "", false};
                },
                u"出走頭数の入力が不正です", "tousuu"},
        Refused{"win",
                [](auto& c) {
                    c.win = {"1e3", "", false};
                },
                u"単勝の入力が不正です", "TAN1"},
        Refused{"place",
                [](auto& c) {
                    // The bad text is in the second box, yet the focus goes to the first one,
                    // FUKU1.
                    c.place = {"", "x", true};
                },
                u"複勝の入力が不正です", "FUKU1"},
        Refused{"bracket",
                [](auto& c) {
                    c.bracket = {"500", "400", true};
                },
                u"枠連の入力が不正です", "WAKU1"},
        Refused{"quinella",
                [](auto& c) {
                    c.quinella = {"1,000", "", false};
                },
                u"馬連の入力が不正です", "uma1"},
        Refused{"wide unticked",
                [](auto& c) {
                    // The switch changes the wording of this criterion's message, 拡連 when off and
                    // ワイド when on, while the focus stays on WID1.
                    c.wide = {"x", "", false};
                },
                u"拡連の入力が不正です", "WID1"},
        Refused{"wide ticked",
                [](auto& c) {
                    c.wide = {"x", "", true};
                },
                u"ワイドの入力が不正です", "WID1"}),
    [](const auto& info) {
        // GoogleTest accepts only ASCII letters, digits and underscores in these names, so "race
        // 0" becomes "race_0".
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

struct Accepted {
    const char* name;
    Fill fill;
    QVariantList params;  // after the racecourse range, which binds nothing
};
void PrintTo(const Accepted& c, std::ostream* os) {
    *os << c.name;
}

class AcceptedValue : public testing::TestWithParam<Accepted> {};

TEST_P(AcceptedValue, BindsItsValues) {
    const RaceQueryResult r = Build(GetParam().fill);
    ASSERT_TRUE(std::holds_alternative<RaceListQuery>(r)) << GetParam().name;
    // The whole list is compared, so the order and number of the bound values matter as much as
    // the values.
    EXPECT_EQ(std::get<RaceListQuery>(r).params, GetParam().params) << GetParam().name;
}

// Dates bind as one number, year × 10000 + month × 100 + day. A year or month alone widens to its
// first and last day, so February 2000 gives 20000201 and 20000229, while a full day binds one
// value. In a range a missing side falls back to 19010101 or 30000101. The two-digit year 99 is
// read as 1999.
INSTANTIATE_TEST_SUITE_P(
    Cases, AcceptedValue,
    testing::Values(
        Accepted{"race 12", [](auto& c) { c.raceNo = "12"; }, {12LL}},
        Accepted{"race with blanks", [](auto& c) { c.raceNo = " 1 "; }, {1LL}},
        Accepted{
            "full day", [](auto& c) { c.year = "2000", c.month = "2", c.day = "29"; }, {20000229}},
        Accepted{
            "February 2000", [](auto& c) { c.year = "2000", c.month = "2"; }, {20000201, 20000229}},
        Accepted{"February 2001",
                 [](auto& c) { c.year = "2001", c.month = "02"; },
                 {20010201, 20010228}},
        Accepted{"April", [](auto& c) { c.year = "2001", c.month = "4"; }, {20010401, 20010430}},
        Accepted{"a year", [](auto& c) { c.year = "2003"; }, {20030101, 20031231}},
        Accepted{"two-digit year", [](auto& c) { c.year = "99"; }, {19990101, 19991231}},
        Accepted{"range, first only",
                 [](auto& c) { c.dateRange = true, c.year = "2001", c.month = "3"; },
                 {20010301, 30000101}},
        Accepted{"range, second only",
                 [](auto& c) { c.dateRange = true, c.year2 = "2000"; },
                 {19010101, 20001231}},
        Accepted{"range, full day to month",
                 [](auto& c) {
                     // The start is an exact day, but the end is only a month and widens to its
                     // last day, the 29th in February 2004.
                     c.dateRange = true, c.year = "2000", c.month = "2", c.day = "29";
                     c.year2 = "2004", c.month2 = "2";
                 },
                 {20000229, 20040229}},
        Accepted{"range, start after end",
                 [](auto& c) { c.dateRange = true, c.year = "2002", c.year2 = "2001"; },
                 {20020101, 20011231}},
        Accepted{"second box ignored unticked",
                 [](auto& c) {
                     // With the switch off, the 16 in the second box is not bound.
                     c.runners = {"5", "16", false};
                 },
                 {5LL}},
        Accepted{"runners 5 to 16",
                 [](auto& c) {
                     c.runners = {"5", "16", true};
                 },
                 {5LL, 16LL}},
        Accepted{"place on each payout",
                 [](auto& c) {
                     // One typed value is compared with three payout columns, so it is bound three
                     // times.
                     c.place = {"110", "", false};
                 },
                 {110LL, 110LL, 110LL}},
        Accepted{"fraction kept",
                 [](auto& c) {
                     c.distance = {"1200.5", "", false};
                 },
                 {1200.5}},
        Accepted{"race name bound",
                 [](auto& c) { c.raceName = "O'Brien"; },
                 {QStringLiteral("O'Brien")}},
        Accepted{
            "symbol code as text", [](auto& c) { c.symbol = "（混）"; }, {QStringLiteral("A00")}},
        Accepted{"surface binds nothing", [](auto& c) { c.track = "芝"; }, {}}));

TEST(RaceQuery, TypedTextsNeverEnterTheStatement) {
    const RaceQueryResult r = Build([](auto& c) {
        c.raceName = "x'); DROP TABLE 出馬表; --";
        c.win = {"300", "", false};
    });
    const QString sql = std::get<RaceListQuery>(r).sql;
    EXPECT_FALSE(sql.contains(u"DROP"));
    EXPECT_FALSE(sql.contains(u"300"));
    // The sort order is given separately when the rows are reopened, so the statement itself has
    // to come without one.
    EXPECT_FALSE(sql.contains(u"ORDER BY"));
}

TEST(RaceQuery, NoCriteriaCountsBoxesNotSwitches) {
    const auto none = [](const Fill& f) { return std::get<RaceListQuery>(Build(f)).noCriteria; };
    EXPECT_TRUE(none([](auto&) {}));
    // Switches and layout do not narrow the search by themselves, so the command must still ask
    // before it lists everything.
    EXPECT_TRUE(
        none([](auto& c) { c.centralOnly = false, c.dateRange = true, c.trackDetail = true; }));
    EXPECT_TRUE(none([](auto& c) { c.layout = RaceListLayout::Numbers; }));
    // FakeCode gives 0 for this two-character name, so the flag has to follow the text in the box,
    // not the code.
    EXPECT_FALSE(none([](auto& c) { c.grade = "Ｇ１"; }));
    EXPECT_FALSE(none([](auto& c) { c.wide = {"", "300", true}; }));
    EXPECT_FALSE(none([](auto& c) { c.raceName = "賞"; }));
}

}  // namespace
}  // namespace ta::screens::search
