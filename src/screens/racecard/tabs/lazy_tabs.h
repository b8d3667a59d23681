#pragma once
// The race card's tab change: which commands each tab shows or enables, and the four tabs
// that are filled on their first visit after each build (3 buying list, 5 past indices,
// 6 training, 7 JRDB), one flag each.

#include "platform/grid/cell_grid.h"

#include <array>
#include <optional>

namespace ta::screens::racecard {

inline constexpr int kCardTabs = 8;
inline constexpr int kBuyingTab = 3;
inline constexpr int kChartTab = 4;
inline constexpr int kPastIndexTab = 5;
inline constexpr int kTrainingTab = 6;
inline constexpr int kJrdbTab = 7;

bool IsLazyTab(int tab);

// What the window does on a tab change.
struct TabChange {
    bool sortEnabled = false;        // M_SORT_A, M_SORT_D
    bool filtersVisible = false;     // KYORI_TYOU, TRAC, KYORI, M_SAI
    bool chartItemsVisible = false;  // M_GRAF_K, M_HANREI
    std::optional<int> fill;         // the lazy tab to fill now (its flag is already set)
};

class LazyTabs {
public:
    // The tab change for `tab`; a lazy tab not yet filled is marked filled and named in fill.
    TabChange change(int tab);
    // After a rebuild: every flag cleared; the current tab, when lazy, is refilled at once.
    std::optional<int> rebuilt(int currentTab);
    void clear() { m_filled.fill(false); }
    bool filled(int tab) const;

private:
    std::array<bool, kCardTabs> m_filled{};
};

// Grows each runner row so that its cell with the most lines shows them all.
void FitRowsToLines(grid::CellGrid& grid);

// The tab to show when `current` is hidden: the nearest shown tab before it, else after it.
int ShownTab(int current, const std::array<bool, kCardTabs>& visible);

}  // namespace ta::screens::racecard
