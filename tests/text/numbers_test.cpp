/*
 * Checks rounding to integers, the writing of numbers with and without a pattern, and the reading
 * of numbers from typed text. Tables of fixed cases state the rules, and sweeps compare the fast
 * ways with a slower reference over many values. Two rounding rules live side by side here:
 * roundHalfEven sends a half to the even neighbour, while format sends it away from zero. Reading
 * is stricter than writing, so a text that format gives is not necessarily accepted back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/text/text.h"
#include "qstring_print.h"

using namespace ta::text;
using namespace Qt::StringLiterals;

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    // 2.5 goes down to 2 and 3.5 up to 4, since both 2 and 4 are even; the sign makes no
    // difference, so -2.5 gives -2.
    const struct {
        double value;
        int64_t expected;
    } cases[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {3.5, 4},
        {-0.5, 0},
        {-1.5, -2},
        {-2.5, -2},
        {0.49, 0},
        {2.51, 3},
        {-2.51, -3},
        {-2.49, -2},
        {7.0, 7},
        {0.0, 0},
        {1e6 + 0.5, 1000000},
        {-1e6 - 0.5, -1000000},
    };
    for (const auto& c : cases) EXPECT_EQ(roundHalfEven(c.value), c.expected) << c.value;
}

// Halves to the even neighbour, everything else to the nearest, over sweeps of halves and
// of values either side of them.
TEST(RoundHalfEven, SweepsAgreeWithTheNearestAndTheEvenHalf) {
    // The reference works from the floor. For -2.5 the floor is -3 and the difference 0.5;
    // fmod(-3, 2) is -1, so the floor is odd and the result is -2. The test is for "not 0" because
    // fmod keeps the sign of a negative floor.
    const auto expected = [](double v) {
        const double below = std::floor(v);
        const double diff = v - below;
        if (diff > 0.5 || (diff == 0.5 && std::fmod(below, 2.0) != 0)) return int64_t(below + 1);
        return int64_t(below);
    };
    for (int i = -200000; i <= 200000; ++i) {
        // The neighbours of a half catch rounding done by adding 0.5: for the double just below
        // 0.5 that sum itself rounds to 1, although the answer is 0.
        for (const double v : {i / 2.0, i / 10.0, std::nextafter(i / 2.0, 1e9),
                               std::nextafter(i / 2.0, -1e9), i * 1234.5, i / 7.0})
            ASSERT_EQ(roundHalfEven(v), expected(v)) << v;
    }
    // Near 2^52 a double runs out of room for fractions. 4503599627370495.5 is the last half
    // there, and adding 0.5 to 4503599627370497 would already round to the next even number.
    for (const double v : {4503599627370495.5, 4503599627370497.0, -4503599627370495.5,
                           9007199254740993.0, 1e18, -1e18})
        EXPECT_EQ(roundHalfEven(v), expected(v)) << v;
}

TEST(RoundHalfEven, OutOfRangeValuesAreClamped) {
    // Converting such values to int64_t directly is undefined in C++, so they need results of
    // their own: 0 for NaN and the nearer limit for the others.
    EXPECT_EQ(roundHalfEven(std::nan("")), 0);
    EXPECT_EQ(roundHalfEven(1e300), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(roundHalfEven(-1e300), std::numeric_limits<int64_t>::min());
}

TEST(Str, LeadingBlankForTheSign) {
    EXPECT_EQ(str(5), u" 5"_s);
    EXPECT_EQ(str(-5), u"-5"_s);
    EXPECT_EQ(str(0), u" 0"_s);
    EXPECT_EQ(str(int64_t{20240105}), u" 20240105"_s);
    // A negative number puts its minus where the blank would stand, and the smallest value must
    // come out although it cannot be negated.
    EXPECT_EQ(str(std::numeric_limits<int64_t>::min()), u"-9223372036854775808"_s);
    // uint8_t is a character type in C++, so this checks that 11 is written as digits and not as a
    // character.
    EXPECT_EQ(str(static_cast<uint8_t>(11)), u" 11"_s);
}

TEST(Str, FractionsWithoutAZeroBeforeThePoint) {
    // The switch to an exponent depends on the 15 digits: 123456789012345 still fits, while 1e15
    // would need 16. Small values switch too, between 0.0001 and 0.00001, and the exponent has at
    // least two digits. Negative zero loses its sign.
    const struct {
        double value;
        const char16_t* expected;
    } cases[] = {
        {1.5, u" 1.5"},
        {0.5, u" .5"},
        {-0.5, u"-.5"},
        {-1234.5, u"-1234.5"},
        {0.1 + 0.2, u" .3"},  // 15 significant digits hide the binary error
        {1.0 / 3, u" .333333333333333"},
        {2.0 / 3, u" .666666666666667"},
        {123456789012345.0, u" 123456789012345"},
        {1e15, u" 1E+15"},
        {-1.5e20, u"-1.5E+20"},
        {0.0001, u" .0001"},
        {0.00001, u" 1E-05"},
        {-0.0, u" 0"},
        {100.0, u" 100"},
    };
    for (const auto& c : cases) EXPECT_EQ(str(c.value), QString::fromUtf16(c.expected)) << c.value;
}

TEST(Str, SinglesUseSevenDigits) {
    EXPECT_EQ(str(0.1f), u" .1"_s);
    EXPECT_EQ(str(56.1f), u" 56.1"_s);
    // Widening keeps the binary error of the single, and fifteen digits are enough to show it,
    // where seven hide it.
    EXPECT_EQ(str(static_cast<double>(0.1f)), u" .100000001490116"_s);
}

TEST(Format, Patterns) {
    // A '0' forces a digit and a '#' does not, so 0 with "#" gives an empty text, and 5 with
    // "0.##" keeps its bare point. Rounding comes before grouping: 999.5 becomes 1000 and gains a
    // comma. A percent sign multiplies by 100. After a semicolon come the forms for negative
    // numbers and for zero; the negative form brings its own marks, so -5 gives "(5)" without a
    // minus.
    const struct {
        double value;
        const char16_t* pattern;
        const char16_t* expected;
    } cases[] = {
        {5, u"0", u"5"},
        {2.5, u"0", u"3"},  // halves away from zero, unlike storing into an integer
        {3.5, u"0", u"4"},
        {-2.5, u"0", u"-3"},
        {0.4, u"0", u"0"},
        {-0.4, u"0", u"0"},  // no "-0"
        {5, u"00", u"05"},
        {123, u"00", u"123"},
        {7, u"000", u"007"},
        {3, u"0#", u"03"},
        {12, u"0#", u"12"},
        {0, u"0#", u"00"},
        {56, u"00.0", u"56.0"},
        {5.25, u"00.0", u"05.3"},
        {12.5, u"00.0", u"12.5"},
        {5.234, u"0.0", u"5.2"},
        {-1.25, u"0.0", u"-1.3"},
        {52.34, u"##0.0", u"52.3"},
        {0.05, u"##0.0", u"0.1"},
        {-12.4, u"##0.0", u"-12.4"},
        {0, u"##0.0", u"0.0"},
        {5, u"#00.0", u"05.0"},
        {5, u"#0.0", u"5.0"},
        {1.005, u"0.00", u"1.01"},  // rounded on the 15-digit decimal, not the binary value
        {1234567, u"#,###,##0", u"1,234,567"},
        {123, u"#,###,##0", u"123"},
        {0, u"#,###,##0", u"0"},
        {-1234, u"#,##0", u"-1,234"},
        {999.5, u"#,##0", u"1,000"},
        {12345678901.0, u"#,##0", u"12,345,678,901"},
        {20240105, u"####/##/##", u"2024/01/05"},
        {0, u"#", u""},
        {5, u"0.##", u"5."},
        {5.1, u"0.0#", u"5.1"},
        {5.126, u"0.0#", u"5.13"},
        {0.125, u"0.0%", u"12.5%"},
        {9, u"@@", u" 9"},
        {12, u"@@", u"12"},
        {123, u"@@", u"123"},
        {-5, u"0;(0)", u"(5)"},
        {5, u"0;(0)", u"5"},
        {0, u"0;(0);\"なし\"", u"なし"},
        {7, u"\\#0", u"#7"},
        {3, u"0頭", u"3頭"},
    };
    for (const auto& c : cases) {
        const QString pattern = QString::fromUtf16(c.pattern);
        EXPECT_EQ(format(c.value, pattern), QString::fromUtf16(c.expected))
            << c.value << " " << pattern.toStdString();
    }
}

TEST(Format, IntegersAndSingles) {
    EXPECT_EQ(format(5, u"00"), u"05"_s);
    EXPECT_EQ(format(int64_t{-1234567}, u"#,##0"), u"-1,234,567"_s);
    // The 19 digits must all survive, so an integer cannot be cut to the 15 digits used for
    // doubles.
    EXPECT_EQ(format(std::numeric_limits<int64_t>::min(), u"0"), u"-9223372036854775808"_s);
    EXPECT_EQ(format(56.0f, u"00.0"), u"56.0"_s);
    // 0.35f is 0.3499999940...; seven digits make it a half, fifteen do not.
    EXPECT_EQ(format(0.35f, u"0.0"), u"0.4"_s);
    EXPECT_EQ(format(static_cast<double>(0.35f), u"0.0"), u"0.3"_s);
}

// Tenths straight from the digits write as format writes the quotient: every 16-bit whole
// number in hundredths and in tenths, and wider ones up to twelve digits.
TEST(Format, TenthsOfWholeNumbersAsTheQuotientFormats) {
    std::vector<int64_t> values;
    for (int64_t n = -32768; n <= 32767; ++n) values.push_back(n);
    // The wider values grow about threefold each time. Setting the last digit to 5 puts them on a
    // half when read as hundredths: 32768 becomes 32765, or 327.65, which must round away from
    // zero to 327.7.
    for (int64_t n = 32768; n < 1'000'000'000'000; n = n * 3 + 7) {
        values.push_back(n);
        values.push_back(-n);
        values.push_back(n / 10 * 10 + 5);
        values.push_back(-(n / 10 * 10 + 5));
    }
    int mismatches = 0;
    for (const int64_t n : values) {
        // With at most twelve digits, n is exact as a double, and the quotient's binary error
        // stays beyond the 15 digits that format looks at.
        const double v = static_cast<double>(n);
        const QString hundredths = format(v / 100.0, u"##0.0");
        const QString tenths = format(v / 10.0, u"#0.0");
        // The second argument says how many digits of n lie behind the point. The three checks
        // share one counter: the first four mismatches are printed, and the total is tested after
        // the loop.
        if (formatTenths(n, 2) != hundredths && ++mismatches < 5)
            ADD_FAILURE() << n << " / 100: " << formatTenths(n, 2).toStdString() << " against "
                          << hundredths.toStdString();
        if (formatTenths(n, 1) != tenths && ++mismatches < 5)
            ADD_FAILURE() << n << " / 10: " << formatTenths(n, 1).toStdString() << " against "
                          << tenths.toStdString();
        if (format(v / 100.0, u"#0.0") != hundredths && ++mismatches < 5)
            ADD_FAILURE() << n << ": #0.0 and ##0.0 part ways";
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(formatTenths(1234, 2), u"12.3"_s);
    EXPECT_EQ(formatTenths(-5, 2), u"-0.1"_s);
    // -0.04 rounds to zero and loses its minus, while -0.05 above is a half and rounds away to
    // -0.1.
    EXPECT_EQ(formatTenths(-4, 2), u"0.0"_s);
    EXPECT_EQ(formatTenths(-7, 1), u"-0.7"_s);
}

// Patterns read once are kept: many different ones, each used again, and "@" patterns beside
// them, still give each its own text.
TEST(Format, ManyPatternsEachUsedAgain) {
    // Each round uses 200 different patterns, so in the second round a pattern comes back after
    // many others have been read.
    for (int round = 0; round < 2; ++round)
        for (int width = 1; width <= 100; ++width) {
            const QString zeros(width, u'0');
            EXPECT_EQ(format(int64_t{7}, zeros), QString(width - 1, u'0') + u'7') << width;
            // "-2.5" takes four places. Wider patterns pad it on the left, and narrower ones do
            // not cut it.
            EXPECT_EQ(format(-2.5, QString(width, u'@')),
                      QString(std::max(0, width - 4), u' ') + u"-2.5"_s)
                << width;
        }
}

TEST(IsNumeric, StrictDigitsSignAndFraction) {
    // A point needs a digit on at least one side, so ".5" and "5." pass and "." does not. Blanks
    // may surround the number but not follow its sign. Exponents, hexadecimal forms, currency
    // signs and grouping commas are refused, in full width as well.
    const struct {
        const char16_t* text;
        bool numeric;
    } cases[] = {
        {u"12", true},
        {u" 12 ", true},
        {u"-3.5", true},
        {u"+4", true},
        {u".5", true},
        {u"5.", true},
        {u"\t7\t", true},
        {u"0", true},
        {u"007", true},
        {u"1e3", false},
        {u"&H10", false},
        {u"1,000", false},
        {u"", false},
        {u" ", false},
        {u".", false},
        {u"-", false},
        {u"- 3", false},
        {u"12a", false},
        {u"0x10", false},
        {u"1.2.3", false},
        {u"+-1", false},
        {u"1 2", false},
        {u"$5", false},
        {u"5-", false},
        // As a Japanese input method types them: full-width digits, signs, point and blanks.
        {u"１２", true},
        {u"　12", true},
        {u"－３．５", true},
        {u"１2", true},
        {u"１２ａ", false},
        {u"１，０００", false},
        {u"二", false},
        {u"①", false},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(isNumeric(text), c.numeric) << text.toStdString();
        // toNumber must give a value for exactly the texts that isNumeric accepts, so that a
        // caller may use either as the check.
        EXPECT_EQ(toNumber(text).has_value(), c.numeric) << text.toStdString();
    }
}

TEST(IsNumeric, NumbersAndIntegersOfNumericTexts) {
    EXPECT_EQ(toNumber(u" 12 "), 12.0);
    EXPECT_EQ(toNumber(u"-3.5"), -3.5);
    EXPECT_EQ(toNumber(u".5"), 0.5);
    EXPECT_EQ(toNumber(u"5."), 5.0);
    EXPECT_EQ(toNumber(u"+0.25"), 0.25);
    EXPECT_EQ(toInteger(u" 0123 "), 123);
    EXPECT_EQ(toInteger(u"-12"), -12);
    // A fraction of zeros still makes an integer; "5.5" below gives no value instead of a rounded
    // one.
    EXPECT_EQ(toInteger(u"5.0"), 5);
    EXPECT_EQ(toInteger(u".0"), 0);
    EXPECT_EQ(toInteger(u"-0"), 0);
    EXPECT_EQ(toInteger(u"5.5"), std::nullopt);
    EXPECT_EQ(toInteger(u"1e3"), std::nullopt);
    // A number too large gives no value and is not clamped, unlike in roundHalfEven. The largest
    // int64_t on the next line must be read exactly, which a detour through a double would spoil
    // by rounding it to 2^63.
    EXPECT_EQ(toInteger(u"99999999999999999999"), std::nullopt);
    EXPECT_EQ(toInteger(u"9223372036854775807"), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(toNumber(u"－３．５"), -3.5);
    EXPECT_EQ(toInteger(u"　１２　"), 12);
    EXPECT_EQ(toInteger(u"２．５"), std::nullopt);
}

// Whole numbers short enough to be exact take no text conversion; longer ones and fractions
// go through the decimal reader, past its small buffer too. Each must read as the decimal
// reader reads the same digits.
TEST(IsNumeric, NumbersOfEveryLengthReadAsTheirDecimalDigits) {
    const QString zeros(70, u'0');
    // Fifteen nines are still exact in a double. The 19-digit and 65-digit numbers are not, and
    // must round to the same double as the literal beside them. The leading zeros make a text long
    // without making its value large.
    const struct {
        QString text;
        double number;
    } cases[] = {
        {QStringLiteral("999999999999999"), 999999999999999.0},
        {QStringLiteral("-999999999999999"), -999999999999999.0},
        {QStringLiteral("1234567890123456789"), 1234567890123456789.0},
        {QStringLiteral("00000000000000000000000042"), 42.0},
        {QStringLiteral("-0"), -0.0},
        {QStringLiteral("0.1"), 0.1},
        {zeros + QStringLiteral("7.25"), 7.25},
        {QStringLiteral("1.") + zeros + QStringLiteral("5"), 1.0},
        {QStringLiteral("12345678901234567890123456789012345678901234567890123456789012345"),
         12345678901234567890123456789012345678901234567890123456789012345.0},
    };
    for (const auto& c : cases) {
        const std::optional<double> n = toNumber(c.text);
        // Without this stop, reading the empty optional below would be undefined.
        ASSERT_TRUE(n) << c.text.toStdString();
        EXPECT_EQ(*n, c.number) << c.text.toStdString();
        // -0.0 and 0.0 compare equal, so the sign of "-0" needs its own check.
        EXPECT_EQ(std::signbit(*n), std::signbit(c.number)) << c.text.toStdString();
    }
    // Over seventy characters still hold just 42, so the range must be judged by the value and not
    // by the length of the text.
    EXPECT_EQ(toInteger(zeros + QStringLiteral("42")), 42);
    EXPECT_EQ(toInteger(QStringLiteral("-") + zeros + QStringLiteral("42.") + zeros), -42);
}
