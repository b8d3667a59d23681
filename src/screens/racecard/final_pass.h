#pragma once
// The last stage of the race card's build: over the whole field, the shares and popularity
// ranks from the odds, the pace adjustment of the expected index, the index ranks, the
// longshot coefficient, the marks of the five methods, the rates and the break-even odds.

#include "screens/racecard/card_build.h"
#include "screens/racecard/odds_sources.h"

#include <QColor>
#include <QString>
#include <optional>

namespace ta::screens::racecard {

inline const QColor kOddsDarkRed{192, 0, 0};  // &H0000C0
inline const QColor kOddsBlue{0, 0, 255};     // &HFF0000

// The colour of win odds: dark red below 10, blue above 10 and below 100, the window text
// (none) at exactly 10 and from 100 on.
std::optional<QColor> OddsColor(float odds);
// Pace group 1 to 4 of style rank r among c runners with a running style: the quarters of c.
int PaceGroup(int styleRank, int styledRunners);
// 穴係数 × 100 from the popularity and expected ranks; the offset is 80 within 600 of the
// second expected index, else 40.
int16_t LongshotIndex(int popularityRank, int expectedRank, int16_t expectedIndex,
                      int16_t secondExpectedIndex);
// 単損益: 100 / win rate cut to one decimal, "999.9" for a rate of 0.
QString BreakEvenText(float winRate);
// An index on the stored scale with its rank: 62.5(03).
QString IndexWithRank(int storedIndex, int rank);

// Runs the final pass on a card whose runner pass is done, with the odds the readers found.
void RunFinalPass(CardBuild& card, const CardOdds& odds, ui::Messages& messages);

}  // namespace ta::screens::racecard
