/*
 * Exercises the database layer end to end on files in temporary directories: opening with and
 * without a password, nested transactions, schema changes, compaction, integrity checks, snapshots
 * and typed column reads. Most cases start from FilledDb, which puts fifty predictable rows into
 * the fixture's open connection, so the expected counts and dates follow from the row number.
 * Cases about the file itself close that connection first, work on the path, then reopen with the
 * fixture's password to see what was really stored. The later cases start from the bare DbTest
 * fixture and insert their own rows, comparing two ways of reading the same data.
 */
#include "fixture.h"

#include "platform/db/snapshot.h"
#include "platform/db/snapshot_model.h"

#include <sqlcipher/sqlite3.h>
#include <sys/resource.h>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <csignal>
#include <functional>
#include <optional>

namespace ta::db::testing {
namespace {

// Gives an empty array when the file can't be opened, the same result as for an empty file.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Row i of 1 to 50 has the date 20240000 + i, the jockey 騎手i and the horse code 1000 + i % 7.
// Dates are therefore unique, while each horse code is shared by seven or eight rows: 1003 belongs
// to rows 3, 10, 17, 24, 31, 38 and 45. The cases below rely on these numbers.
class FilledDb : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        TableCursor c(db, QStringLiteral("競走成績"));
        Transaction t(db);
        for (int i = 1; i <= 50; ++i)
            addRun(c, 20240000 + i, 1, 1, 1000 + i % 7, QStringLiteral("騎手%1").arg(i));
        // Without the commit the guard would undo all fifty rows on leaving the scope.
        t.commit();
    }

    // Puts back the run of 20240050 that a case deleted.
    void addRunBack() {
        // The values have to match what SetUp writes for i = 50, with horse code 1000 + 50 % 7 =
        // 1001, so that the table is back to the same fifty rows.
        TableCursor c(db, QStringLiteral("競走成績"));
        addRun(c, 20240050, 1, 1, 1000 + 50 % 7, QStringLiteral("騎手50"));
    }
};

TEST_F(FilledDb, PasswordProtectsTheFile) {
    // Closed first, so that the bytes are read from a file at rest. A plain SQLite file starts
    // with the text checked here; an encrypted one has no readable header.
    db.close();
    EXPECT_FALSE(bytesOf(path).startsWith("SQLite format 3"));
    // The null string stands for no password at all, which makes open treat the file as a plain
    // one. Both attempts have to fail in open itself, not at a later query, and the message has to
    // name the password and the path.
    for (const QString& wrong : {QStringLiteral("abc124"), QString()}) {
        Database other;
        try {
            other.open(path, wrong);
            FAIL() << "opened with a wrong password";
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("password")))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(path));
        }
    }
    db.open(path, password);
    // The right password still works after the failed attempts. WAL mode is stored in the file,
    // but foreign key enforcement is a setting of each connection and is expected to be off after
    // open; FailedCommitRollsBack has to switch it on itself.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM \"競走成績\"")).toInt(), 50);
    EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 0);
    EXPECT_NE(db.index(QStringLiteral("競走成績"), QStringLiteral("馬キー")), nullptr);
}

