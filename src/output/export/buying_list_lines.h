#pragma once
// The lines of a buying-list file: the rule and heading of a racecourse block and the race
// line of each prediction kind, in the WARS layout or with zero-padded horse numbers.
// Pure functions of the values read from a race's rows; the file run reads and writes.

#include "analysis/ranks.h"
#include "output/print/buying_text.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <span>

namespace ta::output {

enum class BuyingListKind : int { Main = 1, Flow = 2, Popularity = 3, Time = 4, Longshot = 5 };

struct BuyingListKindInfo {
    QString kaimeText;   // the kind's text in KAIME
    int rememberedSlot;  // its place in OutputOptions::rememberedNames
    QString headingCode;  // ") [0211] ﾀﾌｱﾙﾏﾅｯｸ本紙": the heading's text after the weekday
    QString indexField;  // summary index columns, followed by the horse number
    QString classField;  // summary race class of the pattern row (none for the longshots)
};
const BuyingListKindInfo& KindInfo(BuyingListKind kind);

// 78 hyphen-minus characters above and below each heading.
QString BuyingListRule();

// The race that opens a block, as its race-card row holds it.
struct HeadingRace {
    int32_t date = 0;  // yyyymmdd
    int meeting = 0;   // 回次
    int day = 0;       // 日次
};
// "東京 2001年  3回  4日目  6月 16日(土) [0211] ﾀﾌｱﾙﾏﾅｯｸ本紙Ver1.1.1"; `venueName` is the
// racecourse's full name, `version` the program's "1.1.1".
QString BuyingListHeading(const QString& venueName, const HeadingRace& race, BuyingListKind kind,
                          const QString& version);

// A race or horse number: right-aligned in two (WARS) or two digits with a leading zero.
QString NumberPiece(int number, bool zeroPadded);
// One pair of six characters, the lower number first: "    36" (WARS, field of 8 or fewer),
// "  3-12" (WARS, above 8), " 03-12" (zero-padded); six blanks when either number is 0.
QString PairPiece(int first, int second, bool zeroPadded, int fieldSize);

// The highest rank position a pattern may name: the rank order of the main kinds.
inline constexpr int kMainRankPositions = 31;

// What a pattern row is wrong in for `points` points: a position that is no number or lies
// beyond the rank order. nullopt when every entry read up to the end of its list is usable.
std::optional<QString> PatternFault(const BuyingPattern& pattern, int points);

struct MainLineInput {
    BuyingListKind kind = BuyingListKind::Main;
    int raceNo = 0;
    int fieldSize = 0;
    bool zeroPadded = false;
    std::span<const int16_t> indices;        // the kind's index of horses 1..n
    const BuyingPattern* pattern = nullptr;  // none: the race category has no pattern row
    int points = 6;
    float winRateFloor = 0;     // TAN
    int64_t pairRateFloor = 0;  // REN
    bool withRates = false;     // KAKURITU
    analysis::RankRates rates;  // of the first-ranked runner
};
// The race line of 本紙, 展開, 人気 or タイム; nullopt for a 本紙 race with neither a win pick
// nor pairs. The pattern must have passed PatternFault.
std::optional<QString> MainRaceLine(const MainLineInput& in);

// The longshot threshold on 穴最高指数1 and the rank span of a field-size class.
struct LongshotRule {
    int threshold = 8400;
    int span = 7;
};
LongshotRule LongshotRuleOf(int fieldSizeClass);
// The fixed point count of the recommended longshot buying (SUIKAI): 2 or 3.
int RecommendedLongshotPoints(int fieldSizeClass);

struct LongshotLineInput {
    int raceNo = 0;
    int fieldSize = 0;
    int fieldSizeClass = 0;
    bool zeroPadded = false;
    std::span<const int16_t> indices;  // 穴指数 of horses 1..n
    int points = 6;
};
QString LongshotRaceLine(const LongshotLineInput& in);

}  // namespace ta::output
