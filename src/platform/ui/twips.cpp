/*
 * Converts lengths between twips and pixels through the dots per inch that the caller passes in.
 */
#include "platform/ui/twips.h"

#include "platform/text/text.h"

#include <cmath>

namespace ta::ui {
namespace {

constexpr double kTwipsPerInch = 1440.0;

}  // namespace

int PixelsFromTwips(double twips, double dotsPerInch) {
    return static_cast<int>(text::roundHalfEven(twips * dotsPerInch / kTwipsPerInch));
}

// At 96 dpi, 91 twips are 6.07 pixels: this gives 7, where PixelsFromTwips() gives 6.
int PixelsFromTwipsUp(double twips, double dotsPerInch) {
    return static_cast<int>(std::ceil(twips * dotsPerInch / kTwipsPerInch));
}

double TwipsFromPixels(int pixels, double dotsPerInch) {
    return pixels * kTwipsPerInch / dotsPerInch;
}

}  // namespace ta::ui
