#pragma once
// A jockey's recent win rate, wins per ride × 10000, cached per jockey and rate day in
// `騎手確率ワーク`: −1 for a novice jockey, −2 for one with too few rides to rate.

#include <QDate>
#include <QVariant>
#include <cstdint>

namespace ta::analysis {

inline constexpr int16_t kNoviceJockey = -1;
inline constexpr int16_t kTooFewRides = -2;
inline constexpr int kMinimumRides = 30;
inline constexpr int kNoviceWinLimit = 10;  // this many career wins end the novice years

// The race date, or the Saturday before when it is a Sunday: one row serves a weekend.
QDate RateDay(const QDate& raceDate);

// A counting window as yyyymmdd numbers, both ends excluded.
struct RateWindow {
    int32_t first;
    int32_t last;
};
// From the rate day back `months` calendar months (the last day of a shorter month) up to
// two days before it.
RateWindow RateWindowFor(const QDate& rateDay, int months);

// 10000 × wins / rides with at least kMinimumRides rides (0 with no win), else −2.
double WinRateFromCounts(int64_t rides, int64_t wins);

// A jockey is a novice until 25 by calendar years (year of the rate day minus the first four
// digits of `生年月日`) and under ten career wins; no birth date leaves only the wins.
bool IsNoviceBy(const QDate& rateDay, const QVariant& birthDate, int64_t careerWins);
// Whether the age alone already rules the jockey out as a novice (so no count is needed).
bool TooOldForNovice(const QDate& rateDay, const QVariant& birthDate);

// The cached rate of (jockey, rate day of raceDate), computing and storing it when missing.
int16_t GetJockeyWinRate(int32_t jockeyCode, int32_t raceDate);
// Rides and wins of the jockey with first < 日付 < last, as WinRateFromCounts rates them.
double CountJockeyWins(int32_t jockeyCode, int32_t first, int32_t last);
bool IsNoviceJockey(const QDate& rateDay, int32_t jockeyCode);

}  // namespace ta::analysis
