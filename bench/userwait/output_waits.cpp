// The output screen's two long commands: a race day's prediction sheets printed to PDF (the
// print run, pagination, the PDF) and a month exported as text, each beside its bare work.
// As each command reads in one snapshot a file, so does its bare work, computing nothing: the
// print's rows and names read as the sheets take them, each once (BarePrintReads), its rows
// written as the run left them and its pages drawn plainly; the export's rows and names read
// by the fields the text shows, each once (BareExportReads), and the text file's bytes
// written. Both files are written whole, as every file the user asks for is: beside their
// place, flushed to the disk, then renamed.

#include "user_waits.h"

#include "bare_pdf.h"
#include "bare_rows.h"

#include "analysis/history/history_loader.h"
#include "analysis/jockey_rate.h"
#include "analysis/ranks.h"
#include "core/context/context.h"
#include "core/context/read_snapshot.h"
#include "core/convert/dates.h"
#include "core/lookup/name_lookups.h"
#include "core/state/state.h"
#include "output/export/text_export.h"
#include "output/print/print_run.h"
#include "platform/db/database.h"
#include "platform/files/whole_file.h"
#include "platform/report/paginator.h"
#include "platform/report/report_fonts.h"
#include "platform/report/report_render.h"
#include "platform/ui/scripted_messages.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace ta::userwait {

