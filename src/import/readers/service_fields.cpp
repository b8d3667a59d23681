/*
 * Turns fixed-length text fields into optional values, so that a reader can skip a column with one
 * test instead of storing a wrong number.
 */
#include "import/readers/service_fields.h"

#include "platform/text/text.h"

namespace ta::import {

std::optional<int64_t> FieldNumber(QStringView field, Range range) {
    const std::optional<double> number = text::toNumber(field);
    if (!number) return std::nullopt;
    // The range is tested after rounding: for kByte 255.4 becomes 255 and passes, 255.5 becomes
    // 256 and is none.
    const int64_t whole = text::roundHalfEven(*number);
    if (whole < range.min || whole > range.max) return std::nullopt;
    return whole;
}

std::optional<int> FieldInt(QStringView field, Range range) {
    if (const auto n = FieldNumber(field, range)) return static_cast<int>(*n);
    return std::nullopt;
}

std::optional<QString> NonEmpty(QString text) {
    if (text.isEmpty()) return std::nullopt;
    return text;
}

std::optional<int32_t> FieldDate(QStringView field) {
    const std::optional<int64_t> number = text::toInteger(field);
    // The bounds force eight digits, so the cast fits and the split works: 20230230 gives 2023, 2,
    // 30, which QDate then rejects.
    if (!number || *number < 10000101 || *number > 99991231) return std::nullopt;
    const auto ymd = static_cast<int32_t>(*number);
    if (!QDate(ymd / 10000, ymd / 100 % 100, ymd % 100).isValid()) return std::nullopt;
    return ymd;
}

bool IsBlank(QStringView field) {
    for (QChar c : field)
        if (c != u' ') return false;
    return true;
}

}  // namespace ta::import
