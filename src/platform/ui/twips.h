#pragma once
// Lengths in twips (1440 a logical inch, so 15 a pixel at 96 dpi) and pixels of a screen.

namespace ta::ui {

int PixelsFromTwips(double twips, double dotsPerInch);
// The fewest pixels that hold `twips`: a size the twips it stands for must reach.
int PixelsFromTwipsUp(double twips, double dotsPerInch);
double TwipsFromPixels(int pixels, double dotsPerInch);

}  // namespace ta::ui
