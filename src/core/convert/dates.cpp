#include "core/convert/dates.h"

#include "platform/text/text.h"

#include <cmath>

namespace ta::core {

QDate DateFromDayCount(double days) {
    return kDayZero.addDays(static_cast<qint64>(std::floor(days)));
}

double DayCountFromDate(const QDate& date) {
    return static_cast<double>(kDayZero.daysTo(date));
}

QDate DateFromYmd(int32_t ymd) {
    if (ymd <= 0) return kDayZero;
    if (ymd >= 10000000 && ymd <= 99999999) {
        // Eight digits split as their text does, without making the text.
        const QDate date(ymd / 10000, ymd / 100 % 100, ymd % 100);
        return date.isValid() ? date : kDayZero;
    }
    const QString digits = text::str(int64_t{ymd});
    const QDate date(digits.mid(1, 4).toInt(), digits.mid(5, 2).toInt(), digits.mid(7, 2).toInt());
    return date.isValid() ? date : kDayZero;
}

QDate DateFromYmd(const QVariant& ymd) {
    bool ok = false;
    const qlonglong value = ymd.isNull() ? 0 : ymd.toLongLong(&ok);
    if (!ok || value <= 0 || value > INT32_MAX) return kDayZero;
    return DateFromYmd(static_cast<int32_t>(value));
}

int32_t YmdFromDate(const QDate& date) {
    return date.year() * 10000 + date.month() * 100 + date.day();
}

int32_t YmdFromDate(const QDateTime& dateTime) {
    return YmdFromDate(dateTime.date());
}

QString YearFromYmd(int32_t ymd) {
    return text::str(int64_t{ymd}).mid(1, 4);
}

namespace {
// The first year counted by the plain difference.
constexpr int64_t kDifferenceCountFrom = 2001;
int64_t OldCountExtra(int64_t year) {
    return year < kDifferenceCountFrom ? 1 : 0;
}
}  // namespace

int64_t HorseAgeInYear(int64_t birthYear, int64_t year) {
    return year - birthYear + OldCountExtra(year);
}

int64_t BirthYearOfAge(int64_t age, int64_t year) {
    return year - age + OldCountExtra(year);
}

QString MonthFromYmd(int32_t ymd) {
    return text::str(int64_t{ymd}).mid(5, 2);
}

QString DayFromYmd(int32_t ymd) {
    return text::str(int64_t{ymd}).mid(7, 2);
}

int TimeCodeFromTenths(int& tenths) {
    const int minutes = tenths / 600;  // C++ division truncates toward zero, as required
    tenths -= minutes * 600;
    return minutes * 1000 + tenths;
}

int TenthsFromTimeCode(int timeCode) {
    // Digits as the original cut them from the number's text: from ten minutes on, the first
    // two digits are minutes and the next three the seconds and tenths (longer codes keep
    // those five leading digits); below, one digit of minutes. Done in arithmetic because
    // every runner of an import and of the analysis pass comes through here.
    if (timeCode >= 10000) {
        int lead = timeCode;
        while (lead >= 100000) lead /= 10;
        return lead / 1000 * 600 + lead % 1000;
    }
    if (timeCode >= 1000) return timeCode / 1000 * 600 + timeCode % 1000;
    return timeCode;
}

}  // namespace ta::core