TEST(DbOpen, EmptyPasswordMeansAPlainFileAndMissingFilesAreErrors) {
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("plain.mdb"));
    {
        // The inner scope ends this connection before the bytes of the file are read below.
        Database db;
        db.open(plain, QString(), OpenMode::ReadWrite, {.create = true});
        db.exec(QStringLiteral("CREATE TABLE t (a INTEGER)"));
        EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA page_size")).toInt(), 4096);
    }
    EXPECT_TRUE(bytesOf(plain).startsWith("SQLite format 3"));
    Database db;
    // Without the create option a missing file is an error, not a new empty database.
    EXPECT_THROW(db.open(dir.filePath(QStringLiteral("missing.mdb")), QString()), Error);
    QFile junk(dir.filePath(QStringLiteral("junk.mdb")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // 8192 bytes of 'x' have a plausible size for a database but no SQLite header, so open has to
    // look at the content. checkFile reports the same file through its result instead of throwing.
    junk.write(QByteArray(8192, 'x'));
    junk.close();
    EXPECT_THROW(db.open(junk.fileName(), QString()), Error);
    EXPECT_FALSE(checkFile(junk.fileName(), QString()).ok);
}

TEST_F(FilledDb, ReadOnlyConnectionRefusesWrites) {
    Database ro;
    // A second connection to a file that the fixture's connection still holds open for writing.
    ro.open(path, password, OpenMode::ReadOnly);
    EXPECT_EQ(ro.scalar(QStringLiteral("SELECT count(*) FROM \"競走成績\"")).toInt(), 50);
    // Writes are tried by three routes, plain SQL, a cursor and a schema change, because each
    // could reach the file through different code. The count at the end is read through the
    // writable connection.
    EXPECT_THROW(ro.exec(QStringLiteral("DELETE FROM \"競走成績\"")), Error);
    TableCursor c(ro, QStringLiteral("競走成績"));
    EXPECT_THROW(addRun(c, 20250101, 1, 1, 1), Error);
    EXPECT_THROW(ro.addField(QStringLiteral("競走成績"), {QStringLiteral("x"), FieldType::Byte}),
                 Error);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM \"競走成績\"")).toInt(), 50);
}

TEST_F(FilledDb, TransactionGuardsAndSavepoints) {
    const QString count = QStringLiteral("SELECT count(*) FROM \"競走成績\"");
    {
        // The counts trace the nesting: 50 rows, 49 after the outer delete, still 49 once the
        // uncommitted inner guard has restored the rest, 48 after the committed inner delete, and
        // 50 again when the outer guard ends without a commit.
        Transaction outer(db);
        db.exec(QStringLiteral("DELETE FROM \"競走成績\" WHERE \"日付\" = 20240001"));
        {
            Transaction inner(db);
            db.exec(QStringLiteral("DELETE FROM \"競走成績\""));
        }  // not committed: only the inner part is undone
        EXPECT_EQ(db.scalar(count).toInt(), 49);
        {
            Transaction inner(db);
            db.exec(QStringLiteral("DELETE FROM \"競走成績\" WHERE \"日付\" = 20240002"));
            // An inner commit only hands its changes to the enclosing transaction, so the outer
            // rollback still undoes this delete.
            inner.commit();
        }
        EXPECT_EQ(db.scalar(count).toInt(), 48);
    }  // the outer guard rolls everything back
    EXPECT_EQ(db.scalar(count).toInt(), 50);
    EXPECT_EQ(db.transactionDepth(), 0);
}

