#pragma once
// The race summary row of `競走成績まとめ`: per prediction kind the two best indices, the
// buying count and race class, the kind's ranks of the first three finishers (出目), the
// position of the first two in the quinella buying pattern, every runner's index, and how
// much of the field has thin histories. Computed as data from the race's work set; the pass
// reads the stored row into it first, because what a race does not reach (出目 of a race
// without results, columns above its field) keeps its earlier value.

#include "analysis/pass/work_set.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace ta::analysis {

// The kinds, in the order of every array below. The first five have a buying count and a
// race class; the first six a per-runner column.
enum SummaryKind : int {
    kTimeKind,
    kPopularKind,
    kMainKind,
    kPaceKind,
    kPace2Kind,
    kLongShotKind,
    kLongShotPopularKind
};
inline constexpr int kSummaryKinds = 7;
inline constexpr int kClassedKinds = 5;
inline constexpr int kColumnKinds = 6;
// 連勝本紙出目, 連勝展開出目, 連勝展開2出目, 連勝穴出目.
inline constexpr int kPairKinds = 4;

struct SummaryRow {
    float expectedPace = 0;              // 予想ペース
    std::array<int16_t, 3> thinShare{};  // 対象区分1..3: % with 0, < 2, < 3 earlier runs
    std::array<int16_t, kClassedKinds> buyingCount{};
    int16_t layoffCount = 0;  // 休み明け数
    std::array<std::array<int16_t, 2>, kSummaryKinds> best{};
    std::array<int16_t, kClassedKinds> raceClass{};
    std::array<std::array<uint8_t, 3>, kSummaryKinds> outcome{};  // 出目1..3
    std::array<uint8_t, kPairKinds> pairPosition{};
    std::array<SlotArray<int16_t>, kColumnKinds> column{};  // per horse number
    std::array<uint8_t, 3> popularityOutcome{};             // 出馬表.人気出目1..3
};

// Field names of the row, by kind (empty where a kind has none).
QString BestField(int kind, int place);     // place 1 or 2
QString OutcomeField(int kind, int place);  // place 1 to 3
QString BuyingCountField(int kind);
QString RaceClassField(int kind);
QString ColumnField(int kind, int horseNo);
QString PairField(int pairKind);

// Race class 11 to 54: tens from the gap between the two best indices, units from the
// buying count against the field size.
int16_t RaceClassOf(int gap, int buyingCount, int starters);

// Fills the row from the work set of a race of `starters` runners (at most kWorkSlots), as
// the stored row `row` stands.
void ComputeSummary(const RaceWorkSet& work, int starters, SummaryRow& row);

// The pattern positions of the 出目 pairs now in the row; 穴 is looked up with the 展開 class.
using PairLookup = std::function<uint8_t(int raceClass, int first, int second)>;
void FillPairPositions(SummaryRow& row, const PairLookup& lookup);

}  // namespace ta::analysis
