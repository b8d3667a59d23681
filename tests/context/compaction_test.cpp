// 最適化: the three files compacted in place, every cursor back on the reopened files, and
// a failure at any stage of any file leaving all three originals byte for byte.

#include "data_folder.h"

#include "core/context/compaction.h"
#include "core/context/context.h"
#include "core/screens/list_cursor.h"
#include "core/state/state.h"
#include "platform/db/snapshot.h"
#include "platform/ui/scripted_messages.h"

#include <gtest/gtest.h>
#include <QPointer>

namespace ta::core {
namespace {

using test::DataFolder;

// Fixture with 100 rider rows in the race file. The folder member is built before SetUp runs, so
// the workspace already points at the temporary files when they are opened here, and its
// destructor closes them again.
class Compaction : public ::testing::Test {
protected:
    void SetUp() override {
        OpenSystemDatabase();
        OpenDatabases();
        // One transaction spans the 300 inserts, and it has to be committed before the DELETE
        // below, which is meant to work on stored rows. Codes 101 to 300 then go, leaving the 100
        // rows the tests count.
        db::Transaction tx(*RaceDb);
        for (int code = 1; code <= 300; ++code) {
            JockeyTable->addNew();
            JockeyTable->set(QStringLiteral("騎手コード"), code);
            JockeyTable->set(QStringLiteral("騎手名"), QStringLiteral("騎手%1").arg(code));
            JockeyTable->update();
        }
        tx.commit();
        // Deleted rows leave free pages for the compaction to give back.
        RaceDb->exec(QStringLiteral("DELETE FROM \"騎手\" WHERE \"騎手コード\" > ?"), {100});
        // SearchConnectionOpen and the direct AdoConnectionString.open below both depend on this
        // having been built.
        BuildAdoConnectionString();
    }

