/*
 * Places the controls of a profile window by rules given in twips and fits statistics grids to
 * their contents. A ProfileGeometry carries the window, its controls by name and the rules;
 * opening and resizing both take boxes from those rules and set them through one placing step. The
 * grids get their final size from column and row sizes checked against the view's own font.
 */
#include "screens/profiles/windows/profile_widgets.h"

#include "platform/grid/cell_grid_view.h"
#include "platform/ui/child_measure.h"
#include "platform/ui/placement.h"
#include "platform/ui/twips.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>

#include <cmath>

namespace ta::screens::profiles {
namespace {

constexpr double kStatisticsPoints = 9;

// Rounds up, so that a size measured in pixels does not lose a fraction on its way back from
// twips: at 168 dpi, 10 pixels are 85.7 twips and become 86.
int TwipsOf(const QWidget& w, int pixels) {
    return static_cast<int>(std::ceil(ui::TwipsFromPixels(pixels, w.logicalDpiX())));
}

// Pixels of a box in twips; a box inside the tab control counts from the tab control's top,
// while its page starts below the tab strip.
QRect Pixels(const QWidget& w, const QRect& twips, const QTabWidget* tabs) {
    QRect box = ui::BodyBox(w, twips);
    if (tabs) box.moveTop(std::max(0, box.top() - tabs->tabBar()->sizeHint().height()));
    return box;
}

void PlaceControls(const ProfileGeometry& g, const QHash<QString, QRect>& boxes) {
    for (auto it = boxes.begin(); it != boxes.end(); ++it) {
        QWidget* control = g.controls.value(it.key());
        // A box whose name has no control is passed over, so the rules may name more than the
        // window holds.
        if (!control) continue;
        control->setGeometry(
            Pixels(*g.window, it.value(), g.insideTabs(it.key()) ? g.tabs : nullptr));
    }
}

}  // namespace

void ApplyProfileResize(const ProfileGeometry& g) {
    const QSize outer = ui::ShownRuleSize(*g.window, *g.body);
    const ProfileResize resize =
        g.rules(outer.width(), outer.height(), ui::FrameShownAs(*g.window));
    // Resizing the body can lead back here through the window's resize filter; a window already at
    // the enforced size is left alone, which ends that recursion.
    if (resize.enforcedSize && *resize.enforcedSize != outer)
        ui::SetRuleSize(*g.window, *g.body, *resize.enforcedSize);
    PlaceControls(g, resize.placed);
}

void OpenProfileWindowAt(const ProfileGeometry& g, QSize outerTwips) {
    ui::SetRuleSize(*g.window, *g.body, outerTwips);
    PlaceControls(g,
                  g.rules(outerTwips.width(), outerTwips.height(), ui::WindowShow::Normal).placed);
}

void ShowStatisticsGrid(grid::CellGridView& view, grid::CellGrid grid) {
    // The font comes first because the widths and heights below are measured with it.
    if (view.font().pointSizeF() != kStatisticsPoints) {
        QFont font = view.font();
        font.setPointSizeF(kStatisticsPoints);
        view.setFont(font);
    }
    const QFontMetrics fm(view.font());
    for (int c = 0; c < grid.cols(); ++c) {
        int need = 0;
        for (int r = 0; r < grid.rows(); ++r)
            need = std::max(need, fm.horizontalAdvance(grid.text(r, c)) + 10);
        // Columns are widened but not narrowed: a text of 52 pixels needs 62, so a 60-pixel column
        // grows and a 70-pixel one stays.
        if (view.pixels(grid.colWidth(c)) < need) grid.setColWidth(c, TwipsOf(view, need));
    }
    const int rowTwips = TwipsOf(view, fm.height() + 4);
    for (int r = 0; r < grid.rows(); ++r) grid.setRowHeight(r, rowTwips);
    view.setGrid(std::move(grid));
    // Nothing is chosen in a table of counts: no cell stands out as current.
    view.selectionModel()->clearSelection();

    const grid::CellGrid& g = view.grid();
    // Four pixels go on top of the sum of the cells, so three 40-pixel columns give a width of
    // 124.
    int width = 4, height = 4;
    for (int c = 0; c < g.cols(); ++c) width += view.pixels(g.colWidth(c));
    for (int r = 0; r < g.rows(); ++r) height += view.pixels(g.rowHeight(r));
    view.setFixedSize(width, height);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QWidget* ScrollingPage(QWidget* page) {
    auto* scroll = new QScrollArea(page->parentWidget());
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(page);
    return scroll;
}

QLabel* Caption(QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace ta::screens::profiles
