/*
 * Exercises TableCursor and Database against a real table of race runs: seeking and walking by
 * index, editing, adding and deleting rows, and the checks made on values before they are stored.
 * A cursor is given an index, moved to a row by a seek or a move, and then read, edited or removed
 * there; new rows go through addNew, set and update. Later tests put several cursors, a second
 * connection and transactions on the same rows, and expect a found row to keep the values it had
 * when found.
 */
#include "fixture.h"

#include <functional>

namespace ta::db::testing {
namespace {

// Six runs shared by the tests below. They are added out of date order, so an expected order has
// to come from the index and not from the order of insertion.
class HistoryIndex : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // addRun takes the date, the race number, the horse's number in the race, and the horse
        // code. The rows are later found under 場コード 1, so the first one has the primary key
        // 20240301, 1, 1, 1.
        TableCursor c(db, QStringLiteral("競走成績"));
        // Horse 100 ran on three days, horse 200 on two, horse 300 once.
        addRun(c, 20240301, 1, 1, 100);
        addRun(c, 20240101, 1, 1, 100);
        addRun(c, 20240501, 1, 1, 100);
        addRun(c, 20240401, 2, 1, 200);
        addRun(c, 20240201, 2, 1, 200);
        addRun(c, 20240601, 3, 1, 300);
    }
};

// One seek on 馬キー. The key may hold fewer values than the index has columns, and horse and date
// name the row the cursor should land on.
struct SeekCase {
    const char* what;
    bool strictlyAfter;
    std::vector<QVariant> key;
    int horse;  // 0: no match
    int date;
};

TEST_F(HistoryIndex, SeeksOnTheDescendingIndexLandWhereTheHistoryExpects) {
    // 馬キー sorts by horse code upwards and by date downwards, so "at or after" in the index means
    // on or before in time. For horse 100 the order is 20240501, 20240301, 20240101; the key
    // 20240401 falls between the first two and lands on 20240301. A key older than the last run
    // moves on to the next code, and for horse 300, the last code, it finds nothing.
    const SeekCase cases[] = {
        {"between two runs: the newest run on or before", false, {100, 20240401}, 100, 20240301},
        {"on a run day: that run", false, {100, 20240301}, 100, 20240301},
        {"after the newest run: the newest", false, {100, 20241231}, 100, 20240501},
        {"before the oldest run: the next code's newest", false, {100, 20231231}, 200, 20240401},
        {"code alone: its newest run", false, {200}, 200, 20240401},
        {"strictly after a run day: the next older run", true, {100, 20240301}, 100, 20240101},
        {"strictly after the oldest run: the next code", true, {100, 20240101}, 200, 20240401},
        {"strictly after a whole code", true, {100}, 200, 20240401},
        {"past the last code", false, {300, 20240101}, 0, 0},
        {"an unknown code: the next one", false, {150, 20240101}, 200, 20240401},
    };
    TableCursor c(db, QStringLiteral("競走成績"));
    c.setIndex(QStringLiteral("馬キー"));
    for (const SeekCase& k : cases) {
        SCOPED_TRACE(k.what);
        // A strict seek skips everything that equals the given part of the key. With {100} alone
        // that is the whole history of horse 100, so it lands on horse 200.
        const bool found = k.strictlyAfter ? c.seekAfter(std::span<const QVariant>(k.key))
                                           : c.seekAtOrAfter(std::span<const QVariant>(k.key));
        ASSERT_EQ(found, k.horse != 0);
        EXPECT_EQ(c.noMatch(), k.horse == 0);
        if (!found) {
            // A failed seek leaves the cursor without a row, so the value checks below would
            // throw.
            EXPECT_FALSE(c.hasCurrent());
            continue;
        }
        EXPECT_EQ(c.value(QStringLiteral("馬コード")).toInt(), k.horse);
        EXPECT_EQ(c.value(QStringLiteral("日付")).toInt(), k.date);
    }
}

