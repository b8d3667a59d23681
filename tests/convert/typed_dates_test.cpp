// The one reader of typed dates, under each of the rules the screens differ by.
#include "core/convert/typed_dates.h"

#include <gtest/gtest.h>

namespace ta::core {
namespace {

using Kind = DateSelection::Kind;
using Rules = TypedDateRules;

// The century follows from the year's value, so 005 becomes 2005. The computed end of a month is
// not tested against the calendar, so 2100/2 is accepted and ends at 21000229.
constexpr Rules kByValue{Rules::Numbers::Whole, Rules::Century::ByValue, false, false};
// A month typed as +5 is refused here. The length of the year decides the century: 29 becomes
// 2029, while 005 stays the year 5. A month whose computed end does not exist is refused.
constexpr Rules kDigits{Rules::Numbers::Digits, Rules::Century::ByLength, true, false};
// The final flag lets a last date typed without the range select the open span; under kDigits the
// same input selects nothing.
constexpr Rules kOpenLast{Rules::Numbers::Whole, Rules::Century::ByLength, true, true};

// With one argument this is a single date: the range is off and the last date is empty.
TypedDates Dates(TypedDate first, bool ranged = false, TypedDate last = {}) {
    return {std::move(first), ranged, std::move(last)};
}

struct Case {
    const char* what;
    TypedDates dates;
    Rules rules;
    DateSelection expected;
};

TEST(ReadTypedDates, TheShapesOfADate) {
    // Parts may be left out from the right only: a day needs its month and a month its year. What
    // is left out widens the result, so 2000/2 spans 20000201 to 20000229. An open side of a range
    // becomes kOpenFirstDay or kOpenLastDay, and a reversed range is not swapped. Where a refusal
    // is expected, the dates stay at their defaults.
    const std::vector<Case> cases{
        {"nothing typed", Dates({}), kByValue, {}},
        {"a day", Dates({"2001", "6", "10"}), kByValue, {Kind::Day, 20010610, 20010610}},
        {"a month", Dates({"2000", "2", ""}), kDigits, {Kind::Span, 20000201, 20000229}},
        {"a year", Dates({"2003", "", ""}), kDigits, {Kind::Span, 20030101, 20031231}},
        {"a day without a month", Dates({"2001", "", "5"}), kByValue, {Kind::BadFirst}},
        {"a month without a year", Dates({"", "5", ""}), kDigits, {Kind::BadFirst}},
        {"no such day", Dates({"2001", "2", "30"}), kOpenLast, {Kind::BadFirst}},
        {"blanks count as typed and fail", Dates({"2001", " ", "1"}), kOpenLast, {Kind::BadFirst}},
        {"a range of days",
         Dates({"2001", "6", "1"}, true, {"2001", "6", "30"}),
         kDigits,
         {Kind::Span, 20010601, 20010630}},
        {"a range without its start",
         Dates({}, true, {"2000", "", ""}),
         kByValue,
         {Kind::Span, kOpenFirstDay, 20001231}},
        {"a range without its end",
         Dates({"2001", "3", ""}, true),
         kByValue,
         {Kind::Span, 20010301, kOpenLastDay}},
        {"a start after the end is kept",
         Dates({"2002", "", ""}, true, {"2001", "", ""}),
         kDigits,
         {Kind::Span, 20020101, 20011231}},
        {"the first date is read before the last",
         Dates({"2001", "13", ""}, true, {"x", "", ""}),
         kDigits,
         {Kind::BadFirst}},
        {"a bad last date",
         Dates({"2001", "", ""}, true, {"2001", "2", "30"}),
         kByValue,
         {Kind::BadLast}},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadTypedDates(c.dates, c.rules), c.expected) << c.what;
}

TEST(ReadTypedDates, WhereTheRulesDiffer) {
    const TypedDates plusFive = Dates({"2001", "+5", ""});
    const TypedDates year005 = Dates({"005", "", ""});
    // LastDayOfMonth gives 29 for this February, a day the calendar lacks, so the input separates
    // the rules that test the month's end from the one that does not.
    const TypedDates feb2100 = Dates({"2100", "2", ""});
    // Under kOpenLast the result is open on both sides: the typed 2001 does not become its end.
    const TypedDates lastOnly = Dates({}, false, {"2001", "", ""});
    // Dates are packed as year * 10000 + month * 100 + day, so the year 5 runs from 50101 to
    // 51231. The two-digit years turn between 29, read as 2029, and 30, read as 1930.
    const std::vector<Case> cases{
        {"a signed month reads as a whole number",
         plusFive,
         kOpenLast,
         {Kind::Span, 20010501, 20010531}},
        {"but not as digits", plusFive, kDigits, {Kind::BadFirst}},
        {"005 by its value is 2005", year005, kByValue, {Kind::Span, 20050101, 20051231}},
        {"005 by its length is the year 5", year005, kDigits, {Kind::Span, 50101, 51231}},
        {"two digits find a century either way",
         Dates({"29", "", ""}),
         kDigits,
         {Kind::Span, 20290101, 20291231}},
        {"30 is in the 1900s", Dates({"30", "", ""}), kByValue, {Kind::Span, 19300101, 19301231}},
        {"February 2100 ends untested on the 29th",
         feb2100,
         kByValue,
         {Kind::Span, 21000201, 21000229}},
        {"or refuses when the month end is tested", feb2100, kDigits, {Kind::BadFirst}},
        {"the month end of the last date likewise",
         Dates({}, true, {"1900", "2", ""}),
         kDigits,
         {Kind::BadLast}},
        {"a ranged start is the first of the month, its end untested",
         Dates({"2100", "2", ""}, true),
         kDigits,
         {Kind::Span, 21000201, kOpenLastDay}},
        {"the last date counts only with the range", lastOnly, kDigits, {}},
        {"or selects the open span",
         lastOnly,
         kOpenLast,
         {Kind::Span, kOpenFirstDay, kOpenLastDay}},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadTypedDates(c.dates, c.rules), c.expected) << c.what;
}

// Divisibility by four is the whole rule, so 2100 gets 29 days where the Gregorian calendar has
// 28. As a packed number 21000229 still lies after each real day of that month.
TEST(LastDayOfMonth, EveryFourthYearHasAFebruary29) {
    EXPECT_EQ(LastDayOfMonth(2000, 2), 29);
    EXPECT_EQ(LastDayOfMonth(2100, 2), 29);
    EXPECT_EQ(LastDayOfMonth(2001, 2), 28);
    EXPECT_EQ(LastDayOfMonth(2001, 4), 30);
    EXPECT_EQ(LastDayOfMonth(2001, 12), 31);
}

}  // namespace
}  // namespace ta::core
