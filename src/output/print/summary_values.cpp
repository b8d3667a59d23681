/*
 * Reads a race's per-horse indices, stored in columns named by an index name with the horse number
 * appended. SummaryIndex and SummaryIndices take them from a cursor already on the row, while
 * SummaryFields runs a narrow SELECT on SystemDb. Both ways give 0 for a missing column and cut
 * values to 16 bits. SummaryFields builds its SQL once per runner count and keeps it, using
 * ResultSummaryTable just to learn which columns exist.
 */
#include "output/print/summary_values.h"

#include "core/context/context.h"
#include "platform/db/database.h"

#include <QStringList>
#include <algorithm>

namespace ta::output {

namespace {

int IndexColumn(const db::TableCursor& summary, const QString& name, int horseNo) {
    return summary.fieldIndex(name + QString::number(horseNo));
}

int16_t IndexAt(const db::TableCursor& summary, int field) {
    if (field < 0) return 0;
    return static_cast<int16_t>(summary.value(field).toInt());
}

}  // namespace

int16_t SummaryIndex(const db::TableCursor& summary, const QString& name, int horseNo) {
    return IndexAt(summary, IndexColumn(summary, name, horseNo));
}

std::vector<int16_t> SummaryIndices(const db::TableCursor& summary, const QString& name,
                                    int runners) {
    std::vector<int16_t> out;
    // A negative count gives an empty list.
    const int n = std::clamp(runners, 0, kMaxRunners);
    out.reserve(static_cast<size_t>(n));
    for (int h = 1; h <= n; ++h) out.push_back(SummaryIndex(summary, name, h));
    return out;
}

SummaryFields::SummaryFields(std::vector<QString> indexNames) : m_names(std::move(indexNames)) {}

const SummaryFields::Read& SummaryFields::readFor(int runners) {
    // The runner count is itself the array index, so it must lie in 0..kMaxRunners; read() clamps
    // it before calling.
    std::optional<Read>& kept = m_reads[size_t(runners)];
    if (kept) return *kept;
    const db::TableCursor& summary = *core::ResultSummaryTable;
    // read() takes these two by position 0 and 1, so a change of order here must be made there
    // too.
    QStringList columns = {db::Database::quoted(QStringLiteral("対象区分1")),
                           db::Database::quoted(QStringLiteral("本紙_レース区分"))};
    Read read;
    for (const QString& name : m_names) {
        std::vector<int>& at = read.at.emplace_back();
        for (int h = 1; h <= runners; ++h) {
            const bool field = IndexColumn(summary, name, h) >= 0;
            // The size before the append is the column's place. With two names, two runners and no
            // field for the second name's horse 2, the places are 2, 3 and 4, -1.
            at.push_back(field ? int(columns.size()) : -1);
            if (field) columns << db::Database::quoted(name + QString::number(h));
        }
    }
    read.sql = QStringLiteral("SELECT ") + columns.join(u", ") +
               QStringLiteral(
                   " FROM \"競走成績まとめ\" WHERE \"日付\" = ?1 AND \"場コード\" = ?2 AND "
                   "\"レースＮＯ\" = ?3 ORDER BY rowid LIMIT 1");
    // Stored once complete; the returned reference stays valid while this object lives, since a
    // filled slot is not replaced.
    return kept.emplace(std::move(read));
}

std::optional<SummaryFields::Row> SummaryFields::read(int32_t date, int venue, int raceNo,
                                                      int runners) {
    const Read& fields = readFor(std::clamp(runners, 0, kMaxRunners));
    auto q = core::SystemDb->query(fields.sql, {date, venue, raceNo});
    // No row is kept apart from a row of zeros.
    if (!q.next()) return std::nullopt;
    Row row;
    row.share = q.value(0).toInt();
    row.mainClass = q.value(1).toInt();
    for (const std::vector<int>& at : fields.at) {
        std::vector<int16_t>& indices = row.indices.emplace_back();
        indices.reserve(at.size());
        for (const int field : at)
            indices.push_back(field < 0 ? int16_t(0)
                                        : static_cast<int16_t>(q.value(field).toInt()));
    }
    return row;
}

int IntField(const db::TableCursor& cursor, const QString& name) {
    return cursor.value(name).toInt();
}

}  // namespace ta::output
