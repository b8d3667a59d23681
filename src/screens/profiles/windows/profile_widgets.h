#pragma once
// Small pieces the profile windows share: fixed captions and the statistics grids that keep
// their design size.

#include "platform/grid/cell_grid.h"
#include "screens/profiles/profile_layout.h"

#include <QHash>
#include <QString>
#include <functional>

class QLabel;
class QTabWidget;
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

// How a profile window follows its size: the controls by name, the rules for an outer size
// and state, and which controls stand on a page of the tab control.
struct ProfileGeometry {
    QWidget* window = nullptr;  // the window; its frame is the MDI child around it, if any
    QWidget* body = nullptr;    // the client area below the menu bar
    QTabWidget* tabs = nullptr;
    QHash<QString, QWidget*> controls;
    std::function<ProfileResize(int, int, ui::WindowShow)> rules;
    std::function<bool(const QString&)> insideTabs;
};

// Runs the rules for the body's present size: a normal window below the minimum grows to it,
// then every control the rules name takes its box.
void ApplyProfileResize(const ProfileGeometry& geometry);
// Sizes a window not shown yet so that the rules see the outer size given (twips), and
// places its controls for that size.
void OpenProfileWindowAt(const ProfileGeometry& geometry, QSize outerTwips);

}  // namespace ta::screens::profiles
