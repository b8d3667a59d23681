/*
 * Builds the race list's SELECT and its ORDER BY texts for three layouts: race details, payouts
 * and finishing numbers. One column table per layout feeds both the statement and the list of
 * column names, so these two cannot drift apart. The sort keys are a separate table matched to the
 * columns by position. A sort request is answered from that table alone, so the ORDER BY text
 * never contains anything supplied from outside.
 */
#include "screens/search/race_list_sql.h"

#include <vector>

namespace ta::screens::search {
namespace {

// The name becomes the column's alias in the result, and the expression is what the SELECT reads.
// Both point to string literals, which live as long as the program.
struct Column {
    const char16_t* name;
    const char16_t* expression;
};

// The columns the three layouts share at their head.
const Column kVenue{u"場名", u"競馬場.競馬場"};
const Column kDate{u"日付", u"出馬表.日付"};
const Column kRaceNo{u"レースＮＯ", u"出馬表.レースＮＯ"};
const Column kCondition{u"競走条件", u"競走条件.競走条件"};
const Column kTrack{u"ﾄﾗｯｸ", u"トラック.トラック"};
const Column kDistance{u"距離", u"出馬表.距離"};
const Column kRunners{u"出走頭数", u"出馬表.出走頭数"};

// The fourteen columns that Details and Payouts both begin with. The vector is built on the first
// call, and Columns works on a copy, so adding to that copy leaves this one unchanged.
const std::vector<Column>& DetailColumns() {
    static const std::vector<Column> columns = {kVenue,
                                                kDate,
                                                kRaceNo,
                                                {u"回次", u"出馬表.回次"},
                                                {u"日次", u"出馬表.日次"},
                                                {u"ｸﾞﾚｰﾄﾞ", u"グレード.グレード"},
                                                {u"第ｎ回", u"出馬表.第ｎ回"},
                                                {u"特別競走名", u"出馬表.特別競走名"},
                                                {u"競走種別", u"競走種別.競走種別"},
                                                kCondition,
                                                {u"競走記号", u"競走記号.競走記号"},
                                                {u"重量種別", u"重量種別.重量種別"},
                                                kTrack,
                                                kDistance};
    return columns;
}

// The order here is the order on show, and SortKeysFrom3 relies on it: a column inserted, removed
// or moved from position 3 on needs the same change there. The first three are venue, date and
// race number in every layout, which RaceListSortOrder takes for granted.
std::vector<Column> Columns(RaceListLayout layout) {
    std::vector<Column> columns;
    switch (layout) {
        case RaceListLayout::Details:
            columns = DetailColumns();
            columns.insert(columns.end(), {{u"発走時刻", u"出馬表.発走時刻"},
                                           kRunners,
                                           {u"馬場状態", u"馬場状態.馬場状態"},
                                           {u"天候", u"天候.天候"}});
            break;
        case RaceListLayout::Payouts:
            columns = DetailColumns();
            columns.insert(columns.end(), {kRunners,
                                           {u"単勝", u"出馬表.単勝1"},
                                           {u"複勝1", u"出馬表.複勝1"},
                                           {u"複勝2", u"出馬表.複勝2"},
                                           {u"複勝3", u"出馬表.複勝3"},
                                           {u"枠連", u"出馬表.枠連1"},
                                           {u"馬連", u"出馬表.馬連1"},
                                           {u"ﾜｲﾄﾞ1", u"出馬表.拡連1"},
                                           {u"ﾜｲﾄﾞ2", u"出馬表.拡連2"},
                                           {u"ﾜｲﾄﾞ3", u"出馬表.拡連3"}});
            break;
        // 枠連 appears here under the same heading as in the payouts, but reads 枠連枠番1, the bracket
        // numbers, instead of 枠連1.
        case RaceListLayout::Numbers:
            columns = {kVenue,
                       kDate,
                       kRaceNo,
                       kCondition,
                       kTrack,
                       kDistance,
                       kRunners,
                       {u"①着", u"出馬表.複勝馬番1"},
                       {u"②着", u"出馬表.複勝馬番2"},
                       {u"③着", u"出馬表.複勝馬番3"},
                       {u"枠連", u"出馬表.枠連枠番1"},
                       {u"人気①", u"出馬表.人気出目1"},
                       {u"人気②", u"出馬表.人気出目2"},
                       {u"人気③", u"出馬表.人気出目3"}};
            break;
    }
    return columns;
}

// Left joins: a race card read before its results has no weather or going yet, and a race
// must not drop out of the list because one of its codes is missing from a code table.
const QString kFrom = QStringLiteral(
    " FROM 出馬表"
    " LEFT JOIN 競馬場 ON 出馬表.場コード = 競馬場.競馬場コード"
    " LEFT JOIN 競走種別 ON 出馬表.競走種別 = 競走種別.競走種別コード"
    " LEFT JOIN 競走記号 ON 出馬表.競走記号 = 競走記号.競走記号コード"
    " LEFT JOIN 競走条件 ON 出馬表.競走条件 = 競走条件.競走条件コード"
    " LEFT JOIN 重量種別 ON 出馬表.重量種別 = 重量種別.重量種別コード"
    " LEFT JOIN トラック ON 出馬表.トラック = トラック.トラックコード"
    " LEFT JOIN 馬場状態 ON 出馬表.馬場状態 = 馬場状態.馬場状態コード"
    " LEFT JOIN 天候 ON 出馬表.天候 = 天候.天候コード"
    " LEFT JOIN グレード ON 出馬表.グレード = グレード.グレードコード");

// Sort keys of the columns from 3 on, fields of 出馬表 (the code, not the name shown).
std::vector<QStringList> SortKeysFrom3(RaceListLayout layout) {
    // Wraps each field name in a list of its own, for columns that sort by a single field before
    // the common ties.
    const auto one = [](std::initializer_list<const char16_t*> names) {
        std::vector<QStringList> keys;
        for (const char16_t* n : names) keys.push_back({QString::fromUtf16(n)});
        return keys;
    };
    switch (layout) {
        case RaceListLayout::Details:
            return one({u"回次", u"日次", u"グレード", u"第ｎ回", u"特別競走名", u"競走種別",
                        u"競走条件", u"競走記号", u"重量種別", u"トラック", u"距離", u"発走時刻",
                        u"出走頭数", u"馬場状態", u"天候"});
        case RaceListLayout::Payouts:
            return one({u"回次",     u"日次",     u"グレード", u"第ｎ回",   u"特別競走名",
                        u"競走種別", u"競走条件", u"競走記号", u"重量種別", u"トラック",
                        u"距離",     u"出走頭数", u"単勝1",    u"複勝1",    u"複勝2",
                        u"複勝3",    u"枠連1",    u"馬連1",    u"拡連1",    u"拡連2",
                        u"拡連3"});
        // A finishing or popularity column brings its two companions along as further keys, so
        // races that agree in the clicked column are ordered by the other two before the date
        // counts.
        case RaceListLayout::Numbers: {
            std::vector<QStringList> keys = one({u"競走条件", u"トラック", u"距離", u"出走頭数"});
            const QString p1 = QStringLiteral("複勝馬番1"), p2 = QStringLiteral("複勝馬番2"),
                          p3 = QStringLiteral("複勝馬番3"), f1 = QStringLiteral("人気出目1"),
                          f2 = QStringLiteral("人気出目2"), f3 = QStringLiteral("人気出目3");
            keys.push_back({p1, p2, p3});
            keys.push_back({p2, p1, p3});
            keys.push_back({p3, p1, p2});
            keys.push_back({QStringLiteral("枠連枠番1"), p1, p2});
            keys.push_back({f1, f2, f3});
            keys.push_back({f2, f1, f3});
            keys.push_back({f3, f1, f2});
            return keys;
        }
    }
    return {};
}

// Qualifies the field with its table, because several joined tables have columns or names alike.
// TA_JA is not a built-in collation, so a connection must have it registered before this order can
// run.
QString Field(const QString& name) {
    // The race name sorts in the Japanese order, as the list shows it.
    if (name == u"特別競走名") return QStringLiteral("出馬表.特別競走名 COLLATE TA_JA");
    return QStringLiteral("出馬表.") + name;
}

}  // namespace

// Any kind other than 1 or 2 falls to the Numbers layout, so an unexpected value still gives a
// list.
RaceListLayout ShownLayout(uint8_t raceListKind) {
    if (raceListKind == 1) return RaceListLayout::Details;
    if (raceListKind == 2) return RaceListLayout::Payouts;
    return RaceListLayout::Numbers;
}

int GridLayoutNumber(RaceListLayout layout) {
    switch (layout) {
        case RaceListLayout::Details:
            return 1;
        case RaceListLayout::Payouts:
            return 11;
        case RaceListLayout::Numbers:
            return 13;
    }
    return 13;
}

// Yields items such as 出馬表.単勝1 AS "単勝". The aliases are quoted because they are free display text,
// and they are the names by which rows are read later. The statement ends after the joins, leaving
// conditions and order to be added behind it.
QString RaceListSelect(RaceListLayout layout) {
    QStringList items;
    for (const Column& c : Columns(layout))
        items << QStringLiteral("%1 AS \"%2\"")
                     .arg(QString::fromUtf16(c.expression), QString::fromUtf16(c.name));
    return QStringLiteral("SELECT ") + items.join(QStringLiteral(", ")) + kFrom;
}

// Uses the same Columns call as the SELECT, so position n here is column n of the result.
QStringList RaceListColumns(RaceListLayout layout) {
    QStringList names;
    for (const Column& c : Columns(layout)) names << QString::fromUtf16(c.name);
    return names;
}

QString RaceListFirstOrder() {
    return QStringLiteral("出馬表.日付, 出馬表.場コード, 出馬表.レースＮＯ");
}

// For column 8 of Numbers (②着) the index is 8 - 3 = 5, which gives 複勝馬番2, 複勝馬番1, 複勝馬番3, followed
// by date, venue and race number.
QString RaceListSortOrder(RaceListLayout layout, int column, bool descending) {
    const QString date = QStringLiteral("日付"), venue = QStringLiteral("場コード"),
                  raceNo = QStringLiteral("レースＮＯ");
    QStringList keys;
    // The first three columns sort by the same three fields, each with its own in front. The venue
    // sorts by its code, not by the name shown.
    if (column == 0) {
        keys = {venue, date, raceNo};
    } else if (column == 1) {
        keys = {date, venue, raceNo};
    } else if (column == 2) {
        keys = {raceNo, date, venue};
    } else {
        const std::vector<QStringList> from3 = SortKeysFrom3(layout);
        // A column outside the layout gives an empty text. The check has to come before the index
        // below, which is not checked itself.
        if (column < 0 || column - 3 >= int(from3.size())) return {};
        keys = from3[size_t(column - 3)];
        // Ties stay in date, racecourse and race order.
        for (const QString& tie : {date, venue, raceNo})
            if (!keys.contains(tie)) keys << tie;
    }
    QStringList order;
    for (const QString& k : keys) order << Field(k);
    // Only the clicked column turns round; the ties stay ascending. DESC goes behind the finished
    // field text, so it also follows a COLLATE clause correctly.
    if (descending) order[0] += QStringLiteral(" DESC");
    return order.join(QStringLiteral(", "));
}

}  // namespace ta::screens::search
