// The past-index tab and the index chart from fixture past runs.
#include "screens/racecard/tabs/past_index.h"
#include "core/convert/code_texts.h"
#include "platform/text/text.h"
#include "platform/ui/scripted_messages.h"
#include "screens/racecard/tabs/card_chart.h"

#include <gtest/gtest.h>

using namespace ta;
using namespace ta::screens::racecard;

namespace {

// The base colour the tests pass to FillPastIndex; a cell whose back still equals it counts as
// unshaded.
const QColor kWhite(255, 255, 255);

// Runner and column count from 0, the index is in hundredths (5230 shows as 52.3) and the date
// reads as yyyymmdd. The default track and distance equal those of Card, so a test names just the
// field it varies.
struct Run {
    int runner, column, index, distance = 1600, track = 11, venue = 5, date = 20010527;
};

// A card of `runners` runners on track `track` over `distance` m, with the given past runs.
CardBuild Card(int runners, std::initializer_list<Run> runs, int track = 11, int distance = 1600) {
    CardBuild card;
    card.runnerCount = static_cast<uint8_t>(runners);
    card.trackCode = static_cast<uint8_t>(track);
    card.distance = static_cast<int16_t>(distance);
    // Row 0 holds the headings, so runner r sits in row r + 1. Past run c sits in column 3 + c,
    // which makes ten runs end at column 12.
    card.grids[kPastIndexGrid].resize(runners + 1, 13);
    PastRunArrays& p = card.pastRuns;
    for (const Run& r : runs) {
        const auto ru = static_cast<size_t>(r.runner), cu = static_cast<size_t>(r.column);
        p.indices[ru][cu] = static_cast<float>(r.index);
        p.distances[ru][cu] = static_cast<int16_t>(r.distance);
        p.trackCodes[ru][cu] = static_cast<uint8_t>(r.track);
        p.venueCodes[ru][cu] = static_cast<uint8_t>(r.venue);
        p.dates[ru][cu] = r.date;
    }
    return card;
}

grid::CellGrid Fill(const CardBuild& card, PastIndexFilters filters = {}, bool detail = false,
                    QStringList* shown = nullptr) {
    // The fill works on a copy, so the const card stays as built and can be filled again with
    // other filters.
    grid::CellGrid g = card.grids[kPastIndexGrid];
    ui::ScriptedMessages messages;
    FillPastIndex(g, card, filters, detail, kWhite, messages);
    // Replaces the caller's list even when no message was shown, so an empty list means silence.
    if (shown) *shown = messages.texts();
    return g;
}

TEST(PastIndex, IndexTexts) {
    // 5230 becomes 52.3, is padded to five bytes and then widened, hence the one wide blank in
    // front; 105.0 already fills the five bytes.
    EXPECT_EQ(PastIndexText(5230), QStringLiteral("　５２．３"));
    EXPECT_EQ(PastIndexText(10500), QStringLiteral("１０５．０"));
    // Five bytes before the wide form: blanks on the left, a longer text cut on the right.
    const struct {
        int value;
        const char* narrow;
    } cases[] = {{-250, " -2.5"}, {10, "  0.1"}, {0, "  0.0"}, {123456, "1234."}};
    // 123456 stands for 1234.56, which needs six characters with one decimal, so the last digit is
    // lost and "1234." remains.
    for (const auto& c : cases)
        EXPECT_EQ(PastIndexText(c.value), text::toWide(QString::fromLatin1(c.narrow))) << c.value;
}

// Every index the tabs show as its pattern gives it, fitted to five bytes and widened.
TEST(PastIndex, IndexTextsAsTheirPattern) {
    // The range takes in negatives and values too long for the field at both ends, such as -200.0
    // and 1200.0. ASSERT stops at the first mismatch instead of reporting up to 140001 of them.
    for (int value = -20000; value <= 120000; ++value)
        ASSERT_EQ(PastIndexText(value),
                  text::toWide(
                      text::fitWidth(text::format(value / 100.0, u"##0.0"), 5, text::Align::Right)))
            << value;
}

TEST(PastIndex, Headings) {
    // No past runs are given, so the headings must come from the fill itself and not depend on
    // data.
    const grid::CellGrid g = Fill(Card(2, {}));
    EXPECT_EQ(g.text(0, 3), QStringLiteral(" 1走前"));
    EXPECT_EQ(g.text(0, 12), QStringLiteral(" 10走前"));
    EXPECT_EQ(g.colWidth(12), 750);
    // The detailed view needs wider run columns than the plain one: 900 against 750.
    EXPECT_EQ(Fill(Card(2, {}), {}, true).colWidth(3), 900);
    EXPECT_EQ(g.cell(0, 3).align, Qt::AlignCenter);
}

TEST(PastIndex, DistanceToleranceAtItsEdges) {
    // The race is over 1600 m, so "200" keeps 1400 to 1800 with both ends included. A negative
    // tolerance drops even an equal distance. Text that is no number gives the message and leaves
    // the distance filter off, so a run 600 m away stays.
    const struct {
        const char* tolerance;
        int distance;
        bool kept;
        bool message;
    } cases[] = {{"200", 1400, true, false},  {"200", 1800, true, false},
                 {"200", 1399, false, false}, {"200", 1801, false, false},
                 {"-50", 1600, false, false}, {"0", 1600, true, false},
                 {"abc", 1000, true, true},   {"", 1000, true, true}};
    for (const auto& c : cases) {
        const CardBuild card =
            Card(1, {{.runner = 0, .column = 0, .index = 5000, .distance = c.distance}});
        QStringList shown;
        // The first flag is the surface filter and the second the distance filter; just the latter
        // is on here.
        const grid::CellGrid g =
            Fill(card, {false, true, QString::fromLatin1(c.tolerance)}, false, &shown);
        EXPECT_EQ(!g.text(1, 3).isEmpty(), c.kept) << c.tolerance << " " << c.distance;
        // The whole list is compared, so a message case also fails if the text is shown twice.
        EXPECT_EQ(shown == QStringList{QStringLiteral("数字を入力して下さい")}, c.message)
            << c.tolerance;
    }
}

TEST(PastIndex, SurfaceFilterOnADirtRace) {
    // The race is on track code 24. Runs on 23, 24 and 29 count as the same surface, while 11 and
    // 51 do not; the kept ones come first so that the check can be c < 3.
    const CardBuild card = Card(1,
                                {{.runner = 0, .column = 0, .index = 5000, .track = 23},
                                 {.runner = 0, .column = 1, .index = 5000, .track = 24},
                                 {.runner = 0, .column = 2, .index = 5000, .track = 29},
                                 {.runner = 0, .column = 3, .index = 5000, .track = 11},
                                 {.runner = 0, .column = 4, .index = 5000, .track = 51}},
                                24);
    const grid::CellGrid g = Fill(card, {true, false, QStringLiteral("200")});
    for (int c = 0; c < 5; ++c) EXPECT_EQ(!g.text(1, 3 + c).isEmpty(), c < 3) << c;
}

TEST(PastIndex, ShadingOfTheBestQuarter) {
    // 20 kept runs over two runners: 100, 99, 98, 97, 97 (a tie with the fourth), 95 …
    CardBuild card = Card(3, {});
    // Fills runner 0 and then runner 1 with ten runs apiece, falling from 10000 to 8100; runner 2
    // stays without runs.
    for (int k = 0; k < 20; ++k)
        card.pastRuns.indices[static_cast<size_t>(k / 10)][static_cast<size_t>(k % 10)] =
            static_cast<float>((100 - k) * 100);
    // Replaces 96 by a second 97. Both 97s then share rank 4, and the following 95 takes rank 6,
    // not 5.
    card.pastRuns.indices[0][4] = 9700;
    const grid::CellGrid g = Fill(card);
    // Takes runner and run counted from 0 and skips the heading row and the three leading columns.
    auto back = [&](int runner, int col) { return g.cell(runner + 1, col + 3).back; };
    EXPECT_EQ(back(0, 0), kBestShade);
    // Rank 4 is below 20 / 4 = 5, so both tied runs are shaded, which makes five shaded cells
    // instead of four.
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(back(0, k), kQuarterShade) << k;
    EXPECT_EQ(back(0, 5), kWhite);  // rank 6: 20 / 4 is not above it
    EXPECT_EQ(back(1, 9), kWhite);
    EXPECT_EQ(back(2, 0), kWhite);  // no run: white and empty
    EXPECT_TRUE(g.text(3, 3).isEmpty());
}

TEST(PastIndex, ShadedCountsByKeptRuns) {
    // A rank is shaded when kept / 4 is strictly above it. Eight runs give 2, so just rank 1 is
    // shaded; nine give 2.25, so ranks 1 and 2 are. Four runs give exactly 1 and shade none.
    const struct { int kept, shaded; } cases[] = {{4, 0}, {5, 1}, {8, 1}, {9, 2}, {20, 4}, {0, 0}};
    for (const auto& c : cases) {
        CardBuild card = Card(2, {});
        // The values all differ, so no tie can raise the count.
        for (int k = 0; k < c.kept; ++k)
            card.pastRuns.indices[static_cast<size_t>(k / 10)][static_cast<size_t>(k % 10)] =
                static_cast<float>(9000 - k * 10);
        const grid::CellGrid g = Fill(card);
        int shaded = 0;
        // Counts both shades alike, as the best run has a colour of its own.
        for (int r = 1; r <= 2; ++r)
            for (int col = 3; col < 13; ++col) shaded += g.cell(r, col).back != kWhite ? 1 : 0;
        EXPECT_EQ(shaded, c.shaded) << c.kept;
    }
}

TEST(PastIndex, DetailedCellHasThreeLines) {
    // The date and venue come from the defaults of Run: 20010527 shows as 05/27. The last line has
    // the same wide form as the plain cell.
    const CardBuild card = Card(1, {{.runner = 0, .column = 0, .index = 9870, .distance = 2400}});
    const grid::CellGrid g = Fill(card, {}, true);
    EXPECT_EQ(g.text(1, 3),
              core::VenueShortName(5) + QStringLiteral("05/27\r\n芝2400\r\n　９８．７"));
}

// Horse 1 has a gap in column 1, horse 4 has its one run in column 1, and horse 5 has none.
CardBuild ChartCard() {
    CardBuild card = Card(5, {{.runner = 0, .column = 0, .index = 5000},
                              {.runner = 0, .column = 2, .index = 4800},
                              {.runner = 0, .column = 3, .index = -250},
                              {.runner = 2, .column = 0, .index = 6000},
                              {.runner = 3, .column = 1, .index = 7000}});
    for (int r = 0; r < 5; ++r)
        card.runners[static_cast<size_t>(r)].horseName = QStringLiteral("ウマ%1").arg(r + 1);
    // Position 1 is horse number 2, since positions count from 0.
    card.runners[1].scratched = true;
    // The rows go from 10走前 down to 1走前, so the latest run belongs at position 9.
    for (int r = 1; r <= 10; ++r)
        card.chartRows << QString::number(11 - r) + QStringLiteral("走前");
    return card;
}

TEST(CardChart, SeriesOfBothModes) {
    MethodRanks::Ranks combined{};
    // With horse 2 scratched, horse 3 at rank 2 is the best one left, so the single-series mode
    // must pick it. The mode with all runners still lists horse 5, which has no runs.
    const int order[] = {3, 1, 2, 4, 5};  // runner 2 (scratched) ranks 1
    for (int r = 0; r < 5; ++r) combined[static_cast<size_t>(r)] = static_cast<uint8_t>(order[r]);
    const struct {
        bool all;
        std::vector<int> horses;
    } cases[] = {{true, {1, 3, 4, 5}}, {false, {3}}};
    for (const auto& c : cases) {
        const CardChart chart = BuildCardChart(ChartCard(), combined, c.all);
        std::vector<int> horses;
        for (const ChartLine& s : chart.series) horses.push_back(s.horseNo);
        EXPECT_EQ(horses, c.horses) << c.all;
        EXPECT_EQ(chart.rows.size(), 10);
    }
    // Horse 2 is left out, so series 0, 1, 2 and 3 belong to horses 1, 3, 4 and 5.
    const CardChart all = BuildCardChart(ChartCard(), combined, true);
    // Values packed from 1走前 backwards, a run without an index skipped.
    const std::vector<std::optional<double>> first{
        std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
        std::nullopt, std::nullopt, -2.5,         48.0,         50.0};
    EXPECT_EQ(all.series[0].values, first);
    // Horse 4's run sits in column 1 of the card but still lands in the last slot, because gaps
    // are closed.
    EXPECT_EQ(all.series[2].values[9], 70.0);
    // A horse without runs keeps its series, with ten empty values.
    EXPECT_EQ(all.series[3].values, std::vector<std::optional<double>>(10));
    // The legend shows the name in half width; the tool tip names the horse as the card does.
    EXPECT_EQ(all.series[1].name, QStringLiteral("ｳﾏ3"));
    EXPECT_EQ(ChartSeriesTip(all.series[1]), QStringLiteral(" 3 ウマ3"));
}

}  // namespace
