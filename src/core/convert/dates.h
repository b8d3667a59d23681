#pragma once
// Race dates are stored as yyyymmdd integers and times as time codes (M SS T, MM SS T from
// ten minutes on). These convert them to calendar dates and to counts of tenths for arithmetic.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <cstdint>

namespace ta::core {

// Day zero of the date type: a stored day count of 0 is this day.
inline const QDate kDayZero{1899, 12, 30};

// A day count (the Date fields of the tables) and back; the time of day is dropped.
QDate DateFromDayCount(double days);
double DayCountFromDate(const QDate& date);

// Zero, negative or no value at all give day zero. A positive value that names no valid
// day (31 February, fewer than eight digits) also gives day zero rather than an invalid date.
QDate DateFromYmd(int32_t ymd);
QDate DateFromYmd(const QVariant& ymd);
int32_t YmdFromDate(const QDate& date);
int32_t YmdFromDate(const QDateTime& dateTime);  // the time of day is ignored

// The digits as they stand in the number's text (after its sign position): 20000229 gives
// "2000", "02" and "29"; 0 gives "0", "" and "".
QString YearFromYmd(int32_t ymd);
QString MonthFromYmd(int32_t ymd);
QString DayFromYmd(int32_t ymd);

// A horse's age in a year as JRA counts it: from 2001 the plain difference of the years (a
// horse is 0 in its year of birth); before 2001 one more (it was 1 in its year of birth).
int64_t HorseAgeInYear(int64_t birthYear, int64_t year);
// The inverse: the year of birth of the horses of age `age` in `year`.
int64_t BirthYearOfAge(int64_t age, int64_t year);

// Whole minutes go to the code; the tenths left over are written back into `tenths`.
// 834 gives 1234 and leaves 234.
int TimeCodeFromTenths(int& tenths);
// 1234 gives 834, 10345 gives 6345; a value below 1000 is already a count of tenths.
int TenthsFromTimeCode(int timeCode);

}  // namespace ta::core
