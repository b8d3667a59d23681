// The floor of an analysis pass, on SQLCipher's own calls: no variants, no cursors, no
// statement cache of ours. It reads what the pass reads and writes what the pass must write,
// committing on each file every 32 races, as the pass does. A jockey's rates need its rides:
// they are read once, at the jockey's first rate, and kept one number a ride (the date and
// whether it was a win), the least that answers every later rate without reading them again.

#include "season_limits.h"

#include "raw_statement.h"

#include "analysis/jockey_rate.h"
#include "core/context/context.h"
#include "core/convert/dates.h"
#include "platform/db/database.h"

#include <sqlcipher/sqlite3.h>
#include <QHash>
#include <QSet>
#include <stdexcept>
#include <vector>

namespace ta::bench {
namespace {

// For statements that return no rows, here BEGIN and COMMIT. The connection's message is copied
// into the exception, since SQLite may overwrite it at the next call.
void Exec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
}

QString Quoted(const QString& name) {
    return db::Database::quoted(name);
}

// INSERT OR REPLACE of a whole row of `table`: the key's three columns from ?1..?3, every other
// column 0.
QString WholeRowInsert(db::Database& file, const QString& table) {
    // The key is recognised by position alone: the first three fields the file lists must be the
    // key, in the order the caller binds them. Five fields a to e give VALUES (?1,?2,?3,0,0).
    QStringList names, values;
    int place = 0;
    for (const db::FieldDecl& f : file.fields(table)) {
        names << Quoted(f.name);
        values << (place < 3 ? QStringLiteral("?%1").arg(place + 1) : QStringLiteral("0"));
        ++place;
    }
    return QStringLiteral("INSERT OR REPLACE INTO ") + Quoted(table) + QStringLiteral(" (") +
           names.join(u',') + QStringLiteral(") VALUES (") + values.join(u',') + u')';
}

// The left join keeps a run whose race row is absent, with the race's columns null. The text ends
// in a space so that a WHERE clause can be appended directly.
const QString kRunColumns = QStringLiteral(
    "SELECT r.*, c.\"トラック\", c.\"距離\", c.\"競走条件\", c.\"競走種別\", c.\"グレード\", "
    "c.\"出走頭数\", c.\"ペース\", c.\"馬場状態\" FROM \"競走成績\" AS r LEFT JOIN \"出馬表\" AS "
    "c ON c.\"日付\" = r.\"日付\" AND c.\"場コード\" = r.\"場コード\" AND c.\"レースＮＯ\" = "
    "r.\"レースＮＯ\" ");

struct Key {
    sqlite3_int64 date, venue, raceNo;
};

}  // namespace

