// Rows read through a row mapper, and the grid model over a shared snapshot.
#include "fixture.h"

#include "platform/db/row_mapper.h"
#include "platform/db/snapshot.h"
#include "platform/db/snapshot_model.h"

#include <optional>

namespace ta::db::testing {
namespace {

constexpr QStringView kResultNames[] = {u"日付", u"馬番", u"馬コード", u"騎手名", u"斤量"};
constexpr FieldList kResults{u"競走成績", kResultNames};

// The jockey is mapped twice: a QString turns Null into an empty string, while the QVariant keeps
// it, as the optional does for the weight.
struct Run {
    int date = 0;
    int number = 0;
    qint64 horse = 0;
    QString jockey;
    std::optional<double> weight;
    QVariant rawJockey;
    int runs = 0;
};

// Built once, on the first call, and shared by the tests. The last column is a subquery that names
// the outer table in full, so a FROM clause passed to this mapper must not give 競走成績 an alias. For
// horse 100, which has two rows, it yields 2 on each of them.
const RowMapper<Run>& Runs() {
    static const auto mapper =
        RowMapper<Run>()
            .column(kResults.field(u"日付"), &Run::date)
            .column(kResults.field(u"馬番"), &Run::number)
            .column(kResults.field(u"馬コード"), &Run::horse)
            .column(kResults.field(u"騎手名"), &Run::jockey)
            .column(kResults.field(u"斤量"), &Run::weight)
            .column(QStringLiteral("\"騎手名\""), &Run::rawJockey)
            .column(QStringLiteral("(SELECT count(*) FROM \"競走成績\" o "
                                   "WHERE o.\"馬コード\" = \"競走成績\".\"馬コード\")"),
                    &Run::runs);
    return mapper;
}

class Rows : public DbTest {
protected:
    // The rows go in out of date order, so a test that expects dates in order depends on its ORDER
    // BY or sort. Only the 20240301 row gets a weight; the index must be set before the seek that
    // finds it.
    void SetUp() override {
        DbTest::SetUp();
        TableCursor c(db, QStringLiteral("競走成績"));
        addRun(c, 20240301, 1, 3, 100, QStringLiteral("山田"));
        addRun(c, 20240101, 1, 1, 100);
        addRun(c, 20240201, 2, 2, 200, QStringLiteral("あべ"));
        c.setIndex(QStringLiteral("主キー"));
        c.seek({20240301, 1, 1, 3});
        c.edit();
        c.set(QStringLiteral("斤量"), 56.0);
        c.update();
    }
};

TEST_F(Rows, EachColumnLandsInItsMemberAndNullReadsAsItsMembersEmpty) {
    const auto rows = Runs().select(db, u"FROM \"競走成績\" ORDER BY \"日付\"");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].date, 20240101);
    EXPECT_EQ(rows[0].number, 1);
    EXPECT_EQ(rows[0].horse, 100);
    EXPECT_EQ(rows[0].jockey, QString());      // Null
    EXPECT_TRUE(rows[0].rawJockey.isNull());   // Null kept
    EXPECT_FALSE(rows[0].weight.has_value());  // Null kept
    EXPECT_EQ(rows[0].runs, 2);
    EXPECT_EQ(rows[1].jockey, QStringLiteral("あべ"));
    EXPECT_EQ(rows[1].runs, 1);
    EXPECT_EQ(rows[2].number, 3);
    ASSERT_TRUE(rows[2].weight.has_value());
    EXPECT_DOUBLE_EQ(*rows[2].weight, 56.0);
}

TEST_F(Rows, ParametersAreBoundAndAMissFindsNothing) {
    // Horse 100 ran on 20240101 and 20240301; the descending order makes the later run the first
    // row.
    const auto found =
        Runs().first(db, u"FROM \"競走成績\" WHERE \"馬コード\" = ? ORDER BY \"日付\" DESC", {100});
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->date, 20240301);
    // Bound as a parameter, the quoted text is only compared as a jockey's name and matches no
    // row. Pasted between quotes into the SQL, it would make the condition true for every row.
    EXPECT_FALSE(Runs().first(db, u"FROM \"競走成績\" WHERE \"騎手名\" = ?",
                              {QStringLiteral("' OR '1'='1")}));
    EXPECT_TRUE(Runs().select(db, u"FROM \"競走成績\" WHERE \"馬コード\" = ?", {-1}).empty());
}

TEST_F(Rows, ASnapshotOpenedOnTheMappersQueryMapsByRow) {
    Snapshot s;
    // The mapper supplies the select list and the snapshot takes the order as a separate argument,
    // so map reads each row by its place in that order: 0 is the latest date, 2 the earliest.
    s.open(db, Runs().sql(u"FROM \"競走成績\""), {}, QStringLiteral("\"日付\" DESC"));
    ASSERT_EQ(s.recordCount(), 3);
    EXPECT_EQ(Runs().map(s, 0).date, 20240301);
    EXPECT_EQ(Runs().map(s, 2).date, 20240101);
    Snapshot narrow;
    narrow.open(db, QStringLiteral("SELECT \"日付\" FROM \"競走成績\""));
    // This snapshot has one column where the mapper expects seven, so mapping throws instead of
    // leaving members at their defaults.
    EXPECT_THROW(Runs().map(narrow, 0), Error);
}

