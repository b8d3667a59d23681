/*
 * Computes window positions and pixel sizes from the screen that ScreenOf picks, falling back to
 * the primary one.
 */
#include "core/windows/placement.h"

#include "core/layout/layout_persistence.h"

#include <QGuiApplication>
#include <QScreen>

namespace ta::core::windows {

namespace {

QScreen* ScreenOf(const QWidget& window) {
    if (QScreen* screen = window.screen())
        return screen;
    return QGuiApplication::primaryScreen();
}

}  // namespace

void PlaceOnScreen(QWidget& window, ScreenPlace place) {
    QScreen* screen = ScreenOf(window);
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize size = window.frameGeometry().size().expandedTo(window.size());
    const int free = area.height() - size.height();
    // With 600 pixels free, Centred leaves 300 above the window and ThirdFromTop 200.
    const int top = place == ScreenPlace::Centred ? free / 2 : free / 3;
    // The area's left and top are added because a screen of a larger desktop need not start at 0,
    // 0.
    window.move(area.left() + (area.width() - size.width()) / 2, area.top() + top);
}

int Px(const QWidget& window, double twips) {
    QScreen* screen = ScreenOf(window);
    return PixelsFromTwips(twips, screen ? screen->logicalDotsPerInch() : 96.0);
}

void RaiseWithoutMoving(QWidget& window) {
    window.raise();
    window.activateWindow();
}

}  // namespace ta::core::windows
