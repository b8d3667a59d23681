#pragma once
// Codes reach the conversions as field values: an integer of any width, a text of digits,
// a floating-point value, or nothing at all (a Null field).

#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

namespace ta::core {

// The whole number a field value stands for; nullopt for Null, a non-numeric text or a
// fraction, so such a value equals no code.
std::optional<int64_t> WholeNumber(const QVariant& value);

// A field value as a grid cell or a label shows it: Null and the Boolean false (the answer of
// a lookup that found no horse symbol) show as an empty text, everything else as its text.
QString FieldText(const QVariant& value);

}  // namespace ta::core
