/*
 * Holds the date and threshold rules of the win rate, computed from the arguments alone with no
 * table access.
 */
#include "analysis/jockey_rate.h"

#include "core/convert/dates.h"

#include <cstdlib>

namespace ta::analysis {

// Sunday 2024-01-07 gives 2024-01-06; other weekdays stay as they are.
QDate RateDay(const QDate& raceDate) {
    return raceDate.dayOfWeek() == Qt::Sunday ? raceDate.addDays(-1) : raceDate;
}

// Rate day 2024-01-06 with 3 months gives 20231006 and 20240104, so rides from 7 October to 3
// January count.
RateWindow RateWindowFor(const QDate& rateDay, int months) {
    // QDate::addMonths keeps the day and falls back to the last day of a shorter month.
    return {core::YmdFromDate(rateDay.addMonths(-months)), core::YmdFromDate(rateDay.addDays(-2))};
}

double WinRateFromCounts(int64_t rides, int64_t wins) {
    // Tested before the wins, so 29 rides give −2 however many were won.
    if (rides < kMinimumRides) return kTooFewRides;
    if (wins <= 0) return 0.0;
    return 10000.0 * static_cast<double>(wins) / static_cast<double>(rides);
}

bool TooOldForNovice(const QDate& rateDay, const QVariant& birthDate) {
    if (birthDate.isNull()) return false;
    // The absolute value keeps a minus sign from taking one of the four year characters.
    const QString digits = QString::number(std::llabs(birthDate.toLongLong()));
    const int birthYear = digits.left(4).toInt();
    // Born in 2000, a jockey passes in 2024 (24) and is too old from 2025 (25), whatever the
    // birthday.
    return rateDay.year() - birthYear > 24;
}

bool IsNoviceBy(const QDate& rateDay, const QVariant& birthDate, int64_t careerWins) {
    if (TooOldForNovice(rateDay, birthDate)) return false;
    return careerWins < kNoviceWinLimit;
}

}  // namespace ta::analysis
