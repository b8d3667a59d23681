// The race list's orders: every column of every layout sorts the listed races by its sort
// table, ascending and descending, with ties in date, racecourse and race order; and the
// layouts and grid rows that a RaceListKind gives.

#include "search_db.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace ta::screens::search {
namespace {

// The sort table: the 出馬表 fields of each column, from column 3 on (0 to 2 are the race key).
const std::map<RaceListLayout, std::vector<QStringList>>& SortTable() {
    // Built once, on the first call. The position in a layout's vector is the column number less
    // 3, so the order of the names below must follow the columns on screen.
    static const std::map<RaceListLayout, std::vector<QStringList>> table = [] {
        std::map<RaceListLayout, std::vector<QStringList>> t;
        for (const char* f : {"回次", "日次", "グレード", "第ｎ回", "特別競走名", "競走種別",
                              "競走条件", "競走記号", "重量種別", "トラック", "距離", "発走時刻",
                              "出走頭数", "馬場状態", "天候"})
            t[RaceListLayout::Details].push_back({QString::fromUtf8(f)});
        for (const char* f :
             {"回次",     "日次",     "グレード", "第ｎ回", "特別競走名", "競走種別", "競走条件",
              "競走記号", "重量種別", "トラック", "距離",   "出走頭数",   "単勝1",    "複勝1",
              "複勝2",    "複勝3",    "枠連1",    "馬連1",  "拡連1",      "拡連2",    "拡連3"})
            t[RaceListLayout::Payouts].push_back({QString::fromUtf8(f)});
        for (const char* f : {"競走条件", "トラック", "距離", "出走頭数"})
            t[RaceListLayout::Numbers].push_back({QString::fromUtf8(f)});
        // Each text is one column with several keys, split at the spaces. The column's own number
        // leads and the others of its group break ties.
        for (const char* keys : {"複勝馬番1 複勝馬番2 複勝馬番3", "複勝馬番2 複勝馬番1 複勝馬番3",
                                 "複勝馬番3 複勝馬番1 複勝馬番2", "枠連枠番1 複勝馬番1 複勝馬番2",
                                 "人気出目1 人気出目2 人気出目3", "人気出目2 人気出目1 人気出目3",
                                 "人気出目3 人気出目1 人気出目2"})
            t[RaceListLayout::Numbers].push_back(QString::fromUtf8(keys).split(u' '));
        return t;
    }();
    return table;
}

// Gives the full key list of a column. Column 7 of the Numbers layout takes entry 4, the three
// 複勝馬番 fields, and then date, racecourse and race number, six keys in all.
QStringList KeysOf(RaceListLayout layout, int column) {
    const QString date = QStringLiteral("日付"), venue = QStringLiteral("場コード"),
                  no = QStringLiteral("レースＮＯ");
    if (column == 0) return {venue, date, no};
    if (column == 1) return {date, venue, no};
    if (column == 2) return {no, date, venue};
    // A column past the table makes at() throw, so a layout with more columns than the table
    // cannot pass unnoticed.
    QStringList keys = SortTable().at(layout).at(size_t(column - 3));
    return keys + QStringList{date, venue, no};
}

// SQLite's order: Null first, numbers by value, texts in the Japanese order.
int Compare(const QVariant& a, const QVariant& b) {
    // Two Nulls are equal, so the next key decides between them. A single Null comes before any
    // value.
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    // One text is enough to compare both values as texts.
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString) {
        static const QCollator japanese{QLocale(QLocale::Japanese, QLocale::Japan)};
        return japanese.compare(a.toString(), b.toString());
    }
    return a.toDouble() < b.toDouble() ? -1 : (a.toDouble() > b.toDouble() ? 1 : 0);
}

