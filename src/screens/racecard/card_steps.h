#pragma once
// The stages of the race card's build, in the order BuildRaceCard runs them.

#include "analysis/history/runner_history.h"
#include "screens/racecard/card_build.h"

namespace ta::screens::racecard {

// Shapes the grids for `rows` runner rows and writes their headers and widths.
void ShapeGrids(CardBuild& card, const CardSettings& settings, int rows);
// The chart's series count and row labels for the field size.
void FrameChart(CardBuild& card, const CardSettings& settings, int fieldSize);
// Runner row r (馬番 r) from its history: the cells of the six runner grids, the runner's
// values and its past runs.
void FillRunner(CardBuild& card, const CardSettings& settings, int r,
                const analysis::RunnerHistorySet& h);
// A runner without its 競走成績 row: its horse number and nothing else.
void FillMissingRunner(CardBuild& card, int r);

}  // namespace ta::screens::racecard
