#include "season_limits.h"

#include "raw_statement.h"

#include "core/context/context.h"
#include "import/file_kinds.h"
#include "import/item_stream.h"
#include "import/readers/card_race_record.h"
#include "import/readers/card_runner_record.h"
#include "import/readers/horse_master_record.h"
#include "import/readers/jrdb_index.h"
#include "import/readers/person_master_record.h"
#include "import/readers/pool_odds_record.h"
#include "import/readers/results_race_record.h"
#include "import/readers/results_runner_record.h"
#include "import/readers/service_fields.h"
#include "import/record_file.h"
#include "platform/archive/archive.h"
#include "platform/db/database.h"
#include "platform/text/text.h"
#include "platform/ui/scripted_messages.h"

#include <QDir>
#include <QFile>
#include <map>
#include <memory>
#include <vector>

namespace ta::bench {
namespace {

using import::FileKind;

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

QString Update(const QString& table, const QStringList& columns, const QStringList& key) {
    QStringList sets, where;
    for (const QString& c : columns) sets << db::Database::quoted(c) + QStringLiteral(" = ?");
    for (const QString& c : key) where << db::Database::quoted(c) + QStringLiteral(" = ?");
    return QStringLiteral("UPDATE ") + db::Database::quoted(table) + QStringLiteral(" SET ") +
           sets.join(u',') + QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
}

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

// The floor's statements, each prepared once on its file's own handle. The ones used per
// record are found by a small number of their own, their text built only the first time.
class Statements {
public:
    Raw& operator()(db::Database& file, const QString& sql) {
        std::unique_ptr<Raw>& slot = m_prepared[{file.handle(), sql}];
        if (!slot) slot = std::make_unique<Raw>(file.handle(), sql);
        return *slot;
    }
    template <class MakeSql>
    Raw& byNumber(db::Database& file, int number, MakeSql makeSql) {
        std::unique_ptr<Raw>& slot = m_numbered[number];
        if (!slot) slot = std::make_unique<Raw>(file.handle(), makeSql());
        return *slot;
    }

private:
    std::map<std::pair<sqlite3*, QString>, std::unique_ptr<Raw>> m_prepared;
    std::map<int, std::unique_ptr<Raw>> m_numbered;
};

// The numbers of the per-record statements; the pool tables add their column count.
enum Numbered : int {
    kJockeyInsert = 1,
    kTrainerInsert,
    kHorseSeek,
    kJrdbRaceSeek,
    kJrdbKybInsert,
    kJrdbKycInsert,
    kWinPoolInsert = 10000,
    kQuinellaPoolInsert = 20000,
};

void Exec(db::Database& file, const char* sql) {
    if (sqlite3_exec(file.handle(), sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(file.handle()));
}

void LimitRecord(FileKind kind, const QByteArray& bytes, ui::Messages& messages,
                 Statements& statement) {
    db::Database& race = *core::RaceDb;
    switch (kind) {
        case FileKind::RaceCard: {
            const auto row = import::RaceCardRowFrom(*import::DecodeRaceCardRace(bytes), messages);
            if (!row) return;
            static const QString sql =
                Insert(QStringLiteral("出馬表"),
                       {"日付",     "場コード",   "レースＮＯ", "更新フラグ", "年",
                        "月",       "出走頭数",   "回次",       "日次",       "コース",
                        "トラック", "競走種別",   "競走記号",   "競走条件",   "重量種別",
                        "距離",     "特別競走名", "グレード",   "発走時刻",   "頭数区分"});
            statement(race, sql).exec(
                row->date, row->venue, row->raceNo, 0, row->year, row->month, row->runners,
                row->meeting, row->day, row->course, row->track, row->raceType, row->raceSymbol,
                row->condition, row->weightRule, row->distance, row->specialName, row->grade,
                row->startTime, import::FieldSizeClass(row->runners.value_or(0)));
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
            // Every field the import stores of the three workouts.
            static const QString training = Insert(
                QStringLiteral("調教状態"),
                {"年月日",   "場コード", "レースNO", "馬番",           "調教番号", "調教騎乗者",
                 "調教日付", "場所",     "コース",   "馬場",           "８Ｆ",     "７Ｆ",
                 "６Ｆ",     "５Ｆ",     "４Ｆ",     "３Ｆ",           "１Ｆ",     "回った位置",
                 "脚色",     "調教矢印", "調教例外", "調教併せフラグ", "調教併せ"});
            for (int n = 1; n <= 3; ++n) {
                const import::TrainingRow& t = row->training[size_t(n - 1)];
                Raw& insert = statement(*core::SystemDb, training);
                insert.bind(1, row->date)
                    .bind(2, row->venue)
                    .bind(3, row->raceNo)
                    .bind(4, row->horseNo)
                    .bind(5, n)
                    .bind(6, t.rider)
                    .bind(7, t.date)
                    .bind(8, t.place)
                    .bind(9, t.course)
                    .bind(10, t.going);
                for (size_t f = 0; f < t.furlongs.size(); ++f)
                    insert.bind(11 + int(f), t.furlongs[f]);
                insert.bind(18, t.position)
                    .bind(19, t.wayOfGoing)
                    .bind(20, t.trend)
                    .bind(21, t.remark);
                if (n == 1) insert.bind(22, row->partnerFlag).bind(23, row->partnerText);
                insert.run();
            }
            return;
        }
        case FileKind::RaceResults: {
            const auto record = import::DecodeResultRace(bytes);
            const auto card = import::RaceCardRowFrom(record->card, messages);
            if (!card) return;
            QStringList columns;
            std::vector<QVariant> values;
            for (const auto& set : {import::PayoutColumns(*record), import::LapColumns(*record),
                                    import::PrizeColumns(*record)})
                for (const auto& [column, value] : set) {
                    columns << column;
                    values.push_back(value);
                }
            Raw& update = statement(race, Update(QStringLiteral("出馬表"), columns,
                                                 {"日付", "場コード", "レースＮＯ"}));
            int place = 0;
            for (const QVariant& value : values) update.bind(++place, value);
            update.bind(place + 1, card->date)
                .bind(place + 2, card->venue)
                .bind(place + 3, card->raceNo);
            update.run();
            return;
        }
        case FileKind::RunnerResults: {
            const auto record = import::DecodeResultRunner(bytes);
            const auto key = import::RunnerKeyFrom(*record, messages);
            if (!key) return;
            const import::ResultRunnerRow row = import::ResultRunnerRowFrom(*record, messages);
            static const QString sql =
                Update(QStringLiteral("競走成績"),
                       {"入線着順", "確定着順", "異常区分コード", "タイム", "着差コード", "馬体重",
                        "増減", "単勝人気", "単勝オッズ", "３ハロン", "前３ハロン", "本紙"},
                       {"日付", "場コード", "レースＮＯ", "馬番"});
            statement(race, sql).exec(
                row.arrival, row.officialPlacing, row.abnormal, row.time, row.marginCode,
                row.bodyWeight, row.weightChange, row.popularity, row.odds, row.lastFurlongs,
                row.firstFurlongs, row.mainMark, key->date, key->venue, key->raceNo, key->horseNo);
            static const QString training = Insert(
                QStringLiteral("調教状態"), {"年月日", "場コード", "レースNO", "馬番", "調教番号"});
            statement(*core::SystemDb, training)
                .exec(key->date, key->venue, key->raceNo, key->horseNo, 1);
            return;
        }
        case FileKind::FinalOdds:
        case FileKind::InterimOdds: {
            const auto rows = import::OddsRowsFrom(*import::DecodeOddsRecord(bytes), messages);
            if (!rows) return;
            const int total = kind == FileKind::FinalOdds ? 1 : 0;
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
            statement
                .byNumber(race, jockey ? kJockeyInsert : kTrainerInsert,
                          [&] {
                              const QString table =
                                  jockey ? QStringLiteral("騎手") : QStringLiteral("調教師");
                              return Insert(
                                  table,
                                  {table + QStringLiteral("コード"), table + QStringLiteral("名"),
                                   QStringLiteral("カタカナ"), QStringLiteral("生年月日"),
                                   QStringLiteral("初免許年"), QStringLiteral("東西コード")});
                          })
                .exec(row->code, row->name, row->reading, row->birthDate, row->licenceYear,
                      row->eastWest);
            return;
        }
        case FileKind::HorseMaster: {
            const auto row = import::HorseRowFrom(*import::DecodeHorseMaster(bytes));
            if (!row) return;
            static const QString sql = Insert(
                QStringLiteral("競走馬"),
                {"馬コード", "馬名", "調教師コード", "品種コード", "性別コード", "毛色コード"});
            statement(race, sql).exec(row->code, row->name, row->trainer, row->breed, row->sex,
                                      row->coat);
            return;
        }
        case FileKind::JrdbKyb:
        case FileKind::JrdbKyc: {
            if (!import::FieldNumber(text::field(bytes, 0, 2), import::kByte)) return;
            const auto key = import::JrdbKeyOf(bytes);
            const auto horseNo = import::FieldNumber(text::field(bytes, 8, 2), import::kInt16);
            if (!key || !horseNo) return;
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
            const auto values = import::JrdbColumnValues(bytes, kind == FileKind::JrdbKyc);
            // The columns of a kind are always the same ones.
            Raw& insert = statement.byNumber(
                race, kind == FileKind::JrdbKyc ? kJrdbKycInsert : kJrdbKybInsert, [&] {
                    QStringList columns = {"日付", "場コード", "レースNO", "馬番"};
                    for (const auto& [field, value] : values) columns << field.name().toString();
                    return Insert(QStringLiteral("専門誌"), columns);
                });
            insert.bind(1, date).bind(2, venue).bind(3, raceNo).bind(4, sqlite3_int64(*horseNo));
            int place = 4;
            for (const auto& [name, value] : values) insert.bind(++place, value);
            insert.run();
            return;
        }
        default:
            return;
    }
}

}  // namespace

void ImportLimit(const QString& archiveFolder, const QStringList& names,
                 const QString& workFolder) {
    ui::ScriptedMessages messages;
    Statements statement;
    QDir().mkpath(workFolder);
    for (const QString& name : names) {
        const archive::ExtractResult extracted =
            archive::extract(QDir(archiveFolder).filePath(name), workFolder);
        for (const QString& file : import::ReadingOrder(extracted.files)) {
            const QString path = QDir(workFolder).filePath(file);
            const FileKind kind = import::KindOfName(file);
            if (const int length = RecordLength(kind)) {
                for (db::Database* file :
                     {core::RaceDb.get(), core::SystemDb.get(), core::VotesDb.get()})
                    Exec(*file, "BEGIN IMMEDIATE");
                import::RecordFile records(path, length);
                while (const std::optional<QByteArray> record = records.next())
                    LimitRecord(kind, *record, messages, statement);
                for (db::Database* file :
                     {core::VotesDb.get(), core::SystemDb.get(), core::RaceDb.get()})
                    Exec(*file, "COMMIT");
            } else {
                import::ItemStream items = import::ItemStream::fromFile(path);
                while (items.next()) {
                }
            }
            QFile::remove(path);
        }
    }
}

}  // namespace ta::bench