namespace {

using namespace output;

PrintRunInput DayInput(int32_t date) {
    PrintRunInput in;
    in.selection.nen = QString::number(date / 10000);
    in.selection.tuki = QString::number(date / 100 % 100);
    in.selection.hi = QString::number(date % 100);
    in.selection.recommendedOnly = false;
    in.firstStartShare = QStringLiteral("100");
    in.byVenueAndRace = true;
    in.sheet.allPoints = 1;
    in.sheet.printFormat = QStringLiteral("標準型");
    in.sheet.buyingChoice = QStringLiteral("全て出力");
    in.sheet.indexChoice = QStringLiteral("総合指数");
    in.sheet.indexSource = QStringLiteral("TFM指数");
    return in;
}

// 印刷 and the preview's print to a PDF: the run, its pages, the file.
std::vector<report::Page> PrintDay(const PrintRunInput& input, const QString& pdf,
                                   ui::Messages& messages) {
    const PrintRunResult run = RunPrint(
        input, [](const QString& name) { return core::VenueCodeFromName(name).toInt(); }, messages);
    if (run.refusal) throw std::runtime_error(run.refusal->message.toStdString());
    const report::FontMeasure measure;
    std::vector<report::Page> pages = report::Paginate(SheetLayout(*run.report), run.feed, measure);
    if (!report::WritePdf(pages, pdf, SheetReportName(*run.report)).ok)
        throw std::runtime_error("the PDF is not written");
    return pages;
}

using Row = QVariantList;
struct SheetRows {
    Row sheet;
    std::vector<Row> runners;
};

QString KeyOf(const db::Statement& q) {
    return q.value(QStringLiteral("日付")).toString() + u'/' +
           q.value(QStringLiteral("場名")).toString() + u'/' +
           q.value(QStringLiteral("レースNO")).toString();
}

Row RowOf(const db::Statement& q) {
    Row row;
    for (int f = 0; f < q.columnCount(); ++f) row << q.value(f);
    return row;
}

// The print tables' rows as the run left them, by race in the order it added them.
std::vector<SheetRows> PrintedRows() {
    auto print = core::DefaultWorkspace.open(core::DbFile::Print);
    std::vector<SheetRows> races;
    QHash<QString, size_t> byKey;
    for (auto q = print->query(QStringLiteral("SELECT * FROM \"予想紙\" ORDER BY rowid"));
         q.next();) {
        byKey.insert(KeyOf(q), races.size());
        races.push_back({RowOf(q), {}});
    }
    for (auto q = print->query(QStringLiteral("SELECT * FROM \"出走馬\" ORDER BY rowid"));
         q.next();)
        if (const auto found = byKey.find(KeyOf(q)); found != byKey.end())
            races[*found].runners.push_back(RowOf(q));
    return races;
}

QString InsertSql(const QString& table, qsizetype columns) {
    QStringList marks(columns, QStringLiteral("?"));
    return QStringLiteral("INSERT INTO ") + db::Database::quoted(table) +
           QStringLiteral(" VALUES (") + marks.join(u',') + u')';
}

class FixedAnswers : public SaveQuestions {
public:
    explicit FixedAnswers(QString path) : m_path(std::move(path)) {}
    QString fileName(int, const QString&) override { return m_path; }
    int fileExists() override { return 1; }  // 上書き

private:
    QString m_path;
};

// Every item of both records and of the past-run blocks, comma-separated, with the rule
// and a blank line between races.
TextExportSettings EveryItem() {
    OutputOptions o;
    o.header.fill(true);
    o.detail.fill(true);
    o.pastRun.fill(true);
    o.headerSeparator = o.detailSeparator = QStringLiteral("カンマ");
    o.ruleLine = true;
    o.ruleLength = QStringLiteral("80");
    o.blankLines = QStringLiteral("1");
    o.heading = QStringLiteral("出馬表");
    o.firstStartShare = QStringLiteral("100");
    return TextSettingsFromOptions(o, true, core::SystemKind);
}

// What a month's text reads, once: of each race its 出馬表 row and 競走成績まとめ row by the
// fields the text shows, its runners' rows in one read and each one's earlier runs (by the
// history load's columns; none for a runner that did not start), the horse's row by the
// fields the text shows; each name the text shows (jockeys, trainers, sires, dams, owners,
// breeders, the rival of each earlier run) read by its one column once over the month, as the
// export keeps them; the rates the records show (確率本紙, the ranks a race's runners can
// hold of its kind, size and class, in one read); and the jockeys' win rates that the jockey-change
// arrow weighs (騎手確率ワーク, this race's jockey and the last run's, of a runner whose jockey
// changed). Left out: the code tables' few dozen names, and the rates the history load works out
// for numbers the text does not show.
class BareExportReads {
public:
    long long read(const Race& r) {
        using Names = BareNames;
        auto card = core::RaceDb->query(kCardSql, {r.date, r.venue, r.raceNo});
        if (!card.next()) return 0;
        long long n = ReadColumns(card);
        const int runners = std::clamp(card.value(0).toInt(), 0, kMaxRunners);
        const int kind = card.value(3).toInt(), condition = card.value(5).toInt(),
                  sizeClass = card.value(10).toInt();
        auto summary = core::SystemDb->query(summarySql(runners), {r.date, r.venue, r.raceNo});
        if (summary.next()) {
            n += ReadColumns(summary);
            n += readRates(analysis::RaceCategory(kind, condition), sizeClass,
                           summary.value(1).toInt(), runners);
        }
        std::vector<std::tuple<QVariant, bool, int>> horses;  // whether it started, its jockey
        n += ReadRunnerRows(r, runners, [&](const db::Statement& own) {
            n += m_names.read(Names::Jockey, own.value(RunColumn::jockey)) +
                 m_names.read(Names::Trainer, own.value(RunColumn::trainer));
            const int abnormality = own.value(RunColumn::abnormality).toInt();
            horses.emplace_back(own.value(RunColumn::horse), abnormality < 1 || abnormality > 3,
                                own.value(RunColumn::jockey).toInt());
        });
        for (const auto& [horse, started, jockey] : horses) {
            // The history of a runner that did not start is not read.
            if (started) {
                bool last = true;
                n += ReadEarlierRuns(horse, r.date, [&](const db::Statement& earlier) {
                    const bool won = earlier.value(RunColumn::finish).toInt() == 1;
                    n += m_names.read(Names::Jockey, earlier.value(RunColumn::jockey)) +
                         m_names.read(Names::Horse,
                                      earlier.value(won ? RunColumn::second : RunColumn::winner));
                    const int before = earlier.value(RunColumn::jockey).toInt();
                    if (std::exchange(last, false) && jockey != 0 && before != 0 &&
                        before != jockey)
                        n += jockeyRate(jockey, r.date) +
                             jockeyRate(before, earlier.value(RunColumn::date).toInt());
                });
            }
            auto row = core::RaceDb->query(HorseRowSql(), {horse});
            if (!row.next()) continue;
            n += ReadColumns(row);
            n += m_names.read(Names::Owner, row.value(HorseColumn::owner)) +
                 m_names.read(Names::Breeder, row.value(HorseColumn::breeder)) +
                 m_names.read(Names::Sire, row.value(HorseColumn::sire)) +
                 m_names.read(Names::Dam, row.value(HorseColumn::dam)) +
                 m_names.read(Names::Sire, row.value(HorseColumn::damSire));
        }
        return n;
    }

private:
    static constexpr int kMaxRunners = 18;

