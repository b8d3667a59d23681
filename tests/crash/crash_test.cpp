// Kills the importing process, and then the analysing one, at random moments, many times:
// afterwards every database passes the integrity check, each file's rows are all there or
// none, each race is analysed whole or not at all, and doing the work again ends in the
// same database as work that was never interrupted.

#include "season_archives.h"
#include "season_run.h"

#include "core/context/context.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <random>

namespace ta::season {
namespace {

constexpr int kKills = 10;

// A child's run: true when it ended by itself with status 0.
bool RunChild(const QStringList& args, int killAfterMs = -1) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QStringLiteral(TA_CRASH_CHILD), args);
    if (!child.waitForStarted()) return false;
    if (killAfterMs >= 0 && !child.waitForFinished(killAfterMs)) {
        child.kill();  // SIGKILL
        child.waitForFinished();
        return false;
    }
    child.waitForFinished(-1);
    return child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
}

class CrashSafety : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_dir = std::make_unique<QTemporaryDir>();
        s_season = std::make_unique<Season>(GenerateSeason({2, 21, 20240406}));
        WriteSeasonArchives(*s_season, archives());
        // The uninterrupted import, and the uninterrupted analysis after it.
        QElapsedTimer t;
        t.start();
        ASSERT_TRUE(RunChild({QStringLiteral("import"), folder("reference"), archives()}));
        s_importMs = int(t.elapsed());
        s_imported = Dump(folder("reference"));
        copyFolder(folder("reference"), folder("imported"));
        t.restart();
        ASSERT_TRUE(RunChild({QStringLiteral("analyse"), folder("reference")}));
        s_analyseMs = int(t.elapsed());
        s_analysed = Dump(folder("reference"));
    }
    static void TearDownTestSuite() { s_dir.reset(); }

    static QString archives() { return s_dir->filePath(QStringLiteral("archives")); }
    static QString folder(const char* name) { return s_dir->filePath(QString::fromLatin1(name)); }

    static std::map<QString, QStringList> Dump(const QString& data) {
        season_run::OpenedDataFolder opened(data);
        return season_run::DumpDatabases();
    }

    static void copyFolder(const QString& from, const QString& to) {
        QDir(to).removeRecursively();
        QDir().mkpath(to);
        for (const QString& f : QDir(from).entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(QDir(from).filePath(f), QDir(to).filePath(f)));
    }

    // The tables whose contents differ between two dumps.
    static QStringList Differences(const std::map<QString, QStringList>& a,
                                   const std::map<QString, QStringList>& b) {
        QStringList tables;
        for (const auto& [table, rows] : a)
            if (!b.count(table) || b.at(table) != rows) tables << table;
        for (const auto& [table, rows] : b)
            if (!a.count(table)) tables << table;
        return tables;
    }

    static inline std::unique_ptr<QTemporaryDir> s_dir;
    static inline std::unique_ptr<Season> s_season;
    static inline int s_importMs = 0, s_analyseMs = 0;
    static inline std::map<QString, QStringList> s_imported, s_analysed;
};

int Count(db::Database& d, const char* sql, const QVariantList& params) {
    return d.scalar(QString::fromUtf8(sql), params).toInt();
}

// Each file of each race day in the database whole or not at all; whole when `kept` says
// the day's archive of that part (1: the card, 2: the results) was deleted.
void ExpectWholeFiles(const Season& season,
                      const std::function<bool(int32_t date, int part)>& kept = {}) {
    db::Database& race = *core::RaceDb;
    db::Database& votes = *core::VotesDb;
    for (const RaceDay& day : season.days) {
        const int races = int(day.races.size());
        int runners = 0, timed = 0;
        for (const Race& r : day.races) {
            runners += int(r.runs.size());
            for (const auto& run : r.runs) timed += run.timeCode > 0 ? 1 : 0;
        }
        const QVariantList d = {day.date};
        const auto wholeOrNone = [&](int part, int count, int whole, const char* file) {
            if (kept && kept(day.date, part))
                EXPECT_EQ(count, whole) << file << " of a deleted archive, " << day.date;
            else
                EXPECT_TRUE(count == 0 || count == whole)
                    << file << ": " << count << " of " << whole;
        };
        wholeOrNone(1, Count(race, "SELECT COUNT(*) FROM \"出馬表\" WHERE \"日付\" = ?", d), races,
                    "QRV_DEN1");
        wholeOrNone(1, Count(race, "SELECT COUNT(*) FROM \"競走成績\" WHERE \"日付\" = ?", d),
                    runners, "QRV_DEN2");
        wholeOrNone(
            2,
            Count(race, "SELECT COUNT(*) FROM \"出馬表\" WHERE \"日付\" = ? AND \"単勝1\" > 0", d),
            races, "QRV_SEI1");
        wholeOrNone(
            2,
            Count(race, "SELECT COUNT(*) FROM \"競走成績\" WHERE \"日付\" = ? AND \"タイム\" > 0",
                  d),
            timed, "QRV_SEI2");
        wholeOrNone(1, Count(votes, "SELECT COUNT(*) FROM \"票数1\" WHERE \"日付\" = ?", d), races,
                    "QRV_ODS");
        wholeOrNone(
            2,
            Count(votes,
                  "SELECT COUNT(*) FROM \"票数1\" WHERE \"日付\" = ? AND \"単勝票数合計\" = 1", d),
            races, "QRV_KOD");
    }
    EXPECT_TRUE(Count(race, "SELECT COUNT(*) FROM \"天候\"", {}) == 0 ||
                Count(race, "SELECT COUNT(*) FROM \"天候\"", {}) == 6)
        << "COMB.DAT";
}

