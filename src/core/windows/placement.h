#pragma once
// Where the core's windows place themselves when they load, and their design sizes in twips.

#include <QWidget>

namespace ta::core::windows {

enum class ScreenPlace {
    Centred,       // (screen − window) / 2 both ways
    ThirdFromTop,  // a third of the free height above, centred across
};

// Moves the window on the screen it is on (the primary one before it is shown).
void PlaceOnScreen(QWidget& window, ScreenPlace place);

// A length in twips as pixels of the window's screen.
int Px(const QWidget& window, double twips);

// Brings a wait window to the front without moving or sizing it and without making it
// stay on top.
void RaiseWithoutMoving(QWidget& window);

}  // namespace ta::core::windows
