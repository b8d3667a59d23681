// The jockey win rate on a small database: counting windows, novices, the cache.

#include "analysis/jockey_rate.h"
#include "analysis/pass_memo.h"
#include "analysis_db.h"

#include "core/context/context.h"

#include <gtest/gtest.h>

#include <functional>

namespace ta::analysis {
namespace {

using testing::AnalysisDb;

constexpr int32_t kSaturday = 20240309;  // rate day of the tests
constexpr int32_t kSunday = 20240310;

class JockeyRate : public ::testing::Test {
protected:
    AnalysisDb db;

    qint64 cachedRows() {
        return AnalysisDb::count(*core::SystemDb, QStringLiteral("騎手確率ワーク"));
    }
    QVariant cached(int32_t jockey, int32_t date) {
        db::TableCursor& work = *core::JockeyProbabilityWorkTable;
        return work.seek({jockey, date}) ? work.value(QStringLiteral("勝率")) : QVariant();
    }
    // A jockey of long standing, so that only the rides count.
    int32_t veteran(int32_t code) {
        db.addJockey(code, 19700101);
        return code;
    }
};

TEST_F(JockeyRate, WinsPerRideRoundedHalfToEven) {
    const int32_t a = veteran(101), b = veteran(102);
    db.addRides(a, 20240201, 30, 1);
    db.addRides(b, 20240201, 32, 1);
    EXPECT_EQ(GetJockeyWinRate(a, kSaturday), 333);
    EXPECT_EQ(GetJockeyWinRate(b, kSaturday), 312) << "312.5 goes to the even neighbour";
    EXPECT_EQ(cached(b, kSaturday), QVariant(312));
}

TEST_F(JockeyRate, WindowEndsAreExcluded) {
    const int32_t j = veteran(103);
    db.addRides(j, 20240101, 28, 0);
    db.addRides(j, 20231210, 1, 1);  // the day after the rate day minus three months
    db.addRides(j, 20240306, 1, 0);  // three days before the rate day
    // Outside: three months before, two days before, the day itself and the Sunday after.
    for (int32_t day : {20231209, 20240307, 20240308, kSaturday, kSunday})
        db.addRides(j, day, 1, 1);
    EXPECT_EQ(GetJockeyWinRate(j, kSaturday), 333);
}

TEST_F(JockeyRate, FewRecentRidesFallBackToThirtySixMonths) {
    const int32_t j = veteran(104);
    db.addRides(j, 20240201, 29, 0);
    db.addRides(j, 20220101, 11, 3);
    EXPECT_EQ(GetJockeyWinRate(j, kSaturday), 750);
}

TEST_F(JockeyRate, TooFewRidesInThirtySixMonthsIsStored) {
    const int32_t j = veteran(105);
    db.addRides(j, 20240201, 20, 5);
    db.addRides(j, 20210309, 9, 0);  // exactly 36 months back: outside
    EXPECT_EQ(GetJockeyWinRate(j, kSaturday), kTooFewRides);
    EXPECT_EQ(cached(j, kSaturday), QVariant(-2));
}

TEST_F(JockeyRate, NoWinInEnoughRidesIsZero) {
    const int32_t j = veteran(106);
    db.addRides(j, 20240201, 35, 0);
    EXPECT_EQ(GetJockeyWinRate(j, kSaturday), 0);
}

TEST_F(JockeyRate, SaturdayAndSundayShareOneRow) {
    const int32_t j = veteran(107);
    db.addRides(j, 20240201, 40, 4);
    EXPECT_EQ(GetJockeyWinRate(j, kSaturday), 1000);
    db.addRides(j, 20240202, 10, 10);  // would change an uncached rate
    EXPECT_EQ(GetJockeyWinRate(j, kSunday), 1000);
    EXPECT_EQ(cachedRows(), 1);
    EXPECT_FALSE(cached(j, kSunday).isValid());
}

TEST_F(JockeyRate, MondayHasItsOwnRow) {
    const int32_t j = veteran(108);
    db.addRides(j, 20240201, 40, 4);
    GetJockeyWinRate(j, kSaturday);
    db.addRides(j, 20240202, 10, 10);
    EXPECT_EQ(GetJockeyWinRate(j, 20240311), 2800);
    EXPECT_EQ(cachedRows(), 2);
}

TEST_F(JockeyRate, AStoredRateIsReturnedUnchanged) {
    test::AddRow(core::JockeyProbabilityWorkTable,
                 {{"騎手コード", 109}, {"日付", kSaturday}, {"勝率", 4321}});
    EXPECT_EQ(GetJockeyWinRate(109, kSunday), 4321);
    EXPECT_EQ(cachedRows(), 1);
}

TEST_F(JockeyRate, YoungJockeyWithFewWinsIsANovice) {
    db.addJockey(201, 20000615);  // 24 by calendar years in 2024
    db.addRides(201, 20230101, 9, 9);
    db.addRides(201, 20240307, 1, 1);  // two days before the rate day: not a career win yet
    db.addRides(201, 20240201, 40, 0);
    EXPECT_EQ(GetJockeyWinRate(201, kSaturday), kNoviceJockey);
    EXPECT_EQ(cached(201, kSaturday), QVariant(-1));
}

TEST_F(JockeyRate, TenCareerWinsEndTheNoviceYears) {
    db.addJockey(202, 20000615);
    db.addRides(202, 20230101, 10, 10);
    db.addRides(202, 20240201, 30, 3);
    EXPECT_EQ(GetJockeyWinRate(202, kSaturday), 1000);
}

TEST_F(JockeyRate, TwentyFiveIsNeverANovice) {
    db.addJockey(203, 19991231);
    db.addRides(203, 20240201, 30, 0);
    EXPECT_EQ(GetJockeyWinRate(203, kSaturday), 0);
}

TEST_F(JockeyRate, NoJockeyRowOrBirthDateGoesByWins) {
    db.addRides(204, 20240201, 30, 3);  // no 騎手 row, three career wins
    EXPECT_EQ(GetJockeyWinRate(204, kSaturday), kNoviceJockey);
    db.addJockey(205, QVariant());
    db.addRides(205, 20240201, 30, 12);
    EXPECT_EQ(GetJockeyWinRate(205, kSaturday), 4000);
}

// A pass reads the jockeys' birth dates once: the novice rules read them as the seeks do.
TEST_F(JockeyRate, NoviceYearsAreJudgedAlikeInAPass) {
    db.addJockey(201, 20000615);
    db.addRides(201, 20230101, 9, 9);
    db.addRides(201, 20240201, 40, 0);
    db.addJockey(202, 20000615);
    db.addRides(202, 20230101, 10, 10);
    db.addRides(202, 20240201, 30, 3);
    db.addJockey(203, 19991231);
    db.addRides(203, 20240201, 30, 0);
    db.addRides(204, 20240201, 30, 3);
    db.addJockey(205, QVariant());
    db.addRides(205, 20240201, 30, 12);
    const struct {
        int32_t jockey;
        int16_t rate;
    } cases[] = {{201, kNoviceJockey}, {202, 1000}, {203, 0}, {204, kNoviceJockey}, {205, 4000}};
    const PassMemo memo;
    for (const auto& c : cases)
        EXPECT_EQ(GetJockeyWinRate(c.jockey, kSaturday), c.rate) << c.jockey;
}

// A screen's memo keeps its rates for the next screen's only while the stored rates are as
// they were: a change between two memos, whichever way it reaches the file, is read by the
// second.
TEST_F(JockeyRate, AScreensRatesLastUntilAFileChanges) {
    const auto setRate = [](db::Database& file, int rate) {
        file.exec(
            QStringLiteral("UPDATE \"騎手確率ワーク\" SET \"勝率\" = ?1 WHERE \"騎手コード\" = "
                           "109"),
            {rate});
    };
    const auto screenRate = [] {
        const PassMemo memo(PassMemo::Reads::RaceSymbols);
        return GetJockeyWinRate(109, kSunday);
    };
    const struct {
        const char* what;
        std::function<void(int rate)> change;
    } cases[] = {
        {"stored rate changed on the system file",
         [&](int rate) { setRate(*core::SystemDb, rate); }},
        {"stored rate changed on another connection",
         [&](int rate) { setRate(*core::DefaultWorkspace.open(core::DbFile::System), rate); }},
        {"the files reopened",
         [&](int rate) {
             core::CloseDatabases();
             setRate(*core::DefaultWorkspace.open(core::DbFile::System), rate);
             core::OpenSystemDatabase();
             core::OpenDatabases();
         }},
    };
    test::AddRow(core::JockeyProbabilityWorkTable,
                 {{"騎手コード", 109}, {"日付", kSaturday}, {"勝率", 4321}});
    int rate = 4321;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(screenRate(), rate);
        EXPECT_EQ(screenRate(), rate);
        c.change(++rate);
        EXPECT_EQ(screenRate(), rate);
        EXPECT_EQ(GetJockeyWinRate(109, kSunday), rate);
    }
}

}  // namespace
}  // namespace ta::analysis
