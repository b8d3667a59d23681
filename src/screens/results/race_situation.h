#pragma once
// The two grids that complete a race after its finishers: the non-finishers strip
// MSFlexGrid2 and the race-situation lines MSFlexGrid4 (progress, start and interference).

#include "platform/grid/cell_grid.h"
#include "screens/results/race_memo.h"
#include "screens/results/result_rows.h"

#include <vector>

namespace ta::screens::results {

struct NonFinishersGrid {
    grid::CellGrid grid;
    bool shown = false;  // hidden when every runner finished
};

NonFinishersGrid BuildNonFinishersGrid(const std::vector<NonFinisherRow>& rows);

struct RaceSituationGrid {
    grid::CellGrid grid;  // heading and text, one row per line, no empty row
    bool stateRowFound = false;
};

// Reads レース状態 and アナログ for the race; interference is looked up for horse numbers
// 1 to `runners` (出走頭数). A race without its レース状態 row keeps its interference lines.
RaceSituationGrid BuildRaceSituationGrid(const ShownRace& race, int runners);

}  // namespace ta::screens::results
