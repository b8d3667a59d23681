/*
 * Turns the listed runs into a table of hit and return rates for four bet types, as if each run
 * had been backed in every race with a result. BuildHitRates walks the rows, finds each race's
 * payouts through the lookup it is given and passes run and payouts to CountRun, which adds to one
 * set of running totals. HitRateGrid then formats these totals through RatesOf. RaceCardPayouts
 * supplies a lookup that reads the shared race card cursor and so moves its position.
 */
#include "stats_rates.h"

#include "core/context/context.h"
#include "core/context/read_snapshot.h"
#include "platform/db/snapshot.h"
#include "platform/text/text.h"

#include <map>
#include <tuple>

namespace ta::screens::statistics {
namespace {

// The two bracket numbers of a stored pair; a value that is not two digits is no pair.
std::optional<std::pair<int, int>> BracketPair(int stored) {
    // The tens digit is one bracket and the units digit the other: 36 gives 3 and 6, while an
    // empty slot stored as 0 gives no pair and cannot match a run.
    if (stored < 10 || stored > 99) return std::nullopt;
    return std::pair{stored / 10, stored % 10};
}

// Takes hundredths of a percent, so that rounding happens on a whole number: 1234.5 rounds half to
// even to 1234 and shows as 12.34%.
QString Rate(double value) {
    return text::format(double(text::roundHalfEven(value)) / 100, u"##0.00") + u'%';
}

// The payout fields of 出馬表 by name, spelt once rather than for every race sought.
struct PayoutFields {
    QString runners = QStringLiteral("出走頭数");
    std::array<QString, 2> winHorse, winPay, bracketPair, bracketPay, quinellaPay;
    std::array<std::array<QString, 2>, 2> quinellaHorse;
    std::array<QString, 4> placeHorse, placePay;

