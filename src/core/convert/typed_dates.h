#pragma once
// The date boxes of the searches and the output screen: a first date and, with the range
// switch, a last one, each typed as year, month and day in three boxes. One reader turns them
// into the days they select; where the screens read their boxes differently, their rules say
// how, and each screen keeps its own messages, focus and condition text.

#include <QString>
#include <cstdint>

namespace ta::core {

struct TypedDate {
    QString year, month, day;
    bool empty() const;  // no box holds text; a box of blanks counts as filled
};

struct TypedDates {
    TypedDate first;
    bool ranged = false;
    TypedDate last;
};

struct TypedDateRules {
    // How a box reads as a number: any whole number a number box takes ("+5", "5.0"), or
    // one to four digits with blanks around.
    enum class Numbers { Whole, Digits } numbers = Numbers::Whole;
    // Which years find a century (00 to 29 the 2000s, 30 to 99 the 1900s): any value below
    // 100, so that "005" is 2005, or a year typed in one or two characters, so that "005" is
    // the year 5.
    enum class Century { ByValue, ByLength } century = Century::ByLength;
    // A month's last day, where the selection ends on it, must be a calendar day too: the
    // February 29 that every fourth year gets refuses in 2100.
    bool monthEndTested = true;
    // The last date's boxes select even while the range switch is off (an open span then).
    bool lastCountsUnranged = false;
};

inline constexpr int32_t kOpenFirstDay = 19010101;
inline constexpr int32_t kOpenLastDay = 30000101;

// The days the boxes select, as yyyymmdd numbers: none (no box that counts holds text), one
// day (a full first date without the range), a span (open ends at kOpenFirstDay and
// kOpenLastDay; a start after the end is kept), or the date that does not read. A date reads
// as year, year and month, or year, month and day, naming a calendar day.
struct DateSelection {
    enum class Kind { None, Day, Span, BadFirst, BadLast } kind = Kind::None;
    int32_t first = 0, last = 0;
    bool operator==(const DateSelection&) const = default;
};

DateSelection ReadTypedDates(const TypedDates& dates, const TypedDateRules& rules);

// The last day of a month as the screens count it: February has 29 days in every year
// divisible by 4, months above 12 have 30.
int LastDayOfMonth(int year, int month);

}  // namespace ta::core
