#include "screens/profiles/person_periods.h"

#include "core/convert/dates.h"

#include <limits>

namespace ta::screens::profiles {
namespace {

// 1 January of the licence year is itself outside the list, as the lower bound is strict.
int32_t LicenceStart(int licenceYear) {
    return licenceYear == 0 ? 19010101 : licenceYear * 10000 + 101;
}

// A day the earlier month lacks becomes that month's last day (31 March less one month is
// 28 February).
int32_t MonthsBack(int32_t ymd, int months) {
    return core::YmdFromDate(core::DateFromYmd(ymd).addMonths(-months));
}

int32_t DayBefore(int32_t ymd) {
    return core::YmdFromDate(core::DateFromYmd(ymd).addDays(-1));
}

}  // namespace

PeriodBounds BoundsOf(PersonKind kind, int period, int32_t referenceYmd, int licenceYear) {
    const bool jockey = kind == PersonKind::Jockey;
    PeriodBounds b;
    b.upTo = referenceYmd;
    if (period == kGradedRaces || period == kGradedWins) {
        b.gradedOnly = true;
        b.winsOnly = period == kGradedWins;
        if (jockey) {
            b.after = period == kGradedRaces ? LicenceStart(licenceYear) : 0;
        } else {
            b.after = std::numeric_limits<int32_t>::min();
            b.upTo = referenceYmd - 1;  // 日付 < the reference date
        }
        return b;
    }
    if (period == 0)
        b.after = DayBefore(referenceYmd);
    else if (period == kAllRuns && !jockey)
        b.after = LicenceStart(licenceYear);
    else
        b.after = MonthsBack(referenceYmd, period);
    return b;
}

QString PeriodCaption(PersonKind kind, int period) {
    switch (period) {
        case 0:
            return kind == PersonKind::Jockey ? QStringLiteral("本日の騎乗馬")
                                              : QStringLiteral("本日の出走馬");
        case 12:
            return QStringLiteral("過去（1年）ﾃﾞｰﾀ");
        case kAllRuns:
            return QStringLiteral("全ﾃﾞｰﾀ");
        case kGradedWins:
            return QStringLiteral("重賞勝鞍");
        case kGradedRaces:
            return QStringLiteral("重賞ﾚｰｽ");
        default:
            return QStringLiteral("過去（%1ｹ月）ﾃﾞｰﾀ").arg(period);
    }
}

}  // namespace ta::screens::profiles
