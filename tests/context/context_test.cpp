// The database context: opening the three files and the 47 shared cursors, replacing the
// race cursors, and the read-only connection that never shows its password.

#include "data_folder.h"

#include "core/context/context.h"
#include "core/state/state.h"

#include <gtest/gtest.h>

#include <QDebug>
#include <map>
#include <vector>

namespace ta::core {
namespace {

using test::DataFolder;

// The order matters: OpenDatabases throws when the system database is not open yet.
void openAll() {
    OpenSystemDatabase();
    OpenDatabases();
}

// A key for the cursor's current index: 1 in every column (a text "1").
std::vector<QVariant> keyOf(const db::TableCursor& cursor, db::Database& database) {
    // The index is looked up by the cursor's current one, so the key fits whatever index the
    // cursor rests on at the time.
    const db::IndexInfo* index = database.index(cursor.table(), cursor.index());
    std::vector<QVariant> key;
    // Values follow the column order of the index, as seek expects. A number column followed by a
    // text column gives {1, "1"}.
    for (const db::IndexColumn& column : index->columns) {
        const auto& field = cursor.fields().at(cursor.fieldIndex(column.field));
        key.push_back(field.type == db::FieldType::Text ? QVariant(QStringLiteral("1"))
                                                        : QVariant(1));
    }
    return key;
}

// Meant for the three files with shared cursors: whatever is neither System nor Race ends at
// VotesDb. The file must be open, since the pointer is dereferenced unchecked.
db::Database& databaseOf(DbFile file) {
    return file == DbFile::System ? *SystemDb : file == DbFile::Race ? *RaceDb : *VotesDb;
}

TEST(SharedCursorList, HasThePartsOrderAndSpread) {
    const auto& list = SharedCursors();
    // Fixed positions are checked at both ends and in between, so an entry inserted, dropped or
    // moved before one of them shows up here.
    EXPECT_STREQ(list.front().name, "ResultTable");
    EXPECT_STREQ(list[11].name, "JockeyTable");
    EXPECT_STREQ(list[41].name, "AddValueTable");
    EXPECT_STREQ(list.back().name, "MarkedHorseTable");
    std::map<DbFile, int> perFile;
    // A missing map entry starts at 0, so counting needs no setup. The expected spread adds up to
    // 27 + 18 + 2 = 47 cursors.
    for (const SharedCursor& c : list) ++perFile[c.file];
    EXPECT_EQ(perFile[DbFile::Race], 27);
    EXPECT_EQ(perFile[DbFile::System], 18);
    EXPECT_EQ(perFile[DbFile::Votes], 2);
}

TEST(OpenDatabases, EveryCursorRestsOnItsKeyAndSeeksOnIt) {
    DataFolder folder;
    openAll();
    ASSERT_TRUE(SystemDb && RaceDb && VotesDb);
    for (const SharedCursor& c : SharedCursors()) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(*c.cursor);
        db::TableCursor& cursor = **c.cursor;
        EXPECT_EQ(cursor.table(), c.table);
        // The name is a plain character pointer; turning one side into std::string compares the
        // text and not the addresses.
        EXPECT_EQ(cursor.index(), c.name == std::string("MarkedHorseTable")
                                      ? QStringLiteral("PrimaryKey")
                                      : QStringLiteral("主キー"));
        const std::vector<QVariant> key = keyOf(cursor, databaseOf(c.file));
        if (cursor.seek(key)) continue;  // an installed row (東西, 画面サイズ) already has this key
        // A seek that finds nothing must also leave the cursor without a row, so no caller can
        // read a stale one.
        EXPECT_FALSE(cursor.hasCurrent());
        cursor.addNew();
        const db::IndexInfo* index = databaseOf(c.file).index(c.table, c.index);
        // The key was built from the index columns in this same order, so value i belongs to
        // column i. Filling just the key columns has to be enough for update to store the row.
        for (size_t i = 0; i < key.size(); ++i) cursor.set(index->columns[i].field, key[i]);
        cursor.update();
        EXPECT_TRUE(cursor.seek(key));
    }
}

TEST(OpenDatabases, RequiresTheSystemDatabase) {
    DataFolder folder;
    // The files exist, but OpenSystemDatabase was left out on purpose; the refusal must come with
    // the race file still unopened.
    EXPECT_THROW(OpenDatabases(), db::Error);
    EXPECT_FALSE(RaceDb);
}

TEST(OpenDatabases, FindsFilesSpelledInOtherCase) {
    // The folder renames both files on disk, so they are only found if the lookup ignores case.
    // The reported path keeps the spelling on disk.
    DataFolder folder(
        {{DbFile::Race, QStringLiteral("QMM.MDB")}, {DbFile::Votes, QStringLiteral("qhh.MDB")}});
    openAll();
    EXPECT_TRUE(RaceDb->path().endsWith(QStringLiteral("QMM.MDB")));
    EXPECT_TRUE(VotesDb->path().endsWith(QStringLiteral("qhh.MDB")));
    EXPECT_TRUE(Votes1Table && Votes1Table->isOpen());
}

TEST(OpenDatabases, AMissingTableLeavesNothingHalfOpen) {
    DataFolder folder;
    {
        // A separate connection in its own block drops the table and is closed again before the
        // shared databases are opened.
        db::Database qss;
        qss.open(folder.filePath(DbFile::System), folder.password(DbFile::System));
        qss.dropTable(QStringLiteral("加算値"));
    }
    OpenSystemDatabase();
    EXPECT_THROW(OpenDatabases(), db::Error);
    // The failure comes from a table in the system file, yet the other two databases and the
    // cursors must be null again, even ResultTable, the first in the list.
    EXPECT_FALSE(RaceDb);
    EXPECT_FALSE(VotesDb);
    EXPECT_FALSE(ResultTable);
}

TEST(CloseDatabases, ClosesEverythingAndReopensAnew) {
    DataFolder folder;
    openAll();
    CloseDatabases();
    EXPECT_FALSE(SystemDb || RaceDb || VotesDb);
    for (const SharedCursor& c : SharedCursors()) EXPECT_FALSE(*c.cursor) << c.name;
    CloseDatabases();  // closing twice is harmless
    openAll();
    EXPECT_TRUE(MarkedHorseTable && MarkedHorseTable->isOpen());
}

TEST(ReopenRaceCursors, ReplacesBothOnTheirKey) {
    DataFolder folder;
    openAll();
    ResultTable->addNew();
    for (const char* f : {"日付", "場コード", "レースＮＯ", "馬番", "馬コード"})
        ResultTable->set(QString::fromUtf8(f), 1);
    ResultTable->update();
    // Moves the cursor off its primary key and onto a row, so the checks after the reopening have
    // both an index and a row to see reset.
    ResultTable->setIndex(QStringLiteral("馬キー"));
    ASSERT_TRUE(ResultTable->seekAtOrAfter({1}));
    HorseTable->addNew();
    HorseTable->set(QStringLiteral("馬コード"), 7);
    HorseTable->update();
    // HorseTable is put on a row as the counterexample: it must still be there after the race
    // cursors are replaced.
    ASSERT_TRUE(HorseTable->seek({7}));
    ReopenRaceCursors();
    EXPECT_EQ(ResultTable->index(), QStringLiteral("主キー"));
    EXPECT_FALSE(ResultTable->hasCurrent());
    EXPECT_TRUE(HorseTable->hasCurrent());  // the others are left as they were
    EXPECT_EQ(RaceCardTable->index(), QStringLiteral("主キー"));
}

TEST(AdoConnectionString, OpensQmmReadOnlyAndNeverShowsThePassword) {
    DataFolder folder;
    openAll();
    BuildAdoConnectionString();
    const QString password = folder.password(DbFile::Race);
    EXPECT_FALSE(AdoConnectionString.describe().contains(password));
    QString debugText;
    // The temporary QDebug ends with this statement, so the text is complete before it is
    // searched.
    QDebug(&debugText) << AdoConnectionString;
    EXPECT_FALSE(debugText.contains(password));
    // The file name must appear, which keeps the password check above from passing on an empty
    // text.
    EXPECT_TRUE(debugText.contains(QStringLiteral("qmm.mdb")));

    db::Database& search = SearchConnectionOpen();
    EXPECT_TRUE(search.isReadOnly());
    EXPECT_EQ(&SearchConnectionOpen(), &search);  // kept, not opened per call
    // The connection has to refuse the write itself; the DELETE would otherwise be valid SQL on an
    // existing table.
    EXPECT_THROW(search.exec(QStringLiteral("DELETE FROM \"騎手\"")), db::Error);
}

TEST(Workspace, WrongPasswordIsAClearError) {
    DataFolder folder;
    std::array<QString, 4> wrong = {QStringLiteral("zzzzzz0000"), QStringLiteral("zzz000"),
                                    QStringLiteral("zzz000"), QStringLiteral("zzzzzz0")};
    // The folder has already configured the right passwords; this second call replaces them while
    // the files keep the old ones.
    DefaultWorkspace.configure(folder.path(), wrong);
    try {
        OpenSystemDatabase();
        FAIL() << "opened with a wrong password";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("qss.mdb")));
        // The message must name the file but not repeat the password that was tried.
        EXPECT_FALSE(e.message().contains(QStringLiteral("zzzzzz0000")));
    }
}

}  // namespace
}  // namespace ta::core
