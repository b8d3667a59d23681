#include "core/convert/dates.h"

#include <gtest/gtest.h>

namespace ta::core {
namespace {

TEST(DateFromYmd, NotPositiveGivesDayZero) {
    for (int32_t ymd : {0, -1, -20000229}) {
        EXPECT_EQ(DateFromYmd(ymd), QDate(1899, 12, 30)) << ymd;
    }
    EXPECT_EQ(DateFromYmd(QVariant()), kDayZero);
    EXPECT_EQ(DateFromYmd(QVariant(QStringLiteral("abc"))), kDayZero);
    EXPECT_EQ(YmdFromDate(DateFromYmd(0)), 18991230);
}

TEST(DateFromYmd, ReadsTheDigits) {
    EXPECT_EQ(DateFromYmd(20000229), QDate(2000, 2, 29));
    EXPECT_EQ(DateFromYmd(QVariant(20000229)), QDate(2000, 2, 29));
    EXPECT_EQ(DateFromYmd(19950513), QDate(1995, 5, 13));
    // A day that does not exist is no date at all rather than an invalid one.
    EXPECT_EQ(DateFromYmd(20010231), kDayZero);
}

// Eight digits are read without their text; any other length still splits its text at the
// same places (a seven-digit day takes the month from its fifth and sixth digits).
TEST(DateFromYmd, EveryLengthSplitsAsItsText) {
    const struct {
        int32_t ymd;
        QDate date;
    } cases[] = {
        {10000101, QDate(1000, 1, 1)},
        {99991231, QDate(9999, 12, 31)},
        {20240106, QDate(2024, 1, 6)},
        {20241301, kDayZero},
        {20240100, kDayZero},
        {1990101, QDate(1990, 10, 1)},
        {2024016, QDate(2024, 1, 6)},
        {123456789, kDayZero},
        {202401, kDayZero},
    };
    for (const auto& c : cases) EXPECT_EQ(DateFromYmd(c.ymd), c.date) << c.ymd;
}

TEST(YmdFromDate, IgnoresTheTimeOfDay) {
    EXPECT_EQ(YmdFromDate(QDateTime(QDate(2001, 3, 1), QTime(23, 59))), 20010301);
    EXPECT_EQ(YmdFromDate(QDate(2000, 2, 29)), 20000229);
}

TEST(DayCount, CountsFromDayZero) {
    EXPECT_EQ(DayCountFromDate(kDayZero), 0.0);
    EXPECT_EQ(DayCountFromDate(QDate(1900, 1, 1)), 2.0);
    EXPECT_EQ(DateFromDayCount(36585.0), QDate(2000, 2, 29));
    EXPECT_EQ(DateFromDayCount(36585.99), QDate(2000, 2, 29));  // a time of day is dropped
}

TEST(YmdParts, AreTheDigitsAfterTheSignPosition) {
    struct Case {
        int32_t ymd;
        const char* year;
        const char* month;
        const char* day;
    };
    const Case cases[] = {
        {20000229, "2000", "02", "29"},  {19991201, "1999", "12", "01"}, {0, "0", "", ""},
        {-20000229, "2000", "02", "29"},  // the minus sign takes the blank's place
        {200006, "2000", "06", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(YearFromYmd(c.ymd), QString::fromLatin1(c.year)) << c.ymd;
        EXPECT_EQ(MonthFromYmd(c.ymd), QString::fromLatin1(c.month)) << c.ymd;
        EXPECT_EQ(DayFromYmd(c.ymd), QString::fromLatin1(c.day)) << c.ymd;
    }
}

TEST(TimeCodeFromTenths, SplitsWholeMinutesAndWritesBackTheRest) {
    struct Case {
        int tenths;
        int code;
        int left;
    };
    const Case cases[] = {
        {834, 1234, 234}, {599, 599, 599},  {600, 1000, 0},     {0, 0, 0},
        {-5, -5, -5},     {6000, 10000, 0}, {6345, 10345, 345}, {19799, 32599, 599},
    };
    for (const auto& c : cases) {
        int t = c.tenths;
        EXPECT_EQ(TimeCodeFromTenths(t), c.code) << c.tenths;
        EXPECT_EQ(t, c.left) << c.tenths;
    }
}

TEST(TenthsFromTimeCode, ReadsMinutesBelowAndAboveTenMinutes) {
    struct Case {
        int code;
        int tenths;
    };
    const Case cases[] = {
        {999, 999},
        {595, 595},
        {0, 0},
        {-5, -5},
        {1000, 600},
        {1234, 834},
        {1999, 1599},
        {10000, 6000},
        {10345, 6345},
        {54367, 32767},
        {123456, 12 * 600 + 345},  // a longer code keeps its five leading digits
    };
    for (const auto& c : cases) EXPECT_EQ(TenthsFromTimeCode(c.code), c.tenths) << c.code;
}

TEST(TimeCodes, RoundTripEveryTenthUnderTenMinutes) {
    for (int t = 0; t <= 5999; ++t) {
        int scratch = t;
        ASSERT_EQ(TenthsFromTimeCode(TimeCodeFromTenths(scratch)), t);
    }
}

// Ages across the change of rule on 2001-01-01: one more before it, the plain difference from it.
TEST(HorseAgeInYear, CountsAsJraDidInThatYear) {
    struct Case {
        int64_t birthYear;
        int64_t year;
        int64_t age;
    };
    const Case cases[] = {
        {1998, 2000, 3},  // the old count: 1 in the year of birth
        {1998, 2001, 3},  // the new count: the same horse stays 3 across the change
        {1998, 2002, 4}, {2000, 2000, 1}, {2000, 2001, 1},
        {1999, 1999, 1}, {2024, 2026, 2},  // a runner of a 2026 2歳 race
        {2023, 2026, 3}, {2026, 2026, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HorseAgeInYear(c.birthYear, c.year), c.age) << c.birthYear << " " << c.year;
        EXPECT_EQ(BirthYearOfAge(c.age, c.year), c.birthYear) << c.age << " " << c.year;
    }
}

}  // namespace
}  // namespace ta::core
