#pragma once
// Reads of a race's stored rows shared by the buying texts and the prediction-sheet builder.

#include "platform/db/cursor.h"

#include <QString>
#include <QVariant>
#include <array>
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
// SummaryIndices of one name for a run that reads them race after race while the table keeps
// its columns: each horse number's column is found once, on its first read.
class SummaryIndexColumns {
public:
    explicit SummaryIndexColumns(QString name);
    std::vector<int16_t> read(const db::TableCursor& summary, int runners);

private:
    static constexpr int kUnresolved = -2;
    QString m_name;
    std::array<int, kMaxRunners> m_columns;
};

// A field of the current row as an int (Null or no number as 0).
int IntField(const db::TableCursor& cursor, const QString& name);

}  // namespace ta::output
