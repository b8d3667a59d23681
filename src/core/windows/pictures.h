#pragma once
// The pictures of the core's windows, drawn rather than shipped: the logo of the splash and
// the version window, the picture of the plain wait window and the running-horse frames.

#include <QPixmap>
#include <QSize>

namespace ta::core::windows {

QPixmap LogoPicture(const QSize& size);
QPixmap WaitPicture(const QSize& size);
// One frame (1 to 4) of one of the two running-horse animations (1 or 2).
QPixmap HorseFrame(int animation, int frame, const QSize& size);
// The nine toolbar pictures, by button (0 to 8), and the main window's icon.
QPixmap ToolbarPicture(int button, const QSize& size);
QPixmap WindowIconPicture();

}  // namespace ta::core::windows
