#include "import/readers/results_race_reader.h"

#include "core/context/context.h"
#include "core/lookup/cursor_lookup.h"
#include "core/state/state.h"
#include "import/readers/card_race_reader.h"
#include "import/readers/race_codes.h"
#include "import/readers/running_details.h"
#include "import/readers/service_fields.h"
#include "import/record_file.h"

namespace ta::import {
namespace {

struct Names {
    QString weather = QStringLiteral("天候"), going = QStringLiteral("馬場状態"),
            track = QStringLiteral("トラック"), pace = QStringLiteral("ペース"),
            qrvPace = QStringLiteral("QRVペース");
    std::array<QString, 18> laps;
    Names() {
        for (int i = 0; i < 18; ++i) laps[i] = QStringLiteral("ラップタイム%1").arg(i + 1);
    }
};
const Names& N() {
    static const Names names;
    return names;
}

}  // namespace

void StoreRaceResults(const ResultRaceRecord& record, ui::Messages& messages) {
    core::CornerPositions = {};
    const std::optional<RaceCardRow> card = RaceCardRowFrom(record.card, messages);
    if (!card) return;
    // The card fields and the result fields in one edit of the row.
    SetRaceCardRow(*card, messages);

    const Names& n = N();
    db::TableCursor& races = core::OpenCursor(core::RaceCardTable);
    races.set(n.weather, ConvertWeatherCode(record.weather, messages));
    races.set(n.going, ConvertGoingCode(record.going, messages));
    SetColumns(races, PayoutColumns(record));
    const int track = races.value(n.track).toInt();
    if (track < 30) SetColumns(races, LapColumns(record));
    std::array<int, 18> laps{};
    for (int i = 0; i < 18; ++i) laps[i] = races.value(n.laps[i]).toInt();
    races.set(n.pace, PaceFromLaps(track, laps));
    races.set(n.qrvPace, DigitPlusOne(record.qrvPace));
    SetColumns(races, PrizeColumns(record));
    races.update();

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
