#pragma once
// The end of a results race: its standard time from the first finishing times and its class,
// kept with the base time in 基本タイム; every runner's time margin and time index; and the
// analysis flag, so that the analysis pass takes a central race again.

#include <QString>
#include <array>
#include <cstdint>

namespace ta::db {
class TableCursor;
}
namespace ta::ui {
class Messages;
}

namespace ta::import {

// The race row's fields that the standard time rests on.
struct RaceClass {
    int32_t date = 0;
    int runners = 0;
    int condition = 0;
    int raceKind = 0;
    int grade = 0;
    int track = 0;
    QString symbol;
};
RaceClass RaceClassOfRow(const db::TableCursor& raceCard);

using FinishTimes = std::array<int32_t, 8>;  // tenths of a second of places 1..8

// After a dead heat the places missing behind it take the time of the place before.
void FillFinishTimeGaps(FinishTimes& times);

// The standard time as a time code (M SS T): the average of the first 2 to 6 times (by the
// field size) plus (class base value − 5700) ÷ 100 tenths. Fills the gaps of `times`.
int32_t ComputeRaceStandardTime(const RaceClass& race, FinishTimes& times, ui::Messages& messages);

// With RaceCardTable on the race's row: writes 基本タイム (a central race, venue code below
// 11) and the runners' 着差 and タイム指数 from the first finishing times (their gaps filled),
// and gives the race row's new 更新フラグ (0 central, 1 local), which the caller stores in its
// one edit of that row. A runner without a time keeps its margin.
int ComputeRaceTimeIndex(uint8_t venueCode, FinishTimes& times, ui::Messages& messages);

}  // namespace ta::import
