#pragma once
// The maker's comma-item parameter files with plausible values, in CP932: the code tables
// (COMB.DAT), the probability table (KAKURITU.DAT), the quinella buying patterns
// (RENSYOU.DAT), the grid layouts (GRID.DAT), the pace values (TENKAI.DAT) and the gate values
// (UMABAN.DAT) for every course the season uses.

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace ta::season {

// (file name, contents), in the order above.
std::vector<std::pair<QString, QByteArray>> MakerFiles();

// The rows of the stake table `掛率`, which come with the database file rather than with a
// parameter file: one for each race-kind group, class group and rank group (1..4) that a
// generated race can ask for.
struct StakeRate {
    int raceKindGroup = 0, classGroup = 0, rankGroup = 0;
    int limit = 0;   // 掛率: below 999 a stake applies
    int factor = 0;  // 掛金額
};
std::vector<StakeRate> StakeRates();

}  // namespace ta::season