// The largest size a file of the database may reach while `limit` is held: the process's
// file-size limit set just above what the files hold now, so that a commit that has to
// grow them finds the disk full. SIGXFSZ is ignored: the write fails instead.
class FullDiskAtCommit {
public:
    // Construct it after the writes of the transaction and before the commit, since the sizes are
    // measured here once. The limit applies to each file separately, so it is taken from the
    // largest of them; a missing journal or log counts as 0.
    explicit FullDiskAtCommit(const QString& path) {
        qint64 largest = 0;
        for (const char* suffix : {"", "-journal", "-wal"})
            largest = std::max(largest, QFileInfo(path + QLatin1String(suffix)).size());
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered. The hard limit stays as saved, because an unprivileged
        // process could not raise it again in the destructor.
        rlimit full = m_saved;
        // With a largest file of 1,000,000 bytes no file may grow past 1,000,512, too little for
        // even one more 4096-byte page.
        full.rlim_cur = static_cast<rlim_t>(largest + 512);
        setrlimit(RLIMIT_FSIZE, &full);
    }
    // Limit and signal handling belong to the whole process, so both must be restored or later
    // cases would fail too. The limit goes first: with the default handler back while the limit
    // still held, a write past it would end the process.
    ~FullDiskAtCommit() {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_saved{};
    void (*m_oldHandler)(int) = nullptr;
};

// A COMMIT that fails must not leave the connection inside the transaction: the rows are
// gone, the depth is back to 0 and the next transaction starts and commits.
TEST_F(FilledDb, FailedCommitRollsBack) {
    // One way to make a commit fail. prepare runs outside the transaction and its effects stay;
    // write runs inside it and has to succeed, so that the error comes from the commit alone.
    struct Case {
        const char* what;
        std::function<void()> prepare;  // before the transaction
        std::function<void()> write;    // inside it
        bool fullDisk;
    };
    const QString count = QStringLiteral("SELECT count(*) FROM \"競走成績\"");
    // 2000 characters of three bytes each in UTF-8 make 6000 bytes a row, so the 400 rows below
    // need about 2.4 MB of new space. The cache of 65536 KiB set by the first case holds them all,
    // which keeps the pages from being written out before the commit.
    const QString memo = QString(2000, QChar(u'メ'));
    const Case cases[] = {
        {"full disk at commit time", [&] { db.exec(QStringLiteral("PRAGMA cache_size = -65536")); },
         [&] {
             // The dates 20250001 to 20250400 and place code 2 keep these rows apart from the
             // fixture's, so no insert fails on a duplicate key.
             for (int i = 1; i <= 400; ++i)
                 db.exec(
                     QStringLiteral("INSERT INTO \"競走成績\" (\"日付\", \"場コード\", "
                                    "\"レースＮＯ\", \"馬番\", \"メモ\") VALUES (?1, 2, 1, 1, ?2)"),
                     {20250000 + i, memo});
         },
         true},
        {"deferred constraint broken at commit time",
         [&] {
             db.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
             db.exec(QStringLiteral("CREATE TABLE parent (id INTEGER PRIMARY KEY)"));
             db.exec(
                 QStringLiteral("CREATE TABLE child (p INTEGER REFERENCES parent(id) "
                                "DEFERRABLE INITIALLY DEFERRED)"));
         },
         [&] {
             // A valid change beside the broken one: if the rollback missed it, the count would be
             // 49 instead of 50.
             db.exec(QStringLiteral("DELETE FROM \"競走成績\" WHERE \"日付\" = 20240001"));
             // No parent has the id 7. The deferred constraint lets the insert pass and is checked
             // at COMMIT, where SQLite refuses and by itself leaves the transaction open.
             db.exec(QStringLiteral("INSERT INTO child (p) VALUES (7)"));
         },
         false},
    };
    for (const Case& c : cases) {
        c.prepare();
        {
            Transaction t(db);
            c.write();
            // Declared after the guard and therefore destroyed before it, so the normal limit is
            // back by the time the guard ends.
            std::optional<FullDiskAtCommit> full;
            if (c.fullDisk) full.emplace(path);
            EXPECT_THROW(t.commit(), Error) << c.what;
        }
        EXPECT_EQ(db.transactionDepth(), 0) << c.what;
        EXPECT_EQ(db.scalar(count).toInt(), 50) << c.what;
        {
            // SQLite refuses a BEGIN inside an open transaction, so a commit here, followed by a
            // count of 49, shows that the connection really left the failed one.
            Transaction next(db);
            db.exec(QStringLiteral("DELETE FROM \"競走成績\" WHERE \"日付\" = 20240050"));
            EXPECT_NO_THROW(next.commit()) << c.what;
        }
        EXPECT_EQ(db.scalar(count).toInt(), 49) << c.what;
        // Brings the count back to 50, which the next case and the check after the loop start
        // from.
        addRunBack();
    }
    // Reopening makes the count come from the file and not from the pages cached by the old
    // connection.
    db.close();
    db.open(path, password);
    EXPECT_EQ(db.scalar(count).toInt(), 50) << "nothing of the failed commits reached the file";
}

TEST_F(FilledDb, SchemaStepsAreIdempotent) {
    const QString table = QStringLiteral("競走成績");
    // Each schema step returns whether it changed anything: true the first time, false when the
    // repeated call finds the work already done.
    EXPECT_TRUE(db.addField(table, {QStringLiteral("拡連6"), FieldType::Int32}));
    EXPECT_FALSE(db.addField(table, {QStringLiteral("拡連6"), FieldType::Int32}));
    // Read before the field is dropped and compared afterwards, since dropping a field must leave
    // the rowids of the rows as they were.
    const qint64 rowid =
        db.scalar(QStringLiteral("SELECT rowid FROM \"競走成績\" WHERE \"日付\" = 20240007"))
            .toLongLong();
    EXPECT_TRUE(db.dropField(table, QStringLiteral("メモ")));
    EXPECT_FALSE(db.dropField(table, QStringLiteral("メモ")));
    EXPECT_FALSE(db.hasField(table, QStringLiteral("メモ")));
    EXPECT_THROW(db.dropField(table, QStringLiteral("馬コード")), Error);  // in 馬キー
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT rowid FROM \"競走成績\" WHERE \"日付\" = 20240007"))
                  .toLongLong(),
              rowid);
    // Neither the successful drop nor the refused one may lose an index or the declared types,
    // sizes and defaults of the remaining fields, which are checked next.
    EXPECT_EQ(db.indexes(table).size(), 3u);
    const std::vector<FieldDecl> fields = db.fields(table);
    auto find = [&](const char* name) {
        for (const FieldDecl& f : fields)
            if (f.name == QString::fromUtf8(name)) return f;
        // A missing name gives a default declaration, so the expectations below compare against
        // that instead of a dangling reference.
        return FieldDecl{};
    };
    EXPECT_EQ(find("場コード").type, FieldType::Byte);
    EXPECT_EQ(find("騎手名").type, FieldType::Text);
    EXPECT_EQ(find("騎手名").size, 10);
    EXPECT_EQ(find("増減").defaultValue.toString(), QStringLiteral("+0"));
    TableCursor c(db, table);
    c.setIndex(QStringLiteral("騎手名キー"));
    ASSERT_TRUE(c.seek({QStringLiteral("騎手7")}));  // the rebuilt index still finds names
    EXPECT_EQ(c.value(QStringLiteral("日付")).toInt(), 20240007);

    TableDecl comments{QStringLiteral("馬コメント"),
                       {{QStringLiteral("馬コード"), FieldType::Int32},
                        {QStringLiteral("メモ"), FieldType::LongText}},
                       {{QStringLiteral("主キー"), {{QStringLiteral("馬コード")}}}}};
    EXPECT_TRUE(db.createTable(comments));
    EXPECT_FALSE(db.createTable(comments));
    EXPECT_TRUE(db.dropTable(QStringLiteral("馬コメント")));
    EXPECT_FALSE(db.dropTable(QStringLiteral("馬コメント")));
}

