// A generated month of archives through the real import (driver, every reader) into a new
// data folder, the analysis pass as the import's trigger runs it, then the databases against
// what the generator made: every race analysed with its summary row, the runners' results,
// time indices, payouts, odds and the histories the loader finds.

#include "jrdb_files.h"
#include "pat_files.h"
#include "season_archives.h"
#include "season_results.h"
#include "season_run.h"
#include "time_files.h"

#include "analysis/history/history_loader.h"
#include "analysis/history/runner_history.h"
#include "core/context/context.h"
#include "core/convert/dates.h"
#include "core/rating/time_index.h"
#include "platform/ui/scripted_messages.h"
#include "screens/racecard/card_build.h"
#include "screens/results/results_screen.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>
#include <map>
#include <memory>

namespace ta::season {
namespace {

// The suite's month is imported once and shared through static members, because the import and
// analysis are the costly part. The tests query the databases that s_folder keeps open and compare
// them with s_season, so a test that changed a table or the season would alter what later tests
// see. s_messages is shared too: the history test adds to it and expects it still empty.
class SeasonMonth : public ::testing::Test {
protected:
    // The steps depend on each other: the season gives the archives, their names go to the import,
    // and the data folder must be open before the import writes to its databases. Nothing is
    // asserted here; the outcome is kept in s_result and checked by the first test.
    static void SetUpTestSuite() {
        s_dir = std::make_unique<QTemporaryDir>();
        // A month (seed 7) that holds every abnormal kind, dead heats and pulled-up runners
        // with earlier runs.
        s_season = std::make_unique<Season>(GenerateSeason({30, 7, 20240106}));
        const QString down = s_dir->filePath(QStringLiteral("data/Down"));
        s_names = WriteSeasonArchives(*s_season, down);
        s_folder =
            std::make_unique<season_run::OpenedDataFolder>(s_dir->filePath(QStringLiteral("data")));
        s_messages = std::make_unique<ui::ScriptedMessages>();
        s_result = season_run::ImportArchives(down, s_names, *s_messages);
    }
    // s_folder goes first because its destructor closes the databases, and s_dir last because its
    // destructor deletes the files beneath them. Turning this round would remove the folder while
    // the databases are still open. Without the resets the static pointers would live on until the
    // program exits.
    static void TearDownTestSuite() {
        s_folder.reset();
        s_messages.reset();
        s_season.reset();
        s_dir.reset();
    }

    // The SQL is decoded as UTF-8 because its table and column names are Japanese. The parameters
    // must stand in the order of the question marks.
    static QVariant Scalar(db::Database& db, const char* sql, const QVariantList& params) {
        return db.scalar(QString::fromUtf8(sql), params);
    }

