// The schema upgrade on files of an older layout (made here from the declaration: without the
// added fields and indexes, with the dropped fields and tables), run once and twice.

#include "core/dbfiles/upgrade.h"
#include "core/dbfiles/create.h"
#include "core/schema/schema.h"
#include "core/schema/upgrade_steps.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>

using namespace ta;
using core::DbFile;
using core::schema::StepKind;

namespace {

// Turns a UTF-8 literal into a QString, so that the Japanese table and field names can be used
// directly in SQL and in comparisons.
QString S(const char* utf8) {
    return QString::fromUtf8(utf8);
}
// The files that the fixture builds in an older layout and that the checks open again after the
// upgrade.
constexpr DbFile kWorking[] = {DbFile::System, DbFile::Race, DbFile::Votes};

// Every table's fields as "name type size", per file and table.
using Layout = std::map<QString, QStringList>;

// Reads the layout from the open file itself, fields in the order the database reports them. The
// type goes in as its enum number, and indexes are not part of the layout, so the tests look those
// up separately.
Layout LayoutOf(db::Database& d) {
    Layout layout;
    for (const QString& t : d.tables()) {
        QStringList fields;
        for (const db::FieldDecl& f : d.fields(t))
            fields << QStringLiteral("%1 %2 %3").arg(f.name).arg(int(f.type)).arg(f.size);
        layout[t] = fields;
    }
    return layout;
}

// Builds the same "name type size" strings from the declaration, in declared order. The format
// must stay identical to the one in LayoutOf, because the two lists are compared as plain text.
QStringList Declared(const db::TableDecl& t) {
    QStringList fields;
    for (const db::FieldDecl& f : t.fields)
        fields << QStringLiteral("%1 %2 %3").arg(f.name).arg(int(f.type)).arg(f.size);
    return fields;
}

// Tells whether the upgrade has a step that creates this table in this file. Such a table is left
// out of the older file, so that the step has something to do.
bool CreatedByUpgrade(const QString& file, const QString& table) {
    for (const auto& step : core::schema::UpgradeSteps())
        if (step.kind == StepKind::CreateTable && step.fileName == file && step.table == table)
            return true;
    return false;
}

// Gives each test its own folder with three files of the older layout, already holding rows. The
// tests then run the upgrade on that folder and open the files again to look at the result.
class OlderFolder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The same passwords serve to create the files, to reopen them and to run the upgrade, so
        // they have to be set before the first file is made.
        passwords.byFile = {QStringLiteral("abcdef1234"), QStringLiteral("abc123"),
                            QStringLiteral("def456"), QStringLiteral("abcdef1")};
        for (DbFile f : kWorking) makeOlderFile(f);
        fillRows();
    }

    QString path(DbFile f) const { return dir.filePath(core::DbFileName(f)); }
    // Does not ask for a missing file to be created, so it is meant for files that makeOlderFile
    // has written. The caller owns the connection, which ends with the returned pointer.
    std::unique_ptr<db::Database> open(DbFile f) const {
        auto d = std::make_unique<db::Database>();
        d->open(path(f), passwords.of(f));
        return d;
    }

    // Works backwards from the current declaration: tables the upgrade creates are skipped, the
    // others are cut down by OlderLayout, and the obsolete tables are put back. A newly declared
    // field therefore needs no second list of old fields here.
    void makeOlderFile(DbFile f) {
        const QString name = core::DbFileName(f);
        db::Database d;
        db::OpenOptions create;
        create.create = true;
        d.open(path(f), passwords.of(f), db::OpenMode::ReadWrite, create);
        for (const db::TableDecl& t : core::schema::SchemaForFile(name)->tables) {
            if (CreatedByUpgrade(name, t.name)) continue;
            db::TableDecl older = core::schema::OlderLayout(name, t);
            if (t.name == S("レジストリ")) {
                // An installation that already had 出力1 to 出力60.
                for (int n = 1; n <= 60; ++n)
                    older.fields.push_back(
                        {QStringLiteral("出力%1").arg(n), db::FieldType::Byte, 0, {}});
            }
            // This extra index holds ４ハロン, so the upgrade cannot drop that field. It is the cause
            // of the single failure the first test expects.
            if (t.name == S("競走成績"))
                older.indexes.push_back({S("旧キー"), {{S("４ハロン"), false}}, false, false});
            d.createTable(older);
        }
        // Each obsolete table gets a row, so the upgrade has to drop tables that are not empty.
        // The insert names no columns and gives one value, which fits only a table with exactly
        // one field.
        for (const db::TableDecl& t : core::schema::ObsoleteTables(name)) {
            d.createTable(t);
            d.exec(QStringLiteral("INSERT INTO %1 VALUES (1)").arg(db::Database::quoted(t.name)));
        }
    }

    // Inserts the values that the tests read back after the upgrade. It runs on the older layout,
    // so every column named here must exist before the upgrade.
    void fillRows() {
        auto race = open(DbFile::Race);
        race->exec(
            S("INSERT INTO \"出馬表\" (\"日付\", \"場コード\", \"レースＮＯ\", \"特別競走名\", "
              "\"単勝1\", "
              "\"本賞金7\", \"連勝人気1\") VALUES (20011223, 5, 11, '有馬記念', 320, 12.5, 3)"));
        // Horses 1, 2 and 3 get the codes 1001 to 1003 and the placings 3, 2 and 1, whose sum of 6
        // is checked after the upgrade.
        for (int horse = 1; horse <= 3; ++horse)
            race->exec(S("INSERT INTO \"競走成績\" (\"日付\", \"場コード\", \"レースＮＯ\", "
                         "\"馬番\", \"馬コード\", "
                         "\"確定着順\", \"４ハロン\", \"馬体重増減\") VALUES (20011223, 5, 11, ?, "
                         "?, ?, 480, -4)"),
                       {horse, 1000 + horse, 4 - horse});
        race->exec(
            S("INSERT INTO \"専門誌\" (\"日付\", \"場コード\", \"レースNO\", \"馬番\", \"ＩＤＭ\") "
              "VALUES (20011223, 5, 11, 1, 55)"));
        auto votes = open(DbFile::Votes);
        votes->exec(
            S("INSERT INTO \"票数1\" (\"日付\", \"場コード\", \"レースNO\", \"単勝票数1\", "
              "\"複勝最大票数1\") "
              "VALUES (20011223, 5, 11, 35, 999)"));
        votes->exec(S("INSERT INTO \"票数4\" (\"日付\", \"拡連最大票数1\") VALUES (20011223, 7)"));
        auto system = open(DbFile::System);
        system->exec(S("INSERT INTO \"レジストリ\" (\"システム区分\", \"出力5\") VALUES (0, 1)"));
        system->exec(S(
            "INSERT INTO \"マーク馬\" (\"マーク馬コード\", \"マーク日付\") VALUES (1002, 37000)"));
    }

    QTemporaryDir dir;
    core::DatabasePasswords passwords;
};

