/*
 * Computes the summary row of one race from its work set and supplies the field names the row is
 * stored under. ComputeSummary ranks the runners per kind, derives buying counts and race classes
 * from the two best indices, builds the two long-shot indices from earlier ranks, and finally
 * looks up which rank each kind gave the first finishers. FillPairPositions has to follow it,
 * because it reads the classes and outcomes left in the row. No database is touched here; the
 * pattern lookup is passed in.
 */
#include "analysis/pass/race_summary.h"

#include "analysis/ranks.h"

#include <algorithm>
#include <cmath>

namespace ta::analysis {

namespace {

// This table and those below are indexed by SummaryKind, or by pair number for the last.
// Reordering one without its index would put a kind's values under another kind's field.
const char* const kBestWords[kSummaryKinds] = {"タイム最高指数", "人気最高指数",  "本紙最高指数",
                                               "展開最高指数",   "展開2最高指数", "穴最高指数",
                                               "穴最高指数本"};
const char* const kOutcomeWords[kSummaryKinds] = {
    "タイム出目", "人気指数出目", "本紙出目", "展開出目", "展開2出目", "穴出目", "穴出目本"};
const char* const kBuyingWords[kClassedKinds] = {"タイム買い目数", "人気_買い目数", "本紙_買い目数",
                                                 "展開_買い目数", "展開2_買い目数"};
const char* const kClassWords[kClassedKinds] = {
    "タイムレース区分", "人気_レース区分", "本紙_レース区分", "展開レース区分", "展開2レース区分"};
const char* const kColumnWords[kColumnKinds] = {"調整指数", "人気指数",  "本紙指数",
                                                "展開指数", "展開2指数", "穴指数"};
const char* const kPairWords[kPairKinds] = {"連勝本紙出目", "連勝展開出目", "連勝展開2出目",
                                            "連勝穴出目"};

QString numbered(const char* word, int n) {
    return QString::fromUtf8(word) + QString::number(n);
}

// Horse numbers of the first three finishers, 0 where none. Dead heats fill the next place,
// and a later runner takes over the place it fills that way.
std::array<int, 3> Finishers(const RaceWorkSet& work, int starters) {
    // Slots are scanned by horse number, not by finish. With horses 3 and 7 both first and 5
    // third, the result is 3, 7, 5; with 2, 5 and 9 all first, 9 replaces 5 and the result is 2,
    // 9, 0.
    std::array<int, 3> f{};
    for (int i = 0; i < starters; ++i) {
        const int horseNo = i + 1;
        switch (work.finish[i]) {
            case 1:
                (f[0] == 0 ? f[0] : f[1]) = horseNo;
                break;
            case 2:
                (f[1] == 0 ? f[1] : f[2]) = horseNo;
                break;
            case 3:
                if (f[2] == 0) f[2] = horseNo;
                break;
            default:
                break;
        }
    }
    return f;
}

// Rounds down: 5 of 16 is 31.25 and gives 31. Starters must not be 0.
int16_t percentOf(int count, int starters) {
    return static_cast<int16_t>(std::floor(100.0 * count / starters));
}

}  // namespace

QString BestField(int kind, int place) {
    return numbered(kBestWords[kind], place);
}
QString OutcomeField(int kind, int place) {
    return numbered(kOutcomeWords[kind], place);
}
QString BuyingCountField(int kind) {
    return kind < kClassedKinds ? QString::fromUtf8(kBuyingWords[kind]) : QString();
}
QString RaceClassField(int kind) {
    return kind < kClassedKinds ? QString::fromUtf8(kClassWords[kind]) : QString();
}
QString ColumnField(int kind, int horseNo) {
    return kind < kColumnKinds ? numbered(kColumnWords[kind], horseNo) : QString();
}
QString PairField(int pairKind) {
    return QString::fromUtf8(kPairWords[pairKind]);
}

int16_t RaceClassOf(int gap, int buyingCount, int starters) {
    // A gap of 250 with 3 buying candidates gives 30 + 2 = 32. Counts of exactly 2 and 3 are
    // tested before the field size, so they keep units 1 and 2 in small fields too. With 16
    // starters, 7 candidates give units 3 and 8 give units 4.
    const int tens = gap >= 600 ? 10 : gap >= 300 ? 20 : gap >= 200 ? 30 : gap >= 100 ? 40 : 50;
    int units = 3;
    if (buyingCount == 2)
        units = 1;
    else if (buyingCount == 3)
        units = 2;
    else if (buyingCount > starters / 2.0 - 1)
        units = 4;
    return static_cast<int16_t>(tens + units);
}

void ComputeSummary(const RaceWorkSet& work, int starters, SummaryRow& row) {
    const int n = std::clamp(starters, 0, kWorkSlots);
    const std::array<const SlotArray<int16_t>*, kClassedKinds> indices = {
        &work.timeIndex, &work.popularIndex, &work.mainIndex, &work.paceIndex, &work.pace2Index};
    std::array<SlotArray<uint8_t>, kSummaryKinds> ranks{};

    // The row arrives with stored values, so the counters must start from zero or a second
    // analysis would add to the first.
    row.expectedPace = 0;
    row.thinShare = {};
    row.buyingCount = {};
    row.layoffCount = 0;

    for (int i = 0; i < n; ++i) {
        const int runs = work.earlierRuns[i];
        // The counts are cumulative: a runner without earlier runs enters all three, one with two
        // runs only the last.
        if (runs < 3) ++row.thinShare[2];
        if (runs < 2) ++row.thinShare[1];
        if (runs == 0) ++row.thinShare[0];
        if (work.layoff[i] == 1) ++row.layoffCount;
        for (int k = 0; k < kClassedKinds; ++k) {
            const uint8_t rank = RankInArray(n, i, *indices[k]);
            ranks[k][i] = rank;
            // If no runner gets one of these ranks, the value the row came with stays.
            if (rank == 1 || rank == 2) row.best[k][rank - 1] = (*indices[k])[i];
        }
    }

    // Needs a second loop, because the second-best index is known only after the whole field has
    // been ranked. With a second best of 5200, every index above 4800 counts.
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < kClassedKinds; ++k) {
            if ((*indices[k])[i] > row.best[k][1] - 400) ++row.buyingCount[k];
        }
    }
    for (int k = 0; k < kClassedKinds; ++k) {
        row.raceClass[k] = RaceClassOf(row.best[k][0] - row.best[k][1], row.buyingCount[k], n);
    }

    // The long-shot indices: runners the pace favours (within 600 of the second best 展開
    // index) against how little the public or the popularity index thinks of them.
    SlotArray<int16_t> longShot{};
    SlotArray<int16_t> longShotPopular{};
    for (int i = 0; i < n; ++i) {
        // Pace rank 2 within the 600, and popularity-index rank 9, give 100 × (9 + 80 − 2) − 30 =
        // 8670. Outside the 600, the same ranks would give 4670.
        const int base = work.paceIndex[i] > row.best[kPaceKind][1] - 600 ? 80 : 40;
        const int paceRank = ranks[kPaceKind][i];
        const int penalty = 30 * (paceRank - 1);
        longShot[i] =
            static_cast<int16_t>(100 * (ranks[kPopularKind][i] + base - paceRank) - penalty);
        longShotPopular[i] =
            static_cast<int16_t>(100 * (work.popularity[i] + base - paceRank) - penalty);
    }
    const std::array<const SlotArray<int16_t>*, 2> longShots = {&longShot, &longShotPopular};
    for (int j = 0; j < 2; ++j) {
        const int kind = kLongShotKind + j;
        for (int i = 0; i < n; ++i) {
            // Both long-shot kinds must be ranked before the outcomes below, which read ranks for
            // all seven kinds.
            const uint8_t rank = RankInArray(n, i, *longShots[j]);
            ranks[kind][i] = rank;
            if (rank == 1 || rank == 2) row.best[kind][rank - 1] = (*longShots[j])[i];
        }
    }

    const std::array<int, 3> finishers = Finishers(work, n);
    // Without a winner the stored outcomes stay untouched. Otherwise each entry is the rank a kind
    // gave that finisher: a winner ranked 3 by 展開 puts 3 in its first place.
    if (finishers[0] != 0) {
        const int places = n >= 8 ? 3 : 2;
        for (int place = 0; place < 3; ++place) {
            const int slot = finishers[place] - 1;
            // A place nobody filled, or the third of a small field, reads 0.
            const bool known = place < places && slot >= 0;
            for (int kind = 0; kind < kSummaryKinds; ++kind) {
                row.outcome[kind][place] = known ? ranks[kind][slot] : 0;
            }
            row.popularityOutcome[place] = known ? work.popularity[slot] : 0;
        }
    }

    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < kClassedKinds; ++k) row.column[k][i] = (*indices[k])[i];
        row.column[kLongShotKind][i] = longShot[i];
    }

    if (n > 0) {
        // Turns the counts into percentages in place, so it must run once, after the counting.
        for (int c = 2; c >= 0; --c) row.thinShare[c] = percentOf(row.thinShare[c], n);
    }
}

void FillPairPositions(SummaryRow& row, const PairLookup& lookup) {
    const auto pair = [&](int classKind, int outcomeKind) {
        return lookup(row.raceClass[classKind], row.outcome[outcomeKind][0],
                      row.outcome[outcomeKind][1]);
    };
    row.pairPosition[0] = pair(kMainKind, kMainKind);
    row.pairPosition[1] = pair(kPaceKind, kPaceKind);
    row.pairPosition[2] = pair(kPace2Kind, kPace2Kind);
    // raceClass has no entry for the long-shot kinds; indexing it with kLongShotKind would run
    // past its end.
    row.pairPosition[3] = pair(kPaceKind, kLongShotKind);
}

}  // namespace ta::analysis
