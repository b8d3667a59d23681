// The statistics windows in the gallery: the search window.
#include "gallery.h"

#include "core/windows/main_window.h"
#include "screens/statistics/stats_windows.h"

namespace {

using namespace ta;
using namespace ta::screens::statistics;

core::ChildWindows& Children(QWidget& main) {
    return static_cast<core::windows::MDI_MAIN&>(main).children();
}

// One holder per gallery run, so the windows' hooks outlive the entry that opened them.
StatisticsWindows& Windows(ui::Messages& m, QWidget& main) {
    static std::unique_ptr<StatisticsWindows> windows;
    windows = std::make_unique<StatisticsWindows>(Children(main), m);
    return *windows;
}

const gallery::GalleryRegistration kStatisticsScreens{{
    {QStringLiteral("Kuma_kensaku"),
     [](ui::Messages& m, QWidget& main) {
         return Children(main).openNew(Windows(m, main).createSearch());
     }},
}};

}  // namespace
