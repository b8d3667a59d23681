// The finish-statistics walk, the distance bests and the chart points, on runs made by a
// small generator and a race-prize lookup in memory.

#include "screens/profiles/finish_statistics.h"
#include "screens/profiles/horse_statistics.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

using namespace ta::screens::profiles;

namespace {

// Builds a run with a fixed race and horse number. The times and both indexes are left as PastRun
// sets them, so a test about bests or chart points has to fill them in itself.
PastRun MakeRun(int32_t date, int finish, int track, int distance,
                QString going = QStringLiteral("良"), QString venue = QStringLiteral("東京")) {
    PastRun r;
    r.venueName = std::move(venue);
    r.date = date;
    r.raceNo = 11;
    r.finish = finish;
    r.trackCode = track;
    r.distance = distance;
    r.goingName = std::move(going);
    r.horseNo = 3;
    return r;
}

// Turns the names in a run into the codes the statistics count by, the venue function first, then
// the going. 大井 gets 44, beyond the ten venue rows, so a run there has a code but no row.
NameCodes Codes() {
    return {[](const QString& v) { return v == u"東京"   ? 5
                                          : v == u"大井" ? 44
                                                         : 0; },
            [](const QString& g) {
                // The list order gives the codes 1 to 4. An unknown going makes indexOf return −1,
                // which the added 1 turns into 0, the code for which GoingRow has no row.
                const QStringList names = {QStringLiteral("良"), QStringLiteral("やや重"),
                                           QStringLiteral("重"), QStringLiteral("不良")};
                return static_cast<int>(names.indexOf(g)) + 1;
            }};
}

// Every race pays 本賞金n = 1000 × n + 0.5 and 付加金n = 10 × n; `missing` has no row.
struct Prizes {
    // Dates whose race is to be absent; the race number and venue play no part in the match.
    std::set<int32_t> missing;
    // Counts the races asked for, which shows how far a walk got. It is mutable because lookup()
    // is const and most tests hold their Prizes as const.
    mutable int calls = 0;
    RacePrizeLookup lookup() const {
        // The returned function captures this, so the Prizes object must outlive each use of it,
        // and the calls of all its lookups add up in one counter.
        return [this](int32_t date, int, int) -> std::optional<RacePrizes> {
            ++calls;
            if (missing.count(date)) return std::nullopt;
            RacePrizes p;
            // Place n lies at index n − 1. The half is on the first prize alone, giving 1000.5,
            // 2000, 3000 and so on, which lets the tests see how a total is rounded.
            for (int n = 1; n <= 6; ++n) p.prize[size_t(n - 1)] = 1000 * n + (n == 1 ? 0.5 : 0);
            // Added money stops at the fourth place, while prizes go on to the sixth.
            for (int n = 1; n <= 4; ++n) p.added[size_t(n - 1)] = 10 * n;
            p.winPayout = date % 2 ? 0 : 150;
            return p;
        };
    }
};

// The position plus 1 is the venue code and also the grid row: 東京 is fifth, matching the 5 that
// Codes() returns, and 小倉 fills row 10.
const QStringList kVenues = {QStringLiteral("札幌"), QStringLiteral("函館"), QStringLiteral("福島"),
                             QStringLiteral("新潟"), QStringLiteral("東京"), QStringLiteral("中山"),
                             QStringLiteral("中京"), QStringLiteral("京都"), QStringLiteral("阪神"),
                             QStringLiteral("小倉")};

// Runs are expected newest first. The service selects the index shown: with 0 the tests below see
// tfmIndex, with 1 qrvIndex.
HorseStatisticsView Build(const std::vector<PastRun>& runs, const Prizes& prizes,
                          uint8_t service = 0) {
    return BuildHorseStatistics(runs, service, prizes.lookup(), Codes(), kVenues);
}

// Row 0 holds the headings and column 0 the row labels, so counts and bests start at 1, 1.
QString Cell(const ta::grid::CellGrid& g, int row, int col) {
    return g.text(row, col);
}

}  // namespace

