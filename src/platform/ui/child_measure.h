#pragma once
// How a child window measures itself for its resize rules. The rules take the window's outer
// size in twips as a window whose menus stood on the main window's bar had it: its client
// area plus a sizable child's border and caption. Our child carries its own menu bar above a
// body widget, so the rules see the body plus that fixed allowance, whatever frame holds the
// window (an MDI child, normal or maximised, or a window on its own), and the boxes they give
// count from the body's top left. A control at H − 850 then stands where it stood in the
// old client area, inside what the user sees. The frame also closes the window and carries
// the boxes its design gives it.

#include "platform/ui/window_layout.h"

#include <QRect>
#include <QSize>

class QWidget;

namespace ta::ui {

// The border and caption of a sizable child, in twips.
inline constexpr int kChildFrameWidth = 120;
inline constexpr int kChildFrameHeight = 405;

// The frame the user sizes: the MDI child around the window, or the window itself.
QWidget& OuterFrame(QWidget& window);
const QWidget& OuterFrame(const QWidget& window);
// Closes the window as its frame's close box does: the frame and all, after the window's own
// closing steps; false when the window refused. A widget closed inside its MDI frame would
// leave the empty frame on the area.
bool CloseWindow(QWidget& window);
// Brings the window in front of the others and makes it the active one, as a click on its
// frame does: an MDI child's frame on its area (raising the window alone leaves it under
// the frame of the child that was active), a window of its own on the screen. It is neither
// moved nor sized nor made to stay on top.
void BringToFront(QWidget& window);
// The place its design gives the window's frame, in twips from the area's top left.
void SetFramePlace(QWidget& window, QPoint twips);
// Puts a framed window at its design place, wholly inside the area (a frame left where the
// area would cascade it could stand off the area); nothing for a window without one.
void PlaceFrame(QWidget& window);
// The boxes of a child's caption bar beside its close box.
enum class FrameBoxes { MinimiseAndMaximise, MinimiseOnly, None };
// Gives the window's frame these boxes, now when it is framed and whenever a frame takes it.
void SetFrameBoxes(QWidget& window, FrameBoxes boxes);
// The flags a frame taking the window is made with; none (the frame's own) when not set.
Qt::WindowFlags FrameFlags(const QWidget& window);
// Normal, minimised or maximised, as the frame is.
WindowShow FrameShownAs(const QWidget& window);

// The outer size (twips) the rules see for the body's present size.
QSize RuleSize(const QWidget& body);
// The outer size (twips) the rules see for the window as it is shown: the body's, but for a
// frame maximised on an area smaller than the least size, the area's. The frame stands at its
// least size there, beyond the area, and its body is larger than the window the user sees.
// Every resize rule reads this size.
QSize ShownRuleSize(const QWidget& window, const QWidget& body);
// Makes the rule size the window's one measure: the placement stored for its frame and
// restored into it is then the size the rules see, not the frame's outer size.
void MeasureByBody(QWidget& window, QWidget& body);
// The body the window's controls stand in: named "body", added to the window's layout (under
// its menu bar) and made the window's measure.
QWidget* AddMeasuredBody(QWidget& window);
// The smallest body the user can drag the window to, for a rule minimum in twips (the outer
// size): pixels rounded up, so that the rules see at least their minimum there.
void SetRuleMinimum(QWidget& window, QWidget& body, QSize twips);
// The body the window in `frame` (an MDI child's frame, or the window itself) is measured by,
// or null for a window measured by its frame.
QWidget* MeasuredBody(const QWidget& frame);

// A box the rules give (twips from the client area's top left) as pixels in the body.
QRect BodyBox(const QWidget& body, const QRect& twips);

// Sizes the window so that the rules see `twips`: a shown window's frame grows or shrinks by
// what its body lacks or has over; a window not shown yet takes the body's size plus its menu
// bar and layout margins.
void SetRuleSize(QWidget& window, const QWidget& body, QSize twips);

}  // namespace ta::ui
