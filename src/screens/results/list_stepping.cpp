/*
 * Moves the caller's list cursor to a neighbouring race and leaves it there only if that race can
 * be read and has results. StepList checks the end, moves, reads the row through RaceAtCursor and
 * asks hasResults; either refusal undoes the move.
 */
#include "screens/results/list_stepping.h"

#include "core/convert/field_value.h"
#include "core/lookup/name_lookups.h"
#include "core/screens/list_cursor.h"

namespace ta::screens::results {

StepStates StepStatesOf(const core::ListCursor* list) {
    if (!list || list->isReleased()) return {};
    return {list->hasPrevious(), list->hasNext()};
}

std::optional<ShownRace> RaceAtCursor(const core::ListCursor& list) {
    if (list.isReleased() || list.bof() || list.eof()) return std::nullopt;
    const auto date = core::WholeNumber(list.value(QStringLiteral("日付")));
    const auto venue =
        core::WholeNumber(core::VenueCodeFromName(list.value(QStringLiteral("場名"))));
    const auto raceNo = core::WholeNumber(list.value(QStringLiteral("レースＮＯ")));
    // Only a missing date or race number makes the row unusable; a venue without a code is passed
    // on as 0.
    if (!date || !raceNo) return std::nullopt;
    return ShownRace{static_cast<int32_t>(*date), static_cast<uint8_t>(venue.value_or(0)),
                     static_cast<uint8_t>(*raceNo)};
}

StepOutcome StepList(core::ListCursor& list, StepDirection direction,
                     const std::function<bool(const ShownRace&)>& hasResults) {
    const bool back = direction == StepDirection::Previous;
    // The opposite single step restores the position, so it must run exactly once after a refused
    // move.
    const auto undo = [&list, back] { back ? list.moveNext() : list.movePrevious(); };
    if (list.isReleased() || (back ? !list.hasPrevious() : !list.hasNext())) return {};
    back ? list.movePrevious() : list.moveNext();
    const std::optional<ShownRace> race = RaceAtCursor(list);
    if (!race) {
        undo();
        return {};
    }
    if (!hasResults(*race)) {
        undo();
        return {StepOutcome::Kind::NoResults, *race};
    }
    return {StepOutcome::Kind::Moved, *race};
}

}  // namespace ta::screens::results
