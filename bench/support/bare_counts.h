#pragma once
// The floor of the statistics screen's thirteen count tables: one pass over the listed rows
// (already fetched), each run's thirteen grouping fields counted by value, nothing else.
// The list holds the names of the racecourse, the track, the race condition and the running
// style where the tables group by their codes, and the day where one groups by month; each
// of those is counted by what the list holds.

#include "platform/db/snapshot.h"

#include <QHash>
#include <QString>
#include <array>
#include <stdexcept>

namespace ta::bench {

// `columnOf(name)` gives a column's place (-1 when absent), `at(row, column)` its value.
template <class ColumnOf, class At>
long long BareCountScan(int rowCount, const ColumnOf& columnOf, const At& at) {
    static const char* const kFields[] = {
        "確定着順", "場名", "日付", "ﾄﾗｯｸ", "競走条件",   "距離",        "単勝人気",
        "ﾀｲﾑ",      "脚質", "枠番", "馬番", "騎手コード", "調教師コード"};
    constexpr size_t kCount = sizeof kFields / sizeof *kFields;
    std::array<int, kCount> columns{};
    for (size_t f = 0; f < kCount; ++f) {
        columns[f] = columnOf(QString::fromUtf8(kFields[f]));
        if (columns[f] < 0) throw std::runtime_error("the list has no such column");
    }
    std::array<QHash<qint64, int>, kCount> numbers;
    std::array<QHash<QString, int>, kCount> texts;
    for (int r = 0; r < rowCount; ++r) {
        for (size_t f = 0; f < kCount; ++f) {
            const QVariant& v = at(r, columns[f]);
            if (v.typeId() == QMetaType::QString)
                ++texts[f][v.toString()];
            else if (f == 2)
                ++numbers[f][v.toLongLong() / 100 % 100];  // the month of the day
            else
                ++numbers[f][v.toLongLong()];
        }
    }
    long long groups = 0;
    for (size_t f = 0; f < kCount; ++f) groups += numbers[f].size() + texts[f].size();
    return groups;
}

inline long long BareCountScan(const db::Snapshot& rows) {
    return BareCountScan(
        rows.recordCount(), [&](const QString& name) { return rows.columnIndex(name); },
        [&](int r, int c) -> const QVariant& { return rows.at(r, c); });
}

}  // namespace ta::bench
