/*
 * Builds the figures of the horse window from its past runs. The runs are converted to StatsRun
 * and walked once; a visitor collects chart points and best marks during that walk, and the
 * results are then formatted into texts and grids. The runs must come newest first, as the walk
 * starts at the back.
 */
#include "screens/profiles/horse_statistics.h"

#include "core/context/read_snapshot.h"
#include "core/convert/field_value.h"
#include "core/lookup/name_lookups.h"

namespace ta::screens::profiles {
namespace {

// A code that yields no whole number becomes 0, for which VenueRow and GoingRow have no row, so
// the run is left out of that grid alone.
int CodeOf(const QVariant& code) {
    return static_cast<int>(core::WholeNumber(code).value_or(0));
}

}  // namespace

NameCodes CursorNameCodes() {
    return {[](const QString& name) { return CodeOf(core::VenueCodeFromName(name)); },
            [](const QString& name) { return CodeOf(core::GoingCodeFromName(name)); }};
}

// Order and length are kept, so an index from the walk fits both vectors. The final 0 is the field
// size, which the walk does not read for a horse.
std::vector<StatsRun> HorseStatsRuns(const std::vector<PastRun>& runs, const NameCodes& codes) {
    std::vector<StatsRun> out;
    out.reserve(runs.size());
    for (const PastRun& r : runs)
        out.push_back({codes.venue(r.venueName), r.date, r.raceNo, r.finish, r.trackCode,
                       r.distance, codes.going(r.goingName), 0});
    return out;
}

HorseStatisticsView BuildHorseStatistics(const std::vector<PastRun>& runs, uint8_t useServiceIndex,
                                         const RacePrizeLookup& prizes, const NameCodes& codes,
                                         const QStringList& venueNames) {
    // A race-card seek per run and name seeks: each file's lock taken once.
    const core::ReadSnapshot reads;
    DistanceBests bests;
    std::vector<ChartPoint> points;
    const auto visit = [&](size_t i, bool counted) {
        const PastRun& run = runs[i];
        const double index = RunIndex(run, useServiceIndex);
        // The first call comes before the race lookup, so the chart also gets the point of a run
        // whose missing race stops the walk. Points end up oldest first.
        if (!counted) {
            if (index != 0) points.push_back({QString::number(run.date), index});
            return;
        }
        const Surface surface = SurfaceOf(run.trackCode);
        const auto row = surface == Surface::Turf   ? TurfDistanceRow(run.distance)
                         : surface == Surface::Dirt ? DirtDistanceRow(run.distance)
                                                    : std::nullopt;
        // A turf run over 1700 has no row here and sets no best mark, yet it still counts in the
        // distance bands.
        if (!row) return;
        auto& list = surface == Surface::Turf ? bests.turf : bests.dirt;
        TakeBestMark(list[*row], run.time, run.last3f, index);
    };
    // The best marks count every run with a surface, a run without a finish included.
    const std::vector<StatsRun> statsRuns = HorseStatsRuns(runs, codes);
    const WalkOutcome walk = WalkFinishStatistics(StatsMember::Horse, statsRuns, prizes, visit);

    HorseStatisticsView view;
    view.message = walk.message;
    if (!walk.stats) {
        // On a stop the chart points gathered so far are still handed over, while the grids,
        // totals and best marks are left unfilled.
        view.stopped = true;
        view.chartPoints = std::move(points);
        return view;
    }
    view.countGrids = FinishGrids(walk.stats, venueNames);
    const FinishStatistics& s = *walk.stats;
    for (size_t c = 0; c < 4; ++c) view.zen[c] = QString::number(s.overall[c]);
    view.honsyoukin = QString::number(s.prizeTotal);
    view.fukakin = QString::number(s.addedTotal);
    view.turfBests = BestMarksGrid(&bests.turf, kTurfDistances);
    view.dirtBests = BestMarksGrid(&bests.dirt, kDirtDistances);
    // Must be decided before the next line moves the points away.
    view.chartVisible = !points.empty();
    view.chartPoints = std::move(points);
    return view;
}

}  // namespace ta::screens::profiles
