#pragma once
// The race list's statements: the SELECT of each of its three layouts over 出馬表 and the code
// tables, its first order, and the ORDER BY of each column's sort keys. The columns of each
// SELECT are a contract with the list, which hides, sizes and sorts them by position.

#include <QString>
#include <QStringList>
#include <cstdint>

namespace ta::screens::search {

// RaceListKind: 1 出馬表詳細, 2 成績 (payouts), 3 出目 (finishing numbers).
enum class RaceListLayout : uint8_t { Details = 1, Payouts = 2, Numbers = 3 };

// The layout a list shows for a RaceListKind: 1 and 2 as they are, anything else 3.
RaceListLayout ShownLayout(uint8_t raceListKind);
// The grid layout row (グリッド) under which the list keeps its column widths: 1, 11, 13.
int GridLayoutNumber(RaceListLayout layout);

// "SELECT <columns> FROM 出馬表 LEFT JOIN <code tables>": no condition, no ORDER BY.
QString RaceListSelect(RaceListLayout layout);
// The column names of the layout's SELECT, in order (18, 24 or 14).
QStringList RaceListColumns(RaceListLayout layout);

// The order a fill opens the list in: date, racecourse, race number.
QString RaceListFirstOrder();
// The ORDER BY text of a column of the list (0-based); empty when the layout has no such
// column. The first key runs descending when asked, every later key ascending.
QString RaceListSortOrder(RaceListLayout layout, int column, bool descending);

}  // namespace ta::screens::search