TEST_F(FilledDb, CompactionKeepsContentAndKey) {
    // Leaves rows 1 to 10, and free pages in the file for the compaction to drop.
    db.exec(QStringLiteral("DELETE FROM \"競走成績\" WHERE \"日付\" > 20240010"));
    db.close();
    // Needs the file closed, as CompactionRefusesAFileStillOpen shows, and takes the password
    // because both the original and its copy are encrypted.
    compactFile(path, password);
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".compact")));
    EXPECT_FALSE(bytesOf(path).startsWith("SQLite format 3"));
    // The copy that replaced the file is as private as a new file.
    EXPECT_EQ(QFile::permissions(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ReadUser | QFileDevice::WriteUser);
    db.open(path, password);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM \"競走成績\"")).toInt(), 10);
    EXPECT_TRUE(db.integrityCheck().isEmpty());
    // A seek through the named index shows that the copy took over the indexes as well as the
    // rows.
    TableCursor c(db, QStringLiteral("競走成績"));
    c.setIndex(QStringLiteral("主キー"));
    EXPECT_TRUE(c.seek({20240003, 1, 1, 1}));
}

// A long import compacts files of hundreds of megabytes: the caches must not grow with the
// file, or each compaction holds the file in memory twice over.
TEST_F(FilledDb, CompactionHoldsLessThanTheFileInMemory) {
    db.exec(QStringLiteral("CREATE TABLE ballast (k INTEGER, v BLOB)"));
    // The keys are random, so building this index in the copy touches pages all over it instead of
    // only appending at the end.
    db.exec(QStringLiteral("CREATE INDEX ballast_k ON ballast (k)"));
    db.exec(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                       "WHERE i < 12000) INSERT INTO ballast SELECT random(), "
                       "randomblob(3000) FROM n"));
    // Closing also releases this connection's page cache, which would otherwise count towards the
    // memory measured below.
    db.close();
    const qint64 fileBytes = QFileInfo(path).size();
    // The blobs alone come to 12000 * 3000 = 36,000,000 bytes; page overhead and the index carry
    // the file past the 37,748,736 asked for. A small file would fit into fixed caches and prove
    // nothing.
    ASSERT_GT(fileBytes, 36 << 20);
    sqlite3_int64 current = 0, highest = 0;
    // SQLite keeps this figure for the whole process, so it covers every connection that the
    // compaction opens. Resetting the mark drops the peak left by filling the table.
    sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &current, &highest, 1);  // the mark reset
    compactFile(path, password);
    sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &current, &highest, 0);
    // For a file of 48,000,000 bytes the peak has to stay below 32,000,000. Holding even one full
    // copy in memory would fail.
    EXPECT_LT(highest, fileBytes * 2 / 3) << "file " << fileBytes << " bytes";
    db.open(path, password);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM ballast")).toInt(), 12000);
}

