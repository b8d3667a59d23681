#include "output/print/summary_values.h"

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
    const int n = std::clamp(runners, 0, kMaxRunners);
    out.reserve(static_cast<size_t>(n));
    for (int h = 1; h <= n; ++h) out.push_back(SummaryIndex(summary, name, h));
    return out;
}

SummaryIndexColumns::SummaryIndexColumns(QString name) : m_name(std::move(name)) {
    m_columns.fill(kUnresolved);
}

std::vector<int16_t> SummaryIndexColumns::read(const db::TableCursor& summary, int runners) {
    std::vector<int16_t> out;
    const int n = std::clamp(runners, 0, kMaxRunners);
    out.reserve(static_cast<size_t>(n));
    for (int h = 1; h <= n; ++h) {
        int& field = m_columns[size_t(h - 1)];
        if (field == kUnresolved) field = IndexColumn(summary, m_name, h);
        out.push_back(IndexAt(summary, field));
    }
    return out;
}

int IntField(const db::TableCursor& cursor, const QString& name) {
    return cursor.value(name).toInt();
}

}  // namespace ta::output
