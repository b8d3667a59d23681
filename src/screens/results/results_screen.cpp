/*
 * Assembles the results window's content for one race. Result rows are loaded first, then the
 * header, payout, prize and popularity lines come from the race card's current row, and the grids
 * follow. Steps pass values on: the card's runner count feeds the results and situation grids, and
 * the built results grid feeds the horse number list. Without a race card its parts stay at their
 * defaults and the rest is still built.
 */
#include "screens/results/results_screen.h"

#include "core/context/context.h"
#include "core/context/read_snapshot.h"
#include "core/convert/field_value.h"
#include "core/lookup/name_lookups.h"
#include "core/lookup/race_title.h"
#include "platform/ui/messages.h"

namespace ta::screens::results {
namespace {

constexpr int kMaxLaps = 25;

QString Numbered(const char* stem, int n) {
    return QString::fromUtf8(stem) + QString::number(n);
}

// ラップタイム1 … while the row has the field; a missing field ends the list like a 0 lap.
std::vector<QVariant> LapsOfRow(const db::TableCursor& row) {
    std::vector<QVariant> laps;
    for (int n = 1; n <= kMaxLaps; ++n) {
        const int field = row.fieldIndex(Numbered("ラップタイム", n));
        if (field < 0) break;
        laps.push_back(row.value(field));
    }
    return laps;
}

std::optional<SummaryIndices> SummaryOf(const ShownRace& race) {
    auto& summary = core::ResultSummaryTable;
    // A missing summary row gives no value at all rather than zeros, and the results grid then
    // shows no marks of the methods.
    if (!summary->seek({race.date, race.venueCode, race.raceNo})) return std::nullopt;
    SummaryIndices s;
    const auto read = [&summary](const char* stem, int n) {
        const auto v = core::WholeNumber(summary->value(Numbered(stem, n)));
        return static_cast<int16_t>(v ? *v : 0);
    };
    for (int n = 1; n <= kSummaryRunners; ++n) {
        s.adjusted[n - 1] = read("調整指数", n);
        s.pace[n - 1] = read("展開指数", n);
        s.popular[n - 1] = read("人気指数", n);
        s.longshot[n - 1] = read("穴指数", n);
        s.main[n - 1] = read("本紙指数", n);
    }
    s.noHistoryCount = summary->value(QStringLiteral("対象区分1"));
    s.secondPaceIndex = read("展開最高指数", 2);
    return s;
}

}  // namespace

ResultsScreen BuildResultsScreen(const ShownRace& race, int32_t redHorseCode,
                                 ui::Messages& messages) {
    // A named object lives until the function returns, so the reads below fall within its
    // lifetime.
    const core::ReadSnapshot reads;
    ResultsScreen screen;
    screen.race = race;
    RaceResultRows rows = LoadRaceResultRows(*core::RaceDb, race.date, race.venueCode, race.raceNo);

    screen.header.title = core::RaceTitleText(0, race.date, race.venueCode, race.raceNo, messages);
    auto& card = core::RaceCardTable;
    // This function does not seek the race card itself: it uses the row the cursor stands on after
    // the title call, so that call must stay ahead of this test.
    screen.hasRaceCard = card->hasCurrent() && !card->noMatch();
    ResultsGridInput grid;
    grid.venueCode = race.venueCode;
    grid.redHorseCode = redHorseCode;
    if (screen.hasRaceCard) {
        screen.header.weather =
            core::FieldText(core::WeatherNameFromCode(card->value(QStringLiteral("天候"))));
        screen.header.going =
            core::FieldText(core::GoingNameFromCode(card->value(QStringLiteral("馬場状態"))));
        screen.header.laps = LapLine(LapsOfRow(*card), card->value(QStringLiteral("ペース")),
                                     card->value(QStringLiteral("QRVペース")));
        const PayoutFields payout = PayoutFieldsFromRow(*card);
        screen.payouts = BuildPayoutLines(payout);
        screen.prizes = BuildPrizeLines(payout);
        screen.popularity = BuildPopularityLine(payout);
        grid.runners = payout.runners;
    }
    if (race.venueCode < 11) grid.summary = SummaryOf(race);
    screen.addedTimes = BuildAddedTimeGrid(race, rows.finishers);
    // The added-time grid reads the finishers before this move gives them away; the non-finishers
    // grid likewise comes before its own move.
    grid.finishers = std::move(rows.finishers);
    screen.results = BuildResultsGrid(grid);
    screen.horseNumbers = HorseNumberItems(screen.results.rows, screen.results.finisherRows);
    screen.nonFinishersGrid = BuildNonFinishersGrid(rows.nonFinishers);
    screen.nonFinishers = std::move(rows.nonFinishers);
    // Without a race card the runner count is still 0, so no interference is looked up; progress
    // and start lines are still read.
    screen.situation = BuildRaceSituationGrid(race, grid.runners);
    if (!screen.situation.stateRowFound) messages.show(QStringLiteral("err"));
    return screen;
}

}  // namespace ta::screens::results
