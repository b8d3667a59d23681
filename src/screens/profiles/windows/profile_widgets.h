#pragma once
// Small pieces the profile windows share: fixed captions and the statistics grids that keep
// their design size.

#include "platform/grid/cell_grid.h"

#include <QString>

class QLabel;
class QWidget;

namespace ta::grid {
class CellGridView;
}

namespace ta::screens::profiles {

// Shows a statistics grid in its small font at its design size, no scrolling: its columns
// as the layout gives them, widened where a heading or a count would be clipped.
void ShowStatisticsGrid(grid::CellGridView& view, grid::CellGrid grid);
// The page in a scroll area: a window narrower than the grids' design sizes scrolls them
// instead of laying one over another.
QWidget* ScrollingPage(QWidget* page);
// A fixed caption beside a value (plain text).
QLabel* Caption(QWidget* parent, const QString& text);

}  // namespace ta::screens::profiles
