/*
 * Holds the race list's shared state together and answers what its commands ask about the rows. A
 * search's fill is handed over once; after that a re-sort runs the stored statement and values
 * again on the stored connection. The cursor's current row is turned into a ListedRace, which the
 * gates before the race card and the results check, and which the marked-horse check uses to look
 * up each runner.
 */
#include "screens/search/race_list.h"

#include "analysis/race_state.h"
#include "core/context/context.h"
#include "core/lookup/marks.h"
#include "core/lookup/name_lookups.h"
#include "core/schema/fields.h"
#include "core/screens/list_cursor.h"
#include "core/state/state.h"
#include "platform/db/snapshot.h"

#include <algorithm>

namespace ta::screens::search {

QVariantList RaceListParams;

// Statement, values, kind, connection and cursor change together, since ReopenRaceList later
// combines them. The earlier cursor is released before the new one takes its place.
void HandOverRaceList(RaceListFill fill) {
    core::SqlText = fill.query.sql;
    RaceListParams = fill.query.params;
    core::RaceListKind = fill.query.raceListKind();
    core::SearchConnection = std::move(fill.connection);
    core::ReleaseListCursor(core::RaceListRecordset);
    core::RaceListRecordset = std::make_shared<core::ListCursor>(std::move(fill.rows));
}

bool ReopenRaceList(const QString& orderBy) {
    // Without an open connection and a statement there is nothing to run again, so this returns
    // before touching any state.
    if (!core::SearchConnection || !core::SearchConnection->isOpen() || core::SqlText.isEmpty())
        return false;
    // The new rows are opened before the old cursor is released, so an exception from open leaves
    // the list on show as it was.
    auto rows = std::make_shared<db::Snapshot>();
    rows->open(*core::SearchConnection, core::SqlText, RaceListParams, orderBy);
    core::ReleaseListCursor(core::RaceListRecordset);
    core::RaceListRecordset = std::make_shared<core::ListCursor>(std::move(rows));
    return true;
}

// The row carries the racecourse's name and not its code, so the code is looked up from the name.
// The columns read here must keep their names in every layout of the list.
std::optional<ListedRace> CurrentListedRace(const core::ListCursor& list) {
    if (list.bof() || list.eof()) return std::nullopt;
    ListedRace race;
    race.date = list.value(QStringLiteral("日付")).toInt();
    race.venueName = list.value(QStringLiteral("場名")).toString();
    race.venue = core::VenueCodeFromName(race.venueName).toInt();
    race.raceNo = list.value(QStringLiteral("レースＮＯ")).toInt();
    race.runners = list.value(QStringLiteral("出走頭数")).toInt();
    return race;
}

QString RaceCardRefusal(const ListedRace& race) {
    if (!analysis::IsRaceAnalysed(race.date, race.venue, race.raceNo))
        return QStringLiteral("このデータは解析処理を行っていない為、表示できません");
    // Venue code 10 still passes; 11 and above are refused as local racing.
    if (race.venue > 10) return QStringLiteral("地方競馬は表示できません");
    return {};
}

QString ResultsRefusal(const ListedRace& race) {
    if (!analysis::HasRaceResults(race.date, race.venue, race.raceNo))
        return QStringLiteral("成績ﾃﾞｰﾀは入力されていません");
    if (!analysis::IsRaceAnalysed(race.date, race.venue, race.raceNo))
        return QStringLiteral("このデータは解析処理を行っていない為、表示できません");
    return {};
}

// Walks the list's own cursor, so the row that was current before the call is not restored.
QStringList MarkedRunnerLines(core::ListCursor& list) {
    QStringList lines;
    if (list.recordCount() == 0) return lines;
    for (list.moveFirst(); !list.eof(); list.moveNext()) {
        const std::optional<ListedRace> race = CurrentListedRace(list);
        if (!race) break;
        // A field larger than a race can hold is a damaged row, not 255 seeks.
        const int runners = std::clamp(race->runners, 0, 18);
        for (int horseNo = 1; horseNo <= runners; ++horseNo) {
            // The key is date, venue, race and horse number. A number without a result row is
            // skipped, and the later numbers are still tried.
            if (!core::ResultTable->seek({race->date, race->venue, race->raceNo, horseNo}))
                continue;
            const QVariant horse = core::ResultTable->value(core::fields::競走成績::馬コード);
            const QString rank = core::MarkRankFromHorseCode(horse.toInt());
            // An empty rank means that the horse carries no mark.
            if (rank.isEmpty()) continue;
            // Race 11 at 東京 gives "東京11R", then the horse's name, a blank and its rank.
            lines << race->venueName + QString::number(race->raceNo) + QStringLiteral("R") +
                         core::HorseNameFromCode(horse).toString() + QStringLiteral(" ") + rank;
        }
    }
    list.moveFirst();
    return lines;
}

QString MarkedRunnersMessage(const QStringList& lines) {
    if (lines.isEmpty()) return QStringLiteral("マーク馬は出走していません");
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n　が出走しています。");
}

}  // namespace ta::screens::search

namespace ta::screens::search {

// The grid grows with the window, while the buttons and labels keep their distance from the bottom
// and right edges. A window of 10000 x 6000 gives a grid of 9850 x 5000, buttonsTop 5150 and
// closeLeft 8000. At width 7000 heikinLeft is exactly 0; any narrower and it would be negative.
RaceListPlacement PlaceRaceList(int width, int height) {
    RaceListPlacement p;
    if (width < 7000 || height < 5000) return p;
    p.moves = true;
    p.grid = {0, 0, width - 150, height - 1000};
    p.buttonsTop = height - 850;
    p.labelsTop = height - 800;
    p.heikinLeft = width - 7000;
    p.seisekiLeft = width - 5600;
    p.syutubaLeft = width - 3800;
    p.closeLeft = width - 2000;
    return p;
}

}  // namespace ta::screens::search
