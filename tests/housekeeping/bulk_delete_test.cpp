// The bulk delete: the cutoff check, the rows it removes and keeps, all or nothing, and the
// main window enabled again on every way out.

#include "core/housekeeping/bulk_delete.h"
#include "core/context/context.h"
#include "core_data.h"
#include "platform/ui/scripted_messages.h"

#include <gtest/gtest.h>

namespace ta::core {
namespace {

// Checks the removal of old races, from the typed cutoff date to the report shown to the user. The
// date boxes become one yyyymmdd number, and rows up to and including that day are deleted from
// six tables spread over three databases, which must change together or not at all. The command
// around the delete also compacts the databases, closes its wait window and calls back when it
// ends, whether it worked or not. The fixture stores three days in a row, so a cutoff on any of
// them shows which side it falls on. Added times have their own delete, guarded by a question.
struct CutoffCase {
    const char* year;
    const char* month;
    const char* day;
    int32_t cutoff;  // 0: refused
};

TEST(CutoffFromBoxes, TakesTheNumbersAsTypedOrRefuses) {
    // Accepted parts join as year × 10000 + month × 100 + day. The date must exist: 1900 was no
    // leap year, so its 29 February is refused. A two-digit year and a three-digit day are refused
    // by their length, while outer blanks and full-width digits are accepted.
    const CutoffCase cases[] = {
        {"2001", "1", "5", 20010105},
        {"2001", "01", "05", 20010105},
        {"2000", "2", "29", 20000229},
        {" 2001", "12 ", "31", 20011231},
        {"2001", "2", "30", 0},
        {"2001", "13", "1", 0},
        {"2001", "0", "1", 0},
        {"1900", "2", "29", 0},
        {"01", "1", "5", 0},
        {"", "1", "5", 0},
        {"2001", "", "5", 0},
        {"2001", "1", "", 0},
        {"２００１", "１", "５", 20010105},
        {"2001", "1", "5.", 0},
        {"2001", "-1", "5", 0},
        {"2001", "1", "005", 0},
    };
    for (const CutoffCase& c : cases) {
        const auto cutoff = CutoffFromBoxes(QString::fromUtf8(c.year), QString::fromUtf8(c.month),
                                            QString::fromUtf8(c.day));
        // Turns a refusal into 0, which no valid date can produce, so one column covers both
        // outcomes.
        EXPECT_EQ(cutoff.value_or(0), c.cutoff) << c.year << "/" << c.month << "/" << c.day;
    }
}

qint64 Count(db::Database& database, const char* table) {
    return database
        .scalar(QStringLiteral("SELECT COUNT(*) FROM %1")
                    .arg(db::Database::quoted(QString::fromUtf8(table))))
        .toLongLong();
}

class BulkDeleteTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int32_t day : {20010104, 20010105, 20010106}) {
            test::AddRow(ResultSummaryTable, {{"日付", day}, {"場コード", 5}, {"レースＮＯ", 1}});
            test::AddRow(RaceCardTable, {{"日付", day}, {"場コード", 5}, {"レースＮＯ", 1}});
            // Two runners per race, so the count for this table is twice that of the others.
            test::AddRow(ResultTable,
                         {{"日付", day}, {"場コード", 5}, {"レースＮＯ", 1}, {"馬番", 1}});
            test::AddRow(ResultTable,
                         {{"日付", day}, {"場コード", 5}, {"レースＮＯ", 1}, {"馬番", 2}});
            // The vote tables and the two time tables below spell the race number field with
            // half-width letters, unlike the result and race card tables; the names must match
            // exactly.
            test::AddRow(Votes1Table, {{"日付", day}, {"場コード", 5}, {"レースNO", 1}});
            test::AddRow(Votes3Table, {{"日付", day}, {"場コード", 5}, {"レースNO", 1}});
            VotesDb->exec(QStringLiteral("INSERT INTO \"票数4\" (\"日付\") VALUES (?)"), {day});
            test::AddRow(
                AddedTimeTable,
                {{"日付", day}, {"場コード", 5}, {"レースNO", 1}, {"馬番", 1}, {"付加タイム", 3}});
            test::AddRow(BaseTimeTable, {{"日付", day}, {"場コード", 5}, {"レースNO", 1}});
        }
    }

    // The last of the six deletes fails, after the other five have run.
    static void refuseLastDelete() {
        // The trigger fires for a row about to be deleted, so the cutoff must reach at least one
        // stored day for the failure to occur.
        VotesDb->exec(
            QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON \"票数4\" "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }

    // Rows of each deleted table, in the order of the deletes.
    std::vector<qint64> datedCounts() {
        return {Count(*SystemDb, "競走成績まとめ"), Count(*RaceDb, "出馬表"),
                Count(*RaceDb, "競走成績"),         Count(*VotesDb, "票数1"),
                Count(*VotesDb, "票数3"),           Count(*VotesDb, "票数4")};
    }

    test::OpenedContext context;
};