TEST_F(HistoryIndex, WalkingTheIndexBothWaysWithStableTies) {
    TableCursor c(db, QStringLiteral("競走成績"));
    addRun(c, 20240301, 5, 2, 100);  // same horse and day as an earlier row: after it by rowid
    c.setIndex(QStringLiteral("馬キー"));
    // The second number packs race and date as race * 100000000 + date, so race 5 on 20240301 is
    // 520240301. That tells the two runs of the same day apart and still fits an int for the small
    // race numbers used here.
    std::vector<std::pair<int, int>> forward, backward;
    for (bool ok = c.moveFirst(); ok; ok = c.moveNext())
        forward.emplace_back(c.value(QStringLiteral("馬コード")).toInt(),
                             c.value(QStringLiteral("レースＮＯ")).toInt() * 100000000 +
                                 c.value(QStringLiteral("日付")).toInt());
    // The step that fails has moved past the last row, which is what sets eof; walking backwards
    // sets bof in the same way.
    EXPECT_TRUE(c.eof());
    for (bool ok = c.moveLast(); ok; ok = c.movePrevious())
        backward.emplace_back(c.value(QStringLiteral("馬コード")).toInt(),
                              c.value(QStringLiteral("レースＮＯ")).toInt() * 100000000 +
                                  c.value(QStringLiteral("日付")).toInt());
    EXPECT_TRUE(c.bof());
    const std::vector<std::pair<int, int>> expected = {
        {100, 120240501}, {100, 120240301}, {100, 520240301}, {100, 120240101},
        {200, 220240401}, {200, 220240201}, {300, 320240601}};
    EXPECT_EQ(forward, expected);
    // Reversed, the backward walk must equal the forward one. This also proves that the two runs
    // tied on horse and day swap places when the direction changes.
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(backward, expected);
}

TEST_F(HistoryIndex, NoMatchLeavesNoCurrentRowAndRefusesEdit) {
    TableCursor c(db, QStringLiteral("競走成績"));
    c.setIndex(QStringLiteral("主キー"));
    // The cursor first stands on a real row, so the failed seek that follows has to take that row
    // away and not just leave an empty cursor empty.
    ASSERT_TRUE(c.seek({20240301, 1, 1, 1}));
    EXPECT_FALSE(c.seek({20240301, 1, 9, 9}));
    EXPECT_TRUE(c.noMatch());
    EXPECT_FALSE(c.hasCurrent());
    // Without a current row, edit, value and remove throw instead of acting on the row found
    // earlier.
    EXPECT_THROW(c.edit(), Error);
    EXPECT_THROW(c.value(QStringLiteral("馬コード")), Error);
    EXPECT_THROW(c.remove(), Error);
    // An unknown index name is refused too.
    EXPECT_THROW(c.setIndex(QStringLiteral("無いキー")), Error);
}

TEST_F(HistoryIndex, EditUpdateAndDeleteByRow) {
    TableCursor c(db, QStringLiteral("競走成績"));
    c.setIndex(QStringLiteral("主キー"));
    ASSERT_TRUE(c.seek({20240301, 1, 1, 1}));
    c.edit();
    c.set(QStringLiteral("タイム指数"), 1234);
    c.update();
    // After update the cursor stays on the row and shows the new value; the second seek then reads
    // the same value back from the table.
    EXPECT_EQ(c.value(QStringLiteral("タイム指数")).toInt(), 1234);
    ASSERT_TRUE(c.seek({20240301, 1, 1, 1}));
    EXPECT_EQ(c.value(QStringLiteral("タイム指数")).toInt(), 1234);
    c.remove();
    EXPECT_FALSE(c.hasCurrent());
    // The deleted row's place in the index is remembered. By primary key the run after 20240301 is
    // 20240401, so the walk goes on without a new seek.
    ASSERT_TRUE(c.moveNext());  // from where the deleted row stood
    EXPECT_EQ(c.value(QStringLiteral("日付")).toInt(), 20240401);
    EXPECT_FALSE(c.seek({20240301, 1, 1, 1}));
    EXPECT_EQ(c.recordCount(), 5);
}

