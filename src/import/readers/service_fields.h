#pragma once
// Field values of the service's fixed-length records as the readers take them: a field
// counts as a number when its characters, blanks around aside, form one; an all-blank field
// is none. A number that does not fit the column it goes to counts as none as well, so a
// reader never hands the storage a value it would refuse.

#include <QDate>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace ta::import {

// Column ranges of the tables' integer kinds.
struct Range {
    int64_t min;
    int64_t max;
};
inline constexpr Range kByte{0, 255};
inline constexpr Range kInt16{-32768, 32767};
inline constexpr Range kInt32{-2147483648LL, 2147483647LL};

// The whole number of the field (a fraction rounded half to even, as storing it would),
// or nullopt when it is none or lies outside `range`.
std::optional<int64_t> FieldNumber(QStringView field, Range range = kInt32);

// The same as an int, for the ranges up to kInt32.
std::optional<int> FieldInt(QStringView field, Range range = kInt32);

// The text, or nothing when it is empty (a field that is then not written).
std::optional<QString> NonEmpty(QString text);

// A date field yyyymmdd that names a day of the calendar.
std::optional<int32_t> FieldDate(QStringView field);

// True when the field holds nothing but half-width blanks (or nothing at all).
bool IsBlank(QStringView field);

}  // namespace ta::import
