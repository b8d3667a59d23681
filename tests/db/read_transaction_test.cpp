// The read transaction: one snapshot for its reads, writes of a transaction inside it kept,
// and nothing begun within another transaction.
#include "fixture.h"

namespace ta::db::testing {
namespace {

class ReadTransactionTest : public DbTest {
protected:
    int runs() { return db.scalar(QStringLiteral("SELECT count(*) FROM \"競走成績\"")).toInt(); }
};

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
