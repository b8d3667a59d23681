#pragma once
// The one-decimal numbers the tabs show in every row (odds, hit rates), each as its Format
// pattern gives it, without the pattern's general machinery for the common value.

#include <QString>
#include <QStringView>

namespace ta::screens::racecard {

// format(value, pattern) for a pattern of `wholeDigits` zeros (any "#" before them), a point
// and one zero: "##0.0" is 1, "00.0" is 2. A non-negative value clear of a half in its last
// place is rounded here; any other value goes through the pattern itself.
QString OneDecimalText(double value, int wholeDigits, QStringView pattern);
QString OneDecimalText(float value, int wholeDigits, QStringView pattern);

}  // namespace ta::screens::racecard
