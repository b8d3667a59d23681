#pragma once
// The horse window's course-and-distance tab and index chart from its past races: the
// finish statistics of the horse member, the distance bests and the chart points, in one
// walk, rebuilt on every switch of the index.

#include "screens/profiles/distance_bests.h"
#include "screens/profiles/finish_statistics.h"
#include "screens/profiles/past_races.h"

#include <functional>

namespace ta::screens::profiles {

// Names to codes; 0 for a name that is not in its table.
struct NameCodes {
    std::function<int(const QString& venueName)> venue;
    std::function<int(const QString& goingName)> going;
};
NameCodes CursorNameCodes();  // VenueCodeFromName and GoingCodeFromName

std::vector<StatsRun> HorseStatsRuns(const std::vector<PastRun>& runs, const NameCodes& codes);

// What the tab and the chart show. After a walk that stopped on a missing race row every
// count, label and best is empty and the chart hidden: nothing of an earlier call stays
// beside the list.
struct HorseStatisticsView {
    std::array<grid::CellGrid, 6> countGrids;  // MSFlexGrid1..6
    grid::CellGrid turfBests;                  // MSFlexGrid7
    grid::CellGrid dirtBests;                  // MSFlexGrid8
    std::array<QString, 4> zen;                // overall 1着, 2着, 3着, 着外
    QString honsyoukin;
    QString fukakin;
    std::vector<ChartPoint> chartPoints;  // oldest first
    bool chartVisible = false;
    QString message;  // to show once, when the walk stopped
};

HorseStatisticsView BuildHorseStatistics(const std::vector<PastRun>& runs, uint8_t useServiceIndex,
                                         const RacePrizeLookup& prizes, const NameCodes& codes,
                                         const QStringList& venueNames);

}  // namespace ta::screens::profiles