TEST_F(BulkDeleteTest, DeletesTheCutoffDayAndKeepsTheNextAndOtherTables) {
    DeleteRacesUpTo(20010105);
    // The 4th and the 5th are gone and the 6th is left: one row per table, two in the results.
    EXPECT_EQ(datedCounts(), (std::vector<qint64>{1, 1, 2, 1, 1, 1}));
    EXPECT_EQ(RaceDb->scalar(QStringLiteral("SELECT MIN(\"日付\") FROM \"競走成績\"")).toInt(),
              20010106);
    // These two tables hold the same dates but do not belong to the races deleted, so their three
    // rows stay.
    EXPECT_EQ(Count(*SystemDb, "付加タイム"), 3);
    EXPECT_EQ(Count(*SystemDb, "基本タイム"), 3);
}

TEST_F(BulkDeleteTest, AFailingDeleteLeavesEveryRow) {
    refuseLastDelete();
    // The error reaches the caller here; the command further down turns it into a message and a
    // false result.
    EXPECT_THROW(DeleteRacesUpTo(20010106), db::Error);
    // The refusal comes from the votes database, yet the rows already deleted in the other two are
    // back as well.
    EXPECT_EQ(datedCounts(), (std::vector<qint64>{3, 3, 6, 3, 3, 3}));
}

TEST_F(BulkDeleteTest, CommandCompactsReenablesAndReports) {
    ui::ScriptedMessages messages;
    int finished = 0;
    EXPECT_TRUE(RunBulkDelete(20010104, messages, [&] { ++finished; }));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("削除が完了しました")});
    EXPECT_FALSE(messages.busy());
    EXPECT_GE(messages.progresses().size(), 1u);  // the wait window
    for (const auto& p : messages.progresses()) EXPECT_TRUE(p->closed);
    // Compacting must leave all three databases open. This is an assertion that ends the test,
    // because the counts below use the pointers.
    ASSERT_TRUE(SystemDb && SystemDb->isOpen() && RaceDb->isOpen() && VotesDb->isOpen());
    EXPECT_EQ(datedCounts(), (std::vector<qint64>{2, 2, 4, 2, 2, 2}));
}

TEST_F(BulkDeleteTest, CutoffBeforeEveryRowStillCompactsAndReports) {
    ui::ScriptedMessages messages;
    // The callback is optional and left out here. Having nothing to delete is no error, so the
    // same completion text appears.
    EXPECT_TRUE(RunBulkDelete(19990101, messages));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("削除が完了しました")});
    EXPECT_EQ(datedCounts(), (std::vector<qint64>{3, 3, 6, 3, 3, 3}));
}

TEST_F(BulkDeleteTest, FailureIsShownAndTheWindowComesBack) {
    refuseLastDelete();
    ui::ScriptedMessages messages;
    bool enabled = false;
    EXPECT_FALSE(RunBulkDelete(20010106, messages, [&] { enabled = true; }));
    // The callback runs after a failure too; without it the main window would stay disabled.
    EXPECT_TRUE(enabled);
    // Ends the test when there is no message, since front() on an empty list is not allowed.
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_NE(messages.texts().front(), QStringLiteral("削除が完了しました"));
    EXPECT_FALSE(messages.busy());
    EXPECT_TRUE(SystemDb->isOpen() && RaceDb->isOpen() && VotesDb->isOpen());
    EXPECT_EQ(Count(*RaceDb, "出馬表"), 3);
}

TEST_F(BulkDeleteTest, AddedTimesGoOnlyOnYes) {
    ui::ScriptedMessages messages;
    messages.queueAnswer(ui::Answer::No);
    // Any date is beside the point here: No keeps all three rows and returns false, Yes empties
    // the table.
    EXPECT_FALSE(DeleteAddedTimes(messages));
    EXPECT_EQ(Count(*SystemDb, "付加タイム"), 3);
    messages.queueAnswer(ui::Answer::Yes);
    EXPECT_TRUE(DeleteAddedTimes(messages));
    EXPECT_EQ(Count(*SystemDb, "付加タイム"), 0);
    // The list constructor makes two copies of the text: one question per call, and no completion
    // message after the Yes.
    EXPECT_EQ(
        messages.texts(),
        QStringList(2, QStringLiteral("現在設定されている付加指数を全て削除してよろしいですか？")));
    EXPECT_EQ(datedCounts(), (std::vector<qint64>{3, 3, 6, 3, 3, 3}));
}

}  // namespace
}  // namespace ta::core
