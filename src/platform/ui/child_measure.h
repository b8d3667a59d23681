#pragma once
// How a child window measures itself for its resize rules. The rules take the window's outer
// size in twips as a window whose menus stood on the main window's bar had it: its client
// area plus a sizable child's border and caption. Our child carries its own menu bar above a
// body widget, so the rules see the body plus that fixed allowance, whatever frame holds the
// window (an MDI child, normal or maximised, or a window on its own), and the boxes they give
// count from the body's top left. A control at H − 850 then stands where it stood in the
// old client area, inside what the user sees.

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
// Normal, minimised or maximised, as the frame is.
WindowShow FrameShownAs(const QWidget& window);

// The outer size (twips) the rules see for the body's present size.
QSize RuleSize(const QWidget& body);
// A box the rules give (twips from the client area's top left) as pixels in the body.
QRect BodyBox(const QWidget& body, const QRect& twips);

// Sizes the window so that the rules see `twips`: a shown window's frame grows or shrinks by
// what its body lacks or has over; a window not shown yet takes the body's size plus its menu
// bar and layout margins.
void SetRuleSize(QWidget& window, const QWidget& body, QSize twips);

}  // namespace ta::ui
