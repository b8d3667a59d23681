#pragma once
// The base-time correction: the race's base time is moved so that, on a trimmed mean, the
// runners' time indices in the race agree with what their histories predicted. The outcome
// 1 to 6 becomes the race's analysis flag. Pure functions: the pass hands in the race and
// its runners and writes what comes out.

#include <cstdint>
#include <span>

namespace ta::analysis {

struct CorrectionRunner {
    float deviation = 0;  // race time index − expected index, or kNoDeviation
    uint8_t layoff = 0;   // 1: back from a rest of more than 85 days
    uint8_t earlierRuns = 0;
    uint8_t finish = 0;
};

struct CorrectionRace {
    int32_t date = 0;       // yyyymmdd
    int starters = 0;       // 出走頭数
    int track = 0;          // トラック
    int raceKind = 0;       // 競走種別 (Null as 0)
    int raceCondition = 0;  // 競走条件
    int flag = 0;           // 更新フラグ before the pass
};

// Outcomes, stored as the race's 更新フラグ.
enum : uint8_t {
    kTooFewRunners = 1,  // fewer than three usable deviations (or a race before April 1986)
    kPass2Rejected = 2,
    kPass3Rejected = 3,
    kPass4Rejected = 4,
    kPass5Rejected = 5,
    kAllPassesKept = 6,  // also: skipped by the date rule
};

struct BaseTimeCorrection {
    uint8_t outcome = kTooFewRunners;
    float correction = 0;       // index points; 100 are a tenth of a second on turf
    bool unknownClass = false;  // the class step met a kind or condition outside its table
};

// With setting 0 only races from 1 June 2001 are corrected, with 1 those from 29 February
// 2000; with either, re-timed races (flag 55 or 255) never are. Any other setting skips none.
bool DateRuleSkips(int systemKind, int32_t date, int flag);

// The correction of one race over its runners (slots beyond `starters` are not read).
BaseTimeCorrection CorrectBaseTime(int systemKind, const CorrectionRace& race,
                                   std::span<const CorrectionRunner> runners);

// The class term taken off an accepted mean, month term included; false for a kind, or a
// condition of kinds 11, 12, 21, 22, outside the table (the terms reached so far are kept).
bool SubtractClassTerms(float& correction, int raceKind, int raceCondition, int month);

// The stored base time (a time code) moved by the correction, rounded to whole tenths.
int32_t CorrectedBaseTime(int32_t baseTime, float correction);

}  // namespace ta::analysis