// Three ways of having no value are kept apart: an invalid QVariant is stored as Null, a QString()
// as empty text, and 0 as a number.
TEST_F(DbTest, NullStaysDistinctFromZeroAndEmptyText) {
    TableCursor c(db, QStringLiteral("競走成績"));
    addRun(c, 20240101, 1, 1, 1, QVariant());
    addRun(c, 20240101, 1, 2, 2, QString());
    // This row sets its time index to 0. The two rows from addRun leave that field Null, hence the
    // counts of one and two at the end.
    c.addNew();
    c.set(QStringLiteral("日付"), 20240101);
    c.set(QStringLiteral("馬番"), 3);
    c.set(QStringLiteral("タイム指数"), 0);
    c.update();
    c.setIndex(QStringLiteral("主キー"));
    ASSERT_TRUE(c.seek({20240101, 1, 1, 1}));
    EXPECT_TRUE(c.value(QStringLiteral("騎手名")).isNull());
    EXPECT_TRUE(c.value(QStringLiteral("タイム指数")).isNull());
    EXPECT_EQ(c.value(QStringLiteral("増減")).toString(), QStringLiteral("+0"));  // the default
    ASSERT_TRUE(c.seek({20240101, 1, 1, 2}));
    EXPECT_FALSE(c.value(QStringLiteral("騎手名")).isNull());
    EXPECT_EQ(c.value(QStringLiteral("騎手名")).toString(), QString());
    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT count(*) FROM \"競走成績\" WHERE \"タイム指数\" = 0"))
            .toInt(),
        1);
    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT count(*) FROM \"競走成績\" WHERE \"タイム指数\" IS NULL"))
            .toInt(),
        2);
}

// One value offered to one field. When fits is false the set must throw and stored is not used.
struct RangeCase {
    const char* field;
    QVariant value;
    bool fits;
    QVariant stored;
};

TEST_F(DbTest, ValuesOutsideAFieldAreRefused) {
    // The limits follow the field types: 0 to 255 for 場コード, 16 bits signed for タイム指数, 32 bits
    // signed for 日付, ten characters for 騎手名. Halves round to the even neighbour, so 2.5 becomes 2
    // and 3.5 becomes 4. Text is accepted for a number if it reads as one; empty text is refused
    // and does not turn into 0 or Null.
    const RangeCase cases[] = {
        {"場コード", 255, true, 255},
        {"場コード", 256, false, {}},
        {"場コード", -1, false, {}},
        {"場コード", 2.5, true, 2},
        {"場コード", 3.5, true, 4},
        {"場コード", QStringLiteral("12"), true, 12},
        {"タイム指数", 32767, true, 32767},
        {"タイム指数", 32768, false, {}},
        {"タイム指数", -32769, false, {}},
        {"日付", 3000000000.0, false, {}},
        {"日付", QStringLiteral("abc"), false, {}},
        {"日付", QStringLiteral(""), false, {}},
        {"騎手名", QStringLiteral("あいうえおかきくけこ"), true,
         QStringLiteral("あいうえおかきくけこ")},
        {"騎手名", QStringLiteral("あいうえおかきくけこさ"), false, {}},
        {"斤量", 57.5, true, 57.5f},
        {"斤量", 1e39, false, {}},
        {"ブリンカー", true, true, true},
        {"ブリンカー", 0, true, false},
        {"マーク日付", 45000.25, true, 45000.25},
        {"マーク日付", 1e9, false, {}},
    };
    TableCursor c(db, QStringLiteral("競走成績"));
    for (const RangeCase& k : cases) {
        SCOPED_TRACE(std::string(k.field) + " <- " + k.value.toString().toStdString());
        c.addNew();
        if (!k.fits) {
            EXPECT_THROW(c.set(QString::fromUtf8(k.field), k.value), Error);
            // A refused set leaves the field as addNew made it: Null, or the default for 増減, which
            // starts as +0.
            EXPECT_TRUE(c.value(QString::fromUtf8(k.field)).isNull() ||
                        QString::fromUtf8(k.field) == u"増減");
            // Ends the pending row, so that the next case begins with a fresh addNew.
            c.cancelUpdate();
            continue;
        }
        c.set(QString::fromUtf8(k.field), k.value);
        // The value is already converted when read back before update, so rounding and narrowing
        // happen in set and not when the row is written.
        EXPECT_EQ(c.value(QString::fromUtf8(k.field)), k.stored);
        c.cancelUpdate();
    }
    // Each row was cancelled, accepted value or not, so nothing may have reached the table.
    EXPECT_EQ(c.recordCount(), 0);
}

