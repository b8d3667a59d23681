// The declaration itself: every shared cursor finds its table and index, indexes name real
// fields, the upgrade's types are the ones the upgrade states, and docs/schema.md is current.

#include "core/context/context.h"
#include "core/schema/listing.h"
#include "core/schema/schema.h"
#include "core/schema/upgrade_steps.h"
#include "core/settings/settings_fields.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QSet>

using namespace ta;
using core::schema::FindField;
using core::schema::FindIndex;
using core::schema::FindTable;
using core::schema::SchemaForFile;

namespace {

QString S(const char* utf8) {
    return QString::fromUtf8(utf8);
}

TEST(SchemaDeclaration, EverySharedCursorHasItsTableAndIndexInItsFile) {
    // Walks from cursor to file to table to index. The fatal assertions guard the two pointers
    // that the next steps dereference.
    for (const core::SharedCursor& c : core::SharedCursors()) {
        const db::DatabaseDecl* file = SchemaForFile(core::DbFileName(c.file));
        ASSERT_NE(file, nullptr);
        const db::TableDecl* table = FindTable(*file, c.table);
        ASSERT_NE(table, nullptr) << c.table.toStdString();
        EXPECT_NE(FindIndex(*table, c.index), nullptr) << c.table.toStdString();
    }
}

TEST(SchemaDeclaration, TablesFieldsAndIndexesAreConsistent) {
    // Declared outside the file loop, so a table name must be unique across all databases, not
    // just within its own. Names are case folded first, so spellings that differ only in case
    // count as duplicates.
    QSet<QString> tableNames;
    for (const db::DatabaseDecl* file : core::schema::AllSchemas()) {
        for (const db::TableDecl& t : file->tables) {
            const std::string where = t.name.toStdString();
            EXPECT_FALSE(tableNames.contains(t.name.toCaseFolded())) << where;
            tableNames.insert(t.name.toCaseFolded());
            // Starts empty for each table: different tables may share a field name, but one table
            // may not repeat it.
            QSet<QString> fields;
            for (const db::FieldDecl& f : t.fields) {
                EXPECT_FALSE(fields.contains(f.name.toCaseFolded()))
                    << where << " " << f.name.toStdString();
                fields.insert(f.name.toCaseFolded());
                if (f.type == db::FieldType::Text) {
                    // A text field must state a length from 1 to 255, so a forgotten size of 0
                    // fails. Sizes of other types are not checked here.
                    EXPECT_TRUE(f.size > 0 && f.size <= 255)
                        << where << " " << f.name.toStdString();
                }
            }
            int primaries = 0;
            for (const db::IndexDecl& i : t.indexes) {
                // The flag adds 0 or 1. A table without a primary index passes the check below;
                // two primary indexes fail it.
                primaries += i.primary;
                EXPECT_FALSE(i.columns.empty()) << where;
                for (const db::IndexColumn& c : i.columns)
                    EXPECT_NE(FindField(t, c.field), nullptr)
                        << where << " " << c.field.toStdString();
            }
            EXPECT_LE(primaries, 1) << where;
        }
    }
}

TEST(SchemaDeclaration, DateIndexesRunNewestFirstWithinTheCode) {
    const db::TableDecl* results = FindTable(core::schema::RaceSchema(), S("競走成績"));
    ASSERT_NE(results, nullptr);
    // All three indexes share one shape, code ascending and then date descending, so a seek by
    // code and day finds the latest run up to that day.
    for (const auto& [index, code] :
         {std::pair{"馬キー", "馬コード"}, std::pair{"騎手日付キー", "騎手コード"},
          std::pair{"調教師日付キー", "調教師コード"}}) {
        const db::IndexDecl* i = FindIndex(*results, S(index));
        ASSERT_NE(i, nullptr) << index;
        // Needed before columns 0 and 1 are read; it also rules out a third column.
        ASSERT_EQ(i->columns.size(), 2u);
        EXPECT_EQ(i->columns[0].field, S(code));
        EXPECT_FALSE(i->columns[0].descending);
        EXPECT_EQ(i->columns[1].field, S("日付"));
        EXPECT_TRUE(i->columns[1].descending);
        // A jockey or trainer can have several runs on one date, so equal keys must be accepted.
        EXPECT_FALSE(i->unique);
    }
}

// Each table keeps its own spelling of the race number.
TEST(SchemaDeclaration, RaceNumberSpelling) {
    struct Case {
        const char* file;
        const char* table;
        const char* field;
    };
    // The two spellings differ in the last two letters, full-width ＮＯ against plain NO. They are
    // different strings, so a query that uses the wrong one does not find the field.
    const Case cases[] = {
        {"qmm.mdb", "出馬表", "レースＮＯ"},         {"qmm.mdb", "競走成績", "レースＮＯ"},
        {"qss.mdb", "競走成績まとめ", "レースＮＯ"}, {"qss.mdb", "基本タイム", "レースNO"},
        {"qss.mdb", "付加タイム", "レースNO"},       {"qhh.mdb", "票数1", "レースNO"},
        {"qmm.mdb", "専門誌", "レースNO"},           {"qss.mdb", "レース_コメント", "レースNO"}};
    for (const Case& c : cases) {
        const db::TableDecl* t = FindTable(*SchemaForFile(S(c.file)), S(c.table));
        ASSERT_NE(t, nullptr) << c.table;
        // The race number is expected as the third field of each listed table, so this fixes its
        // position as well as its spelling.
        EXPECT_EQ(t->fields[2].name, S(c.field)) << c.table;
    }
}

// The upgrade adds each field with the type its step names; the declaration agrees.
TEST(SchemaDeclaration, UpgradeAddsTheStatedTypes) {
    struct Case {
        const char* table;
        const char* field;
        db::FieldType type;
        int size;
    };
    // The last value is the length of a text field and is 0 for the other types, which carry no
    // size.
    const Case cases[] = {{"専門誌", "総合印", db::FieldType::Byte, 0},
                          {"専門誌", "ダ適性コード", db::FieldType::Byte, 0},
                          {"調教状態", "調教併せフラグ", db::FieldType::Byte, 0},
                          {"調教状態", "調教併せ", db::FieldType::Text, 86},
                          {"競走成績", "増減", db::FieldType::Text, 3},
                          {"レジストリ", "出力1", db::FieldType::Byte, 0},
                          {"レジストリ", "出力122", db::FieldType::Byte, 0},
                          {"レジストリ", "出力140", db::FieldType::Text, 50},
                          {"レジストリ", "ツールバー", db::FieldType::Text, 50},
                          {"出馬表", "拡連6", db::FieldType::Int32, 0},
                          {"騎手", "見習区分", db::FieldType::Byte, 0},
                          {"グリッド", "カラム36", db::FieldType::Int32, 0},
                          {"マーク馬", "ランク", db::FieldType::Text, 1}};
    int adds = 0;
    for (const auto& step : core::schema::UpgradeSteps())
        adds += step.kind == core::schema::StepKind::AddField;
    // The terms add up to 146. A step that adds a field must be counted here too, or this check
    // fails.
    EXPECT_EQ(adds, 9 + 2 + 1 + 122 + 1 + 7 + 1 + 1 + 1 + 1);
    for (const Case& c : cases) {
        // Points into the step list after the search loop has ended, so UpgradeSteps must hand out
        // a list that outlives the call. If two steps added the same field, the last would be
        // compared.
        const core::schema::UpgradeStep* found = nullptr;
        for (const auto& step : core::schema::UpgradeSteps())
            if (step.kind == core::schema::StepKind::AddField && step.table == S(c.table) &&
                step.field.name == S(c.field))
                found = &step;
        ASSERT_NE(found, nullptr) << c.field;
        EXPECT_EQ(found->field.type, c.type) << c.field;
        EXPECT_EQ(found->field.size, c.size) << c.field;
    }
}

TEST(SchemaDeclaration, HorseCommentKeyIsNeitherPrimaryNorUnique) {
    const db::TableDecl* t = FindTable(core::schema::SystemSchema(), S("馬コメント"));
    ASSERT_NE(t, nullptr);
    // Guards the access to the second field below and fails if the table gains or loses a field.
    ASSERT_EQ(t->fields.size(), 2u);
    EXPECT_EQ(t->fields[1].type, db::FieldType::LongText);
    const db::IndexDecl* key = FindIndex(*t, S("主キー"));
    ASSERT_NE(key, nullptr);
    // With neither flag set, the index speeds up the lookup but does not stop several rows from
    // having the same key.
    EXPECT_FALSE(key->primary);
    EXPECT_FALSE(key->unique);
}

TEST(SchemaDeclaration, ListingInDocsIsCurrent) {
    // The source folder is joined to the path at compile time, so the test finds the document from
    // any working directory.
    QFile file(QStringLiteral(TA_SOURCE_DIR "/docs/schema.md"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The whole text must match, down to spaces and line ends. Comparing inside EXPECT_TRUE keeps
    // a failure from printing both full listings and leaves the command to run.
    EXPECT_TRUE(QString::fromUtf8(file.readAll()) == core::schema::SchemaListing())
        << "regenerate with: schema_listing docs/schema.md";
}

}  // namespace

namespace {

// The settings row writes only fields that the declaration holds, with values that fit.
TEST(SchemaDeclaration, SettingsRowFieldsAreDeclared) {
    const db::TableDecl* t = FindTable(core::schema::SystemSchema(), S("レジストリ"));
    ASSERT_NE(t, nullptr);
    // Three sources of settings values are gathered into one list, so the same checks apply to
    // each. The folder given here is stored as a value and must fit its field like the others.
    core::FieldValues all = core::FirstRunSettingsValues(QStringLiteral("/data/folder"));
    for (const auto& v : core::OutputCompletionValues()) all.push_back(v);
    for (const auto& v : core::FileNameDefaults()) all.push_back(v);
    for (const auto& [name, value] : all) {
        const db::FieldDecl* f = FindField(*t, name);
        // A name absent from the declaration stops the test here, before its type is read.
        ASSERT_NE(f, nullptr) << name.toStdString();
        if (f->type == db::FieldType::Text) {
            // The declared size is an upper limit in characters; a value that fills the field
            // exactly is accepted.
            EXPECT_LE(value.toString().size(), f->size) << name.toStdString();
        } else if (f->type == db::FieldType::Byte) {
            // A byte field holds 0 to 255, so -1 or 256 would not fit. Values of the remaining
            // types are checked by name only.
            EXPECT_TRUE(value.toInt() >= 0 && value.toInt() <= 255) << name.toStdString();
        }
    }
}

}  // namespace
