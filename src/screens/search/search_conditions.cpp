#include "screens/search/search_conditions.h"

#include "platform/text/text.h"

#include <QDate>

namespace ta::screens::search {
namespace {

// A year as the date text reads it: two digits or fewer fall in 1930..2029.
std::optional<int> Year(const QString& text) {
    const std::optional<int64_t> y = text::toInteger(text);
    if (!y || *y < 0 || *y > 9999) return std::nullopt;
    if (*y < 30) return int(*y) + 2000;
    if (*y < 100) return int(*y) + 1900;
    return int(*y);
}

std::optional<int> Whole(const QString& text) {
    const std::optional<int64_t> n = text::toInteger(text);
    if (!n || *n < -100000 || *n > 100000) return std::nullopt;
    return int(*n);
}

struct DateBoxes {
    const QString& year;
    const QString& month;
    const QString& day;
    bool any() const { return !year.isEmpty() || !month.isEmpty() || !day.isEmpty(); }
};

// The first and the last day that the boxes of one date stand for; nothing when the boxes
// are filled in a pattern other than year / year+month / year+month+day, or name no day.
struct DateSpan {
    int32_t first = 0, last = 0;
    bool wholeDay = false;
};
std::optional<DateSpan> SpanOf(const DateBoxes& d) {
    const bool y = !d.year.isEmpty(), m = !d.month.isEmpty(), dd = !d.day.isEmpty();
    if (!y || (dd && !m)) return std::nullopt;
    const std::optional<int> year = Year(d.year);
    if (!year) return std::nullopt;
    const std::optional<int> month = m ? Whole(d.month) : std::optional<int>(1);
    const std::optional<int> day = dd ? Whole(d.day) : std::optional<int>(1);
    if (!month || !day || !QDate(*year, *month, *day).isValid()) return std::nullopt;
    const int32_t ymd = *year * 10000 + *month * 100 + *day;
    if (dd) return DateSpan{ymd, ymd, true};
    if (m) return DateSpan{ymd, *year * 10000 + *month * 100 + LastDayOfMonth(*year, *month)};
    return DateSpan{ymd, *year * 10000 + 1231};
}

}  // namespace

bool DateCriteria::any() const {
    return DateBoxes{year, month, day}.any() || (ranged && DateBoxes{year2, month2, day2}.any());
}

std::optional<CriteriaError> AddDateCondition(const QString& field, const DateCriteria& c,
                                              Conditions& out) {
    const DateBoxes first{c.year, c.month, c.day};
    const DateBoxes second{c.year2, c.month2, c.day2};
    const bool ranged = c.ranged;
    if (!c.any()) return std::nullopt;
    const CriteriaError badFirst{QStringLiteral("日付の入力が不正です"), QStringLiteral("nen")};
    const CriteriaError badSecond{QStringLiteral("日付の入力が不正です"), QStringLiteral("NEN2")};

    int32_t from = 19010101, to = 30000101;
    if (first.any()) {
        const std::optional<DateSpan> span = SpanOf(first);
        if (!span) return badFirst;
        if (!ranged && span->wholeDay) {
            out.add(field + QStringLiteral(" = ?"), {span->first});
            return std::nullopt;
        }
        from = span->first;
        if (!ranged) to = span->last;
    }
    if (ranged && second.any()) {
        const std::optional<DateSpan> span = SpanOf(second);
        if (!span) return badSecond;
        to = span->last;
    }
    out.add(QStringLiteral("(%1 >= ? AND %1 <= ?)").arg(field), {from, to});
    return std::nullopt;
}

int LastDayOfMonth(int year, int month) {
    switch (month) {
        case 2:
            return year % 4 == 0 ? 29 : 28;
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        default:
            return 31;
    }
}

}  // namespace ta::screens::search
