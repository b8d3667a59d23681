/*
 * Turns the typed date boxes into at most one condition on a date field, leaving the reading
 * itself to core::ReadTypedDates.
 */
#include "screens/search/search_conditions.h"

namespace ta::screens::search {

// The second date counts only with its switch, as in AddDateCondition.
bool DateCriteria::any() const {
    return !core::TypedDate{year, month, day}.empty() ||
           (ranged && !core::TypedDate{year2, month2, day2}.empty());
}

std::optional<CriteriaError> AddDateCondition(const QString& field, const DateCriteria& c,
                                              Conditions& out) {
    using Kind = core::DateSelection::Kind;
    // Everything is read before `out` is touched, so a refusal adds no condition.
    const core::DateSelection days = core::ReadTypedDates(
        {{c.year, c.month, c.day}, c.ranged, {c.year2, c.month2, c.day2}}, kSearchDateRules);
    const QString bad = QStringLiteral("日付の入力が不正です");
    switch (days.kind) {
        case Kind::None:
            return std::nullopt;
        case Kind::BadFirst:
            return CriteriaError{bad, QStringLiteral("nen")};
        case Kind::BadLast:
            return CriteriaError{bad, QStringLiteral("NEN2")};
        case Kind::Day:
            out.add(field + QStringLiteral(" = ?"), {days.first});
            return std::nullopt;
        case Kind::Span:
            // arg() puts the field in both places; the marks take the first date, then the last.
            out.add(QStringLiteral("(%1 >= ? AND %1 <= ?)").arg(field), {days.first, days.last});
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace ta::screens::search
