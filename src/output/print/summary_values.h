#pragma once
// Reads of a race's stored rows shared by the buying texts and the prediction-sheet builder.

#include "platform/db/cursor.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <vector>

namespace ta::output {

inline constexpr int kMaxRunners = 25;

// The summary row's per-horse index `name` followed by the horse number as a 16-bit value;
// 0 for a horse number the row has no field for, or a Null field.
int16_t SummaryIndex(const db::TableCursor& summary, const QString& name, int horseNo);
// The same for horses 1..runners (at most kMaxRunners).
std::vector<int16_t> SummaryIndices(const db::TableCursor& summary, const QString& name,
                                    int runners);
// A field of the current row as an int (Null or no number as 0).
int IntField(const db::TableCursor& cursor, const QString& name);

}  // namespace ta::output
