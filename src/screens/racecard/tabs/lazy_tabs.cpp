#include "screens/racecard/tabs/lazy_tabs.h"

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

int ShownTab(int current, const std::array<bool, kCardTabs>& visible) {
    if (current < 0 || current >= kCardTabs) return 0;
    for (int t = current; t >= 0; --t)
        if (visible[static_cast<size_t>(t)]) return t;
    for (int t = current + 1; t < kCardTabs; ++t)
        if (visible[static_cast<size_t>(t)]) return t;
    return 0;
}

}  // namespace ta::screens::racecard
