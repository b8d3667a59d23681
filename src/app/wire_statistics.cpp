// 統計調査: the statistics search, its screen and (for the race card) its shortcuts.
#include "wire_statistics.h"
#include "wiring.h"

#include "core/windows/main_window.h"
#include "screens/statistics/stats_windows.h"

#include <memory>

namespace ta::app {

namespace {

std::unique_ptr<screens::statistics::StatisticsWindows>& statistics() {
    static std::unique_ptr<screens::statistics::StatisticsWindows> windows;
    return windows;
}

const Wiring kStatistics{[](core::windows::MDI_MAIN& main, ui::Messages& messages) {
    statistics() = std::make_unique<screens::statistics::StatisticsWindows>(main.children(), messages);
    main.setScreen(QStringLiteral("M_TOUKEI"), [] { return statistics()->createSearch(); }, true);
}};

}  // namespace

screens::statistics::StatisticsWindows* AppStatistics() { return statistics().get(); }

}  // namespace ta::app
