/*
 * Before each test, builds a password-protected database with two tables in a temporary directory
 * and leaves it open for writing. The two declaration functions give the schema, SetUp creates it
 * through db, and addRun stores rows through a cursor that the test itself opens. Tests that need
 * a second connection, or that close and reopen the file, use the same path and password members.
 */
#pragma once
// A small results-like database for the storage tests.

#include "platform/db/cursor.h"
#include "platform/db/database.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace ta::db::testing {

inline TableDecl resultsTable() {
    using F = FieldType;
    TableDecl t;
    t.name = QStringLiteral("競走成績");
    // 騎手名 takes 10 characters: a handle test sets a name of 12 and expects an Error.
    t.fields = {{QStringLiteral("日付"), F::Int32},
                {QStringLiteral("場コード"), F::Byte},
                {QStringLiteral("レースＮＯ"), F::Byte},
                {QStringLiteral("馬番"), F::Byte},
                {QStringLiteral("馬コード"), F::Int32},
                {QStringLiteral("騎手名"), F::Text, 10},
                {QStringLiteral("斤量"), F::Single},
                {QStringLiteral("タイム指数"), F::Int16},
                {QStringLiteral("ブリンカー"), F::Boolean},
                {QStringLiteral("マーク日付"), F::Date},
                {QStringLiteral("1着馬コード"), F::Int32},
                {QStringLiteral("メモ"), F::LongText},
                {QStringLiteral("増減"), F::Text, 3, QStringLiteral("+0")}};
    // A seek on 主キー gives its values in this column order, as {20240301, 1, 1, 3} for date, place,
    // race and number.
    t.indexes = {
        {QStringLiteral("主キー"),
         {{QStringLiteral("日付")},
          {QStringLiteral("場コード")},
          {QStringLiteral("レースＮＯ")},
          {QStringLiteral("馬番")}},
         true,
         true},
        {QStringLiteral("馬キー"), {{QStringLiteral("馬コード")}, {QStringLiteral("日付"), true}}},
        {QStringLiteral("騎手名キー"), {{QStringLiteral("騎手名")}}},
    };
    return t;
}

inline TableDecl counterTable() {
    TableDecl t;
    t.name = QStringLiteral("マーク馬");
    t.fields = {{QStringLiteral("ID"), FieldType::AutoNumber},
                {QStringLiteral("馬コード"), FieldType::Int32}};
    t.indexes = {{QStringLiteral("PrimaryKey"), {{QStringLiteral("ID")}}, true, true}};
    return t;
}

class DbTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("qmm.mdb"));
        db.open(path, password, OpenMode::ReadWrite, {.create = true});
        db.createSchema({QStringLiteral("qmm.mdb"), {resultsTable(), counterTable()}});
    }

    // One runner row; the key is (date, 1, race, number).
    void addRun(TableCursor& c, int date, int race, int number, int horse,
                const QVariant& jockey = {}) {
        // Columns not set here, such as 斤量, stay Null, and so does 騎手名 when no jockey is passed;
        // the row mapper tests count on both.
        c.addNew();
        c.set(QStringLiteral("日付"), date);
        c.set(QStringLiteral("場コード"), 1);
        c.set(QStringLiteral("レースＮＯ"), race);
        c.set(QStringLiteral("馬番"), number);
        c.set(QStringLiteral("馬コード"), horse);
        c.set(QStringLiteral("騎手名"), jockey);
        c.update();
    }

    // Members are destroyed in reverse order, so db goes before dir removes the directory that
    // holds its file.
    QTemporaryDir dir;
    QString path;
    QString password = QStringLiteral("abc123");
    Database db;
};

}  // namespace ta::db::testing
