/*
 * Reads a results file record by record and stores each race. The card fields come first and
 * decide whether the record is taken at all; the result fields then join them on the same pending
 * row, and one update saves both. The running notes follow once the row is saved, and the corner
 * positions they yield stay in shared state after the call.
 */
#include "import/readers/results_race_reader.h"

#include "core/context/context.h"
#include "core/lookup/cursor_lookup.h"
#include "core/schema/fields.h"
#include "core/state/state.h"
#include "import/readers/card_race_reader.h"
#include "import/readers/race_codes.h"
#include "import/readers/running_details.h"
#include "import/readers/service_fields.h"
#include "import/record_file.h"

namespace ta::import {
namespace {

namespace R = core::fields::出馬表;

// In lap order: index 0 is lap 1.
constexpr std::array<db::Field, 18> kLaps = {
    R::ラップタイム1,  R::ラップタイム2,  R::ラップタイム3,  R::ラップタイム4,  R::ラップタイム5,
    R::ラップタイム6,  R::ラップタイム7,  R::ラップタイム8,  R::ラップタイム9,  R::ラップタイム10,
    R::ラップタイム11, R::ラップタイム12, R::ラップタイム13, R::ラップタイム14, R::ラップタイム15,
    R::ラップタイム16, R::ラップタイム17, R::ラップタイム18};

}  // namespace

void StoreRaceResults(const ResultRaceRecord& record, ui::Messages& messages) {
    // Cleared before the early return, so a skipped record does not leave the previous race's
    // positions behind.
    core::CornerPositions = {};
    const std::optional<RaceCardRow> card = RaceCardRowFrom(record.card, messages);
    if (!card) return;
    // The card fields and the result fields in one edit of the row.
    SetRaceCardRow(*card, messages);

    db::TableCursor& races = core::OpenCursor(core::RaceCardTable);
    races.set(R::天候, ConvertWeatherCode(record.weather, messages));
    races.set(R::馬場状態, ConvertGoingCode(record.going, messages));
    SetColumns(races, PayoutColumns(record));
    const int track = races.value(R::トラック).toInt();
    // For tracks from 30 up the record's laps are not written, and the row keeps what it holds.
    if (track < 30) SetColumns(races, LapColumns(record));
    std::array<int, 18> laps{};
    // Taken from the row and not the record, so the pace matches the laps that are stored.
    for (int i = 0; i < 18; ++i) laps[i] = races.value(kLaps[size_t(i)]).toInt();
    races.set(R::ペース, PaceFromLaps(track, laps));
    races.set(R::QRVペース, DigitPlusOne(record.qrvPace));
    SetColumns(races, PrizeColumns(record));
    races.update();

    // A runner count that cannot be read counts as 0.
    const int runners = static_cast<int>(FieldNumber(record.card.runners, kByte).value_or(0));
    core::CornerPositions =
        StoreRunningDetails(record, card->date, card->venue, card->raceNo, runners);
}

ReadResult ImportRaceResults(const ReaderContext& context) {
    RecordFile file(context, kResultRaceRecordLength);
    while (const std::optional<QByteArray> bytes = file.next()) {
        const std::optional<ResultRaceRecord> record = DecodeResultRace(*bytes);
        if (!record) continue;  // the file ends inside this record
        StoreRaceResults(*record, context.messages);
    }
    return file.result();
}

}  // namespace ta::import
