#include "output/print/summary_values.h"

#include <algorithm>

namespace ta::output {

int16_t SummaryIndex(const db::TableCursor& summary, const QString& name, int horseNo) {
    const int field = summary.fieldIndex(name + QString::number(horseNo));
    if (field < 0) return 0;
    return static_cast<int16_t>(summary.value(field).toInt());
}

std::vector<int16_t> SummaryIndices(const db::TableCursor& summary, const QString& name,
                                    int runners) {
    std::vector<int16_t> out;
    const int n = std::clamp(runners, 0, kMaxRunners);
    out.reserve(static_cast<size_t>(n));
    for (int h = 1; h <= n; ++h) out.push_back(SummaryIndex(summary, name, h));
    return out;
}

int IntField(const db::TableCursor& cursor, const QString& name) {
    return cursor.value(name).toInt();
}

}  // namespace ta::output
