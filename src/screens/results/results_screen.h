#pragma once
// Everything the results window shows of one race, built in one call without a display:
// the header, the payout, prize and popularity lines, the results grid with its tables, the
// added-time grid with the horse-number list, the non-finishers and the race situation.

#include "screens/results/added_times.h"
#include "screens/results/payout_lines.h"
#include "screens/results/race_header.h"
#include "screens/results/race_memo.h"
#include "screens/results/race_situation.h"
#include "screens/results/result_rows.h"
#include "screens/results/results_grid.h"

#include <cstdint>
#include <vector>

namespace ta::ui {
class Messages;
}

namespace ta::screens::results {

struct ResultsScreen {
    ShownRace race;
    bool hasRaceCard = false;  // the 出馬表 row was found
    RaceHeader header;
    PayoutLines payouts;
    PrizeLines prizes;
    PopularityLine popularity;
    ResultsGrid results;
    std::vector<NonFinisherRow> nonFinishers;
    grid::CellGrid addedTimes;  // MSFlexGrid3
    QStringList horseNumbers;   // the items of umaban
    NonFinishersGrid nonFinishersGrid;
    RaceSituationGrid situation;
};

// A race without its 出馬表 row shows "出馬表データがありません" (the title lookup's) and gets
// an empty header and empty lines; its result rows are still listed. A race without its
// レース状態 row shows "err" and keeps its interference lines.
ResultsScreen BuildResultsScreen(const ShownRace& race, int32_t redHorseCode,
                                 ui::Messages& messages);

}  // namespace ta::screens::results
