/*
 * Works out a jockey's win rate for a race date and keeps each result so it is computed once.
 * GetJockeyWinRate turns the race date into a rate day and looks in the pass memo, if one is
 * active; JockeyWinRateOfDay then tries the work table before it tests for a novice and counts
 * rides over a short window, then a long one. The counts come from a jockey's ride list when the
 * whole-tables memo is there, otherwise from SQL with the same bounds.
 */
#include "analysis/jockey_rate.h"

#include "analysis/pass_memo.h"
#include "core/context/context.h"
#include "core/convert/dates.h"
#include "core/schema/fields.h"
#include "platform/text/text.h"

#include <algorithm>
#include <limits>

namespace ta::analysis {

namespace {

namespace Work = core::fields::騎手確率ワーク;

constexpr int kRecentMonths = 3;
constexpr int kLongMonths = 36;

// Adds a row without looking for an existing one, so the caller must have sought the key first, as
// JockeyWinRateOfDay does. It hands the rate back so that storing and returning are one step.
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

// Rates run from −2 to 10000, so the cast fits; 7 wins in 48 rides give 1458.33, stored as 1458.
// The −2 marker passes through unchanged.
int16_t roundedRate(double rate) {
    return static_cast<int16_t>(text::roundHalfEven(rate));
}

// The jockey's rides, read once in a pass along 騎手日付キー instead of a count per rate.
const JockeyRides& RidesOf(PassMemoTables& memo, int32_t jockeyCode) {
    // A jockey without rides is kept as an empty list, so the query is not repeated for him
    // either.
    if (const auto it = memo.jockeyRides.constFind(jockeyCode); it != memo.jockeyRides.cend())
        return *it;
    JockeyRides rides;
    // Each ride is packed as date × 2 plus a win bit: a win on 20240106 becomes 40480213, a loss
    // 40480212. The date order of the query is what the binary searches rely on.
    auto q = core::RaceDb->query(
        QStringLiteral("SELECT \"日付\", \"確定着順\" = 1 FROM \"競走成績\" "
                       "WHERE \"騎手コード\" = ?1 AND \"日付\" IS NOT NULL ORDER BY \"日付\""),
        {jockeyCode});
    while (q.next()) rides.rides.push_back(q.intValue(0) * 2 + (q.intValue(1) == 1 ? 1 : 0));
    rides.rides.shrink_to_fit();
    return *memo.jockeyRides.insert(jockeyCode, std::move(rides));
}

// Places in `rides` of the first ride on or after `date`, and of the first one after it.
size_t FirstFrom(const JockeyRides& rides, int32_t date) {
    // date × 2 is the smallest value a ride of that day can have, so wins and losses of the day
    // both lie at or after the place found.
    return size_t(std::lower_bound(rides.rides.begin(), rides.rides.end(), date * 2) -
                  rides.rides.begin());
}
size_t FirstAfter(const JockeyRides& rides, int32_t date) {
    // date + 1 need not be a calendar day: 20240132 still sorts after 20240131 and before
    // 20240201.
    return FirstFrom(rides, date + 1);
}

// The wins among rides [from, to), counted up to `enough`.
int64_t WinsAmong(const JockeyRides& rides, size_t from, size_t to,
                  int64_t enough = std::numeric_limits<int64_t>::max()) {
    int64_t wins = 0;
    for (size_t k = from; k < to && wins < enough; ++k) wins += rides.rides[k] & 1;
    return wins;
}

}  // namespace

double CountJockeyWins(int32_t jockeyCode, int32_t first, int32_t last) {
    if (PassMemoTables* memo = WholeTablesMemo()) {
        const JockeyRides& rides = RidesOf(*memo, jockeyCode);
        const size_t from = FirstAfter(rides, first);
        // An empty or reversed window would put the end before the start; the max makes it zero
        // rides instead of letting the unsigned subtraction wrap.
        const size_t to = std::max(from, FirstFrom(rides, last));
        return WinRateFromCounts(int64_t(to - from), WinsAmong(rides, from, to));
    }
    // SUM over no rows is NULL, hence the COALESCE. An aggregate without GROUP BY yields exactly
    // one row, so the result of next() needs no test.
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
    // A jockey the table cursor does not find gets a null birth date, which leaves the decision to
    // the win count.
    const QVariant birthDate = memo ? JockeyBirthDates(*memo).value(jockeyCode)
                               : jockeys.seek({jockeyCode})
                                   ? jockeys.value(core::fields::騎手::生年月日)
                                   : QVariant();
    // Age is tested first because it can settle the answer without counting wins.
    if (TooOldForNovice(rateDay, birthDate)) return false;
    // This bound is excluded: for rate day 2024-01-06 it is 20240104, so wins up to 20240103
    // count, the same end as the rate windows use.
    const int32_t before = core::YmdFromDate(rateDay.addDays(-2));
    if (memo) {
        const JockeyRides& rides = RidesOf(*memo, jockeyCode);
        // Past the limit the count tells no more.
        return IsNoviceBy(rateDay, birthDate,
                          WinsAmong(rides, 0, FirstFrom(rides, before), kNoviceWinLimit));
    }
    const QVariant wins = core::RaceDb->scalar(
        QStringLiteral("SELECT COUNT(*) FROM \"競走成績\" "
                       "WHERE \"騎手コード\" = ?1 AND \"確定着順\" = 1 AND \"日付\" < ?2"),
        {jockeyCode, before});
    return IsNoviceBy(rateDay, birthDate, wins.toLongLong());
}

int16_t GetJockeyWinRate(int32_t jockeyCode, int32_t raceDate) {
    // A card asks it for every runner on one race day, a pass for every runner of a day's
    // races: the day's rate day worked out once.
    static struct {
        int32_t raceDate = 0;
        QDate rateDay;
        int32_t keyDate = 0;
    } last;
    // Date 0 is also the initial value of the cache, so it is worked out each time rather than
    // matched against days never filled in.
    if (last.raceDate != raceDate || raceDate == 0) {
        last.rateDay = RateDay(core::DateFromYmd(raceDate));
        last.keyDate = core::YmdFromDate(last.rateDay);
        last.raceDate = raceDate;
    }
    const QDate rateDay = last.rateDay;
    const int32_t keyDate = last.keyDate;
    PassMemoTables* memo = ActivePassMemo();
    if (!memo) return JockeyWinRateOfDay(jockeyCode, rateDay, keyDate);
    // Finds where keyDate is or belongs; it depends on the list being in ascending day order,
    // which the insert below keeps up.
    const auto at = [&](JockeyRates& rates) {
        return std::lower_bound(rates.begin(), rates.end(), keyDate,
                                [](const RateOfDay& r, int32_t day) { return r.day < day; });
    };
    if (const auto it = memo->jockeyRates.find(jockeyCode); it != memo->jockeyRates.end()) {
        JockeyRates& rates = *it;
        const auto known = at(rates);
        if (known != rates.end() && known->day == keyDate) return known->rate;
    }
    const int16_t rate = JockeyWinRateOfDay(jockeyCode, rateDay, keyDate);
    // Looked up again: working out the rate may have changed the memo.
    JockeyRates& rates = memo->jockeyRates[jockeyCode];
    rates.insert(at(rates), {keyDate, rate});
    return rate;
}

namespace {

// A stored row wins over everything else, markers included, so a novice or too-few-rides result is
// not worked out again for that rate day.
int16_t JockeyWinRateOfDay(int32_t jockeyCode, const QDate& rateDay, int32_t keyDate) {
    db::TableCursor& work = *core::JockeyProbabilityWorkTable;
    if (work.seek({jockeyCode, keyDate})) {
        return static_cast<int16_t>(work.value(Work::勝率).toInt());
    }
    if (IsNoviceJockey(rateDay, jockeyCode)) return storeRate(jockeyCode, keyDate, kNoviceJockey);

    const RateWindow recent = RateWindowFor(rateDay, kRecentMonths);
    int16_t rate = roundedRate(CountJockeyWins(jockeyCode, recent.first, recent.last));
    // Only a lack of rides widens the window: 30 recent rides without a win rate 0 and stay so. If
    // the longer window is short of rides too, −2 is what gets stored.
    if (rate == kTooFewRides) {
        const RateWindow longer = RateWindowFor(rateDay, kLongMonths);
        rate = roundedRate(CountJockeyWins(jockeyCode, longer.first, longer.last));
    }
    return storeRate(jockeyCode, keyDate, rate);
}

}  // namespace

}  // namespace ta::analysis