    const QString& summarySql(int runners) {
        QString& sql = m_summarySql[size_t(runners)];
        if (sql.isEmpty()) {
            QStringList columns = Quoted({u"対象区分1", u"本紙_レース区分"});
            for (const char16_t* index :
                 {u"調整指数", u"人気指数", u"本紙指数", u"穴指数", u"展開指数"})
                for (int h = 1; h <= runners; ++h)
                    columns << db::Database::quoted(QString::fromUtf16(index) + QString::number(h));
            sql = RaceRowSql(u"競走成績まとめ", u"レースＮＯ", columns);
        }
        return sql;
    }

    // The rates of ranks 1..runners of the race's kind, size and class, each rank once over the
    // month: a runner's rank is at most the runners' count.
    long long readRates(int category, int sizeClass, int raceClass, int runners) {
        int& read = m_ratesRead[{category, sizeClass, raceClass}];
        if (runners <= read) return 0;
        static const QString sql = QStringLiteral(
            "SELECT \"単勝率\", \"連帯率\", \"複勝率\" FROM \"確率本紙\" WHERE \"条件区分\" = ?1 "
            "AND \"頭数区分\" = ?2 AND \"レース区分\" = ?3 AND \"出目\" BETWEEN ?4 AND ?5");
        long long n = 0;
        for (auto q =
                 core::SystemDb->query(sql, {category, sizeClass, raceClass, read + 1, runners});
             q.next();)
            n += ReadColumns(q);
        read = runners;
        return n;
    }

    // The rate of the jockey on the rate day of `date`, as the work table keeps it.
    long long jockeyRate(int jockey, int32_t date) {
        const int32_t day = core::YmdFromDate(analysis::RateDay(core::DateFromYmd(date)));
        if (!m_jockeyRates.insert({jockey, day}).second) return 0;
        static const QString sql = QStringLiteral(
            "SELECT \"勝率\" FROM \"騎手確率ワーク\" WHERE \"騎手コード\" = ?1 AND \"日付\" = ?2 "
            "ORDER BY rowid LIMIT 1");
        auto q = core::SystemDb->query(sql, {jockey, day});
        return q.next() ? ReadColumns(q) : 0;
    }

    const QString kCardSql = RaceRowSql(
        u"出馬表", u"レースＮＯ",
        Quoted({u"出走頭数", u"グレード", u"特別競走名", u"競走種別", u"競走記号", u"競走条件",
                u"重量種別", u"トラック", u"距離", u"発走時刻", u"頭数区分"}));
    BareNames m_names{false};
    std::array<QString, kMaxRunners + 1> m_summarySql;
    std::map<std::array<int, 3>, int> m_ratesRead;  // the highest rank read of each
    std::set<std::pair<int, int32_t>> m_jockeyRates;
};

// What a race's sheet reads, once: its 出馬表, summary and 票数1 rows as the sheet seeks them
// (through the cursors), each runner's JRDB row, the runners' rows in one read and each one's
// earlier runs (by the history load's columns; none for a runner that did not start), the
// horse's row by the fields the sheets take, and the names of the jockeys, trainers and coat
// colours by their one column, once over the day. Left out: the names the earlier runs and
// the full formats' pedigrees show, and the code tables'.
class BarePrintReads {
public:
    long long read(const Race& r) {
        using Names = BareNames;
        long long n = ReadCursorRow(*core::RaceCardTable, {r.date, r.venue, r.raceNo});
        if (n == 0) return 0;
        const int runners = core::RaceCardTable->value(QStringLiteral("出走頭数")).toInt();
        n += ReadCursorRow(*core::ResultSummaryTable, {r.date, r.venue, r.raceNo}) +
             ReadCursorRow(*core::Votes1Table, {r.date, r.venue, r.raceNo});
        std::vector<std::pair<QVariant, bool>> horses;  // and whether it started
        n += ReadRunnerRows(r, runners, [&](const db::Statement& own) {
            n += m_names.read(Names::Jockey, own.value(RunColumn::jockey));
            const int abnormality = own.value(RunColumn::abnormality).toInt();
            horses.emplace_back(own.value(RunColumn::horse), abnormality < 1 || abnormality > 3);
        });
        for (const auto& [horse, started] : horses) {
            if (started) n += ReadEarlierRuns(horse, r.date, [](const db::Statement&) {});
            auto row = core::RaceDb->query(HorseRowSql(), {horse});
            if (!row.next()) continue;
            n += ReadColumns(row);
            n += m_names.read(Names::Coat, row.value(HorseColumn::coat)) +
                 m_names.read(Names::Trainer, row.value(HorseColumn::trainer));
        }
        for (int h = 1; h <= runners; ++h)
            n += ReadCursorRow(*core::ExpertPaperTable, {r.date, r.venue, r.raceNo, h});
        return n;
    }

private:
    BareNames m_names{true};
};

}  // namespace

