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

}  // namespace ta::season
