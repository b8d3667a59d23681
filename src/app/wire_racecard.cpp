// The race card as the race list opens it (the list holds it as its one race card), and the
// windows the card opens: profiles, results, odds, the print of its race and the statistics
// shortcuts. Each opener reads the hand-over globals the card has just written.
#include "wire_statistics.h"
#include "wiring.h"

#include "core/screens/windows/child_windows.h"
#include "core/state/state.h"
#include "core/windows/MDI_MAIN.h"
#include "output/print/windows/sheet_previews.h"
#include "screens/profiles/windows/PersonWindow.h"
#include "screens/profiles/windows/umajyouhou.h"
#include "screens/racecard/odds/windows/UMAREN_WAKUREN.h"
#include "screens/racecard/windows/SYUTUBA2.h"
#include "screens/results/windows/SEISEKI.h"
#include "screens/search/windows/SYUTUBAHYOU_ITIRAN.h"
#include "screens/search/windows/kyousouuma_ITIRAN.h"
#include "screens/statistics/windows/stats_windows.h"

namespace {

namespace racecard = ta::screens::racecard;
namespace statistics = ta::screens::statistics;

// Gives the race list and the race card the callbacks with which they open other windows. The
// wiring fills both sets of openers once, and the callbacks run later, holding the child windows
// and messages by reference, so both have to outlive them. For statistics, the wiring gives the
// card a list of control names and captions; RunStatsShortcut takes such a name back, finds its
// item in the same source list and starts it with the card's race and runner. Without statistics
// windows or a matching name it does nothing.
void RunStatsShortcut(const QString& control, const racecard::CardBuild& card, int runner) {
    statistics::StatisticsWindows* windows = ta::app::AppStatistics();
    if (!windows) return;
    for (const statistics::StatsShortcutItem& item : statistics::StatsShortcutItems()) {
        if (control != QLatin1String(item.control)) continue;
        const statistics::CardRace race{card.key.date, card.key.venue, card.trackCode,
                                        card.distance, card.raceShortName};
        statistics::CardRunner who;
        if (runner >= 0 && runner < racecard::kMaxCardRunners) {
            const racecard::CardRunner& r = card.runners[static_cast<size_t>(runner)];
            who = {r.horseCode, r.jockeyCode, r.trainerCode};
        }
        windows->runShortcut(item.shortcut, race, who);
        return;
    }
}

const ta::app::Wiring kRaceCard{[](ta::core::windows::MDI_MAIN& main, ta::ui::Messages& messages) {
    ta::screens::search::RaceListWindowOpeners().raceCard = [&messages]() -> QWidget* {
        // The card has to be asked whether it opened before it is handed over. A failed one is
        // still owned here, so it is deleted, and the race list gets null instead of a window.
        auto* card = new racecard::SYUTUBA2(messages);
        if (card->opened()) return card;
        delete card;  // the build has said why
        return nullptr;
    };
    ta::core::ChildWindows& children = main.children();
    racecard::RaceCardOpeners& open = racecard::RaceCardWindowOpeners();
    open.horseList = [&children, &messages](int shortcut, const racecard::RaceKey& race,
                                            int horseNo) {
        namespace search = ta::screens::search;
        // The position is the shortcut number the card passes: 0 gives Siblings, 2 gives
        // SameOwner. A reordered or longer array has to match the card's numbers and the range
        // check below, which keeps the index inside it.
        const search::HorseShortcut kinds[] = {
            search::HorseShortcut::Siblings, search::HorseShortcut::SireSameYear,
            search::HorseShortcut::SameOwner, search::HorseShortcut::SameBreeder};
        if (shortcut < 0 || shortcut > 3) return;
        search::ShowHorseListShortcut(children, messages, kinds[shortcut],
                                      {race.date, race.venue, race.raceNo, horseNo});
    };
    open.horse = [&children, &messages] {
        ta::screens::profiles::OpenHorseWindow(children, messages, ta::core::CurrentHorseCode,
                                               ta::core::CurrentRaceDate);
    };
    open.jockey = [&children, &messages] {
        ta::screens::profiles::OpenJockeyWindow(
            children, messages,
            {ta::core::CurrentJockeyCode, ta::core::CurrentRaceDate, ta::core::PersonStatsPeriod});
    };
    open.trainer = [&children, &messages] {
        ta::screens::profiles::OpenTrainerWindow(
            children, messages,
            {ta::core::CurrentTrainerCode, ta::core::CurrentRaceDate, ta::core::PersonStatsPeriod});
    };
    open.results = [&children, &messages] {
        ta::screens::results::windows::OpenResultsWindow(children, messages);
    };
    // Unlike results above, this passes the child windows' shared kResultsWindow entry to be
    // reloaded.
    open.sharedResults = [&children, &messages] {
        // One window, whichever card or race list opened it last.
        ta::screens::results::windows::ReloadResultsWindow(
            children.shared(ta::screens::search::kResultsWindow), children, messages);
    };
    // The quinella window also needs the scratched flags; the bracket window below is opened from
    // the race key alone.
    open.quinellaOdds = [&children, &messages](const racecard::OddsRaceKey& key,
                                               const racecard::ScratchedFlags& scratched) {
        racecard::OpenUMAREN(children, key, scratched, messages);
    };
    open.bracketOdds = [&children, &messages](const racecard::OddsRaceKey& key) {
        racecard::OpenWAKUREN(children, key, messages);
    };
    // The race to print travels in the arguments, so this opener reads no hand-over globals.
    open.print = [&messages](const racecard::RaceKey& key, bool detailed, int tab) {
        ta::output::PrintCardRace(key.date, key.venue, key.raceNo, {detailed, tab}, messages);
    };
    // Emptied first, so that running the wiring again would not list each shortcut twice.
    open.statsItems.clear();
    for (const statistics::StatsShortcutItem& item : statistics::StatsShortcutItems())
        open.statsItems.push_back({QString::fromLatin1(item.control), item.caption});
    open.stats = RunStatsShortcut;
}};

}  // namespace