TEST_F(OlderFolder, ComesOutWithTheCurrentLayoutAndItsRowsIntact) {
    const core::UpgradeOutcome first = core::UpgradeDatabaseSchema(dir.path(), passwords);
    // A lower bound only, so a further upgrade step does not break the test.
    EXPECT_GT(first.changed, 100);
    // The one refusal: ４ハロン is held by an index of the older file, as the old engine refused.
    EXPECT_EQ(first.failed, 1);

    for (DbFile f : kWorking) {
        auto d = open(f);
        const Layout layout = LayoutOf(*d);
        for (const db::TableDecl& t : core::schema::SchemaForFile(core::DbFileName(f))->tables) {
            ASSERT_TRUE(layout.count(t.name)) << t.name.toStdString();
            // Field order counts in this comparison. Inserting at size - 1 puts the kept field
            // just before the last declared one: with five declared fields it takes index 4 and
            // the last one moves to 5.
            QStringList expected = Declared(t);
            if (t.name == S("競走成績"))  // kept by the refusal, before the 増減 added after it
                expected.insert(expected.size() - 1,
                                QStringLiteral("４ハロン %1 0").arg(int(db::FieldType::Int16)));
            EXPECT_EQ(layout.at(t.name), expected) << t.name.toStdString();
        }
        for (const db::TableDecl& t : core::schema::ObsoleteTables(core::DbFileName(f)))
            EXPECT_FALSE(d->hasTable(t.name)) << t.name.toStdString();
    }

    auto race = open(DbFile::Race);
    EXPECT_EQ(race->scalar(S("SELECT \"特別競走名\" FROM \"出馬表\" WHERE \"日付\" = 20011223"))
                  .toString(),
              S("有馬記念"));
    EXPECT_EQ(race->scalar(S("SELECT \"単勝1\" FROM \"出馬表\"")).toInt(), 320);
    EXPECT_EQ(race->scalar(S("SELECT SUM(\"確定着順\") FROM \"競走成績\"")).toInt(), 6);
    EXPECT_EQ(race->scalar(S("SELECT \"ＩＤＭ\" FROM \"専門誌\"")).toInt(), 55);
    // The inserted row gave no value for this field, so it must read null after the upgrade and
    // not zero or an empty text.
    EXPECT_TRUE(race->scalar(S("SELECT \"総合印\" FROM \"専門誌\"")).isNull());
    // Asserted, not merely expected, because the next line dereferences the result. The second
    // column of the key must also keep its descending order.
    ASSERT_NE(race->index(S("競走成績"), S("馬キー")), nullptr);
    EXPECT_TRUE(race->index(S("競走成績"), S("馬キー"))->columns[1].descending);
    const db::IndexInfo* symbolKey = race->index(S("馬記号"), S("馬記号キー"));
    ASSERT_NE(symbolKey, nullptr);
    EXPECT_FALSE(symbolKey->unique);

    auto votes = open(DbFile::Votes);
    EXPECT_EQ(votes->scalar(S("SELECT \"単勝票数1\" FROM \"票数1\"")).toInt(), 35);
    EXPECT_EQ(votes->scalar(S("SELECT COUNT(*) FROM \"票数4\"")).toInt(), 1);

    auto system = open(DbFile::System);
    EXPECT_EQ(system->scalar(S("SELECT \"出力5\" FROM \"レジストリ\"")).toInt(), 1);
    // The older table stops at 出力60, so this field comes from the upgrade and is null in the row
    // that was there before.
    EXPECT_TRUE(system->scalar(S("SELECT \"出力61\" FROM \"レジストリ\"")).isNull());
    EXPECT_TRUE(system->scalar(S("SELECT \"ツールバー\" FROM \"レジストリ\"")).isNull());
    EXPECT_EQ(
        system->scalar(S("SELECT \"マーク日付\" FROM \"マーク馬\" WHERE \"マーク馬コード\" = 1002"))
            .toInt(),
        37000);
    // The fixture does not make this table, so finding it here shows that the upgrade created it.
    // Its key must allow several rows with the same value.
    ASSERT_TRUE(system->hasTable(S("馬コメント")));
    const db::IndexInfo* commentKey = system->index(S("馬コメント"), S("主キー"));
    ASSERT_NE(commentKey, nullptr);
    EXPECT_FALSE(commentKey->unique);
}

