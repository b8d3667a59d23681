// The results window as the race list opens it (the list holds it as its one results window),
// and the horse window its result rows open.
#include "wiring.h"

#include "core/state/state.h"
#include "core/windows/main_window.h"
#include "screens/profiles/windows/umajyouhou.h"
#include "screens/results/windows/SEISEKI.h"
#include "screens/search/SYUTUBAHYOU_ITIRAN.h"

namespace {

const ta::app::Wiring kResults{[](ta::core::windows::MDI_MAIN& main, ta::ui::Messages& messages) {
    ta::screens::search::RaceListWindowOpeners().results = [&messages] {
        return new ta::screens::results::windows::SEISEKI(messages);
    };
    ta::screens::results::windows::ResultsWindowOpeners().horse = [&main, &messages] {
        ta::screens::profiles::OpenHorseWindow(
            main.children(), messages, ta::core::CurrentHorseCode, ta::core::CurrentRaceDate);
    };
}};

}  // namespace