// The functions here give zero-based results, while the grids put a heading first: category 0 is
// shown in row 1.
TEST(FinishStatistics, ClassifiesTracksSurfacesBandsAndFinishes) {
    struct Case {
        int track;
        std::optional<int> category;
        Surface surface;
    };
    // Category and surface are decided separately. Track 29 has a category but no surface, track 5
    // is turf without a category, and 26 has neither.
    const Case cases[] = {{10, 2, Surface::Turf},  {11, 0, Surface::Turf}, {16, 0, Surface::Turf},
                          {17, 1, Surface::Turf},  {22, 1, Surface::Turf}, {23, 3, Surface::Dirt},
                          {24, 4, Surface::Dirt},  {29, 5, Surface::None}, {26, {}, Surface::None},
                          {40, {}, Surface::None}, {51, 6, Surface::None}, {52, 6, Surface::None},
                          {5, {}, Surface::Turf}};
    for (const Case& c : cases) {
        EXPECT_EQ(TrackCategory(c.track), c.category) << c.track;
        EXPECT_EQ(SurfaceOf(c.track), c.surface) << c.track;
    }
    // The upper limit belongs to its band: 1400 is still band 0 and 1401 starts band 1.
    const std::pair<int, int> bands[] = {{1000, 0}, {1400, 0}, {1401, 1}, {1600, 1}, {1800, 2},
                                         {1801, 3}, {2200, 3}, {2201, 4}, {3600, 4}};
    for (const auto& [distance, band] : bands) EXPECT_EQ(DistanceBand(distance), band) << distance;
    // Finish 0 has no class, and from the fourth place down all share class 3.
    const std::pair<int, std::optional<int>> finishes[] = {{0, {}}, {1, 0}, {2, 1}, {3, 2},
                                                           {4, 3},  {5, 3}, {18, 3}};
    for (const auto& [finish, cls] : finishes) EXPECT_EQ(FinishClass(finish), cls) << finish;
    // Codes count from 1 and rows from 0, so going 4 is row 3 and venue 10 is row 9; codes outside
    // the range give no row.
    EXPECT_EQ(GoingRow(0), std::nullopt);
    EXPECT_EQ(GoingRow(4), 3);
    EXPECT_EQ(GoingRow(5), std::nullopt);
    EXPECT_EQ(VenueRow(10), 9);
    EXPECT_EQ(VenueRow(11), std::nullopt);
}

// Without runs the count grids still have their full size and show "0", whereas the bests stay
// blank, since a zero there would read as a time or an index.
TEST(FinishStatistics, AnEmptyListShowsZerosEverywhereAndHidesTheChart) {
    const Prizes prizes;
    const HorseStatisticsView v = Build({}, prizes);
    for (const auto& g : v.countGrids)
        for (int r = 1; r < g.rows(); ++r)
            for (int c = 1; c < 5; ++c) EXPECT_EQ(Cell(g, r, c), u"0");
    for (const QString& z : v.zen) EXPECT_EQ(z, u"0");
    EXPECT_EQ(v.honsyoukin, u"0");
    EXPECT_EQ(v.fukakin, u"0");
    EXPECT_FALSE(v.chartVisible);
    EXPECT_EQ(Cell(v.turfBests, 1, 3), QString());
    EXPECT_TRUE(v.message.isEmpty());
}

