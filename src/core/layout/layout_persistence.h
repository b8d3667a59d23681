#pragma once
// Windows come back where the user left them and grids with their column widths: placements
// in 画面サイズ by screen number, widths in グリッド by grid number, both in twips (1440 a
// logical inch, so 15 a pixel at 96 dpi) converted with the screen's logical dpi.
//
// A window restores its placement while it loads (before it is first shown) and stores it
// while it closes; a grid restores its widths once its columns exist and stores them before
// it is re-bound and when its window closes. A missing row shows "err" and changes nothing.

#include "platform/ui/twips.h"

#include <cstdint>

class QHeaderView;
class QWidget;

namespace ta::ui {
class Messages;
}

namespace ta::core {

// The window is the main window or a QMdiSubWindow: positions are the screen's for the
// first and the MDI area's for the others. ＴＯＰ 1 means minimised and 2 maximised, whatever
// the other fields hold. False when the row stores no placement (or is missing): the window
// keeps the place and size its design gave it.
bool LoadWindowPlacement(uint8_t screenNumber, QWidget& window, ui::Messages& messages);
// A minimised window leaves the row as it was; a maximised one writes 2 into all four fields.
void SaveWindowPlacement(uint8_t screenNumber, QWidget& window, ui::Messages& messages);

// Columns 0 to グリッド数 of the grid's horizontal header; a グリッド数 beyond the grid's last
// column reaches only the columns the grid has.
void LoadGridLayout(uint8_t gridNumber, QHeaderView& header, ui::Messages& messages);
// A column dragged to width 0 is set to 10 twips first, on the grid as in the row.
void SaveGridLayout(uint8_t gridNumber, QHeaderView& header, ui::Messages& messages);

// ---- Twips and pixels ----
using ui::PixelsFromTwips;
using ui::TwipsFromPixels;
// The twips to store for a length now `pixels` long: the stored value itself while it still
// gives that length, so a layout that nobody changed keeps its exact twips.
double TwipsToStore(double storedTwips, int pixels, double dotsPerInch);

}  // namespace ta::core
