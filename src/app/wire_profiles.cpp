// The horse, jockey and trainer windows: how the profile windows open one another and the
// results window. They open a new window for the hand-over keys that the command set just
// before.
#include "wiring.h"

#include "core/state/state.h"
#include "core/windows/main_window.h"
#include "screens/profiles/profile_commands.h"
#include "screens/profiles/windows/person_window.h"
#include "screens/profiles/windows/umajyouhou.h"
#include "screens/racecard/SYUTUBA2.h"
#include "screens/results/windows/SEISEKI.h"

namespace {

namespace profiles = ta::screens::profiles;

profiles::PersonKey HandedOver(int32_t code) {
    return {code, ta::core::CurrentRaceDate, ta::core::PersonStatsPeriod};
}

const ta::app::Wiring kProfiles{[](ta::core::windows::MDI_MAIN& main, ta::ui::Messages& messages) {
    ta::core::ChildWindows& children = main.children();
    profiles::ProfileOpeners& open = profiles::ProfileWindowOpeners;
    open.results = [&children, &messages] {
        ta::screens::results::windows::OpenResultsWindow(children, messages);
    };
    open.raceCard = [&children, &messages] {
        ta::screens::racecard::OpenRaceCard(children, messages);
    };
    open.jockey = [&children, &messages] {
        profiles::OpenJockeyWindow(children, messages, HandedOver(ta::core::CurrentJockeyCode));
    };
    open.trainer = [&children, &messages] {
        profiles::OpenTrainerWindow(children, messages, HandedOver(ta::core::CurrentTrainerCode));
    };
    open.horse = [&children, &messages] {
        profiles::OpenHorseWindow(children, messages, ta::core::CurrentHorseCode,
                                  ta::core::CurrentRaceDate);
    };
    auto& fromResults = ta::screens::results::windows::ResultsWindowOpeners();
    fromResults.horse = open.horse;
    fromResults.jockey = open.jockey;
    fromResults.trainer = open.trainer;
}};

}  // namespace
