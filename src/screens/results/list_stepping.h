#pragma once
// 前/次 of a results window that the race list opened: the race list's cursor is stepped
// to the neighbouring race, and stepped back when that race has no results to show.

#include "screens/results/race_memo.h"

#include <functional>
#include <optional>

namespace ta::core {
class ListCursor;
}

namespace ta::screens::results {

struct StepStates {
    bool previous = false;
    bool next = false;
    friend bool operator==(const StepStates&, const StepStates&) = default;
};

// What 前 and 次 enable by; none for a list that is gone or released (compaction, re-sort).
StepStates StepStatesOf(const core::ListCursor* list);

// The race on the list's current row (日付, 場名 through the racecourse table, レースＮＯ);
// none at either end or once released.
std::optional<ShownRace> RaceAtCursor(const core::ListCursor& list);

enum class StepDirection { Previous, Next };

struct StepOutcome {
    enum class Kind { Moved, NoResults, Unavailable } kind = Kind::Unavailable;
    ShownRace race;  // the race stepped to (Moved), or the one refused (NoResults)
};

// Moves the list one row; a neighbour without results (`hasResults` false) moves it back.
// A released list, or a move past either end, changes nothing.
StepOutcome StepList(core::ListCursor& list, StepDirection direction,
                     const std::function<bool(const ShownRace&)>& hasResults);

}  // namespace ta::screens::results
