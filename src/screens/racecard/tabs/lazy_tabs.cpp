/*
 * Decides what changes with the race card's tab and remembers which lazy tabs already have their
 * cells. change() hands out a tab's fill once and sets its flag at that moment; rebuilt() clears
 * the flags and hands out the current tab again when it is lazy. The caller does the filling, and
 * FitRowsToLines then sizes the rows.
 */
#include "screens/racecard/tabs/lazy_tabs.h"

#include <algorithm>

namespace ta::screens::racecard {

bool IsLazyTab(int tab) {
    return tab == kBuyingTab || tab == kPastIndexTab || tab == kTrainingTab || tab == kJrdbTab;
}

bool LazyTabs::filled(int tab) const {
    return tab >= 0 && tab < kCardTabs && m_filled[static_cast<size_t>(tab)];
}

TabChange LazyTabs::change(int tab) {
    TabChange c;
    c.sortEnabled = tab == 1 || tab == kJrdbTab;
    c.filtersVisible = tab == kPastIndexTab;
    c.chartItemsVisible = tab == kChartTab;
    // IsLazyTab comes first: it lets just 3, 5, 6 and 7 reach the array, so a tab of -1 indexes
    // nothing.
    if (IsLazyTab(tab) && !m_filled[static_cast<size_t>(tab)]) {
        m_filled[static_cast<size_t>(tab)] = true;
        c.fill = tab;
    }
    return c;
}

std::optional<int> LazyTabs::rebuilt(int currentTab) {
    clear();
    if (!IsLazyTab(currentTab)) return std::nullopt;
    m_filled[static_cast<size_t>(currentTab)] = true;
    return currentTab;
}

void FitRowsToLines(grid::CellGrid& grid) {
    constexpr int kLineTwips = 240, kPaddingTwips = 60;  // an 8-point line as the grid draws it
    for (int r = grid.fixedRows(); r < grid.rows(); ++r) {
        int lines = 1;
        for (int c = 0; c < grid.cols(); ++c) {
            // Most cells are a short line: counted here, without a search call for each.
            int breaks = 0;
            for (const QChar ch : grid.text(r, c)) breaks += ch == u'\n';
            lines = std::max(lines, breaks + 1);
        }
        // Rows grow and never shrink: three lines need 3 * 240 + 60 = 780 twips, and a taller row
        // keeps its height.
        grid.setRowHeight(r, std::max(grid.rowHeight(r), lines * kLineTwips + kPaddingTwips));
    }
}

int ShownTab(int current, const std::array<bool, kCardTabs>& visible) {
    if (current < 0 || current >= kCardTabs) return 0;
    for (int t = current; t >= 0; --t)
        if (visible[static_cast<size_t>(t)]) return t;
    for (int t = current + 1; t < kCardTabs; ++t)
        if (visible[static_cast<size_t>(t)]) return t;
    return 0;
}

}  // namespace ta::screens::racecard