TEST_F(FilledDb, InterruptedCompactionLeavesTheOriginalByteIdentical) {
    db.close();
    // Taken after the close, when no connection can still move pages from the log into the file.
    const QByteArray before = bytesOf(path);
    for (CompactStage stage :
         {CompactStage::Export, CompactStage::Flush, CompactStage::Verify, CompactStage::Replace}) {
        SCOPED_TRACE(int(stage));
        CompactOptions options;
        options.tempPath = dir.filePath(QStringLiteral("mmm1.mdb"));
        // The hook is called with each stage before it starts, and throws only at the chosen one.
        // The stages before it have really run, so the four rounds stop the compaction at four
        // different points.
        options.beforeStage = [stage](CompactStage s) {
            if (s == stage) throw Error(QStringLiteral("disk full"));
        };
        EXPECT_THROW(compactFile(path, password, options), Error);
        EXPECT_EQ(bytesOf(path), before);
        // The rounds share one temporary path, so each has to clear away its copy even though it
        // failed.
        EXPECT_FALSE(QFile::exists(options.tempPath));
    }
    EXPECT_TRUE(checkFile(path, password).ok);
}

TEST_F(FilledDb, CompactionRefusesAFileStillOpen) {
    const QByteArray before = bytesOf(path);
    // The fixture's connection still holds the file. After the refusal that connection has to go
    // on reading all fifty rows.
    EXPECT_THROW(compactFile(path, password), Error);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM \"競走成績\"")).toInt(), 50);
}

// An empty log beside a closed file (what a read-only look leaves) is no open file: the
// compaction goes on and the log is gone afterwards.
TEST_F(FilledDb, CompactionOfAClosedFileWithAnEmptyLog) {
    db.close();
    {
        // The scope closes this connection before the log is looked at.
        Database look;
        look.open(path, password, OpenMode::ReadOnly);
        EXPECT_EQ(look.scalar(QStringLiteral("SELECT count(*) FROM \"競走成績\"")).toInt(), 50);
    }
    QFile log(path + QStringLiteral("-wal"));
    // Whether the read-only connection leaves a log is not relied on: if there is none, opening
    // for writing creates an empty one, so the compaction meets the same state either way.
    if (!log.exists()) {
        ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    }
    log.close();
    ASSERT_EQ(QFileInfo(log).size(), 0);
    compactFile(path, password);
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal")));
    db.open(path, password);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM \"競走成績\"")).toInt(), 50);
}

