/*
 * Turns the card's past indices into one chart line per chosen runner, aligned to the row labels
 * so that the newest run with an index stands last; the caller's combined ranks decide who is
 * chosen unless all runners are wanted.
 */
#include "screens/racecard/tabs/card_chart.h"

#include "platform/text/text.h"

namespace ta::screens::racecard {

CardChart BuildCardChart(const CardBuild& card, const MethodRanks::Ranks& combinedRanks,
                         bool allRunners) {
    CardChart chart;
    chart.rows = card.chartRows;
    const int rows = static_cast<int>(chart.rows.size());
    // Rounds down and counts scratched runners too: a card of 15 keeps ranks 1 to 7.
    const int half = card.runnerCount / 2;
    for (int h = 1; h <= card.runnerCount; ++h) {
        const CardRunner& runner = card.runners[static_cast<size_t>(h - 1)];
        if (runner.scratched) continue;
        const int rank = combinedRanks[static_cast<size_t>(h - 1)];
        if (!allRunners && (rank < 1 || rank > half)) continue;
        ChartLine s;
        s.horseNo = h;
        s.cardName = runner.horseName;
        s.name = text::toNarrow(runner.horseName);
        s.values.assign(static_cast<size_t>(rows), std::nullopt);
        int k = 0;
        for (int c = 0; c < kPastRunColumns && k < rows; ++c) {
            const float index =
                card.pastRuns.indices[static_cast<size_t>(h - 1)][static_cast<size_t>(c)];
            if (index == 0) continue;
            // Filled from the end without gaps. With 10 rows, indices 5400, 0, 6100 give values[9]
            // = 54 and values[8] = 61; the rest stay empty.
            s.values[static_cast<size_t>(rows - 1 - k)] = index / 100.0;
            ++k;
        }
        chart.series.push_back(std::move(s));
    }
    return chart;
}

QString ChartSeriesTip(const ChartLine& series) {
    return text::str(series.horseNo) + u' ' + series.cardName;
}

}  // namespace ta::screens::racecard
