#pragma once
// Colours a grid cell in the colours of its bracket.

#include <QColor>
#include <QModelIndex>
#include <optional>
#include <utility>

class QAbstractItemModel;

namespace ta::grid {
class CellGrid;
}

namespace ta::core {

// Brackets 1 to 8 set the cell's back and fore colour; any other number changes nothing.
// Only this cell changes, the grid's own colours stay.
void SetBracketCellColors(QAbstractItemModel& grid, const QModelIndex& cell, int bracket);
// The same on a grid that a build fills.
void SetBracketCellColors(grid::CellGrid& grid, int row, int col, int bracket);
// A bracket's back and fore colours as those set them; none for any other number. For a row
// of several grids coloured alike.
std::optional<std::pair<QColor, QColor>> BracketCellColors(int bracket);

}  // namespace ta::core
