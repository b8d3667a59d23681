#pragma once
// The stages of the race card's build, in the order BuildRaceCard runs them.

#include "analysis/history/runner_history.h"
#include "core/lookup/name_lookups.h"
#include "screens/racecard/card_build.h"

#include <optional>
#include <vector>

namespace ta::screens::racecard {

// Shapes the grids for `rows` runner rows and writes their headers and widths.
void ShapeGrids(CardBuild& card, const CardSettings& settings, int rows);
// The chart's series count and row labels for the field size.
void FrameChart(CardBuild& card, const CardSettings& settings, int fieldSize);
// What runner row r shows of its horse's own rows: its 競走馬 row, its マーク馬 rank and
// its owner's and breeder's names; nothing for a runner that did not start.
struct RunnerReads {
    core::HorseRow horse;
    QString rank;
    QVariant owner, breeder;
};
// Each runner's reads, of the runners loaded (none for one without its row): a build reads
// them all before it writes any runner's cells.
std::vector<RunnerReads> ReadRunners(
    const CardSettings& settings,
    const std::vector<std::optional<analysis::RunnerHistorySet>>& histories);
// Runner row r (馬番 r) from its history and its reads: the cells of the six runner grids,
// the runner's values and its past runs.
void FillRunner(CardBuild& card, const CardSettings& settings, int r,
                const analysis::RunnerHistorySet& h, const RunnerReads& reads);
// A runner without its 競走成績 row: its horse number and nothing else.
void FillMissingRunner(CardBuild& card, int r);

}  // namespace ta::screens::racecard