// Checks the order that SQLite gives against a second sort done in memory. Expected reads the
// races back from the database and sorts them by the keys from KeysOf, while the tests re-open the
// real list with RaceListSortOrder. Both sides are reduced to a string of race letters, so a
// difference shows which races changed places.
class RaceListOrder : public SearchDb {
protected:
    // The fixture's central races in the order the keys give, by letter.
    QString Expected(const QStringList& keys, bool descending) {
        struct Row {
            QString letter;
            std::vector<QVariant> values;
        };
        std::vector<Row> rows;
        for (const auto& [letter, race] : Races()) {
            // Racecourse codes above 10 are the local ones here. The default criteria list central
            // races only, and the expected order must leave out the same rows.
            if (race.venue > 10) continue;
            // The values are read from the table rather than from the RaceRow, so Nulls and stored
            // types are those that the list sorts.
            auto q = core::RaceDb->query(
                QStringLiteral(
                    "SELECT * FROM 出馬表 WHERE 日付 = ? AND 場コード = ? AND レースＮＯ = ?"),
                {race.date, race.venue, race.raceNo});
            EXPECT_TRUE(q.next());
            Row row{letter, {}};
            for (const QString& k : keys) row.values.push_back(q.value(k));
            rows.push_back(row);
        }
        std::stable_sort(rows.begin(), rows.end(), [&](const Row& x, const Row& y) {
            for (qsizetype i = 0; i < keys.size(); ++i) {
                int c = Compare(x.values[size_t(i)], y.values[size_t(i)]);
                // Only the first key turns round when descending. The tie-breaking keys stay
                // ascending, and Nulls in the first key move to the end.
                if (i == 0 && descending) c = -c;
                if (c != 0) return c < 0;
            }
            return false;
        });
        QString letters;
        for (const Row& r : rows) letters += r.letter;
        return letters;
    }
};

TEST_F(RaceListOrder, EveryColumnSortsByItsTableBothWays) {
    for (const RaceListLayout layout :
         {RaceListLayout::Details, RaceListLayout::Payouts, RaceListLayout::Numbers}) {
        RaceCriteria c;
        c.layout = layout;
        // One list per layout serves all its columns and both directions, so every order is also
        // tried on a cursor that was re-opened before.
        RaceListFill list = OpenRaceList(
            std::get<RaceListQuery>(BuildRaceQuery(c, SharedCursorCodes())), Connect());
        const int columns = int(RaceListColumns(layout).size());
        for (int column = 0; column < columns; ++column) {
            for (const bool descending : {false, true}) {
                const QString order = RaceListSortOrder(layout, column, descending);
                // An empty order would mean that the column has no sort, and re-opening with it
                // would prove nothing.
                ASSERT_FALSE(order.isEmpty()) << int(layout) << " " << column;
                list.rows->reopen(order);
                EXPECT_EQ(Letters(*list.rows), Expected(KeysOf(layout, column), descending))
                    << "layout " << int(layout) << " column " << column << " desc " << descending;
                EXPECT_EQ(list.rows->position(), 0);
            }
        }
        // The first number past the last column has no order.
        EXPECT_TRUE(RaceListSortOrder(layout, columns, false).isEmpty());
    }
}

TEST_F(RaceListOrder, VenueColumnSortsByCodeNotName) {
    RaceCriteria c;
    c.centralOnly = false;
    RaceListFill list =
        OpenRaceList(std::get<RaceListQuery>(BuildRaceQuery(c, SharedCursorCodes())), Connect());
    EXPECT_EQ(Letters(*list.rows), QStringLiteral("abcdefgh"));  // the first order: by date
    // The letters move in blocks: g and h at code 5 come first, then a to c at 6, d and e at 9,
    // and f at 30.
    list.rows->reopen(RaceListSortOrder(RaceListLayout::Details, 0, false));
    EXPECT_EQ(Letters(*list.rows), QStringLiteral("ghabcdef"));  // 東京 5, 中山 6, 阪神 9, 門別 30
    list.rows->reopen(RaceListSortOrder(RaceListLayout::Details, 0, true));
    EXPECT_EQ(Letters(*list.rows), QStringLiteral("fdeabcgh"));  // ties stay ascending
}

TEST(RaceListLayouts, KindGivesLayoutAndGridRow) {
    // Kinds 0, 4 and 255 match no layout of their own and fall back to Numbers with grid row 13.
    const std::tuple<int, RaceListLayout, int> cases[] = {
        {1, RaceListLayout::Details, 1},  {2, RaceListLayout::Payouts, 11},
        {3, RaceListLayout::Numbers, 13}, {0, RaceListLayout::Numbers, 13},
        {4, RaceListLayout::Numbers, 13}, {255, RaceListLayout::Numbers, 13}};
    for (const auto& [kind, layout, grid] : cases) {
        EXPECT_EQ(ShownLayout(uint8_t(kind)), layout) << kind;
        EXPECT_EQ(GridLayoutNumber(ShownLayout(uint8_t(kind))), grid) << kind;
    }
    // Three race key columns plus the sort table's entries: 3 + 15, 3 + 21 and 3 + 11.
    EXPECT_EQ(RaceListColumns(RaceListLayout::Details).size(), 18);
    EXPECT_EQ(RaceListColumns(RaceListLayout::Payouts).size(), 24);
    EXPECT_EQ(RaceListColumns(RaceListLayout::Numbers).size(), 14);
}

}  // namespace
}  // namespace ta::screens::search