// Rows and classes are given as grid positions, one above the zero-based results: 2200 is band 3,
// so row 4. The first prize of 1000.5 is shown as 1000, the half going to the even number.
TEST(FinishStatistics, CountsEachRunInItsRowsAndAddsThePrizeOfItsPlace) {
    // One run per case, alone in the list: where it is counted and what it adds.
    struct Case {
        const char* what;
        PastRun run;
        int trackRow;  // -1: none
        int turfDistRow, dirtDistRow, turfGoingRow, dirtGoingRow, venueRow;
        int cls;  // -1: counted nowhere
        const char* prize;
        const char* added;
    };
    // The places a run counts in are independent. Track 26 has no track row, yet its venue, its
    // finish and its prize still count, and a dirt run at 大井 misses the venue grid alone. Finish 0
    // drops the run from all of them.
    const Case cases[] = {
        {"win turf 1400", MakeRun(20240106, 1, 11, 1400), 1, 1, -1, 1, -1, 5, 1, "1000", "10"},
        {"second 1401", MakeRun(20240106, 2, 17, 1401), 2, 2, -1, 1, -1, 5, 2, "2000", "20"},
        {"fourth dirt 2200", MakeRun(20240106, 4, 24, 2200), 5, -1, 4, -1, 1, 5, 4, "4000", "40"},
        {"fifth: prize, no added money", MakeRun(20240106, 5, 23, 2201), 4, -1, 5, -1, 1, 5, 4,
         "5000", "0"},
        {"sixth: no prize", MakeRun(20240106, 6, 23, 1000), 4, -1, 1, -1, 1, 5, 4, "0", "0"},
        {"finish 0: nowhere", MakeRun(20240106, 0, 11, 1400), -1, -1, -1, -1, -1, -1, -1, "0", "0"},
        {"straight turf", MakeRun(20240106, 3, 10, 1800), 3, 3, -1, 1, -1, 5, 3, "3000", "30"},
        {"straight dirt: no surface", MakeRun(20240106, 1, 29, 1200), 6, -1, -1, -1, -1, 5, 1,
         "1000", "10"},
        {"track 26", MakeRun(20240106, 1, 26, 1200), -1, -1, -1, -1, -1, 5, 1, "1000", "10"},
        {"jumps", MakeRun(20240106, 2, 52, 3000), 7, -1, -1, -1, -1, 5, 2, "2000", "20"},
        {"unknown going", MakeRun(20240106, 1, 11, 2000, QStringLiteral("？")), 1, 4, -1, -1, -1, 5,
         1, "1000", "10"},
        {"local racecourse",
         MakeRun(20240106, 1, 23, 1600, QStringLiteral("重"), QStringLiteral("大井")), 4, -1, 2, -1,
         3, -1, 1, "1000", "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Prizes prizes;
        const HorseStatisticsView v = Build({c.run}, prizes);
        // The order must match countGrids: track, turf distance, dirt distance, turf going, dirt
        // going, venue.
        const int rows[6] = {c.trackRow,     c.turfDistRow,  c.dirtDistRow,
                             c.turfGoingRow, c.dirtGoingRow, c.venueRow};
        // All count cells are compared, not just the expected one, so a run counted in a second
        // row or grid fails too. A row or class of −1 matches no cell, which leaves the whole grid
        // at "0".
        for (int g = 0; g < 6; ++g) {
            const auto& grid = v.countGrids[size_t(g)];
            for (int r = 1; r < grid.rows(); ++r)
                for (int col = 1; col < 5; ++col)
                    EXPECT_EQ(Cell(grid, r, col), r == rows[g] && col == c.cls ? u"1" : u"0")
                        << "grid " << g + 1 << " row " << r << " col " << col;
        }
        // The overall counts take the finish class alone, so they rise even when the track has no
        // row.
        for (int z = 0; z < 4; ++z) EXPECT_EQ(v.zen[size_t(z)], z + 1 == c.cls ? u"1" : u"0");
        EXPECT_EQ(v.honsyoukin, QString::fromUtf8(c.prize));
        EXPECT_EQ(v.fukakin, QString::fromUtf8(c.added));
    }
}

// An empty list is enough here, because the headings and widths do not depend on the runs. The
// first grid has 8 rows: the heading and the seven track categories 0 to 6.
TEST(FinishStatistics, LaysTheGridsOutWithTheirHeadingsAndWidths) {
    const Prizes prizes;
    const HorseStatisticsView v = Build({}, prizes);
    EXPECT_EQ(v.countGrids[0].rows(), 8);
    EXPECT_EQ(Cell(v.countGrids[0], 6, 0), u"ダ直");
    EXPECT_EQ(Cell(v.countGrids[1], 5, 0), u"2300～");
    EXPECT_EQ(Cell(v.countGrids[4], 2, 0), u"やや重");
    EXPECT_EQ(Cell(v.countGrids[5], 10, 0), u"小倉");
    EXPECT_EQ(Cell(v.countGrids[2], 0, 4), u"着外");
    EXPECT_EQ(v.countGrids[0].colWidth(0), 450);
    EXPECT_EQ(v.countGrids[3].colWidth(0), 650);
    EXPECT_EQ(v.countGrids[5].colWidth(4), 450);
    EXPECT_EQ(Cell(v.turfBests, 0, 1), u"最高ﾀｲﾑ");
    EXPECT_EQ(Cell(v.turfBests, 10, 0), u"2500");
    EXPECT_EQ(Cell(v.dirtBests, 6, 0), u"1700");
    EXPECT_EQ(v.dirtBests.colWidth(3), 830);
}

// A missing race row stops the walk: nothing is written, so the window keeps what it showed;
// the chart takes the points added up to the stop.
TEST(FinishStatistics, AMissingRaceRowStopsWithoutWritingAndGivesTheMessage) {
    // Newest first: the third run (oldest) is counted before the second stops the walk.
    Prizes prizes;
    prizes.missing = {20230601};
    std::vector<PastRun> runs = {MakeRun(20240106, 1, 11, 1400), MakeRun(20230601, 2, 11, 1400),
                                 MakeRun(20230101, 1, 11, 1400)};
    // The indexes are set to 50, 51 and 52 because a run with index 0 gets no chart point, and the
    // labels below would then be missing.
    for (size_t i = 0; i < runs.size(); ++i) runs[i].tfmIndex = 50.0 + double(i);
    const HorseStatisticsView v = Build(runs, prizes);
    EXPECT_EQ(v.message, u"出馬表データがありません");
    EXPECT_TRUE(v.stopped);
    for (const auto& g : v.countGrids) EXPECT_EQ(g.rows(), 0) << "no grid to write";
    EXPECT_EQ(v.turfBests.rows(), 0);
    EXPECT_EQ(v.dirtBests.rows(), 0);
    std::vector<QString> labels;
    for (const ChartPoint& p : v.chartPoints) labels.push_back(p.label);
    EXPECT_EQ(labels,
              (std::vector<QString>{QStringLiteral("20230101"), QStringLiteral("20230601")}))
        << "each row's point comes before its race row is sought";
    EXPECT_EQ(prizes.calls, 2);  // the newest run is never reached
    // With no date missing the same runs go through to the end. The temporary Prizes lives until
    // the end of this full expression, so the lookup made from it stays valid during the build.
    EXPECT_FALSE(Build(runs, Prizes{}).stopped);
}

// 300 is more than a byte can hold; an eight-bit counter would wrap to 300 − 256 = 44. The dates
// merely have to differ, and many of them, such as 20000132, are no calendar days.
TEST(FinishStatistics, CountersDoNotWrapForALongCareer) {
    std::vector<PastRun> runs;
    for (int i = 0; i < 300; ++i) runs.push_back(MakeRun(20000101 + i, 1, 11, 1400));
    const Prizes prizes;
    const HorseStatisticsView v = Build(runs, prizes);
    EXPECT_EQ(v.zen[0], u"300");
    EXPECT_EQ(Cell(v.countGrids[0], 1, 1), u"300");
    // The total is rounded after each run: 1000 + 1000.5 = 2000.5 goes back to the even 2000, so
    // the halves never build up. Rounding once at the end would give 300150.
    EXPECT_EQ(v.honsyoukin, QString::number(300 * 1000));  // each add rounds a half to even
}

// The jockey's count leaves out the run with finish 0 and comes to 3; the trainer's keeps it and
// comes to 4. The sixth place earns its 6000 here, unlike in the horse statistics above, where a
// sixth adds nothing.
TEST(FinishStatistics, JockeyAndTrainerMembersCountRunsAndPlaces) {
    const Prizes prizes;
    // Odd dates have no win payout.
    const std::vector<StatsRun> runs = {{5, 20240102, 1, 1, 11, 1400, 1, 10},
                                        {5, 20240103, 1, 3, 11, 1400, 1, 7},
                                        {5, 20240104, 1, 0, 11, 1400, 1, 10},
                                        {5, 20240106, 1, 6, 23, 1400, 1, 10}};
    const WalkOutcome jockey = WalkFinishStatistics(StatsMember::Jockey, runs, prizes.lookup());
    // Stops the test when the walk gave no statistics, since the lines below dereference them.
    ASSERT_TRUE(jockey.stats);
    EXPECT_EQ(jockey.stats->runs, 3u);
    EXPECT_EQ(jockey.stats->wins, 1u);
    EXPECT_EQ(jockey.stats->top2, 1u);
    EXPECT_EQ(jockey.stats->top3, 1u);  // third of seven runners is not top 3
    EXPECT_EQ(jockey.stats->prizeTotal, 1000 + 3000 + 6000);
    const WalkOutcome trainer = WalkFinishStatistics(StatsMember::Trainer, runs, prizes.lookup());
    ASSERT_TRUE(trainer.stats);
    EXPECT_EQ(trainer.stats->runs, 4u);
    // Rates have at most one decimal here, with no trailing ".0" and no zero before the point. A
    // rate of zero is a plain "0" without the percent sign, and so is one over zero runs.
    EXPECT_EQ(RateText(1, 3), u"33.3%");
    EXPECT_EQ(RateText(1, 2), u"50%");
    EXPECT_EQ(RateText(1, 200), u".5%");
    EXPECT_EQ(RateText(0, 5), u"0");
    EXPECT_EQ(RateText(2, 0), u"0");
}

// The three marks are kept independently, so the best can combine several runs: after the last
// step the time 1090 and index 85.5 come from that run, but 340 from the one before.
TEST(DistanceBests, TakesTheSmallestTimeAndTheLargestIndex) {
    struct Step {
        int time, last3f;
        double index;
        BestMark after;
    };
    // One best is carried through all steps, so their order matters. A time or last3f of 0 means
    // none was taken and never replaces a real one, although it is the smaller number.
    const Step steps[] = {{0, 0, -5, {0, 0, -5}},
                          {1094, 345, 3, {1094, 345, 3}},
                          {0, 0, 2, {1094, 345, 3}},
                          {1101, 340, -8, {1094, 340, 3}},
                          {1090, 0, 85.5, {1090, 340, 85.5}}};
    BestMark best;
    for (const Step& s : steps) {
        TakeBestMark(best, s.time, s.last3f, s.index);
        EXPECT_EQ(best, s.after);
    }
    // Starts from a negative best, where −8 is smaller and changes nothing, while 0 is larger than
    // −5 and is taken.
    BestMark negative{0, 0, -5};
    TakeBestMark(negative, 0, 0, -8);
    EXPECT_EQ(negative.index, -5);
    TakeBestMark(negative, 0, 0, 0);
    EXPECT_EQ(negative.index, 0);
    TakeBestMark(negative, 0, 0, -9);
    EXPECT_EQ(negative.index, -9);  // 0 stands for no value yet
    // Halves round away from zero, 102.5 to 103, unlike the prize totals. The blank is decided
    // after rounding, so 0.3 becomes 0 and shows nothing.
    const std::pair<double, const char*> texts[] = {{85.5, "86"}, {84.4, "84"}, {0.3, ""},
                                                    {0, ""},      {-5, "-5"},   {102.5, "103"}};
    for (const auto& [index, text] : texts)
        EXPECT_EQ(BestIndexText(index), QString::fromUtf8(text));
}

TEST(DistanceBests, OnlyListedDistancesOfTheirSurfaceCountAndTheChartSkipsIndexZero) {
    std::vector<PastRun> runs;  // newest first
    // The four tables are read by the same position i, and falling dates keep the list newest
    // first.
    const int32_t dates[] = {20240110, 20240109, 20240108, 20240107, 20240106,
                             20240105, 20240104, 20240103, 20240102, 20240101};
    const double indexes[] = {0, 70, 0, 65.5, 80, 0, 75, 60, 0, 55};
    // Turf 1700, 2100 and 3200 and dirt 2400 and 2500 have no row in their surface's table. Tracks
    // 52 and 29 have no surface, so their 1400 must not land in a 1400 row.
    const std::tuple<int, int> places[] = {{11, 1700}, {11, 2100}, {11, 3200}, {23, 2400},
                                           {23, 2500}, {52, 1400}, {29, 1400}, {11, 1400},
                                           {23, 1700}, {11, 1400}};
    for (int i = 0; i < 10; ++i) {
        // Run 7 gets finish 0, which keeps it out of the counts but not out of the bests or the
        // chart.
        PastRun r =
            MakeRun(dates[i], i == 7 ? 0 : 1, std::get<0>(places[i]), std::get<1>(places[i]));
        r.tfmIndex = indexes[i];
        r.qrvIndex = 40 + i;
        r.time = 1200 + i;
        r.last3f = 350 - i;
        runs.push_back(r);
    }
    const Prizes prizes;
    const HorseStatisticsView v = Build(runs, prizes);
    // Turf 1400 (row 3): runs 7 (finish 0) and 9; the smaller time and the larger index.
    EXPECT_EQ(Cell(v.turfBests, 3, 1), u"1207");
    // Run 9 supplies this one, 350 − 9 = 341 against 343 for run 7, though run 7 has the better
    // time.
    EXPECT_EQ(Cell(v.turfBests, 3, 2), u"341");
    EXPECT_EQ(Cell(v.turfBests, 3, 3), u"60");
    EXPECT_EQ(Cell(v.dirtBests, 6, 3), QString());  // index 0
    // Run 8 has index 0, which blanks its index cell but leaves its time of 1200 + 8 in place.
    EXPECT_EQ(Cell(v.dirtBests, 6, 1), u"1208");
    for (int r = 1; r <= 10; ++r) {
        if (r == 3) continue;
        EXPECT_TRUE(Cell(v.turfBests, r, 1).isEmpty()) << r;
    }
    for (int r = 1; r <= 10; ++r) {
        if (r == 6) continue;
        EXPECT_TRUE(Cell(v.dirtBests, r, 1).isEmpty()) << r;
    }
    ASSERT_TRUE(v.chartVisible);
    // Six of the ten indexes are not zero. The points run oldest first, the reverse of the list,
    // so run 9 leads and run 1 closes, run 0 having index 0.
    ASSERT_EQ(v.chartPoints.size(), 6u);
    EXPECT_EQ(v.chartPoints.front().label, u"20240101");
    EXPECT_EQ(v.chartPoints.front().value, 55);
    EXPECT_EQ(v.chartPoints.back().label, u"20240109");
    // The service's index: every run has one, and the counts stay the same.
    const HorseStatisticsView q = Build(runs, prizes, 1);
    EXPECT_EQ(q.chartPoints.size(), 10u);
    // The index is now 40 + i, so run 9 with 49 beats run 7 with 47, the opposite of the result
    // above.
    EXPECT_EQ(Cell(q.turfBests, 3, 3), u"49");
    EXPECT_EQ(q.zen, v.zen);
    EXPECT_EQ(q.honsyoukin, v.honsyoukin);
}
