// The print run on a generated month: the sheets of every layout from the print database, read
// back from their PDF; the once-per-process compaction shared with the race card's print; the
// order of several days; the first-start threshold; a race not analysed; a failed compaction.
#include "output/print/print_run.h"

#include "season_archives.h"
#include "season_run.h"

#include "core/context/context.h"
#include "core/lookup/name_lookups.h"
#include "core/state/state.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/report/paginator.h"
#include "platform/report/report_fonts.h"
#include "platform/report/report_render.h"
#include "platform/ui/scripted_messages.h"

#include "reads_outside.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <tuple>

namespace ta::output {
namespace {

// Returns at once when an application already exists, because Qt allows one application object per
// process. Otherwise it builds one that lives until the process ends, so text can be measured and
// PDFs drawn without a test main that creates it.
void EnsureGuiApplication() {
    if (QGuiApplication::instance()) return;
    // QGuiApplication keeps a reference to argc and the argv pointers for its whole life, so these
    // must be static like the application itself. As plain locals they would be gone after the
    // first call.
    static int argc = 1;
    static char name[] = "print_run_test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

// The tests recognise a compaction by this number: a database file replaced by a compacted copy
// has a new inode, while one emptied and refilled in place keeps the old. A file that cannot be
// read by stat gives 0, so two missing files would compare as equal.
ino_t InodeOf(const QString& path) {
    struct stat s {};
    return ::stat(QFile::encodeName(path).constData(), &s) == 0 ? s.st_ino : 0;
}

class PrintRun : public ::testing::Test {
protected:
    // Runs once for the suite, not per test. The steps depend on each other: the archives are
    // written below the temporary folder, the data folder is opened, the archives are imported,
    // and only then can the race database be asked for its days.
    static void SetUpTestSuite() {
        EnsureGuiApplication();
        s_dir = std::make_unique<QTemporaryDir>();
        const season::Season s = season::GenerateSeason({9, 5, 20240106});
        const QString down = s_dir->filePath(QStringLiteral("data/Down"));
        const QStringList names = season::WriteSeasonArchives(s, down);
        s_folder =
            std::make_unique<season_run::OpenedDataFolder>(s_dir->filePath(QStringLiteral("data")));
        ui::ScriptedMessages messages;
        season_run::ImportArchives(down, names, messages);
        core::OutputFolder = s_dir->filePath(QStringLiteral("data/Out"));
        // The table has many rows per day, hence DISTINCT. The ascending order lets the tests take
        // s_days[0] as the earliest day and s_days[1] as the next one with races.
        auto q = core::RaceDb->query(
            QStringLiteral("SELECT DISTINCT \"日付\" FROM \"出馬表\" ORDER BY \"日付\""));
        while (q.next()) s_days.push_back(q.value(0).toInt());
    }
    // The opened data folder goes before the temporary directory that holds its files, so nothing
    // is still open when the directory is deleted.
    static void TearDownTestSuite() {
        s_folder.reset();
        s_dir.reset();
    }
    // Several tests read s_days[1]. A fatal failure in SetUp keeps the test body from running, so
    // none of them indexes past the end.
    void SetUp() override { ASSERT_GE(s_days.size(), 2u); }

    // Splits a yyyymmdd number into the three date boxes: 20240106 / 10000 gives 2024, 20240106 /
    // 100 % 100 gives 1 and 20240106 % 100 gives 6. Month and day therefore arrive without a
    // leading zero.
    static SelectionEntries Day(int32_t date) {
        SelectionEntries e;
        e.nen = QString::number(date / 10000);
        e.tuki = QString::number(date / 100 % 100);
        e.hi = QString::number(date % 100);
        e.recommendedOnly = false;
        return e;
    }
    // The common starting point of the runs. A test changes only the entry it is about. The share
    // of "100" is the widest limit, since the shares compared with it go up to 100, so the
    // threshold shuts out no race unless a test lowers it.
    static PrintRunInput Input(const QString& format, const SelectionEntries& e) {
        PrintRunInput in;
        in.selection = e;
        in.firstStartShare = QStringLiteral("100");
        in.byVenueAndRace = true;
        in.sheet.allPoints = 1;
        in.sheet.printFormat = format;
        in.sheet.buyingChoice = QStringLiteral("全て出力");
        in.sheet.indexChoice = QStringLiteral("総合指数");
        in.sheet.indexSource = QStringLiteral("TFM指数");
        return in;
    }
    // The run receives the way to turn a racecourse name into its code as a function, so here the
    // lookup of the core stands in the place a screen would fill.
    static PrintRunResult Run(const PrintRunInput& in) {
        return RunPrint(
            in, [](const QString& n) { return core::VenueCodeFromName(n).toInt(); }, s_messages);
    }
    static QString Qyy() { return core::DefaultWorkspace.path(core::DbFile::Print); }
    // Opens the print database anew for each count and so sees the file now at that path, even
    // when a compaction has just replaced it. The table holds one row per race printed.
    static int RaceRows() {
        auto db = core::DefaultWorkspace.open(core::DbFile::Print);
        return db->scalar(QStringLiteral("SELECT COUNT(*) FROM \"予想紙\"")).toInt();
    }

    // One data folder and one list of days serve every test of the suite. A test that changes a
    // row must put it back, or the tests after it see the change.
    static inline std::unique_ptr<QTemporaryDir> s_dir;
    static inline std::unique_ptr<season_run::OpenedDataFolder> s_folder;
    static inline std::vector<int32_t> s_days;
    static inline ui::ScriptedMessages s_messages;
};

TEST_F(PrintRun, EveryLayoutPrintsTheDayAndItsPdfReadsBack) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed; scripts/setup.sh installs it";
    // pagePerRace marks the layouts that begin a new page with each race. It decides below which
    // way the page count is compared with the race count.
    struct Case {
        const char* format;
        SheetReport report;
        bool pagePerRace;
    };
    const Case cases[] = {{"標準型", SheetReport::YOSOUSI2, true},
                          {"簡易型", SheetReport::YOSOUSI1, false},
                          {"簡易SYS", SheetReport::YOSOUSI10, false},
                          {"指数型（標）", SheetReport::YOSOUSI5, true},
                          {"指数型（簡）", SheetReport::YOSOUSI4, false}};
    const report::FontMeasure measure;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        const PrintRunResult run = Run(Input(QString::fromUtf8(c.format), Day(s_days[0])));
        ASSERT_FALSE(run.refusal) << run.refusal->message.toStdString();
        ASSERT_EQ(run.report, c.report);
        // The feed has one group per race, which is why its size can stand for the number of races
        // in the page checks.
        ASSERT_EQ(static_cast<int>(run.feed.size()), run.races);
        // Three races in a layout with a page for each need at least three pages, more if one runs
        // over. The other layouts put several races on a page, so a whole day must take fewer
        // pages than it has races.
        const auto pages = report::Paginate(SheetLayout(c.report), run.feed, measure);
        // A full field of the index layout runs onto a second page.
        if (c.pagePerRace)
            EXPECT_GE(pages.size(), run.feed.size());
        else
            EXPECT_LT(pages.size(), run.feed.size());

        const QString pdf = s_dir->filePath(SheetReportName(c.report) + QStringLiteral(".pdf"));
        ASSERT_TRUE(report::WritePdf(pages, pdf, SheetReportName(c.report)).ok);
        QProcess p;
        // The dash sends the text to standard output, so no text file is left beside the PDF.
        p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        // Also false when the program could not be started, not only when the 30 seconds run out.
        ASSERT_TRUE(p.waitForFinished(30000));
        // Text taken from a PDF can have blanks between characters that stand apart on the sheet.
        // They are removed here, and from the name searched for below, so that both sides are
        // compared without them.
        const QString text = QString::fromUtf8(p.readAllStandardOutput()).remove(u' ');
        const auto& first = run.feed.front();
        EXPECT_TRUE(text.contains(first.parent.value(QStringLiteral("発走時刻")).toString()));
        ASSERT_FALSE(first.children.empty());
        // The first characters of the name: the rest may be cut at its box. The full layouts
        // print it as the second of three pedigree lines (a blank first line when the sire is
        // unknown).
        const QStringList lines = first.children.front()
                                      .value(QStringLiteral("馬名"))
                                      .toString()
                                      .split(QStringLiteral("\r\n"));
        // A name alone splits into one line and index 0 is taken. Three pedigree lines give a size
        // of 3 and index 1, the middle one, even when the first is blank. Ordinary and full-width
        // spaces are dropped before the cut to three characters.
        const QString horse =
            lines.value(lines.size() > 1 ? 1 : 0).remove(u' ').remove(u'　').left(3);
        EXPECT_TRUE(text.contains(horse)) << horse.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("前")));
    }
}

