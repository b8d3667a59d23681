#pragma once
// The jockey and trainer windows' course-and-distance tab and summary figures from their
// lists: the finish statistics of the jockey or trainer member, and the run count, wins,
// three rates and prize total of the header.

#include "screens/profiles/finish_statistics.h"
#include "screens/profiles/person_runs.h"

#include <functional>

namespace ta::screens::profiles {

std::vector<StatsRun> PersonStatsRuns(const std::vector<PersonRun>& runs,
                                      const std::function<int(const QString&)>& venueCode);

struct PersonStatisticsView {
    std::array<grid::CellGrid, 6> countGrids;  // MSFlexGrid1..6
    QString kijyou;                            // ride or run count
    QString katisuu;                           // wins
    QString syouritu, rentairitu, fukusyouritu;
    QString kakutokusyoukin;  // 本賞金 and 付加金 together, thousands of yen
    QString message;          // to show once, when the walk stopped
    bool stopped = false;     // the walk stopped: only message holds anything
};

// For graded-race wins the count and the rates are empty. A walk that stopped on a missing
// race row writes no grid and no figure: the window keeps what it showed, as the horse
// window does.
PersonStatisticsView BuildPersonStatistics(PersonKind kind, int period,
                                           const std::vector<PersonRun>& runs,
                                           const RacePrizeLookup& prizes,
                                           const std::function<int(const QString&)>& venueCode,
                                           const QStringList& venueNames);

}  // namespace ta::screens::profiles
