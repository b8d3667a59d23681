#pragma once
// What the floors of the card and of the export share: a row read whole as the storage layer
// gives it, a race's runners' rows and a horse's earlier runs by the history load's columns,
// and names read by their one column, each code once until its table is forgotten.

#include "user_waits.h"

#include "platform/db/cursor.h"
#include "platform/db/database.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <initializer_list>

namespace ta::userwait {

// Every column of the row as the storage layer gives it; 1 for the row.
long long ReadColumns(const db::Statement& q);
// The row a cursor's seek on `key` finds, every field read; 1 for the row, 0 without.
long long ReadCursorRow(db::TableCursor& table, std::initializer_list<QVariant> key);

// The names, quoted.
QStringList Quoted(std::initializer_list<const char16_t*> names);
// The first row of `table` of a race (日付, 場コード and the race number `raceNo`) by `columns`.
QString RaceRowSql(QStringView table, QStringView raceNo, const QStringList& columns);

// The race's row by `sql` (RaceRowSql) in `db`, read whole: 1, and its first column into
// `first` when given; 0 without the row.
long long ReadRaceRow(db::Database& db, const QString& sql, const Race& race, int* first = nullptr);

// A horse's 競走馬 row by the fields the card, the sheets and the export take
// (core::HorseRowFromCode), bound to its code.
const QString& HorseRowSql();
struct HorseColumn {
    static constexpr int owner = 3, breeder = 4, coat = 5, sire = 6, dam = 7, damSire = 8,
                         trainer = 10;
};

// The places of the history load's columns a floor looks at.
struct RunColumn {
    static constexpr int date = 0, horseNo = 3, horse = 5, jockey = 6, trainer = 7, finish = 8,
                         abnormality = 15, winner = 40, second = 41;
};

// The first row of each horse number from 1 to `runners` of the race, as the history load
// takes them, each given to `onRow`; returns the rows read.
long long ReadRunnerRows(const Race& race, int runners,
                         const std::function<void(const db::Statement&)>& onRow);
// The horse's earlier runs before `date`, as the history load reads them, each given to
// `onRow`; returns the rows read.
long long ReadEarlierRuns(const QVariant& horse, int32_t date,
                          const std::function<void(const db::Statement&)>& onRow);

// Names read by their one column (the people's with their 東西コード when asked), each code
// once until its table is forgotten; returns the rows read.
class BareNames {
public:
    enum Table { Jockey, Trainer, Coat, Owner, Breeder, Sire, Dam, Horse, Tables };
    explicit BareNames(bool withEastWest);
    long long read(Table table, const QVariant& code);
    void forget(Table table) { m_read[table].clear(); }

private:
    std::array<QString, Tables> m_sql;
    std::array<QSet<qlonglong>, Tables> m_read;
};

}  // namespace ta::userwait
