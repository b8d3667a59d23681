#pragma once
// The periods of the jockey and trainer lists (PersonStatsPeriod): 0 the reference day,
// n months back, 997 all, 998 graded-race wins, 999 graded races; each as the date bounds
// the list query binds and the caption the window shows in kako.

#include "screens/profiles/person_profile.h"

#include <QString>
#include <cstdint>

namespace ta::screens::profiles {

inline constexpr int kAllRuns = 997;
inline constexpr int kGradedWins = 998;
inline constexpr int kGradedRaces = 999;

// Runs with after < 日付 <= upTo, graded races only or their wins only when asked.
struct PeriodBounds {
    int32_t after = 0;
    int32_t upTo = 0;
    bool gradedOnly = false;
    bool winsOnly = false;
};

// The trainer's graded lists stop the day before the reference date; the jockey's include it.
// `licenceYear` 0 reaches back to 1901.
PeriodBounds BoundsOf(PersonKind kind, int period, int32_t referenceYmd, int licenceYear);
QString PeriodCaption(PersonKind kind, int period);

}  // namespace ta::screens::profiles
