/*
 * Reads and sets the place of windows and the width of grid columns, using the dots per inch of
 * the widget's own screen, across and down separately. PlaceInTwips() moves the window, then sizes
 * it, then lets KeepInsideArea() correct the result; PlacementLengths() reads the corner and size
 * back. Where MeasuredBody() finds a body, the size is set and read as that body's rule size
 * instead of the widget's own, so the two functions must keep to the same choice.
 */
#include "platform/ui/window_layout.h"

#include "platform/ui/child_measure.h"
#include "platform/ui/placement.h"
#include "platform/ui/twips.h"

#include <QHeaderView>
#include <QMdiSubWindow>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace ta::ui {

WindowShow ShownAs(const QWidget& window) {
    const Qt::WindowStates state = window.windowState();
    // Tested first because a window minimised from the maximised state can carry both flags.
    if (state & Qt::WindowMinimized) return WindowShow::Minimised;
    if (state & Qt::WindowMaximized) return WindowShow::Maximised;
    return WindowShow::Normal;
}

void ShowAs(QWidget& window, WindowShow show) {
    const Qt::WindowStates others =
        window.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    switch (show) {
        case WindowShow::Minimised:
            window.setWindowState(others | Qt::WindowMinimized);
            break;
        case WindowShow::Maximised:
            window.setWindowState(others | Qt::WindowMaximized);
            break;
        case WindowShow::Normal:
            window.setWindowState(others);
            break;
    }
}

void PlaceInTwips(QWidget& window, const TwipsBox& box) {
    const double dpiX = DpiX(window), dpiY = DpiY(window);
    window.move(PixelsFromTwips(box.left, dpiX), PixelsFromTwips(box.top, dpiY));
    const int height = PixelsFromTwips(box.height, dpiY);
    const int width = PixelsFromTwips(box.width, dpiX);
    if (width > 0 && height > 0) {
        auto* frame = qobject_cast<QMdiSubWindow*>(&window);
        // An MDI child is a frame around the real window, so the rule size goes to the widget
        // inside it.
        QWidget* inner = frame ? frame->widget() : &window;
        if (QWidget* body = MeasuredBody(window); body && inner) {
            // Takes the box's twips rounded to whole ones; the pixel lengths above serve here only
            // to tell whether there is a size to set.
            SetRuleSize(*inner, *body, {int(std::lround(box.width)), int(std::lround(box.height))});
        } else {
            window.resize(width, height);
        }
    }
    KeepInsideArea(window);
}

void KeepInsideArea(QWidget& window) {
    const QWidget* area = window.parentWidget();
    if (!qobject_cast<QMdiSubWindow*>(&window) || !area || ShownAs(window) != WindowShow::Normal)
        return;
    const QSize room = area->size();
    // An area without any size would otherwise shrink the window to its minimum and pull it to the
    // corner.
    if (room.isEmpty()) return;
    // The minimum size wins over the area: a window 600 wide with a minimum of 500 becomes 500 in
    // an area of 400. The room left below is then -100, which max() raises to 0, as std::clamp
    // needs an upper bound no lower than the lower one; the window ends at x = 0.
    const QSize fits = window.size().boundedTo(room).expandedTo(window.minimumSize());
    if (fits != window.size()) window.resize(fits);
    const int x = std::clamp(window.x(), 0, std::max(0, room.width() - window.width()));
    const int y = std::clamp(window.y(), 0, std::max(0, room.height() - window.height()));
    if (QPoint(x, y) != window.pos()) window.move(x, y);
}

std::array<ScreenLength, 4> PlacementLengths(const QWidget& window) {
    const double dpiX = DpiX(window), dpiY = DpiY(window);
    QSize size = window.size();
    if (const QWidget* body = MeasuredBody(window)) {
        const QSize rule = RuleSize(*body);
        // The rule size is in twips, while a ScreenLength carries pixels.
        size = {PixelsFromTwips(rule.width(), dpiX), PixelsFromTwips(rule.height(), dpiY)};
    }
    const QRect g(window.pos(), size);
    return {{{g.y(), dpiY}, {g.x(), dpiX}, {g.height(), dpiY}, {g.width(), dpiX}}};
}

int ColumnCount(const QHeaderView& header) {
    return header.count();
}

ScreenLength ColumnWidth(const QHeaderView& header, int column) {
    return {header.sectionSize(column), DpiX(header)};
}

void SetColumnTwips(QHeaderView& header, int column, double twips, int leastPixels) {
    const int pixels = std::max(leastPixels, PixelsFromTwips(twips, DpiX(header)));
    // resizeSection() does not go below the header's minimum, so that is lowered first: 150 twips
    // at 96 dpi need 10 pixels. The lower minimum holds for the whole header and is not raised
    // again.
    if (pixels < header.minimumSectionSize()) header.setMinimumSectionSize(pixels);
    header.resizeSection(column, pixels);
}

}  // namespace ta::ui
