/*
 * Writes a record's column values to a cursor in their given order and reads one-digit fields.
 */
#include "import/readers/results_fields.h"

#include "platform/db/cursor.h"

namespace ta::import {

void SetColumns(db::TableCursor& cursor, const ColumnValues& columns) {
    for (const auto& [column, value] : columns) cursor.set(column, value);
}

int DigitPlusOne(QStringView field) {
    // "0" gives 1, so 0 is left to mean no digit.
    if (field.size() != 1 || field[0] < u'0' || field[0] > u'9') return 0;
    return field[0].unicode() - u'0' + 1;
}

}  // namespace ta::import
