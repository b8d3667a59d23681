#pragma once
// Colours a grid cell of an item model in the colours of its bracket.

#include <QModelIndex>

class QAbstractItemModel;

namespace ta::core {

// Brackets 1 to 8 set the cell's back and fore colour; any other number changes nothing.
// Only this cell changes, the grid's own colours stay.
void SetBracketCellColors(QAbstractItemModel& grid, const QModelIndex& cell, int bracket);

}  // namespace ta::core
