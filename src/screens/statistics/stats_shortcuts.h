#pragma once
// The race card's ready-made statistics searches: the card's race and the selected runner in,
// the statement over the past runs out, in the same form as the statistics search's, so the
// statistics screen shows them alike. The race card's menus call RunStatsShortcut.

#include "stats_query.h"
#include "stats_run.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <variant>

namespace ta::ui {
class Messages;
}

namespace ta::screens::statistics {

// The race on the card.
struct CardRace {
    int32_t date = 0;  // yyyymmdd
    int venue = 0;
    int track = 0;
    int distance = 0;
    QString shortName;  // 競走名略称, as imported
};

// The selected runner.
struct CardRunner {
    int32_t horseCode = 0;
    int32_t jockeyCode = 0;
    int32_t trainerCode = 0;
};

// The runner's master row, which the pedigree searches read.
struct HorsePedigree {
    int32_t horseCode = 0;
    int32_t sire = 0;
    int32_t dam = 0;
    int32_t damSire = 0;
    int32_t birth = 0;  // yyyymmdd
    int32_t owner = 0;
};

enum class StatsShortcut {
    // Same course / same race, by finish
    CourseWinners,
    CourseTop2,
    CourseTop3,
    RaceWinners,
    RaceTop2,
    RaceTop3,
    // The runner's jockey
    JockeyTrack,
    JockeyDistance,
    JockeyVenue,
    JockeyAll,
    JockeyWithTrainer,
    // The runner's trainer
    TrainerTrack,
    TrainerDistance,
    TrainerVenue,
    TrainerAll,
    TrainerWithJockey,
    // The sire's other offspring
    SireTrack,
    SireDistance,
    SireDamSire,
    SireSameYear,
    SireSameDam,
    // The owner's runners of the race day
    OwnerToday,
};

// One menu entry of the race card: its control name, caption and search.
struct StatsShortcutItem {
    const char* control;
    QString caption;
    StatsShortcut shortcut;
};
// Every entry, grouped as the race card's menus hold them (pop-ups and the menu bar's
// 同一コース成績 / 同一レース成績 entries DC_n / DR_n).
std::span<const StatsShortcutItem> StatsShortcutItems();

// Whether the same-race searches are offered: only for a race with a short name.
bool OffersSameRace(const CardRace& race);

// The statement of a shortcut, or the message that refuses it. A refusal sets no global,
// so a statistics screen still open keeps matching its rows.
struct StatsShortcutBuild {
    std::variant<StatsQuery, QString> result;
};
using HorseLookup = std::function<std::optional<HorsePedigree>(int32_t horseCode)>;
StatsShortcutBuild BuildStatsShortcut(StatsShortcut shortcut, const CardRace& race,
                                      const CardRunner& runner, const HorseLookup& horse);

// The runner's row of 競走馬 through the shared cursor; none when it is missing.
std::optional<HorsePedigree> ReadHorsePedigree(int32_t horseCode);

// The whole command: the statement (refusals shown), the run as the search runs it, and
// on rows the hand-over and `openScreen`. False when nothing opened.
struct StatsShortcutHooks {
    StatsRunHooks run;
    HorseLookup horse = ReadHorsePedigree;
    std::function<void()> openScreen;
};
bool RunStatsShortcut(StatsShortcut shortcut, const CardRace& race, const CardRunner& runner,
                      const StatsShortcutHooks& hooks, ui::Messages& messages);

}  // namespace ta::screens::statistics
