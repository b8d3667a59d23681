/*
 * Turns the runs of a jockey's or trainer's list into count grids and header figures.
 * PersonStatsRuns replaces each venue name with its code, WalkFinishStatistics totals the result
 * with the help of the prize lookup, and BuildPersonStatistics formats those totals as text.
 */
#include "screens/profiles/person_statistics.h"

#include "core/context/read_snapshot.h"

namespace ta::screens::profiles {

// Keeps the order and number of the runs. The values are matched to StatsRun by position, and most
// are plain integers, so a swapped pair could compile unnoticed.
std::vector<StatsRun> PersonStatsRuns(const std::vector<PersonRun>& runs,
                                      const std::function<int(const QString&)>& venueCode) {
    std::vector<StatsRun> out;
    out.reserve(runs.size());
    for (const PersonRun& r : runs)
        out.push_back({venueCode(r.venueName), r.date, r.raceNo, r.finish, r.trackCode, r.distance,
                       r.goingCode, r.fieldSize});
    return out;
}

PersonStatisticsView BuildPersonStatistics(PersonKind kind, int period,
                                           const std::vector<PersonRun>& runs,
                                           const RacePrizeLookup& prizes,
                                           const std::function<int(const QString&)>& venueCode,
                                           const QStringList& venueNames) {
    // A race-card seek per run and name seeks: each file's lock taken once.
    const core::ReadSnapshot reads;
    const StatsMember member =
        kind == PersonKind::Jockey ? StatsMember::Jockey : StatsMember::Trainer;
    const WalkOutcome walk = WalkFinishStatistics(member, PersonStatsRuns(runs, venueCode), prizes);
    PersonStatisticsView view;
    view.countGrids = FinishGrids(walk.stats, venueNames);
    view.message = walk.message;
    if (!walk.stats) return view;
    const FinishStatistics& s = *walk.stats;
    // A graded-wins list is already filtered to first places, so its win rate would only compare
    // the wins with themselves; these four texts stay empty.
    if (period != kGradedWins) {
        view.kijyou = QString::number(s.runs);
        view.syouritu = RateText(s.wins, s.runs);
        view.rentairitu = RateText(s.top2, s.runs);
        view.fukusyouritu = RateText(s.top3, s.runs);
    }
    // Wins and prize money are filled for graded wins too.
    view.katisuu = QString::number(s.wins);
    view.kakutokusyoukin = QString::number(s.prizeTotal + s.addedTotal);
    return view;
}

}  // namespace ta::screens::profiles
