#pragma once
// The summary row and the base-time row of one race through their shared cursors: read as
// they stand, written back in one seek and update, so that no edit is left pending on a
// shared cursor when a step fails.

#include "analysis/pass/race_summary.h"

#include <cstdint>
#include <optional>

namespace ta::analysis {

struct RaceKey {
    int32_t date = 0;
    int venue = 0;
    int raceNo = 0;
};

// Field positions of `競走成績まとめ`, resolved once per pass from the shared cursor.
class SummaryStore {
public:
    SummaryStore();
    // The stored row of the race; a race without one reads as a new row (every field 0).
    SummaryRow read(const RaceKey& key) const;
    // Adds or rewrites the row; per-runner columns are written for horse numbers 1..starters.
    void write(const RaceKey& key, const SummaryRow& row, int starters) const;

private:
    void fill(const SummaryRow& row, int starters) const;
    int m_expectedPace;
    std::array<int, 3> m_thinShare{};
    std::array<int, kClassedKinds> m_buyingCount{};
    int m_layoffCount;
    std::array<std::array<int, 2>, kSummaryKinds> m_best{};
    std::array<int, kClassedKinds> m_raceClass{};
    std::array<std::array<int, 3>, kSummaryKinds> m_outcome{};
    std::array<int, kPairKinds> m_pair{};
    std::array<SlotArray<int>, kColumnKinds> m_column{};
};

// `基本タイム` of the race, or nothing when the race has no row (a Null time reads 0).
std::optional<int32_t> ReadBaseTime(const RaceKey& key);
// Stores the base time, adding the row with its key when the race has none.
void WriteBaseTime(const RaceKey& key, int32_t baseTime);

}  // namespace ta::analysis
