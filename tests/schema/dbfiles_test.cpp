// A fresh data folder: the settings file with its passwords, four encrypted files with the
// full schema and their installed rows; and the repair of a damaged or missing file.

#include "core/dbfiles/create.h"
#include "core/dbfiles/passwords.h"
#include "core/dbfiles/upgrade.h"
#include "core/schema/schema.h"
#include "platform/db/cursor.h"
#include "platform/ui/scripted_messages.h"
#include "small_disk.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <set>

using namespace ta;
using core::DbFile;

namespace {

// Tests compare this list directly with the result of CreateMissingDatabaseFiles, so its order is
// the order in which that call must report the files it made.
constexpr DbFile kAll[] = {DbFile::System, DbFile::Race, DbFile::Votes, DbFile::Print};
QString S(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Only the nine permission bits are kept. A file that cannot be read by stat gives -1, which never
// equals 0600, so a missing file fails a mode check instead of passing it.
int Mode(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

class FreshFolder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The passwords must exist first, because the files created on the next line are encrypted
        // with them. If the folder is not valid, the fatal assertion above ends SetUp and the test
        // body is not run.
        passwords = core::LoadOrCreatePasswords(dir.path());
        created = core::CreateMissingDatabaseFiles(dir.path(), passwords);
    }
    QString path(DbFile f) const { return dir.filePath(core::DbFileName(f)); }
    // Each call makes a separate connection that the caller owns. How long the caller holds it
    // matters, because the -wal file lives only while a connection is open.
    std::unique_ptr<db::Database> open(DbFile f) const {
        auto d = std::make_unique<db::Database>();
        d->open(path(f), passwords.of(f));
        return d;
    }

    // Declared first and so destroyed last; its destructor removes the folder with everything the
    // test left in it.
    QTemporaryDir dir;
    core::DatabasePasswords passwords;
    std::vector<DbFile> created;
};

TEST_F(FreshFolder, SettingsFileHoldsFourStrongPasswordsReadableByTheOwnerOnly) {
    const QString settings = dir.filePath(core::kInstallSettingsFile);
    ASSERT_TRUE(QFile::exists(settings));
    EXPECT_EQ(Mode(settings), 0600);
    // Letters and digits: log2(36) bits a character, at least 128 bits a password.
    const QRegularExpression shape(QStringLiteral("^[a-z0-9]+$"));
    // Equal passwords collapse into one entry, so the size check after the loop fails if two files
    // share one.
    std::set<QString> seen;
    for (DbFile f : kAll) {
        const QString& p = passwords.of(f);
        EXPECT_TRUE(shape.match(p).hasMatch()) << core::DbFileName(f).toStdString();
        // log2(36) is about 5.17, so 24 characters give about 124 bits and fail, while 25 give
        // about 129 and pass.
        EXPECT_GE(p.size() * std::log2(36.0), 128.0) << core::DbFileName(f).toStdString();
        seen.insert(p);
    }
    EXPECT_EQ(seen.size(), 4u);
    // Read back unchanged on the next start.
    const core::DatabasePasswords again = core::LoadOrCreatePasswords(dir.path());
    EXPECT_EQ(again.byFile, passwords.byFile);
}

TEST_F(FreshFolder, DatabaseFilesAndTheirLogsAreOwnerOnly) {
    for (DbFile f : kAll) {
        EXPECT_EQ(Mode(path(f)), 0600) << core::DbFileName(f).toStdString();
        auto d = open(f);
        // A write is needed to bring the -wal file into being. The connection stays open during
        // the mode check, since SQLite deletes the log when the last connection closes cleanly.
        d->exec(S("CREATE TABLE probe (x)"));
        EXPECT_EQ(Mode(path(f) + S("-wal")), 0600) << core::DbFileName(f).toStdString();
    }
}

// A settings file of an older installation keeps its short passwords.
TEST(Passwords, ExistingSettingsFileKeepsItsPasswords) {
    QTemporaryDir dir;
    QFile f(dir.filePath(core::kInstallSettingsFile));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One line per database, file name, equals sign, password. These have 6 to 10 characters, far
    // below the 25 asked of generated ones, so the length rule must not be applied to passwords
    // that are read.
    f.write("qss.mdb=abcdef1234\nqmm.mdb=abc123\nqhh.mdb=def456\nqyy.mdb=abcdef1\n");
    f.close();
    const core::DatabasePasswords p = core::LoadOrCreatePasswords(dir.path());
    EXPECT_EQ(p.of(DbFile::System), S("abcdef1234"));
    EXPECT_EQ(p.of(DbFile::Race), S("abc123"));
    EXPECT_EQ(p.of(DbFile::Votes), S("def456"));
}

TEST_F(FreshFolder, FourEncryptedFilesOpenOnlyWithTheirPasswords) {
    EXPECT_EQ(created, std::vector<DbFile>(std::begin(kAll), std::end(kAll)));
    for (DbFile f : kAll) {
        QFile file(path(f));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // An unencrypted SQLite file starts with this text in its 16-byte header; encryption
        // covers the header too, so finding it would mean the content is readable without a key.
        EXPECT_FALSE(file.read(16).startsWith("SQLite format 3"))
            << core::DbFileName(f).toStdString();
        db::Database plain;
        EXPECT_THROW(plain.open(path(f), QString()), db::Error);
        db::Database wrong;
        // Appending a character makes a password that surely differs from the right one, whatever
        // was generated for this folder.
        EXPECT_THROW(wrong.open(path(f), passwords.of(f) + QStringLiteral("x")), db::Error);
        EXPECT_NO_THROW(open(f));
    }
    // The result lists only files made by that very call, so a second run over a complete folder
    // returns nothing.
    EXPECT_TRUE(core::CreateMissingDatabaseFiles(dir.path(), passwords).empty());
}

TEST_F(FreshFolder, EveryDeclaredTableExistsWithItsFieldsAndIndexes) {
    for (DbFile f : kAll) {
        auto d = open(f);
        // The declaration is the expected side and the opened file the actual side, so a table
        // added to the schema is covered here without a change to the test.
        for (const db::TableDecl& t : core::schema::SchemaForFile(core::DbFileName(f))->tables) {
            const std::string where = t.name.toStdString();
            ASSERT_TRUE(d->hasTable(t.name)) << where;
            const std::vector<db::FieldDecl> fields = d->fields(t.name);
            // The counts must agree before the loop indexes both lists with the same i. Fields are
            // matched by position, so a changed order fails as well as a missing field.
            ASSERT_EQ(fields.size(), t.fields.size()) << where;
            for (size_t i = 0; i < fields.size(); ++i) {
                EXPECT_EQ(fields[i].name, t.fields[i].name) << where;
                EXPECT_EQ(fields[i].type, t.fields[i].type)
                    << where << " " << fields[i].name.toStdString();
            }
            for (const db::IndexDecl& index : t.indexes) {
                const db::IndexInfo* info = d->index(t.name, index.name);
                // This stops the test before info is dereferenced when the file lacks the index.
                ASSERT_NE(info, nullptr) << where << " " << index.name.toStdString();
                EXPECT_EQ(info->unique, index.unique) << where;
                ASSERT_EQ(info->columns.size(), index.columns.size()) << where;
                for (size_t i = 0; i < index.columns.size(); ++i) {
                    EXPECT_EQ(info->columns[i].field, index.columns[i].field) << where;
                    // Direction is part of the check because cursors depend on it: with an
                    // ascending date, a seek would land on a later run instead of an earlier one.
                    EXPECT_EQ(info->columns[i].descending, index.columns[i].descending) << where;
                }
            }
        }
    }
}

// A cursor on the date index lands on the newest run of a horse dated on or before a day.
TEST_F(FreshFolder, HorseKeyOrdersRunsNewestFirst) {
    auto d = open(DbFile::Race);
    // The dates go in unsorted, so neither insertion order nor its reverse gives the sequence
    // expected below.
    for (int date : {20010105, 20010301, 20010210})
        d->exec(S("INSERT INTO \"競走成績\" (\"日付\", \"場コード\", \"レースＮＯ\", \"馬番\", "
                  "\"馬コード\") "
                  "VALUES (?, 1, 1, 1, 77)"),
                {date});
    db::TableCursor c(*d, S("競走成績"));
    c.setIndex(S("馬キー"));
    // Dates descend within a code, so the index holds 20010301, 20010210, 20010105 for horse 77.
    // The first entry at or after 20010220 in that order is 20010210, and moving on reaches
    // 20010105.
    ASSERT_TRUE(c.seekAtOrAfter({77, 20010220}));
    EXPECT_EQ(c.value(S("日付")).toInt(), 20010210);
    ASSERT_TRUE(c.moveNext());
    EXPECT_EQ(c.value(S("日付")).toInt(), 20010105);
}

TEST_F(FreshFolder, InstalledRowsComeWithTheFilesAndDefaultsReadAsDeclared) {
    auto race = open(DbFile::Race);
    EXPECT_EQ(race->scalar(S("SELECT \"東西\" FROM \"東西\" WHERE \"東西コード\" = 2")).toString(),
              S("栗東"));
    EXPECT_EQ(race->scalar(S("SELECT COUNT(*) FROM \"東西\"")).toLongLong(), 3);
    EXPECT_EQ(race->scalar(S("SELECT COUNT(*) FROM \"出馬表\"")).toLongLong(), 0);
    auto system = open(DbFile::System);
    EXPECT_EQ(system->scalar(S("SELECT COUNT(*) FROM \"画面サイズ\"")).toLongLong(), 9);
    // Row 0 is the start-up's own.
    EXPECT_EQ(
        system->scalar(S("SELECT COUNT(*) FROM \"画面サイズ\" WHERE \"画面ID\" = 0")).toLongLong(),
        0);
    // The settings row is not among the installed rows, so the cursor test further down starts
    // from an empty table.
    EXPECT_EQ(system->scalar(S("SELECT COUNT(*) FROM \"レジストリ\"")).toLongLong(), 0);
    // These tables must exist but hold no rows. A table name cannot be bound as a parameter, so it
    // is quoted and placed in the SQL text.
    for (const char* empty : {"確率タイム", "掛率", "確率本紙", "グリッド"})
        EXPECT_EQ(
            system
                ->scalar(
                    QStringLiteral("SELECT COUNT(*) FROM %1").arg(db::Database::quoted(S(empty))))
                .toLongLong(),
            0)
            << empty;

    // Three fields are set and the rest left alone, which shows what an untouched field reads as
    // after update: here a declared default of 0, and null for the field of the settings table
    // checked below.
    db::TableCursor summary(*system, S("競走成績まとめ"));
    summary.addNew();
    summary.set(S("日付"), 20010105);
    summary.set(S("場コード"), 5);
    summary.set(S("レースＮＯ"), 11);
    summary.update();
    ASSERT_TRUE(summary.moveFirst());
    EXPECT_EQ(summary.value(S("調整指数18")), QVariant(0));
    db::TableCursor settings(*system, S("レジストリ"));
    settings.addNew();
    settings.set(S("システム区分"), 0);
    settings.update();
    // The table was empty before addNew, so the first row can only be the one just written.
    ASSERT_TRUE(settings.moveFirst());
    EXPECT_TRUE(settings.value(S("出力100")).isNull());
}

// A horse registered from a race card carries 1 as its sire, dam, owner and breeder until its
// own record comes: the first name imported must not be read as that placeholder.
TEST_F(FreshFolder, NameTablesNumberTheirFirstNameTwo) {
    auto race = open(DbFile::Race);
    for (const char* table : {"父名", "母名", "馬主", "生産者"}) {
        const QString name = S(table);
        // The numbering has to start at 2 without a row standing in for number 1, so the table
        // must be empty before the first name goes in.
        EXPECT_EQ(
            race->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(db::Database::quoted(name)))
                .toLongLong(),
            0)
            << table;
        db::TableCursor names(*race, name);
        names.addNew();
        // In these four tables the name field is called the same as the table, hence one variable
        // for both.
        names.set(name, S("サンデーサイレンス"));
        names.update();
        EXPECT_EQ(names.lastModified(), 2) << table;
    }
}

