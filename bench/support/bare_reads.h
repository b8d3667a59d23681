#pragma once
// The floor of a history load, for the benchmarks of the loader and the analysis pass: the
// runner's row and its horse's earlier runs in one range read along 馬キー, each joined with
// its race row, every column the caller names read (a load's columns), nothing computed.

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

    QString m_own;
    QString m_earlier;
};

}  // namespace ta::bench
