#include "analysis/jockey_rate.h"

#include "analysis/pass_memo.h"
#include "core/context/context.h"
#include "core/convert/dates.h"
#include "platform/text/text.h"

namespace ta::analysis {

namespace {

constexpr int kRecentMonths = 3;
constexpr int kLongMonths = 36;

int16_t storeRate(int32_t jockeyCode, int32_t keyDate, int16_t rate) {
    db::TableCursor& work = *core::JockeyProbabilityWorkTable;
    work.addNew();
    work.set(QStringLiteral("騎手コード"), jockeyCode);
    work.set(QStringLiteral("日付"), keyDate);
    work.set(QStringLiteral("勝率"), rate);
    work.update();
    return rate;
}

int16_t JockeyWinRateOfDay(int32_t jockeyCode, const QDate& rateDay, int32_t keyDate);

int16_t roundedRate(double rate) {
    return static_cast<int16_t>(text::roundHalfEven(rate));
}

}  // namespace

double CountJockeyWins(int32_t jockeyCode, int32_t first, int32_t last) {
    auto counts = core::RaceDb->query(
        QStringLiteral("SELECT COUNT(*), COALESCE(SUM(\"確定着順\" = 1), 0) FROM \"競走成績\" "
                       "WHERE \"騎手コード\" = ?1 AND \"日付\" > ?2 AND \"日付\" < ?3"),
        {jockeyCode, first, last});
    counts.next();
    return WinRateFromCounts(counts.value(0).toLongLong(), counts.value(1).toLongLong());
}

bool IsNoviceJockey(const QDate& rateDay, int32_t jockeyCode) {
    db::TableCursor& jockeys = *core::JockeyTable;
    const QVariant birthDate =
        jockeys.seek({jockeyCode}) ? jockeys.value(QStringLiteral("生年月日")) : QVariant();
    if (TooOldForNovice(rateDay, birthDate)) return false;
    const QVariant wins = core::RaceDb->scalar(
        QStringLiteral("SELECT COUNT(*) FROM \"競走成績\" "
                       "WHERE \"騎手コード\" = ?1 AND \"確定着順\" = 1 AND \"日付\" < ?2"),
        {jockeyCode, core::YmdFromDate(rateDay.addDays(-2))});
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
        return static_cast<int16_t>(work.value(QStringLiteral("勝率")).toInt());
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
