#pragma once
// ImportRaceResults: QRV_SEI1.QD2 into 出馬表 (the race's final card fields, weather, going,
// laps and pace, payouts, prize and added money), レース状態 and アナログ.

#include "import/reader.h"
#include "import/readers/results_race_record.h"

namespace ta::import {

// One race: its card fields as the race-card reader writes them (a new row starts at
// 更新フラグ 0, the re-analysis check runs for race "01"), then its result fields, then its
// running notes. A record that the card rules skip writes nothing.
void StoreRaceResults(const ResultRaceRecord& record, ui::Messages& messages);

// The reader of the kind RaceResults. A short last record is left unread.
ReadResult ImportRaceResults(const ReaderContext& context);

}  // namespace ta::import
