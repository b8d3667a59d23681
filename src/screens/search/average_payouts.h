#pragma once
// The average payouts of the races of a list in its payouts layout: win and bracket quinella
// over every listed race, quinella over the races that paid one, place and wide over every
// payout above 0.

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace ta::db {
class Snapshot;
}

namespace ta::screens::search {

// One listed race's payouts in yen; 0 is no payout.
struct RacePayouts {
    double win = 0;
    std::array<double, 3> place{};
    double bracket = 0;
    double quinella = 0;
    std::array<double, 3> wide{};
};

// Each average rounded down to a whole number; nothing where its divisor is 0.
struct AveragePayouts {
    std::optional<double> win, place, bracket, quinella, wide;
};

AveragePayouts ComputeAveragePayouts(const std::vector<RacePayouts>& races);

// The payouts of every row of a list in its payouts layout, read by column name (単勝,
// 複勝1..3, 枠連, 馬連, ﾜｲﾄﾞ1..3); a cell that is Null or not a number counts 0. The list's
// current row goes back to its first.
std::vector<RacePayouts> PayoutsOfList(db::Snapshot& list);

// The result grid of the 分析 window: row 0 the captions, row 1 "平均配当" and the averages
// written as "#,###,##0", empty where there is none.
struct AveragePayoutsGrid {
    QStringList captions;  // 6 cells, the first empty
    QStringList averages;  // 6 cells, the first "平均配当"
};
AveragePayoutsGrid BuildAveragePayoutsGrid(const AveragePayouts& averages);

}  // namespace ta::screens::search
