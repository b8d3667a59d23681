// The output screen's checks and its race and added-time selections, as conditions with
// their bound values.
#include "output/print/race_selection.h"

#include <gtest/gtest.h>

namespace ta::output {
namespace {

// Sets only the three boxes of the first date, as raw typed text, so "2" for a month reaches the
// selection without padding. The flags, race boxes and venue keep their defaults.
SelectionEntries date(const char* y, const char* m, const char* d) {
    SelectionEntries e;
    e.nen = QString::fromUtf8(y), e.tuki = QString::fromUtf8(m), e.hi = QString::fromUtf8(d);
    return e;
}

// Raises the range flag whatever the boxes hold. Passing empty strings for one of the two dates is
// how the open-ended cases are made.
SelectionEntries range(const char* y, const char* m, const char* d, const char* y2, const char* m2,
                       const char* d2) {
    SelectionEntries e = date(y, m, d);
    e.dateRange = true;
    e.nen2 = QString::fromUtf8(y2), e.tuki2 = QString::fromUtf8(m2), e.hi2 = QString::fromUtf8(d2);
    return e;
}

// The name lookup handed to SelectRaces. It knows one racecourse and gives 0 for any other name,
// which the last check of the venue test relies on.
int venueCode(const QString& name) {
    return name == QStringLiteral("東京") ? 5 : 0;
}

// Ends in the dot, so a quoted column name can be appended directly.
const QString kRaces = QStringLiteral("\"出馬表\".");

// One row of the date table. An empty text marks a refusal, in which case params is not looked at;
// for an accepted row focus is not looked at.
struct DateCase {
    const char* what;
    SelectionEntries entries;
    QString text;         // condition text, or empty for a refusal
    QVariantList params;  // the values bound
    QString focus;        // for a refusal
};

TEST(RaceSelection, DatesAndTheirMonthEnds) {
    const QString d = kRaces + QStringLiteral("\"日付\"");
    // Two bounds come in parentheses while a single day's equality has none. The comparison is on
    // the exact text, so spacing and brackets count too.
    const QString between = u'(' + d + QStringLiteral(" >= ? AND ") + d + QStringLiteral(" <= ?)");
    // Dates are bound as one number, year × 10000 + month × 100 + day: 2001, 6, 10 gives 20010610.
    // A missing day or month widens the date to its first and last day, so 2001 with month 4 gives
    // 20010401 and 20010430. In a range the first date takes the low end and the second the high
    // end: 2001/1 to 2004/2 gives 20010101 and 20040229. A side left wholly empty gets a fixed
    // bound, 19010101 or 30000101.
    const std::vector<DateCase> cases{
        {"a single day", date("2001", "06", "10"), d + QStringLiteral(" = ?"), {20010610}, {}},
        {"a year alone", date("2001", "", ""), between, {20010101, 20011231}, {}},
        {"February of a leap year", date("2000", "2", ""), between, {20000201, 20000229}, {}},
        {"February of another year", date("2001", "2", ""), between, {20010201, 20010228}, {}},
        {"April ends on the 30th", date("2001", "4", ""), between, {20010401, 20010430}, {}},
        {"2100 counts as a leap year and is refused", date("2100", "2", ""), {}, {}, "nen"},
        {"month 13", date("2001", "13", ""), {}, {}, "nen"},
        {"a day without a month", date("2001", "", "5"), {}, {}, "nen"},
        {"a month without a year", date("", "5", ""), {}, {}, "nen"},
        {"no such day", date("2001", "2", "30"), {}, {}, "nen"},
        {"blanks fail the date test", date("2001", " ", "1"), {}, {}, "nen"},
        {"a range of days",
         range("2001", "6", "1", "2001", "6", "30"),
         between,
         {20010601, 20010630},
         {}},
        {"a range to a month's end",
         range("2001", "1", "", "2004", "2", ""),
         between,
         {20010101, 20040229},
         {}},
        {"a range to a year's end",
         range("2001", "", "", "2002", "", ""),
         between,
         {20010101, 20021231},
         {}},
        {"an open end", range("2001", "6", "1", "", "", ""), between, {20010601, 30000101}, {}},
        {"an open start", range("", "", "", "2001", "6", "1"), between, {19010101, 20010601}, {}},
        {"a bad end date", range("2001", "6", "1", "2001", "", "1"), {}, {}, "nen2"},
        {"an end month that is no number",
         range("2001", "6", "1", "2001", "x", ""),
         {},
         {},
         "nen2"},
        {"a bad first date of a range", range("2001", "", "1", "2001", "6", "1"), {}, {}, "nen"},
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Selection s = SelectRaces(c.entries, venueCode);
        // A refusal row ends here with continue, because the result then holds no SqlCondition to
        // compare.
        if (c.text.isEmpty()) {
            ASSERT_TRUE(std::holds_alternative<Refusal>(s));
            // The date refusals share one message, so the focus alone tells whether the first date
            // (nen) or the end date (nen2) was at fault.
            EXPECT_EQ(std::get<Refusal>(s),
                      (Refusal{QStringLiteral("日付の入力が不正です"), c.focus}));
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<SqlCondition>(s));
        EXPECT_EQ(std::get<SqlCondition>(s).text, c.text);
        EXPECT_EQ(std::get<SqlCondition>(s).params, c.params);
    }
}

TEST(RaceSelection, RaceNumbersVenueAndRecommendedRaces) {
    // This column is written with full-width ＮＯ, unlike the added-time table's レースNO. The two
    // spellings are not interchangeable in a statement.
    const QString race = kRaces + QStringLiteral("\"レースＮＯ\"");
    // Here an empty focus marks an accepted row. The text cannot serve as the mark as it does for
    // dates, since a row without a race number is accepted with an empty condition.
    struct Case {
        const char* what;
        const char *race1, *race2;
        bool ranged;
        QString text;
        QVariantList params;
        const char* focus;
    };
    // Each text starts with " AND " even though no date precedes it, because the race part is
    // written to follow the date part. Numbers are parsed before binding, so "05" binds 5. In a
    // range an empty side drops its bound instead of binding a limit: "3" to nothing leaves just
    // >= 3. A range must not run backwards, and 256 is already too high for its end.
    const std::vector<Case> cases{
        {"one race",
         "7",
         "",
         false,
         QStringLiteral(" AND ") + race + QStringLiteral(" = ?"),
         {7},
         ""},
        {"a leading zero",
         "05",
         "",
         false,
         QStringLiteral(" AND ") + race + QStringLiteral(" = ?"),
         {5},
         ""},
        {"a range",
         "3",
         "9",
         true,
         QStringLiteral(" AND ") + race + QStringLiteral(" >= ? AND ") + race +
             QStringLiteral(" <= ?"),
         {3, 9},
         ""},
        {"from a race on",
         "3",
         "",
         true,
         QStringLiteral(" AND ") + race + QStringLiteral(" >= ?"),
         {3},
         ""},
        {"up to a race",
         "",
         "9",
         true,
         QStringLiteral(" AND ") + race + QStringLiteral(" <= ?"),
         {9},
         ""},
        {"a range backwards", "3", "1", true, {}, {}, "race1"},
        {"a range past 255", "3", "256", true, {}, {}, "race1"},
        {"a letter in a range", "a", "5", true, {}, {}, "race2"},
        {"a letter alone", "a", "", false, {}, {}, "race1"},
        {"the end box alone without a range", "", "5", false, {}, {}, "race1"},
        {"a quote is no number", "1' OR '1", "", false, {}, {}, "race1"},
        {"no race number", "", "", false, QString(), {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SelectionEntries e;  // no date: only the race-number condition is written
        e.race1 = QString::fromUtf8(c.race1), e.race2 = QString::fromUtf8(c.race2);
        e.raceRange = c.ranged;
        const Selection s = SelectRaces(e, venueCode);
        // Looks at the first character: the terminating zero of an empty focus means the entries
        // should be accepted.
        if (*c.focus) {
            ASSERT_TRUE(std::holds_alternative<Refusal>(s));
            EXPECT_EQ(std::get<Refusal>(s), (Refusal{QStringLiteral("レースNOの入力が不正です"),
                                                     QString::fromLatin1(c.focus)}));
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<SqlCondition>(s));
        EXPECT_EQ(std::get<SqlCondition>(s).text, c.text);
        EXPECT_EQ(std::get<SqlCondition>(s).params, c.params);
    }

    // From here the parts are combined: a single day, a racecourse and the recommended races in
    // one condition.
    SelectionEntries e = date("2001", "6", "10");
    e.venue = QStringLiteral("東京");
    e.recommendedOnly = true;
    // The result is kept in a named variable because the next line takes a reference into it;
    // std::get on the temporary itself would leave that reference dangling.
    const auto selected = SelectRaces(e, venueCode);
    const auto& all = std::get<SqlCondition>(selected);
    // The values stand in the order of their question marks, date before racecourse. The
    // recommended-race limits are written into the text as constants and so add nothing to this
    // list.
    EXPECT_EQ(all.params, (QVariantList{20010610, 5}));
    EXPECT_TRUE(all.text.contains(kRaces + QStringLiteral("\"場コード\" = ?")));
    // The trailing space belongs to the expected text. The last two brackets act only on 競走条件 703:
    // with 競走種別 11 the first is false and the race drops out, while with 12 the race stays only
    // when 月 is above 5, so month 5 drops out and month 6 stays. Runners must number at least 7.
    EXPECT_TRUE(all.text.endsWith(
        QStringLiteral(" AND \"出馬表\".\"出走頭数\" > 6 AND \"出馬表\".\"競走種別\" < 20 "
                       "AND \"出馬表\".\"競走条件\" <> 701 AND \"出馬表\".\"競走条件\" <> 702 "
                       "AND (\"出馬表\".\"競走条件\" <> 703 OR \"出馬表\".\"競走種別\" <> 11) "
                       "AND (\"出馬表\".\"競走条件\" <> 703 OR \"出馬表\".\"競走種別\" <> 12 "
                       "OR \"出馬表\".\"月\" > 5) ")));
    // A name the lookup does not know still produces the racecourse condition, bound to 0, instead
    // of widening the selection to all racecourses.
    e.venue = QStringLiteral("どこか");
    EXPECT_EQ(std::get<SqlCondition>(SelectRaces(e, venueCode)).params,
              (QVariantList{20010610, 0}));
}

// The racecourse and the recommended flag are set on purpose: neither may show in the text or the
// values. A year and month without a day become the month's two bounds, here 20010601 and
// 20010630.
TEST(RaceSelection, AddedTimesTakeDatesAndRacesOnly) {
    SelectionEntries e = date("2001", "6", "");
    e.race1 = QStringLiteral("11");
    e.venue = QStringLiteral("東京");
    e.recommendedOnly = true;
    const auto selected = SelectAddedTimes(e);
    const auto& c = std::get<SqlCondition>(selected);
    EXPECT_EQ(c.text,
              QStringLiteral("(\"付加タイム\".\"日付\" >= ? AND \"付加タイム\".\"日付\" <= ?) "
                             "AND \"付加タイム\".\"レースNO\" = ?"));
    EXPECT_EQ(c.params, (QVariantList{20010601, 20010630, 11}));
    // The added-time selection refuses an impossible day with the same focus as the race
    // selection.
    EXPECT_EQ(std::get<Refusal>(SelectAddedTimes(date("2001", "2", "30"))).focus,
              QStringLiteral("nen"));
    // One filled box is enough to count as a date entered, whether or not it forms a real date.
    EXPECT_TRUE(NoDateEntered(SelectionEntries{}));
    EXPECT_FALSE(NoDateEntered(date("", "", "1")));
}

TEST(OutputChecks, EachRefusalWithItsMessageAndFocus) {
    // Entries that pass each check, so that a case's own change is the sole cause of its refusal.
    // The points are 6, the top of the WARS range. The layout and longshot flags are left at their
    // defaults, which the cases rely on: 本紙 7 is refused as WARS without setting warsLayout.
    const auto valid = [] {
        CheckEntries c;
        c.firstStartShare = QStringLiteral("20");
        c.pointsHonshi = c.pointsAna = c.pointsTenkai = c.pointsNinki = c.pointsTime =
            QStringLiteral("6");
        c.winRateFloor = QStringLiteral("30");
        c.pairRateFloor = QStringLiteral("40");
        return c;
    };
    const SelectionEntries day = date("2001", "6", "10");
    struct Case {
        const char* what;
        // Edits the case's own copies in place; a lambda leaves the argument it does not need
        // unnamed.
        std::function<void(SelectionEntries&, CheckEntries&)> change;
        const char* message;  // empty: accepted
        const char* focus;
    };
    const char* notNumber = "数字を入力してください";
    const char* wars = "WARS形式では、1～6までの数字を入力して下さい";
    // Text that is no plain number and a number out of range get different messages: "1e3",
    // "1,000" and "&H10" fail as numbers, while -5 and 256 fail as ranges. The share runs from 0
    // to 100. Points run from 1 to 6 in WARS; in the other layout the top is 30 for 本紙 and 21 for
    // 穴. A half rounds to the even number before the range test, so 6.5 becomes 6 and passes where
    // 7 would not.
    const std::vector<Case> cases{
        {"all valid", [](auto&, auto&) {}, "", ""},
        {"no date at all",
         [](SelectionEntries& s, auto&) {
             s = {};
             // Blanks alone must count as an empty box, otherwise this would pass as a date
             // entered.
             s.nen = QStringLiteral("  ");
         },
         "出力日付を入力して下さい", "nen"},
        {"an end date alone is a date",
         [](SelectionEntries& s, auto&) {
             s = {};
             s.hi2 = QStringLiteral("1");
         },
         "", ""},
        {"share not a number",
         [](auto&, CheckEntries& c) { c.firstStartShare = QStringLiteral("1e3"); }, notNumber,
         "TAISYOU"},
        {"share 100", [](auto&, CheckEntries& c) { c.firstStartShare = QStringLiteral("100"); }, "",
         ""},
        {"share 0", [](auto&, CheckEntries& c) { c.firstStartShare = QStringLiteral("0"); }, "",
         ""},
        {"share 101", [](auto&, CheckEntries& c) { c.firstStartShare = QStringLiteral("101"); },
         "100以下の数字を入力して下さい", "TAISYOU"},
        {"share -5", [](auto&, CheckEntries& c) { c.firstStartShare = QStringLiteral("-5"); },
         "100以下の数字を入力して下さい", "TAISYOU"},
        {"本紙 0 in WARS", [](auto&, CheckEntries& c) { c.pointsHonshi = QStringLiteral("0"); },
         wars, "TEN_HON"},
        {"本紙 7 in WARS", [](auto&, CheckEntries& c) { c.pointsHonshi = QStringLiteral("7"); },
         wars, "TEN_HON"},
        {"本紙 30 in the other layout",
         [](auto&, CheckEntries& c) {
             c.warsLayout = false;
             c.pointsHonshi = QStringLiteral("30");
         },
         "", ""},
        {"本紙 31 in the other layout",
         [](auto&, CheckEntries& c) {
             c.warsLayout = false;
             c.pointsHonshi = QStringLiteral("31");
         },
         "1～30までの数字を入力して下さい", "TEN_HON"},
        {"本紙 -1",
         [](auto&, CheckEntries& c) {
             c.warsLayout = false;
             c.pointsHonshi = QStringLiteral("-1");
         },
         "1～30までの数字を入力して下さい", "TEN_HON"},
        {"本紙 1,000", [](auto&, CheckEntries& c) { c.pointsHonshi = QStringLiteral("1,000"); },
         notNumber, "TEN_HON"},
        {"穴 21 in the other layout",
         [](auto&, CheckEntries& c) {
             c.warsLayout = false;
             c.pointsAna = QStringLiteral("21");
         },
         "", ""},
        {"穴 22 in the other layout",
         [](auto&, CheckEntries& c) {
             c.warsLayout = false;
             c.pointsAna = QStringLiteral("22");
         },
         "1～21までの数字を入力して下さい", "TEN_ANA"},
        {"穴 anything while recommended",
         [](auto&, CheckEntries& c) {
             // With the recommendation on, the 穴 points are not checked at all, so even a letter
             // passes.
             c.anaRecommended = true;
             c.pointsAna = QStringLiteral("x");
         },
         "", ""},
        {"展開", [](auto&, CheckEntries& c) { c.pointsTenkai = QStringLiteral("9"); }, wars,
         "TEN_TEN"},
        {"人気", [](auto&, CheckEntries& c) { c.pointsNinki = QString(); }, notNumber, "TEN_NIN"},
        {"タイム 6.5 rounds to 6",
         [](auto&, CheckEntries& c) { c.pointsTime = QStringLiteral("6.5"); }, "", ""},
        {"タイム 256", [](auto&, CheckEntries& c) { c.pointsTime = QStringLiteral("256"); }, wars,
         "TEN_TIME"},
        {"単勝率", [](auto&, CheckEntries& c) { c.winRateFloor = QStringLiteral("&H10"); },
         notNumber, "TAN"},
        {"連勝率", [](auto&, CheckEntries& c) { c.pairRateFloor = QStringLiteral("x"); }, notNumber,
         "REN"},
        {"the first failure wins",
         [](auto&, CheckEntries& c) {
             // Two boxes are wrong at once; the expected focus fixes the order of the checks,
             // points before the rate floors.
             c.pointsHonshi = QStringLiteral("x");
             c.winRateFloor = QStringLiteral("x");
         },
         notNumber, "TEN_HON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh copies for each case, so one case's change cannot leak into the next.
        SelectionEntries s = day;
        CheckEntries e = valid();
        c.change(s, e);
        const auto refusal = CheckOutputEntries(s, e);
        if (!*c.message) {
            EXPECT_EQ(refusal, std::nullopt);
            continue;
        }
        // Stops this test before the optional is dereferenced when no refusal came back.
        ASSERT_TRUE(refusal);
        EXPECT_EQ(*refusal, (Refusal{QString::fromUtf8(c.message), QString::fromLatin1(c.focus)}));
    }
}

}  // namespace
}  // namespace ta::output
