/*
 * Replays an import of the season's archives with prepared SQLite statements, giving a floor that
 * the real import's time can be set against. ImportLimit unpacks one archive at a time, holds a
 * transaction on the race, system and votes files, and sends fixed-length records one by one to
 * LimitRecord and comma-item files whole to LimitMakerFile. Decoding stays with the import's own
 * readers; the code here binds what they return. A single Statements object runs through it,
 * holding prepared statements, name codes, registered codes and the race in progress. Race rows
 * must be stored before the runner results and JRDB records that look them up, and the three
 * databases must be open beforehand.
 */
#include "season_limits.h"

#include "raw_statement.h"
#include "unrecorded_messages.h"

#include "core/context/context.h"
#include "core/convert/code_texts.h"
#include "core/convert/dates.h"
#include "core/rating/time_index.h"
#include "import/file_kinds.h"
#include "import/item_stream.h"
#include "import/readers/card_race_record.h"
#include "import/readers/card_runner_record.h"
#include "import/readers/code_table_file.h"
#include "import/readers/horse_master_record.h"
#include "import/readers/jrdb_index.h"
#include "import/readers/maker_records.h"
#include "import/readers/person_master_record.h"
#include "import/readers/pool_odds_record.h"
#include "import/readers/race_codes.h"
#include "import/readers/race_time_index.h"
#include "import/readers/results_fields.h"
#include "import/readers/results_race_record.h"
#include "import/readers/results_runner_record.h"
#include "import/readers/service_fields.h"
#include "import/record_file.h"
#include "platform/archive/archive.h"
#include "platform/db/database.h"
#include "platform/text/text.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace ta::bench {
namespace {

using import::FileKind;

// Places are numbered from 1 in the order of the columns, so each caller's list of values has to
// follow its list of names. With replace, a row with the same key is deleted and written anew, so
// columns not named here fall back to their defaults. Without it a conflict is an error, which
// suits callers that have just emptied the table or found no such row.
QString Insert(const QString& table, const QStringList& columns, bool replace = true) {
    QStringList quoted, marks;
    for (const QString& c : columns) {
        quoted << db::Database::quoted(c);
        marks << QStringLiteral("?");
    }
    return (replace ? QStringLiteral("INSERT OR REPLACE INTO ") : QStringLiteral("INSERT INTO ")) +
           db::Database::quoted(table) + QStringLiteral(" (") + quoted.join(u',') +
           QStringLiteral(") VALUES (") + marks.join(u',') + u')';
}

// The columns take the first places and the key the ones after them: two columns and a key of
// three give the values at 1 and 2 and the key at 3 to 5. A NULL bound for a column is written as
// NULL here, whereas UpdateChanged keeps the stored value.
QString Update(const QString& table, const QStringList& columns, const QStringList& key) {
    QStringList sets, where;
    for (const QString& c : columns) sets << db::Database::quoted(c) + QStringLiteral(" = ?");
    for (const QString& c : key) where << db::Database::quoted(c) + QStringLiteral(" = ?");
    return QStringLiteral("UPDATE ") + db::Database::quoted(table) + QStringLiteral(" SET ") +
           sets.join(u',') + QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
}

// The columns against the values bound for them (?1.. in order), the key after them:
// `coalesce(?n, column) IS NOT column` for each column, joined by OR. A value left out (NULL)
// keeps the stored one, as the import's cursor keeps it.
QString Differences(const QStringList& columns) {
    QStringList differs;
    for (int n = 0; n < columns.size(); ++n) {
        const QString c = db::Database::quoted(columns[n]);
        // IS NOT compares NULLs as ordinary values, so each term yields 0 or 1 and an empty column
        // still differs from a new value. A plain <> would yield NULL there and the change would
        // be missed.
        differs << QStringLiteral("coalesce(?%1, %2) IS NOT %2").arg(n + 1).arg(c);
    }
    // The parentheses are needed because UpdateChanged joins this to the key with AND, which binds
    // tighter than OR.
    return u'(' + differs.join(QStringLiteral(" OR ")) + u')';
}

// The key's places continue after the columns': with 2 columns and 4 key fields the key is ?3 to
// ?6. The columns themselves do not appear in the text, only their number matters.
QString KeyAfter(const QStringList& columns, const QStringList& key) {
    QStringList where;
    for (int n = 0; n < key.size(); ++n)
        where << db::Database::quoted(key[n]) +
                     QStringLiteral(" = ?%1").arg(columns.size() + n + 1);
    return where.join(QStringLiteral(" AND "));
}

// An update that writes the row only when one of its columns changes: the import's cursor
// writes nothing for a row whose fields are set to what they hold. Bound as Update's.
QString UpdateChanged(const QStringList& columns, const QString& table, const QStringList& key) {
    QStringList sets;
    for (int n = 0; n < columns.size(); ++n) {
        const QString c = db::Database::quoted(columns[n]);
        // The numbered place ?n stands here and again in Differences, so a value used in both SET
        // and WHERE is bound once. With unnumbered marks each use would need a binding of its own.
        sets << QStringLiteral("%1 = coalesce(?%2, %1)").arg(c).arg(n + 1);
    }
    // No changed row can mean two things afterwards: the key is not stored, or the row already
    // holds these values. A caller that goes on to add the row must therefore use INSERT OR
    // IGNORE, as Interference and the code tables do.
    return QStringLiteral("UPDATE ") + db::Database::quoted(table) + QStringLiteral(" SET ") +
           sets.join(u',') + QStringLiteral(" WHERE ") + KeyAfter(columns, key) +
           QStringLiteral(" AND ") + Differences(columns);
}

// Whether the row of the key is stored (a row back) and would change (its one column), bound
// as Update's: the one seek the import's cursor makes before it edits or adds.
QString ChangeOf(const QStringList& columns, const QString& table, const QStringList& key) {
    // Tells three cases apart with one seek: no row back means the key is missing, 0 means the row
    // would stay as it is, and 1 means an update would change it.
    return QStringLiteral("SELECT ") + Differences(columns) + QStringLiteral(" FROM ") +
           db::Database::quoted(table) + QStringLiteral(" WHERE ") + KeyAfter(columns, key);
}

// The replace acts on each INSERT in the text, so table and column names passed in must not
// contain that word.
QString InsertOrIgnore(const QString& table, const QStringList& columns) {
    return Insert(table, columns, false)
        .replace(QStringLiteral("INSERT"), QStringLiteral("INSERT OR IGNORE"));
}

// The number of bytes RecordFile cuts a file into, which has to agree with the decoder LimitRecord
// uses for the same kind. 0 marks a kind without fixed-length records; ImportLimit then hands the
// file to LimitMakerFile. A kind added here needs a case in LimitRecord too.
int RecordLength(FileKind kind) {
    switch (kind) {
        case FileKind::RaceCard:
            return import::kRaceCardRaceLength;
        case FileKind::CardRunners:
            return 743;
        case FileKind::RaceResults:
            return 2756;
        case FileKind::RunnerResults:
            return 474;
        case FileKind::FinalOdds:
        case FileKind::InterimOdds:
            return import::kOddsRecordLength;
        case FileKind::JockeyMaster:
            return 1729;
        case FileKind::TrainerMaster:
            return 1248;
        case FileKind::HorseMaster:
            return 5166;
        case FileKind::JrdbKyb:
            return import::kJrdbKybLength;
        case FileKind::JrdbKyc:
            return import::kJrdbKycLength;
        default:
            return 0;
    }
}

// A name table's codes by name (生産者, 馬主, 父名, 母名): a name not stored yet gets a row,
// numbered by the table; a code once found is kept for the file, as the import keeps it.
class NameCodes {
public:
    explicit NameCodes(const char* table) : m_table(QString::fromUtf8(table)) {}
    // Looks in memory first, then in the table, and adds a row only when both fail. The name's
    // column is called like the table, and the code's column is the table's name with コード after
    // it.
    sqlite3_int64 codeOf(const QString& name) {
        // A missing name is looked up as the empty text, so such names share one row and one code.
        // A NULL compared with = would match no row.
        const QString text = name.isNull() ? QStringLiteral("") : name;
        if (const auto known = m_known.constFind(text); known != m_known.cend()) return *known;
        // Prepared at the first name that is not in memory, so constructing the object does not
        // touch the race database; RaceDb has to be open by the first call.
        if (!m_find) {
            const QString quoted = db::Database::quoted(m_table);
            m_find = std::make_unique<Raw>(
                core::RaceDb->handle(),
                QStringLiteral("SELECT ") +
                    db::Database::quoted(m_table + QStringLiteral("コード")) +
                    QStringLiteral(" FROM ") + quoted + QStringLiteral(" WHERE ") + quoted +
                    QStringLiteral(" = ?"));
            m_add =
                std::make_unique<Raw>(core::RaceDb->handle(), Insert(m_table, {m_table}, false));
        }
        sqlite3_int64 code = 0;
        m_find->bind(1, text);
        if (m_find->step()) {
            // The code is read before done() ends the seek, and in both branches the seek is over
            // before anything else runs on the table.
            code = m_find->integer(0);
            m_find->done();
        } else {
            m_find->done();
            m_add->exec(text);
            // The new row's number is taken from the connection, so no other insert may come
            // between the two lines. It is the code because the table numbers its own code column
            // as the row id.
            code = sqlite3_last_insert_rowid(core::RaceDb->handle());
        }
        // Keeps memory bounded: at 20000 names the whole table in memory is dropped. That costs
        // only new seeks, since the rows are already stored and give the same codes.
        if (m_known.size() >= 20000) m_known.clear();
        m_known.insert(text, code);
        return code;
    }

private:
    QString m_table;
    std::unique_ptr<Raw> m_find, m_add;
    QHash<QString, sqlite3_int64> m_known;
};

// The floor's statements, each prepared once on its file's own handle. The ones used per
// record are found by a small number of their own, their text built only the first time.
class Statements {
public:
    // The returned reference stays valid while others are prepared: map nodes do not move and each
    // statement sits behind its own pointer. LimitMakerFile relies on this when it holds five of
    // them at once. Each call compares whole SQL texts, which byNumber avoids.
    Raw& operator()(db::Database& file, const QString& sql) {
        std::unique_ptr<Raw>& slot = m_prepared[{file.handle(), sql}];
        if (!slot) slot = std::make_unique<Raw>(file.handle(), sql);
        return *slot;
    }
    // The number alone is the key; file and makeSql count only at the first call. A number must
    // therefore stand for one text on one file, and a text that varies, such as the pools' column
    // list, must have the variation in its number.
    template <class MakeSql>
    Raw& byNumber(db::Database& file, int number, MakeSql makeSql) {
        std::unique_ptr<Raw>& slot = m_numbered[number];
        if (!slot) slot = std::make_unique<Raw>(file.handle(), makeSql());
        return *slot;
    }
    // A dam's sire gets its code from sires and a dam's dam from dams, so a name has one code in
    // its table whichever of the two roles it appears in.
    NameCodes breeders{"生産者"}, owners{"馬主"}, sires{"父名"}, dams{"母名"};
    // The race whose runner results are being read, closed at its last runner.
    struct Runner {
        // placing is 0 when the record has none. time is the record's time code, not tenths, and
        // weight is the record's weight times 100, the scale of the 5500 passed along with it in
        // CloseRace.
        int horseNo, placing, time;
        double weight;
    };
    // Filled by OpenRace from the stored race row, added to by each runner result and used up by
    // CloseRace. found is false when no race row has the key; the runner is then skipped.
    struct Race {
        bool found = false;
        int date = 0, venue = 0, raceNo = 0, runners = 0, distance = 0, track = 0, condition = 0,
            kind = 0, grade = 0, month = 0;
        float pace = 0, classFactor = 0;
        QString symbol;
        import::FinishTimes times{};
        // Codes of the first two horses, 0 while not known. CloseRace writes them to the race row.
        sqlite3_int64 first = 0, second = 0;
        std::vector<Runner> ran;
    } race;
    // The codes registered from result records in this file.
    QSet<sqlite3_int64> jockeys, trainers, horses;

private:
    // The handle is part of the key because a prepared statement belongs to one connection; the
    // same text on another file needs another statement.
    std::map<std::pair<sqlite3*, QString>, std::unique_ptr<Raw>> m_prepared;
    std::map<int, std::unique_ptr<Raw>> m_numbered;
};

// Both ends are included: カラム from 0 to 35 gives 36 names. The list is empty when last is below
// first.
QStringList NumberedNames(const QString& prefix, int first, int last) {
    QStringList names;
    for (int n = first; n <= last; ++n) names << prefix + QString::number(n);
    return names;
}

// The one update of a results record's race row: every column it may write, each
// `column = coalesce(?, column)`, so that one left out keeps its value; the key after them.
struct ResultColumns {
    QString sql;
    // The bind place of each column by its name, from 1. The payout, lap and prize values come
    // with column names and find their places here.
    QHash<QString, int> place;
    // Place of the first of the 18 lap columns, which lets the caller recognise lap values among
    // the named ones.
    int firstLap = 0;
    // Place of the key's date; venue and race number follow at the next two.
    int keyAt = 0;
    ResultColumns() {
        // LimitRecord binds these 23 by literal number, 年 at 1 to ペース at 23, so their order is
        // fixed. A column added among them would shift the bindings; the ones added below are
        // reached by name and may move.
        QStringList names = {"年",
                             "月",
                             "出走頭数",
                             "回次",
                             "日次",
                             "コース",
                             "トラック",
                             "競走種別",
                             "競走記号",
                             "競走条件",
                             "重量種別",
                             "距離",
                             "特別競走名",
                             "競走名略称",
                             "第ｎ回",
                             "グレード",
                             "発走時刻",
                             "推定タイム_良",
                             "推定タイム_不良",
                             "天候",
                             "馬場状態",
                             "QRVペース",
                             "ペース"};
        const auto add = [&names](const char* prefix, int count) {
            names << NumberedNames(QString::fromUtf8(prefix), 1, count);
        };
        add("枠連枠番", 3);
        add("枠連", 3);
        add("単勝馬番", 3);
        add("単勝", 3);
        add("複勝馬番", 5);
        add("複勝", 5);
        // The pair's number is part of the prefix and the horse's place in the pair is the last
        // digit: k = 1 gives 馬連馬番11 and 馬連馬番12.
        for (int k = 1; k <= 3; ++k) add(("馬連馬番" + std::to_string(k)).c_str(), 2);
        add("馬連", 3);
        add("枠連人気", 3);
        add("馬連人気", 3);
        for (int k = 1; k <= 7; ++k) add(("拡連馬番" + std::to_string(k)).c_str(), 2);
        add("拡連", 7);
        add("拡連人気", 7);
        // 23 fixed names and 65 payout names come before this point, so the first lap is at place
        // 89 and the last at 106.
        firstLap = int(names.size()) + 1;
        add("ラップタイム", 18);
        add("本賞金", 5);
        add("付加金", 3);
        QStringList sets;
        for (const QString& name : names) {
            const QString c = db::Database::quoted(name);
            // The size is read before the column is appended, so the first name gets 1. The
            // numbering holds only while each column contributes exactly one question mark.
            place.insert(name, int(sets.size()) + 1);
            sets << c + QStringLiteral(" = coalesce(?, ") + c + u')';
        }
        // With 114 columns in the list the date is bound at 115, the venue at 116 and the race
        // number at 117.
        keyAt = int(sets.size()) + 1;
        sql = QStringLiteral("UPDATE \"出馬表\" SET ") + sets.join(u',') +
              QStringLiteral(" WHERE \"日付\" = ? AND \"場コード\" = ? AND \"レースＮＯ\" = ?");
    }
};

// レース状態 of a results record: the passing orders and the start situations.
void RaceState(const import::ResultRaceRecord& record, int date, int venue, int raceNo,
               Statements& statement) {
    // The 36 columns fall into blocks that the bindings below count on: the key at 1 to 3, the two
    // heading blocks from 4 and 13, the orders from 22 and the start situations from 31. Built
    // once, at the first record.
    static const QString sql = [] {
        QStringList columns = {"日付", "場コード", "レースNO"};
        columns << NumberedNames(QStringLiteral("経過見出し1_"), 1, 9)
                << NumberedNames(QStringLiteral("経過見出し2_"), 1, 9)
                << NumberedNames(QStringLiteral("経過"), 1, 9)
                << NumberedNames(QStringLiteral("発走状況"), 1, 6);
        return Insert(QStringLiteral("レース状態"), columns);
    }();
    Raw& insert = statement(*core::SystemDb, sql);
    insert.bind(1, date).bind(2, venue).bind(3, raceNo);
    for (int line = 0; line < 9; ++line) {
        const import::ProgressLine& progress = record.progress[size_t(line)];
        insert.bind(4 + line, progress.lapMarker);
        // A point code that is not a number in the byte range leaves its place unbound, so the
        // column gets NULL. The same goes for blank texts below. This needs the values bound for
        // the record before to be gone by now.
        if (const auto code = import::FieldNumber(progress.pointCode, import::kByte))
            insert.bind(13 + line, sqlite3_int64(*code));
        const QString order = core::TrimOrEmpty(progress.order);
        if (!order.isEmpty()) insert.bind(22 + line, order);
    }
    for (int m = 0; m < 6; ++m) {
        const QString text = core::TrimOrEmpty(record.startSituations[size_t(m)]);
        if (!text.isEmpty()) insert.bind(31 + m, text);
    }
    // The row is written even when the texts are blank, and a second record for the same race
    // replaces the first one's row.
    insert.run();
}

// The numbers of the per-record statements; the pool tables add their column count.
enum Numbered : int {
    // These two enter the person masters' numbers as 100 + 2n, plus 1 for the update: 102 and 103
    // for jockeys, 104 and 105 for trainers. They stay clear of the seeks and JRDB inserts, which
    // use their values directly.
    kJockeyInsert = 1,
    kTrainerInsert,
    kHorseSeek,
    kJrdbRaceSeek,
    kJrdbKybInsert,
    kJrdbKycInsert,
    // The counts are added as win times 100 plus bracket: 18 win and 36 bracket values would give
    // 11836. The scheme needs fewer than 100 of each, or numbers would overlap or reach the
    // quinella range.
    kWinPoolInsert = 10000,
    kQuinellaPoolInsert = 20000,
};

// Every field the import stores of a workout: the key, the workout, the partner.
const QStringList& TrainingColumns() {
    // The order is relied on by number: 1 to 5 are the key, 6 to 21 the workout and 22 to 23 the
    // partner. BindTraining binds by these places, and the runner results cut the list with mid(0,
    // 5) and mid(5, 16).
    static const QStringList columns = {
        "年月日",   "場コード", "レースNO", "馬番",           "調教番号", "調教騎乗者",
        "調教日付", "場所",     "コース",   "馬場",           "８Ｆ",     "７Ｆ",
        "６Ｆ",     "５Ｆ",     "４Ｆ",     "３Ｆ",           "１Ｆ",     "回った位置",
        "脚色",     "調教矢印", "調教例外", "調教併せフラグ", "調教併せ"};
    return columns;
}
const QString& TrainingInsert() {
    static const QString sql = Insert(QStringLiteral("調教状態"), TrainingColumns());
    return sql;
}

// The key at places 1..5 and the workout at 6..21; `shift` moves the workout's places and
// puts the key after it (an update's SET before its WHERE).
void BindTraining(Raw& insert, int date, int venue, int raceNo, int horseNo, int n,
                  const import::TrainingRow& t, int shift = 0, int keyAt = 0) {
    // With shift -5 and keyAt 16 the workout moves from 6..21 to 1..16 and the key to 17..21,
    // which is the layout of an update with 16 columns. With both at 0 the places are those of
    // TrainingInsert.
    insert.bind(keyAt + 1, date)
        .bind(keyAt + 2, venue)
        .bind(keyAt + 3, raceNo)
        .bind(keyAt + 4, horseNo)
        .bind(keyAt + 5, n);
    insert.bind(shift + 6, t.rider)
        .bind(shift + 7, t.date)
        .bind(shift + 8, t.place)
        .bind(shift + 9, t.course)
        .bind(shift + 10, t.going);
    // Seven furlong times fill 11 to 17 before the shift; the position follows at 18, so the
    // array's length and the column list have to agree.
    for (size_t f = 0; f < t.furlongs.size(); ++f) insert.bind(shift + 11 + int(f), t.furlongs[f]);
    insert.bind(shift + 18, t.position)
        .bind(shift + 19, t.wayOfGoing)
        .bind(shift + 20, t.trend)
        .bind(shift + 21, t.remark);
}

// A runner's interference at a corner: its アナログ row flagged, added flagged when missing.
void Interference(const import::RunnerKey& key, int corner, Statements& statement) {
    db::Database& system = *core::SystemDb;
    static const std::array<std::array<QString, 2>, 4> flags = [] {
        std::array<std::array<QString, 2>, 4> sql;
        for (int c = 0; c < 4; ++c) {
            const QString flag = QStringLiteral("不利%1").arg(c + 1);
            // Both texts take the same five values in the same order: the flag first, then the
            // key. One exec call in the loop below can therefore serve the update and the insert.
            sql[size_t(c)] = {UpdateChanged({flag}, QStringLiteral("アナログ"),
                                            {"日付", "場コード", "レースNO", "馬番"}),
                              InsertOrIgnore(QStringLiteral("アナログ"),
                                             {flag, "日付", "場コード", "レースNO", "馬番"})};
        }
        return sql;
    }();
    // The corner counts from 1 to 4 and picks the pair for its own column, such as 不利2 for corner
    // 2.
    for (const QString& sql : flags[size_t(corner - 1)]) {
        statement(system, sql).exec(1, key.date, key.venue, key.raceNo, key.horseNo);
        // Zero changes means the row is missing or flagged already. The insert is tried in both
        // cases and is ignored when the row exists. The count has to be read before another
        // statement changes rows on this connection.
        if (sqlite3_changes(system.handle()) > 0) break;
    }
}

// The race row a results runner belongs to, read once at its first runner.
void OpenRace(const import::RunnerKey& key, Statements& statement, ui::Messages& messages) {
    Statements::Race& at = statement.race;
    // Drops everything of the race before, including its runners, times and first two horses, so
    // nothing carries over when the new race has no row.
    at = {};
    at.date = key.date;
    at.venue = key.venue;
    at.raceNo = key.raceNo;
    Raw& find = statement(
        *core::RaceDb,
        QStringLiteral("SELECT \"出走頭数\", \"距離\", \"ペース\", \"グレード\", \"競走条件\", "
                       "\"トラック\", \"競走種別\", \"競走記号\", \"月\" FROM \"出馬表\" "
                       "WHERE \"日付\" = ? AND \"場コード\" = ? AND \"レースＮＯ\" = ?"));
    find.bind(1, key.date).bind(2, key.venue).bind(3, key.raceNo);
    at.found = find.step();
    if (at.found) {
        at.runners = int(find.integer(0));
        at.distance = int(find.integer(1));
        at.pace = float(find.real(2));
        at.grade = int(find.integer(3));
        at.condition = int(find.integer(4));
        at.track = int(find.integer(5));
        at.kind = int(find.integer(6));
        at.symbol = find.text(7);
        at.month = int(find.integer(8));
    }
    find.done();
    // The class factor is worked out only for venues below 11, the same limit CloseRace uses for
    // the base time; for others it stays 0 from the reset.
    if (at.found && key.venue < 11) {
        // A copy is passed on, so the condition in the race state remains the stored one, which
        // CloseRace needs again.
        int condition = at.condition;
        at.classFactor = import::ClassFactor(core::GetClassBaseValue(
            at.track, at.kind, condition, at.symbol, at.grade, at.month, messages));
    }
}

// A race's last runner read: its base time, each runner's margin and time index, and the
// winners on the race row.
void CloseRace(Statements& statement, ui::Messages& messages) {
    // Works on what the runner results have gathered, so it can run only once the last runner is
    // in: margins need the first two times, and the indices need the base time computed from the
    // whole race.
    Statements::Race& at = statement.race;
    const bool central = at.venue < 11;
    // Stays 0 for venues from 11 up, which get no 基本タイム row here and an index of 0 for each
    // runner.
    int32_t baseTime = 0;
    if (central) {
        import::RaceClass race;
        race.date = at.date;
        race.runners = at.runners;
        race.condition = at.condition;
        race.raceKind = at.kind;
        race.grade = at.grade;
        race.track = at.track;
        race.symbol = at.symbol;
        import::FinishTimes times = at.times;
        // Gets a copy of the times as the records gave them. The gaps in the race's own times are
        // filled only afterwards, for the margins.
        baseTime = import::ComputeRaceStandardTime(race, times, messages);
        static const QString sql =
            Insert(QStringLiteral("基本タイム"),
                   {"日付", "場コード", "レースNO", "標準タイム", "基本タイム"});
        statement(*core::SystemDb, sql).exec(at.date, at.venue, at.raceNo, baseTime, baseTime);
    }
    import::FillFinishTimeGaps(at.times);
    // A runner without a place or a time keeps its margin.
    Raw& runner =
        statement(*core::RaceDb, UpdateChanged({"着差", "タイム指数"}, QStringLiteral("競走成績"),
                                               {"日付", "場コード", "レースＮＯ", "馬番"}));
    for (const Statements::Runner& r : at.ran) {
        if (r.placing >= 1 && r.time != 0) {
            const int own = core::TenthsFromTimeCode(r.time);
            // The winner's margin is its lead over the second, the others' their distance behind
            // the first. With 943 and 945 as the first two times, the winner gets 2 and a runner
            // at 950 gets 7. The clamp keeps the value within a signed 16-bit number.
            runner.bind(1, std::clamp(r.placing == 1 ? at.times[1] - own : own - at.times[0],
                                      -32768, 32767));
        }
        // The index takes the runner's time code as it was read, not the tenths used for the
        // margin, and sets its weight against 5500 on the same hundredfold scale.
        const int index =
            central ? core::ComputeTimeIndex(at.track, r.time, baseTime, 5500, r.weight) : 0;
        // Place 1 is left alone for a runner without a margin; being NULL then, it keeps the
        // stored 着差 through the coalesce. A margin still bound from the runner before would be
        // written instead.
        runner.bind(2, index)
            .bind(3, at.date)
            .bind(4, at.venue)
            .bind(5, at.raceNo)
            .bind(6, r.horseNo);
        runner.run();
    }
    static const QString raceSql =
        UpdateChanged({"更新フラグ", "1着馬コード", "2着馬コード"}, QStringLiteral("出馬表"),
                      {"日付", "場コード", "レースＮＯ"});
    // The flag becomes 0 where a base time was computed and 1 elsewhere; a StandardTimes record
    // can clear it later. A first or second code of 0 is a value and not a gap, so it does replace
    // a stored code.
    statement(*core::RaceDb, raceSql)
        .exec(central ? 0 : 1, at.first, at.second, at.date, at.venue, at.raceNo);
    at.times = {};
}

// The jockey, trainer and horse a runner record names, each registered the first time the
// file names a code the tables do not hold yet.
struct Named {
    std::optional<int32_t> jockey, trainer;
    sqlite3_int64 horse = 0;
    // References and views into the caller's row and record: build it only as the argument of
    // Register, while both are still alive.
    const QString &jockeyName, &trainerName, &horseName;
    QStringView apprentice, eastWest;
    const QVariant& sex;
};
// Two layers avoid repeated work: a code seen before is skipped without touching the database, and
// a new one goes through INSERT OR IGNORE, which leaves a stored row as it is. The sets last as
// long as Statements, across archives, and both card and result runners add to them.
void Register(const Named& n, Statements& statement) {
    db::Database& race = *core::RaceDb;
    if (n.jockey && !statement.jockeys.contains(*n.jockey)) {
        statement.jockeys.insert(*n.jockey);
        static const QString sql = QStringLiteral(
            "INSERT OR IGNORE INTO \"騎手\" (\"騎手コード\", \"騎手名\", "
            "\"見習区分\", \"東西コード\") VALUES (?, ?, ?, ?)");
        // An empty name is stored as one space. The region digit is not stored as read: 1 becomes
        // 2, 2 becomes 1 and anything else 3.
        statement(race, sql).exec(*n.jockey,
                                  n.jockeyName.isEmpty() ? QStringLiteral(" ") : n.jockeyName,
                                  import::FieldNumber(n.apprentice, import::kByte),
                                  n.eastWest == u"1"   ? 2
                                  : n.eastWest == u"2" ? 1
                                                       : 3);
    }
    if (n.trainer && !statement.trainers.contains(*n.trainer)) {
        statement.trainers.insert(*n.trainer);
        static const QString sql = QStringLiteral(
            "INSERT OR IGNORE INTO \"調教師\" (\"調教師コード\", \"調教師名\") VALUES (?, ?)");
        statement(race, sql).exec(*n.trainer, n.trainerName);
    }
    // 0 stands for no horse code and gets no row.
    if (n.horse != 0 && !statement.horses.contains(n.horse)) {
        statement.horses.insert(n.horse);
        // Placeholders until the horse master brings the horse.
        static const QString sql = QStringLiteral(
            "INSERT OR IGNORE INTO \"競走馬\" (\"馬コード\", \"馬名\", \"性別コード\", "
            "\"調教師コード\", \"馬主コード\", \"地域コード\", \"生産者コード\", \"父馬コード\", "
            "\"母馬コード\", \"母父馬コード\", \"母母馬コード\", \"母母父コード\", "
            "\"母母母コード\", \"産地コード\") VALUES (?, ?, ?, ?, 1, 1, 1, 1, 1, 1, 1, 1, 1, "
            "228)");
        statement(race, sql).exec(n.horse, n.horseName, n.sex, n.trainer);
    }
}

// For statements with no values to bind and no rows to read, such as BEGIN, COMMIT and DELETE. A
// failure leaves as an exception with SQLite's message and ends the import at that point.
void Exec(db::Database& file, const char* sql) {
    if (sqlite3_exec(file.handle(), sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(file.handle()));
}

// Decodes one record with the import's reader for its kind and binds the result. A record whose
// key cannot be read is dropped without a row. Result records update race and runner rows that the
// cards have stored, so they must come after them; the race card, odds and JRDB cases write whole
// rows with INSERT OR REPLACE.
void LimitRecord(FileKind kind, const QByteArray& bytes, ui::Messages& messages,
                 Statements& statement) {
    db::Database& race = *core::RaceDb;
    switch (kind) {
        case FileKind::RaceCard: {
            const auto row = import::RaceCardRowFrom(*import::DecodeRaceCardRace(bytes), messages);
            if (!row) return;
            static const QString sql =
                Insert(QStringLiteral("出馬表"),
                       {"日付",     "場コード",   "レースＮＯ",    "更新フラグ",     "年",
                        "月",       "出走頭数",   "回次",          "日次",           "コース",
                        "トラック", "競走種別",   "競走記号",      "競走条件",       "重量種別",
                        "距離",     "特別競走名", "競走名略称",    "第ｎ回",         "グレード",
                        "発走時刻", "頭数区分",   "推定タイム_良", "推定タイム_不良"});
            // The values follow the column list above one for one. A card read again replaces the
            // whole row, so columns that only the results fill are emptied with it. 頭数区分 is
            // derived from the number of runners, with 0 when the card gives none.
            statement(race, sql).exec(row->date, row->venue, row->raceNo, 0, row->year, row->month,
                                      row->runners, row->meeting, row->day, row->course, row->track,
                                      row->raceType, row->raceSymbol, row->condition,
                                      row->weightRule, row->distance, row->specialName,
                                      row->shortName, row->ordinal, row->grade, row->startTime,
                                      import::FieldSizeClass(row->runners.value_or(0)),
                                      row->estimatedGood, row->estimatedBad);
            return;
        }
        case FileKind::CardRunners: {
            const auto row =
                import::CardRunnerRowFrom(*import::DecodeRaceCardRunner(bytes), messages);
            if (!row) return;
            static const QString sql =
                Insert(QStringLiteral("競走成績"),
                       {"日付", "場コード", "レースＮＯ", "馬番", "馬コード", "枠番", "斤量",
                        "騎手コード", "調教師コード", "ブリンカー", "見習区分", "出馬表印"});
            statement(race, sql).exec(row->date, row->venue, row->raceNo, row->horseNo,
                                      row->horseCode, row->bracket, row->weight, row->jockeyCode,
                                      row->trainerCode, row->blinker, row->apprentice,
                                      row->cardMark);
            Register({row->jockeyCode, row->trainerCode, row->horseCode, row->jockeyName,
                      row->trainerName, row->horseName, row->apprenticeChar, row->eastWestChar,
                      row->sexCode},
                     statement);
            // Workouts are numbered from 1 in the table and from 0 in the record's array. A card
            // writes three rows per runner, also where a workout is blank.
            for (int n = 1; n <= 3; ++n) {
                Raw& insert = statement(*core::SystemDb, TrainingInsert());
                // Only the first workout carries the partner; rows 2 and 3 leave places 22 and 23
                // unbound and so NULL.
                if (n == 1) insert.bind(22, row->partnerFlag).bind(23, row->partnerText);
                BindTraining(insert, row->date, row->venue, row->raceNo, row->horseNo, n,
                             row->training[size_t(n - 1)]);
                insert.run();
            }
            return;
        }
        case FileKind::RaceResults: {
            const auto record = import::DecodeResultRace(bytes);
            const auto card = import::RaceCardRowFrom(record->card, messages);
            if (!card) return;
            // One update of every column a results record may write: a column the record
            // leaves out keeps its stored value.
            static const ResultColumns columns;
            Raw& update = statement(race, columns.sql);
            // The numbers are the places ResultColumns gives its fixed names. Place 23, the pace,
            // is missing here because it needs the laps gathered in the loop below.
            update.bind(1, card->year)
                .bind(2, card->month)
                .bind(3, card->runners)
                .bind(4, card->meeting)
                .bind(5, card->day)
                .bind(6, card->course)
                .bind(7, card->track)
                .bind(8, card->raceType)
                .bind(9, card->raceSymbol)
                .bind(10, card->condition)
                .bind(11, card->weightRule)
                .bind(12, card->distance)
                .bind(13, card->specialName)
                .bind(14, card->shortName)
                .bind(15, card->ordinal)
                .bind(16, card->grade)
                .bind(17, card->startTime)
                .bind(18, card->estimatedGood)
                .bind(19, card->estimatedBad)
                .bind(20, import::ConvertWeatherCode(record->weather, messages))
                .bind(21, import::ConvertGoingCode(record->going, messages))
                .bind(22, import::DigitPlusOne(record->qrvPace));
            std::array<int, 18> laps{};
            // From track 30 up no lap column is bound, so stored laps stay and the pace is
            // computed from 18 zeros.
            const auto lapColumns =
                card->track < 30 ? import::LapColumns(*record) : import::ColumnValues{};
            for (const auto& set :
                 {import::PayoutColumns(*record), lapColumns, import::PrizeColumns(*record)})
                for (const auto& [column, value] : set) {
                    // Places start at 1 and an unknown name would give 0, so each column name the
                    // readers return has to be listed in ResultColumns.
                    const int place = columns.place.value(column);
                    // Laps are bound like the other values and also collected for the pace: place
                    // 89 goes to laps[0] and place 106 to laps[17].
                    if (place >= columns.firstLap && place < columns.firstLap + 18)
                        laps[size_t(place - columns.firstLap)] = value.toInt();
                    update.bind(place, value);
                }
            // The pace is stored with the race row, where OpenRace reads it back for the running
            // styles. The race's result record must therefore come before its runners'.
            update.bind(23, double(import::PaceFromLaps(card->track, laps)))
                .bind(columns.keyAt, card->date)
                .bind(columns.keyAt + 1, card->venue)
                .bind(columns.keyAt + 2, card->raceNo);
            update.run();
            RaceState(*record, card->date, card->venue, card->raceNo, statement);
            return;
        }
        case FileKind::RunnerResults: {
            const auto record = import::DecodeResultRunner(bytes);
            const auto key = import::RunnerKeyFrom(*record, messages);
            if (!key) return;
            Statements::Race& at = statement.race;
            // A new race is recognised by the record's own mark or by a changed key. While the
            // race has no stored row, each of its runners looks for it again.
            if (key->opensRace || !at.found || key->date != at.date || key->venue != at.venue ||
                key->raceNo != at.raceNo)
                OpenRace(*key, statement, messages);
            if (!at.found) return;
            const auto horseCode =
                import::FieldNumber(import::HorseCodeText(record->horseCode), import::kInt32);
            if (!horseCode) return;
            const import::ResultRunnerRow row = import::ResultRunnerRowFrom(*record, messages);
            const int arrival = row.arrival.value_or(0);
            // In a dead heat for first, the second horse with arrival 1 goes to second: arrivals 1
            // and 1 fill both codes. With arrivals 1, 2 and 2 the earlier of the two seconds is
            // kept.
            if (arrival == 1)
                (at.first == 0 ? at.first : at.second) = *horseCode;
            else if (arrival == 2 && at.second == 0)
                at.second = *horseCode;
            // Places 1 to 8 go to indices 0 to 7, in tenths; of two runners with the same place
            // the later one's time stays. Arrival 0 and places beyond 8 leave the times alone.
            if (arrival >= 1 && arrival <= 8)
                at.times[size_t(arrival - 1)] = core::TenthsFromTimeCode(row.time.value_or(0));
            // Kept for CloseRace, since the margin and index cannot be computed until the race is
            // complete.
            at.ran.push_back({key->horseNo, arrival, row.time.value_or(0),
                              double(100.0f * row.weight.value_or(0))});
            // The first of corners 1 to 3 that has a position is used for the running style;
            // corner 4 is not consulted, and 0 means that none was found.
            int firstPosition = 0;
            for (int c = 0; c < 3 && firstPosition == 0; ++c)
                if (const auto& corner = row.corners[size_t(c)]) firstPosition = corner->position;
            const import::RunningStyle style = import::RunningStyleOf(
                firstPosition, at.runners, at.distance, at.pace, at.classFactor);
            // 29 columns, so the key is bound at 30 to 33. Unlike the race row's update this one
            // has no coalesce: a value the record lacks overwrites the stored one with NULL.
            static const QString sql =
                Update(QStringLiteral("競走成績"),
                       {"入線着順",     "確定着順",  "異常区分コード", "タイム",       "着差コード",
                        "馬体重",       "増減",      "単勝人気",       "単勝オッズ",   "３ハロン",
                        "前３ハロン",   "本紙",      "馬コード",       "枠番",         "重賞",
                        "レコード指数", "斤量",      "騎手コード",     "調教師コード", "ブリンカー",
                        "見習区分",     "出馬表印",  "４角位値取り",   "コーナー1",    "コーナー2",
                        "コーナー3",    "コーナー4", "脚質",           "脚質2"},
                       {"日付", "場コード", "レースＮＯ", "馬番"});
            Raw& update = statement(race, sql);
            update.bind(1, row.arrival)
                .bind(2, row.officialPlacing)
                .bind(3, int(row.abnormal))
                .bind(4, row.time)
                .bind(5, row.marginCode)
                .bind(6, row.bodyWeight)
                .bind(7, row.weightChange)
                .bind(8, row.popularity)
                .bind(9, row.odds)
                .bind(10, row.lastFurlongs)
                .bind(11, row.firstFurlongs)
                .bind(12, row.mainMark)
                .bind(13, *horseCode)
                .bind(14, row.bracket)
                .bind(15, at.grade >= 1 && at.grade <= 3 ? 1 : 0)
                .bind(16, row.serviceIndex)
                .bind(17, row.weight ? std::optional<double>(*row.weight) : std::nullopt)
                .bind(18, row.jockeyCode)
                .bind(19, row.trainerCode)
                .bind(20, row.blinker)
                .bind(21, row.apprentice)
                .bind(22, row.cardMark)
                .bind(23, row.fourthCornerPlace);
            // The corners go to places 24 to 27. A corner without a reading stays unbound and its
            // column is set to NULL.
            for (int c = 0; c < 4; ++c)
                if (const auto& corner = row.corners[size_t(c)]) {
                    update.bind(24 + c, corner->position);
                    if (corner->interference) Interference(*key, c + 1, statement);
                }
            update.bind(28, double(style.value)).bind(29, style.quarter);
            update.bind(30, key->date)
                .bind(31, key->venue)
                .bind(32, key->raceNo)
                .bind(33, key->horseNo);
            update.run();
            Register({row.jockeyCode, row.trainerCode, *horseCode, row.jockeyName, row.trainerName,
                      row.horseName, record->apprentice, record->jockeyRegion, row.sexCode},
                     statement);
            // The first workout row is the card's: its partner fields stay. It is looked up
            // once and written only when the workout changes it, as the import's cursor does.
            static const std::array<QString, 2> workout = {
                ChangeOf(TrainingColumns().mid(5, 16), QStringLiteral("調教状態"),
                         TrainingColumns().mid(0, 5)),
                UpdateChanged(TrainingColumns().mid(5, 16), QStringLiteral("調教状態"),
                              TrainingColumns().mid(0, 5))};
            // The defaults fit the two texts above, with the workout at 1 to 16 and the key at 17
            // to 21; the insert is called with 0 and 0 for its own order. The row number is fixed
            // at 1, the first workout.
            const auto bind = [&](Raw& s, int shift = -5, int keyAt = 16) -> Raw& {
                BindTraining(s, key->date, key->venue, key->raceNo, key->horseNo, 1, row.training,
                             shift, keyAt);
                return s;
            };
            Raw& change = bind(statement(*core::SystemDb, workout[0]));
            const bool stored = change.step();
            // The column is read while the row is still current; done() then ends the seek before
            // the same row is written.
            const bool changed = stored && change.integer(0) != 0;
            change.done();
            // A missing row is inserted with its partner fields NULL, a differing one is updated
            // and an equal one is left alone.
            if (!stored)
                bind(statement(*core::SystemDb, TrainingInsert()), 0, 0).run();
            else if (changed)
                bind(statement(*core::SystemDb, workout[1])).run();
            // The race closes at the horse whose number equals the stored field size, so runners
            // have to arrive with that horse last. A runner read after it would not be in the
            // margins and indices.
            if (key->horseNo == at.runners) CloseRace(statement, messages);
            return;
        }
        case FileKind::FinalOdds:
        case FileKind::InterimOdds: {
            const auto rows = import::OddsRowsFrom(*import::DecodeOddsRecord(bytes), messages);
            if (!rows) return;
            // The total column is used as a mark here: 1 for final odds and 0 for interim ones. As
            // both kinds write with INSERT OR REPLACE, a later record for the same race takes the
            // earlier one's place.
            const int total = kind == FileKind::FinalOdds ? 1 : 0;
            // The text depends only on how many win and bracket values the record has, and the
            // number contains both counts, so records of the same shape share one statement.
            Raw& first = statement.byNumber(
                *core::VotesDb, kWinPoolInsert + int(rows->win.size() * 100 + rows->bracket.size()),
                [&] {
                    QStringList c1 = {"日付", "場コード", "レースNO", "単勝票数合計"};
                    for (size_t n = 0; n < rows->win.size(); ++n)
                        c1 << QStringLiteral("単勝票数%1").arg(n + 1);
                    for (size_t k = 0; k < rows->bracket.size(); ++k)
                        c1 << import::BracketFieldNames()[k];
                    return Insert(QStringLiteral("票数1"), c1);
                });
            first.bind(1, rows->date).bind(2, rows->venue).bind(3, rows->raceNo).bind(4, total);
            // Four fixed places come first, so the win values start at 5; with 18 of them the
            // bracket values start at 23. This is the order in which the column list was built.
            int place = 4;
            for (const int32_t votes : rows->win) first.bind(++place, votes);
            for (const int32_t votes : rows->bracket) first.bind(++place, votes);
            first.run();
            Raw& third = statement.byNumber(
                *core::VotesDb, kQuinellaPoolInsert + int(rows->quinella.size()), [&] {
                    QStringList c3 = {"日付", "場コード", "レースNO", "馬番連勝票数合計"};
                    for (size_t k = 0; k < rows->quinella.size(); ++k)
                        c3 << import::QuinellaFieldNames()[k];
                    return Insert(QStringLiteral("票数3"), c3);
                });
            third.bind(1, rows->date).bind(2, rows->venue).bind(3, rows->raceNo).bind(4, total);
            // The quinella row is a statement of its own, so counting starts again after its four
            // fixed places.
            place = 4;
            for (const int32_t votes : rows->quinella) third.bind(++place, votes);
            third.run();
            return;
        }
        case FileKind::JockeyMaster:
        case FileKind::TrainerMaster: {
            const bool jockey = kind == FileKind::JockeyMaster;
            const auto record =
                jockey ? import::DecodeJockeyMaster(bytes) : import::DecodeTrainerMaster(bytes);
            const auto row =
                jockey ? import::JockeyRowFrom(*record, messages) : import::TrainerRowFrom(*record);
            if (!row) return;
            // A person already stored (registered from a runner record) keeps what the
            // record leaves out: updated, else added.
            const auto sql = [jockey](bool update) {
                const QString table = jockey ? QStringLiteral("騎手") : QStringLiteral("調教師");
                // The seventh column differs by kind. For trainers it names 現役 a second time, and
                // the bindings give it the sixth place's value, so the person's code is at place 8
                // for both kinds.
                QStringList columns = {
                    table + QStringLiteral("名"),
                    QStringLiteral("カタカナ"),
                    QStringLiteral("生年月日"),
                    QStringLiteral("初免許年"),
                    QStringLiteral("東西コード"),
                    QStringLiteral("現役"),
                    jockey ? QStringLiteral("所属調教師") : QStringLiteral("現役")};
                const QString code = table + QStringLiteral("コード");
                // The code is put last, where the update has its WHERE, so one set of bindings
                // serves both statements.
                if (!update) return Insert(table, columns + QStringList{code}, false);
                QStringList sets;
                for (const QString& c : columns) {
                    const QString q = db::Database::quoted(c);
                    sets << q + QStringLiteral(" = coalesce(?, ") + q + u')';
                }
                return QStringLiteral("UPDATE ") + db::Database::quoted(table) +
                       QStringLiteral(" SET ") + sets.join(u',') + QStringLiteral(" WHERE ") +
                       db::Database::quoted(code) + QStringLiteral(" = ?");
            };
            // For the update a person who is not retired gives no value and the stored 現役 stays; a
            // new row gets a plain 0 or 1.
            const std::optional<int> retired = row->retired ? std::optional<int>(1) : std::nullopt;
            for (const bool update : {true, false}) {
                // The update is tried first. For a jockey the numbers come to 103 for the update
                // and 102 for the insert, for a trainer to 105 and 104.
                const int number = (jockey ? kJockeyInsert : kTrainerInsert) * 2 + int(update);
                Raw& write = statement.byNumber(race, 100 + number, [&] { return sql(update); });
                write.bind(1, row->name)
                    .bind(2, row->reading)
                    .bind(3, row->birthDate)
                    .bind(4, row->licenceYear)
                    .bind(5, row->eastWest)
                    .bind(6, update ? retired : std::optional<int>(row->retired ? 1 : 0))
                    .bind(7, jockey   ? row->stableTrainer
                             : update ? retired
                                      : std::optional<int>(row->retired ? 1 : 0))
                    .bind(8, row->code);
                write.run();
                // This update has no test for differences, and SQLite counts a matched row as
                // changed even if its values are the same. Zero therefore means the code is not
                // stored, and the plain INSERT cannot collide with it.
                if (sqlite3_changes(race.handle()) > 0) break;
            }
            return;
        }
        case FileKind::HorseMaster: {
            const auto row = import::HorseRowFrom(*import::DecodeHorseMaster(bytes));
            if (!row) return;
            // The name rows first, as the import stores them.
            const sqlite3_int64 breeder = statement.breeders.codeOf(row->breeder),
                                owner = statement.owners.codeOf(row->owner),
                                sire = statement.sires.codeOf(row->sire),
                                damSire = statement.sires.codeOf(row->damSire),
                                dam = statement.dams.codeOf(row->dam),
                                damDam = statement.dams.codeOf(row->damDam);
            // A horse the results registered keeps its other columns: updated, else added.
            static const QStringList columns = {
                "馬名",         "調教師コード", "品種コード",   "性別コード",   "毛色コード",
                "生産者コード", "馬主コード",   "生年月日",     "馬記号コード", "父馬コード",
                "母父馬コード", "母馬コード",   "母母馬コード", "現役",         "馬コード"};
            // 現役 is only ever set: a record never makes a horse active again.
            static const QString update =
                Update(QStringLiteral("競走馬"), columns.mid(0, 14), {"馬コード"})
                    .replace(QStringLiteral("\"現役\" = ?"),
                             QStringLiteral("\"現役\" = coalesce(?, \"現役\")"));
            // The sixteenth column exists only here, after the horse's code at place 15, which is
            // also where the update has its key. A horse already stored keeps its 産地コード.
            static const QString insert =
                Insert(QStringLiteral("競走馬"), columns + QStringList{"産地コード"}, false);
            const std::optional<int> active = row->retired ? std::optional<int>(1) : std::nullopt;
            for (const QString* sql : {&update, &insert}) {
                Raw& write = statement(race, *sql);
                write.bind(1, row->name)
                    .bind(2, row->trainer)
                    .bind(3, row->breed)
                    .bind(4, row->sex)
                    .bind(5, row->coat)
                    .bind(6, breeder)
                    .bind(7, owner)
                    .bind(8, row->birthDate)
                    .bind(9, row->symbol)
                    .bind(10, sire)
                    .bind(11, damSire)
                    .bind(12, dam)
                    .bind(13, damDam)
                    .bind(14, active)
                    .bind(15, row->code)
                    .bind(16, 228);
                write.run();
                // As with the persons, a matched row counts even when nothing differs, so the
                // insert is reached only for a horse that has no row.
                if (sqlite3_changes(race.handle()) > 0) break;
            }
            return;
        }
        case FileKind::JrdbKyb:
        case FileKind::JrdbKyc: {
            if (!import::FieldNumber(text::field(bytes, 0, 2), import::kByte)) return;
            const auto key = import::JrdbKeyOf(bytes);
            const auto horseNo = import::FieldNumber(text::field(bytes, 8, 2), import::kInt16);
            if (!key || !horseNo) return;
            // The record's key has venue, year, meeting, day and race number but no date, while
            // the 専門誌 row needs one. The race row supplies it, so a record whose race is not
            // stored is dropped.
            Raw& find = statement.byNumber(race, kJrdbRaceSeek, [] {
                return QStringLiteral(
                    "SELECT \"日付\", \"場コード\", \"レースＮＯ\" FROM \"出馬表\" "
                    "WHERE \"場コード\" = ? AND \"年\" = ? AND \"回次\" = ? "
                    "AND \"日次\" = ? AND \"レースＮＯ\" = ?");
            });
            find.bind(1, key->venue)
                .bind(2, key->year)
                .bind(3, key->meeting)
                .bind(4, key->day)
                .bind(5, key->raceNo);
            if (!find.step()) {
                find.done();
                return;
            }
            // The key is copied out before done(), as the row's columns are no longer there to
            // read once the statement is reset.
            const sqlite3_int64 date = find.integer(0), venue = find.integer(1),
                                raceNo = find.integer(2);
            find.done();
            // The horse's name is looked at (a horse named by a number takes the record's).
            if (const auto code = import::FieldNumber(text::field(bytes, 10, 8), import::kInt32)) {
                Raw& horse = statement.byNumber(race, kHorseSeek, [] {
                    return QStringLiteral("SELECT \"馬名\" FROM \"競走馬\" WHERE \"馬コード\" = ?");
                });
                horse.bind(1, sqlite3_int64(*code));
                horse.run();
            }
            // Gives pairs of column and value. The statement takes its column names from the first
            // record of the kind and later records are bound by position, so the order of the
            // pairs must not vary.
            const auto values = import::JrdbColumnValues(bytes, kind == FileKind::JrdbKyc);
            // The columns of a kind are always the same ones.
            Raw& insert = statement.byNumber(
                race, kind == FileKind::JrdbKyc ? kJrdbKycInsert : kJrdbKybInsert, [&] {
                    QStringList columns = {"日付", "場コード", "レースNO", "馬番"};
                    for (const auto& [field, value] : values) columns << field.name().toString();
                    return Insert(QStringLiteral("専門誌"), columns);
                });
            insert.bind(1, date).bind(2, venue).bind(3, raceNo).bind(4, sqlite3_int64(*horseNo));
            // The race key and the horse number take 1 to 4; the first of the record's own values
            // goes to 5.
            int place = 4;
            for (const auto& [name, value] : values) insert.bind(++place, value);
            insert.run();
            return;
        }
        default:
            return;
    }
}

// The rows of one maker file (comma items), as the import writes them.
void LimitMakerFile(FileKind kind, const QString& path, Statements& statement) {
    db::Database& race = *core::RaceDb;
    db::Database& system = *core::SystemDb;
    import::ItemStream items = import::ItemStream::fromFile(path);
    // A parameter table: emptied, then one row per record.
    const auto table = [&](const char* name, int count, const QStringList& columns,
                           const std::function<void(const import::MakerRecord&, Raw&)>& bind) {
        const QString sql = Insert(QString::fromUtf8(name), columns, false);
        // The DELETE is part of the archive's transaction, so the old table remains until the new
        // rows are committed with it. The temporary UTF-8 text lives until the call returns.
        Exec(system,
             (QStringLiteral("DELETE FROM ") + db::Database::quoted(QString::fromUtf8(name)))
                 .toUtf8()
                 .constData());
        Raw& insert = statement(system, sql);
        while (const auto record = import::NextMakerRecord(items, count)) {
            bind(*record, insert);
            insert.run();
        }
    };
    // Copies the first count items, each read within the byte range, to the places from 1: item 0
    // to place 1.
    const auto bytes = [](const import::MakerRecord& record, Raw& insert, int count) {
        for (int i = 0; i < count; ++i) insert.bind(i + 1, int(record.whole(i, import::kByte)));
    };
    // Two tables share this layout and differ only in their name and fourth column. Each is
    // emptied and refilled through the table helper.
    const auto paceLike = [&](const char* name, const char* fourth) {
        table(name, 5, {"場コード", "トラックコード", "距離", QString::fromUtf8(fourth), "展開値"},
              [](const import::MakerRecord& r, Raw& insert) {
                  insert.bind(1, int(r.whole(0, import::kByte)))
                      .bind(2, int(r.whole(1, import::kByte)))
                      .bind(3, int(r.whole(2, import::kInt16)))
                      .bind(4, int(r.whole(3, import::kByte)))
                      .bind(5, int(r.whole(4, import::kInt32)));
              });
    };
    switch (kind) {
        case FileKind::CodeTables: {
            // Each code table's rename and insert, prepared once per table.
            QHash<QString, std::pair<Raw*, Raw*>> tables;
            while (const std::optional<QString> name = items.next()) {
                const bool symbol = *name == u"競走記号";
                // The two reads are separate declarators and so run from left to right: first the
                // code, then the text.
                const std::optional<QString> code = items.next(), text = items.next();
                // Only 競走記号 has a fourth item. For other tables a present but empty value stands
                // in, so the test below fails only when an item is really missing.
                const std::optional<QString> symbolClass =
                    symbol ? items.next() : std::optional<QString>(QString());
                // A record's length is known only from its table name, so after a missing item or
                // an unknown name the next record's start cannot be told. Reading ends there and
                // the rows written so far stay.
                if (!code || !text || !symbolClass || !import::IsCodeTableName(*name)) break;
                auto& pair = tables[*name];
                if (!pair.first) {
                    // The code is ?1, the text ?2 and the class ?3. The insert below lists its
                    // columns in that order, which lets the loop bind both statements alike.
                    const QString q = db::Database::quoted(*name),
                                  key = db::Database::quoted(*name + QStringLiteral("コード"));
                    // A row that holds the record's text already is not written again.
                    pair.first = &statement(
                        race,
                        QStringLiteral("UPDATE ") + q + QStringLiteral(" SET ") + q +
                            (symbol ? QStringLiteral(" = ?2, \"記号区分\" = ?3")
                                    : QStringLiteral(" = ?2")) +
                            QStringLiteral(" WHERE ") + key + QStringLiteral(" = ?1 AND (") + q +
                            QStringLiteral(" IS NOT ?2") +
                            (symbol ? QStringLiteral(" OR \"記号区分\" IS NOT ?3") : QString()) +
                            u')');
                    QStringList columns = {*name + QStringLiteral("コード"), *name};
                    if (symbol) columns << QStringLiteral("記号区分");
                    pair.second = &statement(race, InsertOrIgnore(*name, columns));
                }
                const QString shown = text->isEmpty() ? QStringLiteral(" ") : *text;
                // The update changes nothing when the code is missing or the row already holds the
                // text; the insert then follows and is ignored in the second case.
                for (Raw* write : {pair.first, pair.second}) {
                    // The code is bound by table: as text for 競走記号, converted by
                    // MarginCodeFromItem for 着差, and as a 16-bit number for the rest.
                    if (symbol)
                        write->bind(1, *code).bind(
                            3, import::FieldNumber(*symbolClass, import::kByte));
                    else if (*name == u"着差")
                        write->bind(1, import::MarginCodeFromItem(*code));
                    else
                        write->bind(1, import::FieldNumber(*code, import::kInt16));
                    write->bind(2, shown);
                    write->run();
                    if (sqlite3_changes(race.handle()) > 0) break;
                }
            }
            return;
        }
        case FileKind::AddedTimes: {
            static const QString sql =
                Insert(QStringLiteral("付加タイム"),
                       {"日付", "場コード", "レースNO", "馬番", "付加タイム"});
            while (const auto r = import::NextMakerRecord(items, 5)) {
                const int correction = int(r->whole(4, import::kInt32));
                // A correction of 0 writes no row, and a row stored earlier for that runner is
                // left as it is.
                if (correction == 0) continue;
                statement(system, sql)
                    .exec(int(r->whole(0, import::kInt32)), int(r->whole(1, import::kByte)),
                          int(r->whole(2, import::kByte)), int(r->whole(3, import::kByte)),
                          correction);
            }
            return;
        }
        case FileKind::StandardTimes: {
            static const QString base =
                Insert(QStringLiteral("基本タイム"),
                       {"日付", "場コード", "レースNO", "標準タイム", "基本タイム"});
            // The five statements are looked up once before the loop and reused for each record;
            // Statements keeps them in place, so the references hold.
            Raw& insert = statement(system, base);
            Raw& raceRow = statement(
                race, QStringLiteral(
                          "SELECT \"トラック\", \"更新フラグ\" FROM \"出馬表\" WHERE \"日付\" = ? "
                          "AND \"場コード\" = ? AND \"レースＮＯ\" = ?"));
            Raw& raceFlag = statement(
                race, QStringLiteral("UPDATE \"出馬表\" SET \"更新フラグ\" = 0 WHERE \"日付\" = ? "
                                     "AND \"場コード\" = ? AND \"レースＮＯ\" = ?"));
            Raw& runners = statement(
                race, QStringLiteral(
                          "SELECT \"馬番\", \"タイム\", \"斤量\", \"タイム指数\" FROM \"競走成績\" "
                          "WHERE \"日付\" = ? AND \"場コード\" = ? AND \"レースＮＯ\" = ?"));
            Raw& index = statement(
                race,
                QStringLiteral("UPDATE \"競走成績\" SET \"タイム指数\" = ? WHERE \"日付\" = ? "
                               "AND \"場コード\" = ? AND \"レースＮＯ\" = ? AND \"馬番\" = ?"));
            while (const auto r = import::NextMakerRecord(items, 5)) {
                const int date = int(r->whole(0, import::kInt32)),
                          venue = int(r->whole(1, import::kByte)),
                          raceNo = int(r->whole(2, import::kByte)),
                          baseTime = int(r->whole(4, import::kInt32));
                // The times are stored even when the race is not; only the flag and the runners'
                // indices need the race row, and the loop goes on to the next record without one.
                insert.exec(date, venue, raceNo, int(r->whole(3, import::kInt32)), baseTime);
                raceRow.bind(1, date).bind(2, venue).bind(3, raceNo);
                if (!raceRow.step()) {
                    raceRow.done();
                    continue;
                }
                const int track = int(raceRow.integer(0));
                // What a row holds already is not written again, as the import's cursor skips it.
                const bool flagged = raceRow.isNull(1) || raceRow.integer(1) != 0;
                raceRow.done();
                if (flagged) raceFlag.exec(date, venue, raceNo);
                // The changed indices are collected first and written after the SELECT has ended,
                // so the rows being read are not modified under the running query.
                std::vector<std::array<sqlite3_int64, 2>> indices;
                runners.bind(1, date).bind(2, venue).bind(3, raceNo);
                while (runners.step()) {
                    // Same scale as in CloseRace: the stored weight times 100 against 5500, so a
                    // weight of 55 compares as equal.
                    const sqlite3_int64 value = core::ComputeTimeIndex(
                        track, int32_t(runners.integer(1)), baseTime, 5500, 100 * runners.real(2));
                    // A missing index is written even when the new value is 0, since a NULL column
                    // would otherwise read as 0 and look unchanged.
                    if (runners.isNull(3) || runners.integer(3) != value)
                        indices.push_back({runners.integer(0), value});
                }
                runners.done();
                for (const auto& [horse, value] : indices)
                    index.exec(value, date, venue, raceNo, horse);
            }
            return;
        }
        case FileKind::Probability:
            // Eleven items in three types: 0 to 3 are bytes, 4 to 8 whole numbers and 9 to 10
            // reals. Each goes to the place one above its index.
            table("確率本紙", 11,
                  {"条件区分", "頭数区分", "レース区分", "出目", "レース数", "単勝数", "連帯数",
                   "複勝数", "単勝率", "連帯率", "複勝率"},
                  [&](const import::MakerRecord& r, Raw& insert) {
                      bytes(r, insert, 4);
                      for (int i = 4; i < 9; ++i)
                          insert.bind(i + 1, int(r.whole(i, import::kInt32)));
                      for (int i = 9; i < 11; ++i) insert.bind(i + 1, double(r.single(i)));
                  });
            return;
        case FileKind::QuinellaPattern: {
            // Three keys and 50 pairs make the 103 items asked for below; the count and this list
            // have to change together.
            QStringList columns = {"条件区分", "頭数区分", "レース区分"};
            for (int n = 1; n <= 50; ++n)
                columns << QStringLiteral("出目%1").arg(n) << QStringLiteral("的中率%1").arg(n);
            table("馬連買目", 103, columns, [&](const import::MakerRecord& r, Raw& insert) {
                bytes(r, insert, 3);
                // Each pair is a text and a real. Pair 0 takes items 3 and 4 to places 4 and 5,
                // pair 49 takes items 101 and 102 to places 102 and 103.
                for (int n = 0; n < 50; ++n)
                    insert.bind(4 + 2 * n, r.text(3 + 2 * n))
                        .bind(5 + 2 * n, double(r.single(4 + 2 * n)));
            });
            return;
        }
        case FileKind::GridLayout:
            table("グリッド", 38,
                  QStringList{"一覧ID", "グリッド数"} +
                      NumberedNames(QStringLiteral("カラム"), 0, 35),
                  [&](const import::MakerRecord& r, Raw& insert) {
                      bytes(r, insert, 2);
                      // Items 2 to 37 belong to カラム0 to カラム35. One that is not a number stays
                      // unbound, so its column is NULL and not 0.
                      for (int n = 2; n < 38; ++n)
                          if (r.isNumber(n)) insert.bind(n + 1, int(r.whole(n, import::kInt32)));
                  });
            return;
        case FileKind::PaceTable:
            paceLike("展開", "脚質");
            return;
        case FileKind::PostPosition:
            paceLike("馬番順", "馬番");
            return;
        default:
            // For other kinds the file is read through item by item and nothing is written, so
            // only the reading counts towards the time.
            while (items.next()) {
            }
            return;
    }
}

}  // namespace

// The archives are taken in the order given, and later ones build on the rows of earlier ones.
// RaceDb, SystemDb and VotesDb must be open and outside a transaction. An exception leaves the
// current archive uncommitted, while those before it are already stored.
void ImportLimit(const QString& archiveFolder, const QStringList& names,
                 const QString& workFolder) {
    UnrecordedMessages messages;
    // Lives for the whole run, so statements, name codes and registered codes carry over from
    // archive to archive. It is destroyed on return, which lets the statements go before the
    // caller closes the databases.
    Statements statement;
    QDir().mkpath(workFolder);
    // One transaction on each file per archive, as the import's driver commits.
    const std::array<db::Database*, 3> files = {core::RaceDb.get(), core::SystemDb.get(),
                                                core::VotesDb.get()};
    for (const QString& name : names) {
        const archive::ExtractResult extracted =
            archive::extract(QDir(archiveFolder).filePath(name), workFolder);
        // IMMEDIATE takes the write lock at once instead of at the first write. The unpacking
        // comes before it, so no lock is held during that time.
        for (db::Database* file : files) Exec(*file, "BEGIN IMMEDIATE");
        // The order matters because later kinds look up rows of earlier ones, such as a runner's
        // result its race, and these are visible within the same open transaction.
        for (const QString& file : import::ReadingOrder(extracted.files)) {
            const QString path = QDir(workFolder).filePath(file);
            const FileKind kind = import::KindOfName(file);
            // A length of 0 is false and sends the file to the comma-item reader.
            if (const int length = RecordLength(kind)) {
                import::RecordFile records(path, length);
                while (const std::optional<QByteArray> record = records.next())
                    LimitRecord(kind, *record, messages, statement);
            } else {
                LimitMakerFile(kind, path, statement);
            }
            // The reader has gone out of scope by now, so the file is no longer held open by it.
            // Removing it keeps the work folder from growing with each archive.
            QFile::remove(path);
        }
        // Three separate commits in reverse order, so the race file is last; they are not atomic
        // together, and a failure between them leaves the earlier ones in force.
        for (auto file = files.rbegin(); file != files.rend(); ++file) Exec(**file, "COMMIT");
    }
}

}  // namespace ta::bench
