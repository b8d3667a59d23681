#pragma once
// The widget half of keeping windows and grids as the user left them: a window's state and
// box, and a grid's column widths, read and set in twips of the widget's screen. Where the
// lengths are stored is the caller's business.

#include <array>

class QHeaderView;
class QWidget;

namespace ta::ui {

enum class WindowShow { Normal, Minimised, Maximised };

struct TwipsBox {
    double top = 0;
    double left = 0;
    double height = 0;
    double width = 0;
};

// A length on the screen and the dots per inch it was measured in.
struct ScreenLength {
    int pixels = 0;
    double dpi = 0;
};

WindowShow ShownAs(const QWidget& window);
// Minimises, maximises or restores the window, keeping its other state flags.
void ShowAs(QWidget& window, WindowShow show);
// Moves the window (the main window's frame, an MDI child within its area); sizes it only
// when both lengths come to more than 0 pixels. An MDI child is kept wholly inside its area.
void PlaceInTwips(QWidget& window, const TwipsBox& box);
// Moves an MDI child in the normal state back inside its area, and shrinks it to the area
// where it is larger; a window on its own is left as it is.
void KeepInsideArea(QWidget& window);
// The corner that move() places and the size that resize() sets, so that a window comes
// back exactly where it was: top, left, height, width.
std::array<ScreenLength, 4> PlacementLengths(const QWidget& window);

int ColumnCount(const QHeaderView& header);
ScreenLength ColumnWidth(const QHeaderView& header, int column);
// At least `leastPixels` wide. The old grids took any width; the header would otherwise
// widen a narrow column to its style's minimum.
void SetColumnTwips(QHeaderView& header, int column, double twips, int leastPixels = 0);

}  // namespace ta::ui