    PayoutFields() {
        const auto slot = [](const char* stem, size_t n) {
            return QString::fromUtf8(stem) + QString::number(n);
        };
        for (size_t i = 0; i < 2; ++i) {
            winHorse[i] = slot("単勝馬番", i + 1);
            winPay[i] = slot("単勝", i + 1);
            bracketPair[i] = slot("枠連枠番", i + 1);
            bracketPay[i] = slot("枠連", i + 1);
            // The first digit is the winning pair, the second the horse within it: 馬連馬番21 is the
            // first horse of the second pair.
            quinellaHorse[i][0] = slot(i == 0 ? "馬連馬番1" : "馬連馬番2", 1);
            quinellaHorse[i][1] = slot(i == 0 ? "馬連馬番1" : "馬連馬番2", 2);
            quinellaPay[i] = slot("馬連", i + 1);
        }
        for (size_t i = 0; i < 4; ++i) {
            placeHorse[i] = slot("複勝馬番", i + 1);
            placePay[i] = slot("複勝", i + 1);
        }
    }
};

}  // namespace

// Number of bracket pairs that contain the run's bracket. Below 8 runners it is one per other
// runner. From 8 on it is the 7 other brackets, plus the bracket paired with itself once it holds
// two horses. Brackets fill up from 8 downwards, so with 10 runners bracket 7 has 8 tickets (10 >=
// 17 - 7) and bracket 6 has 7.
int BracketTickets(int runners, int bracket) {
    if (runners < 8) return runners - 1;
    if (bracket < 1 || bracket > 8) return 7;
    return runners >= 17 - bracket ? 8 : 7;
}

void CountRun(HitRates& t, const RateRun& run, const RacePayouts& race) {
    // Without a winner the race has no result, and the run counts for no bet type, neither as a
    // run nor as tickets.
    if (race.winHorse[0] == 0) return;
    const int horse = run.horseNo;
    const auto hit = [](BetTotals& b, int pay) {
        b.hits += 1;
        b.paid += pay;
    };

    t.win.runs += 1;
    t.win.tickets += 1;
    for (size_t i = 0; i < race.winHorse.size(); ++i)
        if (horse == race.winHorse[i]) {
            hit(t.win, race.winPay[i]);
            // The second slot holds another winner of the same race; stopping at the first match
            // keeps a run to one hit per bet.
            break;
        }

    t.place.runs += 1;
    t.place.tickets += 1;
    for (size_t i = 0; i < race.placeHorse.size(); ++i)
        if (horse == race.placeHorse[i]) {
            hit(t.place, race.placePay[i]);
            break;
        }

    t.bracket.runs += 1;
    t.bracket.tickets += BracketTickets(race.runners, run.bracket);
    for (size_t i = 0; i < race.bracketPair.size(); ++i) {
        const auto pair = BracketPair(race.bracketPair[i]);
        if (pair && (run.bracket == pair->first || run.bracket == pair->second)) {
            hit(t.bracket, race.bracketPay[i]);
            break;
        }
    }

    // Quinella has its own run count because small fields and races without a stored pair are left
    // out. From 9 runners on, the horse is paired with each other runner, so 9 runners cost 8
    // tickets.
    if (race.runners > 8 && race.quinellaHorse[0][0] != 0) {
        t.quinella.runs += 1;
        t.quinella.tickets += race.runners - 1;
        for (size_t i = 0; i < race.quinellaHorse.size(); ++i)
            if (horse == race.quinellaHorse[i][0] || horse == race.quinellaHorse[i][1]) {
                hit(t.quinella, race.quinellaPay[i]);
                break;
            }
    }
}

RateTexts RatesOf(const BetTotals& t) {
    // Also keeps the division below away from zero runs, since CountRun adds a hit only after
    // adding its run.
    if (t.hits == 0) return {QStringLiteral("0%"), QStringLiteral("0%")};
    // Both values are scaled to the hundredths of a percent that Rate expects. Payouts are per 100
    // yen, so paid over tickets is already a percentage: 250 paid on 2 tickets gives 12500, shown
    // as 125.00%.
    return {Rate(t.hits / t.runs * 10000), Rate(t.paid / t.tickets * 100)};
}

grid::CellGrid EmptyTableGrid() {
    grid::CellGrid g(2, 2);
    g.setFixedRows(1);
    g.setFixedCols(1);
    return g;
}

grid::CellGrid HitRateGrid(const HitRates& rates) {
    grid::CellGrid g(5, 3);
    g.setFixedRows(1);
    g.setFixedCols(1);
    for (int r = 0; r < 5; ++r) g.setRowHeight(r, 300);
    g.setColWidth(0, 1000);
    g.setColWidth(1, 1000);
    g.setText(0, 1, QStringLiteral("的中率"));
    g.setText(0, 2, QStringLiteral("回収率"));
    const std::pair<QString, const BetTotals*> bets[] = {{QStringLiteral("単勝"), &rates.win},
                                                         {QStringLiteral("複勝"), &rates.place},
                                                         {QStringLiteral("枠連"), &rates.bracket},
                                                         {QStringLiteral("馬連"), &rates.quinella}};
    // Row 0 holds the captions; the order of the array above is the order of the rows.
    int row = 1;
    for (const auto& [caption, totals] : bets) {
        const RateTexts texts = RatesOf(*totals);
        g.setText(row, 0, caption);
        g.setText(row, 1, texts.hit);
        g.setText(row, 2, texts.ret);
        ++row;
    }
    return g;
}

RaceLookup RaceCardPayouts() {
    return [](int32_t date, int venue, int raceNo) -> std::optional<RacePayouts> {
        static const PayoutFields f;
        db::TableCursor& c = *core::RaceCardTable;
        // The key parts must stay in the order date, racecourse, race number.
        if (!c.seek({date, venue, raceNo})) return std::nullopt;
        // A field without a value reads as 0, which CountRun takes as no result or no pair.
        const auto whole = [&c](const QString& field) { return c.value(field).toInt(); };
        RacePayouts p;
        p.runners = whole(f.runners);
        for (size_t i = 0; i < 2; ++i) {
            p.winHorse[i] = whole(f.winHorse[i]);
            p.winPay[i] = whole(f.winPay[i]);
            p.bracketPair[i] = whole(f.bracketPair[i]);
            p.bracketPay[i] = whole(f.bracketPay[i]);
            p.quinellaHorse[i][0] = whole(f.quinellaHorse[i][0]);
            p.quinellaHorse[i][1] = whole(f.quinellaHorse[i][1]);
            p.quinellaPay[i] = whole(f.quinellaPay[i]);
        }
        for (size_t i = 0; i < 4; ++i) {
            p.placeHorse[i] = whole(f.placeHorse[i]);
            p.placePay[i] = whole(f.placePay[i]);
        }
        return p;
    };
}

HitRateBuild BuildHitRates(const db::Snapshot& rows, const VenueLookup& venue,
                           const RaceLookup& race) {
    // One race-card seek per race: each file's lock taken once.
    const core::ReadSnapshot reads;
    HitRateBuild build;
    // With no rows the grid stays as HitRateBuild creates it and missingRace is not set.
    if (rows.recordCount() <= 0) return build;
    const int date = rows.columnIndex(QStringLiteral("日付"));
    const int venueName = rows.columnIndex(QStringLiteral("場名"));
    const int raceNo = rows.columnIndex(QStringLiteral("レースＮＯ"));
    const int horseNo = rows.columnIndex(QStringLiteral("馬番"));
    const int bracket = rows.columnIndex(QStringLiteral("枠番"));
    // The runs of one race come together; each race is sought once.
    std::map<QString, int> venues;
    // Keyed by racecourse code, which the rows lack: they carry the name, so it is translated
    // first and remembered per name.
    std::map<std::tuple<int32_t, int, int>, std::optional<RacePayouts>> races;
    HitRates totals;
    for (int r = 0; r < rows.recordCount(); ++r) {
        const QString name = rows.at(r, venueName).toString();
        auto v = venues.find(name);
        if (v == venues.end()) v = venues.emplace(name, venue(name)).first;
        const std::tuple key{rows.at(r, date).toInt(), v->second, rows.at(r, raceNo).toInt()};
        auto found = races.find(key);
        if (found == races.end())
            found = races.emplace(key, race(std::get<0>(key), std::get<1>(key), std::get<2>(key)))
                        .first;
        if (!found->second) {
            // One race that cannot be found ends the whole count: the totals so far are dropped
            // and no rate table is built.
            build.missingRace = true;
            return build;
        }
        CountRun(totals, {rows.at(r, horseNo).toInt(), rows.at(r, bracket).toInt()},
                 *found->second);
    }
    build.grid = HitRateGrid(totals);
    return build;
}

}  // namespace ta::screens::statistics
