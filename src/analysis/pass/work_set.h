#pragma once
// The analysis pass's per-race arrays: one slot per runner, slot i for horse number i + 1,
// filled from the runner's history set right after the loader has read that runner. Fixed arrays,
// so a race costs no allocation; slots at and above the field size are never read.

#include <array>
#include <cstdint>

namespace ta::analysis {

inline constexpr int kWorkSlots = 18;
// A deviation that takes no part in the base-time correction.
inline constexpr float kNoDeviation = 999.0f;

template <typename T>
using SlotArray = std::array<T, kWorkSlots>;

struct RaceWorkSet {
    SlotArray<int16_t> raceTimeIndex{};  // the runner's weight-neutral index in this race; 0 none
    SlotArray<int16_t> timeIndex{};      // タイム
    SlotArray<int16_t> popularIndex{};   // 人気
    SlotArray<int16_t> mainIndex{};      // 本紙
    SlotArray<int16_t> paceIndex{};      // 展開: the expected index raised by the pace value
    SlotArray<int16_t> pace2Index{};     // 展開2: the pace contribution alone
    SlotArray<int16_t> expectedIndex{};
    SlotArray<uint8_t> popularity{};   // 単勝人気 in this race
    SlotArray<uint8_t> earlierRuns{};  // RunCount when an expected index exists, else 0
    SlotArray<uint8_t> finish{};       // 確定着順 in this race
    SlotArray<uint8_t> styleValue{};
    SlotArray<int16_t> margin{};
    SlotArray<uint8_t> layoff{};  // 1: more than 85 days since the previous run
    SlotArray<uint8_t> styleRank{};
    SlotArray<float> deviation{};  // race time index − expected index, or kNoDeviation
    uint8_t styleCount = 0;        // runners with a style value above 0

    // What every race starts from.
    void clear() { *this = RaceWorkSet{}; }
};

// Group 1 (front) to 4 (rear) of the runner whose style value ranks `rank` (1 the highest)
// among `styleCount` runners with a style value.
uint8_t PaceGroup(int rank, int styleCount);

// Whether the field carries enough style values for the pace groups (80 %) and for the base
// time and the time indices to be rewritten (half).
bool StylesForPace(int styleCount, int starters);
bool StylesForRewrite(int styleCount, int starters);

// The runner's deviation for the correction: excluded (kNoDeviation) for a margin of 10
// seconds or more, no expected index or no time in the race.
float RunnerDeviation(int raceTimeIndex, int expectedIndex, int margin);

}  // namespace ta::analysis
