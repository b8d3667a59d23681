/*
 * Turns each fixed-length race record into one pending cursor row and then writes it. The bytes
 * are decoded, then converted to a RaceCardRow, and SetRaceCardRow finds or adds the race by date,
 * racecourse and race number. The row stays pending on the shared RaceCardTable cursor until an
 * update, which StoreRaceCardRow issues and other callers of SetRaceCardRow must issue themselves.
 */
#include "import/readers/card_race_reader.h"

#include "core/context/context.h"
#include "core/lookup/cursor_lookup.h"
#include "core/schema/fields.h"
#include "import/readers/cursor_fields.h"
#include "import/readers/missing_codes.h"
#include "import/readers/reanalysis_reset.h"
#include "import/record_file.h"

namespace ta::import {
namespace {

namespace C = core::fields::出馬表;

}  // namespace

void SetRaceCardRow(const RaceCardRow& row, ui::Messages& messages) {
    // Before the row is sought: the reset rewrites 出馬表 by SQL.
    if (row.firstOfDay) ResetAnalysisForFirstRace(row.date);

    db::TableCursor& races = core::OpenCursor(core::RaceCardTable);
    if (races.seek({row.date, row.venue, row.raceNo})) {
        races.edit();
    } else {
        races.addNew();
        // Set on new rows only, so importing a card again does not reset the flag of a race
        // already stored.
        races.set(C::更新フラグ, 0);
    }
    races.set(C::日付, row.date);
    SetWhenGiven(races, C::年, row.year);
    races.set(C::月, row.month);
    SetWhenGiven(races, C::出走頭数, row.runners);
    races.set(C::場コード, row.venue);
    AddMissingRaceCode(RaceCodeTable::Venue, row.venue, messages);
    SetWhenGiven(races, C::回次, row.meeting);
    SetWhenGiven(races, C::日次, row.day);
    races.set(C::レースＮＯ, row.raceNo);
    // Fields that are not optional are written even when they are 0, so a course of 0 replaces a
    // stored one. SetWhenGiven is kept for fields where an unreadable value must not erase what is
    // there.
    races.set(C::コース, row.course);
    races.set(C::トラック, row.track);
    AddMissingRaceCode(RaceCodeTable::Track, row.track, messages);
    races.set(C::競走種別, row.raceType);
    AddMissingRaceCode(RaceCodeTable::RaceType, row.raceType, messages);
    races.set(C::競走記号, row.raceSymbol);
    AddMissingRaceCode(RaceCodeTable::RaceSymbol, row.raceSymbol, messages);
    races.set(C::競走条件, row.condition);
    races.set(C::重量種別, row.weightRule);
    SetWhenGiven(races, C::距離, row.distance);
    SetWhenGiven(races, C::特別競走名, row.specialName);
    SetWhenGiven(races, C::競走名略称, row.shortName);
    SetWhenGiven(races, C::第ｎ回, row.ordinal);
    races.set(C::グレード, row.grade);
    SetWhenGiven(races, C::発走時刻, row.startTime);
    SetWhenGiven(races, C::推定タイム_良, row.estimatedGood);
    SetWhenGiven(races, C::推定タイム_不良, row.estimatedBad);
    // From the row as it now stands: a record without a runner count keeps the stored one.
    const QVariant runners = races.value(C::出走頭数);
    // The null test matters because toInt gives 0 for a null, which FieldSizeClass would file
    // under class 1. With a stored count of 14 the class becomes 5.
    if (!runners.isNull()) races.set(C::頭数区分, FieldSizeClass(runners.toInt()));
}

void StoreRaceCardRow(const RaceCardRow& row, ui::Messages& messages) {
    SetRaceCardRow(row, messages);
    // Opening the table again reaches the same cursor, which still holds the pending row, so
    // nothing may move it between the two calls.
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
