#pragma once
// The horse's best time, best last three furlongs and best index at the standard turf and
// dirt distances, and the points of its index chart, gathered in the finish-statistics walk.

#include "platform/grid/cell_grid.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace ta::screens::profiles {

inline constexpr std::array<int, 10> kTurfDistances = {1000, 1200, 1400, 1500, 1600,
                                                       1800, 2000, 2200, 2400, 2500};
inline constexpr std::array<int, 10> kDirtDistances = {1000, 1200, 1400, 1500, 1600,
                                                       1700, 1800, 2000, 2100, 2200};

// 0 stands for "no value yet" in all three.
struct BestMark {
    int time = 0;
    int last3f = 0;
    double index = 0;
    friend bool operator==(const BestMark&, const BestMark&) = default;
};
// The row of a distance in its surface's list; nothing for a distance not listed.
std::optional<size_t> TurfDistanceRow(int distance);
std::optional<size_t> DirtDistanceRow(int distance);
// One run's values into the held best marks.
void TakeBestMark(BestMark& best, int time, int last3f, double index);

struct DistanceBests {
    std::array<BestMark, 10> turf{};
    std::array<BestMark, 10> dirt{};
};

// Runs whose index is 0 give no point; the count is unbounded (a long career passes 255).
struct ChartPoint {
    QString label;  // the race date's eight digits
    double value = 0;
};

// MSFlexGrid7 (turf) and MSFlexGrid8 (dirt); without bests the cells of the values are empty.
grid::CellGrid BestMarksGrid(const std::array<BestMark, 10>* bests,
                             const std::array<int, 10>& distances);
// An index cell: rounded half away from zero, empty for an index of 0 up to below 0.5.
QString BestIndexText(double index);

}  // namespace ta::screens::profiles
