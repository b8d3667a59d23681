/*
 * Carries out the commands that open another window from a row of a race list. A RunRef is made
 * from either kind of row; a command copies its keys into the shared core state, checks where
 * needed that the target can be shown, and calls the registered opener. Openers take no arguments,
 * so the state must be written before the call. Keys written before a refusal stay changed.
 */
#include "screens/profiles/profile_commands.h"

#include "analysis/race_state.h"
#include "core/convert/field_value.h"
#include "core/lookup/name_lookups.h"
#include "core/state/state.h"

namespace ta::screens::profiles {

ProfileOpeners ProfileWindowOpeners;

namespace {

// An unset opener is skipped: the command still updates the state and returns an empty outcome.
void Open(const std::function<void()>& opener) {
    if (opener) opener();
}

// A run carries only the venue's name, so its code is looked up here, with 0 when the lookup
// yields no whole number.
void HandOverRace(const RunRef& run) {
    core::CurrentRaceDate = run.date;
    core::CurrentVenueCode =
        static_cast<uint8_t>(core::WholeNumber(core::VenueCodeFromName(run.venueName)).value_or(0));
    core::CurrentRaceNo = static_cast<uint8_t>(run.raceNo);
}

}  // namespace

// PastRun has no trainer code, so none is copied; OpenHorseTrainer takes the code as an argument
// instead.
RunRef::RunRef(const PastRun& run)
    : venueName(run.venueName),
      date(run.date),
      raceNo(run.raceNo),
      horseCode(run.horseCode),
      jockeyCode(run.jockeyCode) {}

RunRef::RunRef(const PersonRun& run)
    : venueName(run.venueName),
      date(run.date),
      raceNo(run.raceNo),
      horseCode(run.horseCode),
      jockeyCode(run.jockeyCode),
      trainerCode(run.trainerCode) {}

CommandOutcome OpenRunResults(const RunRef& run) {
    HandOverRace(run);
    core::CurrentHorseCode = run.horseCode;
    // The check reads the values just handed over, so HandOverRace has to run first.
    if (!analysis::HasRaceResults(core::CurrentRaceDate, core::CurrentVenueCode,
                                  core::CurrentRaceNo))
        return {kNoResultsMessage};
    core::ResultsFromRaceList = 0;
    Open(ProfileWindowOpeners.results);
    return {};
}

CommandOutcome OpenRunRaceCard(const RunRef& run, QObject* caller) {
    core::RaceCardCaller = caller;
    HandOverRace(run);
    // Venue code 10 goes on to the analysis check, while 11 and above are refused before it.
    if (core::CurrentVenueCode >= 11) return {kLocalRaceMessage};
    if (!analysis::IsRaceAnalysed(core::CurrentRaceDate, core::CurrentVenueCode,
                                  core::CurrentRaceNo))
        return {kNotAnalysedMessage};
    Open(ProfileWindowOpeners.raceCard);
    return {};
}

CommandOutcome OpenRunJockey(const RunRef& run, bool refuseUnknown) {
    core::CurrentJockeyCode = run.jockeyCode;
    core::CurrentRaceDate = run.date;
    // Three months back from the race's date: for 20240615 the list starts after 20240315.
    core::PersonStatsPeriod = 3;
    if (refuseUnknown && run.jockeyCode == 0) return {kUnknownPersonMessage};
    Open(ProfileWindowOpeners.jockey);
    return {};
}

CommandOutcome OpenRunTrainer(const RunRef& run) {
    core::CurrentTrainerCode = run.trainerCode;
    core::CurrentRaceDate = run.date;
    core::PersonStatsPeriod = 3;
    // Code 0 is refused here unconditionally, whereas OpenRunJockey leaves that to its caller.
    if (run.trainerCode == 0) return {kUnknownPersonMessage};
    Open(ProfileWindowOpeners.trainer);
    return {};
}

CommandOutcome OpenRunHorse(const RunRef& run) {
    core::CurrentHorseCode = run.horseCode;
    core::CurrentRaceDate = run.date;
    Open(ProfileWindowOpeners.horse);
    return {};
}

CommandOutcome OpenHorseTrainer(bool hasRuns, int32_t trainerCode, int32_t referenceDate) {
    // Leaves before any shared state is written, with the outcome's second member set and no
    // message.
    if (!hasRuns) return {{}, true};
    core::CurrentTrainerCode = trainerCode;
    core::CurrentRaceDate = referenceDate;
    core::PersonStatsPeriod = 3;
    Open(ProfileWindowOpeners.trainer);
    return {};
}

}  // namespace ta::screens::profiles
