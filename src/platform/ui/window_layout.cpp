#include "platform/ui/window_layout.h"

#include "platform/ui/placement.h"
#include "platform/ui/twips.h"

#include <QHeaderView>
#include <QWidget>
#include <algorithm>

namespace ta::ui {

WindowShow ShownAs(const QWidget& window) {
    const Qt::WindowStates state = window.windowState();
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
    if (width > 0 && height > 0) window.resize(width, height);
}

std::array<ScreenLength, 4> PlacementLengths(const QWidget& window) {
    const double dpiX = DpiX(window), dpiY = DpiY(window);
    const QRect g(window.pos(), window.size());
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
    if (pixels < header.minimumSectionSize()) header.setMinimumSectionSize(pixels);
    header.resizeSection(column, pixels);
}

}  // namespace ta::ui
