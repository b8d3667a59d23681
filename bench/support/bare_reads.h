#pragma once
// The floor of a history load, for the benchmarks of the loader and the analysis pass: the
// runner's row and its horse's earlier runs in one range read along 馬キー, each joined with
// its race row, every column the caller names read (a load's columns), nothing computed. A
// runner that did not start (異常区分コード 1 to 3, when the columns hold it) has its row read
// alone.

#include "core/context/context.h"
#include "platform/db/database.h"

#include <benchmark/benchmark.h>
#include <QString>
#include <QVariant>
#include <cstdint>

namespace ta::bench {

class BareRunReads {
public:
    // `columns`: the SELECT … FROM 競走成績 AS r LEFT JOIN 出馬表 AS c … part, r."馬コード"
    // among the columns.
    explicit BareRunReads(const QString& columns)
        : m_own(columns + QStringLiteral("WHERE r.\"日付\" = ?1 AND r.\"場コード\" = ?2 AND "
                                         "r.\"レースＮＯ\" = ?3 AND r.\"馬番\" = ?4")),
          m_earlier(columns + QStringLiteral("WHERE r.\"馬コード\" = ?1 AND r.\"日付\" < ?2 "
                                             "ORDER BY r.\"日付\" DESC, r.rowid LIMIT 10")) {}

    // `horseColumn`: r."馬コード" among the columns, by its place or its name. Returns the
    // runner's horse code (null when the runner has no row).
    template <typename Column>
    QVariant read(int32_t date, int venue, int raceNo, int horseNo,
                  const Column& horseColumn) const {
        QVariant horse;
        {
            auto q = core::RaceDb->query(m_own, {date, venue, raceNo, horseNo});
            if (q.next()) {
                readAll(q);
                horse = q.value(horseColumn);
                // A runner that did not start has no history read, as the loads read none.
                if (m_abnormalityAt == kUnresolved)
                    m_abnormalityAt = q.columnIndex(QStringLiteral("異常区分コード"));
                if (m_abnormalityAt >= 0) {
                    const int abnormality = q.value(m_abnormalityAt).toInt();
                    if (abnormality >= 1 && abnormality <= 3) return horse;
                }
            }
        }
        auto q = core::RaceDb->query(m_earlier, {horse, date});
        while (q.next()) readAll(q);
        return horse;
    }

private:
    static void readAll(db::Statement& q) {
        for (int f = 0; f < q.columnCount(); ++f) benchmark::DoNotOptimize(q.value(f));
    }

    static constexpr int kUnresolved = -2;
    QString m_own;
    QString m_earlier;
    mutable int m_abnormalityAt = kUnresolved;  // -1: the columns have none
};

}  // namespace ta::bench