// An int, a double or a text given as such takes the typed set: the same checks and values.
TEST_F(DbTest, TypedSetChecksAsTheVariantSetDoes) {
    const RangeCase cases[] = {
        {"場コード", 256, false, {}},
        {"場コード", 3.5, true, 4},
        {"場コード", QStringLiteral("12"), true, 12},
        {"タイム指数", -32769, false, {}},
        {"日付", 3000000000.0, false, {}},
        {"斤量", 57, true, 57.0f},
        {"斤量", 1e39, false, {}},
        {"ブリンカー", 2, true, true},
        {"マーク日付", 3000000, false, {}},
        {"マーク日付", 45000, true, 45000.0},
        {"騎手名", 12, true, QStringLiteral("12")},
        {"騎手名", QStringLiteral("あいうえおかきくけこさ"), false, {}},
    };
    TableCursor c(db, QStringLiteral("競走成績"));
    for (const RangeCase& k : cases) {
        SCOPED_TRACE(std::string(k.field) + " <- " + k.value.toString().toStdString());
        const QString field = QString::fromUtf8(k.field);
        // Picks the overload from the type held in the case: an int by field name, a double by
        // field index, and the rest as text. Passing k.value itself would take the QVariant
        // overload and test the wrong path.
        auto typed = [&] {
            if (k.value.typeId() == QMetaType::Int)
                c.set(field, k.value.toInt());
            else if (k.value.typeId() == QMetaType::Double)
                c.set(c.fieldIndex(field), k.value.toDouble());
            else
                c.set(field, k.value.toString());
        };
        c.addNew();
        if (!k.fits) {
            EXPECT_THROW(typed(), Error);
            EXPECT_TRUE(c.value(field).isNull());
        } else {
            typed();
            EXPECT_EQ(c.value(field), k.stored);
            // QVariant compares numbers of different types by value, so 57 would equal 57.0f. The
            // type is checked as well to show that the field's own type comes back.
            EXPECT_EQ(c.value(field).typeId(), k.stored.typeId());
        }
        c.cancelUpdate();
    }
}

// Values repeated from one added row to the next are not bound again: each row must still
// hold its own values, a field left unset its default, and a Null after a value stays Null.
TEST_F(DbTest, RowsAddedInARowKeepTheirOwnValues) {
    // A Null jockey or weight is set as Null, whereas a Null change means the field is not set at
    // all and must take its default.
    struct Row {
        int number;
        QVariant jockey;
        QVariant weight;
        QVariant change;
    };
    // Each row repeats or drops something from the row before. Row 3 follows a -2 without setting
    // 増減 and must get +0, and its Null jockey must not keep 武. Row 5 repeats both the jockey and
    // the Null weight of row 4.
    const Row rows[] = {
        {1, QStringLiteral("武"), 57.0, {}},
        {2, QStringLiteral("武"), 57.0, QStringLiteral("-2")},
        {3, QVariant(), 55.0, {}},
        {4, QStringLiteral("岩田"), QVariant(), QStringLiteral("-2")},
        {5, QStringLiteral("岩田"), QVariant(), {}},
    };
    TableCursor c(db, QStringLiteral("競走成績"));
    for (const Row& r : rows) {
        c.addNew();
        c.set(QStringLiteral("日付"), 20240101);
        c.set(QStringLiteral("馬番"), r.number);
        c.set(QStringLiteral("騎手名"), r.jockey);
        c.set(QStringLiteral("斤量"), r.weight);
        if (!r.change.isNull()) c.set(QStringLiteral("増減"), r.change);
        c.update();
    }
    c.setIndex(QStringLiteral("主キー"));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.number);
        // 場コード and レースＮＯ were left unset in these rows, so the key has a Null in both places. An
        // at-or-after seek could land on a later row, which is why the number is checked next.
        ASSERT_TRUE(c.seekAtOrAfter({20240101, QVariant(), QVariant(), r.number}));
        EXPECT_EQ(c.value(QStringLiteral("馬番")).toInt(), r.number);
        EXPECT_EQ(c.value(QStringLiteral("騎手名")), r.jockey.isNull() ? QVariant() : r.jockey);
        // 斤量 holds a Single, so the expected double is narrowed in the same way before comparing.
        EXPECT_EQ(c.value(QStringLiteral("斤量")),
                  r.weight.isNull() ? QVariant() : QVariant(r.weight.toFloat()));
        EXPECT_EQ(c.value(QStringLiteral("増減")).toString(),
                  r.change.isNull() ? QStringLiteral("+0") : r.change.toString());
    }
}

