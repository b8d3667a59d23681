#include "import/readers/card_race_reader.h"

#include "core/context/context.h"
#include "core/lookup/cursor_lookup.h"
#include "import/readers/cursor_fields.h"
#include "import/readers/missing_codes.h"
#include "import/readers/reanalysis_reset.h"
#include "import/record_file.h"

namespace ta::import {
namespace {

// Field names once, so the cursor finds each by the same text every time.
struct Names {
    QString flag = QStringLiteral("更新フラグ"), date = QStringLiteral("日付"),
            year = QStringLiteral("年"), month = QStringLiteral("月"),
            runners = QStringLiteral("出走頭数"), venue = QStringLiteral("場コード"),
            meeting = QStringLiteral("回次"), day = QStringLiteral("日次"),
            raceNo = QStringLiteral("レースＮＯ"), course = QStringLiteral("コース"),
            track = QStringLiteral("トラック"), raceType = QStringLiteral("競走種別"),
            raceSymbol = QStringLiteral("競走記号"), condition = QStringLiteral("競走条件"),
            weightRule = QStringLiteral("重量種別"), distance = QStringLiteral("距離"),
            specialName = QStringLiteral("特別競走名"), shortName = QStringLiteral("競走名略称"),
            ordinal = QStringLiteral("第ｎ回"), grade = QStringLiteral("グレード"),
            startTime = QStringLiteral("発走時刻"), good = QStringLiteral("推定タイム_良"),
            bad = QStringLiteral("推定タイム_不良"), sizeClass = QStringLiteral("頭数区分");
};
const Names& N() {
    static const Names names;
    return names;
}

}  // namespace

void SetRaceCardRow(const RaceCardRow& row, ui::Messages& messages) {
    // Before the row is sought: the reset rewrites 出馬表 by SQL.
    if (row.firstOfDay) ResetAnalysisForFirstRace(row.date);

    const Names& n = N();
    db::TableCursor& races = core::OpenCursor(core::RaceCardTable);
    if (races.seek({row.date, row.venue, row.raceNo})) {
        races.edit();
    } else {
        races.addNew();
        races.set(n.flag, 0);
    }
    races.set(n.date, row.date);
    SetWhenGiven(races, n.year, row.year);
    races.set(n.month, row.month);
    SetWhenGiven(races, n.runners, row.runners);
    races.set(n.venue, row.venue);
    AddMissingRaceCode(RaceCodeTable::Venue, row.venue, messages);
    SetWhenGiven(races, n.meeting, row.meeting);
    SetWhenGiven(races, n.day, row.day);
    races.set(n.raceNo, row.raceNo);
    races.set(n.course, row.course);
    races.set(n.track, row.track);
    AddMissingRaceCode(RaceCodeTable::Track, row.track, messages);
    races.set(n.raceType, row.raceType);
    AddMissingRaceCode(RaceCodeTable::RaceType, row.raceType, messages);
    races.set(n.raceSymbol, row.raceSymbol);
    AddMissingRaceCode(RaceCodeTable::RaceSymbol, row.raceSymbol, messages);
    races.set(n.condition, row.condition);
    races.set(n.weightRule, row.weightRule);
    SetWhenGiven(races, n.distance, row.distance);
    SetWhenGiven(races, n.specialName, row.specialName);
    SetWhenGiven(races, n.shortName, row.shortName);
    SetWhenGiven(races, n.ordinal, row.ordinal);
    races.set(n.grade, row.grade);
    SetWhenGiven(races, n.startTime, row.startTime);
    SetWhenGiven(races, n.good, row.estimatedGood);
    SetWhenGiven(races, n.bad, row.estimatedBad);
    // From the row as it now stands: a record without a runner count keeps the stored one.
    const QVariant runners = races.value(n.runners);
    if (!runners.isNull()) races.set(n.sizeClass, FieldSizeClass(runners.toInt()));
}

void StoreRaceCardRow(const RaceCardRow& row, ui::Messages& messages) {
    SetRaceCardRow(row, messages);
    core::OpenCursor(core::RaceCardTable).update();
}

ReadResult ImportRaceCard(const ReaderContext& context) {
    RecordFile file(context, kRaceCardRaceLength);
    while (const std::optional<QByteArray> bytes = file.next()) {
        const std::optional<RaceCardRaceRecord> record = DecodeRaceCardRace(*bytes);
        if (!record) continue;  // the file ends inside this record
        if (const std::optional<RaceCardRow> row = RaceCardRowFrom(*record, context.messages))
            StoreRaceCardRow(*row, context.messages);
    }
    return file.result();
}

}  // namespace ta::import
