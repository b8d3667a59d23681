// The horse, jockey and trainer windows: how the profile windows open one another, the
// results window, the race card and the shared horse list. They open a new window for the
// hand-over keys that the command set just before.
#include "wiring.h"

#include "core/state/state.h"
#include "core/windows/MDI_MAIN.h"
#include "screens/profiles/profile_commands.h"
#include "screens/profiles/windows/PersonWindow.h"
#include "screens/profiles/windows/umajyouhou.h"
#include "screens/racecard/windows/SYUTUBA2.h"
#include "screens/results/windows/SEISEKI.h"
#include "screens/search/windows/kyousouuma_ITIRAN.h"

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
    open.closeHorseList = [&children] { ta::screens::search::CloseHorseList(children); };
    // The list takes over the rows, the statement and its values as the trainer's command
    // left them, so that a new order lists the same horses.
    open.horseList = [&children, &messages] {
        namespace core = ta::core;
        ta::screens::search::ShowHorseList(children, messages,
                                           {{core::HorseListSql, core::HorseListParams},
                                            core::SearchConnection,
                                            core::HorseListRecordset->rows()});
    };
    auto& fromResults = ta::screens::results::windows::ResultsWindowOpeners();
    fromResults.horse = open.horse;
    fromResults.jockey = open.jockey;
    fromResults.trainer = open.trainer;
}};

}  // namespace