// ---- The grid model over a snapshot that other windows share ----

std::shared_ptr<Snapshot> OpenRuns(Database& db) {
    // Ordered by date, so snapshot rows 0, 1 and 2 are 20240101, 20240201 and 20240301; the tests
    // below rely on these numbers.
    auto s = std::make_shared<Snapshot>();
    s->open(db, QStringLiteral("SELECT \"日付\", \"騎手名\" FROM \"競走成績\""), {},
            QStringLiteral("\"日付\""));
    return s;
}

// Reads through the model, so the dates come in the model's sorted order, not the snapshot's.
std::vector<int> Dates(const SnapshotModel& m) {
    std::vector<int> out;
    for (int r = 0; r < m.rowCount(); ++r)
        out.push_back(m.data(m.index(r, 0), Qt::UserRole).toInt());
    return out;
}

TEST_F(Rows, SortingAModelLeavesTheSharedSnapshotAndOtherModelsAlone) {
    std::shared_ptr<Snapshot> shared = OpenRuns(db);
    SnapshotModel first, second;
    first.setSnapshot(shared);
    second.setSnapshot(shared);
    first.sort(0, Qt::DescendingOrder);
    EXPECT_EQ(Dates(first), (std::vector<int>{20240301, 20240201, 20240101}));
    EXPECT_EQ(Dates(second), (std::vector<int>{20240101, 20240201, 20240301}));
    EXPECT_EQ(shared->at(0, 0).toInt(), 20240101);
    // A sort changes only the model's own mapping of rows: its row 0 now stands for snapshot row
    // 2, while the shared snapshot still has 20240101 first.
    EXPECT_EQ(first.snapshotRow(0), 2);
    // Null first ascending, text in the Japanese order.
    second.sort(1, Qt::AscendingOrder);
    EXPECT_TRUE(second.data(second.index(0, 1), Qt::UserRole).isNull());
    EXPECT_EQ(second.data(second.index(1, 1)).toString(), QStringLiteral("あべ"));
    EXPECT_EQ(second.data(second.index(2, 1)).toString(), QStringLiteral("山田"));
}

TEST_F(Rows, AModelOutlivesTheListThatDroppedItsSnapshot) {
    // As the compaction does: the list's global is reset while a window still shows it.
    std::shared_ptr<Snapshot> list = OpenRuns(db);
    SnapshotModel model;
    model.setSnapshot(list);
    model.sort(0, Qt::DescendingOrder);
    list.reset();
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(Dates(model), (std::vector<int>{20240301, 20240201, 20240101}));
    // The model's shared pointer keeps the snapshot alive after the reset, and its rows can still
    // be read once the database is closed.
    db.close();
    EXPECT_EQ(model.data(model.index(2, 0)).toString(), QStringLiteral("20240101"));
}

TEST_F(Rows, AModelSortedThenReopenedUnderItShowsNoRowThatIsGone) {
    std::shared_ptr<Snapshot> shared = OpenRuns(db);
    SnapshotModel model;
    model.setSnapshot(shared);
    model.sort(0, Qt::DescendingOrder);
    db.exec(QStringLiteral("DELETE FROM \"競走成績\" WHERE \"日付\" > ?"), {20240101});
    shared->reopen(QStringLiteral("\"日付\""));
    // The descending sort had mapped model rows 0, 1, 2 to snapshot rows 2, 1, 0. After the delete
    // the reopened snapshot has row 0 alone, so the old mapping must answer -1 and an invalid
    // value, not read past the end.
    EXPECT_EQ(model.snapshotRow(0), -1);  // snapshot row 2 is gone
    EXPECT_FALSE(model.data(model.index(0, 0)).isValid());
    // Setting the snapshot again, even the same one, drops the old mapping and takes up the new
    // row count.
    model.setSnapshot(shared);
    EXPECT_EQ(Dates(model), (std::vector<int>{20240101}));
}

TEST_F(Rows, TheCurrentCellFollowsItsRowThroughASort) {
    SnapshotModel model;
    model.setSnapshot(OpenRuns(db));
    // Qt expects a model to move its persistent indexes when it sorts. The earliest date goes from
    // row 0 to row 2 under the descending order, and the index must go with it and keep its
    // column.
    QPersistentModelIndex current(model.index(0, 1));  // 20240101
    model.sort(0, Qt::DescendingOrder);
    EXPECT_EQ(current.row(), 2);
    EXPECT_EQ(current.column(), 1);
    EXPECT_EQ(model.data(model.index(current.row(), 0), Qt::UserRole).toInt(), 20240101);
}

}  // namespace
}  // namespace ta::db::testing
