// The one-decimal texts against the Format patterns they stand for, over sweeps of
// the values the tabs show: halves, singles widened to doubles, and values either side of
// each tenth.
#include "platform/text/number_texts.h"
#include "platform/text/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace ta;

namespace {

// wholeDigits is the number of zeros before the point in the pattern; a '#' does not count, so
// "##0.0" has 1 and "00.0" has 2.
const struct {
    const char16_t* pattern;
    int wholeDigits;
} kPatterns[] = {{u"##0.0", 1}, {u"00.0", 2}, {u"0.0", 1}, {u"#0.0", 1}};

// A failed ASSERT leaves just this function, so the caller's sweep goes on with its next value.
void ExpectAsFormat(double value) {
    for (const auto& p : kPatterns) {
        ASSERT_EQ(text::oneDecimalText(value, p.wholeDigits, p.pattern),
                  text::format(value, p.pattern))
            << value << ' ' << QString::fromUtf16(p.pattern).toStdString();
        // The single goes in as a float, not widened, because format rounds the two differently:
        // 0.35f gives 0.4, but 0.3 once widened to a double.
        const float single = static_cast<float>(value);
        ASSERT_EQ(text::oneDecimalText(single, p.wholeDigits, p.pattern),
                  text::format(single, p.pattern))
            << single << ' ' << QString::fromUtf16(p.pattern).toStdString();
    }
}

// The texts are compared, not the numbers, so NaN and infinity need no special case.
TEST(TabNumbers, OneDecimalAsItsPattern) {
    for (const double v : {0.0,
                           -0.0,
                           0.04,
                           0.05,
                           0.05000001,
                           0.25,
                           0.35,
                           1.05,
                           2.25,
                           2.45,
                           9.95,
                           9.96,
                           99.95,
                           99.949,
                           100.0,
                           123.45,
                           999.95,
                           1e9,
                           1e12,
                           -0.04,
                           -1.25,
                           -3.2,
                           std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity()})
        ExpectAsFormat(v);
    // The first line steps through thousandths up to 100. The others reach the halves between
    // tenths, such as 0.25 at i = 20, and the nearest double on either side, where rounding the
    // binary value and rounding its decimal digits can differ.
    for (int i = 0; i <= 100000; ++i) {
        ExpectAsFormat(i / 1000.0);
        ExpectAsFormat(i / 100.0 + 0.05);
        ExpectAsFormat(std::nextafter(i / 100.0 + 0.05, 0.0));
        ExpectAsFormat(std::nextafter(i / 100.0 + 0.05, 1e9));
    }
    // The fixed seed gives the same values in each run, so a failure can be repeated.
    std::mt19937_64 random(20240106);
    std::uniform_real_distribution<double> within(0.0, 1000.0);
    for (int i = 0; i < 100000; ++i) ExpectAsFormat(within(random));
}

TEST(TabNumbers, SlashedDateAsItsPattern) {
    // The pattern has eight places, so seven and nine digits, zero and a negative number show what
    // happens when the digits do not fill it.
    for (const int64_t ymd : {int64_t{20240106}, int64_t{19991231}, int64_t{10000000},
                              int64_t{99999999}, int64_t{9999999}, int64_t{100000000}, int64_t{0},
                              int64_t{1}, int64_t{101}, int64_t{-20240106}})
        EXPECT_EQ(text::slashedDateText(ymd), text::format(ymd, u"####/##/##")) << ymd;
    // The step ignores the calendar: the second value is 19010074, with month 00 and day 74. The
    // digits are what is compared.
    for (int64_t ymd = 19000101; ymd < 21000101; ymd += 9973)
        ASSERT_EQ(text::slashedDateText(ymd), text::format(ymd, u"####/##/##")) << ymd;
}

TEST(TabNumbers, WholeNumbersAsQStringNumber) {
    // The smallest int has no positive counterpart, so negating it before taking the digits would
    // overflow.
    for (const int n : {0, 1, -1, 9, 10, 99, 100, -100, 32767, -32768,
                        std::numeric_limits<int>::max(), std::numeric_limits<int>::min()})
        EXPECT_EQ(text::wholeNumberText(n), QString::number(n)) << n;
    for (int n = -100000; n <= 100000; ++n)
        ASSERT_EQ(text::wholeNumberText(n), QString::number(n)) << n;
}

}  // namespace
