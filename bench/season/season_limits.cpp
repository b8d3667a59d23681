#include "season_limits.h"

#include "core/context/context.h"
#include "import/file_kinds.h"
#include "import/item_stream.h"
#include "import/readers/card_race_record.h"
#include "import/readers/card_runner_record.h"
#include "import/readers/horse_master_record.h"
#include "import/readers/person_master_record.h"
#include "import/readers/pool_odds_record.h"
#include "import/readers/results_race_record.h"
#include "import/readers/results_runner_record.h"
#include "import/record_file.h"
#include "platform/archive/archive.h"
#include "platform/db/database.h"
#include "platform/ui/scripted_messages.h"

#include <QDir>
#include <QFile>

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

QVariant V(const std::optional<int>& v) {
    return v ? QVariant(*v) : QVariant();
}
QVariant V(const std::optional<int32_t>& v, int) {
    return v ? QVariant(*v) : QVariant();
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
        default:
            return 0;
    }
}

void LimitRecord(FileKind kind, const QByteArray& bytes, ui::Messages& messages) {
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
            race.exec(sql, {row->date,
                            row->venue,
                            row->raceNo,
                            0,
                            V(row->year),
                            row->month,
                            V(row->runners),
                            V(row->meeting),
                            V(row->day),
                            row->course,
                            row->track,
                            row->raceType,
                            row->raceSymbol,
                            row->condition,
                            row->weightRule,
                            V(row->distance),
                            row->specialName ? QVariant(*row->specialName) : QVariant(),
                            row->grade,
                            V(row->startTime),
                            import::FieldSizeClass(row->runners.value_or(0))});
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
            race.exec(sql, {row->date, row->venue, row->raceNo, row->horseNo, row->horseCode,
                            V(row->bracket), row->weight ? QVariant(*row->weight) : QVariant(),
                            V(row->jockeyCode, 0), V(row->trainerCode, 0), row->blinker,
                            V(row->apprentice), V(row->cardMark)});
            static const QString training = Insert(
                QStringLiteral("調教状態"), {"年月日", "場コード", "レースNO", "馬番", "調教番号"});
            for (int n = 1; n <= 3; ++n)
                core::SystemDb->exec(training,
                                     {row->date, row->venue, row->raceNo, row->horseNo, n});
            return;
        }
        case FileKind::RaceResults: {
            const auto record = import::DecodeResultRace(bytes);
            const auto card = import::RaceCardRowFrom(record->card, messages);
            if (!card) return;
            QStringList columns;
            QVariantList values;
            for (const auto& set : {import::PayoutColumns(*record), import::LapColumns(*record),
                                    import::PrizeColumns(*record)})
                for (const auto& [column, value] : set) {
                    columns << column;
                    values << value;
                }
            values << card->date << card->venue << card->raceNo;
            race.exec(Update(QStringLiteral("出馬表"), columns, {"日付", "場コード", "レースＮＯ"}),
                      values);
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
            race.exec(sql, {V(row.arrival), V(row.officialPlacing), row.abnormal, V(row.time, 0),
                            row.marginCode ? QVariant(*row.marginCode) : QVariant(),
                            V(row.bodyWeight), row.weightChange, V(row.popularity), V(row.odds, 0),
                            V(row.lastFurlongs), V(row.firstFurlongs), V(row.mainMark), key->date,
                            key->venue, key->raceNo, key->horseNo});
            static const QString training = Insert(
                QStringLiteral("調教状態"), {"年月日", "場コード", "レースNO", "馬番", "調教番号"});
            core::SystemDb->exec(training, {key->date, key->venue, key->raceNo, key->horseNo, 1});
            return;
        }
        case FileKind::FinalOdds:
        case FileKind::InterimOdds: {
            const auto rows = import::OddsRowsFrom(*import::DecodeOddsRecord(bytes), messages);
            if (!rows) return;
            QStringList c1 = {"日付", "場コード", "レースNO", "単勝票数合計"};
            QVariantList v1 = {rows->date, rows->venue, rows->raceNo,
                               kind == FileKind::FinalOdds ? 1 : 0};
            for (size_t n = 0; n < rows->win.size(); ++n) {
                c1 << QStringLiteral("単勝票数%1").arg(n + 1);
                v1 << rows->win[n];
            }
            for (size_t k = 0; k < rows->bracket.size(); ++k) {
                c1 << import::BracketFieldNames()[k];
                v1 << rows->bracket[k];
            }
            core::VotesDb->exec(Insert(QStringLiteral("票数1"), c1), v1);
            QStringList c3 = {"日付", "場コード", "レースNO", "馬番連勝票数合計"};
            QVariantList v3 = {rows->date, rows->venue, rows->raceNo,
                               kind == FileKind::FinalOdds ? 1 : 0};
            for (size_t k = 0; k < rows->quinella.size(); ++k) {
                c3 << import::QuinellaFieldNames()[k];
                v3 << rows->quinella[k];
            }
            core::VotesDb->exec(Insert(QStringLiteral("票数3"), c3), v3);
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
            const QString table = jockey ? QStringLiteral("騎手") : QStringLiteral("調教師");
            race.exec(Insert(table, {table + QStringLiteral("コード"), table + QStringLiteral("名"),
                                     QStringLiteral("カタカナ"), QStringLiteral("生年月日"),
                                     QStringLiteral("初免許年"), QStringLiteral("東西コード")}),
                      {row->code, row->name ? QVariant(*row->name) : QVariant(),
                       row->reading ? QVariant(*row->reading) : QVariant(), V(row->birthDate),
                       V(row->licenceYear), V(row->eastWest)});
            return;
        }
        case FileKind::HorseMaster: {
            const auto row = import::HorseRowFrom(*import::DecodeHorseMaster(bytes));
            if (!row) return;
            static const QString sql = Insert(
                QStringLiteral("競走馬"),
                {"馬コード", "馬名", "調教師コード", "品種コード", "性別コード", "毛色コード"});
            race.exec(sql, {row->code, row->name, V(row->trainer), V(row->breed), V(row->sex),
                            V(row->coat)});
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
    QDir().mkpath(workFolder);
    for (const QString& name : names) {
        const archive::ExtractResult extracted =
            archive::extract(QDir(archiveFolder).filePath(name), workFolder);
        for (const QString& file : import::ReadingOrder(extracted.files)) {
            const QString path = QDir(workFolder).filePath(file);
            const FileKind kind = import::KindOfName(file);
            if (const int length = RecordLength(kind)) {
                db::Transaction r(*core::RaceDb), s(*core::SystemDb), v(*core::VotesDb);
                import::RecordFile records(path, length);
                while (const std::optional<QByteArray> record = records.next())
                    LimitRecord(kind, *record, messages);
                v.commit();
                s.commit();
                r.commit();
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
