#pragma once
// Writing the optional fields of a row: a field the row leaves empty is not set, so an
// existing row keeps what it holds.

#include "platform/db/cursor.h"

#include <QString>
#include <optional>

namespace ta::import {

template <typename T>
void SetWhenGiven(db::TableCursor& cursor, db::Field field, const std::optional<T>& value) {
    if (value) cursor.set(field, *value);
}

}  // namespace ta::import
