/*
 * Builds the SQL for single rows and short row lists, runs it through the storage layer and reads
 * each row field by field, computing nothing. Every reader returns the number of rows it read, so
 * callers can sum them into one total. Row callbacks run while the statement still stands on the
 * row, so they must take their values then.
 */
#include "bare_rows.h"

#include "analysis/history/history_loader.h"
#include "core/context/context.h"

#include <benchmark/benchmark.h>

namespace ta::userwait {

namespace {

// The last placeholder becomes empty or a further quoted column with its leading comma, so one
// template serves both shapes.
QString NameSql(QStringView table, QStringView code, QStringView name, QStringView more = {}) {
    return QStringLiteral("SELECT \"%3\"%4 FROM \"%1\" WHERE \"%2\" = ?1 ORDER BY rowid LIMIT 1")
        .arg(table, code, name, more.isEmpty() ? QString() : QStringLiteral(", \"%1\"").arg(more));
}

}  // namespace

long long ReadColumns(const db::Statement& q) {
    // DoNotOptimize keeps the compiler from dropping reads whose values nobody uses.
    for (int f = 0; f < q.columnCount(); ++f) benchmark::DoNotOptimize(q.value(f));
    return 1;
}

// The cursor stays on the row found, so a caller can still take fields from it afterwards.
long long ReadCursorRow(db::TableCursor& table, std::initializer_list<QVariant> key) {
    if (!table.seek(key)) return 0;
    for (int f = 0; f < table.fieldCount(); ++f) benchmark::DoNotOptimize(table.value(f));
    return 1;
}

const QString& HorseRowSql() {
    // HorseColumn holds places in this list (owner 3, trainer 10): reordering it means changing
    // them too.
    static const QString sql = QStringLiteral(
        "SELECT \"馬名\", \"馬記号コード\", \"生年月日\", \"馬主コード\", \"生産者コード\", "
        "\"毛色コード\", \"父馬コード\", \"母馬コード\", \"母父馬コード\", \"性別コード\", "
        "\"調教師コード\" FROM \"競走馬\" WHERE \"馬コード\" = ?1 ORDER BY rowid LIMIT 1");
    return sql;
}

QStringList Quoted(std::initializer_list<const char16_t*> names) {
    QStringList list;
    for (const char16_t* name : names) list << db::Database::quoted(QString::fromUtf16(name));
    return list;
}

// The race number's column is a parameter because its spelling differs between tables (レースＮＯ,
// レースNO).
QString RaceRowSql(QStringView table, QStringView raceNo, const QStringList& columns) {
    return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
           QStringLiteral(
               " FROM \"%1\" WHERE \"日付\" = ?1 AND \"場コード\" = ?2 AND \"%2\" = ?3 ORDER BY "
               "rowid LIMIT 1")
               .arg(table, raceNo);
}

long long ReadRaceRow(db::Database& db, const QString& sql, const Race& race, int* first) {
    auto q = db.query(sql, {race.date, race.venue, race.raceNo});
    if (!q.next()) return 0;
    if (first) *first = q.value(0).toInt();
    return ReadColumns(q);
}

long long ReadRunnerRows(const Race& race, int runners,
                         const std::function<void(const db::Statement&)>& onRow) {
    static const QString sql =
        analysis::RunColumnsSql() +
        QStringLiteral(
            "WHERE r.\"日付\" = ?1 AND r.\"場コード\" = ?2 AND r.\"レースＮＯ\" = ?3 "
            "AND r.\"馬番\" IS NOT NULL ORDER BY r.\"馬番\", r.rowid");
    long long n = 0;
    auto own = core::RaceDb->query(sql, {race.date, race.venue, race.raceNo});
    int lastNo = 0;
    while (own.next()) {
        const int horseNo = own.value(RunColumn::horseNo).toInt();
        // Rows come sorted by number, then rowid, so a number not above the last is a repeat or
        // below 1. With 18 runners, 0, 1, 1, 2, 19 leaves 1 and 2.
        if (horseNo <= lastNo || horseNo > runners) continue;
        lastNo = horseNo;
        n += ReadColumns(own);
        onRow(own);
    }
    return n;
}

// A null horse code matches no row, since SQL equality with NULL is never true.
long long ReadEarlierRuns(const QVariant& horse, int32_t date,
                          const std::function<void(const db::Statement&)>& onRow) {
    static const QString sql =
        analysis::RunColumnsSql() +
        QStringLiteral(
            "WHERE r.\"馬コード\" = ?1 AND r.\"日付\" < ?2 ORDER BY r.\"日付\" DESC, "
            "r.rowid LIMIT %1")
            .arg(analysis::kMaxEarlierRuns);
    long long n = 0;
    auto earlier = core::RaceDb->query(sql, {horse, date});
    while (earlier.next()) {
        n += ReadColumns(earlier);
        onRow(earlier);
    }
    return n;
}

BareNames::BareNames(bool withEastWest)
    : m_sql{NameSql(u"騎手", u"騎手コード", u"騎手名", withEastWest ? u"東西コード" : u""),
            NameSql(u"調教師", u"調教師コード", u"調教師名", withEastWest ? u"東西コード" : u""),
            NameSql(u"毛色", u"毛色コード", u"毛色"),
            NameSql(u"馬主", u"馬主コード", u"馬主"),
            NameSql(u"生産者", u"生産者コード", u"生産者"),
            NameSql(u"父名", u"父名コード", u"父名"),
            NameSql(u"母名", u"母名コード", u"母名"),
            NameSql(u"競走馬", u"馬コード", u"馬名")} {}

long long BareNames::read(Table table, const QVariant& code) {
    if (code.isNull() || m_read[table].contains(code.toLongLong())) return 0;
    // Noted before the query, so a code without a row is not looked up again either.
    m_read[table].insert(code.toLongLong());
    auto q = core::RaceDb->query(m_sql[table], {code});
    return q.next() ? ReadColumns(q) : 0;
}

}  // namespace ta::userwait