TEST_F(FilledDb, DamagedFileFailsTheCheck) {
    db.close();
    // Checked before the damage too, so that the later failure can only come from the overwritten
    // bytes.
    EXPECT_TRUE(checkFile(path, password).ok);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Overwrites bytes 4196 to 7195 in place. The size of the file and its first 4096 bytes stay
    // as they were, so the check has to read further than the start to notice.
    f.seek(4096 + 100);
    f.write(QByteArray(3000, '\x5a'));
    f.close();
    const IntegrityReport report = checkFile(path, password);
    EXPECT_FALSE(report.ok);
    EXPECT_FALSE(report.message.isEmpty());
}

TEST_F(FilledDb, SnapshotHoldsRowsAndMoves) {
    Database ro;
    ro.open(path, password, OpenMode::ReadOnly);
    Snapshot s;
    // The order is passed apart from the SELECT, which lets reopen below run the same query and
    // the same bound 1003 with another order.
    s.open(
        ro,
        QStringLiteral(
            "SELECT \"日付\", \"騎手名\", \"馬コード\" FROM \"競走成績\" WHERE \"馬コード\" = ?"),
        {1003}, QStringLiteral("\"日付\" DESC"));
    // The seven rows are those with i % 7 = 3, from 20240003 to 20240045; in descending order
    // 20240045 comes first.
    ASSERT_EQ(s.recordCount(), 7);
    EXPECT_FALSE(s.bof());
    EXPECT_EQ(s.value(QStringLiteral("日付")).toInt(), 20240045);
    s.moveLast();
    EXPECT_EQ(s.value(0).toInt(), 20240003);
    // One step past the last row is a valid position, but it has no row, so reading a value there
    // throws. Stepping back from the first row reaches bof in the same way.
    s.moveNext();
    EXPECT_TRUE(s.eof());
    EXPECT_THROW(s.value(0), Error);
    s.moveFirst();
    s.movePrevious();
    EXPECT_TRUE(s.bof());
    s.reopen(QStringLiteral("\"日付\""));
    EXPECT_EQ(s.value(QStringLiteral("日付")).toInt(), 20240003);
    // The second argument asks for descending order, which puts 20240045 first again.
    s.setSort(QStringLiteral("日付"), true);
    EXPECT_EQ(s.value(0).toInt(), 20240045);

    SnapshotModel model;
    // The model gets a copy of the snapshot, so it does not depend on s or on where s stands.
    model.setSnapshot(std::make_shared<const Snapshot>(s));
    EXPECT_EQ(model.rowCount(), 7);
    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("騎手名"));
    // The default role gives the text to display, Qt::UserRole the stored value.
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("20240045"));
    EXPECT_EQ(model.data(model.index(0, 0), Qt::UserRole).toInt(), 20240045);
    model.sort(0, Qt::AscendingOrder);
    EXPECT_EQ(model.data(model.index(0, 0), Qt::UserRole).toInt(), 20240003);

    Snapshot none;
    // No horse has the code -1. An empty result is at bof and eof at once, so a loop that tests
    // either one ends immediately.
    none.open(ro, QStringLiteral("SELECT * FROM \"競走成績\" WHERE \"馬コード\" = ?"), {-1});
    EXPECT_TRUE(none.bof());
    EXPECT_TRUE(none.eof());
}

}  // namespace
}  // namespace ta::db::testing

