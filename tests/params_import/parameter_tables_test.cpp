#include "reader_fixture.h"

#include "core/context/context.h"
#include "core_data.h"
#include "import/readers/parameter_tables.h"

#include <QStringList>

namespace ta::import::test {
namespace {

using ta::test::AddRow;

// One RENSYOU.DAT record: classes, then 50 pattern/rate pairs; the first two patterns are
// given, the rest "0000" at rate 0.
QStringList QuinellaItems(int condition, int size, int race) {
    QStringList items = {QString::number(condition), QString::number(size),
                         QString::number(race),      QStringLiteral("0102"),
                         QStringLiteral("12.5"),     QStringLiteral("\"0103\""),
                         QStringLiteral("7.25")};
    for (int n = 3; n <= 50; ++n) items << QStringLiteral("0000") << QStringLiteral("0");
    return items;
}

// One GRID.DAT record: widths 100, 200, …; `blank` columns left as empty items.
QString GridLine(int grid, int columns, std::initializer_list<int> blank) {
    QStringList items = {QString::number(grid), QString::number(columns)};
    for (int n = 0; n < 36; ++n)
        items << (std::find(blank.begin(), blank.end(), n) != blank.end()
                      ? QString()
                      : QString::number(100 * (n + 1)));
    return items.join(u',') + QStringLiteral("\r\n");
}

class ParameterTablesTest : public ReaderFixture {};

TEST_F(ParameterTablesTest, ProbabilityItemsAreTypedAndRounded) {
    // Items 5 to 9 are whole numbers (a half to the even neighbour), 10 and 11 keep fractions.
    writeText(QStringLiteral("KAKURITU.DAT"),
              QStringLiteral("1,2,3,4,100,20.5,30,40,12.5,12.5,13.5\r\n"
                             " 1 , 2,3,5,\"101\",21.5,31,41,13.5,12.5,13.5\r\n"));
    ASSERT_TRUE(read(LoadProbabilityTable, QStringLiteral("KAKURITU.DAT")).ok);
    auto& t = core::MainPickProbabilityTable;
    EXPECT_EQ(rowCount(t), 2);
    EXPECT_EQ(field(t, {1, 2, 3, 4}, "単勝数")->toInt(), 20);
    EXPECT_EQ(field(t, {1, 2, 3, 4}, "単勝率")->toInt(), 12);
    EXPECT_FLOAT_EQ(field(t, {1, 2, 3, 4}, "連帯率")->toFloat(), 12.5f);
    EXPECT_FLOAT_EQ(field(t, {1, 2, 3, 4}, "複勝率")->toFloat(), 13.5f);
    EXPECT_EQ(field(t, {1, 2, 3, 5}, "レース数")->toInt(), 101);
    EXPECT_EQ(field(t, {1, 2, 3, 5}, "単勝数")->toInt(), 22);
    EXPECT_EQ(field(t, {1, 2, 3, 5}, "単勝率")->toInt(), 14);
}

TEST_F(ParameterTablesTest, QuinellaRecordOverSeveralLinesLoadsAsOnOne) {
    const QStringList items = QuinellaItems(1, 2, 3);
    QStringList other = QuinellaItems(4, 5, 6);
    // The second record broken after every seventh item, and one break inside a pair.
    QString broken;
    for (int i = 0; i < other.size(); ++i)
        broken += other[i] + (i + 1 == other.size()    ? QStringLiteral("\r\n")
                              : (i % 7 == 6 || i == 3) ? QStringLiteral("\r\n")
                                                       : QStringLiteral(","));
    writeText(QStringLiteral("RENSYOU.DAT"), items.join(u',') + QStringLiteral("\r\n") + broken);
    ASSERT_TRUE(read(LoadQuinellaPatternTable, QStringLiteral("RENSYOU.DAT")).ok);
    auto& t = core::QuinellaPatternTable;
    EXPECT_EQ(rowCount(t), 2);
    for (const QVariantList& key : {QVariantList{1, 2, 3}, QVariantList{4, 5, 6}}) {
        ASSERT_TRUE(t->seek(std::span(key.begin(), key.size())));
        EXPECT_EQ(t->value(QStringLiteral("出目1")).toString(), QStringLiteral("0102"));
        EXPECT_EQ(t->value(QStringLiteral("出目2")).toString(), QStringLiteral("0103"));
        EXPECT_FLOAT_EQ(t->value(QStringLiteral("的中率1")).toFloat(), 12.5f);
        EXPECT_FLOAT_EQ(t->value(QStringLiteral("的中率2")).toFloat(), 7.25f);
        EXPECT_EQ(t->value(QStringLiteral("出目50")).toString(), QStringLiteral("0000"));
    }
}

TEST_F(ParameterTablesTest, GridWidthsThatAreNoNumberStayEmpty) {
    writeText(QStringLiteral("GRID.DAT"), GridLine(7, 12, {3, 35}) + GridLine(8, 5, {}));
    ASSERT_TRUE(read(LoadGridLayoutTable, QStringLiteral("GRID.DAT")).ok);
    auto& t = core::GridLayoutTable;
    EXPECT_EQ(field(t, {7}, "グリッド数")->toInt(), 12);
    EXPECT_EQ(field(t, {7}, "カラム0")->toInt(), 100);
    EXPECT_TRUE(field(t, {7}, "カラム3")->isNull());
    EXPECT_TRUE(field(t, {7}, "カラム35")->isNull());
    EXPECT_EQ(field(t, {8}, "カラム35")->toInt(), 3600);
    EXPECT_TRUE(field(t, {7}, "カラム36")->isNull());
    EXPECT_TRUE(field(t, {8}, "カラム36")->isNull());
}

TEST_F(ParameterTablesTest, PaceAndPostPositionValues) {
    struct Case {
        Reader loader;
        const char* file;
        const std::unique_ptr<db::TableCursor>* table;
    };
    const Case cases[] = {{LoadPaceTable, "TENKAI.DAT", &core::RaceFlowTable},
                          {LoadPostPositionTable, "UMABAN.DAT", &core::HorseNumberOrderTable}};
    for (const Case& c : cases) {
        writeText(QString::fromUtf8(c.file),
                  QStringLiteral("5,11,1600,2,105\r\n5,11,1600,3\r\n-7.5\r\n"));
        ASSERT_TRUE(read(c.loader, QString::fromUtf8(c.file)).ok) << c.file;
        EXPECT_EQ(rowCount(*c.table), 2) << c.file;
        EXPECT_EQ(field(*c.table, {5, 11, 1600, 2}, "展開値")->toInt(), 105) << c.file;
        EXPECT_EQ(field(*c.table, {5, 11, 1600, 3}, "展開値")->toInt(), -8) << c.file;
    }
}

TEST_F(ParameterTablesTest, LoadReplacesTheWholeTable) {
    AddRow(core::GridLayoutTable, {{"一覧ID", 1}, {"グリッド数", 3}});
    AddRow(core::GridLayoutTable, {{"一覧ID", 7}, {"グリッド数", 3}});
    writeText(QStringLiteral("GRID.DAT"), GridLine(7, 12, {}));
    ASSERT_TRUE(read(LoadGridLayoutTable, QStringLiteral("GRID.DAT")).ok);
    EXPECT_EQ(rowCount(core::GridLayoutTable), 1);
    EXPECT_EQ(field(core::GridLayoutTable, {7}, "グリッド数")->toInt(), 12);

    // A file without items empties the table.
    writeText(QStringLiteral("GRID.DAT"), QStringLiteral("\r\n"));
    ASSERT_TRUE(read(LoadGridLayoutTable, QStringLiteral("GRID.DAT")).ok);
    EXPECT_EQ(rowCount(core::GridLayoutTable), 0);
}

TEST_F(ParameterTablesTest, MissingFileLeavesTheTableAlone) {
    AddRow(core::RaceFlowTable,
           {{"場コード", 1}, {"トラックコード", 11}, {"距離", 1200}, {"脚質", 1}});
    EXPECT_TRUE(read(LoadPaceTable, QStringLiteral("TENKAI.DAT")).ok);
    EXPECT_EQ(rowCount(core::RaceFlowTable), 1);
}

// A malformed file is a bad file, and the table keeps what it held before.
TEST_F(ParameterTablesTest, MalformedFileLeavesTheTableAsItWas) {
    struct Case {
        const char* what;
        QString text;
        const char* why;  // a part of the reason
    };
    const Case cases[] = {
        {"no number", QStringLiteral("1,11,1200,1,50\r\n1,11,1400,x,50\r\n"),
         "2行目 4番目の項目「x」"},
        {"byte out of range", QStringLiteral("256,11,1200,1,50\r\n"), "範囲外"},
        {"distance beyond 16 bits", QStringLiteral("1,11,40000,1,50\r\n"), "範囲外"},
        {"ends inside a record", QStringLiteral("1,11,1200,1,50\r\n1,11,1400\r\n"), "途中"},
        {"key twice", QStringLiteral("1,11,1200,1,50\r\n1,11,1200,1,60\r\n"), "2行目"},
    };
    for (const Case& c : cases) {
        db::Transaction outer(*core::SystemDb);  // undone after each case
        AddRow(
            core::RaceFlowTable,
            {{"場コード", 9}, {"トラックコード", 24}, {"距離", 1800}, {"脚質", 2}, {"展開値", 77}});
        writeText(QStringLiteral("TENKAI.DAT"), c.text);
        const ReadResult result = read(LoadPaceTable, QStringLiteral("TENKAI.DAT"));
        EXPECT_FALSE(result.ok) << c.what;
        EXPECT_TRUE(result.why.contains(QString::fromUtf8(c.why)))
            << c.what << ": " << result.why.toStdString();
        EXPECT_EQ(rowCount(core::RaceFlowTable), 1) << c.what;
        EXPECT_EQ(field(core::RaceFlowTable, {9, 24, 1800, 2}, "展開値")->toInt(), 77) << c.what;
    }
}

TEST_F(ParameterTablesTest, MalformedFileInsideTheDriversTransaction) {
    AddRow(core::MainPickProbabilityTable,
           {{"条件区分", 9}, {"頭数区分", 9}, {"レース区分", 9}, {"出目", 9}});
    writeText(QStringLiteral("KAKURITU.DAT"),
              QStringLiteral("1,2,3,4,5,6,7,8,9,10,11\r\n1,2,3,5,5,6,7,8,9,10,ab\r\n"));
    QString why;
    EXPECT_EQ(readAtomically(LoadProbabilityTable, QStringLiteral("KAKURITU.DAT"), &why),
              AtomicRead::Failed);
    EXPECT_TRUE(why.contains(QStringLiteral("「ab」"))) << why.toStdString();
    EXPECT_EQ(rowCount(core::MainPickProbabilityTable), 1);
    EXPECT_TRUE(field(core::MainPickProbabilityTable, {9, 9, 9, 9}, "出目").has_value());
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

}  // namespace
}  // namespace ta::import::test
