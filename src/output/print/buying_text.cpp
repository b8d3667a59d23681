/*
 * Turns the index values of a race's runners into a text of horse pairs. The runners are first put
 * in rank order; then rank positions, taken from a stored pattern or from a fixed longshot scheme,
 * are translated into horse numbers. The race-level functions collect the input through shared
 * table cursors and must seek the race card first, because the later seeks take parts of their
 * keys from the row it stands on. A successful call leaves those cursors on the rows it used.
 */
#include "output/print/buying_text.h"

#include "analysis/ranks.h"
#include "core/context/context.h"
#include "output/print/summary_values.h"
#include "platform/ui/messages.h"

#include <algorithm>
#include <cmath>

namespace ta::output {

namespace {

// Starts a continuation line, indented with full-width blanks.
const QString kLineBreak = QStringLiteral("\r\n　　　　　　　");

QString IndexFieldOf(BuyingMethod method) {
    switch (method) {
        case BuyingMethod::Main:
            return QStringLiteral("本紙指数");
        case BuyingMethod::Flow:
            return QStringLiteral("展開指数");
        case BuyingMethod::Popularity:
            return QStringLiteral("人気指数");
        case BuyingMethod::Time:
            return QStringLiteral("調整指数");
    }
    return {};
}

// The summary field whose value completes the key of the pattern row. Two of the names carry an
// underscore and two do not, so they cannot be assembled from a common stem.
QString ClassFieldOf(BuyingMethod method) {
    switch (method) {
        case BuyingMethod::Main:
            return QStringLiteral("本紙_レース区分");
        case BuyingMethod::Flow:
            return QStringLiteral("展開レース区分");
        case BuyingMethod::Popularity:
            return QStringLiteral("人気_レース区分");
        case BuyingMethod::Time:
            return QStringLiteral("タイムレース区分");
    }
    return {};
}

// A rank position of an entry's two digits; 0 for anything that names no rank.
int RankAt(const QString& entry, int from) {
    // Entry "0312" gives 3 from position 0 and 12 from position 2; "00", "26" and text that is no
    // number give 0.
    bool ok = false;
    const int r = entry.mid(from, 2).toInt(&ok);
    return ok && r >= 1 && r <= 25 ? r : 0;
}

// Places that no horse filled hold 0 as well, so one test for 0 covers both an impossible rank and
// a rank beyond the field.
int HorseAt(const std::array<int, 25>& order, int rank) {
    return rank >= 1 && rank <= 25 ? order[static_cast<size_t>(rank - 1)] : 0;
}

// k is the entry's number in the pattern, not a count of printed pairs. Main breaks sooner because
// its items also carry a rate: 30 entries make up to three lines there and two for the other
// methods.
bool BreaksAfter(BuyingMethod method, int k) {
    return method == BuyingMethod::Main ? (k == 10 || k == 20) : k == 15;
}

bool SeekRace(int32_t raceDate, int venueCode, int raceNo, ui::Messages& messages) {
    if (core::RaceCardTable->seek({raceDate, venueCode, raceNo})) return true;
    messages.show(QStringLiteral("err"));
    return false;
}

bool SeekSummary(ui::Messages& messages) {
    // The key is read from the current race card row, so SeekRace must have succeeded before this
    // is called.
    const db::TableCursor& race = *core::RaceCardTable;
    if (core::ResultSummaryTable->seek({race.value(QStringLiteral("日付")),
                                        race.value(QStringLiteral("場コード")),
                                        race.value(QStringLiteral("レースＮＯ"))}))
        return true;
    messages.show(QStringLiteral("err"));
    return false;
}

}  // namespace

BuyingPattern ReadBuyingPattern(const db::TableCursor& patterns) {
    BuyingPattern pattern;
    // Field numbers start at 1 and the arrays at 0. An entry that reads as empty text later ends
    // the buying text.
    for (int k = 0; k < kPatternEntries; ++k) {
        pattern.entries[static_cast<size_t>(k)] =
            patterns.value(QStringLiteral("出目") + QString::number(k + 1)).toString();
        pattern.hitRates[static_cast<size_t>(k)] =
            patterns.value(QStringLiteral("的中率") + QString::number(k + 1)).toFloat();
    }
    return pattern;
}

QString PairItem(int first, int second) {
    // Horses 12 and 3 give "  3-12": the leading blank, then 3 padded to two characters.
    const int low = std::min(first, second);
    const int high = std::max(first, second);
    return u' ' + QString::number(low).rightJustified(2, u' ') + u'-' +
           QString::number(high).rightJustified(2, u' ');
}

std::array<int, 25> HorsesInRankOrder(std::span<const int16_t> indices) {
    std::array<int, 25> order{};
    const int n = std::min<int>(static_cast<int>(indices.size()), 25);
    for (int i = 0; i < n; ++i) {
        const int rank = analysis::RankInArray(n, i, indices);
        // If horse 2 ranks first, order[0] becomes 2. The rank is used directly as a position, so
        // it must lie in 1..n, and a repeated rank would overwrite the horse placed before.
        order[static_cast<size_t>(rank - 1)] = i + 1;
    }
    return order;
}

QString BuyingTextFromPattern(BuyingMethod method, std::span<const int16_t> indices,
                              const BuyingPattern& pattern, bool allPoints) {
    const std::array<int, 25> order = HorsesInRankOrder(indices);
    const int entries = allPoints ? 30 : 6;
    QString out;
    for (int k = 1; k <= entries; ++k) {
        const QString& entry = pattern.entries[static_cast<size_t>(k - 1)];
        if (entry.left(2) == u"00" || entry.isEmpty()) break;
        const int first = HorseAt(order, RankAt(entry, 0));
        // With 8 runners, entry "0902" ends the text here, while "0109" only loses its own pair
        // below and reading goes on.
        if (first == 0) break;
        const int second = HorseAt(order, RankAt(entry, 2));
        // A second rank beyond the field would print horse 0: that pair is left out.
        if (second == 0) continue;
        out += PairItem(first, second);
        if (method == BuyingMethod::Main) {
            // The rate is cut, not rounded: 7.9 is written as " (07%)".
            const auto rate =
                static_cast<int64_t>(std::trunc(pattern.hitRates[static_cast<size_t>(k - 1)]));
            out += QStringLiteral(" (") + QString::number(rate).rightJustified(2, u'0') +
                   QStringLiteral("%)");
        }
        if (BreaksAfter(method, k)) out += kLineBreak;
    }
    return out;
}

QString LongshotTextFromIndices(std::span<const int16_t> indices, int fieldSizeClass,
                                bool allPoints) {
    const std::array<int, 25> order = HorsesInRankOrder(indices);
    const int n = fieldSizeClass == 1 ? 5 : 6;
    QString out;
    // a and b are ranks, but PairItem sorts by horse number, so the printed pair does not show
    // which horse ranked higher.
    auto add = [&](int a, int b) {
        const int first = HorseAt(order, a);
        const int second = HorseAt(order, b);
        if (first != 0 && second != 0) out += PairItem(first, second);
    };
    if (allPoints) {
        // Each pair of ranks once: 10 pairs for n = 5, 15 for n = 6.
        for (int a = 1; a < n; ++a)
            for (int b = a + 1; b <= n; ++b) add(a, b);
    } else {
        // The top horse with ranks 2 to n + 1: 5 pairs for n = 5, 6 for n = 6.
        for (int b = 2; b <= n + 1; ++b) add(1, b);
    }
    return out;
}

QString RaceBuyingText(BuyingMethod method, int32_t raceDate, int venueCode, int raceNo,
                       int allPointsFlag, ui::Messages& messages) {
    if (!SeekRace(raceDate, venueCode, raceNo, messages)) return {};
    if (!SeekSummary(messages)) return {};
    const db::TableCursor& race = *core::RaceCardTable;
    const db::TableCursor& summary = *core::ResultSummaryTable;
    const int category = analysis::RaceCategory(IntField(race, QStringLiteral("競走種別")),
                                                IntField(race, QStringLiteral("競走条件")));
    db::TableCursor& patterns = *core::QuinellaPatternTable;
    // The key joins values from both rows found above, so neither seek can be left out or moved
    // below this one.
    if (!patterns.seek({category, race.value(QStringLiteral("頭数区分")),
                        summary.value(ClassFieldOf(method))})) {
        messages.show(QStringLiteral("err"));
        return {};
    }
    const BuyingPattern pattern = ReadBuyingPattern(patterns);
    const std::vector<int16_t> indices =
        SummaryIndices(summary, IndexFieldOf(method), IntField(race, QStringLiteral("出走頭数")));
    return BuyingTextFromPattern(method, indices, pattern, allPointsFlag == 1);
}

QString RaceLongshotText(int32_t raceDate, int venueCode, int raceNo, int allPointsFlag,
                         ui::Messages& messages) {
    if (!SeekRace(raceDate, venueCode, raceNo, messages)) return {};
    const db::TableCursor& race = *core::RaceCardTable;
    const int fieldSizeClass = IntField(race, QStringLiteral("頭数区分"));
    // No pattern row is needed here: the pairs follow from the ranks and the field-size class
    // alone.
    if (!SeekSummary(messages)) return {};
    const std::vector<int16_t> indices =
        SummaryIndices(*core::ResultSummaryTable, QStringLiteral("穴指数"),
                       IntField(race, QStringLiteral("出走頭数")));
    return LongshotTextFromIndices(indices, fieldSizeClass, allPointsFlag == 1);
}

}  // namespace ta::output
