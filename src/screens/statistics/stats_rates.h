#pragma once
// The hit and return rates of the statistics screen: a win and a place ticket on every
// listed run, every bracket-quinella ticket with its bracket and every quinella ticket with
// its horse, paid from the race's payouts in 出馬表.

#include "platform/grid/cell_grid.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace ta::db {
class Snapshot;
}

namespace ta::screens::statistics {

// What a race paid, as 出馬表 holds it (0: no such slot).
struct RacePayouts {
    int runners = 0;  // 出走頭数
    std::array<int, 2> winHorse{}, winPay{};
    std::array<int, 4> placeHorse{}, placePay{};
    std::array<int, 2> bracketPair{}, bracketPay{};  // two bracket digits, 12 for 1-2
    std::array<std::array<int, 2>, 2> quinellaHorse{};
    std::array<int, 2> quinellaPay{};
};

struct RateRun {
    int horseNo = 0;
    int bracket = 0;
};

// runs: divisor of the hit rate; tickets: 100-yen tickets, divisor of the return rate.
struct BetTotals {
    double runs = 0, hits = 0, paid = 0, tickets = 0;
};
struct HitRates {
    BetTotals win, place, bracket, quinella;
};

// Bracket-quinella tickets with bracket b in a field of `runners`.
int BracketTickets(int runners, int bracket);
// Adds one listed run of `race`; a race without a first-place number adds nothing.
void CountRun(HitRates& totals, const RateRun& run, const RacePayouts& race);

struct RateTexts {
    QString hit, ret;
};
// "0%" twice without a hit; else hundredths rounded half to even, as "##0.00" and "%".
RateTexts RatesOf(const BetTotals& totals);

// The table grids before their first fill: two empty rows and columns.
grid::CellGrid EmptyTableGrid();
grid::CellGrid HitRateGrid(const HitRates& rates);

using VenueLookup = std::function<int(const QString& venueName)>;
using RaceLookup = std::function<std::optional<RacePayouts>(int32_t date, int venue, int raceNo)>;
// A seek on the shared race-card cursor.
RaceLookup RaceCardPayouts();

struct HitRateBuild {
    bool missingRace = false;            // a run's race has no row: nothing to show
    std::optional<grid::CellGrid> grid;  // none for an empty list
};
// Walks every row (日付, 場名, レースＮＯ, 馬番, 枠番) without moving the rows' position.
HitRateBuild BuildHitRates(const db::Snapshot& rows, const VenueLookup& venue,
                           const RaceLookup& race);

}  // namespace ta::screens::statistics
