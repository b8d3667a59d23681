#include "platform/text/number_texts.h"

#include "platform/text/text.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ta::text {

namespace {

// The tenths of `value` rounded, when the value lies clear of a half: Format rounds halves
// away from zero on the value's `significant` digits, so a value that close to a half (or
// negative, or huge) is left to the pattern.
bool RoundedTenths(double value, int significant, long long& tenths) {
    if (!(value >= 0) || value >= 1e9) return false;
    const double scaled = value * 10;
    const double fraction = scaled - std::floor(scaled);
    // Far beyond what the value's rounding to its significant digits can move.
    const double scale = significant == 7    ? 1e-5
                         : significant == 15 ? 1e-13
                                             : std::pow(10.0, 2 - significant);
    const double margin = std::max(1e-6, scaled * scale);
    if (std::abs(fraction - 0.5) <= margin) return false;
    tenths = static_cast<long long>(std::floor(scaled + 0.5));
    return true;
}

}  // namespace

QString wholeNumberText(int n) {
    // The marks, ranks and indices of a row are small numbers: their texts are made once and
    // shared, a cell's copy costs no allocation.
    constexpr int kShared = 1000;
    static const std::array<QString, kShared> shared = [] {
        std::array<QString, kShared> texts;
        for (int i = 0; i < kShared; ++i) texts[size_t(i)] = NumberView(i).toString();
        return texts;
    }();
    return n >= 0 && n < kShared ? shared[size_t(n)] : NumberView(n).toString();
}

QString oneDecimalText(double value, int wholeDigits, QStringView pattern) {
    return QStringView(OneDecimalView(value, wholeDigits, pattern)).toString();
}

QString oneDecimalText(float value, int wholeDigits, QStringView pattern) {
    return QStringView(OneDecimalView(value, wholeDigits, pattern)).toString();
}

OneDecimalView::OneDecimalView(double value, int wholeDigits, QStringView pattern) {
    long long tenths = 0;
    RoundedTenths(value, 15, tenths) ? write(tenths, wholeDigits) : keep(format(value, pattern));
}

OneDecimalView::OneDecimalView(float value, int wholeDigits, QStringView pattern) {
    long long tenths = 0;
    RoundedTenths(value, 7, tenths) ? write(tenths, wholeDigits) : keep(format(value, pattern));
}

void OneDecimalView::keep(QString text) {
    m_other = std::move(text);
    m_view = m_other;
}

void OneDecimalView::write(long long tenths, int wholeDigits) {
    // formatTenths(tenths, 1) of a tenths count below 1e10, its whole part padded with zeros
    // to wholeDigits.
    char16_t* const end = m_digits + kRoom;
    char16_t* p = end;
    *--p = char16_t(u'0' + tenths % 10);
    *--p = u'.';
    long long whole = tenths / 10;
    int digits = 0;
    do {
        *--p = char16_t(u'0' + whole % 10);
        whole /= 10;
        ++digits;
    } while (whole != 0);
    for (; digits < std::min(wholeDigits, kRoom - 14); ++digits) *--p = u'0';
    m_view = QStringView(p, end - p);
}

QString slashedDateText(int64_t ymd) {
    if (ymd < 10000000 || ymd > 99999999) return format(ymd, u"####/##/##");
    QString text(10, Qt::Uninitialized);
    QChar* out = text.data();
    for (int i = 9; i >= 0; --i) {
        if (i == 4 || i == 7) {
            out[i] = u'/';
            continue;
        }
        out[i] = QChar(char16_t(u'0' + ymd % 10));
        ymd /= 10;
    }
    return text;
}

}  // namespace ta::text
