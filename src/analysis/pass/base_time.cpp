/*
 * Turns the runners' deviations into one correction for a race's base time. CorrectBaseTime lets
 * DateRuleSkips decide first, then takes a plain mean and narrows it in up to four passes, each
 * working around the mean of the one before. The last accepted mean goes through
 * SubtractClassTerms and a track scale. CorrectedBaseTime is a separate step that applies the
 * finished correction to a time code.
 */
#include "analysis/pass/base_time.h"

#include "analysis/pass/work_set.h"
#include "core/convert/dates.h"
#include "platform/text/text.h"

#include <algorithm>
#include <limits>

namespace ta::analysis {

namespace {

bool retimed(int flag) {
    return flag == 55 || flag == 255;
}

struct Trim {
    bool requireForm;    // back from no long rest, at least two earlier runs
    bool requirePlaced;  // finished in the first two thirds of the field
    double limitShare;   // kept runners below starters × share reject the pass
    uint8_t rejected;
};

// Passes 2 to 5, each around the mean the one before it left.
constexpr Trim kTrims[] = {
    {false, false, 1.0 / 4, kPass2Rejected},
    {true, false, 1.0 / 3, kPass3Rejected},
    {true, true, 1.0 / 4, kPass4Rejected},
    {true, true, 1.0 / 3, kPass5Rejected},
};

}  // namespace

// 20010600 lies below every real June date, so by date 31 May 2001 is skipped and 1 June is not.
bool DateRuleSkips(int systemKind, int32_t date, int flag) {
    if (systemKind == 0) return date < 20010600 || retimed(flag);
    if (systemKind == 1) return date < 20000229 || retimed(flag);
    return false;
}

bool SubtractClassTerms(float& correction, int raceKind, int raceCondition, int month) {
    // From 96 points in January down to 8 in December. It comes off before the condition is looked
    // at, so it stays off when false is returned.
    const auto monthTerm = [&] { correction -= static_cast<float>(8 * (13 - month)); };
    const bool newcomerOrMaiden = raceCondition >= 701 && raceCondition <= 703;
    const bool lowClass = raceCondition >= 3 && raceCondition <= 6;
    switch (raceKind) {
        case 11:
        case 21:
            monthTerm();
            if (raceCondition == 999)
                correction -= 460;
            else if (lowClass)
                correction -= 410;
            else if (newcomerOrMaiden)
                correction -= 370;
            else
                return false;
            return true;
        case 12:
        case 22:
            monthTerm();
            if (raceCondition == 999 || (raceCondition >= 7 && raceCondition <= 12))
                correction -= 364;
            else if (lowClass)
                correction -= 314;
            else if (newcomerOrMaiden)
                correction -= 274;
            else
                return false;
            return true;
        case 13:
        case 23:
            monthTerm();
            correction -= 160;
            return true;
        case 14:
        case 24:
            correction -= 160;
            return true;
        case 18:
        case 19:
        case 30:
            correction -= raceCondition == 703 ? 310 : 190;
            return true;
        default:
            return false;
    }
}

BaseTimeCorrection CorrectBaseTime(int systemKind, const CorrectionRace& race,
                                   std::span<const CorrectionRunner> runners) {
    BaseTimeCorrection result;
    if (DateRuleSkips(systemKind, race.date, race.flag)) {
        result.outcome = kAllPassesKept;
        return result;
    }
    // Keeps first() inside the span when starters exceeds the runners handed in; the shares below
    // still use the full starters.
    const int n = std::clamp(race.starters, 0, static_cast<int>(runners.size()));
    const auto field = runners.first(static_cast<size_t>(n));

    int count = 0;
    float sum = 0;
    for (const CorrectionRunner& r : field) {
        if (r.deviation == kNoDeviation) continue;
        ++count;
        sum += r.deviation;
    }
    // 16 starters need six usable deviations (16 / 3 = 5.33); for 9 or fewer the floor of three
    // decides.
    if (!(count >= race.starters / 3.0 && count >= 3 && race.date >= 19860400)) {
        result.outcome = kTooFewRunners;
        return result;
    }

    float mean = sum / static_cast<float>(count);
    result.outcome = kAllPassesKept;
    for (const Trim& trim : kTrims) {
        int kept = 0;
        float keptSum = 0;
        // Each pass scans the whole field again, so a runner dropped earlier can return once the
        // mean has moved.
        for (const CorrectionRunner& r : field) {
            const float d = r.deviation;
            if (d == kNoDeviation || !(d > mean - 1100 && d < mean + 3000)) continue;
            if (trim.requireForm && (r.layoff == 1 || r.earlierRuns < 2)) continue;
            if (trim.requirePlaced && !(r.finish <= race.starters * 2.0 / 3.0)) continue;
            ++kept;
            keptSum += d;
        }
        // Of 16 starters, passes 2 and 4 must keep 4 and passes 3 and 5 must keep 6. Starters is
        // at least 3 here, so kept = 0 is rejected before the division. A rejection leaves the
        // previous mean in force.
        if (kept < race.starters * trim.limitShare) {
            result.outcome = trim.rejected;
            break;
        }
        mean = keptSum / static_cast<float>(kept);
    }
    result.correction = mean;

    const int month = core::MonthFromYmd(race.date).toInt();
    result.unknownClass =
        !SubtractClassTerms(result.correction, race.raceKind, race.raceCondition, month);

    // A correction of 300 stays as it is up to track 22, becomes 400 on tracks 23 to 29 and 750
    // above.
    if (race.track > 22 && race.track <= 29) {
        result.correction = static_cast<float>(result.correction / 0.75);
    } else if (race.track > 29) {
        result.correction = static_cast<float>(result.correction / 0.4);
    }
    return result;
}

int32_t CorrectedBaseTime(int32_t baseTime, float correction) {
    // Halves go to the even tenth: 250 gives a shift of 2, 350 gives 4. A positive shift shortens
    // the base time.
    const int64_t shift = std::clamp<int64_t>(text::roundHalfEven(correction / 100.0f),
                                              std::numeric_limits<int16_t>::min(),
                                              std::numeric_limits<int16_t>::max());
    int tenths = core::TenthsFromTimeCode(baseTime) - static_cast<int>(shift);
    return core::TimeCodeFromTenths(tenths);
}

}  // namespace ta::analysis