// The run's many reads take each file's lock and snapshot once, not once a statement.
TEST_F(PrintRun, ReadsInOneSnapshot) {
    // Must exist before the run starts, since it gathers the statements made outside a snapshot
    // while it is alive.
    const test::ReadsOutsideSnapshot outside;
    const PrintRunResult run = Run(Input(QStringLiteral("標準型"), Day(s_days[0])));
    ASSERT_FALSE(run.refusal) << run.refusal->message.toStdString();
    // On failure the message lists the offending statements, which shows the read that has to move
    // into the snapshot.
    EXPECT_TRUE(outside.statements().isEmpty()) << outside.statements().join(u'\n').toStdString();
}

TEST_F(PrintRun, CompactsOnceAcrossTheRaceCardAndTheOutputScreen) {
    // Tests before this one in the same process may have set the flag already. Zero makes the next
    // print count as the first of the process.
    core::PrintDatabaseCompacted = 0;
    const ino_t before = InodeOf(Qyy());
    const auto& card = Run(Input(QStringLiteral("標準型"), Day(s_days[0]))).feed.front();
    Q_UNUSED(card);
    const ino_t afterScreen = InodeOf(Qyy());
    EXPECT_NE(afterScreen, before);  // the output screen's first print compacted it
    EXPECT_EQ(core::PrintDatabaseCompacted, 1);

    // Cleared a second time so that the race card now makes the first print, and must compact by
    // itself.
    core::PrintDatabaseCompacted = 0;
    // Any race of the second day will do, so the query has no order. Another day than the one just
    // printed makes it plain that the earlier rows were cleared away.
    auto q = core::RaceDb->query(
        QStringLiteral(
            "SELECT \"場コード\", \"レースＮＯ\" FROM \"出馬表\" WHERE \"日付\" = ? LIMIT 1"),
        {s_days[1]});
    ASSERT_TRUE(q.next());
    const int venue = q.value(0).toInt(), raceNo = q.value(1).toInt();
    // A detailed view on tab 5 stands for 指数型（標）, hence the YOSOUSI5 expected below.
    const PrintRunResult one =
        BuildCardSheet(s_days[1], venue, raceNo, {.detailed = true, .tab = 5}, s_messages);
    ASSERT_FALSE(one.refusal);
    EXPECT_EQ(one.report, SheetReport::YOSOUSI5);
    const ino_t afterCard = InodeOf(Qyy());
    EXPECT_NE(afterCard, afterScreen);
    EXPECT_FALSE(QFileInfo::exists(core::DefaultWorkspace.pathOf(QStringLiteral("yyy1.mdb"))));
    EXPECT_EQ(RaceRows(), 1);  // exactly the card's race

    // Neither a second card print nor the screen compacts again.
    BuildCardSheet(s_days[1], venue, raceNo, {.detailed = false, .tab = 0}, s_messages);
    Run(Input(QStringLiteral("簡易型"), Day(s_days[0])));
    // Both prints did rewrite the rows, but inside the same file: an unchanged inode shows that it
    // was not replaced.
    EXPECT_EQ(InodeOf(Qyy()), afterCard);
}

