#pragma once
// The training tab (調教タイム): up to three `調教状態` records per runner, stacked as lines in
// the runner's cells of columns 3 … 12.

#include "core/schema/fields.h"
#include "platform/grid/cell_grid.h"
#include "screens/racecard/card_build.h"
#include "screens/racecard/tabs/field_row.h"

#include <functional>
#include <optional>

namespace ta::screens::racecard {

using TrainingRecord = FieldRow<core::fields::調教状態::kFields>;
// The record (調教番号 1 … 3) of a runner by 馬番; null when missing. A record stays valid
// while the function lives: a tab reads it where it stands.
using TrainingRecords = std::function<const TrainingRecord*(int horseNo, int number)>;

// The lap text of one record: 8F … 3F each followed by "-", then 1F; a 6F that is not a
// number starts the text again with itself and a blank.
QString TrainingLapText(const TrainingRecord& record);

// Writes the headings, widths and cells of columns 3 … 12 for runners 1 … runnerCount.
void FillTraining(grid::CellGrid& grid, int runnerCount, const TrainingRecords& records);

// The records of the race from `調教状態`, read in one query when first asked.
TrainingRecords TrainingRecordsOf(const RaceKey& race);

}  // namespace ta::screens::racecard