TEST_F(DbTest, DuplicateKeyIsAnErrorAndAutoNumberIsAssigned) {
    TableCursor c(db, QStringLiteral("競走成績"));
    addRun(c, 20240101, 1, 1, 1);
    // Only the horse code differs from the first row. It is not part of the primary key, so the
    // key is still a duplicate.
    EXPECT_THROW(addRun(c, 20240101, 1, 1, 2), Error);
    TableCursor m(db, QStringLiteral("マーク馬"));
    for (int h : {7, 8}) {
        m.addNew();
        m.set(QStringLiteral("馬コード"), h);
        m.update();
    }
    m.setIndex(QStringLiteral("PrimaryKey"));
    ASSERT_TRUE(m.moveLast());
    // Numbering starts at 1 in this new table, so horse 7 gets 1 and horse 8 gets 2. No ID was set
    // by the caller.
    EXPECT_EQ(m.value(QStringLiteral("ID")).toInt(), 2);
    EXPECT_EQ(m.value(QStringLiteral("馬コード")).toInt(), 8);
    m.edit();
    // An assigned number cannot be changed, not even during an edit.
    EXPECT_THROW(m.set(QStringLiteral("ID"), 5), Error);
}

TEST_F(DbTest, NamesCompareWithoutCaseAndSortInJapaneseOrder) {
    TableCursor c(db, QStringLiteral("競走成績"));
    addRun(c, 20240101, 1, 1, 1, QStringLiteral("ＡＢＣ"));
    addRun(c, 20240101, 1, 2, 2, QStringLiteral("Smith"));
    addRun(c, 20240101, 1, 3, 3, QStringLiteral("さとう"));
    addRun(c, 20240101, 1, 4, 4, QStringLiteral("あべ"));
    c.setIndex(QStringLiteral("騎手名キー"));
    // Case is ignored for full-width letters as well as for ASCII: ａｂｃ finds ＡＢＣ and SMITH finds
    // Smith.
    ASSERT_TRUE(c.seek({QStringLiteral("ａｂｃ")}));
    EXPECT_EQ(c.value(QStringLiteral("馬コード")).toInt(), 1);
    ASSERT_TRUE(c.seek({QStringLiteral("SMITH")}));
    // A plain SQL comparison ignores case too, without naming a collation in the query.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM \"競走成績\" WHERE \"騎手名\" = ?"),
                        {QStringLiteral("smith")})
                  .toInt(),
              1);
    QStringList order;
    auto q =
        db.query(QStringLiteral("SELECT \"騎手名\" FROM \"競走成績\" WHERE \"馬コード\" >= 3 ORDER "
                                "BY \"騎手名\" COLLATE TA_JA"));
    while (q.next()) order << q.value(0).toString();
    EXPECT_EQ(order, (QStringList{QStringLiteral("あべ"), QStringLiteral("さとう")}));
}

TEST_F(DbTest, FieldNamesMatchWithoutRegardToWidth) {
    // Some tables are written as レースNO, others as レースＮＯ: both name one column.
    TableCursor c(db, QStringLiteral("競走成績"));
    addRun(c, 20240101, 7, 1, 1);
    ASSERT_TRUE(c.moveFirst());
    // Half-width and full-width forms, and upper and lower case, lead to the same column index.
    EXPECT_EQ(c.fieldIndex(QStringLiteral("レースNO")), c.fieldIndex(QStringLiteral("レースＮＯ")));
    EXPECT_EQ(c.value(QStringLiteral("レースno")).toInt(), 7);
    EXPECT_EQ(c.fieldIndex(QStringLiteral("ﾚｰｽNO")), c.fieldIndex(QStringLiteral("レースＮＯ")));
    // The whole name has to match. The beginning of a column name is not enough, and an unknown
    // name gives -1 instead of throwing.
    EXPECT_EQ(c.fieldIndex(QStringLiteral("レース")), -1);
}

