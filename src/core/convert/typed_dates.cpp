/*
 * Turns the text of date boxes into a span of yyyymmdd numbers. ReadTypedDates sorts each date by
 * which of its boxes are filled, and DaysOf then reads the numbers, checks them against the
 * calendar and widens a partial date to its first and last day. Nothing is kept between calls: the
 * result depends on the boxes and the rules alone.
 */
#include "core/convert/typed_dates.h"

#include "platform/text/text.h"

#include <QDate>
#include <optional>

namespace ta::core {
namespace {

using Rules = TypedDateRules;

std::optional<int> BoxNumber(const QString& box, Rules::Numbers numbers) {
    if (numbers == Rules::Numbers::Digits) {
        const QString t = text::toNarrow(box).trimmed();  // full-width digits too
        if (t.isEmpty() || t.size() > 4) return std::nullopt;
        for (QChar ch : t)
            if (ch < u'0' || ch > u'9') return std::nullopt;
        return t.toInt();
    }
    // The upper bound of 9999 also keeps Ymd within int32_t.
    const std::optional<int64_t> value = text::toInteger(box);
    if (!value || *value < 0 || *value > 9999) return std::nullopt;
    return static_cast<int>(*value);
}

std::optional<int> Year(const QString& box, const Rules& rules) {
    std::optional<int> year = BoxNumber(box, rules.numbers);
    if (!year) return std::nullopt;
    // ByLength counts the characters typed, not the digits: "+5" has two and becomes 2005, while
    // "5.0" has three and stays the year 5. "0000" stays 0 here, and DaysOf then refuses it
    // because QDate has no year 0.
    const bool short_ = rules.century == Rules::Century::ByValue
                            ? *year < 100
                            : text::toNarrow(box).trimmed().size() <= 2;
    if (short_) *year += *year < 30 ? 2000 : 1900;
    return year;
}

enum class Shape { Empty, Year, YearMonth, Full, Bad };

Shape ShapeOf(const TypedDate& d) {
    const bool y = !d.year.isEmpty(), m = !d.month.isEmpty(), dd = !d.day.isEmpty();
    if (!y && !m && !dd) return Shape::Empty;
    if (y && m && dd) return Shape::Full;
    if (y && m) return Shape::YearMonth;
    // The month is known to be empty here, so a year with a day but no month falls through to Bad.
    if (y && !dd) return Shape::Year;
    return Shape::Bad;
}

int32_t Ymd(int year, int month, int day) {
    return year * 10000 + month * 100 + day;
}

struct Days {
    int32_t first = 0, last = 0;
};

// The first and the last day one date stands for; `toMonthEnd` when the selection ends on
// the last day of a year-and-month date, so that day is tested.
std::optional<Days> DaysOf(const TypedDate& d, Shape shape, const Rules& rules, bool toMonthEnd) {
    if (shape == Shape::Bad || shape == Shape::Empty) return std::nullopt;
    const std::optional<int> year = Year(d.year, rules);
    const std::optional<int> month =
        shape == Shape::Year ? std::optional<int>(1) : BoxNumber(d.month, rules.numbers);
    const std::optional<int> day =
        shape == Shape::Full ? BoxNumber(d.day, rules.numbers) : std::optional<int>(1);
    // A partial date is tested with day 1, so a month of 0 or 13 is refused here and never reaches
    // LastDayOfMonth.
    if (!year || !month || !day || !QDate(*year, *month, *day).isValid()) return std::nullopt;
    const int32_t first = Ymd(*year, *month, *day);
    switch (shape) {
        case Shape::Full:
            return Days{first, first};
        case Shape::YearMonth: {
            const int end = LastDayOfMonth(*year, *month);
            if (toMonthEnd && rules.monthEndTested && !QDate(*year, *month, end).isValid())
                return std::nullopt;
            return Days{first, Ymd(*year, *month, end)};
        }
        default:
            return Days{first, Ymd(*year, 12, 31)};
    }
}

}  // namespace

bool TypedDate::empty() const {
    return year.isEmpty() && month.isEmpty() && day.isEmpty();
}

DateSelection ReadTypedDates(const TypedDates& dates, const TypedDateRules& rules) {
    using Kind = DateSelection::Kind;
    const bool lastCounts = dates.ranged || rules.lastCountsUnranged;
    if (dates.first.empty() && (!lastCounts || dates.last.empty())) return {};
    DateSelection span{Kind::Span, kOpenFirstDay, kOpenLastDay};
    const Shape first = ShapeOf(dates.first);
    if (first != Shape::Empty) {
        // In a range the first date gives only its first day, so its month end is not tested:
        // 2100/02 can start a range at 21000201.
        const std::optional<Days> days = DaysOf(dates.first, first, rules, !dates.ranged);
        if (!days) return {Kind::BadFirst};
        if (!dates.ranged) {
            if (first == Shape::Full) return {Kind::Day, days->first, days->first};
            // A partial date without the range selects its whole extent: 2024/02 gives 20240201 to
            // 20240229.
            return {Kind::Span, days->first, days->last};
        }
        span.first = days->first;
    }
    // With the range off, this is reached only when the first date is empty and lastCountsUnranged
    // let the last one count. The last boxes are not read, so the span stays fully open whatever
    // they hold.
    if (!dates.ranged) return span;
    const Shape last = ShapeOf(dates.last);
    if (last != Shape::Empty) {
        const std::optional<Days> days = DaysOf(dates.last, last, rules, true);
        if (!days) return {Kind::BadLast};
        span.last = days->last;
    }
    return span;
}

int LastDayOfMonth(int year, int month) {
    switch (month) {
        case 1:
        case 3:
        case 5:
        case 7:
        case 8:
        case 10:
        case 12:
            return 31;
        case 2:
            return year % 4 == 0 ? 29 : 28;
        default:
            return 30;
    }
}

}  // namespace ta::core
