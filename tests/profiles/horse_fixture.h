#pragma once
// A horse with runs around a reference date, written through the shared cursors of an
// opened context: the code tables the past-races query joins, the races and the runner rows.

#include <cstdint>
#include <vector>

namespace ta::test {

struct FixtureRun {
    int32_t date;
    int venue;  // 5 東京, 44 大井
    int finish;
    int track;
    int distance;
    bool orphanJockey = false;  // its jockey has no master row
};

inline constexpr int32_t kFixtureHorse = 2019100123;

// Writes the code tables, the horse (born 2019/04/05, trainer 10) and its runs.
void WriteHorseFixture(const std::vector<FixtureRun>& runs);

}  // namespace ta::test