    // Names are compared without regard to case, so a leftover spelled MMM1.MDB counts just like
    // mmm1.mdb.
    bool tempFilesLeft() const {
        for (const QString& name : folder.entries()) {
            if (name.compare(QStringLiteral("mmm1.mdb"), Qt::CaseInsensitive) == 0 ||
                name.compare(QStringLiteral("sss1.mdb"), Qt::CaseInsensitive) == 0 ||
                name.compare(QStringLiteral("hhh1.mdb"), Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    }

    // Every file, closed so that its write-ahead log is folded in.
    std::map<DbFile, QByteArray> closedContents() {
        // The bytes are read between closing and reopening. Callers get open databases back, but
        // cursors have lost their rows, so a test must seek again afterwards.
        CloseDatabases();
        auto bytes = folder.contents();
        OpenSystemDatabase();
        OpenDatabases();
        return bytes;
    }

    // State expected after success and after failure alike. A failed ASSERT here leaves only this
    // helper, so the calling test still runs its remaining checks.
    void expectReopened() {
        ASSERT_TRUE(SystemDb && RaceDb && VotesDb);
        // The list entry points at the global cursor pointer, hence the double dereference: first
        // that the pointer is set, then that its cursor is open.
        for (const SharedCursor& c : SharedCursors())
            ASSERT_TRUE(*c.cursor && (*c.cursor)->isOpen()) << c.name;
        EXPECT_EQ(JockeyTable->index(), QStringLiteral("主キー"));
        // Code 42 is within the 1 to 100 that survive the DELETE in SetUp, so the seek must
        // succeed on original and compacted files.
        ASSERT_TRUE(JockeyTable->seek({42}));
        EXPECT_EQ(JockeyTable->value(QStringLiteral("騎手名")).toString(),
                  QStringLiteral("騎手42"));
        EXPECT_FALSE(tempFilesLeft());
        EXPECT_FALSE(messages.busy());
        // Asserted, not just expected, because the next line dereferences the result.
        ASSERT_TRUE(messages.lastProgress());
        EXPECT_TRUE(messages.lastProgress()->closed);
    }

    DataFolder folder;
    ui::ScriptedMessages messages;
};

TEST_F(Compaction, ReopensEveryCursorOnTheCompactedFiles) {
    // A cursor made anew holds no row of the old one (its address may well be the old one's).
    ASSERT_TRUE(JockeyTable->seek({42}));
    最適化(messages);
    // Must come before expectReopened, whose own seek would give the cursor a current row and hide
    // a cursor that was never replaced.
    EXPECT_FALSE(JockeyTable->hasCurrent());
    expectReopened();
    EXPECT_EQ(JockeyTable->recordCount(), 100);
    EXPECT_GE(messages.yields(), 1);  // the wait window is drawn before the work
    // The compacted files keep their passwords.
    db::Database qmm;
    // After the refused open the same object is used again with the right password, so a failed
    // open must leave it reusable.
    EXPECT_THROW(qmm.open(folder.filePath(DbFile::Race), QStringLiteral("wrong1")), db::Error);
    qmm.open(folder.filePath(DbFile::Race), folder.password(DbFile::Race));
    EXPECT_EQ(qmm.scalar(QStringLiteral("SELECT COUNT(*) FROM \"騎手\"")).toInt(), 100);
}

TEST_F(Compaction, ReleasesTheSearchHoldsAndTheStatistics) {
    SearchConnectionOpen();
    // A weak pointer watches the connection without keeping it alive, so expired() further down
    // shows that the last owner has let go.
    std::weak_ptr<db::Database> connection = SearchConnection;
    // This local pointer plays the grid: it shares the snapshot with the list cursor and outlives
    // it. The rows stay countable even after the connection is gone.
    auto rows = std::make_shared<db::Snapshot>();
    rows->open(*SearchConnection, QStringLiteral("SELECT * FROM \"騎手\""));
    RaceListRecordset = std::make_shared<ListCursor>(rows);
    // QPointer turns null when its object is destroyed, which lets the test see that the cursor
    // itself has gone and not just the global pointer to it.
    QPointer<ListCursor> steppedByResults = RaceListRecordset.get();
    bool heard = false;
    QObject::connect(steppedByResults, &ListCursor::released, [&] { heard = true; });
    // Unopened snapshots are enough here, since these cursors are only checked for being released.
    HorseListRecordset = std::make_shared<ListCursor>(std::make_shared<db::Snapshot>());
    CalendarDayRecordset = std::make_shared<ListCursor>(std::make_shared<db::Snapshot>());
    StatsRecordset = std::make_shared<ListCursor>(std::make_shared<db::Snapshot>());
    QPointer<ListCursor> shownByStatistics = StatsRecordset.get();
    bool statisticsHeard = false;
    QObject::connect(shownByStatistics, &ListCursor::released, [&] { statisticsHeard = true; });
    最適化(messages);
    EXPECT_FALSE(SearchConnection);
    EXPECT_FALSE(RaceListRecordset || HorseListRecordset || CalendarDayRecordset || StatsRecordset);
    // The statistics screen hears of it and closes before the files are compacted.
    EXPECT_TRUE(statisticsHeard);
    EXPECT_FALSE(shownByStatistics);
    // The window stepping through the list heard of it; a grid still holding the rows keeps them.
    EXPECT_TRUE(heard);
    EXPECT_FALSE(steppedByResults);
    EXPECT_EQ(rows->recordCount(), 100);
    EXPECT_TRUE(connection.expired());
    SearchConnectionOpen();  // the next search opens it again
    EXPECT_TRUE(SearchConnection && SearchConnection->isOpen());
}

TEST_F(Compaction, FindsTempFilesAndStaleLeftoversWithoutRegardToCase) {
    // The leftover has an upper-case name and text that is no database, so the run has to get past
    // it, and expectReopened then fails if it is still there.
    QFile stale(folder.path() + QStringLiteral("/MMM1.MDB"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("left from an aborted run");
    stale.close();
    最適化(messages);
    expectReopened();
}

// One place to fail. The name becomes part of the test name, so it must be unique and hold only
// letters, digits and underscores.
struct FailurePoint {
    DbFile file;
    db::CompactStage stage;
    const char* name;
};

// Compaction already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class CompactionFailure : public Compaction, public ::testing::WithParamInterface<FailurePoint> {};

TEST_P(CompactionFailure, LeavesEveryOriginalAsItWasAndOpen) {
    const auto before = closedContents();
    CompactionOptions options;
    // The hook throws only when both file and stage match, letting other stages run normally.
    // GetParam is static, so the lambda needs no capture.
    options.beforeStage = [](DbFile file, db::CompactStage stage) {
        if (file == GetParam().file && stage == GetParam().stage)
            throw db::Error(QStringLiteral("injected"));
    };
    try {
        最適化(messages, options);
        // Records the failure without leaving the test, so the state checks after the catch still
        // run.
        ADD_FAILURE() << "no error";
    } catch (const db::Error& e) {
        // The exact text shows that the injected error came through, and not some other database
        // error raised on the way.
        EXPECT_EQ(e.message(), QStringLiteral("injected"));
    }
    expectReopened();
    // expectReopened only reads, so after this close the three files must match the bytes taken
    // before the run, whichever file failed.
    CloseDatabases();
    EXPECT_EQ(folder.contents(), before);
}

// Two stages for each of the three files. A case is listed with its name at the end, as in
// LeavesEveryOriginalAsItWasAndOpen/qmm_export.
INSTANTIATE_TEST_SUITE_P(
    AtEachStage, CompactionFailure,
    ::testing::Values(FailurePoint{DbFile::Race, db::CompactStage::Export, "qmm_export"},
                      FailurePoint{DbFile::Race, db::CompactStage::Replace, "qmm_replace"},
                      FailurePoint{DbFile::System, db::CompactStage::Flush, "qss_flush"},
                      FailurePoint{DbFile::System, db::CompactStage::Verify, "qss_verify"},
                      FailurePoint{DbFile::Votes, db::CompactStage::Export, "qhh_export"},
                      FailurePoint{DbFile::Votes, db::CompactStage::Replace, "qhh_replace"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Compaction, RefusesAFileThatAnotherConnectionHolds) {
    const auto before = closedContents();
    auto profileQuery = AdoConnectionString.open();  // a screen's own read-only hold
    // A finished query makes sure the connection has really read the file. It keeps its hold until
    // the reset below, through the whole compaction attempt.
    profileQuery->scalar(QStringLiteral("SELECT COUNT(*) FROM \"騎手\""));
    try {
        最適化(messages);
        ADD_FAILURE() << "compacted a file still held";
    } catch (const db::Error& e) {
        // The error has to name the file that is held, so the user can tell which one is in use.
        EXPECT_TRUE(e.message().contains(QStringLiteral("qmm.mdb")));
    }
    expectReopened();
    // The extra connection goes before CloseDatabases, so nothing has the race file open when its
    // bytes are compared.
    profileQuery.reset();
    CloseDatabases();
    EXPECT_EQ(folder.contents(), before);
}

}  // namespace
}  // namespace ta::core
