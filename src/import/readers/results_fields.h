#pragma once
// What the results readers share between reading a field and writing a column: the columns
// a record sets, in the order they are written.

#include <QString>
#include <QStringView>
#include <QVariant>
#include <utility>
#include <vector>

namespace ta::db {
class TableCursor;
}

namespace ta::import {

// Columns with the values a record gives them, in the order they are written. A column that
// a record leaves out keeps what the row holds.
using ColumnValues = std::vector<std::pair<QString, QVariant>>;

// Sets each column on the cursor's pending row.
void SetColumns(db::TableCursor& cursor, const ColumnValues& columns);

// A one-character digit field: the digit plus 1, or 0 when it is not a digit (QRVペース).
int DigitPlusOne(QStringView field);

}  // namespace ta::import
