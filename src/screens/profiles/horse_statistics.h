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

// What the tab and the chart show. A walk that stopped on a missing race row writes no grid
// and no label and leaves the chart's visibility alone: the window keeps what it showed, and
// the chart takes only the points added before the stop.
struct HorseStatisticsView {
    std::array<grid::CellGrid, 6> countGrids;  // MSFlexGrid1..6
    grid::CellGrid turfBests;                  // MSFlexGrid7
    grid::CellGrid dirtBests;                  // MSFlexGrid8
    std::array<QString, 4> zen;                // overall 1着, 2着, 3着, 着外
    QString honsyoukin;
    QString fukakin;
    std::vector<ChartPoint> chartPoints;  // oldest first
    bool chartVisible = false;
    QString message;       // to show once, when the walk stopped
    bool stopped = false;  // the walk stopped: only chartPoints and message hold anything
};

HorseStatisticsView BuildHorseStatistics(const std::vector<PastRun>& runs, uint8_t useServiceIndex,
                                         const RacePrizeLookup& prizes, const NameCodes& codes,
                                         const QStringList& venueNames);

}  // namespace ta::screens::profiles
