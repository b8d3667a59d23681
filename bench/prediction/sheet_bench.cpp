// The prediction sheets of one generated race day of 36 races built into the print
// database, against the bare work on the same rows in the same run: each race's card,
// summary and odds rows, each runner's result row with its ten earlier runs and race rows,
// its horse and JRDB rows, and the inserts of the rows the builder wrote. Prints the ratio.
//   sheet_bench [repeats]

#include "bare_reads.h"

#include "analysis/history/history_loader.h"
#include "season_archives.h"
#include "season_run.h"

#include "core/context/context.h"
#include "core/schema/schema.h"
#include "output/print/sheet_builder.h"
#include "platform/db/database.h"
#include "platform/ui/scripted_messages.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

namespace {

using namespace ta;

// Identifies one race of the day and says how many horse numbers it has. Build passes on the key
// alone; Bare also counts horse numbers from 1 up to runners, so a wrong count there changes the
// number of reads and inserts.
struct Race {
    int32_t date;
    int venue, raceNo, runners;
};

// Takes the races of the latest date in the card table, leaving out the earlier days that only
// supply history. An empty table gives a null maximum, which becomes day 0 and so an empty list.
std::vector<Race> DayRaces() {
    std::vector<Race> races;
    const int32_t day =
        core::RaceDb->scalar(QStringLiteral("SELECT MAX(\"日付\") FROM \"出馬表\"")).toInt();
    auto q = core::RaceDb->query(
        QStringLiteral("SELECT \"日付\", \"場コード\", \"レースＮＯ\", \"出走頭数\" "
                       "FROM \"出馬表\" WHERE \"日付\" = ?"),
        {day});
    while (q.next())
        races.push_back(
            {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt()});
    return races;
}

// The schema is made straight after the file, since Empty, Build and Bare all expect both sheet
// tables to be there.
void OpenPrint(db::Database& print, const QString& path) {
    print.open(path, QString(), db::OpenMode::ReadWrite, {.create = true});
    print.createSchema(core::schema::PrintSchema());
}

// Bare inserts the saved rows unchanged, so rows left from an earlier pass would be doubled or
// clash with a key. Both sides therefore start from empty tables.
void Empty(db::Database& print) {
    print.exec(QStringLiteral("DELETE FROM \"出走馬\""));
    print.exec(QStringLiteral("DELETE FROM \"予想紙\""));
}

// Builds one sheet per race, with the same settings for each. The settings decide what the builder
// does, while the statements in Bare are fixed, so a change here can shift the ratio without any
// change in speed.
void Build(db::Database& print, const std::vector<Race>& races, ui::Messages& messages) {
    for (const Race& r : races) {
        output::SheetArguments a;
        a.pastRunCount = 3;
        a.raceDate = r.date;
        a.venueCode = r.venue;
        a.raceNo = r.raceNo;
        a.allPoints = 1;
        a.printFormat = QStringLiteral("標準型");
        a.buyingChoice = QStringLiteral("全て出力");
        a.indexChoice = QStringLiteral("総合指数");
        a.indexSource = QStringLiteral("TFM指数");
        output::BuildPredictionSheet(a, print, messages);
    }
}

// Fetches every column of every row; DoNotOptimize keeps the compiler from dropping values that
// nothing uses.
void ReadAll(db::Statement& q) {
    while (q.next())
        for (int f = 0; f < q.columnCount(); ++f) benchmark::DoNotOptimize(q.value(f));
}

// Copies a table into memory with the values in the table's own column order, which is the order
// InsertSql relies on.
std::vector<QVariantList> Rows(db::Database& print, const QString& table) {
    std::vector<QVariantList> rows;
    auto q = print.query(QStringLiteral("SELECT * FROM ") + db::Database::quoted(table));
    while (q.next()) {
        QVariantList row;
        for (int f = 0; f < q.columnCount(); ++f) row << q.value(f);
        rows.push_back(row);
    }
    return rows;
}

// Names no columns, so the bound values must cover the whole table in its column order: three
// columns give VALUES (?,?,?).
QString InsertSql(const QString& table, int columns) {
    QStringList marks;
    for (int i = 0; i < columns; ++i) marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO ") + db::Database::quoted(table) +
           QStringLiteral(" VALUES (") + marks.join(u',') + u')';
}

// The reads and inserts the builder cannot do without, and nothing computed.
void Bare(db::Database& print, const std::vector<Race>& races,
          const std::vector<QVariantList>& sheets, const std::vector<QVariantList>& runners) {
    // Made on the first call and kept for the later repeats, so its setup is paid once, inside the
    // first timed pass.
    static const bench::BareRunReads reads(analysis::RunColumnsSql());
    const QString horseCode = QStringLiteral("馬コード");
    // Positions in the saved rows, carried on from race to race. Rows are dealt out in stored
    // order and not looked up by race: after a first race of 16 runners, the second begins at
    // runner row 16.
    size_t sheet = 0, runner = 0;
    for (const Race& r : races) {
        // The order date, venue, race number must match the placeholders of the three statements
        // that share this key.
        const QVariantList key{r.date, r.venue, r.raceNo};
        auto card =
            core::RaceDb->query(QStringLiteral("SELECT * FROM \"出馬表\" WHERE \"日付\" = ? AND "
                                               "\"場コード\" = ? AND \"レースＮＯ\" = ?"),
                                key);
        ReadAll(card);
        auto summary =
            core::SystemDb->query(QStringLiteral("SELECT * FROM \"競走成績まとめ\" WHERE \"日付\" "
                                                 "= ? AND \"場コード\" = ? AND \"レースＮＯ\" = ?"),
                                  key);
        ReadAll(summary);
        auto votes =
            core::VotesDb->query(QStringLiteral("SELECT * FROM \"票数1\" WHERE \"日付\" = ? AND "
                                                "\"場コード\" = ? AND \"レースNO\" = ?"),
                                 key);
        ReadAll(votes);
        // One transaction per race: its runner rows and its sheet row are committed together, so
        // the cost of a commit is paid once per race and not once per row.
        db::Transaction t(print);
        for (int h = 1; h <= r.runners; ++h) {
            reads.read(r.date, r.venue, r.raceNo, h, horseCode);
            auto horse = core::RaceDb->query(
                QStringLiteral("SELECT h.* FROM \"競走馬\" AS h JOIN \"競走成績\" AS r ON "
                               "r.\"馬コード\" = h.\"馬コード\" WHERE r.\"日付\" = ? AND "
                               "r.\"場コード\" = ? AND r.\"レースＮＯ\" = ? AND r.\"馬番\" = ?"),
                {r.date, r.venue, r.raceNo, h});
            ReadAll(horse);
            auto expert = core::RaceDb->query(
                QStringLiteral("SELECT * FROM \"専門誌\" WHERE \"日付\" = ? AND \"場コード\" = ? "
                               "AND \"レースNO\" = ? AND \"馬番\" = ?"),
                {r.date, r.venue, r.raceNo, h});
            ReadAll(expert);
            // When the saved rows run out, the reads go on and only the inserts stop.
            if (runner < runners.size()) {
                const QVariantList& row = runners[runner++];
                print.exec(InsertSql(QStringLiteral("出走馬"), static_cast<int>(row.size())), row);
            }
        }
        if (sheet < sheets.size()) {
            const QVariantList& row = sheets[sheet++];
            print.exec(InsertSql(QStringLiteral("予想紙"), static_cast<int>(row.size())), row);
        }
        t.commit();
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Without an argument there are 5 repeats. Text that is not a number gives 0 from atoi and is
    // raised to 1, which also keeps the later divisions by repeats away from zero.
    const int repeats = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    // Declared before the data folder and the print database so that it is destroyed after them,
    // once their files are no longer in use.
    QTemporaryDir dir;
    const season::Season s = season::GenerateSeason({30, 5, 20240106});
    const QString down = dir.filePath(QStringLiteral("data/Down"));
    const QStringList names = season::WriteSeasonArchives(s, down);
    // The order matters: the archives are written, the folder is opened, the import fills it, and
    // only then can DayRaces find the races.
    season_run::OpenedDataFolder folder(dir.filePath(QStringLiteral("data")));
    ui::ScriptedMessages messages;
    season_run::ImportArchives(down, names, messages);
    const std::vector<Race> races = DayRaces();

    db::Database print;
    OpenPrint(print, dir.filePath(QStringLiteral("sheets.mdb")));
    Build(print, races, messages);  // warm-up, and the rows the bare inserts write
    // Both copies must be taken before the loop, whose first step deletes these rows.
    const auto sheets = Rows(print, QStringLiteral("予想紙"));
    const auto runners = Rows(print, QStringLiteral("出走馬"));

    double built = 0, bare = 0;
    for (int i = 0; i < repeats; ++i) {
        // Emptying stays off the clock on both sides: the timer starts after this call, and
        // restart() below discards the time of the second one.
        Empty(print);
        QElapsedTimer t;
        t.start();
        Build(print, races, messages);
        built += t.nsecsElapsed() / 1e6;
        Empty(print);
        t.restart();
        Bare(print, races, sheets, runners);
        bare += t.nsecsElapsed() / 1e6;
    }
    std::printf("prediction sheets of one day: %zu races, %zu runners, %d repeats\n", races.size(),
                runners.size(), repeats);
    std::printf("  builder      %9.1f ms per day\n", built / repeats);
    std::printf("  bare work    %9.1f ms per day\n", bare / repeats);
    // The sums can be divided directly, as both cover the same number of repeats: 900 ms against
    // 300 ms over 5 repeats prints 180.0, 60.0 and a ratio of 3.00.
    std::printf("  ratio        %9.2f x (aim <= 3)\n", bare > 0 ? built / bare : 0.0);
    return 0;
}
