/*
 * Moves the race list's cursor one row and decides whether the card may show the race found there.
 * The row can be read only after the move, so a refusal has to undo it. The gates are passed in,
 * which lets the step run without the databases.
 */
#include "screens/racecard/card_step.h"

#include "analysis/race_state.h"
#include "core/lookup/name_lookups.h"
#include "core/screens/list_cursor.h"

namespace ta::screens::racecard {

StepGates StandardStepGates() {
    return {[](const QString& name) { return core::VenueCodeFromName(name).toInt(); },
            [](const RaceKey& key) {
                return analysis::IsRaceAnalysed(key.date, key.venue, key.raceNo);
            }};
}

RaceListStep StepRaceList(core::ListCursor& list, bool forward, const StepGates& gates) {
    RaceListStep step;
    // The list's own selection may stand on an end while the command is still enabled.
    if (list.isReleased() || !(forward ? list.hasNext() : list.hasPrevious())) return step;
    auto move = [&list](bool ahead) { ahead ? list.moveNext() : list.movePrevious(); };
    move(forward);
    const QString venueName = list.value(QStringLiteral("場名")).toString();
    const RaceKey race{list.value(QStringLiteral("日付")).toInt(), gates.venueCode(venueName),
                       list.value(QStringLiteral("レースＮＯ")).toInt()};
    QString refusal;
    // The venue is tested first, so the analysis gate is not asked about a venue of 11 or more.
    if (race.venue >= 11)
        refusal = kLocalRaceRefusal;
    else if (!gates.analysed(race))
        refusal = kNotAnalysedRefusal;
    if (!refusal.isEmpty()) {
        // One move the other way restores the starting row, which the list shares.
        move(!forward);
        step.outcome = RaceListStep::Outcome::Refused;
        step.message = refusal;
        return step;
    }
    step.outcome = RaceListStep::Outcome::Moved;
    step.race = race;
    // The row just left lies behind the new one, so that direction is open without asking; only
    // the direction of travel needs a test.
    step.backEnabled = forward || list.hasPrevious();
    step.forwardEnabled = !forward || list.hasNext();
    return step;
}

}  // namespace ta::screens::racecard
