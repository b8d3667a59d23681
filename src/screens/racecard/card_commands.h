#pragma once
// The race card's mouse protocol and the commands it leads to, as plain data: what a left
// click selects and explains, what a double-click runs, which pop-up a right press shows, the
// hand-over of the profile and results commands, and the captions of the display switches.
// SYUTUBA2 renders the outcomes and runs the commands through its opener hooks.

#include "screens/racecard/card_build.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace ta::screens::racecard {

// What the last left click selected (ClickTargetKind).
enum class ClickKind : uint8_t { None = 0, Horse, Jockey, Trainer, PastRun, Owner, Breeder };

// The window's selection (SelectedRunner, SelectedPastRun, ClickTargetKind).
struct CardSelection {
    int runner = 0;   // 馬番 − 1
    int pastRun = 0;  // past-run column, 0 the newest
    ClickKind kind = ClickKind::None;
};

struct ClickOutcome {
    QString tip;  // the grid's tool tip from now on
    bool beep = false;
};

// A left click on (row, col) of a runner grid (a CardGrid number). `shown` is the grid as it
// stands (a sorted one takes the runner from its column 1).
ClickOutcome ClickCell(const CardBuild& card, int gridIndex, const grid::CellGrid& shown, int row,
                       int col, CardSelection& selection);

// What a double-click or a pop-up item runs.
enum class CardCommand {
    None,         // a beep
    Horse,        // KY_KYOUSOUUMA
    Jockey3,      // K_3
    Trainer3,     // C_3
    PastResults,  // S_SEISEKI
    SameOwner,    // U_KYOUSOU
    SameBreeder,  // S_KYOUSOU
};

// A double-click: the selection as the left click makes it, then the command.
CardCommand DoubleClickCell(const CardBuild& card, int gridIndex, const grid::CellGrid& shown,
                            int row, int col, CardSelection& selection);

// A right press: the pop-up to show (empty for none). The horse menu takes the runner again
// from the grid's current row.
QString PopupForPress(int gridIndex, const grid::CellGrid& shown, CardSelection& selection);

// The past run the selection stands on; none for an empty cell or one outside the arrays.
std::optional<RaceKey> SelectedPastRace(const CardBuild& card, const CardSelection& selection);

// ---- Hand-over of the commands that open other screens ----

// The reference date: two calendar days before the race date.
int32_t ReferenceDate(int32_t raceDate);

// The hand-over globals a command writes; the caller writes them (Apply) and opens the window.
struct HandOver {
    std::optional<int32_t> horseCode, jockeyCode, trainerCode;
    std::optional<int32_t> raceDate;
    std::optional<uint8_t> venueCode, raceNo;
    std::optional<int32_t> period;        // PersonStatsPeriod
    std::optional<uint8_t> fromRaceList;  // ResultsFromRaceList
    void apply() const;
};

// One period item of the jockey (K_…) or trainer (C_…) menu.
struct PeriodItem {
    const char* control;
    const char* caption;
    int period;
    bool raceDay;  // 本日: the race date itself rather than the reference date
};
std::span<const PeriodItem> JockeyPeriodItems();
std::span<const PeriodItem> TrainerPeriodItems();

HandOver JockeyHandOver(const CardBuild& card, int runner, const PeriodItem& item);
HandOver TrainerHandOver(const CardBuild& card, int runner, const PeriodItem& item);
HandOver HorseHandOver(const CardBuild& card, int runner);
// KEKKA / M_KYOUSOU: the card's own race, no runner highlighted, no 前/次.
HandOver OwnResultsHandOver(const CardBuild& card);

// S_SEISEKI on the selected past run.
struct PastResultsOpen {
    enum class Outcome { Empty, NoResults, Open } outcome = Outcome::Empty;
    HandOver handOver;  // for Open
};
inline const QString kNoResultsMessage = QStringLiteral("成績ﾃﾞｰﾀは入力されていません");
using ResultsCheck = std::function<bool(const RaceKey&)>;
PastResultsOpen PastResults(const CardBuild& card, const CardSelection& selection,
                            const ResultsCheck& hasResults);

// ---- Display switches ----

struct SwitchCaptions {
    QString button;
    QString item;
};
// What each switch shows with the setting at `on`, once it was pressed.
SwitchCaptions DetailCaptions(bool detailView);
QString DetailTip(bool detailView);
SwitchCaptions AddedTimeCaptions(bool applyAddedTime);
SwitchCaptions IndexCaptions(bool useServiceIndex);

}  // namespace ta::screens::racecard
