// The statistics windows in the gallery: the search, the screen a search opens, and the
// screen a race card's jockey search opens.
#include "gallery.h"

#include "core/context/context.h"
#include "core/windows/main_window.h"
#include "platform/db/snapshot.h"
#include "screens/statistics/Kuma_kensaku.h"
#include "screens/statistics/stats_windows.h"

#include <QLineEdit>

namespace {

using namespace ta;
using namespace ta::screens::statistics;

core::ChildWindows& Children(QWidget& main) {
    return static_cast<core::windows::MDI_MAIN&>(main).children();
}

// One holder per gallery run, so the screen's hooks outlive the entry that opened it.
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
    {QStringLiteral("kyousouumaseiseki_ITIRAN"),
     [](ui::Messages& m, QWidget& main) -> QWidget* {
         StatisticsWindows& windows = Windows(m, main);
         auto* search = static_cast<Kuma_kensaku*>(Children(main).openNew(windows.createSearch()));
         search->findChild<QLineEdit*>(QStringLiteral("nen"))->setText(QStringLiteral("2024"));
         search->search();
         QWidget* screen = windows.screen();
         search->setScreenHooks({}, {});
         search->close();
         return screen;
     }},
    {QStringLiteral("kyousouumaseiseki_ITIRAN_jockey"),
     [](ui::Messages& m, QWidget& main) -> QWidget* {
         StatisticsWindows& windows = Windows(m, main);
         auto connection = core::AdoConnectionString.open();
         db::Snapshot first;
         first.open(*connection,
                    QStringLiteral("SELECT 日付, 場コード, 騎手コード, 調教師コード, 馬コード "
                                   "FROM 競走成績 WHERE 騎手コード <> 0 ORDER BY 日付 LIMIT 1"));
         if (first.eof()) return nullptr;
         CardRace race{20240301, first.value(1).toInt(), 11, 1600, {}};
         CardRunner runner{first.value(4).toInt(), first.value(2).toInt(), first.value(3).toInt()};
         windows.runShortcut(StatsShortcut::JockeyVenue, race, runner);
         return windows.screen();
     }},
}};

}  // namespace