namespace ta::db::testing {
namespace {

// The connection's count of changed rows is the one the SQL function gives, and 0 once closed.
TEST_F(DbTest, TotalChangesCountAsTheSqlFunction) {
    // A SELECT changes no rows, so asking SQL for the count does not alter it.
    const auto counted = [&] {
        return db.scalar(QStringLiteral("SELECT total_changes()")).toLongLong();
    };
    EXPECT_EQ(db.totalChanges(), counted());
    for (int horseNo : {1, 2, 3})
        db.exec(QStringLiteral("INSERT INTO \"競走成績\" (\"日付\", \"場コード\", \"レースＮＯ\", "
                               "\"馬番\") VALUES (20240101, 1, 1, ?1)"),
                {horseNo});
    // exec returns the number of rows that its statement changed, here the three just inserted.
    EXPECT_EQ(db.exec(QStringLiteral("UPDATE \"競走成績\" SET \"斤量\" = 55")), 3);
    EXPECT_EQ(db.totalChanges(), counted());
    // Three inserts and three updates make 6. It is a lower bound, as the total runs from the
    // opening of the connection and includes whatever the fixture changed.
    EXPECT_GE(db.totalChanges(), 6);
    db.close();
    EXPECT_EQ(db.totalChanges(), 0);
}

// Result columns are found by their names without regard to case, before and after a row's
// values are read; a name that is only a part of one, or longer, finds nothing.
TEST_F(DbTest, ResultColumnsAreFoundByName) {
    // The first name is a prefix of the second, so a lookup that compared only the shorter length
    // would confuse them.
    auto q = db.query(QStringLiteral("SELECT 1 AS \"Abc\", 2 AS \"abcd\", 3 AS \"レースＮＯ\""));
    EXPECT_EQ(q.columnCount(), 3);
    ASSERT_TRUE(q.next());
    for (bool afterReads : {false, true}) {
        SCOPED_TRACE(afterReads);
        EXPECT_EQ(q.columnIndex(QStringLiteral("abc")), 0);
        EXPECT_EQ(q.columnIndex(QStringLiteral("ABCD")), 1);
        EXPECT_EQ(q.columnIndex(QStringLiteral("レースＮＯ")), 2);
        EXPECT_EQ(q.columnIndex(QStringLiteral("ab")), -1);
        EXPECT_EQ(q.columnIndex(QStringLiteral("abcde")), -1);
        EXPECT_EQ(q.value(QStringLiteral("ABC")).toInt(), 1);
        EXPECT_EQ(q.columnCount(), 3);
        EXPECT_EQ(q.value(2).toInt(), 3);
    }
}

// The typed reads give what the variant read gives, for every kind of column and stored value.
TEST_F(DbTest, TypedReadsOfAStatementAgreeWithItsVariantReads) {
    // The rows are chosen for awkward conversions: 'x12' is text that is no number, '12' is text
    // that is one, 55.5 and 45000.25 have fractions, and the second row leaves out several columns
    // that the first one fills.
    db.exec(QStringLiteral(
        "INSERT INTO \"競走成績\" (\"日付\", \"場コード\", \"レースＮＯ\", \"馬番\", \"馬コード\", "
        "\"斤量\", \"騎手名\", \"1着馬コード\", \"ブリンカー\", \"マーク日付\", \"メモ\") "
        "VALUES (20240101, 1, 1, 1, 123456, 55.5, '騎手', 'x12', 1, 45000.25, 'メモ')"));
    db.exec(QStringLiteral(
        "INSERT INTO \"競走成績\" (\"日付\", \"場コード\", \"レースＮＯ\", \"馬番\", \"馬コード\", "
        "\"斤量\", \"騎手名\") VALUES (20240101, 1, 1, 2, -7, 54, '12')"));
    // Besides plain columns there are expressions, which have no declared column type to go by: a
    // division, literals, a NULL, a concatenation, and 2147483648, one more than the largest
    // 32-bit int.
    const char* columns[] = {
        "\"馬コード\"",   "\"斤量\"",         "\"騎手名\"", "\"タイム指数\"",     "\"1着馬コード\"",
        "\"ブリンカー\"", "\"マーク日付\"",   "\"メモ\"",   "\"馬コード\" / 2.0", "'3.5'",
        "NULL",           "\"騎手名\" || ''", "2147483648",
    };
    for (const char* column : columns) {
        for (int horseNo : {1, 2}) {
            SCOPED_TRACE(std::string(column) + " of horse " + std::to_string(horseNo));
            // Runs the query anew at each call, so a read can be the first one on its statement.
            // ASSERT_TRUE can't be used here, because it returns without a value and the lambda
            // returns the query.
            const auto row = [&] {
                auto q = db.query(QStringLiteral("SELECT %1 FROM \"競走成績\" WHERE \"馬番\" = ?")
                                      .arg(QString::fromUtf8(column)),
                                  {horseNo});
                EXPECT_TRUE(q.next());
                return q;
            };
            auto q = row();
            const QVariant v = q.value(0);
            EXPECT_EQ(q.intValue(0), v.isNull() ? 0 : v.toInt());
            EXPECT_EQ(q.floatValue(0), v.toFloat());
            EXPECT_EQ(q.doubleValue(0), v.toDouble());
            EXPECT_EQ(q.textValue(0), v.toString());
            // A null string and an empty one compare equal in Qt, so the difference needs a check
            // of its own.
            EXPECT_EQ(q.textValue(0).isNull(), v.toString().isNull());
            // A typed read before any other read of the statement, and the row's reads.
            EXPECT_EQ(row().intValue(0), v.isNull() ? 0 : v.toInt());
            EXPECT_EQ(row().floatValue(0), v.toFloat());
            EXPECT_EQ(row().doubleValue(0), v.toDouble());
            auto fresh = row();
            const RowColumns columnsOf = fresh.columns();
            EXPECT_EQ(columnsOf.intAt(0), v.isNull() ? 0 : v.toInt());
            EXPECT_EQ(columnsOf.floatAt(0), v.toFloat());
            EXPECT_EQ(columnsOf.doubleAt(0), v.toDouble());
        }
    }
    auto q = db.query(QStringLiteral("SELECT 1"));
    ASSERT_TRUE(q.next());
    // The only column has index 0, so 1 and -1 are both out of range and have to throw instead of
    // giving the 0 that a Null gives.
    EXPECT_THROW(q.intValue(1), Error);
    EXPECT_THROW(q.columns().intAt(1), Error);
    EXPECT_THROW(q.columns().doubleAt(-1), Error);

    // The whole row at once is what value() gives column by column (the value and its type),
    // into a row that held another row's values (a value, a Null, another type).
    QStringList all;
    for (const char* column : columns) all << QString::fromUtf8(column);
    // Declared outside the loop on purpose: the passes for horses 1, 2 and 1 fill the same vector,
    // so a value left over from the pass before would show.
    std::vector<QVariant> values(std::size(columns));
    for (int horseNo : {1, 2, 1}) {
        SCOPED_TRACE(horseNo);
        auto row = db.query(
            QStringLiteral("SELECT %1 FROM \"競走成績\" WHERE \"馬番\" = ?").arg(all.join(u", ")),
            {horseNo});
        ASSERT_TRUE(row.next());
        row.values(values);
        for (size_t c = 0; c < values.size(); ++c) {
            SCOPED_TRACE(columns[c]);
            const QVariant one = row.value(int(c));
            EXPECT_EQ(values[c], one);
            EXPECT_EQ(values[c].typeId(), one.typeId());
            EXPECT_EQ(values[c].isNull(), one.isNull());
        }
        // The vector needs exactly one element for each column; 14 for the 13 columns here is
        // refused.
        std::vector<QVariant> tooMany(std::size(columns) + 1);
        EXPECT_THROW(row.values(tooMany), Error);
    }

    // A cursor walking the rows reads each field as the statement does, whatever the row before
    // held in it.
    TableCursor c(db, QStringLiteral("競走成績"));
    c.setIndex(QStringLiteral("主キー"));
    int rows = 0;
    for (bool ok = c.moveFirst(); ok; ok = c.moveNext(), ++rows) {
        auto row =
            db.query(QStringLiteral("SELECT * FROM \"競走成績\" WHERE rowid = ?"), {c.rowid()});
        ASSERT_TRUE(row.next());
        for (int f = 0; f < c.fieldCount(); ++f) {
            SCOPED_TRACE(c.fields()[size_t(f)].name.toStdString());
            const QVariant read = c.value(f),
                           stored = row.value(row.columnIndex(c.fields()[size_t(f)].name));
            EXPECT_EQ(read, stored);
            EXPECT_EQ(read.typeId(), stored.typeId());
            EXPECT_EQ(read.isNull(), stored.isNull());
        }
    }
    // Without this count, a cursor that found no rows would pass, since none of the checks in the
    // loop would have run.
    EXPECT_EQ(rows, 2);
}

}  // namespace
}  // namespace ta::db::testing