// Two choices combine: tab 5 selects the index layouts and the other tabs tried here the ordinary
// ones, while the detailed view selects the full form of each. Tab 3 gives the same as tab 0.
TEST_F(PrintRun, CardViewChoosesTheLayout) {
    struct Case {
        bool detailed;
        int tab;
        const char* format;
    };
    const Case cases[] = {{true, 5, "指数型（標）"},
                          {true, 0, "標準型"},
                          {false, 5, "指数型（簡）"},
                          {false, 0, "簡易型"},
                          {false, 3, "簡易型"}};
    for (const Case& c : cases)
        EXPECT_EQ(CardPrintFormat({c.detailed, c.tab}), QString::fromUtf8(c.format)) << c.format;
}

TEST_F(PrintRun, SeveralDaysPrintDayByDay) {
    SelectionEntries e = Day(s_days[0]);
    e.dateRange = true;
    const SelectionEntries last = Day(s_days[1]);
    // The second set of date boxes is the end of the range, and is read because dateRange is set.
    // The range spans the first two days with races.
    e.nen2 = last.nen, e.tuki2 = last.tuki, e.hi2 = last.hi;
    // The day must stay the leading key whether or not the races within it are sorted by
    // racecourse and number.
    for (bool byVenue : {true, false}) {
        PrintRunInput in = Input(QStringLiteral("簡易型"), e);
        in.byVenueAndRace = byVenue;
        const PrintRunResult run = Run(in);
        ASSERT_FALSE(run.refusal);
        // Dates as day counts.
        double previous = 0;
        bool secondDay = false;
        // Equal neighbours are allowed, as a day has many races, but a step back fails. The flag
        // needs a previous date above 0, so the first race cannot raise it: for days 5, 5, 6 it
        // stays false twice and turns true at the third.
        for (const auto& g : run.feed) {
            const double d = g.parent.value(QStringLiteral("日付")).toDouble();
            EXPECT_LE(previous, d);
            secondDay |= previous > 0 && previous < d;
            previous = d;
        }
        // Without this, a feed with only one of the two days would pass the order check.
        EXPECT_TRUE(secondDay);
    }
}

