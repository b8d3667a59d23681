// One read snapshot on each open file: rows another connection writes meanwhile stay unseen
// until the guard ends, guards nest, and a write made inside is kept.

#include "data_folder.h"

#include "core/context/context.h"
#include "core/context/file_stamp.h"
#include "core/context/read_snapshot.h"
#include "platform/db/cursor.h"

#include <gtest/gtest.h>

#include <memory>

namespace ta::core {
namespace {

using test::DataFolder;

// A table of each file with rows the test may add.
struct FileTable {
    DbFile file;
    const char* table;
};
constexpr FileTable kTables[] = {
    {DbFile::System, "馬コメント"}, {DbFile::Race, "騎手"}, {DbFile::Votes, "票数1"}};

db::Database& databaseOf(DbFile file) {
    return file == DbFile::System ? *SystemDb : file == DbFile::Race ? *RaceDb : *VotesDb;
}

// A row whose key columns all hold n.
void addRow(db::Database& database, const QString& table, int n) {
    db::TableCursor c(database, table);
    c.addNew();
    for (const db::IndexColumn& column : database.index(table, QStringLiteral("主キー"))->columns)
        c.set(column.field,
              c.fields().at(size_t(c.fieldIndex(column.field))).type == db::FieldType::Text
                  ? QVariant(QString::number(n))
                  : QVariant(n));
    c.update();
}

int rows(db::Database& database, const QString& table) {
    return database.scalar(QStringLiteral("SELECT count(*) FROM ") + db::Database::quoted(table))
        .toInt();
}

class ReadSnapshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        OpenSystemDatabase();
        OpenDatabases();
        for (const FileTable& t : kTables)
            addRow(databaseOf(t.file), QString::fromUtf8(t.table), 1);
    }
    DataFolder folder;
};

TEST_F(ReadSnapshotTest, EveryOpenFileReadsOneSnapshotUntilItEnds) {
    std::vector<std::unique_ptr<db::Database>> others;
    for (const FileTable& t : kTables) others.push_back(DefaultWorkspace.open(t.file));
    {
        const ReadSnapshot reads;
        for (const FileTable& t : kTables) {
            SCOPED_TRACE(t.table);
            const QString table = QString::fromUtf8(t.table);
            db::Database& mine = databaseOf(t.file);
            EXPECT_EQ(mine.transactionDepth(), 1);
            EXPECT_EQ(rows(mine, table), 1);
            addRow(*others[size_t(&t - kTables)], table, 2);
            EXPECT_EQ(rows(mine, table), 1);
        }
    }
    for (const FileTable& t : kTables) {
        SCOPED_TRACE(t.table);
        EXPECT_EQ(databaseOf(t.file).transactionDepth(), 0);
        EXPECT_EQ(rows(databaseOf(t.file), QString::fromUtf8(t.table)), 2);
    }
}

TEST_F(ReadSnapshotTest, AnInnerGuardBeginsNothing) {
    const ReadSnapshot outer;
    { const ReadSnapshot inner(*RaceDb); }
    for (const FileTable& t : kTables) EXPECT_EQ(databaseOf(t.file).transactionDepth(), 1);
}

TEST_F(ReadSnapshotTest, AlsoReadsTheCallersOwnConnection) {
    auto own = DefaultWorkspace.open(DbFile::Race);
    auto other = DefaultWorkspace.open(DbFile::Race);
    {
        const ReadSnapshot reads(*own);
        EXPECT_EQ(own->transactionDepth(), 1);
        EXPECT_EQ(rows(*own, QStringLiteral("騎手")), 1);  // the snapshot is taken here
        addRow(*other, QStringLiteral("騎手"), 2);
        EXPECT_EQ(rows(*own, QStringLiteral("騎手")), 1);
    }
    EXPECT_EQ(own->transactionDepth(), 0);
    EXPECT_EQ(rows(*own, QStringLiteral("騎手")), 2);
}

// A memo saved while a build reads: the build sees it at once, the other connections (the
// lists' read-only one) once the guard ends, and it stays in the file.
TEST_F(ReadSnapshotTest, AWriteInsideIsKeptAndSeenByOthersWhenItEnds) {
    BuildAdoConnectionString();
    auto lists = AdoConnectionString.open();
    {
        const ReadSnapshot reads;
        {
            db::Transaction saved(*RaceDb);
            addRow(*RaceDb, QStringLiteral("騎手"), 2);
            saved.commit();
        }
        addRow(*RaceDb, QStringLiteral("騎手"), 3);  // outside any transaction of its own
        {
            db::Transaction undone(*RaceDb);
            addRow(*RaceDb, QStringLiteral("騎手"), 4);
        }
        EXPECT_EQ(rows(*RaceDb, QStringLiteral("騎手")), 3);
        EXPECT_EQ(rows(*lists, QStringLiteral("騎手")), 1);
    }
    EXPECT_EQ(rows(*lists, QStringLiteral("騎手")), 3);
    CloseDatabases();
    OpenSystemDatabase();
    OpenDatabases();
    EXPECT_EQ(rows(*RaceDb, QStringLiteral("騎手")), 3);
}

TEST_F(ReadSnapshotTest, AClosedFileIsLeftOut) {
    VotesDb.reset();
    const ReadSnapshot reads;
    EXPECT_EQ(RaceDb->transactionDepth(), 1);
    EXPECT_EQ(SystemDb->transactionDepth(), 1);
}

// A file's stamp within a snapshot stays as its first reads gave it while another connection
// commits; the next snapshot sees that commit, and a write of the file's own moves it at once.
TEST_F(ReadSnapshotTest, AStampMovesWithCommitsSeenAndWithOwnWrites) {
    const QString table = QString::fromUtf8(kTables[1].table);
    auto other = DefaultWorkspace.open(DbFile::Race);
    FileStamp before;
    {
        const ReadSnapshot reads;
        before = StampOf(*RaceDb);
        addRow(*other, table, 2);
        EXPECT_EQ(StampOf(*RaceDb), before);
    }
    const ReadSnapshot next;
    const FileStamp seen = StampOf(*RaceDb);
    EXPECT_NE(seen.dataVersion, before.dataVersion);
    addRow(*RaceDb, table, 3);
    const FileStamp written = StampOf(*RaceDb);
    EXPECT_NE(written, seen);
    EXPECT_EQ(StampOf(*RaceDb), written);
}

}  // namespace
}  // namespace ta::core