// Both database files must already be open in the context. The statements are prepared once and
// bound anew for each race; each race is read, its runners' rates are written, then its own rows.
// The pass's selection is used up by this: a race finished here has its flag set to 1 and is not
// selected again, so a repeat needs a fresh copy of the folder.
void AnalysisLimit() {
    sqlite3* race = core::RaceDb->handle();
    sqlite3* system = core::SystemDb->handle();
    Raw selection(
        race, QStringLiteral("SELECT \"日付\", \"場コード\", \"レースＮＯ\" FROM \"出馬表\" WHERE "
                             "\"更新フラグ\" IN (0, 55, 255) ORDER BY \"日付\", \"場コード\", "
                             "\"レースＮＯ\""));
    Raw raceRow(
        race,
        QStringLiteral("SELECT \"出走頭数\", \"トラック\", \"距離\", \"競走種別\", \"競走条件\", "
                       "\"頭数区分\", \"更新フラグ\", \"人気出目1\", \"人気出目2\", \"人気出目3\" "
                       "FROM \"出馬表\" WHERE \"日付\" = ?1 AND \"場コード\" = ?2 AND "
                       "\"レースＮＯ\" = ?3"));
    Raw runners(
        race, QStringLiteral("SELECT \"馬番\", rowid, \"タイム\", \"斤量\" FROM \"競走成績\" WHERE "
                             "\"日付\" = ?1 AND \"場コード\" = ?2 AND \"レースＮＯ\" = ?3 ORDER BY "
                             "\"馬番\", rowid"));
    Raw own(race, kRunColumns + QStringLiteral("WHERE r.\"日付\" = ?1 AND r.\"場コード\" = ?2 AND "
                                               "r.\"レースＮＯ\" = ?3 AND r.\"馬番\" = ?4"));
    // At most ten runs strictly before the given date, newest first, so the first row is the
    // horse's previous run.
    Raw earlier(race, kRunColumns + QStringLiteral("WHERE r.\"馬コード\" = ?1 AND r.\"日付\" < ?2 "
                                                   "ORDER BY r.\"日付\" DESC, r.rowid LIMIT 10"));
    Raw timeIndex(race,
                  QStringLiteral("UPDATE \"競走成績\" SET \"タイム指数\" = ?1 WHERE rowid = ?2"));
    Raw flag(race,
             QStringLiteral(
                 "UPDATE \"出馬表\" SET \"更新フラグ\" = 1, \"人気出目1\" = 1, \"人気出目2\" = "
                 "2, \"人気出目3\" = 3 WHERE \"日付\" = ?1 AND \"場コード\" = ?2 AND "
                 "\"レースＮＯ\" = ?3"));
    Raw summaryRead(system,
                    QStringLiteral("SELECT * FROM \"競走成績まとめ\" WHERE \"日付\" = ?1 AND "
                                   "\"場コード\" = ?2 AND \"レースＮＯ\" = ?3"));
    Raw summaryWrite(system, WholeRowInsert(*core::SystemDb, QStringLiteral("競走成績まとめ")));
    Raw baseRead(system,
                 QStringLiteral("SELECT \"基本タイム\" FROM \"基本タイム\" WHERE \"日付\" = ?1 AND "
                                "\"場コード\" = ?2 AND \"レースNO\" = ?3"));
    Raw baseWrite(system,
                  QStringLiteral("INSERT OR REPLACE INTO \"基本タイム\" (\"日付\", \"場コード\", "
                                 "\"レースNO\", \"基本タイム\") VALUES (?1, ?2, ?3, 6000)"));
    Raw ridesRead(race, QStringLiteral("SELECT \"日付\", \"確定着順\" = 1 FROM \"競走成績\" WHERE "
                                       "\"騎手コード\" = ?1 AND \"日付\" IS NOT NULL ORDER BY "
                                       "\"日付\""));
    Raw rateWrite(
        system,
        QStringLiteral("INSERT OR REPLACE INTO \"騎手確率ワーク\" (\"騎手コード\", \"日付\", "
                       "\"勝率\") VALUES (?1, ?2, 0)"));
    // Looked up once and used for both own and earlier, which is valid because the two share the
    // column list of kRunColumns.
    const int horseColumn = own.column("馬コード");
    const int jockeyColumn = own.column("騎手コード");
    const int dateColumn = own.column("日付");

    // The selection is read to its end before anything is written, because the loop below updates
    // the very flag column it filters on.
    std::vector<Key> keys;
    while (selection.step())
        keys.push_back({selection.integer(0), selection.integer(1), selection.integer(2)});
    selection.done();

    // As the pass groups its races: one transaction on each file per 32 races.
    constexpr size_t kRacesPerCommit = 32;
    size_t grouped = 0;
    // With nothing grouped no transaction is open, and SQLite would refuse a COMMIT. 70 races
    // commit as 32, 32 and 6; after 64 the last call does nothing. The system file goes first: if
    // the second commit fails, the flags in the race file stay unset and the races can be selected
    // again, their system rows simply being replaced.
    const auto commit = [&] {
        if (!grouped) return;
        Exec(system, "COMMIT");
        Exec(race, "COMMIT");
        grouped = 0;
    };

    QSet<qint64> rated;
    QHash<sqlite3_int64, std::vector<int32_t>> rides;  // by jockey
    const auto rate = [&](sqlite3_int64 jockey, sqlite3_int64 date) {
        const int32_t day = core::YmdFromDate(analysis::RateDay(core::DateFromYmd(int32_t(date))));
        // Jockey and day share one 64-bit key, the jockey in the upper half: jockey 7 on 20240106
        // gives 7 * 2^32 + 20240106 = 30085011178. Jockey 0 gets no rate, and a repeated pair is
        // neither read nor written again.
        if (!jockey || rated.contains(qint64(jockey) << 32 | day)) return;
        rated.insert(qint64(jockey) << 32 | day);
        if (!rides.contains(jockey)) {
            // This own is the list of rides and hides the statement of the same name.
            std::vector<int32_t> own;
            ridesRead.bind(1, jockey);
            // The win is the lowest bit, so date order is kept: 20240106 becomes 40480213 for a
            // win and 40480212 otherwise. Twice an eight-digit date still fits in 32 bits.
            while (ridesRead.step())
                own.push_back(int32_t(ridesRead.integer(0) * 2 + ridesRead.integer(1)));
            ridesRead.done();
            // Growth leaves spare capacity, which would count towards the floor's peak memory as
            // the lists are held until the end.
            own.shrink_to_fit();
            rides.insert(jockey, std::move(own));
        }
        rateWrite.bind(1, jockey).bind(2, day).run();
    };
    for (const Key& k : keys) {
        // Only for statements whose first three parameters are date, venue and race number; own
        // takes the runner's number as a fourth.
        const auto bindKey = [&](Raw& q) -> Raw& {
            return q.bind(1, k.date).bind(2, k.venue).bind(3, k.raceNo);
        };
        if (!bindKey(raceRow).step()) {
            raceRow.done();
            continue;
        }
        raceRow.readAll();
        raceRow.done();
        // Opened at the first race of a group, and only once that race is known to exist, so a
        // skipped key neither opens a transaction nor counts towards the 32.
        if (!grouped) {
            Exec(system, "BEGIN IMMEDIATE");
            Exec(race, "BEGIN IMMEDIATE");
        }
        // Kept in memory because the runners are needed twice: for the rates, and for the updates
        // by rowid after the reads.
        std::vector<std::pair<sqlite3_int64, sqlite3_int64>> rows;  // 馬番, rowid
        bindKey(runners);
        while (runners.step()) {
            runners.readAll();
            rows.push_back({runners.integer(0), runners.integer(1)});
        }
        runners.done();
        for (const auto& [horseNo, rowid] : rows) {
            sqlite3_int64 horse = 0;
            bindKey(own).bind(4, horseNo);
            if (own.step()) {
                own.readAll();
                horse = own.integer(horseColumn);
                rate(own.integer(jockeyColumn), own.integer(dateColumn));
            }
            own.done();
            earlier.bind(1, horse).bind(2, k.date);
            // Every earlier row is read, but only the latest leads to a rate, so a runner asks for
            // at most two: at this race and at its previous run.
            for (bool first = true; earlier.step(); first = false) {
                earlier.readAll();
                if (first) rate(earlier.integer(jockeyColumn), earlier.integer(dateColumn));
            }
            earlier.done();
        }
        // The row may be absent; it is written either way.
        if (bindKey(baseRead).step()) baseRead.readAll();
        baseRead.done();
        bindKey(baseWrite).run();
        // The runner's number serves as the value written, since the floor calculates no index.
        for (const auto& [horseNo, rowid] : rows) timeIndex.bind(1, horseNo).bind(2, rowid).run();
        if (bindKey(summaryRead).step()) summaryRead.readAll();
        summaryRead.done();
        bindKey(summaryWrite).run();
        bindKey(flag).run();
        if (++grouped == kRacesPerCommit) commit();
    }
    // Commits the last group when it holds fewer than 32 races.
    commit();
}

}  // namespace ta::bench
