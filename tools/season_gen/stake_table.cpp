/*
 * Looks up each built-in stake rate by its three-part key and adds only those not found, inside
 * one transaction, returning how many it added.
 */
#include "stake_table.h"

#include "maker_files.h"
#include "season_run.h"

#include "core/context/context.h"
#include "platform/db/database.h"

namespace ta::season {

int WriteStakeTable(const QString& dataFolder) {
    const season_run::OpenedDataFolder folder(dataFolder);
    int added = 0;
    {
        // This block ends the cursor first, then the transaction, while `folder` still lives.
        db::Transaction tx(*core::SystemDb);
        db::TableCursor stakes(*core::SystemDb, QStringLiteral("掛率"));
        stakes.setIndex(QStringLiteral("主キー"));
        for (const StakeRate& r : StakeRates()) {
            // A key match is enough to skip: a stored row keeps its own limit and factor even
            // where they differ.
            if (stakes.seek({r.raceKindGroup, r.classGroup, r.rankGroup})) continue;
            stakes.addNew();
            stakes.set(QStringLiteral("競走種別区分"), r.raceKindGroup);
            stakes.set(QStringLiteral("クラス区分"), r.classGroup);
            stakes.set(QStringLiteral("順位区分"), r.rankGroup);
            stakes.set(QStringLiteral("掛率"), r.limit);
            stakes.set(QStringLiteral("掛金額"), r.factor);
            stakes.update();
            ++added;
        }
        tx.commit();
    }
    return added;
}

}  // namespace ta::season
