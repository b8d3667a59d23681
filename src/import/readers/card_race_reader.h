#pragma once
// ImportRaceCard: QRV_DEN1.QD2 into 出馬表, one row per race, with the re-analysis check for
// the first race of a day and the codes that the code tables lack added on the way.

#include "import/reader.h"
#include "import/readers/card_race_record.h"

namespace ta::import {

// Writes one race's card fields through RaceCardTable: a new row starts at 更新フラグ 0, an
// existing one keeps its flag, its result fields and every field the row leaves unwritten.
void StoreRaceCardRow(const RaceCardRow& row, ui::Messages& messages);
// The same without the update: the row is left pending on RaceCardTable, so that a caller
// adds its own fields and writes the row once.
void SetRaceCardRow(const RaceCardRow& row, ui::Messages& messages);

// The reader of the kind RaceCard. Records that are skipped (see RaceCardRowFrom, and a
// short last record) leave nothing behind; the file is read to its end.
ReadResult ImportRaceCard(const ReaderContext& context);

}  // namespace ta::import
