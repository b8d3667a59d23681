/*
 * Turns a run's time into an index against a base time, and race codes into class values through
 * constant tables. ClassBaseValue normalises the condition, picks a row by race kind, takes the
 * base value of that row and condition, then adds the grade and symbol amounts.
 * AdjustIndexForClass works on an index already computed and takes ClassAllowance off it. Nothing
 * is kept between calls.
 */
#include "core/rating/time_index.h"

#include "core/convert/dates.h"
#include "platform/text/text.h"
#include "platform/ui/messages.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace ta::core {

namespace {

const QString kErr = QStringLiteral("err");

bool inRange(int v, int lo, int hi) {
    return v >= lo && v <= hi;
}

// The race kinds of the class tables, one row each: 11, 12, 13-14, 18/19/30, 21-24.
int kindRow(int kind) {
    if (kind == 11) return 0;
    if (kind == 12) return 1;
    if (kind == 13 || kind == 14) return 2;
    if (kind == 18 || kind == 19 || kind == 30) return 3;
    if (inRange(kind, 21, 24)) return 4;
    return -1;
}

// Base value by kind row and normalised condition; 0 where the kind has none. The open
// races of kinds 11 and 12 depend on the month and are worked out below.
constexpr int kConditions[6] = {701, 703, 5, 9, 16, 999};
// clang-format off
constexpr int kBase[5][6] = {
    {5860, 5760, 6720,    0,    0,    0},
    {6120, 6020, 7050, 8020,    0,    0},
    {   0,    0, 6840, 7630, 8300, 8680},
    {   0, 5770, 6420,    0,    0, 7070},
    {   0, 1280, 2000, 2200,    0, 2330},
};

// Grade columns: any other grade, then grades 1 to 5.
constexpr int kGradeAddition[5][6] = {
    {0, 1370, 850, 660, 660, 200},
    {0, 1270, 750, 560, 560, 200},
    {0, 1270, 750, 560, 560, 200},
    {0,    0,   0,   0, 300, 100},
    {0,    0,   0,   0, 500, 400},
};

// Symbol allowance of the flat kinds by 記号区分 1 to 3, kind row (11, 12, 13-14) and grade.
constexpr int kSymbolAllowance[3][3][6] = {
    {{-100, -100, -100, -100, -100, -100},
     {-200, -500, -400, -300, -300, -200},
     {-200, -700, -500, -400, -300, -200}},
    {{-100, -100, -100, -100, -100, -100},
     {-100, -100, -100, -100, -100, -100},
     {-100, -500, -500, -400, -300, -100}},
    {{-300, -300, -300, -300, -300, -300},
     {-300, -300, -300, -300, -300, -300},
     {-300, -300, -300, -300, -300, -300}},
};
// clang-format on

int gradeColumn(int grade) {
    // Column 0 serves every grade outside 1 to 5; the additions are 0 there, but the symbol
    // allowances are not.
    return inRange(grade, 1, 5) ? grade : 0;
}

// The position in kConditions is the column of kBase, so the two must keep the same order. Only
// normalised codes are found: 9 gives column 3, 8 gives nothing.
std::optional<int> baseValue(int row, int condition, int month) {
    const auto* column = std::find(std::begin(kConditions), std::end(kConditions), condition);
    if (column == std::end(kConditions)) return std::nullopt;
    // Both month formulas must come before the table read, whose 0 in these cells would mean no
    // value. Here month 7 gives 6800 and month 12 gives 7300.
    if (condition == 999 && row == 0) return 6800 + 100 * (month - 7);
    // Month 3 gives 7710, month 12 gives 7710 + 90 × 9 = 8520.
    if (condition == 999 && row == 1) return 7710 + 90 * (month - 3);
    const int value = kBase[row][column - std::begin(kConditions)];
    return value != 0 ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

double SurfaceFactor(int trackCode) {
    if (inRange(trackCode, 11, 22)) return 1.0;
    if (inRange(trackCode, 23, 29)) return 0.75;
    return 0.4;
}

// A run at 55 kg that equals the base time gives 100 × 60 + 5500 − 5500 = 6000. Each tenth of a
// second faster adds 100 on turf and 75 on dirt.
int32_t ComputeTimeIndex(int trackCode, int32_t runTime, int32_t baseTime, double subtractedTerm,
                         double addedTerm) {
    if (runTime == 0) return 0;
    const int base = TenthsFromTimeCode(baseTime);
    const int run = TenthsFromTimeCode(runTime);
    const double k = SurfaceFactor(trackCode);
    // Evaluated exactly in this order, so that 0.4 × 14 lands where the stored indices expect.
    const double value = 100.0 * (k * (base - run) + 60) + addedTerm - subtractedTerm;
    // The floor is applied while the value is still 64 bits wide, before the narrowing cast.
    const int64_t index = text::roundHalfEven(value);
    return index < -10000 ? -10000 : static_cast<int32_t>(index);
}

// The ranges take in raw and normalised codes alike. An earlier 9 against an evaluated 5 gives
// 300; an earlier 701 or 703 reaches the final 0.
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
    // 0 is what ComputeTimeIndex gives for a run without a time, so it must not turn into a
    // negative index.
    if (index == 0) return index;
    // The date is read as YYYYMMDD; dropping the day and keeping two digits leaves the month.
    const int month = (earlierDate / 100) % 100;
    if (earlierKind == 11 || (earlierKind == 12 && month < 11)) return index;
    // The caller's variable changes too, so a second call on it would take the allowance off
    // again.
    index -= ClassAllowance(earlierCondition, evaluatedCondition);
    return index;
}

// A second call changes nothing, since 5, 9, 16 and 701 fall in their own groups.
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

// Kind 14 on dirt with condition 15, symbol class 3 and grade 0: 15 becomes 16, row 2 gives 8300,
// then −300, −100 and −200 leave 7700.
int16_t ClassBaseValue(int trackCode, int raceKind, int& condition, int symbolClass, int grade,
                       int month, ui::Messages& messages) {
    const bool dirt = inRange(trackCode, 23, 29);
    if (!NormaliseCondition(condition)) messages.show(kErr);

    const int row = kindRow(raceKind);
    // Must come before the table reads, where −1 would index out of bounds.
    if (row < 0) {
        messages.show(kErr);
        return 0;
    }
    const std::optional<int> base = baseValue(row, condition, month);
    // A missing base counts as 0 and the additions below still apply.
    if (!base) messages.show(kErr);
    int value = base.value_or(0);
    value += kGradeAddition[row][gradeColumn(grade)];
    // Only the flat kinds 11 to 14 count the symbol, kind 14 and dirt.
    if (row <= 2) {
        if (inRange(symbolClass, 1, 3))
            value += kSymbolAllowance[symbolClass - 1][row][gradeColumn(grade)];
        if (raceKind == 14) value -= 100;
        if (dirt) value -= 200;
    }
    return static_cast<int16_t>(value);
}

}  // namespace ta::core