UserWait DayPrint(int32_t date, const QString& folder) {
    auto messages = std::make_shared<ui::ScriptedMessages>();
    const PrintRunInput input = DayInput(date);
    const QString pdf = folder + QStringLiteral("/YOSOUSI2.pdf");
    // The first run also compacts the print database, once per run of the program.
    auto pages = std::make_shared<std::vector<report::Page>>(PrintDay(input, pdf, *messages));
    if (!messages->texts().isEmpty())
        throw std::runtime_error("the print run said: " +
                                 messages->texts().join(u'/').toStdString());
    auto rows = std::make_shared<std::vector<SheetRows>>(PrintedRows());
    const std::vector<Race> races = RacesOn(date);
    if (rows->size() != races.size())
        throw std::runtime_error("the day's sheets are not all built");
    const QString barePdf = folder + QStringLiteral("/bare.pdf");
    auto bare = [races, rows, pages, barePdf] {
        auto print = core::DefaultWorkspace.open(core::DbFile::Print);
        print->exec(QStringLiteral("DELETE FROM \"予想紙\""));
        print->exec(QStringLiteral("DELETE FROM \"出走馬\""));
        const core::ReadSnapshot reads;
        long long n = 0;
        BarePrintReads day;
        for (size_t i = 0; i < races.size(); ++i) {
            n += day.read(races[i]);
            const SheetRows& built = (*rows)[i];
            db::Transaction t(*print);
            for (const Row& runner : built.runners)
                print->exec(InsertSql(QStringLiteral("出走馬"), runner.size()), runner);
            print->exec(InsertSql(QStringLiteral("予想紙"), built.sheet.size()), built.sheet);
            t.commit();
        }
        bench::BarePdfWrite(*pages, barePdf);
        return n;
    };
    return {QStringLiteral("race day printed to PDF"),
            QStringLiteral("%1 races, %2 pages").arg(races.size()).arg(pages->size()),
            [input, pdf, messages] { return (long long)PrintDay(input, pdf, *messages).size(); },
            bare};
}

UserWait MonthExport(int32_t first, int32_t last, const QString& folder) {
    auto messages = std::make_shared<ui::ScriptedMessages>();
    const QString path = folder + QStringLiteral("/テキスト.TXT");
    auto questions = std::make_shared<FixedAnswers>(path);
    const SqlCondition month{QStringLiteral("\"出馬表\".\"日付\" BETWEEN ? AND ?"), {first, last}};
    const TextExportSettings settings = EveryItem();
    auto run = [month, settings, questions, messages, path] {
        const TextExportOutcome done = ExportRaceText(
            *core::RaceDb, month, settings, QStringLiteral("テキスト.TXT"), *questions, *messages);
        if (done.refusal) throw std::runtime_error(done.refusal->message.toStdString());
        return (long long)QFile(path).size();
    };
    run();
    if (!messages->texts().isEmpty())
        throw std::runtime_error("the export said: " + messages->texts().join(u'/').toStdString());
    QFile written(path);
    if (!written.open(QIODevice::ReadOnly)) throw std::runtime_error("no text file");
    const QByteArray bytes = written.readAll();
    const int races = int(SelectTextRaces(*core::RaceDb, month, settings).size());
    const QString barePath = folder + QStringLiteral("/bare.txt");
    auto bare = [first, last, bytes, barePath] {
        const core::ReadSnapshot reads;
        long long n = 0;
        auto q = core::RaceDb->query(
            QStringLiteral("SELECT \"日付\", \"場コード\", \"レースＮＯ\" FROM \"出馬表\" WHERE "
                           "\"日付\" BETWEEN ? AND ? AND \"場コード\" < 11 ORDER BY \"日付\", "
                           "\"場コード\", \"レースＮＯ\""),
            {first, last});
        std::vector<Race> races;
        while (q.next())
            races.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()});
        BareExportReads month;
        for (const Race& r : races) n += month.read(r);
        // Written as every file the user asks for is: whole, flushed, then renamed.
        if (!files::WriteWholeFile(barePath, bytes, files::Placing::Replace)) n += bytes.size();
        return n;
    };
    return {QStringLiteral("month exported as text"),
            QStringLiteral("%1 races, %2 KB").arg(races).arg(bytes.size() / 1024), run, bare};
}

}  // namespace ta::userwait
