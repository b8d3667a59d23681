#pragma once
// The running notes of a results race: its progress lines and start situations into
// レース状態, and, with システム区分 1, each horse's place in the passing orders into アナログ.

#include "import/readers/corner_order.h"
#include "import/readers/results_race_record.h"

#include <cstdint>

namespace ta::import {

// After the race's 出馬表 row is stored. `runners` is the record's number of runners (0 when
// it is none); horse numbers above 18 get no アナログ row. Blank notes keep what is stored.
// Gives each horse's place in the passing orders (all 0 unless SystemKind is 1).
CornerMatrix StoreRunningDetails(const ResultRaceRecord& record, int32_t date, uint8_t venueCode,
                                 uint8_t raceNo, int runners);

}  // namespace ta::import