    static inline std::unique_ptr<QTemporaryDir> s_dir;
    static inline std::unique_ptr<Season> s_season;
    static inline QStringList s_names;
    static inline std::unique_ptr<season_run::OpenedDataFolder> s_folder;
    static inline std::unique_ptr<ui::ScriptedMessages> s_messages;
    // The analysis half is filled only when the import calls the analysis pass, and otherwise
    // keeps its default values. A second call would replace the first one's report.
    static inline season_run::SeasonImport s_result;
};

TEST_F(SeasonMonth, ImportsEveryArchiveAndAnalysesEveryRaceWithoutAMessage) {
    EXPECT_EQ(s_result.report.outcome, import::ImportOutcome::Finished);
    EXPECT_TRUE(s_result.report.analysed);
    EXPECT_FALSE(s_result.analysis.cancelled);
    EXPECT_FALSE(s_result.analysis.failed);
    // Both counts are compared with the season: the first shows that the pass picked up every
    // race, the second that it got through all it picked up.
    EXPECT_EQ(s_result.analysis.selected, s_season->races());
    EXPECT_EQ(s_result.analysis.analysed, s_season->races());
    EXPECT_TRUE(s_messages->texts().isEmpty())
        << s_messages->texts().mid(0, 20).join(u'\n').toStdString();
    // Files left in the Work folder once the import is over fail here. Subfolders are not listed
    // and so do not count.
    EXPECT_TRUE(QDir(import::WorkFolder()).entryList(QDir::Files).isEmpty());
    // The archives stay where they were (the delete box was not ticked).
    EXPECT_EQ(season_run::ArchivesIn(s_dir->filePath(QStringLiteral("data/Down"))), s_names);
}

// The total is compared first and each race is then looked up by its key. Together they show that
// the table holds the generated races and no others.
TEST_F(SeasonMonth, EveryRaceIsAnalysedAndHasItsSummaryRow) {
    db::Database& race = *core::RaceDb;
    db::Database& system = *core::SystemDb;
    EXPECT_EQ(Scalar(race, "SELECT COUNT(*) FROM \"出馬表\"", {}).toInt(), s_season->races());
    for (const RaceDay& day : s_season->days)
        for (const Race& r : day.races) {
            const QVariantList key = {r.date, r.venue, r.raceNo};
            SCOPED_TRACE(
                QStringLiteral("%1 %2R%3").arg(r.date).arg(r.venue).arg(r.raceNo).toStdString());
            // A NULL or invalid value becomes 0 in toInt, so the lower bound of 1 below also fails
            // for a race whose flag was never set.
            const int flag = Scalar(race,
                                    "SELECT \"更新フラグ\" FROM \"出馬表\" WHERE \"日付\" = ? AND "
                                    "\"場コード\" = ? AND \"レースＮＯ\" = ?",
                                    key)
                                 .toInt();
            EXPECT_GE(flag, 1);
            EXPECT_LE(flag, 6);
            // The count must be exactly 1: 0 would mean that the race got no summary row, 2 that
            // it was written twice.
            EXPECT_EQ(Scalar(system,
                             "SELECT COUNT(*) FROM \"競走成績まとめ\" WHERE \"日付\" = ? AND "
                             "\"場コード\" = ? AND \"レースＮＯ\" = ?",
                             key)
                          .toInt(),
                      1);
        }
}

// Each race's rows are read in horse number order and walked in step with the generator's runs, so
// that the k-th row is compared with the k-th run. The kinds of runner met on the way are counted,
// to prove at the end that the special cases really occurred.
TEST_F(SeasonMonth, RunnersHoldTheGeneratedResultsAndIndicesFromTheRaceBaseTime) {
    db::Database& race = *core::RaceDb;
    int64_t runners = 0;
    std::map<Abnormal, int> kinds;
    int deadHeats = 0;
    for (const RaceDay& day : s_season->days)
        for (const Race& r : day.races) {
            SCOPED_TRACE(
                QStringLiteral("%1 %2R%3").arg(r.date).arg(r.venue).arg(r.raceNo).toStdString());
            const QVariantList key = {r.date, r.venue, r.raceNo};
            // The base time is read back from the table rather than taken from the generator,
            // since the analysis pass corrects it. The index check below therefore tests that the
            // stored index agrees with the stored base, not that the base itself is right.
            const int base = Scalar(*core::SystemDb,
                                    "SELECT \"基本タイム\" FROM \"基本タイム\" WHERE \"日付\" = ? "
                                    "AND \"場コード\" = ? AND \"レースNO\" = ?",
                                    key)
                                 .toInt();
            ASSERT_GT(base, 0);
            db::Statement rows = race.query(
                QStringLiteral(
                    "SELECT \"馬番\", \"馬コード\", \"タイム\", \"入線着順\", "
                    "\"確定着順\", \"斤量\", "
                    "\"タイム指数\", \"騎手コード\", \"単勝オッズ\", \"異常区分コード\", "
                    "\"単勝人気\", \"３ハロン\", \"着差コード\" FROM \"競走成績\" "
                    "WHERE \"日付\" = ? AND "
                    "\"場コード\" = ? AND \"レースＮＯ\" = ? ORDER BY \"馬番\""),
                key);
            size_t k = 0;
            for (; rows.next(); ++k) {
                // A surplus row must stop the test before r.runs is indexed past its end. Missing
                // rows are caught after the loop: with 16 runs and 15 rows, k ends at 15 and
                // differs from the size.
                ASSERT_LT(k, r.runs.size());
                const season::Run& run = r.runs[k];
                const Horse& horse = s_season->horses[size_t(run.horse)];
                EXPECT_EQ(rows.value(0).toInt(), run.number);
                EXPECT_EQ(rows.value(1).toInt(), horse.code);
                EXPECT_EQ(rows.value(2).toInt(), run.timeCode);
                EXPECT_EQ(rows.value(3).toInt(), run.arrival);
                EXPECT_EQ(rows.value(4).toInt(), run.placing);
                // The generator keeps the weight in tenths and the table holds it as a fraction:
                // 550 is expected as 55.0.
                EXPECT_FLOAT_EQ(rows.value(5).toFloat(), run.weight / 10.0f);
                // The index is computed again from the generated time, the stored base and the
                // stored weight, which is multiplied by 100 for the call: 55.0 goes in as 5500.0.
                EXPECT_EQ(rows.value(6).toInt(),
                          core::ComputeTimeIndex(r.track, run.timeCode, base, 5500,
                                                 100.0 * rows.value(5).toDouble()))
                    << "horse number " << run.number;
                EXPECT_EQ(rows.value(7).toInt(), s_season->jockeys[size_t(run.jockey)].code);
                EXPECT_EQ(rows.value(8).toInt(), run.odds);
                EXPECT_EQ(rows.value(9).toInt(), AbnormalTableCode(run.abnormal));
                EXPECT_EQ(rows.value(10).toInt(), run.popularity);
                EXPECT_EQ(rows.value(11).toInt(), run.last3f);
                // The generator marks a dead heat with the margin code 7, which the table must
                // hold as the letter T.
                if (run.marginSub == u"7") {  // 同着
                    EXPECT_EQ(rows.value(12).toString(), QStringLiteral("T"));
                    ++deadHeats;
                }
                ++kinds[run.abnormal];
            }
            EXPECT_EQ(k, r.runs.size());
            runners += int64_t(k);
        }
    // The sum over all races guards the per-race checks: it would differ if the loops had passed
    // over any runner of the season.
    EXPECT_EQ(runners, s_season->runners());
    // The month holds runners of the common abnormal kinds and a dead heat, stored as above.
    for (const Abnormal kind :
         {Abnormal::Scratched, Abnormal::Excluded, Abnormal::PulledUp, Abnormal::Demoted})
        EXPECT_GT(kinds[kind], 0) << AbnormalTableCode(kind);
    EXPECT_GT(deadHeats, 0);
}

TEST_F(SeasonMonth, PayoutsPrizesAndFinalOddsAreStoredAsGenerated) {
    // Every payout of each pool, dead heats' second ones included, in its numbered columns.
    struct Pool {
        const char* yen;
        // A pointer to the member of Race that lists the pool's payouts, so that one loop can
        // serve all four pools.
        const std::vector<Payout> Race::*payouts;
        int columns;
    };
    const Pool pools[] = {{"単勝", &Race::win, 3},
                          {"複勝", &Race::place, 5},
                          {"枠連", &Race::bracket, 3},
                          {"馬連", &Race::quinella, 3}};
    // The names are built as prefix and number, 単勝1 to 単勝3 and so on, in the order of the pools.
    // That makes 3 + 5 + 3 + 3 = 14 columns, at positions 0 to 13 of the row, and the reading loop
    // below must follow the same order.
    QStringList columns;
    for (const Pool& p : pools)
        for (int k = 1; k <= p.columns; ++k)
            columns << QStringLiteral("\"%1%2\"").arg(QString::fromUtf8(p.yen)).arg(k);
    for (const RaceDay& day : s_season->days)
        for (const Race& r : day.races) {
            SCOPED_TRACE(
                QStringLiteral("%1 %2R%3").arg(r.date).arg(r.venue).arg(r.raceNo).toStdString());
            const QVariantList key = {r.date, r.venue, r.raceNo};
            db::Statement row = core::RaceDb->query(
                QStringLiteral("SELECT ") + columns.join(u',') +
                    QStringLiteral(", \"本賞金1\", \"出走頭数\" FROM \"出馬表\" WHERE \"日付\" = ? "
                                   "AND \"場コード\" = ? AND \"レースＮＯ\" = ?"),
                key);
            ASSERT_TRUE(row.next());
            // This runs on across the pools instead of starting again for each. After the loops it
            // stands at 14, the position of 本賞金1, with 出走頭数 at 15.
            int column = 0;
            for (const Pool& p : pools) {
                const std::vector<Payout>& paid = r.*(p.payouts);
                // Columns beyond the payouts made must read as 0. With a single win payout, 単勝1
                // holds its yen and 単勝2 and 単勝3 are expected to be 0; a dead heat with two fills
                // 単勝2 as well.
                for (int k = 0; k < p.columns; ++k, ++column)
                    EXPECT_EQ(row.value(column).toInt(),
                              size_t(k) < paid.size() ? paid[size_t(k)].yen : 0)
                        << p.yen << k + 1;
            }
            // The table holds the first prize divided by 1000, so a generated 5200000 is expected
            // as 5200. The division is done in double to keep any fraction.
            EXPECT_DOUBLE_EQ(row.value(column).toDouble(), double(r.prize[0]) / 1000);
            EXPECT_EQ(row.value(column + 1).toInt(), int(r.runs.size()));
            db::Statement odds = core::VotesDb->query(
                QStringLiteral(
                    "SELECT \"単勝票数合計\", \"単勝票数1\" FROM \"票数1\" WHERE \"日付\" = ? AND "
                    "\"場コード\" = ? AND \"レースNO\" = ?"),
                key);
            ASSERT_TRUE(odds.next());
            EXPECT_EQ(odds.value(0).toInt(), 1);
            // In this table 単勝票数1 carries the odds of the first runner as generated, and that one
            // runner stands for the race here.
            EXPECT_EQ(odds.value(1).toInt(), r.runs[0].odds);
        }
}

// The expected history is worked out from the season alone: first the full career of each horse,
// then a second walk in the same order that asks the loader about each run and compares its answer
// with the part of the career before it.
TEST_F(SeasonMonth, HistoriesHoldEachRunnersGeneratedCareer) {
    // Every run of every horse, oldest first.
    std::map<int, std::vector<std::pair<const Race*, const season::Run*>>> careers;
    // The careers hold pointers into s_season, which must not change while they are in use. Oldest
    // first holds because the days are walked in the season's order.
    for (const RaceDay& day : s_season->days)
        for (const Race& r : day.races)
            for (const season::Run& run : r.runs) careers[run.horse].push_back({&r, &run});
    int withHistory = 0, pulledUpRuns = 0, pulledUpWithHistory = 0;
    std::map<int, size_t> seen;  // runs of each horse met so far, in the order of the month
    for (const RaceDay& day : s_season->days)
        for (const Race& r : day.races)
            for (const season::Run& run : r.runs) {
                const analysis::RunnerHistorySet h = analysis::LoadRunnerHistory(
                    analysis::kLoadForScreens, r.date, r.venue, r.raceNo, run.number, *s_messages);
                const auto& career = careers[run.horse];
                // The count before the increment is both the number of earlier runs and this run's
                // own place in the career. This only works because both walks take the runs in the
                // same order. For a horse's third run it is 2, and career[2] is the run itself.
                const size_t earlier = seen[run.horse]++;
                // A runner that never started (取消, 除外) gets no earlier runs; the others, one
                // pulled up included, count every earlier entry, started or not.
                ASSERT_EQ(h.RunCount, run.started() ? std::min<size_t>(earlier, 10) : 0)
                    << "horse " << run.horse;
                EXPECT_EQ(h.RunnerHorseCode, s_season->horses[size_t(run.horse)].code);
                // -1 means that no earlier run has started yet. It stays so when all the listed
                // entries were scratched or excluded, and the loader is then expected to give -1
                // as well.
                int16_t sinceLastStart = -1;
                for (size_t k = 1; k <= h.RunCount; ++k) {
                    // Entry 1 is the latest earlier run and higher numbers go back in time. With
                    // earlier at 2, k = 1 reads career[1] and k = 2 reads career[0].
                    const auto& [race, past] = career[earlier - k];
                    EXPECT_EQ(h.RunDate[k], race->date);
                    EXPECT_EQ(h.RunCourseCode[k], race->venue);
                    EXPECT_EQ(h.RunTime[k], past->timeCode);
                    EXPECT_EQ(h.RunFinishPosition[k], past->placing);
                    EXPECT_EQ(h.RunDistance[k], race->distance);
                    EXPECT_EQ(h.RunAbnormalityCode[k], AbnormalTableCode(past->abnormal));
                    if (past->abnormal == Abnormal::PulledUp) {
                        EXPECT_EQ(h.RunTime[k], 0);
                        EXPECT_EQ(h.RunTimeIndex[k], 0);
                        ++pulledUpRuns;
                    }
                    // Only the first started run met is taken, which is the latest, as k goes back
                    // in time. For a race on 20240120 with a scratching on 20240113 and a start on
                    // 20240106, the result is 14 days and not 7.
                    if (sinceLastStart == -1 && past->started())
                        sinceLastStart = int16_t(
                            core::DateFromYmd(race->date).daysTo(core::DateFromYmd(r.date)));
                }
                // Days since the last run that started, a pulled-up one included.
                if (h.RunCount > 0) {
                    EXPECT_EQ(h.DaysSinceLastRun, sinceLastStart);
                }
                if (run.abnormal == Abnormal::PulledUp) {
                    // Entry 0 is the race being asked about, not an earlier one, and a runner
                    // pulled up in it has no time there either.
                    EXPECT_EQ(h.RunTime[0], 0);
                    if (h.RunCount > 0) ++pulledUpWithHistory;
                }
                if (h.RunCount > 0) ++withHistory;
            }
    // Pulled-up runs stand among the earlier runs, and a pulled-up runner has its own.
    EXPECT_GT(pulledUpRuns, 0);
    EXPECT_GT(pulledUpWithHistory, 0);
    // A first month: most horses make their debut in it, one run in ten has an earlier one.
    EXPECT_GT(withHistory, s_season->runners() / 20);
    // The list is the suite's own, so it covers the import and analysis as well as the history
    // loads made here.
    EXPECT_TRUE(s_messages->texts().isEmpty())
        << s_messages->texts().mid(0, 20).join(u'\n').toStdString();
}

// The day's position in the season decides which kind of JRDB record it was given, and so whether
// marks are expected. The other figures are compared on all days.
TEST_F(SeasonMonth, JrdbIndicesAreStoredForEveryRunnerWithTheMarksOfTheKycDays) {
    for (size_t d = 0; d < s_season->days.size(); ++d) {
        const RaceDay& day = s_season->days[d];
        const bool kyc = JrdbDayIsKyc(d);
        for (const Race& r : day.races)
            for (const season::Run& run : r.runs) {
                SCOPED_TRACE(QStringLiteral("%1 %2R%3 horse %4")
                                 .arg(r.date)
                                 .arg(r.venue)
                                 .arg(r.raceNo)
                                 .arg(run.number)
                                 .toStdString());
                // The expected figures are asked for again from the season, race and run. This
                // relies on the function giving the same answer each time for the same runner.
                const JrdbFigures f = JrdbFiguresOf(*s_season, r, run);
                db::Statement row = core::RaceDb->query(
                    QStringLiteral("SELECT \"ＩＤＭ\", \"総合指数\", \"基準オッズ\", "
                                   "\"基準人気順位\", \"複勝オッズ\", \"脚質\", \"総合印\", "
                                   "\"ダ適性コード\" FROM \"専門誌\" WHERE \"日付\" = ? AND "
                                   "\"場コード\" = ? AND \"レースNO\" = ? AND \"馬番\" = ?"),
                    {r.date, r.venue, r.raceNo, run.number});
                ASSERT_TRUE(row.next());
                EXPECT_EQ(row.value(0).toInt(), f.idm);
                EXPECT_EQ(row.value(1).toInt(), f.totalIndex);
                EXPECT_FLOAT_EQ(row.value(2).toFloat(), float(f.baseOdds));
                EXPECT_EQ(row.value(3).toInt(), f.basePopularity);
                EXPECT_FLOAT_EQ(row.value(4).toFloat(), float(f.placeOdds));
                EXPECT_EQ(row.value(5).toInt(), f.style);
                if (kyc) {
                    EXPECT_EQ(row.value(6).toInt(), f.totalMark);
                    EXPECT_EQ(row.value(7).toInt(), f.dirtAptitude);
                } else {
                    // A KYB record leaves the marks as they were: never set.
                    EXPECT_TRUE(row.value(6).isNull());
                }
            }
    }
    // Every runner was found by its key above, so an equal total means that there are no rows for
    // runners outside the season.
    EXPECT_EQ(Scalar(*core::RaceDb, "SELECT COUNT(*) FROM \"専門誌\"", {}).toLongLong(),
              s_season->runners());
}

TEST_F(SeasonMonth, StandardTimesOfTheMakerAreStoredForTheirRaces) {
    int named = 0;
    for (size_t d = 0; d < s_season->days.size(); ++d) {
        // The position in the season decides which days have standard times. The others are
        // skipped, and the count at the end makes sure that the test did not skip them all.
        if (!DayHasStandardTimes(d)) continue;
        for (const StandardTime& t : StandardTimesOf(s_season->days[d])) {
            SCOPED_TRACE(
                QStringLiteral("%1 %2R%3").arg(t.date).arg(t.venue).arg(t.raceNo).toStdString());
            db::Statement row = core::SystemDb->query(
                QStringLiteral("SELECT \"標準タイム\", \"基本タイム\" FROM \"基本タイム\" "
                               "WHERE \"日付\" = ? AND \"場コード\" = ? AND \"レースNO\" = ?"),
                {t.date, t.venue, t.raceNo});
            ASSERT_TRUE(row.next());
            // The analysis pass that the file triggers corrects the base time; the standard
            // time stays as the maker gave it.
            EXPECT_EQ(row.value(0).toInt(), t.standard);
            EXPECT_GT(row.value(1).toInt(), 0);
            ++named;
        }
    }
    EXPECT_GT(named, 0);
}

// A correction of zero must leave no row, so each generated value is sorted into stored or zero,
// and the table's size is compared with the stored ones alone.
TEST_F(SeasonMonth, AddedTimesAreStoredButTheZeroCorrectionsAreNot) {
    int64_t stored = 0, zeros = 0;
    for (const RaceDay& day : s_season->days)
        for (const AddedTime& t : AddedTimesOf(*s_season, day)) {
            SCOPED_TRACE(QStringLiteral("%1 %2R%3 horse %4")
                             .arg(t.date)
                             .arg(t.venue)
                             .arg(t.raceNo)
                             .arg(t.horseNumber)
                             .toStdString());
            const QVariant value = Scalar(*core::SystemDb,
                                          "SELECT \"付加タイム\" FROM \"付加タイム\" WHERE "
                                          "\"日付\" = ? AND \"場コード\" = ? AND \"レースNO\" "
                                          "= ? AND \"馬番\" = ?",
                                          {t.date, t.venue, t.raceNo, t.horseNumber});
            if (t.tenths == 0) {
                // toInt would turn a missing value and a stored 0 into the same number, so the
                // variant itself is examined.
                EXPECT_FALSE(value.isValid() && !value.isNull());
                ++zeros;
            } else {
                EXPECT_EQ(value.toInt(), t.tenths);
                ++stored;
            }
        }
    EXPECT_GT(stored, 0);
    EXPECT_GT(zeros, 0);
    // The lookup above would accept a row whose value is NULL. This count would not, as such a row
    // makes the table larger than the number of corrections stored.
    EXPECT_EQ(Scalar(*core::SystemDb, "SELECT COUNT(*) FROM \"付加タイム\"", {}).toLongLong(),
              stored);
}

// Any text of the grid equal to `text`.
bool GridHolds(const grid::CellGrid& g, const QString& text) {
    // The whole text of a cell must match, not a part of it. The position is not reported, so a
    // match shows only that the text stands somewhere in the grid.
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c)
            if (g.text(r, c) == text) return true;
    return false;
}

// The name is reached through the code that the table stores, so the expected text follows from
// the same value that the screens read.
QString AbnormalName(Abnormal a) {
    return AbnormalCodeName(AbnormalTableCode(a));
}

TEST_F(SeasonMonth, ResultsAndRaceCardsShowTheAbnormalRunnersAndDeadHeatsWithoutAMessage) {
    const QString pat = s_dir->filePath(QStringLiteral("data/Pat"));
    // These files are made after the import, inside the suite's temporary folder, and the race
    // card is pointed at them through the settings.
    WritePatFiles(*s_season, pat, false);
    screens::racecard::CardSettings settings;
    settings.patMode = 1;
    settings.patFolder = pat;
    int shown = 0;
    for (const RaceDay& day : s_season->days)
        for (const Race& r : day.races) {
            const bool deadHeat =
                std::any_of(r.runs.begin(), r.runs.end(),
                            [](const season::Run& x) { return x.marginSub == u"7"; });
            const bool abnormal =
                std::any_of(r.runs.begin(), r.runs.end(),
                            [](const season::Run& x) { return x.abnormal != Abnormal::None; });
            // Only races with something unusual to show are built. The count at the end requires
            // more than 20 of them, so that this skip cannot leave the test empty.
            if (!deadHeat && !abnormal) continue;
            SCOPED_TRACE(
                QStringLiteral("%1 %2R%3").arg(r.date).arg(r.venue).arg(r.raceNo).toStdString());
            // Each race has its own list, so a message is reported under the race that caused it
            // and the suite's shared list stays untouched.
            ui::ScriptedMessages messages;
            const screens::results::ResultsScreen screen = screens::results::BuildResultsScreen(
                {r.date, uint8_t(r.venue), uint8_t(r.raceNo)}, 0, messages);
            // Every runner without an official placing among the non-finishers, with its name.
            std::vector<std::pair<int, QString>> expected, listed;
            // The two lists are compared as they stand, so the screen must also name the
            // non-finishers in the order of the generated runs.
            for (const season::Run& run : r.runs)
                if (run.placing == 0) expected.push_back({run.number, AbnormalName(run.abnormal)});
            for (const screens::results::NonFinisherRow& row : screen.nonFinishers)
                listed.push_back({row.horseNo.toInt(), row.abnormality.toString()});
            EXPECT_EQ(listed, expected);
            EXPECT_EQ(screen.nonFinishersGrid.shown, !expected.empty());
            EXPECT_GT(screen.results.grid.rows(), 1);
            // 降着 stands in the margin column, but a margin left blank (the first across the
            // line has none) stays blank.
            for (const season::Run& run : r.runs) {
                if (run.abnormal == Abnormal::Demoted && run.arrival > 1) {
                    EXPECT_TRUE(GridHolds(screen.results.grid, QStringLiteral("降着")));
                }
            }
            if (deadHeat) {
                EXPECT_TRUE(GridHolds(screen.results.grid, QStringLiteral("同着")));
            }

            const screens::racecard::CardBuild card =
                screens::racecard::BuildRaceCard({r.date, r.venue, r.raceNo}, settings, messages);
            EXPECT_TRUE(card.opened);
            // Only a runner that never started is scratched and named by its abnormality; a
            // pulled-up one keeps its place on the card.
            for (const season::Run& run : r.runs) {
                // The card's runners are indexed from 0 and horse numbers start at 1, so number 1
                // is element 0.
                EXPECT_EQ(card.runners[size_t(run.number - 1)].scratched, !run.started())
                    << "horse " << run.number;
                if (!run.started()) {
                    EXPECT_TRUE(GridHolds(card.grids[0], AbnormalName(run.abnormal)))
                        << "horse " << run.number;
                }
            }
            EXPECT_TRUE(messages.texts().isEmpty())
                << messages.texts().mid(0, 5).join(u'\n').toStdString();
            ++shown;
        }
    EXPECT_GT(shown, 20);
}

}  // namespace
}  // namespace ta::season
