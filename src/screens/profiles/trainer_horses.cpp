/*
 * Fills the shared horse list with one trainer's horses and asks the start-up's hook to show it.
 * The query, its parameter, the connection and the cursor are handed over through globals of core,
 * so they must all be in place before the hook runs.
 */
#include "screens/profiles/trainer_horses.h"

#include "core/context/context.h"
#include "core/screens/list_cursor.h"
#include "core/state/state.h"
#include "platform/db/snapshot.h"

namespace ta::screens::profiles {

// The code stays a bound parameter, and the sort column is given separately when the rows are
// opened.
const QString& TrainerHorsesSql() {
    // Inner joins: a horse whose code tables or whose trainer's 東西 lack its row is not
    // listed, as in every horse list.
    static const QString sql = QStringLiteral(
        "SELECT 競走馬.馬名 AS \"競走馬\", 競走馬.生年月日 AS \"生年月日\", "
        "馬記号.馬記号 AS \"馬記号\", 品種.品種 AS \"品種\", 性別.性別 AS \"性別\", "
        "毛色.毛色 AS \"毛色\", 東西.東西 AS \"所属\", 調教師.調教師名 AS \"調教師\", "
        "産地.産地 AS \"産地\", 馬主.馬主 AS \"馬主\", 調教師.調教師コード AS \"調教師コード\", "
        "競走馬.馬コード AS \"馬コード\" "
        "FROM 競走馬 "
        "INNER JOIN 性別 ON 競走馬.性別コード = 性別.性別コード "
        "INNER JOIN 品種 ON 競走馬.品種コード = 品種.品種コード "
        "INNER JOIN 毛色 ON 競走馬.毛色コード = 毛色.毛色コード "
        "INNER JOIN 馬記号 ON 競走馬.馬記号コード = 馬記号.馬記号コード "
        "INNER JOIN 調教師 ON 競走馬.調教師コード = 調教師.調教師コード "
        "INNER JOIN 東西 ON 調教師.東西コード = 東西.東西コード "
        "INNER JOIN 馬主 ON 競走馬.馬主コード = 馬主.馬主コード "
        "INNER JOIN 産地 ON 競走馬.産地コード = 産地.産地コード "
        "WHERE 競走馬.調教師コード = ?");
    return sql;
}

CommandOutcome OpenTrainerHorses(int32_t trainerCode) {
    // Closed before the shared recordset under it is released and replaced.
    if (ProfileWindowOpeners.closeHorseList) ProfileWindowOpeners.closeHorseList();
    core::HorseListSql = TrainerHorsesSql();
    core::HorseListParams = {trainerCode};
    core::SearchConnection = core::AdoConnectionString.open();
    auto rows = std::make_shared<db::Snapshot>();
    rows->open(*core::SearchConnection, core::HorseListSql, core::HorseListParams,
               QStringLiteral("競走馬.馬名"));
    // Counted now because the move below leaves rows null.
    const bool empty = rows->recordCount() == 0;
    core::ReleaseListCursor(core::HorseListRecordset);
    core::HorseListRecordset = std::make_shared<core::ListCursor>(std::move(rows));
    // With no match the list stays closed, but the globals already hold the new, empty result.
    if (empty) return {kNoHorsesMessage};
    if (ProfileWindowOpeners.horseList) ProfileWindowOpeners.horseList();
    return {};
}

}  // namespace ta::screens::profiles
