#pragma once
// Reads of a race's stored rows shared by the buying texts and the prediction-sheet builder.

#include "platform/db/cursor.h"

#include <QString>
#include <QVariant>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace ta::output {

inline constexpr int kMaxRunners = 25;

// The summary row's per-horse index `name` followed by the horse number as a 16-bit value;
// 0 for a horse number the row has no field for, or a Null field.
int16_t SummaryIndex(const db::TableCursor& summary, const QString& name, int horseNo);
// The same for horses 1..runners (at most kMaxRunners).
std::vector<int16_t> SummaryIndices(const db::TableCursor& summary, const QString& name,
                                    int runners);
// A race's summary row by the fields a run takes race after race: the share (対象区分1), the
// main class (本紙_レース区分) and each named index of horses 1..runners, by a statement of
// those fields alone: the row is several hundred columns wide, and a seek reads it whole. The
// row is the one the cursor's seek finds; a horse number without its field reads 0, as
// SummaryIndices gives it.
class SummaryFields {
public:
    explicit SummaryFields(std::vector<QString> indexNames);
    struct Row {
        int share = 0;
        int mainClass = 0;
        std::vector<std::vector<int16_t>> indices;  // by name, then horse number
    };
    std::optional<Row> read(int32_t date, int venue, int raceNo, int runners);

private:
    struct Read {
        QString sql;
        std::vector<std::vector<int>> at;  // each index's place in the statement, or -1
    };
    const Read& readFor(int runners);
    std::vector<QString> m_names;
    std::array<std::optional<Read>, kMaxRunners + 1> m_reads;
};

// A field of the current row as an int (Null or no number as 0).
int IntField(const db::TableCursor& cursor, const QString& name);

}  // namespace ta::output
