/*
 * Builds the grid of horse-number pairs in two steps. LoadBuyingInputs reads the race, its race
 * classes and the patterns they lead to inside one read snapshot, and packs the patterns into a
 * function. BuildBuyingList then works without a database: it turns a ranking into a table from
 * rank to horse and looks the pairs up in it. That one table is refilled for ranking after ranking
 * without being cleared, so the order of the fills is part of the result. Both steps derive the
 * condition through QuinellaConditionClass, which keeps the keys asked for equal to the keys read.
 */
#include "screens/racecard/tabs/buying_list.h"

#include "analysis/ranks.h"
#include "core/context/context.h"
#include "core/context/read_snapshot.h"
#include "platform/text/number_texts.h"
#include "platform/text/text.h"
#include "platform/ui/messages.h"

#include <QStringList>
#include <algorithm>
#include <vector>

namespace ta::screens::racecard {

namespace {

constexpr Qt::Alignment kCentred = Qt::AlignCenter;

// Rank → horse number, index rank − 1; ranks beyond the field stay as the last method left them.
using RankTable = std::array<uint8_t, 25>;

// Inverts a ranking: row 4 with rank 2 puts horse 5 at index 1. Of two runners sharing a rank the
// higher horse number wins, being written last, and the next rank then keeps its former entry.
void FillRankTable(RankTable& table, const MethodRanks::Ranks& ranks, int runnerCount) {
    for (int row = 0; row < runnerCount && row < kMaxCardRunners; ++row) {
        const int rank = ranks[static_cast<size_t>(row)];
        // Rank 0, a runner without a place, would index before the table, so it is skipped like a
        // rank above 25.
        if (rank >= 1 && rank <= static_cast<int>(table.size()))
            table[static_cast<size_t>(rank - 1)] = static_cast<uint8_t>(row + 1);
    }
}

// Gives 0, which is no horse number, for a rank outside the table; an entry not filled yet reads
// as 0 too. PairText writes either as "00".
int HorseAt(const RankTable& table, int rank) {
    return rank >= 1 && rank <= static_cast<int>(table.size())
               ? table[static_cast<size_t>(rank - 1)]
               : 0;
}

// format(n, "00"), without the pattern's parsing for the numbers a cell shows.
QString TwoDigits(int n) {
    // The digit arithmetic below holds for 0 to 99 only; other numbers take the general formatter.
    if (n < 0 || n > 99) return text::format(n, u"00");
    const QChar digits[] = {QChar(u'0' + n / 10), QChar(u'0' + n % 10)};
    return QString(digits, 2);
}

// "xx-yy", the lower number first; a pair of two-digit numbers is written in one piece.
QString PairText(int x, int y) {
    if (y < x) std::swap(x, y);
    // After the swap x is the smaller, so these two tests cover both numbers. Horses 12 and 3
    // become "03-12".
    if (x < 0 || y > 99) return TwoDigits(x) + u'-' + TwoDigits(y);
    const QChar text[] = {QChar(u'0' + x / 10), QChar(u'0' + x % 10), QChar(u'-'),
                          QChar(u'0' + y / 10), QChar(u'0' + y % 10)};
    return QString(text, 5);
}

// The rank of two characters of a pattern pair as toInt reads them; two digits at once.
int RankAt(QStringView pair, qsizetype from) {
    // A text too short for this half yields fewer than two characters, which fall through to
    // toInt; it answers 0 for an empty or unreadable part, and HorseAt turns that into 0.
    const QStringView two = pair.mid(from, 2);
    const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    if (two.size() == 2 && digit(two[0]) && digit(two[1]))
        return (two[0].unicode() - u'0') * 10 + (two[1].unicode() - u'0');
    return two.toInt();
}

// The first column's "01点目" … "30点目", made once.
const std::array<QString, kBuyingRows>& PositionTexts() {
    static const std::array<QString, kBuyingRows> texts = [] {
        std::array<QString, kBuyingRows> t;
        for (int k = 1; k <= kBuyingRows; ++k)
            t[static_cast<size_t>(k - 1)] = TwoDigits(k) + QStringLiteral("点目");
        return t;
    }();
    return texts;
}

// The pairs 出目1 … and their rates 的中率1 … of a pattern row, the first of its key as a seek
// finds it: only the columns the list shows of this wide table.
const QString& PatternQuery() {
    static const QString sql = [] {
        QStringList names;
        // The outer loop runs over the stems, so the result holds the 30 pairs first and the 30
        // rates after them. LoadBuyingInputs reads by these positions: pair k at k, its rate at
        // kBuyingRows + k.
        for (const char16_t* stem : {u"出目", u"的中率"})
            for (int k = 1; k <= kBuyingRows; ++k)
                names << db::Database::quoted(QString::fromUtf16(stem) + QString::number(k));
        return QStringLiteral("SELECT ") + names.join(u", ") +
               QStringLiteral(
                   " FROM \"馬連買目\" WHERE \"条件区分\" = ?1 AND \"頭数区分\" = ?2 "
                   "AND \"レース区分\" = ?3 ORDER BY rowid LIMIT 1");
    }();
    return sql;
}

void Put(grid::CellGrid& g, int row, int col, const QString& text) {
    g.setText(row, col, text);
    g.cell(row, col).align = kCentred;
}

// Writes one pattern under its heading, pair k in grid row k. With horse 7 at rank 1 and horse 2
// at rank 3, the pair "0103" gives "02-07". The table must already hold the ranking this column
// stands for.
void PatternColumn(grid::CellGrid& g, int col, const QString& heading, const BuyingPattern& p,
                   const RankTable& table, bool withRates) {
    Put(g, 0, col, heading);
    for (int k = 1; k <= kBuyingRows; ++k) {
        const QStringView pair = p.pairs[static_cast<size_t>(k - 1)];
        // A pair "00" ends the pattern: the rows from here down stay empty, even if later pairs
        // hold text.
        if (pair == u"00") break;
        QString cell = PairText(HorseAt(table, RankAt(pair, 0)), HorseAt(table, RankAt(pair, 2)));
        if (withRates) {
            const QString rate =
                text::oneDecimalText(p.hitRates[static_cast<size_t>(k - 1)], 2, u"00.0");
            // Room for the rate and the two single characters around it, so that the appends need
            // at most one allocation.
            cell.reserve(cell.size() + rate.size() + 2);
            cell += u' ';
            cell += rate;
            cell += u'%';
        }
        Put(g, k, col, cell);
    }
}

}  // namespace

int QuinellaConditionClass(int raceCondition, int raceType) {
    // These two conditions count whatever the race type is, while 703 depends on it: type 12 gives
    // 0, type 13 gives 1. A type stored as null arrives here as 0 and so passes the test.
    if (raceCondition == 702 || raceCondition == 701) return 0;
    if (raceCondition == 703 && raceType <= 12) return 0;
    return 1;
}

BuyingList BuildBuyingList(const BuyingInputs& in, ui::Messages& messages) {
    BuyingList list;
    // Leaves before the grid is sized: the caller gets an empty grid with shown false.
    // LoadBuyingInputs stops at the same limit, so the other inputs are still defaults here and
    // must not be read.
    if (in.noHistoryShare > kMaxNoHistoryShare) return list;
    grid::CellGrid& g = list.grid;
    // Row 0 holds the headings and rows 1 to 30 the pairs; column 0 holds the position texts.
    g.resize(kBuyingRows + 1, 6);
    g.setFixedRows(1);
    g.setFixedCols(0);
    g.setRowHeight(0, 400);
    g.setColWidth(0, 1000);
    for (int c = 1; c <= 5; ++c) g.setColWidth(c, 2000);
    const std::array<QString, kBuyingRows>& positions = PositionTexts();
    for (int k = 1; k <= kBuyingRows; ++k) g.setText(k, 0, positions[static_cast<size_t>(k - 1)]);
    // The position column is already written at this point, but shown stays false, so the list is
    // hidden all the same.
    if (!in.raceFound) {
        messages.show(QStringLiteral("出馬表データがありません"));
        return list;
    }
    const int condition = QuinellaConditionClass(in.raceCondition, in.raceType);
    // Said once for a missing summary row. The pattern columns are then skipped without further
    // messages, and the longshot column, which needs no race class, is still filled.
    if (!in.classes) messages.show(QStringLiteral("err"));
    // Starts at zero, and zero is what ends the longshot pairing below. It is shared by all the
    // fills that follow.
    RankTable table{};
    auto pattern = [&](int raceClass) -> std::optional<BuyingPattern> {
        // An unset function counts as a missing row, since calling an empty std::function would
        // throw.
        std::optional<BuyingPattern> p =
            in.pattern ? in.pattern(condition, in.headCountClass, raceClass) : std::nullopt;
        if (!p) messages.show(QStringLiteral("err"));
        return p;
    };
    struct Method {
        int col;
        const char* heading;
        const MethodRanks::Ranks* ranks;
        int BuyingRaceClasses::*raceClass;
    };
    // The entries stand in working order, not column order. Places that a ranking does not give
    // keep the horses of the entry before it, so reordering these lines can change the pairs shown
    // as well as the order of messages.
    const Method methods[] = {
        {1, "展開重視", &in.ranks.expected, &BuyingRaceClasses::expected},
        {3, "ﾀｲﾑ重視", &in.ranks.time, &BuyingRaceClasses::time},
        {2, "人気重視", &in.ranks.popularity, &BuyingRaceClasses::popularity},
    };
    if (in.classes) {
        for (const Method& m : methods) {
            const std::optional<BuyingPattern> p = pattern((*in.classes).*m.raceClass);
            // Skipping before the fill leaves the table as the previous method left it, and the
            // column stays without even a heading.
            if (!p) continue;
            FillRankTable(table, *m.ranks, in.runnerCount);
            PatternColumn(g, m.col, QString::fromUtf8(m.heading), *p, table, false);
        }
    }

    // 穴: the top runners of its ranking paired among themselves.
    const int limit = in.headCountClass * 2 + 2;
    FillRankTable(table, in.ranks.longshot, in.runnerCount);
    Put(g, 0, 4, QStringLiteral("穴狙い"));
    int row = 0;
    for (int i = 0; i <= 5; ++i) {
        // Starting above i gives each pair once and no horse with itself. The full loops make
        // 6+5+4+3+2+1 = 21 pairs, which fits the 30 rows.
        for (int j = i + 1; j <= 6; ++j) {
            if (table[static_cast<size_t>(j)] == 0 || j > limit) break;
            Put(g, ++row, 4,
                PairText(table[static_cast<size_t>(i)], table[static_cast<size_t>(j)]));
        }
    }

    if (in.classes) {
        if (const std::optional<BuyingPattern> p = pattern(in.classes->combined)) {
            // Has to follow the longshot pairing, which reads the same table.
            FillRankTable(table, in.ranks.combined, in.runnerCount);
            PatternColumn(g, 5, QStringLiteral("本紙予想"), *p, table, true);
        }
    }
    list.shown = true;
    return list;
}

MethodRanks MethodRanksOf(const CardBuild& card) {
    // The places the final pass worked out, by method.
    const CardRanks& r = card.ranks;
    MethodRanks ranks;
    for (int i = 0; i < kMaxCardRunners; ++i) {
        const auto k = static_cast<size_t>(i);
        // The cast narrows the rank to the byte that MethodRanks stores. The copy covers all rows
        // of the card; FillRankTable later stops at the runner count.
        ranks.expected[k] = static_cast<uint8_t>(r.expectedRank[k]);
        ranks.popularity[k] = r.popularityRank[k];
        ranks.time[k] = r.timeRank[k];
        ranks.longshot[k] = r.longshotRank[k];
        ranks.combined[k] = r.combinedRank[k];
    }
    return ranks;
}

BuyingInputs LoadBuyingInputs(const CardBuild& card, const MethodRanks& ranks) {
    BuyingInputs in;
    in.noHistoryShare = card.noHistoryShare;
    in.ranks = ranks;
    // raceFound keeps its default of true here, so a hidden list does not report a missing race.
    if (in.noHistoryShare > kMaxNoHistoryShare) return in;
    // Lives until the function returns, so the three kinds of read below all fall within it.
    const core::ReadSnapshot reads;
    const RaceKey& k = card.key;
    // The few fields of each row by a statement of its own: a sought row of these wide tables
    // would be read whole when the snapshot ends. The first row of the key, as a seek finds it.
    const QVariantList key{k.date, k.venue, k.raceNo};
    // A null field counts as 0.
    auto intOf = [](const QVariant& v) { return v.isNull() ? 0 : v.toInt(); };
    {
        db::Statement race = core::RaceDb->query(
            QStringLiteral("SELECT \"競走種別\", \"競走条件\", \"頭数区分\", \"出走頭数\" FROM "
                           "\"出馬表\" WHERE \"日付\" = ?1 AND \"場コード\" = ?2 AND "
                           "\"レースＮＯ\" = ?3 ORDER BY rowid LIMIT 1"),
            key);
        in.raceFound = race.next();
        if (!in.raceFound) return in;
        in.raceType = intOf(race.value(0));
        in.raceCondition = intOf(race.value(1));
        in.headCountClass = intOf(race.value(2));
        // Capped because the count is used as a bound on arrays of kMaxCardRunners entries.
        in.runnerCount = std::min(intOf(race.value(3)), kMaxCardRunners);
    }
    {
        db::Statement summary = core::SystemDb->query(
            QStringLiteral("SELECT \"展開レース区分\", \"人気_レース区分\", \"タイムレース区分\", "
                           "\"本紙_レース区分\" FROM \"競走成績まとめ\" WHERE \"日付\" = ?1 AND "
                           "\"場コード\" = ?2 AND \"レースＮＯ\" = ?3 ORDER BY rowid LIMIT 1"),
            key);
        if (summary.next())
            in.classes = BuyingRaceClasses{intOf(summary.value(0)), intOf(summary.value(1)),
                                           intOf(summary.value(2)), intOf(summary.value(3))};
    }
    // Without race classes there is no key to look up; pattern stays unset, and BuildBuyingList
    // does not call it in that case.
    if (!in.classes) return in;
    // The rows the list asks for, read here inside the snapshot: the list is built after it.
    const int condition = QuinellaConditionClass(in.raceCondition, in.raceType);
    using Read = std::pair<int, std::optional<BuyingPattern>>;  // by レース区分
    std::vector<Read> read;
    for (const int raceClass :
         {in.classes->expected, in.classes->popularity, in.classes->time, in.classes->combined}) {
        // Methods often may share a race class; classes 3, 3, 5, 3 lead to two queries, not four.
        if (std::any_of(read.begin(), read.end(),
                        [raceClass](const Read& r) { return r.first == raceClass; }))
            continue;
        // The entry is added before the query, so a class without a row is remembered as empty.
        // The reference holds only until the next emplace_back, which may move the entries.
        std::optional<BuyingPattern>& p = read.emplace_back(raceClass, std::nullopt).second;
        db::Statement row =
            core::SystemDb->query(PatternQuery(), {condition, in.headCountClass, raceClass});
        if (!row.next()) continue;
        p.emplace();
        for (int k = 0; k < kBuyingRows; ++k) {
            p->pairs[size_t(k)] = row.textValue(k);
            p->hitRates[size_t(k)] = row.floatValue(kBuyingRows + k);
        }
    }
    // The rows move into the function, which owns them from here on and can be called after the
    // snapshot and this function have ended.
    in.pattern = [read = std::move(read), condition, headCount = in.headCountClass](
                     int c, int h, int raceClass) -> std::optional<BuyingPattern> {
        if (c != condition || h != headCount) return std::nullopt;  // only the race's own
        for (const Read& r : read)
            if (r.first == raceClass) return r.second;
        return std::nullopt;
    };
    return in;
}

}  // namespace ta::screens::racecard