TEST_F(OlderFolder, SecondRunChangesNothing) {
    core::UpgradeDatabaseSchema(dir.path(), passwords);
    std::map<DbFile, Layout> after;
    // The connection is a temporary that ends with this statement, so no file is still held open
    // by the test when the second upgrade starts.
    for (DbFile f : kWorking) after[f] = LayoutOf(*open(f));

    const core::UpgradeOutcome second = core::UpgradeDatabaseSchema(dir.path(), passwords);
    EXPECT_EQ(second.changed, 0);
    for (DbFile f : kWorking) EXPECT_EQ(LayoutOf(*open(f)), after[f]);
}

// Covers a folder where the table is already there but has no index: the upgrade must add the key
// without replacing the table.
TEST_F(OlderFolder, ExistingHorseCommentTableKeepsItsRowsAndGetsItsKey) {
    {
        // The inner block closes this connection before the upgrade opens the same file.
        auto system = open(DbFile::System);
        system->createTable({S("馬コメント"),
                             {{S("馬コード"), db::FieldType::Int32, 0, {}},
                              {S("メモ"), db::FieldType::LongText, 0, {}}},
                             {}});
        system->exec(S("INSERT INTO \"馬コメント\" VALUES (1002, '逃げ')"));
    }
    core::UpgradeDatabaseSchema(dir.path(), passwords);
    auto system = open(DbFile::System);
    EXPECT_EQ(system->scalar(S("SELECT \"メモ\" FROM \"馬コメント\"")).toString(), S("逃げ"));
    EXPECT_NE(system->index(S("馬コメント"), S("主キー")), nullptr);
}

TEST_F(OlderFolder, MissingFileSkipsItsStepsAndTheOthersTakeEffect) {
    QFile::remove(path(DbFile::Votes));
    const core::UpgradeOutcome outcome = core::UpgradeDatabaseSchema(dir.path(), passwords);
    // Steps for the missing file are counted as failed, at least 30 of them. The ４ハロン refusal in
    // the race file goes into the same count, hence a lower bound.
    EXPECT_GE(outcome.failed, 12 + 18);
    // The upgrade must not create a missing file, as an empty one would then pass for a real one.
    EXPECT_FALSE(QFile::exists(path(DbFile::Votes)));
    EXPECT_TRUE(open(DbFile::Race)->hasField(S("出馬表"), S("拡連6")));
    EXPECT_TRUE(open(DbFile::System)->hasField(S("マーク馬"), S("ランク")));
}

// Holds file creation and upgrade to the same layout: a step whose result is absent from the
// declaration would show up here as a change or a failure. No ４ハロン index is added here, so not
// even that refusal is expected.
TEST(Upgrade, FreshFilesAreAlreadyCurrent) {
    QTemporaryDir dir;
    core::DatabasePasswords passwords;
    passwords.byFile = {QStringLiteral("abcdef1234"), QStringLiteral("abc123"),
                        QStringLiteral("def456"), QStringLiteral("abcdef1")};
    core::CreateMissingDatabaseFiles(dir.path(), passwords);
    const core::UpgradeOutcome outcome = core::UpgradeDatabaseSchema(dir.path(), passwords);
    EXPECT_EQ(outcome.changed, 0);
    EXPECT_EQ(outcome.failed, 0);
}

}  // namespace