// The box is read as a number, as the checks and the text export read it: "99." is 99.
TEST_F(PrintRun, FirstStartThresholdAdmitsRaces) {
    const int32_t day = s_days[0];
    // The first day of the month has only first starters: spread the day's shares over 0 to
    // 100 by race number for this test, and put them back after it.
    std::vector<std::tuple<int, int, QVariant>> saved;
    {
        // The old shares are kept as QVariant, so an empty value goes back as empty and not as 0.
        auto q = core::SystemDb->query(
            QStringLiteral("SELECT \"場コード\", \"レースＮＯ\", \"対象区分1\" FROM "
                           "\"競走成績まとめ\" WHERE \"日付\" = ?"),
            {day});
        while (q.next()) saved.emplace_back(q.value(0).toInt(), q.value(1).toInt(), q.value(2));
    }
    // Finds the race by day, racecourse and number, then changes the one column. The ASSERT inside
    // leaves only this lambda: the test itself goes on after a failed seek.
    const auto setShare = [day](int venue, int raceNo, const QVariant& share) {
        db::TableCursor& summary = *core::ResultSummaryTable;
        ASSERT_TRUE(summary.seek({day, venue, raceNo}));
        summary.edit();
        summary.set(QStringLiteral("対象区分1"), share);
        summary.update();
    };
    // The race number modulo 7 picks the share: race 1 gets 10, race 3 gets 21, race 7 gets 0 and
    // race 8 gets 10 again. 20 and 21 lie on either side of the limit 20.5, and 99 and 100 on
    // either side of 99.
    const int spread[] = {0, 10, 20, 21, 50, 99, 100};
    for (const auto& [venue, raceNo, share] : saved)
        setShare(venue, raceNo, spread[raceNo % int(std::size(spread))]);
    // Works out the expected count by SQL, apart from the code under test. The limit itself is
    // admitted, and only racecourse codes below 11 count.
    const auto admitted = [day](double limit) {
        return core::SystemDb
            ->scalar(QStringLiteral("SELECT COUNT(*) FROM \"競走成績まとめ\" WHERE \"日付\" = ? "
                                    "AND \"場コード\" < 11 AND \"対象区分1\" <= ?"),
                     {day, limit})
            .toInt();
    };
    // If both limits admitted the same races, the cases below could not tell a misread box from a
    // correct one.
    ASSERT_GT(admitted(99), admitted(0));
    // Each box text is paired with the number it must be read as: trailing points and surrounding
    // blanks change nothing, and a fraction is kept.
    const struct {
        const char* box;
        double limit;
    } cases[] = {{"100", 100}, {"99.", 99}, {" 99 ", 99}, {"20.5", 20.5}, {"0", 0}, {"0.", 0}};
    for (const auto& c : cases) {
        PrintRunInput in = Input(QStringLiteral("簡易型"), Day(day));
        in.firstStartShare = QString::fromUtf8(c.box);
        const PrintRunResult run = Run(in);
        const int want = admitted(c.limit);
        // Whether a limit of 0 admits a race depends on the generated day having a race 7. With
        // none admitted the run must refuse and name no report, not hand back an empty feed.
        if (want == 0) {
            ASSERT_TRUE(run.refusal) << c.box;
            EXPECT_EQ(run.refusal->message, QStringLiteral("対象のデータはありません")) << c.box;
            EXPECT_FALSE(run.report) << c.box;
        } else {
            EXPECT_EQ(run.races, want) << c.box;
        }
    }
    for (const auto& [venue, raceNo, share] : saved) setShare(venue, raceNo, share);
}