TEST_F(DbTest, HostileNamesFindNothingAndChangeNothing) {
    TableCursor c(db, QStringLiteral("競走成績"));
    addRun(c, 20240101, 1, 1, 1, QStringLiteral("山田"));
    // These texts would change the meaning of a statement if they were pasted into it. Bound as
    // values they are just names that no row has.
    const QString hostile[] = {QStringLiteral("' OR '1'='1"),
                               QStringLiteral("\"; DROP TABLE \"競走成績\"; --"),
                               QStringLiteral("山田' --")};
    c.setIndex(QStringLiteral("騎手名キー"));
    for (const QString& name : hostile) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(c.seek({name}));
        EXPECT_EQ(
            db.scalar(QStringLiteral("SELECT count(*) FROM \"競走成績\" WHERE \"騎手名\" = ?"),
                      {name})
                .toInt(),
            0);
        // exec returns the number of rows changed, so 0 shows that the condition matched nothing.
        EXPECT_EQ(
            db.exec(QStringLiteral("UPDATE \"競走成績\" SET \"馬番\" = 9 WHERE \"騎手名\" = ?"),
                    {name}),
            0);
    }
    EXPECT_TRUE(db.hasTable(QStringLiteral("競走成績")));
    EXPECT_EQ(c.recordCount(), 1);
}

TEST_F(DbTest, CursorRefreshesAfterAFieldIsAdded) {
    // The cursor is opened before the column exists and must still find it by name afterwards. The
    // row written earlier holds Null there.
    TableCursor c(db, QStringLiteral("競走成績"));
    addRun(c, 20240101, 1, 1, 1);
    EXPECT_TRUE(
        db.addField(QStringLiteral("競走成績"), {QStringLiteral("拡連6"), FieldType::Int32}));
    c.setIndex(QStringLiteral("主キー"));
    ASSERT_TRUE(c.seek({20240101, 1, 1, 1}));
    EXPECT_TRUE(c.value(QStringLiteral("拡連6")).isNull());
}

// A cursor reads its row's columns when first asked. Sitting on a row must not hold back what
// others do: a write outside a transaction is committed for other connections, a field can be
// added, and the row keeps the values it had when found, within a transaction too.
TEST_F(HistoryIndex, ACursorOnARowHoldsNothingBack) {
    const QString index = QStringLiteral("タイム指数");
    TableCursor a(db, QStringLiteral("競走成績"));
    TableCursor b(db, QStringLiteral("競走成績"));
    a.setIndex(QStringLiteral("主キー"));
    b.setIndex(QStringLiteral("主キー"));

    // Both cursors on a row, another connection writes: the next seek sees the write.
    ASSERT_TRUE(a.seek({20240301, 1, 1, 1}));
    ASSERT_TRUE(b.seek({20240101, 1, 1, 1}));
    Database other;
    other.open(path, password);
    // All six rows change although two cursors of the first connection stand on rows. If either of
    // them held a read open, this write or its commit could be blocked.
    EXPECT_EQ(other.exec(QStringLiteral("UPDATE \"競走成績\" SET \"タイム指数\" = 7")), 6);
    // This is the first time the cursor is asked for this column, yet it gives the value from
    // before the other connection's write. Only a new seek shows the 7.
    EXPECT_TRUE(a.value(index).isNull());  // as found
    ASSERT_TRUE(a.seek({20240301, 1, 1, 1}));
    EXPECT_EQ(a.value(index).toInt(), 7);
    EXPECT_TRUE(b.value(index).isNull());  // as found

    {
        Transaction t(db);
        ASSERT_TRUE(a.seek({20240301, 1, 1, 1}));
        ASSERT_TRUE(b.seek({20240301, 1, 1, 1}));
        b.edit();
        // Both cursors stand on the same row of one connection. The one that writes sees its 99 at
        // once, while the other keeps the 7 it found.
        b.set(index, 99);
        b.update();
        EXPECT_EQ(a.value(index).toInt(), 7);  // as found
        EXPECT_EQ(b.value(index).toInt(), 99);
        b.remove();
        ASSERT_TRUE(b.moveNext());
        EXPECT_EQ(b.value(QStringLiteral("日付")).toInt(), 20240401);
        // The row has been deleted by now, and this column was not asked for earlier, but the
        // cursor still has the value it was found with.
        EXPECT_EQ(a.value(QStringLiteral("馬コード")).toInt(), 100);
        t.commit();
    }
    // The second connection counts five rows, so the delete was committed although a cursor still
    // stands on the deleted row.
    EXPECT_EQ(other.scalar(QStringLiteral("SELECT count(*) FROM \"競走成績\"")).toInt(), 5);

    ASSERT_TRUE(a.seek({20240401, 1, 2, 1}));
    // Adding a field changes the table's layout under a cursor that has not read its row yet. The
    // old row must stay readable, and the new column is asked for after another seek.
    EXPECT_TRUE(
        db.addField(QStringLiteral("競走成績"), {QStringLiteral("拡連6"), FieldType::Int32}));
    EXPECT_EQ(a.value(QStringLiteral("馬コード")).toInt(), 200);
    ASSERT_TRUE(a.seek({20240401, 1, 2, 1}));
    EXPECT_TRUE(a.value(QStringLiteral("拡連6")).isNull());
}

