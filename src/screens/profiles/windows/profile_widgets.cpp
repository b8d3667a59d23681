#include "screens/profiles/windows/profile_widgets.h"

#include "platform/grid/cell_grid_view.h"
#include "platform/ui/placement.h"
#include "platform/ui/twips.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>

#include <cmath>

namespace ta::screens::profiles {
namespace {

constexpr double kStatisticsPoints = 9;

int TwipsOf(const QWidget& w, int pixels) {
    return static_cast<int>(std::ceil(ui::TwipsFromPixels(pixels, w.logicalDpiX())));
}

QWidget& FrameOf(QWidget& window) {
    QWidget* parent = window.parentWidget();
    return qobject_cast<QMdiSubWindow*>(parent) ? *parent : window;
}

// The outer size the rules are written for: the body and a sizable child's frame.
QSize OuterTwips(const QWidget& body) {
    return {static_cast<int>(ui::TwipsFromPixels(body.width(), ui::DpiX(body))) + kFrameWidth,
            static_cast<int>(ui::TwipsFromPixels(body.height(), ui::DpiY(body))) + kFrameHeight};
}

// Pixels of a box in twips; a box inside the tab control counts from the tab control's top,
// while its page starts below the tab strip.
QRect Pixels(const QWidget& w, const QRect& twips, const QTabWidget* tabs) {
    int top = ui::Px(w, twips.top());
    if (tabs) top = std::max(0, top - tabs->tabBar()->sizeHint().height());
    return {ui::Px(w, twips.left()), top, ui::Px(w, twips.width()), ui::Px(w, twips.height())};
}

void PlaceControls(const ProfileGeometry& g, const QHash<QString, QRect>& boxes) {
    for (auto it = boxes.begin(); it != boxes.end(); ++it) {
        QWidget* control = g.controls.value(it.key());
        if (!control) continue;
        control->setGeometry(
            Pixels(*g.window, it.value(), g.insideTabs(it.key()) ? g.tabs : nullptr));
    }
}

}  // namespace

void ApplyProfileResize(const ProfileGeometry& g) {
    QWidget& frame = FrameOf(*g.window);
    const QSize outer = OuterTwips(*g.body);
    const ProfileResize resize = g.rules(outer.width(), outer.height(), ui::ShownAs(frame));
    if (resize.enforcedSize && *resize.enforcedSize != outer) {
        const QSize grow(
            ui::Px(frame, resize.enforcedSize->width()) - ui::Px(frame, outer.width()),
            ui::Px(frame, resize.enforcedSize->height()) - ui::Px(frame, outer.height()));
        frame.resize(frame.size() + grow);
    }
    PlaceControls(g, resize.placed);
}

void OpenProfileWindowAt(const ProfileGeometry& g, QSize outerTwips) {
    // The window holds the menu bar above the body; the rules count neither.
    const auto* bar = g.window->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
    const QWidget& w = *g.window;
    g.window->resize(
        ui::Px(w, outerTwips.width() - kFrameWidth),
        ui::Px(w, outerTwips.height() - kFrameHeight) + (bar ? bar->sizeHint().height() : 0));
    PlaceControls(g,
                  g.rules(outerTwips.width(), outerTwips.height(), ui::WindowShow::Normal).placed);
}

void ShowStatisticsGrid(grid::CellGridView& view, grid::CellGrid grid) {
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
        if (view.pixels(grid.colWidth(c)) < need) grid.setColWidth(c, TwipsOf(view, need));
    }
    const int rowTwips = TwipsOf(view, fm.height() + 4);
    for (int r = 0; r < grid.rows(); ++r) grid.setRowHeight(r, rowTwips);
    view.setGrid(std::move(grid));
    // Nothing is chosen in a table of counts: no cell stands out as current.
    view.selectionModel()->clearSelection();

    const grid::CellGrid& g = view.grid();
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
