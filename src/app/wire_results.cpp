// The results window as the race list opens it (the list holds it as its one results window);
// the profile windows its rows open are wired with the profiles.
#include "wiring.h"

#include "screens/results/windows/SEISEKI.h"
#include "screens/search/windows/SYUTUBAHYOU_ITIRAN.h"

namespace {

const ta::app::Wiring kResults{[](ta::core::windows::MDI_MAIN&, ta::ui::Messages& messages) {
    ta::screens::search::RaceListWindowOpeners().results = [&messages] {
        return new ta::screens::results::windows::SEISEKI(messages);
    };
}};

}  // namespace
