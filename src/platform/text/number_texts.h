#pragma once
// Numbers written in every row of a tab or a text file (whole numbers, odds, rates), each as
// its Format pattern or QString::number gives it, without their general machinery.

#include <QString>
#include <QStringView>

namespace ta::text {

// QString::number(n), written from its digits.
QString wholeNumberText(int n);

// format(value, pattern) for a pattern of `wholeDigits` zeros (any "#" before them), a point
// and one zero: "##0.0" is 1, "00.0" is 2. A non-negative value clear of a half in its last
// place is rounded here; any other value goes through the pattern itself.
QString oneDecimalText(double value, int wholeDigits, QStringView pattern);
QString oneDecimalText(float value, int wholeDigits, QStringView pattern);

// format(ymd, "####/##/##"): an eight-digit date written from its digits, any other number
// through the pattern.
QString slashedDateText(int64_t ymd);

}  // namespace ta::text