TEST(Passwords, ExistingDatabasesWithoutSettingsAreRefusedNotGivenNewPasswords) {
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("QMM.MDB")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Nothing is written, so the mere presence of a zero-byte database file is enough for the
    // refusal, and its upper-case name must be recognised too.
    f.close();
    EXPECT_THROW(core::LoadOrCreatePasswords(dir.path()), core::InstallSettingsError);
    // A settings file left behind would be accepted on the next start, with new passwords that
    // cannot open the databases already there.
    EXPECT_FALSE(QFile::exists(dir.filePath(core::kInstallSettingsFile)));
}

TEST(Passwords, IncompleteSettingsFileIsRefusedAndAWideModeIsNarrowed) {
    QTemporaryDir dir;
    const QString path = dir.filePath(core::kInstallSettingsFile);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The line for qyy.mdb is left out; three of four passwords do not make a usable file.
    f.write("qss.mdb=abcdef1234\nqmm.mdb=abc123\nqhh.mdb=def456\n");
    f.close();
    // Owner read and write plus read for others is mode 0604.
    QFile::setPermissions(
        path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    EXPECT_THROW(core::LoadOrCreatePasswords(dir.path()), core::InstallSettingsError);
    // The mode is narrowed even though the load just failed, so the passwords do not stay readable
    // to others while the file waits to be completed.
    EXPECT_EQ(Mode(path), 0600);
    // Adding the fourth line makes the same file load, which shows that the missing entry caused
    // the refusal and that the earlier lines were kept.
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("qyy.mdb=abcdef1\n");
    f.close();
    EXPECT_EQ(core::LoadOrCreatePasswords(dir.path()).of(DbFile::Print), QStringLiteral("abcdef1"));
}

TEST(Passwords, GeneratedPasswordsDifferFromOneFolderToTheNext) {
    // Fixed seeds make the run repeatable; each generator stands for one installation.
    QRandomGenerator a(1), b(2);
    EXPECT_NE(core::GeneratePasswords(a).byFile, core::GeneratePasswords(b).byFile);
}

// ---- Repair ----

TEST_F(FreshFolder, SoundFilesAreRepairedSilently) {
    // Collects the message texts in a list, so a test can check what the user would have been
    // told.
    ui::ScriptedMessages messages;
    core::RepairDatabaseFiles(dir.path(), passwords, messages);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(FreshFolder, DamagedAndMissingFilesAreReportedByNameAndTheOthersGoOn) {
    {
        // The inner block closes the database before its file is damaged, so the logged rows are
        // moved into the main file and its size is final.
        auto d = open(DbFile::Race);
        for (int i = 0; i < 400; ++i)
            d->exec(S("INSERT INTO \"競走馬\" (\"馬コード\", \"馬名\") VALUES (?, ?)"),
                    {i, QStringLiteral("ウマ%1").arg(i).repeated(3)});
    }
    QFile file(path(DbFile::Race));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const qint64 size = file.size();
    // Above 8192 bytes, 4096 bytes written at the middle leave the first 4096 untouched and end
    // inside the file. With 12288 bytes, the damage covers 6144 up to 10240 and the length stays
    // the same.
    ASSERT_GT(size, 8192);
    file.seek(size / 2);
    file.write(QByteArray(4096, '\x5a'));
    file.close();
    QFile::remove(path(DbFile::Print));

    ui::ScriptedMessages messages;
    core::RepairDatabaseFiles(dir.path(), passwords, messages);
    // One text per failed file, in the order of kAll. Race comes second and Print last, so the
    // report on Print shows that the work went on after the first failure.
    EXPECT_EQ(messages.texts(), QStringList({S("QMM.mdbは、修復出来ませんでした"),
                                             S("qyy.mdbは、修復出来ませんでした")}));
}

}  // namespace

// ---- Creation cut off ----

TEST(Creation, AnEmptyFileIsCreatedWhole) {
    QTemporaryDir dir;
    // This must come before the empty file is made: a database file without a settings file would
    // be refused, as tested above.
    const core::DatabasePasswords passwords = core::LoadOrCreatePasswords(dir.path());
    QFile empty(dir.filePath(S("qss.mdb")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    EXPECT_TRUE(core::IsEmptyDatabaseFile(empty.fileName()));
    const std::vector<DbFile> created = core::CreateMissingDatabaseFiles(dir.path(), passwords);
    // The zero-byte file counts as missing, so System is reported as created along with the other
    // three.
    EXPECT_EQ(created, std::vector<DbFile>(std::begin(kAll), std::end(kAll)));
    db::Database d;
    d.open(empty.fileName(), passwords.of(DbFile::System));
    for (const db::TableDecl& table : core::schema::SchemaForFile(S("qss.mdb"))->tables)
        EXPECT_TRUE(d.hasTable(table.name)) << table.name.toStdString();
}

// The disk fills while the files are created: whatever got done, nothing half-made is left
// in place, the failure names its file, and with room again the next try makes sound files.
TEST(Creation, AFullDiskLeavesNoHalfMadeFile) {
    // The shift turns KiB into bytes, from 16384 up to 655360, so that the space can run out at
    // different stages of the creation.
    for (const qint64 free : {qint64(16) << 10, qint64(64) << 10, qint64(160) << 10,
                              qint64(320) << 10, qint64(640) << 10}) {
        SCOPED_TRACE(free);
        ta::test::SmallDisk disk(2048);
        // Where the small disk cannot be mounted, the whole test is skipped with the reason, not
        // failed.
        if (!disk.mounted()) GTEST_SKIP() << disk.why().toStdString();
        // Written while there is still room, so that only the creation of the databases meets the
        // full disk.
        const core::DatabasePasswords passwords = core::LoadOrCreatePasswords(disk.path());
        ASSERT_TRUE(disk.fillLeaving(free));
        // No exception is demanded, since the space left may be enough. An error that does come
        // must say that creation failed and contain the disk's path.
        try {
            core::CreateMissingDatabaseFiles(disk.path(), passwords);
        } catch (const db::Error& error) {
            EXPECT_TRUE(error.message().contains(S("作成できませんでした")))
                << error.message().toStdString();
            EXPECT_TRUE(error.message().contains(disk.path())) << error.message().toStdString();
        }
        // Looks for working files and SQLite's side files, whether or not the call threw.
        const QStringList leftovers =
            QDir(disk.path()).entryList({S("*.creating*"), S("*-wal"), S("*-shm")});
        EXPECT_TRUE(leftovers.isEmpty()) << leftovers.join(u',').toStdString();
        disk.makeRoom();
        // Runs over whatever the first attempt completed, with the same passwords, so files from
        // both calls must open below.
        core::CreateMissingDatabaseFiles(disk.path(), passwords);
        for (DbFile f : kAll) {
            db::Database d;
            ASSERT_NO_THROW(
                d.open(QDir(disk.path()).filePath(core::DbFileName(f)), passwords.of(f)))
                << core::DbFileName(f).toStdString();
            for (const db::TableDecl& table :
                 core::schema::SchemaForFile(core::DbFileName(f))->tables)
                EXPECT_TRUE(d.hasTable(table.name)) << table.name.toStdString();
            // The check returns a list of problems; an empty one means the file is sound.
            EXPECT_TRUE(d.integrityCheck().isEmpty());
        }
    }
}
