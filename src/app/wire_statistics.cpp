// 統計調査: the statistics search, its screen and (for the race card) its shortcuts.
#include "wire_statistics.h"
#include "wiring.h"

#include "core/state/state.h"
#include "core/windows/MDI_MAIN.h"
#include "screens/profiles/windows/PersonWindow.h"
#include "screens/profiles/windows/umajyouhou.h"
#include "screens/racecard/windows/SYUTUBA2.h"
#include "screens/results/windows/SEISEKI.h"
#include "screens/statistics/windows/stats_windows.h"

#include <memory>

namespace ta::app {

namespace {

// The static lives inside the function, so it is built on the first call and stays null until the
// wiring fills it. Returning a reference lets the wiring assign through it.
std::unique_ptr<screens::statistics::StatisticsWindows>& statistics() {
    static std::unique_ptr<screens::statistics::StatisticsWindows> windows;
    return windows;
}

const Wiring kStatistics{[](core::windows::MDI_MAIN& main, ui::Messages& messages) {
    // Must come before openers() is used, because until this assignment the pointer is null.
    statistics() =
        std::make_unique<screens::statistics::StatisticsWindows>(main.children(), messages);
    // The screen's commands open new windows for the hand-over keys they have set.
    screens::statistics::StatsOpeners& open = statistics()->openers();
    // Each hook holds main and messages by reference and runs long after this lambda returns, so
    // both must outlive the statistics windows.
    open.results = [&main, &messages] {
        screens::results::windows::OpenResultsWindow(main.children(), messages);
    };
    open.raceCard = [&main, &messages] {
        screens::racecard::OpenRaceCard(main.children(), messages);
    };
    // The horse code and race date are read when the hook runs, not when it is wired, so the
    // caller sets those globals first.
    open.horse = [&main, &messages] {
        screens::profiles::OpenHorseWindow(main.children(), messages, core::CurrentHorseCode,
                                           core::CurrentRaceDate);
    };
    open.jockey = [&main, &messages] {
        screens::profiles::OpenJockeyWindow(
            main.children(), messages,
            {core::CurrentJockeyCode, core::CurrentRaceDate, core::PersonStatsPeriod});
    };
    open.trainer = [&main, &messages] {
        screens::profiles::OpenTrainerWindow(
            main.children(), messages,
            {core::CurrentTrainerCode, core::CurrentRaceDate, core::PersonStatsPeriod});
    };
    main.setScreen(
        QStringLiteral("M_TOUKEI"), [] { return statistics()->createSearch(); }, true);
}};

}  // namespace

// The static keeps ownership, so callers must not delete the result.
screens::statistics::StatisticsWindows* AppStatistics() {
    return statistics().get();
}

}  // namespace ta::app
