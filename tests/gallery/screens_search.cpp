// The race search's windows in the gallery: the criteria form, the race list in its three
// layouts filled by a search of the generated month, and the average payouts of that month.
#include "gallery.h"

#include "core/context/context.h"
#include "core/screens/list_cursor.h"
#include "core/state/state.h"
#include "core/windows/MDI_MAIN.h"
#include "screens/search/race_list.h"
#include "screens/search/windows/SYUTUBAHYOU_ITIRAN.h"
#include "screens/search/windows/S_kensaku.h"
#include "screens/search/windows/kekkabunseki.h"

namespace {

using namespace ta;
using namespace ta::screens::search;

// January's central races, handed over to the list as a search does.
void SearchTheMonth(RaceListLayout layout) {
    core::BuildAdoConnectionString();
    RaceCriteria c;
    c.year = QStringLiteral("2024");
    c.month = QStringLiteral("1");
    c.layout = layout;
    HandOverRaceList(OpenRaceList(std::get<RaceListQuery>(BuildRaceQuery(c, SharedCursorCodes())),
                                  core::AdoConnectionString.open()));
}

QWidget* OpenList(ui::Messages& m, QWidget& main, RaceListLayout layout) {
    auto* frame = qobject_cast<core::windows::MDI_MAIN*>(&main);
    if (!frame) return nullptr;
    SearchTheMonth(layout);
    core::ChildWindows& children = frame->children();
    return children.reload(QStringLiteral("SYUTUBAHYOU_ITIRAN"),
                           [&] { return new SYUTUBAHYOU_ITIRAN(children, m); });
}

const gallery::GalleryRegistration kSearchScreens{{
    {QStringLiteral("S_kensaku"),
     [](ui::Messages& m, QWidget& main) { return new S_kensaku(m, &main); }},
    {QStringLiteral("SYUTUBAHYOU_ITIRAN"),
     [](ui::Messages& m, QWidget& main) { return OpenList(m, main, RaceListLayout::Details); }},
    {QStringLiteral("SYUTUBAHYOU_ITIRAN_seiseki"),
     [](ui::Messages& m, QWidget& main) { return OpenList(m, main, RaceListLayout::Payouts); }},
    {QStringLiteral("SYUTUBAHYOU_ITIRAN_deme"),
     [](ui::Messages& m, QWidget& main) { return OpenList(m, main, RaceListLayout::Numbers); }},
    {QStringLiteral("kekkabunseki"),
     [](ui::Messages&, QWidget& main) -> QWidget* {
         SearchTheMonth(RaceListLayout::Payouts);
         auto* window = new kekkabunseki(&main);
         window->fill(BuildAveragePayoutsGrid(
             ComputeAveragePayouts(PayoutsOfList(*core::RaceListRecordset->rows()))));
         return window;
     }},
}};

}  // namespace
