/*
 * Sorts a career's finishes into counts per track, distance band, going and venue, adds up the
 * prize money, and turns the result into six grids. WalkFinishStatistics takes its limits from
 * RulesOf, gets each race through the lookup it is given, and places the run with the small
 * classifiers; an empty result from one of those leaves the run out of that table only.
 * FinishGrids uses the classifiers' numbers as row positions, so headings and classifiers must
 * change together.
 */
#include "screens/profiles/finish_statistics.h"

#include "core/context/context.h"
#include "core/context/read_snapshot.h"
#include "core/convert/field_value.h"
#include "core/lookup/name_lookups.h"
#include "platform/text/text.h"

#include <climits>

namespace ta::screens::profiles {
namespace {

// Reads the row RaceCardTable currently stands on, so a successful seek must come first. The field
// name is joined from series and number, 本賞金 and 3 giving 本賞金3; a value that is not a number
// counts as 0.
double PrizeField(const char* series, int n) {
    const QVariant v = core::RaceCardTable->value(QString::fromUtf8(series) + QString::number(n));
    bool ok = false;
    const double d = v.toDouble(&ok);
    return v.isNull() || !ok ? 0.0 : d;
}

// The index is not checked: finishClass must be 0 to 3, as FinishClass delivers it.
void Add(ClassCounts& counts, int finishClass) {
    ++counts[static_cast<size_t>(finishClass)];
}

const QStringList kClassHeadings = {QStringLiteral("１着"), QStringLiteral("２着"),
                                    QStringLiteral("３着"), QStringLiteral("着外")};

// When counts are given, rowHeadings may have at most N entries, because each heading's row
// indexes the array unchecked.
template <size_t N>
grid::CellGrid CountGrid(const QStringList& rowHeadings, const std::array<ClassCounts, N>* counts,
                         int firstWidth) {
    grid::CellGrid g(static_cast<int>(rowHeadings.size()) + 1, 5);
    g.setFixedRows(1);
    g.setFixedCols(1);
    for (int c = 0; c < 4; ++c) g.setText(0, c + 1, kClassHeadings[c]);
    for (int r = 0; r < rowHeadings.size(); ++r) {
        g.setText(r + 1, 0, rowHeadings[r]);
        if (!counts) continue;
        for (int c = 0; c < 4; ++c)
            g.setText(r + 1, c + 1,
                      QString::number((*counts)[static_cast<size_t>(r)][static_cast<size_t>(c)]));
    }
    const int widths[] = {firstWidth, 400, 400, 400, 450};
    for (int c = 0; c < 5; ++c) g.setColWidth(c, widths[c]);
    return g;
}

}  // namespace

// A horse needs the race row just for finishes 1 to 5, so a missing race does not matter for an
// 8th place. A jockey needs it for every run, since the win payout decides whether the run counts
// at all. A trainer's runs are counted without it, and it is sought for finishes 1 to 6.
MemberRules RulesOf(StatsMember member) {
    switch (member) {
        case StatsMember::Horse:
            return {1, 5, 5, false, false};
        case StatsMember::Jockey:
            return {INT_MIN, INT_MAX, 6, false, true};
        case StatsMember::Trainer:
            return {1, 6, 6, true, false};
    }
    return {};
}

RacePrizeLookup RaceCardPrizes() {
    // Captures nothing and uses the global table at call time, so it can be kept, but each call
    // moves the RaceCardTable cursor.
    return [](int32_t date, int venueCode, int raceNo) -> std::optional<RacePrizes> {
        if (!core::RaceCardTable->seek({date, venueCode, raceNo})) return std::nullopt;
        RacePrizes p;
        for (int n = 1; n <= 6; ++n) p.prize[static_cast<size_t>(n - 1)] = PrizeField("本賞金", n);
        for (int n = 1; n <= 4; ++n) p.added[static_cast<size_t>(n - 1)] = PrizeField("付加金", n);
        p.winPayout = PrizeField("単勝", 1);
        return p;
    };
}

// 1 gives 0, 3 gives 2, and both 4 and 18 give 3. Zero and negative finishes have no class.
std::optional<int> FinishClass(int finish) {
    if (finish <= 0) return std::nullopt;
    return finish >= 4 ? 3 : finish - 1;
}

// Codes below 10, 25 to 28 and 30 to 50 belong to no category.
std::optional<int> TrackCategory(int trackCode) {
    if (trackCode >= 11 && trackCode <= 16) return 0;
    if (trackCode >= 17 && trackCode <= 22) return 1;
    if (trackCode == 10) return 2;
    if (trackCode == 23) return 3;
    if (trackCode == 24) return 4;
    if (trackCode == 29) return 5;
    if (trackCode >= 51) return 6;
    return std::nullopt;
}

// Coarser than TrackCategory: a run with code 29, or 51 and up, is counted under its track but in
// no distance or going grid.
Surface SurfaceOf(int trackCode) {
    if (trackCode <= 22) return Surface::Turf;
    if (trackCode == 23 || trackCode == 24) return Surface::Dirt;
    return Surface::None;
}

// The upper limits are inclusive: 1600 is band 1, 1601 is band 2, and 2201 already falls in band
// 4.
int DistanceBand(int distance) {
    if (distance <= 1400) return 0;
    if (distance <= 1600) return 1;
    if (distance <= 1800) return 2;
    if (distance <= 2200) return 3;
    return 4;
}

std::optional<int> GoingRow(int goingCode) {
    if (goingCode >= 1 && goingCode <= 4) return goingCode - 1;
    return std::nullopt;
}

std::optional<int> VenueRow(int venueCode) {
    if (venueCode >= 1 && venueCode <= 10) return venueCode - 1;
    return std::nullopt;
}

WalkOutcome WalkFinishStatistics(StatsMember member, const std::vector<StatsRun>& newestFirst,
                                 const RacePrizeLookup& prizes, const RunVisitor& visit) {
    const MemberRules rules = RulesOf(member);
    FinishStatistics s;
    // Counts down from the end to reach the oldest run first. The test comes before the decrement
    // takes effect in the body, so an empty list is skipped and the unsigned index never wraps
    // inside the loop.
    for (size_t i = newestFirst.size(); i-- > 0;) {
        const StatsRun& run = newestFirst[i];
        if (visit) visit(i, false);
        if (rules.countEveryRun) ++s.runs;
        if (run.finish >= rules.seekFirst && run.finish <= rules.seekLast) {
            const auto race = prizes(run.date, run.venueCode, run.raceNo);
            // One missing race discards everything counted so far. The visitor has then seen this
            // run with counted false, but never with true.
            if (!race) return {std::nullopt, kRaceCardMissingMessage};
            if (rules.countPaidRuns && race->winPayout > 0) ++s.runs;
            // prizePlaces is at most 6, which keeps the index inside the prize array.
            if (run.finish >= 1 && run.finish <= rules.prizePlaces) {
                // The totals are whole thousands, as the old 32-bit total was after each add.
                s.prizeTotal =
                    text::roundHalfEven(static_cast<double>(s.prizeTotal) +
                                        race->prize[static_cast<size_t>(run.finish - 1)]);
                // Added money exists for four places only, so finishes 5 and 6 must not reach this
                // index.
                if (run.finish <= 4)
                    s.addedTotal =
                        text::roundHalfEven(static_cast<double>(s.addedTotal) +
                                            race->added[static_cast<size_t>(run.finish - 1)]);
                if (member != StatsMember::Horse) {
                    if (run.finish == 1) ++s.wins;
                    if (run.finish <= 2) ++s.top2;
                    // Third place counts from eight runners upwards: third of 8 adds to top3,
                    // third of 7 does not.
                    if (run.finish <= (run.fieldSize >= 8 ? 3 : 2)) ++s.top3;
                }
            }
        }
        // A run without a finishing position enters no table, though it may already have been
        // added to runs above.
        const auto finishClass = FinishClass(run.finish);
        if (finishClass) {
            Add(s.overall, *finishClass);
            if (const auto track = TrackCategory(run.trackCode))
                Add(s.tracks[static_cast<size_t>(*track)], *finishClass);
            const size_t band = static_cast<size_t>(DistanceBand(run.distance));
            const auto going = GoingRow(run.goingCode);
            const Surface surface = SurfaceOf(run.trackCode);
            if (surface == Surface::Turf) {
                Add(s.turfDistance[band], *finishClass);
                if (going) Add(s.turfGoing[static_cast<size_t>(*going)], *finishClass);
            } else if (surface == Surface::Dirt) {
                Add(s.dirtDistance[band], *finishClass);
                if (going) Add(s.dirtGoing[static_cast<size_t>(*going)], *finishClass);
            }
        }
        // Called for runs without a finish class too, so a visitor can gather values from them.
        if (visit) visit(i, true);
        if (finishClass)
            if (const auto venue = VenueRow(run.venueCode))
                Add(s.venues[static_cast<size_t>(*venue)], *finishClass);
    }
    return {s, {}};
}

std::array<grid::CellGrid, 6> FinishGrids(const std::optional<FinishStatistics>& stats,
                                          const QStringList& venueNames) {
    // The order is that of TrackCategory's results: 芝左 is 0, 障害 is 6.
    const QStringList tracks = {QStringLiteral("芝左"), QStringLiteral("芝右"),
                                QStringLiteral("芝直"), QStringLiteral("ダ左"),
                                QStringLiteral("ダ右"), QStringLiteral("ダ直"),
                                QStringLiteral("障害")};
    const QStringList bands = {QStringLiteral("～1400"), QStringLiteral("～1600"),
                               QStringLiteral("～1800"), QStringLiteral("～2200"),
                               QStringLiteral("2300～")};
    const QStringList goings = {QStringLiteral("良"), QStringLiteral("やや重"),
                                QStringLiteral("重"), QStringLiteral("不良")};
    const FinishStatistics* s = stats ? &*stats : nullptr;
    return {CountGrid(tracks, s ? &s->tracks : nullptr, 450),
            CountGrid(bands, s ? &s->turfDistance : nullptr, 650),
            CountGrid(bands, s ? &s->dirtDistance : nullptr, 650),
            CountGrid(goings, s ? &s->turfGoing : nullptr, 650),
            CountGrid(goings, s ? &s->dirtGoing : nullptr, 650),
            CountGrid(venueNames, s ? &s->venues : nullptr, 450)};
}

QStringList CentralVenueNames() {
    // Read as the statistics' argument, before their own snapshot: the ten seeks lock once.
    const core::ReadSnapshot reads;
    QStringList names;
    // Codes ascend from 1 so that each name lands on the row VenueRow gives its code.
    for (int code = 1; code <= 10; ++code) names << core::FieldText(core::VenueNameFromCode(code));
    return names;
}

// Cuts to tenths of a percent and does not round: 2 of 3 is 666.67 per mille, kept as 666 and
// shown as "66.6%". The early return also avoids dividing by zero runs, and trimmed() drops the
// blank that str puts in the sign's place.
QString RateText(uint32_t count, uint32_t runs) {
    if (count == 0 || runs == 0) return QStringLiteral("0");
    const auto permille = static_cast<int64_t>(static_cast<double>(count) / runs * 1000);
    return text::str(static_cast<double>(permille) / 10).trimmed() + u'%';
}

}  // namespace ta::screens::profiles
