#pragma once
// Small pieces the profile windows share: fixed captions and the statistics grids that keep
// their design size.

#include <QString>

class QLabel;
class QWidget;

namespace ta::grid {
class CellGridView;
}

namespace ta::screens::profiles {

// A statistics grid keeps its design size: its columns and rows, no scrolling.
void FitToGrid(grid::CellGridView& view);
// A fixed caption beside a value (plain text).
QLabel* Caption(QWidget* parent, const QString& text);

}  // namespace ta::screens::profiles
