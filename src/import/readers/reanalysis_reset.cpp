/*
 * Finds out whether central races from a date on have been analysed and, if so, clears the later
 * flags in the race database and deletes jockey work rows in the system database.
 */
#include "import/readers/reanalysis_reset.h"

#include "core/context/context.h"

namespace ta::import {

int64_t CountAnalysedFrom(int32_t date) {
    return core::RaceDb
        ->scalar(QStringLiteral("SELECT count(*) AS \"対象外ﾃﾞｰﾀ数\" FROM \"出馬表\" "
                                "WHERE \"日付\" >= ? AND \"更新フラグ\" > 0 "
                                "AND \"更新フラグ\" <= 6 AND \"場コード\" < 11"),
                 {date})
        .toLongLong();
}

void ResetAnalysisAfter(int32_t date) {
    core::RaceDb->exec(QStringLiteral("UPDATE \"出馬表\" SET \"更新フラグ\" = 0 "
                                      "WHERE \"場コード\" < 11 AND \"日付\" > ?"),
                       {date});
    core::SystemDb->exec(QStringLiteral("DELETE FROM \"騎手確率ワーク\" WHERE \"日付\" >= ?"),
                         {date});
}

void ResetAnalysisForFirstRace(int32_t date) {
    // Analysed races on the date itself also trigger the reset, though their own flags stay.
    if (CountAnalysedFrom(date) > 0) ResetAnalysisAfter(date);
}

}  // namespace ta::import
