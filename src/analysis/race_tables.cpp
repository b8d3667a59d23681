#include "analysis/race_state.h"

#include "core/context/context.h"
#include "core/lookup/name_lookups.h"
#include "core/schema/fields.h"
#include "platform/ui/messages.h"

namespace ta::analysis {

namespace {

namespace R = core::fields::出馬表;

bool paid(const QVariant& winPayout) {
    return !winPayout.isNull() && winPayout.toLongLong() != 0;
}

// The race deletion hands out new race-card and result cursors however it ends.
struct ReopenRaceCursorsOnExit {
    ~ReopenRaceCursorsOnExit() { core::ReopenRaceCursors(); }
};

}  // namespace

bool IsRaceAnalysed(int32_t date, int venueCode, int raceNo) {
    // The flag alone, by a statement of its own: 前/次 asks it at every step, outside any
    // snapshot, where a seek would read the whole wide row. The first row of the key, as a
    // seek finds it.
    static const QString sql = QStringLiteral(
        "SELECT \"更新フラグ\" FROM \"出馬表\" WHERE \"日付\" = ?1 AND \"場コード\" = ?2 AND "
        "\"レースＮＯ\" = ?3 ORDER BY rowid LIMIT 1");
    auto q = core::RaceDb->query(sql, {date, venueCode, raceNo});
    return q.next() && IsAnalysedFlag(q.value(0));
}

bool HasRaceResults(int32_t date, int venueCode, int raceNo) {
    db::TableCursor& races = *core::RaceCardTable;
    if (!races.seek({date, venueCode, raceNo})) return false;
    const QVariant payout = races.value(R::単勝1);
    const bool summary = paid(payout) && core::ResultSummaryTable->seek({date, venueCode, raceNo});
    return ResultsShowable(payout, venueCode, summary);
}

void DeleteRace(int32_t date, int venueCode, int raceNo, ui::Messages& messages) {
    db::TableCursor& races = *core::RaceCardTable;
    if (!races.seek({date, venueCode, raceNo})) return;
    if (paid(races.value(R::単勝1))) {
        messages.show(QStringLiteral("成績データが読み込まれている為、削除出来ません"));
        return;
    }
    const QString question =
        DeleteRaceQuestion(date, core::VenueNameFromCode(venueCode).toString(), raceNo);
    const ReopenRaceCursorsOnExit reopen;
    if (messages.show(question, ui::Buttons::YesNo) != ui::Answer::Yes) return;

    const ui::BusyCursor busy(messages);
    db::Database& raceDb = *core::RaceDb;
    const QVariantList key{date, venueCode, raceNo};
    db::Transaction transaction(raceDb);
    raceDb.exec(QStringLiteral("DELETE FROM \"出馬表\" WHERE \"日付\" = ?1 AND \"場コード\" = ?2 "
                               "AND \"レースＮＯ\" = ?3"),
                key);
    raceDb.exec(QStringLiteral("DELETE FROM \"競走成績\" WHERE \"日付\" = ?1 AND \"場コード\" = ?2 "
                               "AND \"レースＮＯ\" = ?3"),
                key);
    transaction.commit();
}

}  // namespace ta::analysis
