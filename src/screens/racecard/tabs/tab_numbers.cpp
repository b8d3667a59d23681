#include "screens/racecard/tabs/tab_numbers.h"

#include "platform/text/text.h"

#include <algorithm>
#include <array>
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

// Writes the digits of `n` backwards from `end`; gives where they begin.
char16_t* DigitsBefore(char16_t* end, unsigned long long n) {
    do {
        *--end = char16_t(u'0' + n % 10);
        n /= 10;
    } while (n > 0);
    return end;
}

QString TenthsText(long long tenths, int wholeDigits) {
    QString written = text::formatTenths(tenths, 1);
    if (const qsizetype missing = wholeDigits + 2 - written.size(); missing > 0)
        written.prepend(QString(missing, u'0'));
    return written;
}

QString WrittenWholeNumber(int n) {
    std::array<char16_t, 16> buffer;
    char16_t* const end = buffer.data() + buffer.size();
    const auto magnitude = static_cast<unsigned long long>(n < 0 ? -static_cast<long long>(n) : n);
    char16_t* begin = DigitsBefore(end, magnitude);
    if (n < 0) *--begin = u'-';
    return QString(reinterpret_cast<const QChar*>(begin), end - begin);
}

}  // namespace

QString WholeNumberText(int n) {
    // The marks, ranks and indices of a row are small numbers: their texts are made once and
    // shared, a cell's copy costs no allocation.
    constexpr int kShared = 1000;
    static const std::array<QString, kShared> shared = [] {
        std::array<QString, kShared> texts;
        for (int i = 0; i < kShared; ++i) texts[size_t(i)] = WrittenWholeNumber(i);
        return texts;
    }();
    return n >= 0 && n < kShared ? shared[size_t(n)] : WrittenWholeNumber(n);
}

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
