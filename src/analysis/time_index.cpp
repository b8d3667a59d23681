/*
 * Turns running times and race conditions into whole-number ratings and keeps no state between
 * calls. ComputeTimeIndex scales the gap between base time and run time by the surface, and
 * AdjustIndexForClass can then lower that index when the earlier race was of a higher class.
 * ClassBaseValue is a separate path: it looks up a starting value by race kind and condition and
 * adds the allowances for symbol class, grade and dirt. Its lookup knows one code per condition
 * group, so NormaliseCondition has to run first.
 */
#include "analysis/time_index.h"

#include "core/convert/dates.h"
#include "platform/text/text.h"
#include "platform/ui/messages.h"

#include <optional>

namespace ta::analysis {

namespace {

const QString kErr = QStringLiteral("err");

bool inRange(int v, int lo, int hi) {
    return v >= lo && v <= hi;
}

// Base value by race kind and normalised condition; nullopt where the table has a dash.
// A kind outside the table is told apart by kindKnown.
std::optional<int> baseValue(int kind, int condition, int month, bool& kindKnown) {
    // Set before the switch, so a dash in a known kind leaves it true; just the outer default
    // clears it.
    kindKnown = true;
    switch (kind) {
        case 11:
            switch (condition) {
                case 701:
                    return 5860;
                case 703:
                    return 5760;
                case 5:
                    return 6720;
                case 999:
                    // Grows by 100 a month: month 7 gives 6800, month 12 gives 7300.
                    return 6800 + 100 * (month - 7);
                default:
                    return std::nullopt;
            }
        case 12:
            switch (condition) {
                case 701:
                    return 6120;
                case 703:
                    return 6020;
                case 5:
                    return 7050;
                case 9:
                    return 8020;
                case 999:
                    // Grows by 90 a month from month 3: month 3 gives 7710, month 11 gives 8430.
                    return 7710 + 90 * (month - 3);
                default:
                    return std::nullopt;
            }
        case 13:
        case 14:
            switch (condition) {
                case 5:
                    return 6840;
                case 9:
                    return 7630;
                case 16:
                    return 8300;
                case 999:
                    return 8680;
                default:
                    return std::nullopt;
            }
        case 18:
        case 19:
        case 30:
            switch (condition) {
                case 703:
                    return 5770;
                case 5:
                    return 6420;
                case 999:
                    return 7070;
                default:
                    return std::nullopt;
            }
        case 21:
        case 22:
        case 23:
        case 24:
            switch (condition) {
                case 703:
                    return 1280;
                case 5:
                    return 2000;
                case 9:
                    return 2200;
                case 999:
                    return 2330;
                default:
                    return std::nullopt;
            }
        default:
            kindKnown = false;
            return std::nullopt;
    }
}

// The result is zero or negative and the caller adds it. ClassBaseValue calls this for kinds 11 to
// 14 alone, which is why the grade switches after the tests for 11 and 12 serve 13 and 14. Symbol
// class 2 with grade 2 gives -500 for kind 13 but -100 for kind 12.
int symbolAllowance(int kind, int symbolClass, int grade) {
    switch (symbolClass) {
        case 1:
            if (kind == 11) return -100;
            if (kind == 12) {
                switch (grade) {
                    case 1:
                        return -500;
                    case 2:
                        return -400;
                    case 3:
                    case 4:
                        return -300;
                    default:
                        return -200;
                }
            }
            switch (grade) {  // kinds 13 and 14
                case 1:
                    return -700;
                case 2:
                    return -500;
                case 3:
                    return -400;
                case 4:
                    return -300;
                default:
                    return -200;
            }
        case 2:
            if (kind == 11 || kind == 12) return -100;
            switch (grade) {
                case 1:
                case 2:
                    return -500;
                case 3:
                    return -400;
                case 4:
                    return -300;
                default:
                    return -100;
            }
        case 3:
            return -300;
        default:
            return 0;
    }
}

int gradeAddition(int kind, int grade) {
    // Column 0 is filler, so that a grade of 1 to 5 is the index itself.
    static constexpr int kFlat[2][6] = {
        {0, 1370, 850, 660, 660, 200},  // kind 11
        {0, 1270, 750, 560, 560, 200},  // kinds 12 to 14
    };
    static constexpr int kJumps[2][6] = {
        {0, 0, 0, 0, 300, 100},  // kinds 18, 19, 30
        {0, 0, 0, 0, 500, 400},  // kinds 21 to 24
    };
    // Has to come before the lookups: the rows have six columns, and a grade of 6 would read past
    // the end.
    if (grade < 1 || grade > 5) return 0;
    if (kind == 11) return kFlat[0][grade];
    if (inRange(kind, 12, 14)) return kFlat[1][grade];
    if (kind == 18 || kind == 19 || kind == 30) return kJumps[0][grade];
    if (inRange(kind, 21, 24)) return kJumps[1][grade];
    return 0;
}

}  // namespace

// A code outside both ranges, known or not, falls to 0.4.
double SurfaceFactor(int trackCode) {
    if (inRange(trackCode, 11, 22)) return 1.0;
    if (inRange(trackCode, 23, 29)) return 0.75;
    return 0.4;
}

// A faster run gives a higher index. With a base of 950 tenths, a run of 940 and both terms 0,
// factor 1.0 gives 100 × (10 + 60) = 7000 and factor 0.75 gives 6750.
int32_t ComputeTimeIndex(int trackCode, int32_t runTime, int32_t baseTime, double subtractedTerm,
                         double addedTerm) {
    // Without a running time there is no index; AdjustIndexForClass leaves a 0 untouched for the
    // same reason.
    if (runTime == 0) return 0;
    const int base = core::TenthsFromTimeCode(baseTime);
    const int run = core::TenthsFromTimeCode(runTime);
    const double k = SurfaceFactor(trackCode);
    // Evaluated exactly in this order, so that 0.4 × 14 lands where the stored indices expect.
    const double value = 100.0 * (k * (base - run) + 60) + addedTerm - subtractedTerm;
    const int64_t index = text::roundHalfEven(value);
    // The floor is applied to the 64-bit value, before it is narrowed.
    return index < -10000 ? -10000 : static_cast<int32_t>(index);
}

// What an index earned in the earlier class loses when judged for a lower one; equal or higher
// classes cost 0. The figures are sums of single steps: 400 from 999 to 13–20, 300 to 7–12, 300 to
// 3–6 and 200 to 703. So 999 to 3–6 is 1000, and changing one step means changing each sum that
// contains it.
int32_t ClassAllowance(int earlier, int evaluated) {
    const bool evaluatedLow = inRange(evaluated, 3, 6);
    const bool evaluatedMid = inRange(evaluated, 7, 12);
    const bool evaluatedHigh = inRange(evaluated, 13, 20);
    const bool evaluatedMaiden = evaluated == 703;
    if (earlier == 999) {
        if (evaluatedLow) return 1000;
        if (evaluatedMid) return 700;
        if (evaluatedHigh) return 400;
        if (evaluatedMaiden) return 1200;
    } else if (inRange(earlier, 13, 20)) {
        if (evaluatedLow) return 600;
        if (evaluatedMid) return 300;
        if (evaluatedMaiden) return 800;
    } else if (inRange(earlier, 7, 12)) {
        if (evaluatedLow) return 300;
        if (evaluatedMaiden) return 500;
    } else if (inRange(earlier, 3, 6)) {
        if (evaluatedMaiden) return 200;
    }
    return 0;
}

int32_t AdjustIndexForClass(int32_t& index, int earlierCondition, int evaluatedCondition,
                            int earlierKind, int32_t earlierDate) {
    if (index == 0) return index;
    // The date is read as year, month, day digits: 20240315 / 100 = 202403, and % 100 leaves 3.
    const int month = (earlierDate / 100) % 100;
    // Kind 11 is exempt in every month, kind 12 until the end of October.
    if (earlierKind == 11 || (earlierKind == 12 && month < 11)) return index;
    index -= ClassAllowance(earlierCondition, evaluatedCondition);
    return index;
}

// Rewrites the code in place to the one that stands for its group: 4 becomes 5, 8 becomes 9, 702
// becomes 701. An unknown code stays as it was and gives false.
bool NormaliseCondition(int& condition) {
    if (inRange(condition, 3, 6)) {
        condition = 5;
    } else if (inRange(condition, 7, 12)) {
        condition = 9;
    } else if (inRange(condition, 13, 20)) {
        condition = 16;
    } else if (condition == 701 || condition == 702) {
        condition = 701;
    } else if (condition != 703 && condition != 999) {
        return false;
    }
    return true;
}

// The caller's condition comes back normalised. Example: kind 13, condition 8 becomes 9 and gives
// 7630; symbol class 1 with grade 2 takes 500, the grade adds 750, and dirt takes 200, leaving
// 7680.
int16_t ClassBaseValue(int trackCode, int raceKind, int& condition, int symbolClass, int grade,
                       int month, ui::Messages& messages) {
    const bool dirt = inRange(trackCode, 23, 29);
    if (!NormaliseCondition(condition)) messages.show(kErr);

    bool kindKnown = true;
    const std::optional<int> base = baseValue(raceKind, condition, month, kindKnown);
    // An unknown kind ends here with 0, while a dash in the table is reported and the sum goes on
    // from 0.
    if (!kindKnown) {
        messages.show(kErr);
        return 0;
    }
    if (!base) messages.show(kErr);
    int value = base.value_or(0);

    if (inRange(raceKind, 11, 14)) {
        value += symbolAllowance(raceKind, symbolClass, grade);
        value += gradeAddition(raceKind, grade);
        // Kind 14 shares the tables of kind 13 and differs by this 100 alone.
        if (raceKind == 14) value -= 100;
        if (dirt) value -= 200;
    } else {
        value += gradeAddition(raceKind, grade);
    }
    // For months 1 to 12 the sum stays below 10000, so it fits 16 bits.
    return static_cast<int16_t>(value);
}

}  // namespace ta::analysis