TEST_F(CrashSafety, AKilledImportLeavesWholeFilesAndEndsAsAnUninterruptedOne) {
    std::mt19937 random(16);
    for (int kill = 0; kill < kKills; ++kill) {
        const QString data = folder("killed-import");
        QDir(data).removeRecursively();
        const int at = std::uniform_int_distribution<int>(50, std::max(100, s_importMs))(random);
        SCOPED_TRACE("killed after " + std::to_string(at) + " ms");
        RunChild({QStringLiteral("import"), data, archives()}, at);
        {
            season_run::OpenedDataFolder opened(data);
            EXPECT_TRUE(season_run::IntegrityProblems().isEmpty())
                << season_run::IntegrityProblems().join(u'\n').toStdString();
            ExpectWholeFiles(*s_season);
        }
        ASSERT_TRUE(RunChild({QStringLiteral("import"), data, archives()}));
        EXPECT_EQ(Differences(Dump(data), s_imported), QStringList());
    }
}

// The files of an archive are committed together before the archive is deleted: a kill
// never loses the rows of an archive that is gone, and what is left imports to the same end.
TEST_F(CrashSafety, AKilledImportDeletesOnlyArchivesWhoseFilesAreKept) {
    std::mt19937 random(18);
    for (int kill = 0; kill < kKills; ++kill) {
        const QString data = folder("killed-deleting");
        const QString sent = folder("sent");
        QDir(data).removeRecursively();
        copyFolder(archives(), sent);
        const int at = std::uniform_int_distribution<int>(50, std::max(100, s_importMs))(random);
        SCOPED_TRACE("killed after " + std::to_string(at) + " ms");
        RunChild({QStringLiteral("import-deleting"), data, sent}, at);
        {
            season_run::OpenedDataFolder opened(data);
            EXPECT_TRUE(season_run::IntegrityProblems().isEmpty())
                << season_run::IntegrityProblems().join(u'\n').toStdString();
            ExpectWholeFiles(*s_season, [&](int32_t date, int part) {
                return !QFile::exists(sent + QStringLiteral("/QRV_%1_%2.lzh").arg(date).arg(part));
            });
        }
        // A kill after the last archive may leave none to import again (an archive with a
        // file left unread is kept by any run).
        if (!season_run::ArchivesIn(sent).isEmpty()) {
            ASSERT_TRUE(RunChild({QStringLiteral("import-deleting"), data, sent}));
        }
        EXPECT_EQ(Differences(Dump(data), s_imported), QStringList());
    }
}

TEST_F(CrashSafety, AKilledAnalysisLeavesWholeRacesAndEndsAsAnUninterruptedOne) {
    std::mt19937 random(17);
    for (int kill = 0; kill < kKills; ++kill) {
        const QString data = folder("killed-analysis");
        copyFolder(folder("imported"), data);
        const int at = std::uniform_int_distribution<int>(30, std::max(60, s_analyseMs))(random);
        SCOPED_TRACE("killed after " + std::to_string(at) + " ms");
        RunChild({QStringLiteral("analyse"), data}, at);
        {
            season_run::OpenedDataFolder opened(data);
            EXPECT_TRUE(season_run::IntegrityProblems().isEmpty())
                << season_run::IntegrityProblems().join(u'\n').toStdString();
            // An analysed race has its summary row. A race still waiting may hold one too: the
            // pass commits qss.mdb before qmm.mdb, and a kill between the two leaves the summary
            // (and the base time's waiting original) for the next pass to write again.
            db::Statement q = core::RaceDb->query(QStringLiteral(
                "SELECT \"日付\", \"場コード\", \"レースＮＯ\", \"更新フラグ\" FROM \"出馬表\""));
            while (q.next()) {
                const int summaries =
                    Count(*core::SystemDb,
                          "SELECT COUNT(*) FROM \"競走成績まとめ\" WHERE \"日付\" = ? AND "
                          "\"場コード\" = ? AND \"レースＮＯ\" = ?",
                          {q.value(0), q.value(1), q.value(2)});
                if (q.value(3).toInt() == 0) continue;
                EXPECT_EQ(summaries, 1)
                    << q.value(0).toInt() << " " << q.value(1).toInt() << "R" << q.value(2).toInt();
            }
        }
        ASSERT_TRUE(RunChild({QStringLiteral("analyse"), data}));
        EXPECT_EQ(Differences(Dump(data), s_analysed), QStringList());
    }
}

}  // namespace
}  // namespace ta::season
