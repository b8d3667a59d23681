#include "screens/racecard/tabs/tab_numbers.h"

#include "platform/text/text.h"

#include <algorithm>
#include <cmath>

namespace ta::screens::racecard {

namespace {

// The tenths of `value` rounded, when the value lies clear of a half: Format rounds halves
// away from zero on the value's `significant` digits, so a value that close to a half (or
// negative, or huge) is left to the pattern.
bool RoundedTenths(double value, int significant, long long& tenths) {
    if (!(value >= 0) || value >= 1e9) return false;
    const double scaled = value * 10;
    const double fraction = scaled - std::floor(scaled);
    // Far beyond what the value's rounding to its significant digits can move.
    const double margin = std::max(1e-6, scaled * std::pow(10.0, 2 - significant));
    if (std::abs(fraction - 0.5) <= margin) return false;
    tenths = static_cast<long long>(std::floor(scaled + 0.5));
    return true;
}

QString TenthsText(long long tenths, int wholeDigits) {
    const long long whole = tenths / 10;
    QString digits = QString::number(whole);
    QString text;
    text.reserve(std::max<qsizetype>(digits.size(), wholeDigits) + 2);
    for (qsizetype n = digits.size(); n < wholeDigits; ++n) text += u'0';
    text += digits;
    text += u'.';
    text += QChar(u'0' + int(tenths % 10));
    return text;
}

}  // namespace

QString OneDecimalText(double value, int wholeDigits, QStringView pattern) {
    long long tenths = 0;
    if (!RoundedTenths(value, 15, tenths)) return text::format(value, pattern);
    return TenthsText(tenths, wholeDigits);
}

QString OneDecimalText(float value, int wholeDigits, QStringView pattern) {
    long long tenths = 0;
    if (!RoundedTenths(value, 7, tenths)) return text::format(value, pattern);
    return TenthsText(tenths, wholeDigits);
}

}  // namespace ta::screens::racecard
