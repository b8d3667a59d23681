/*
 * Finds the rates of a rank position and the place of a rank pair, from the active memo where it
 * applies and otherwise by a seek on a shared table cursor. The rate lookups return their result
 * by value and leave the shared rates alone until a caller passes it to KeepRankRates. Missing
 * rows are told through the messages object and still yield a usable result.
 */
#include "analysis/ranks.h"

#include "analysis/pass_memo.h"

#include "core/context/context.h"
#include "core/schema/fields.h"
#include "core/state/state.h"
#include "platform/text/text.h"
#include "platform/ui/messages.h"

#include <array>

namespace ta::analysis {

namespace {

constexpr int kLastRankPosition = 16;
// Present but zero rates, which KeepRankRates writes over the shared ones; an empty optional would
// leave the earlier runner's rates standing.
constexpr RankRates kNoRates{};

// Both tables name the rates alike; each has its own handles.
struct RateFields {
    db::Field win, top2, top3;
};
namespace TR = core::fields::確率タイム;
namespace MR = core::fields::確率本紙;
// The order must follow RateFields: win, top 2, top 3.
constexpr RateFields kTimeRates{TR::単勝率, TR::連帯率, TR::複勝率};
constexpr RateFields kMarkRates{MR::単勝率, MR::連帯率, MR::複勝率};

// The cursor must already stand on the wanted row, so this follows a successful seek. A Null rate
// reads as 0.
RankRates readRates(const db::TableCursor& cursor, const RateFields& f) {
    return {cursor.value(f.win).toFloat(), cursor.value(f.top2).toFloat(),
            cursor.value(f.top3).toFloat()};
}

// A key outside a byte matches no row.
bool seekRates(db::TableCursor& cursor, int category, int fieldSizeClass, int raceClass,
               int rankPosition) {
    return cursor.seek({category, fieldSizeClass, raceClass, rankPosition});
}

}  // namespace

void KeepRankRates(const RateLookup& found) {
    if (!found.rates) return;
    core::WinRate = found.rates->win;
    core::Top2Rate = found.rates->top2;
    core::Top3Rate = found.rates->top3;
}

RateLookup LookupTimeRankRates(int raceKind, int raceCondition, int fieldSizeClass, int raceClass,
                               int rankPosition, ui::Messages& messages) {
    // The range checks come before the seek, so a position of 0 or above 16 neither moves the
    // cursor nor shows a message.
    if (rankPosition > kLastRankPosition) return {};
    const int category = RaceCategory(raceKind, raceCondition);
    if (rankPosition == 0) return {};
    db::TableCursor& table = *core::TimeProbabilityTable;
    if (!seekRates(table, category, fieldSizeClass, raceClass, rankPosition)) {
        messages.show(QStringLiteral("err"));
        return {0, kNoRates};
    }
    const RankRates rates = readRates(table, kTimeRates);
    return {rates.win != 0.0f ? rates.win : 0.0, rates};
}

namespace {

// The rates of a 確率本紙 row; none, told, when the row is missing.
std::optional<RankRates> markRates(int category, int fieldSizeClass, int raceClass,
                                   int rankPosition, ui::Messages& messages) {
    // This moves the shared cursor; a caller that relies on its place must seek again afterwards.
    db::TableCursor& table = *core::MainPickProbabilityTable;
    if (!seekRates(table, category, fieldSizeClass, raceClass, rankPosition)) {
        messages.show(QStringLiteral("損益分岐点 err ") + text::str(category) +
                      text::str(fieldSizeClass) + text::str(raceClass) + text::str(rankPosition));
        return std::nullopt;
    }
    return readRates(table, kMarkRates);
}

// Keeps a missing row apart from a row whose win rate is 0: both give the value 0, but the second
// still carries its own top-2 and top-3 rates.
RateLookup markLookup(const std::optional<RankRates>& rates) {
    if (!rates) return {0, kNoRates};
    return {BreakEvenOdds(rates->win), rates};
}

}  // namespace

// Any active memo is used here, a screen's as well as a pass's, because its map fills one key at a
// time and needs no whole table. The checks below repeat those of MarkRankRates::lookup, so both
// paths must be changed together.
RateLookup LookupMarkRankRates(int raceKind, int raceCondition, int fieldSizeClass, int raceClass,
                               int rankPosition, ui::Messages& messages) {
    // Nothing writes 確率本紙 while a memo is alive: a screen reads each key's row once.
    if (PassMemoTables* memo = ActivePassMemo())
        return memo->markRankRates.lookup(raceKind, raceCondition, fieldSizeClass, raceClass,
                                          rankPosition, messages);
    // A position such as 17 gets 999 in place of odds, and zero rates.
    if (rankPosition > kLastRankPosition) return {999, kNoRates};
    const int category = RaceCategory(raceKind, raceCondition);
    if (rankPosition == 0) return {};
    return markLookup(markRates(category, fieldSizeClass, raceClass, rankPosition, messages));
}

RateLookup MarkRankRates::lookup(int raceKind, int raceCondition, int fieldSizeClass, int raceClass,
                                 int rankPosition, ui::Messages& messages) {
    if (rankPosition > kLastRankPosition) return {999, kNoRates};
    const int category = RaceCategory(raceKind, raceCondition);
    if (rankPosition == 0) return {};
    // The key holds the derived category, not the race kind and condition, so conditions 701 and
    // 702 share one entry.
    const std::array key{category, fieldSizeClass, raceClass, rankPosition};
    // The kept value is the row's rates; the break-even odds are worked out again on each hit, and
    // the cursor is not moved.
    if (const auto kept = m_found.find(key); kept != m_found.end()) return markLookup(kept->second);
    const auto rates = markRates(category, fieldSizeClass, raceClass, rankPosition, messages);
    // Only a found row is kept, so a missing one is sought again and shows its message each time.
    if (rates) m_found.emplace(key, *rates);
    return markLookup(rates);
}

// The race class comes before the field-size class in the parameters, but after it in both the
// memo key and the seek; swapping them would compile and find the wrong row.
uint8_t FindPairPosition(int category, int raceClass, int fieldSizeClass, int first, int second,
                         ui::Messages& messages) {
    // A screen's memo gives null here and takes the seek below, which spares it from loading the
    // whole pattern table for a few keys.
    if (PassMemoTables* memo = WholeTablesMemo()) {
        const QHash<int, PairPatternTexts>& patterns = QuinellaPatterns(*memo);
        const auto found =
            patterns.constFind(QuinellaPatternKey(category, fieldSizeClass, raceClass));
        if (found == patterns.cend()) {
            messages.show(QStringLiteral("err"));
            return kPairNotListed;
        }
        // The row was packed when the table was loaded, so only the pair text is built for this
        // call.
        return PairPosition(first, second, *found);
    }
    db::TableCursor& table = *core::QuinellaPatternTable;
    if (!table.seek({category, fieldSizeClass, raceClass})) {
        messages.show(QStringLiteral("err"));
        return kPairNotListed;
    }
    // The names made once: the cursor knows a name text it has seen before by its place.
    static const std::array<QString, 50> names = [] {
        std::array<QString, 50> list;
        for (int k = 0; k < 50; ++k) list[k] = QStringLiteral("出目") + QString::number(k + 1);
        return list;
    }();
    std::array<QVariant, 50> texts;
    // Null fields are passed on as Null, so that PairPatternTexts leaves their positions unmatched
    // and the later ones keep their numbers.
    for (int k = 0; k < 50; ++k) texts[k] = table.value(names[k]);
    return PairPosition(first, second, texts);
}

}  // namespace ta::analysis
