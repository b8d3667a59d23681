#pragma once
// Ranks of a runner's value among the field, the prediction marks that follow from them,
// the win/top-2/top-3 rates of a rank position and the position of a rank pair in the
// quinella buying pattern of a race category.

#include <QString>
#include <QStringView>
#include <QVariant>
#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>

namespace ta::ui {
class Messages;
}

namespace ta::analysis {

// Rank of element i among elements 0..n-1, the largest first; of equal values the lower
// index ranks first, so the ranks of 0..n-1 are 1..n without ties. n is 1 to 255.
template <typename T>
uint8_t RankInArray(int n, int i, std::span<const T> values) {
    // Each value counts without a branch: they come in no order, so a branch would mispredict.
    const T value = values[i];
    int rank = 1;
    const int before = std::min(i, n);
    for (int d = 0; d < before; ++d) rank += int(values[d] >= value);
    for (int d = i + 1; d < n; ++d) rank += int(values[d] > value);
    return static_cast<uint8_t>(rank);
}
template <typename Container>
uint8_t RankInArray(int n, int i, const Container& values) {
    return RankInArray(n, i, std::span<const typename Container::value_type>(values));
}

// Rank of `value` among the cells grid[outer][inner], outer 0..lastOuter and inner
// 0..lastInner, both ends included: 1 + the cells strictly greater. Equal values share a rank.
template <typename Grid, typename V>
uint8_t RankInGrid(int lastOuter, int lastInner, V value, const Grid& grid) {
    int rank = 1;
    for (int outer = 0; outer <= lastOuter; ++outer) {
        for (int inner = 0; inner <= lastInner; ++inner) {
            if (grid[outer][inner] > value) ++rank;
        }
    }
    return static_cast<uint8_t>(rank);
}

// Marks: "◎", "○", "▲", "△", "注", and the full-width space for none.
QString MarkByIndexGap(int rank, int32_t index, int32_t topIndex);
QString MarkByFieldSize(int rank, int fieldSize);

// `条件区分` of the probability and buying-pattern tables: 0 for conditions 701 and 702 and
// for 703 with a race kind of 12 or less, 1 otherwise.
uint8_t RaceCategory(int raceKind, int raceCondition);

// 100 / win rate to one decimal (the tenths rounded half to even); 0 for a rate of 0.
double BreakEvenOdds(float winRate);

// The win, top-2 and top-3 rates of a rank position.
struct RankRates {
    float win = 0;
    float top2 = 0;
    float top3 = 0;
};
// What a rate lookup found: its number and the rates, none where the lookup leaves the rates
// a caller already holds as they were.
struct RateLookup {
    double value = 0;
    std::optional<RankRates> rates;
};
// Writes the rates found into the shared WinRate, Top2Rate, Top3Rate (a lookup without rates
// leaves them): the one line a caller that shares them adds after the lookup.
void KeepRankRates(const RateLookup& found);

// Rates of a rank position from `確率タイム`; the value is the win rate, or 0. A position above
// 16 or of 0 gives 0 and no rates; a missing row shows "err" and gives 0 with the rates 0
// (showing the previous runner's rates would mislead).
RateLookup LookupTimeRankRates(int raceKind, int raceCondition, int fieldSizeClass, int raceClass,
                               int rankPosition, ui::Messages& messages);
// The same from `確率本紙`, the value the break-even odds. A position above 16 gives 999 with
// the rates 0; 0 gives 0 and no rates; a missing row shows "損益分岐点 err " with its key and
// gives 0 with the rates 0. While a PassMemo is alive, through its MarkRankRates.
RateLookup LookupMarkRankRates(int raceKind, int raceCondition, int fieldSizeClass, int raceClass,
                               int rankPosition, ui::Messages& messages);

// LookupMarkRankRates over a run that asks the same few keys for every runner (an export)
// while nothing writes `確率本紙`: each key's row is read once. A key without its row is
// sought, and told, every time it is asked.
class MarkRankRates {
public:
    RateLookup lookup(int raceKind, int raceCondition, int fieldSizeClass, int raceClass,
                      int rankPosition, ui::Messages& messages);

private:
    std::map<std::array<int, 4>, RankRates> m_found;  // by category, classes and position
};

// Pair text of two ranks, the smaller first, each of at least two digits: 3 and 12 give "0312".
QString PairText(int first, int second);
inline constexpr uint8_t kPairNotListed = 255;
// The pattern texts `出目1`..`出目50` of one `馬連買目` row (Null for an empty field), packed in
// one string: a pass keeps every row, and fifty variants a row take five times the room.
class PairPatternTexts {
public:
    explicit PairPatternTexts(std::span<const QVariant> texts);
    // Position 1..50 of the first text equal to `pair`, or kPairNotListed.
    uint8_t positionOf(QStringView pair) const;

private:
    QString m_joined;
    std::array<uint16_t, 51> m_ends{};  // text k is m_joined[m_ends[k], m_ends[k + 1])
    uint64_t m_present = 0;             // bit k: text k is not Null
};
// Position 1..50 of the pair among the pattern texts, or kPairNotListed.
uint8_t PairPosition(int first, int second, const PairPatternTexts& patternTexts);
uint8_t PairPosition(int first, int second, std::span<const QVariant> patternTexts);
// Seeks `馬連買目` on (category, field-size class, race class); a missing row shows "err" and
// gives kPairNotListed without reading any field.
uint8_t FindPairPosition(int category, int raceClass, int fieldSizeClass, int first, int second,
                         ui::Messages& messages);

}  // namespace ta::analysis
