// The read transaction: one snapshot for its reads, writes of a transaction inside it kept,
// and nothing begun within another transaction.
#include "fixture.h"

#include <sqlcipher/sqlite3.h>

#include <vector>

namespace ta::db::testing {
namespace {

class ReadTransactionTest : public DbTest {
protected:
    int runs() { return db.scalar(QStringLiteral("SELECT count(*) FROM \"競走成績\"")).toInt(); }
};

int CountStatement(unsigned, void* count, void*, void*) {
    ++*static_cast<int*>(count);
    return 0;
}

// The statements a run of equality seeks steps within one read transaction: a seek whose
// row is never read asks the index alone; once an index's rows are read, its next seek reads
// the row with its key, not its rowid first and the row by it after.
TEST_F(ReadTransactionTest, SeeksReadTheRowOnceWhenTheirRowsAreRead) {
    TableCursor c(db, QStringLiteral("競走成績"));
    for (int n = 1; n <= 4; ++n) addRun(c, 20240101, 1, n, 1000 + n);
    c.setIndex(QStringLiteral("主キー"));
    struct Case {
        const char* name;
        std::vector<bool> reads;  // per seek: its row's horse is read
        int statements;
    };
    const Case cases[] = {
        {"only asked", {false, false, false, false}, 4},
        {"all read", {true, true, true, true}, 2 + 3},
        {"read, then asked", {true, false, false, false}, 2 + 1 + 2},
        {"asked, then read", {false, true, true, false}, 1 + 2 + 1 + 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        int statements = 0;
        {
            const ReadTransaction reads(db);
            sqlite3_trace_v2(db.handle(), SQLITE_TRACE_STMT, CountStatement, &statements);
            for (int n = 1; n <= 4; ++n) {
                ASSERT_TRUE(c.seek({20240101, 1, 1, n}));
                if (k.reads[size_t(n - 1)])
                    EXPECT_EQ(c.value(QStringLiteral("馬コード")).toInt(), 1000 + n);
            }
            sqlite3_trace_v2(db.handle(), 0, nullptr, nullptr);
        }
        EXPECT_EQ(statements, k.statements);
        // The next case begins as a fresh cursor would: the last row found left unread.
        const ReadTransaction reads(db);
        ASSERT_TRUE(c.seek({20240101, 1, 1, 1}));
    }
}

// A row a seek found reads as it was found when its table changes afterwards in the same
// transaction, whether the seek read the row at once or only its rowid.
TEST_F(ReadTransactionTest, ASoughtRowReadsAsFoundAfterItsTableChanges) {
    TableCursor mine(db, QStringLiteral("競走成績"));
    TableCursor writer(db, QStringLiteral("競走成績"));
    addRun(mine, 20240101, 1, 1, 1001);
    addRun(mine, 20240101, 1, 2, 1002);
    mine.setIndex(QStringLiteral("主キー"));
    writer.setIndex(QStringLiteral("主キー"));
    const ReadTransaction reads(db);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(mine.seek({20240101, 1, 1, 1}));
        const int before = 1001 + 10 * round;
        ASSERT_TRUE(writer.seek({20240101, 1, 1, 1}));
        writer.edit();
        writer.set(QStringLiteral("馬コード"), before + 10);
        writer.update();
        EXPECT_EQ(mine.value(QStringLiteral("馬コード")).toInt(), before);
    }
}

TEST_F(ReadTransactionTest, ReadsSeeOneSnapshotUntilItEnds) {
    TableCursor mine(db, QStringLiteral("競走成績"));
    addRun(mine, 20240101, 1, 1, 1001);
    Database other;
    other.open(path, password);
    TableCursor theirs(other, QStringLiteral("競走成績"));
    {
        ReadTransaction reads(db);
        EXPECT_EQ(db.transactionDepth(), 1);
        EXPECT_EQ(runs(), 1);
        addRun(theirs, 20240101, 1, 2, 1002);
        EXPECT_EQ(runs(), 1);
        mine.setIndex(QStringLiteral("主キー"));
        EXPECT_TRUE(mine.seek({20240101, 1, 1, 1}));
        EXPECT_EQ(mine.value(QStringLiteral("馬コード")).toInt(), 1001);
        EXPECT_FALSE(mine.seek({20240101, 1, 1, 2}));
    }
    EXPECT_EQ(db.transactionDepth(), 0);
    EXPECT_EQ(runs(), 2);
    EXPECT_TRUE(mine.seek({20240101, 1, 1, 2}));
}

TEST_F(ReadTransactionTest, ATransactionInsideKeepsWhatItCommits) {
    TableCursor c(db, QStringLiteral("競走成績"));
    {
        ReadTransaction reads(db);
        {
            Transaction kept(db);
            addRun(c, 20240101, 1, 1, 1001);
            kept.commit();
        }
        {
            Transaction undone(db);
            addRun(c, 20240101, 1, 2, 1002);
        }
        EXPECT_EQ(runs(), 1);
    }
    db.close();
    db.open(path, password);
    EXPECT_EQ(runs(), 1);
}

// The number of the read transaction: one for all its reads, another for the next, none
// outside one nor for a guard that began nothing.
TEST_F(ReadTransactionTest, EachOneThatBeginsHasANumberOfItsOwn) {
    EXPECT_EQ(db.readSnapshot(), 0u);
    quint64 first = 0;
    {
        const ReadTransaction reads(db);
        first = db.readSnapshot();
        EXPECT_NE(first, 0u);
        runs();
        {
            const ReadTransaction inner(db);
            EXPECT_EQ(db.readSnapshot(), first);
        }
        EXPECT_EQ(db.readSnapshot(), first);
    }
    EXPECT_EQ(db.readSnapshot(), 0u);
    {
        const ReadTransaction again(db);
        EXPECT_NE(db.readSnapshot(), 0u);
        EXPECT_NE(db.readSnapshot(), first);
    }
    {
        Transaction writing(db);
        const ReadTransaction reads(db);
        EXPECT_EQ(db.readSnapshot(), 0u);
    }
    {
        const ReadTransaction reads(db);
        db.close();
        EXPECT_EQ(db.readSnapshot(), 0u);
    }
}

TEST_F(ReadTransactionTest, WithinATransactionItBeginsNothing) {
    TableCursor c(db, QStringLiteral("競走成績"));
    {
        Transaction outer(db);
        addRun(c, 20240101, 1, 1, 1001);
        {
            ReadTransaction reads(db);
            EXPECT_EQ(db.transactionDepth(), 1);
            EXPECT_EQ(runs(), 1);
        }
        EXPECT_EQ(db.transactionDepth(), 1);
        outer.rollback();
    }
    EXPECT_EQ(runs(), 0);
    db.close();
    ReadTransaction closed(db);  // a closed file: nothing to begin
    EXPECT_EQ(db.transactionDepth(), 0);
}

}  // namespace
}  // namespace ta::db::testing
