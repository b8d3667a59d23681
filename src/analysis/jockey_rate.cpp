#include "analysis/jockey_rate.h"

#include "analysis/pass_memo.h"
#include "core/context/context.h"
#include "core/convert/dates.h"
#include "core/schema/fields.h"
#include "platform/text/text.h"

#include <algorithm>

namespace ta::analysis {

namespace {

namespace Work = core::fields::騎手確率ワーク;

constexpr int kRecentMonths = 3;
constexpr int kLongMonths = 36;

int16_t storeRate(int32_t jockeyCode, int32_t keyDate, int16_t rate) {
    db::TableCursor& work = *core::JockeyProbabilityWorkTable;
    work.addNew();
    work.set(Work::騎手コード, jockeyCode);
    work.set(Work::日付, keyDate);
    work.set(Work::勝率, rate);
    work.update();
    return rate;
}

int16_t JockeyWinRateOfDay(int32_t jockeyCode, const QDate& rateDay, int32_t keyDate);

int16_t roundedRate(double rate) {
    return static_cast<int16_t>(text::roundHalfEven(rate));
}

// The jockey's rides, read once in a pass along 騎手日付キー instead of a count per rate.
const JockeyRides& RidesOf(PassMemoTables& memo, int32_t jockeyCode) {
    if (const auto it = memo.jockeyRides.constFind(jockeyCode); it != memo.jockeyRides.cend())
        return *it;
    JockeyRides rides;
    rides.winsBefore.push_back(0);
    auto q = core::RaceDb->query(
        QStringLiteral("SELECT \"日付\", \"確定着順\" = 1 FROM \"競走成績\" "
                       "WHERE \"騎手コード\" = ?1 AND \"日付\" IS NOT NULL ORDER BY \"日付\""),
        {jockeyCode});
    while (q.next()) {
        rides.dates.push_back(q.intValue(0));
        rides.winsBefore.push_back(rides.winsBefore.back() + (q.intValue(1) == 1 ? 1 : 0));
    }
    return *memo.jockeyRides.insert(jockeyCode, std::move(rides));
}

// Places in `dates` of the first ride on or after `date`, and of the first one after it.
size_t FirstFrom(const JockeyRides& rides, int32_t date) {
    return size_t(std::lower_bound(rides.dates.begin(), rides.dates.end(), date) -
                  rides.dates.begin());
}
size_t FirstAfter(const JockeyRides& rides, int32_t date) {
    return size_t(std::upper_bound(rides.dates.begin(), rides.dates.end(), date) -
                  rides.dates.begin());
}

}  // namespace

double CountJockeyWins(int32_t jockeyCode, int32_t first, int32_t last) {
    if (PassMemoTables* memo = WholeTablesMemo()) {
        const JockeyRides& rides = RidesOf(*memo, jockeyCode);
        const size_t from = FirstAfter(rides, first);
        const size_t to = std::max(from, FirstFrom(rides, last));
        return WinRateFromCounts(int64_t(to - from), rides.winsBefore[to] - rides.winsBefore[from]);
    }
    auto counts = core::RaceDb->query(
        QStringLiteral("SELECT COUNT(*), COALESCE(SUM(\"確定着順\" = 1), 0) FROM \"競走成績\" "
                       "WHERE \"騎手コード\" = ?1 AND \"日付\" > ?2 AND \"日付\" < ?3"),
        {jockeyCode, first, last});
    counts.next();
    return WinRateFromCounts(counts.value(0).toLongLong(), counts.value(1).toLongLong());
}

bool IsNoviceJockey(const QDate& rateDay, int32_t jockeyCode) {
    PassMemoTables* memo = WholeTablesMemo();
    db::TableCursor& jockeys = *core::JockeyTable;
    const QVariant birthDate = memo ? JockeyBirthDates(*memo).value(jockeyCode)
                               : jockeys.seek({jockeyCode})
                                   ? jockeys.value(core::fields::騎手::生年月日)
                                   : QVariant();
    if (TooOldForNovice(rateDay, birthDate)) return false;
    const int32_t before = core::YmdFromDate(rateDay.addDays(-2));
    if (memo) {
        const JockeyRides& rides = RidesOf(*memo, jockeyCode);
        return IsNoviceBy(rateDay, birthDate, rides.winsBefore[FirstFrom(rides, before)]);
    }
    const QVariant wins = core::RaceDb->scalar(
        QStringLiteral("SELECT COUNT(*) FROM \"競走成績\" "
                       "WHERE \"騎手コード\" = ?1 AND \"確定着順\" = 1 AND \"日付\" < ?2"),
        {jockeyCode, before});
    return IsNoviceBy(rateDay, birthDate, wins.toLongLong());
}

int16_t GetJockeyWinRate(int32_t jockeyCode, int32_t raceDate) {
    const QDate rateDay = RateDay(core::DateFromYmd(raceDate));
    const int32_t keyDate = core::YmdFromDate(rateDay);
    PassMemoTables* memo = ActivePassMemo();
    if (!memo) return JockeyWinRateOfDay(jockeyCode, rateDay, keyDate);
    const qint64 key = JockeyRateKey(jockeyCode, keyDate);
    if (const auto it = memo->jockeyRates.constFind(key); it != memo->jockeyRates.cend())
        return *it;
    const int16_t rate = JockeyWinRateOfDay(jockeyCode, rateDay, keyDate);
    memo->jockeyRates.insert(key, rate);
    return rate;
}

namespace {

int16_t JockeyWinRateOfDay(int32_t jockeyCode, const QDate& rateDay, int32_t keyDate) {
    db::TableCursor& work = *core::JockeyProbabilityWorkTable;
    if (work.seek({jockeyCode, keyDate})) {
        return static_cast<int16_t>(work.value(Work::勝率).toInt());
    }
    if (IsNoviceJockey(rateDay, jockeyCode)) return storeRate(jockeyCode, keyDate, kNoviceJockey);

    const RateWindow recent = RateWindowFor(rateDay, kRecentMonths);
    int16_t rate = roundedRate(CountJockeyWins(jockeyCode, recent.first, recent.last));
    if (rate == kTooFewRides) {
        const RateWindow longer = RateWindowFor(rateDay, kLongMonths);
        rate = roundedRate(CountJockeyWins(jockeyCode, longer.first, longer.last));
    }
    return storeRate(jockeyCode, keyDate, rate);
}

}  // namespace

}  // namespace ta::analysis