// Within a transaction a seek finds its row from the index alone and reads the row later:
// whatever changes the table in between, the row reads as it was when found.
TEST_F(HistoryIndex, ARowFoundInATransactionReadsAsFoundWhateverChangesItLater) {
    struct Case {
        const char* what;
        // Gets both the database and the second cursor, so that a case can change the table
        // through a cursor or with plain SQL.
        std::function<void(Database&, TableCursor&)> change;
    };
    // The changes reach the found row in different ways: through another cursor, through SQL that
    // no cursor takes part in, or by adding a neighbour with the same date, place and race.
    const Case cases[] = {
        {"another cursor edits it",
         [](Database&, TableCursor& b) {
             ASSERT_TRUE(b.seek({20240301, 1, 1, 1}));
             b.edit();
             b.set(QStringLiteral("馬コード"), 555);
             b.update();
         }},
        {"another cursor deletes it",
         [](Database&, TableCursor& b) {
             ASSERT_TRUE(b.seek({20240301, 1, 1, 1}));
             b.remove();
         }},
        {"another cursor adds a row",
         [](Database&, TableCursor& b) {
             b.addNew();
             b.set(QStringLiteral("日付"), 20240301);
             b.set(QStringLiteral("場コード"), 1);
             b.set(QStringLiteral("レースＮＯ"), 1);
             b.set(QStringLiteral("馬番"), 2);
             b.update();
         }},
        {"an SQL update",
         [](Database& d, TableCursor&) {
             d.exec(QStringLiteral("UPDATE \"競走成績\" SET \"馬コード\" = 777"));
         }},
        {"an SQL delete",
         [](Database& d, TableCursor&) { d.exec(QStringLiteral("DELETE FROM \"競走成績\"")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case runs in its own transaction and is rolled back at the end, so the next one
        // finds the six original rows again, even after the SQL delete.
        Transaction t(db);
        TableCursor a(db, QStringLiteral("競走成績"));
        TableCursor b(db, QStringLiteral("競走成績"));
        a.setIndex(QStringLiteral("主キー"));
        b.setIndex(QStringLiteral("主キー"));
        // Nothing is read between this seek and the change. Reading a value here would fetch the
        // row early and the case would no longer test the late read.
        ASSERT_TRUE(a.seek({20240301, 1, 1, 1}));
        c.change(db, b);
        EXPECT_EQ(a.value(QStringLiteral("馬コード")).toInt(), 100);
        EXPECT_EQ(a.value(QStringLiteral("日付")).toInt(), 20240301);
        t.rollback();
    }
    // A row found and not read before the commit reads as found after it.
    TableCursor a(db, QStringLiteral("競走成績"));
    a.setIndex(QStringLiteral("主キー"));
    {
        Transaction t(db);
        ASSERT_TRUE(a.seek({20240101, 1, 1, 1}));
        // The row has been found but none of its values asked for. The update after the commit
        // changes every horse code to 1, so reading 100 shows that the row was not fetched afresh
        // afterwards.
        t.commit();
    }
    db.exec(QStringLiteral("UPDATE \"競走成績\" SET \"馬コード\" = 1"));
    EXPECT_EQ(a.value(QStringLiteral("馬コード")).toInt(), 100);
}

}  // namespace
}  // namespace ta::db::testing

namespace ta::db::testing {
namespace {

// An edit writes only what changed; a value that reads back narrowed (a Single, a Boolean)
// is always written, so that the stored value ends as the one set, exactly.
struct RewriteCase {
    const char* what;
    const char* field;
    // Written with plain SQL and so past the cursor's checks. This is how a Boolean field can hold
    // a 2 or a Single field a full double.
    const char* storedSql;  // the stored value, as SQL
    QVariant set;
    const char* expected;  // typeof || ':' || quote() after the update
};

TEST_F(HistoryIndex, AnEditLeavesTheFieldsSetAsTheyWereAndWritesTheRest) {
    // Two cases look unchanged when read but must be written. A stored 2 reads as true and has to
    // become 1, and a stored 55.1 reads as 55.1f, which as a double is 55.0999984741211. Skipping
    // the write because the values compare equal would leave the old ones in place.
    const RewriteCase cases[] = {
        {"the same whole number", "タイム指数", "5", 5, "integer:5"},
        {"another whole number", "タイム指数", "5", 6, "integer:6"},
        {"a Null over a number", "タイム指数", "5", QVariant(), "null:NULL"},
        {"a number over a Null", "タイム指数", "NULL", 7, "integer:7"},
        {"the same text", "騎手名", "'武'", QStringLiteral("武"), "text:'武'"},
        {"another text", "騎手名", "'武'", QStringLiteral("福永"), "text:'福永'"},
        {"a Boolean true over a stored 2", "ブリンカー", "2", true, "integer:1"},
        {"a Single over a double it reads back as", "斤量", "55.1", 55.1f, "real:55.0999984741211"},
        {"the same date", "マーク日付", "45000.5", 45000.5, "real:45000.5"},
    };
    TableCursor c(db, QStringLiteral("競走成績"));
    c.setIndex(QStringLiteral("主キー"));
    for (const RewriteCase& k : cases) {
        SCOPED_TRACE(k.what);
        const QString column = Database::quoted(QString::fromUtf8(k.field));
        // Horse 300 has a single run, so this prepares exactly one row and leaves the others
        // alone.
        db.exec(QStringLiteral("UPDATE \"競走成績\" SET %1 = %2 WHERE \"馬コード\" = 300")
                    .arg(column, QString::fromUtf8(k.storedSql)));
        // The seek comes after the SQL update, so the edit starts from the prepared value and not
        // from what the cursor held in the case before.
        ASSERT_TRUE(c.seek({20240601, 1, 3, 1}));
        c.edit();
        c.set(QString::fromUtf8(k.field), k.set);
        c.set(QStringLiteral("馬コード"), 300);  // a key column set to what it holds
        c.update();
        const QString stored =
            db.scalar(QStringLiteral("SELECT typeof(%1) || ':' || printf('%s', CASE typeof(%1) "
                                     "WHEN 'real' THEN printf('%!.15g', %1) ELSE quote(%1) END) "
                                     "FROM \"競走成績\" WHERE \"馬コード\" = 300")
                          .arg(column))
                .toString();
        EXPECT_EQ(stored, QString::fromUtf8(k.expected));
        // The key column was set to the value it already had, and the cursor must still stand on
        // the same row after the update.
        EXPECT_EQ(c.value(QStringLiteral("馬コード")).toInt(), 300);
    }
}

}  // namespace
}  // namespace ta::db::testing
