// The results window in the gallery, on the first race of the imported month with payouts,
// its winner drawn in red; again on its added-time tab with the winner chosen, and on its
// race-situation tab.
#include "gallery.h"

#include "core/context/context.h"
#include "core/state/state.h"
#include "core/windows/MDI_MAIN.h"
#include "platform/grid/cell_grid_view.h"
#include "screens/results/windows/SEISEKI.h"
#include "screens/results/windows/added_time_page.h"

#include <QTabWidget>

namespace {

using namespace ta;

QWidget* ResultsWindow(ui::Messages& m, QWidget& main) {
    auto q = core::RaceDb->query(QStringLiteral(
        "SELECT 日付, 場コード, レースＮＯ, \"1着馬コード\" FROM 出馬表 WHERE 単勝1 > 0 "
        "AND 場コード <= 10 ORDER BY 日付, 場コード, レースＮＯ LIMIT 1"));
    if (q.next()) {
        core::CurrentRaceDate = q.value(0).toInt();
        core::CurrentVenueCode = static_cast<uint8_t>(q.value(1).toInt());
        core::CurrentRaceNo = static_cast<uint8_t>(q.value(2).toInt());
        core::CurrentHorseCode = q.value(3).toInt();
    }
    core::ResultsFromRaceList = 0;
    auto* frame = qobject_cast<core::windows::MDI_MAIN*>(&main);
    if (!frame) return nullptr;
    return screens::results::windows::OpenResultsWindow(frame->children(), m);
}

QWidget* ResultsTab(ui::Messages& m, QWidget& main, int tab) {
    auto* window = qobject_cast<screens::results::windows::SEISEKI*>(ResultsWindow(m, main));
    if (!window) return static_cast<QWidget*>(nullptr);
    window->SSTab1()->setCurrentIndex(tab);
    if (tab == 1) {
        window->MSFlexGrid3()->cells().setCurrent(1, 0);
        window->addedTimePage().chooseCurrentRow();
    }
    return window;
}

const gallery::GalleryRegistration kResultsScreens{{
    {QStringLiteral("SEISEKI"), ResultsWindow},
    {QStringLiteral("SEISEKI_fuka"),
     [](ui::Messages& m, QWidget& main) { return ResultsTab(m, main, 1); }},
    {QStringLiteral("SEISEKI_situation"),
     [](ui::Messages& m, QWidget& main) { return ResultsTab(m, main, 3); }},
}};

}  // namespace
