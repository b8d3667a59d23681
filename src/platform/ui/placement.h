#pragma once
// Where windows place themselves when they load, and their design lengths in twips.

#include <QWidget>

namespace ta::ui {

enum class ScreenPlace {
    Centred,       // (screen − window) / 2 both ways
    ThirdFromTop,  // a third of the free height above, centred across
};

// Moves the window on the screen it is on (the primary one before it is shown).
void PlaceOnScreen(QWidget& window, ScreenPlace place);

// A length in twips as pixels of the window's screen.
int Px(const QWidget& window, double twips);

// The logical dots per inch of the window's screen across and down (96 without a screen).
double DpiX(const QWidget& window);
double DpiY(const QWidget& window);

}  // namespace ta::ui
