/*
 * Formats the buying lists: headings, horse numbers, pairs and whole race lines in fixed columns.
 * MainRaceLine() and LongshotRaceLine() turn the indices into a rank order, look up the horse at
 * each rank and join the pieces. A rank without a horse gives 0, which PairPiece() turns into
 * blanks of the usual width, so later columns do not shift. PatternFault() belongs before
 * MainRaceLine(), which reads the same entries without reporting bad ones.
 */
#include "output/export/buying_list_lines.h"

#include "core/convert/dates.h"
#include "platform/text/text.h"

#include <QDate>
#include <algorithm>
#include <array>

namespace ta::output {

namespace {

// As wide as one pair, in either form that PairPiece() writes.
const QString kSixBlanks(6, u' ');

// The rank order of a race: position r (1-based) holds the horse ranked r; positions beyond
// the field, and position 0, name no horse.
class RankOrder {
public:
    explicit RankOrder(std::span<const int16_t> indices) : m_order(HorsesInRankOrder(indices)) {}
    int horseAt(int position) const {
        if (position < 1 || position > static_cast<int>(m_order.size())) return 0;
        return m_order[static_cast<size_t>(position - 1)];
    }

private:
    std::array<int, 25> m_order;
};

// The first empty or "00" entry closes the list; entries after it are not read.
bool EndsList(const QString& entry) {
    return entry.isEmpty() || entry.left(2) == u"00";
}

// A rank position of an entry (characters 1-2 or 3-4); nullopt for one that is no number.
std::optional<int> PositionAt(const QString& entry, int from) {
    // "0112" gives 1 from offset 0 and 12 from offset 2. An entry that is too short fails the size
    // test.
    const QString digits = entry.mid(from, 2);
    if (digits.size() != 2 || !digits[0].isDigit() || !digits[1].isDigit()) return std::nullopt;
    return digits.toInt();
}

QString Percent(int64_t whole) {
    return text::format(whole, u"00") + u'%';
}

// Win, top-two and top-three rates of 23, 41 and 55 give " 単23%連41%複55%|". The pattern's hit rates
// follow, up to the first that is not above zero.
QString RatesPiece(const analysis::RankRates& rates, const BuyingPattern* pattern, int points) {
    QString out = QStringLiteral(" 単") + text::format(rates.win, u"00") + QStringLiteral("%連") +
                  text::format(rates.top2, u"00") + QStringLiteral("%複") +
                  text::format(rates.top3, u"00") + QStringLiteral("%|");
    if (!pattern) return out;
    for (int i = 0; i < std::min(points, kPatternEntries); ++i) {
        const float rate = pattern->hitRates[static_cast<size_t>(i)];
        if (!(rate > 0)) break;
        out += Percent(text::roundHalfEven(rate));
    }
    return out;
}

}  // namespace

const BuyingListKindInfo& KindInfo(BuyingListKind kind) {
    // The entries must stand in the order of the enumerators, because the index is the kind's
    // value less one, without a range check. The array is static, so the returned reference stays
    // valid.
    static const std::array<BuyingListKindInfo, 5> kinds{{
        {QStringLiteral("本紙予想"), 1, QStringLiteral(") [0211] ﾀﾌｱﾙﾏﾅｯｸ本紙"),
         QStringLiteral("本紙指数"), QStringLiteral("本紙_レース区分")},
        {QStringLiteral("展開予想"), 2, QStringLiteral(") [0317] ﾀﾌｱﾙﾏﾅｯｸ展開"),
         QStringLiteral("展開指数"), QStringLiteral("展開レース区分")},
        {QStringLiteral("人気予想"), 3, QStringLiteral(") [9998] ﾀﾌｱﾙﾏﾅｯｸ人気"),
         QStringLiteral("人気指数"), QStringLiteral("人気_レース区分")},
        {QStringLiteral("タイム予想"), 4, QStringLiteral(") [9999] ﾀﾌｱﾙﾏﾅｯｸ ﾀｲﾑ"),
         QStringLiteral("調整指数"), QStringLiteral("タイムレース区分")},
        {QStringLiteral("穴予想"), 5, QStringLiteral(") [0231] ﾀﾌｱﾙﾏﾅｯｸ  穴"),
         QStringLiteral("穴指数"), QString()},
    }};
    return kinds[static_cast<size_t>(static_cast<int>(kind) - 1)];
}

QString BuyingListRule() {
    return QString(78, u'-');
}

QString BuyingListHeading(const QString& venueName, const HeadingRace& race, BuyingListKind kind,
                          const QString& version) {
    const auto right2 = [](int n) { return QString::number(n).rightJustified(2, u' '); };
    const QDate date = core::DateFromYmd(race.date);
    static const QString weekdays = QStringLiteral("日月火水木金土");
    // Qt counts Monday as 1 and Sunday as 7; the remainder by 7 moves Sunday to 0, where 日 stands.
    // An invalid date gets a full-width blank, which keeps the column.
    const QString weekday =
        date.isValid() ? QString(weekdays[date.dayOfWeek() % 7]) : QStringLiteral("　");
    // The date is split as digits: 20240107 gives "2024", then 20240107 / 100 % 100 = 1 for the
    // month and 20240107 % 100 = 7 for the day, both right-aligned to two places.
    return venueName.trimmed().left(2) + u' ' + QString::number(race.date).left(4) +
           QStringLiteral("年 ") + right2(race.meeting) + QStringLiteral("回 ") + right2(race.day) +
           QStringLiteral("日目 ") + right2(race.date / 100 % 100) + QStringLiteral("月 ") +
           right2(race.date % 100) + QStringLiteral("日(") + weekday + KindInfo(kind).headingCode +
           QStringLiteral("Ver") + version;
}

QString NumberPiece(int number, bool zeroPadded) {
    return QString::number(number).rightJustified(2, zeroPadded ? u'0' : u' ');
}

// Writes the lower number first, always in six characters for numbers up to 99. Horses 7 and 3
// give " 03-07" with zero padding, "  3- 7" without it, and "    37" in a field of up to eight,
// where one digit per horse is enough.
QString PairPiece(int first, int second, bool zeroPadded, int fieldSize) {
    const int low = std::min(first, second);
    const int high = std::max(first, second);
    if (low <= 0) return kSixBlanks;
    if (!zeroPadded && fieldSize <= 8)
        return QStringLiteral("    ") + QString::number(low) + QString::number(high);
    return u' ' + NumberPiece(low, zeroPadded) + u'-' + NumberPiece(high, zeroPadded);
}

// Checks just the entries that the given number of points will use, stopping where the list ends.
// Both halves must be numbers no higher than kMainRankPositions; the message counts entries from
// 1.
std::optional<QString> PatternFault(const BuyingPattern& pattern, int points) {
    for (int i = 0; i < std::min(points, kPatternEntries); ++i) {
        const QString& entry = pattern.entries[static_cast<size_t>(i)];
        if (EndsList(entry)) break;
        const auto a = PositionAt(entry, 0), b = PositionAt(entry, 2);
        if (a && b && *a <= kMainRankPositions && *b <= kMainRankPositions) continue;
        return QStringLiteral("馬連買目の出目%1「%2」は%3位までの順位になっていません")
            .arg(i + 1)
            .arg(entry)
            .arg(kMainRankPositions);
    }
    return std::nullopt;
}

std::optional<QString> MainRaceLine(const MainLineInput& in) {
    const RankOrder order(in.indices);
    const bool main = in.kind == BuyingListKind::Main;
    const int points = std::clamp(in.points, 0, kPatternEntries);
    // The floors bind only the Main kind. A win rate equal to its floor passes, but the pairs need
    // a sum above theirs: hit rates of 12, 10 and 8 against a floor of 30 give no pairs. If both
    // fail, the race has no line.
    const bool winPick = !main || in.rates.win >= in.winRateFloor;
    float sum = 0;
    if (in.pattern)
        for (int i = 0; i < points; ++i) sum += in.pattern->hitRates[static_cast<size_t>(i)];
    const bool pairs = !main || sum > static_cast<float>(in.pairRateFloor);
    if (!winPick && !pairs) return std::nullopt;

    QString line = NumberPiece(in.raceNo, in.zeroPadded) + u'R';
    line += winPick ? QStringLiteral("  ") + NumberPiece(order.horseAt(1), in.zeroPadded)
                    : QStringLiteral("    ");
    // Without a pattern row the pairs keep their columns as blanks, as a 本紙 line without them.
    if (pairs && in.pattern) {
        for (int i = 0; i < points; ++i) {
            const QString& entry = in.pattern->entries[static_cast<size_t>(i)];
            if (EndsList(entry)) break;
            const int a = order.horseAt(PositionAt(entry, 0).value_or(0));
            const int b = order.horseAt(PositionAt(entry, 2).value_or(0));
            line += PairPiece(a, b, in.zeroPadded, in.fieldSize);
        }
        // The fill starts from the number of points: with four points, two blank pairs follow.
        for (int i = points + 1; i <= 6; ++i) line += kSixBlanks;
    } else {
        // Six pairs of six characters.
        line += QString(36, u' ');
    }
    if (main && in.withRates) line += RatesPiece(in.rates, in.pattern, points);
    return line;
}

// Gives the lowest best index for a narrowed list and the number of ranks that pairs are drawn
// from. A class outside 1 to 4 takes the last rule.
LongshotRule LongshotRuleOf(int fieldSizeClass) {
    if (fieldSizeClass == 1) return {8200, 5};
    if (fieldSizeClass >= 2 && fieldSizeClass <= 4) return {8300, 7};
    return {8400, 7};
}

int RecommendedLongshotPoints(int fieldSizeClass) {
    return fieldSizeClass == 1 || fieldSizeClass == 2 ? 2 : 3;
}

QString LongshotRaceLine(const LongshotLineInput& in) {
    const RankOrder order(in.indices);
    const int span = LongshotRuleOf(in.fieldSizeClass).span;
    QString line = NumberPiece(in.raceNo, in.zeroPadded) + QStringLiteral("R  ") +
                   NumberPiece(order.horseAt(1), in.zeroPadded);
    // Counts pairs across both loops, so the limit can fall in the middle of a row: a span of 5
    // with six points gives (1,2) to (1,5), then (2,3) and (2,4). A pair left blank for want of a
    // horse counts too.
    int written = 0;
    // (1,2), (1,3), …, (1,m), (2,3), …: the pair of the last two ranks is never formed.
    for (int r1 = 1; r1 <= span - 2 && written < in.points; ++r1)
        for (int r2 = r1 + 1; r2 <= span && written < in.points; ++r2, ++written)
            line += PairPiece(order.horseAt(r1), order.horseAt(r2), in.zeroPadded, in.fieldSize);
    // Only the layout without zero padding is filled up to six pairs; the other ends after its
    // last pair.
    if (!in.zeroPadded)
        for (int i = in.points + 1; i <= 6; ++i) line += kSixBlanks;
    return line;
}

}  // namespace ta::output
