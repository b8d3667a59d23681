// Field handles on a cursor: the same column as its name, resolved again after a schema
// change, refused on another table's cursor, and matched across widths where a file stores
// the other spelling.
#include "fixture.h"

#include "platform/db/field.h"

namespace ta::db::testing {
namespace {

// The fixture's results table as code would list it; 拡連6 is not in the table at first.
constexpr QStringView kResultNames[] = {u"日付",     u"場コード", u"レースＮＯ", u"馬番",
                                        u"馬コード", u"騎手名",   u"斤量",       u"拡連6"};
constexpr FieldList kResults{u"競走成績", kResultNames};
constexpr Field 日付 = kResults.field(u"日付");
constexpr Field 馬コード = kResults.field(u"馬コード");
constexpr Field 騎手名 = kResults.field(u"騎手名");
constexpr Field 斤量 = kResults.field(u"斤量");
constexpr Field 拡連6 = kResults.field(u"拡連6");

// Another table's list, and one written with the other spelling of レースＮＯ.
constexpr QStringView kMarkNames[] = {u"馬コード"};
constexpr FieldList kMarks{u"マーク馬", kMarkNames};
constexpr QStringView kNarrowNames[] = {u"レースNO"};
constexpr FieldList kNarrow{u"競走成績", kNarrowNames};

TEST_F(DbTest, AHandleReadsAndSetsTheColumnItsNameDoes) {
    TableCursor c(db, QStringLiteral("競走成績"));
    EXPECT_EQ(c.fieldIndex(馬コード), c.fieldIndex(QStringLiteral("馬コード")));
    EXPECT_EQ(c.fieldIndex(斤量), c.fieldIndex(QStringLiteral("斤量")));
    addRun(c, 20240101, 1, 1, 100, QStringLiteral("山田"));
    ASSERT_TRUE(c.moveFirst());
    EXPECT_EQ(c.value(日付).toInt(), 20240101);
    EXPECT_EQ(c.value(騎手名).toString(), QStringLiteral("山田"));
    c.edit();
    c.set(馬コード, 200);
    c.set(斤量, 55.5);
    c.set(騎手名, QStringLiteral("田中"));
    c.set(日付, QVariant(20240102));
    EXPECT_EQ(c.value(馬コード).toInt(), 200);  // the edit buffer, as by name
    c.update();
    ASSERT_TRUE(c.moveFirst());
    EXPECT_EQ(c.value(QStringLiteral("馬コード")).toInt(), 200);
    EXPECT_FLOAT_EQ(c.value(QStringLiteral("斤量")).toFloat(), 55.5f);
    EXPECT_EQ(c.value(QStringLiteral("騎手名")).toString(), QStringLiteral("田中"));
    EXPECT_EQ(c.value(QStringLiteral("日付")).toInt(), 20240102);
}

TEST_F(DbTest, AHandleChecksItsValueAsTheNameDoes) {
    TableCursor c(db, QStringLiteral("競走成績"));
    c.addNew();
    EXPECT_THROW(c.set(騎手名, QStringLiteral("とても長い騎手の名前です")), Error);  // Text(10)
    EXPECT_THROW(c.set(日付, 1.5e12), Error);
    c.cancelUpdate();
}

TEST_F(DbTest, AFieldMissingFromTheFileIsAnErrorUntilTheUpgradeAddsIt) {
    TableCursor c(db, QStringLiteral("競走成績"));
    addRun(c, 20240101, 1, 1, 1);
    ASSERT_TRUE(c.moveFirst());
    EXPECT_EQ(c.fieldIndex(拡連6), -1);
    EXPECT_THROW(c.value(拡連6), Error);
    c.edit();
    EXPECT_THROW(c.set(拡連6, 5), Error);
    c.cancelUpdate();
    // The columns move: the handles are resolved again, the old places are not kept.
    ASSERT_TRUE(
        db.addField(QStringLiteral("競走成績"), {QStringLiteral("拡連6"), FieldType::Int32}));
    ASSERT_TRUE(db.dropField(QStringLiteral("競走成績"), QStringLiteral("ブリンカー")));
    c.setIndex(QStringLiteral("主キー"));
    ASSERT_TRUE(c.seek({20240101, 1, 1, 1}));
    EXPECT_EQ(c.fieldIndex(拡連6), c.fieldIndex(QStringLiteral("拡連6")));
    EXPECT_TRUE(c.value(拡連6).isNull());
    c.edit();
    c.set(拡連6, 5);
    c.update();
    EXPECT_EQ(c.value(QStringLiteral("拡連6")).toInt(), 5);
    EXPECT_EQ(c.value(馬コード).toInt(), 1);
}

TEST_F(DbTest, AnotherTablesHandleIsRefused) {
    TableCursor c(db, QStringLiteral("競走成績"));
    addRun(c, 20240101, 1, 1, 1);
    ASSERT_TRUE(c.moveFirst());
    const Field other = kMarks.field(u"馬コード");
    EXPECT_THROW(c.value(other), Error);
    EXPECT_THROW(c.fieldIndex(other), Error);
    // Using it did not spoil the cursor's own handles.
    EXPECT_EQ(c.value(馬コード).toInt(), 1);
    TableCursor marks(db, QStringLiteral("マーク馬"));
    EXPECT_EQ(marks.fieldIndex(other), marks.fieldIndex(QStringLiteral("馬コード")));
}

TEST_F(DbTest, AHandleFindsTheOtherWidthWhereTheFileStoresIt) {
    TableCursor c(db, QStringLiteral("競走成績"));
    addRun(c, 20240101, 7, 1, 1);
    ASSERT_TRUE(c.moveFirst());
    const Field narrow = kNarrow.field(u"レースNO");
    EXPECT_EQ(c.value(narrow).toInt(), 7);
    // Two lists of one table on one cursor, in turns.
    EXPECT_EQ(c.value(馬コード).toInt(), 1);
    EXPECT_EQ(c.value(narrow).toInt(), 7);
}

TEST_F(DbTest, AClosedDatabaseClosesTheHandles) {
    TableCursor c(db, QStringLiteral("競走成績"));
    addRun(c, 20240101, 1, 1, 1);
    ASSERT_TRUE(c.moveFirst());
    EXPECT_EQ(c.value(馬コード).toInt(), 1);
    db.close();
    EXPECT_THROW(c.value(馬コード), Error);
    EXPECT_THROW(c.fieldIndex(馬コード), Error);
}

}  // namespace
}  // namespace ta::db::testing
