/*
 * Checks the date, rate and novice rules with plain values, so no database is opened. The dates
 * sit on month, year and leap day borders, and the counts on either side of the limits.
 */
#include "analysis/jockey_rate.h"

#include <gtest/gtest.h>

namespace ta::analysis {
namespace {

TEST(RateDay, SundayUsesTheSaturday) {
    // 2024-01-01 was a Monday.
    for (int day = 1; day <= 6; ++day) {
        const QDate date(2024, 1, day);
        EXPECT_EQ(RateDay(date), date) << date.toString(Qt::ISODate).toStdString();
    }
    EXPECT_EQ(RateDay(QDate(2024, 1, 7)), QDate(2024, 1, 6));
    EXPECT_EQ(RateDay(QDate(2024, 3, 3)), QDate(2024, 3, 2)) << "across a month end";
    EXPECT_EQ(RateDay(QDate(2023, 1, 1)), QDate(2022, 12, 31)) << "across a year end";
}

TEST(RateWindowFor, MonthsBackAndTwoDays) {
    const RateWindow recent = RateWindowFor(QDate(2024, 3, 9), 3);
    EXPECT_EQ(recent.first, 20231209);
    EXPECT_EQ(recent.last, 20240307);
    EXPECT_EQ(RateWindowFor(QDate(2024, 3, 9), 36).first, 20210309);
    // 2024 is a leap year: two days before 1 March is 28 February, not the 27th.
    EXPECT_EQ(RateWindowFor(QDate(2024, 3, 1), 3).last, 20240228);
    // A shorter month gives its last day.
    EXPECT_EQ(RateWindowFor(QDate(2024, 5, 31), 3).first, 20240229);
    EXPECT_EQ(RateWindowFor(QDate(2023, 5, 31), 3).first, 20230228);
    EXPECT_EQ(RateWindowFor(QDate(2024, 2, 29), 36).first, 20210228);
}

TEST(WinRateFromCounts, ThirtyRidesAreEnough) {
    // The rate is wins times 10000 over rides and is not rounded here, so 1 win in 32 stays 312.5.
    EXPECT_DOUBLE_EQ(WinRateFromCounts(30, 1), 10000.0 / 30);
    EXPECT_DOUBLE_EQ(WinRateFromCounts(32, 1), 312.5);
    EXPECT_DOUBLE_EQ(WinRateFromCounts(40, 3), 750.0);
    EXPECT_DOUBLE_EQ(WinRateFromCounts(30, 0), 0.0);
    // 29 rides are one short, so the five wins do not matter.
    EXPECT_DOUBLE_EQ(WinRateFromCounts(29, 5), kTooFewRides);
    EXPECT_DOUBLE_EQ(WinRateFromCounts(0, 0), kTooFewRides);
}

TEST(IsNoviceBy, AgeByCalendarYearsAndCareerWins) {
    const QDate day(2024, 6, 1);
    // Only the years are subtracted: 2024 - 2000 is 24, though the birthday in December is still
    // to come.
    EXPECT_TRUE(IsNoviceBy(day, 20001231, 9)) << "24 by calendar years";
    EXPECT_FALSE(IsNoviceBy(day, 20001231, 10)) << "ten wins end it";
    EXPECT_FALSE(IsNoviceBy(day, 19991231, 0)) << "25 is never a novice";
    EXPECT_TRUE(IsNoviceBy(day, QVariant(), 9)) << "no birth date: wins alone";
    EXPECT_FALSE(IsNoviceBy(day, QVariant(), 10));
    EXPECT_TRUE(TooOldForNovice(day, 19990101));
    EXPECT_FALSE(TooOldForNovice(day, 20000101));
    EXPECT_FALSE(TooOldForNovice(day, QVariant()));
}

}  // namespace
}  // namespace ta::analysis