TEST_F(PrintRun, RefusalsStopTheRun) {
    SelectionEntries noDate = Day(s_days[0]);
    // Boxes holding only blanks must count as not filled in.
    noDate.nen = noDate.tuki = noDate.hi = QStringLiteral("  ");
    SelectionEntries noRaces = Day(s_days[0]);
    noRaces.nen = QStringLiteral("2001");  // a year without races
    struct Case {
        SelectionEntries entries;
        const char* message;
    };
    const Case cases[] = {{noDate, "日付を入力してください"},
                          {noRaces, "対象のデータはありません"}};
    for (const Case& c : cases) {
        const PrintRunResult run = Run(Input(QStringLiteral("標準型"), c.entries));
        // Fatal, because the next line reads the message through the optional.
        ASSERT_TRUE(run.refusal) << c.message;
        EXPECT_EQ(run.refusal->message, QString::fromUtf8(c.message));
        EXPECT_FALSE(run.report);
        EXPECT_EQ(RaceRows(), 0);  // emptied all the same
    }
}

// The refusal comes in the middle of the run: the races ahead are already written when the one
// without a summary is reached.
TEST_F(PrintRun, RaceWithoutItsSummaryStopsAtThatRace) {
    // The last race number of the day's first racecourse, copied as a race 13 not analysed.
    const int32_t day = s_days[0];
    const int venue = core::RaceDb
                          ->scalar(QStringLiteral("SELECT MIN(\"場コード\") FROM \"出馬表\" "
                                                  "WHERE \"日付\" = ?"),
                                   {day})
                          .toInt();
    // Only the race table gets the row. The summary has none for race 13, and that gap is what the
    // run must notice.
    core::RaceDb->exec(QStringLiteral("INSERT INTO \"出馬表\" (\"日付\", \"場コード\", "
                                      "\"レースＮＯ\") VALUES (?, ?, 13)"),
                       {day, venue});
    const PrintRunResult run = Run(Input(QStringLiteral("標準型"), Day(day)));
    // Deleted before anything is checked, so a failed assertion cannot leave the extra race to the
    // other tests.
    core::RaceDb->exec(QStringLiteral("DELETE FROM \"出馬表\" WHERE \"日付\" = ? AND "
                                      "\"場コード\" = ? AND \"レースＮＯ\" = 13"),
                       {day, venue});
    ASSERT_TRUE(run.refusal);
    EXPECT_EQ(run.refusal->message, QStringLiteral("競走情報解析処理を行なって下さい"));
    EXPECT_FALSE(run.report);
    EXPECT_GT(RaceRows(), 0);  // the races before it stay written
}

TEST_F(PrintRun, FailedCompactionStopsAndLeavesThePrintDatabase) {
    // Fills the print database first. With no rows in it, the later check that they survive would
    // prove nothing.
    Run(Input(QStringLiteral("簡易型"), Day(s_days[0])));
    const int rows = RaceRows();
    ASSERT_GT(rows, 0);
    core::PrintDatabaseCompacted = 0;
    // A folder where the temporary copy must go: the copy cannot be written.
    const QString blocker = core::DefaultWorkspace.pathOf(QStringLiteral("qyy1.mdb"));
    // The subfolder makes the blocking folder non-empty, so a plain delete cannot clear it out of
    // the way either.
    ASSERT_TRUE(QDir().mkpath(blocker + QStringLiteral("/held")));
    const ino_t before = InodeOf(Qyy());
    const PrintRunResult run = Run(Input(QStringLiteral("簡易型"), Day(s_days[0])));
    // Removed before the assertions, so that the retry at the end, and later tests, find the way
    // free.
    QDir(blocker).removeRecursively();
    ASSERT_TRUE(run.refusal);
    EXPECT_TRUE(run.refusal->message.startsWith(
        QStringLiteral("印刷用データベースを準備できませんでした")));
    EXPECT_EQ(core::PrintDatabaseCompacted, 0);  // the next print tries again
    EXPECT_EQ(InodeOf(Qyy()), before);
    EXPECT_EQ(RaceRows(), rows);  // neither replaced nor emptied
    // With the obstacle gone the same input succeeds in the same process, which shows that the
    // failure left no lasting state behind.
    EXPECT_FALSE(Run(Input(QStringLiteral("簡易型"), Day(s_days[0]))).refusal);
    EXPECT_EQ(core::PrintDatabaseCompacted, 1);
}

}  // namespace
}  // namespace ta::output
