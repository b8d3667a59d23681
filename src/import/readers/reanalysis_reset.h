#pragma once
// A race card or results file that brings the first race of a day on or before days whose
// central races the analysis pass has already analysed puts every central race after that
// day back to be analysed (更新フラグ 0), and drops the jockey rate work rows from that day on.

#include <cstdint>

namespace ta::import {

// Central races (場コード below 11) dated on or after `date` whose 更新フラグ is 1 to 6.
int64_t CountAnalysedFrom(int32_t date);

// 更新フラグ 0 for every central race dated after `date`, whatever it held; 騎手確率ワーク
// rows dated on or after `date` deleted.
void ResetAnalysisAfter(int32_t date);

// What the race readers do for a race record before they write the race's row: for the
// first race of a racecourse's day (race number "01"), reset when analysed races follow.
void ResetAnalysisForFirstRace(int32_t date);

}  // namespace ta::import
