// The calendar: a single window that カレンダー closes and shows again; its list command
// fills the race list.
#include "wiring.h"

#include "core/windows/MDI_MAIN.h"
#include "screens/search/calendar/windows/CARENDER.h"
#include "screens/search/windows/SYUTUBAHYOU_ITIRAN.h"

namespace {

using namespace ta;

const app::Wiring kCalendar{[](core::windows::MDI_MAIN& main, ui::Messages& messages) {
    main.setScreen(QStringLiteral("M_CALEN"), [&main, &messages] {
        auto* calendar = new screens::search::CARENDER(messages);
        calendar->setCloseRaceList([&main] { screens::search::CloseRaceList(main.children()); });
        calendar->setOpenRaceList([&main, &messages](screens::search::RaceListFill fill) {
            screens::search::ShowRaceList(main.children(), messages, std::move(fill));
        });
        return calendar;
    });
}};

}  // namespace
