#pragma once
// The thirteen count-and-share tables of the statistics screen: each group's count over the
// listed runs (the list's own condition and joins) and its share of the listed rows. One
// statement reads the thirteen grouping fields of every listed run and counts them all.

#include "platform/grid/cell_grid.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <array>
#include <cstdint>
#include <vector>

namespace ta::db {
class Database;
}

namespace ta::screens::statistics {

enum class KeyText { Value, Venue, Track, RaceCondition, RunningStyle, Jockey, Trainer };

struct CountTable {
    int tab;
    const char* field;     // the grouping field, e.g. 競走成績.馬番
    const char* keyAlias;  // the result columns by name
    const char* countAlias;
    const char* keyCaption;
    int keyWidth;  // twips
    KeyText key;
    bool byCount;  // most frequent first; otherwise by the grouping value
};
inline constexpr int kCountTableCount = 13;
const std::array<CountTable, kCountTableCount>& CountTables();
// The table of a tab (2 to 14), null for any other.
const CountTable* CountTableOfTab(int tab);

// The grouped count over the rows the list shows: its FROM (`pedigree` for the pedigree
// joins) and its condition, whose ? take the list's values.
QString CountTableSql(const CountTable& table, bool pedigree, const QString& condition);

struct CountRow {
    QVariant key;
    int64_t count = 0;
};
// Throws db::Error as the query does.
std::vector<CountRow> ReadCountRows(db::Database& db, const CountTable& table, const QString& sql,
                                    const QVariantList& params);

// Every table's rows at once, in the order of the tables, from one statement over the join and
// condition of the list: the same groups, counts and order as each table's grouped count gives
// (a group for the runs without a value, counted 0; keys in the database's order). Throws
// db::Error as the query does.
using AllCountRows = std::array<std::vector<CountRow>, kCountTableCount>;
AllCountRows ReadAllCountRows(db::Database& db, bool pedigree, const QString& condition,
                              const QVariantList& params);

// The key cell: the value in decimal digits or its name from the shared code lookups.
QString CountKeyText(KeyText key, const QVariant& value);
// count / listed as "##0.00%"; `listed` is at least 1 while the screen shows a row.
QString ShareText(int64_t count, int listed);
// Captions centred, one row per group in the query's order; the current cell is the last
// row's share.
grid::CellGrid CountTableGrid(const CountTable& table, const std::vector<CountRow>& rows,
                              int listed);

}  // namespace ta::screens::statistics
