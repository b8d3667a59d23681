// The statistics windows in the gallery: the search window, and the screen a search opens
// with each of its tabs chosen.
#include "gallery.h"

#include "core/windows/MDI_MAIN.h"
#include "platform/ui/child_measure.h"
#include "screens/statistics/windows/Kuma_kensaku.h"
#include "screens/statistics/windows/kyousouumaseiseki_ITIRAN.h"
#include "screens/statistics/windows/stats_windows.h"

#include <QLineEdit>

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

// The screen as a search for the imported month's year opens it, on tab `tab`.
QWidget* SearchedScreen(ui::Messages& m, QWidget& main, int tab) {
    StatisticsWindows& windows = Windows(m, main);
    auto* search = static_cast<Kuma_kensaku*>(Children(main).openNew(windows.createSearch()));
    search->findChild<QLineEdit*>(QStringLiteral("nen"))->setText(QStringLiteral("2024"));
    search->search();
    auto* screen = qobject_cast<kyousouumaseiseki_ITIRAN*>(windows.screen());
    search->setScreenHooks({}, {});
    ui::CloseWindow(*search);
    if (!screen) return nullptr;
    screen->selectTab(tab);
    return screen;
}

std::vector<gallery::GalleryScreen> Screens() {
    std::vector<gallery::GalleryScreen> screens{
        {QStringLiteral("Kuma_kensaku"), [](ui::Messages& m, QWidget& main) {
             return Children(main).openNew(Windows(m, main).createSearch());
         }}};
    for (int tab = 0; tab < kStatsTabCount; ++tab)
        screens.push_back(
            {QStringLiteral("kyousouumaseiseki_ITIRAN_%1").arg(tab, 2, 10, QChar(u'0')),
             [tab](ui::Messages& m, QWidget& main) { return SearchedScreen(m, main, tab); }});
    return screens;
}

const gallery::GalleryRegistration kStatisticsScreens{Screens()};

}  // namespace
