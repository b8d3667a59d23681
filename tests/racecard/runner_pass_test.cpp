// The past-run columns of one runner row from a history made up for each case: where the
// layoff markers stand, which run each column shows, and what the past-run arrays hold.
#include "card_fixture.h"

#include "core/convert/dates.h"
#include "screens/racecard/card_steps.h"

#include <gtest/gtest.h>

using namespace ta;
using namespace ta::screens::racecard;

namespace {

// A history whose earlier run k lies gaps[0] + … + gaps[k − 1] days before the race.
analysis::RunnerHistorySet WithGaps(const std::vector<int>& gaps) {
    analysis::RunnerHistorySet h;
    QDate day = core::DateFromYmd(test::kCardRace.date);
    h.RunDate[0] = test::kCardRace.date;
    for (size_t k = 1; k <= gaps.size(); ++k) {
        day = day.addDays(-gaps[k - 1]);
        h.RunDate[k] = core::YmdFromDate(day);
        h.RunCourseCode[k] = 5;
        h.RunRaceNo[k] = static_cast<uint8_t>(k);  // tells the runs apart
        h.RunFinishPosition[k] = 3;
        h.RunTimeIndex[k] = static_cast<int32_t>(5000 + k);
    }
    return h;
}

// Each past-run column as "R<k>" for run k, "M" for a layoff marker, "-" for nothing.
std::string Columns(const CardBuild& card, int columns) {
    std::string out;
    for (int c = 1; c <= columns; ++c) {
        const QString text = card.grids[kMainGrid].text(1, 14 + c);
        const int raceNo = card.pastRuns.raceNos[0][static_cast<size_t>(c - 1)];
        if (!out.empty()) out += ' ';
        if (text.endsWith(QStringLiteral("ｹ月休養")))
            out += raceNo == 0 ? "M" : "M?";  // a marker's column stores nothing
        else if (text.isEmpty())
            out += "-";
        else
            out += "R" + std::to_string(raceNo);
    }
    return out;
}

struct ColumnCase {
    const char* what;
    bool tenColumns;
    std::vector<int> gaps;
    std::string columns;
};

TEST(RunnerPass, PastRunColumnsAndLayoffMarkers) {
    test::CardFixture fixture;
    const ColumnCase cases[] = {
        {"no layoff", false, {10, 20, 30}, "R1 R2 R3 - -"},
        {"84 days", false, {84, 20}, "R1 R2 - - -"},
        {"85 days before the race", false, {85, 20}, "M R1 R2 - -"},
        {"marker shifts the later runs", false, {10, 120, 10}, "R1 M R2 R3 -"},
        {"marker in the last column ends the runs", false, {10, 10, 10, 10, 100}, "R1 R2 R3 R4 M"},
        {"ten columns",
         true,
         {10, 10, 10, 10, 100, 10, 10, 10, 10, 10},
         "R1 R2 R3 R4 M R5 R6 R7 R8 R9"},
    };
    for (const ColumnCase& c : cases) {
        CardSettings s;
        s.tenPastRuns = c.tenColumns;
        CardBuild card;
        card.key = test::kCardRace;
        ShapeGrids(card, s, 1);
        const analysis::RunnerHistorySet h = WithGaps(c.gaps);
        FillRunner(card, s, 1, h, ReadRunners(s, {h})[0]);
        EXPECT_EQ(Columns(card, s.pastRunColumns()), c.columns) << c.what;
        // Each shown run's values sit under its column.
        for (int col = 0; col < s.pastRunColumns(); ++col) {
            const int k = card.pastRuns.raceNos[0][static_cast<size_t>(col)];
            if (k == 0) continue;
            EXPECT_EQ(card.pastRuns.dates[0][static_cast<size_t>(col)], h.RunDate[k]) << c.what;
            EXPECT_EQ(card.pastRuns.indices[0][static_cast<size_t>(col)], 5000.0f + k) << c.what;
        }
    }
}

TEST(RunnerPass, LayoffMarkerText) {
    test::CardFixture fixture;
    CardSettings s;
    CardBuild card;
    card.key = test::kCardRace;
    ShapeGrids(card, s, 1);
    const analysis::RunnerHistorySet h = WithGaps({135});
    FillRunner(card, s, 1, h, ReadRunners(s, {h})[0]);
    EXPECT_EQ(card.grids[kMainGrid].text(1, 15), QStringLiteral(" 4ｹ月休養"));
    EXPECT_EQ(card.grids[kMainGrid].cell(1, 15).align, Qt::AlignCenter);
}

}  // namespace
