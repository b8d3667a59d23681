// The count-and-share tables over a generated race database: counts of the listed runs only,
// shares that add up to the list, the orders and the key texts.
#include "stats_fixture.h"

#include "core/context/context.h"
#include "core_data.h"
#include "platform/db/snapshot.h"
#include "screens/statistics/stats_counts.h"
#include "screens/statistics/stats_query.h"

#include <gtest/gtest.h>

#include <map>

namespace ta::screens::statistics {
namespace {

// The trailing blank matters: tests append further terms that begin directly with AND.
const QString kCentral = QStringLiteral("出馬表.場コード < 11 ");

// Expected figures are counted in C++ from the generated runners and compared with what the SQL
// returns, so the two sides reach their numbers independently.
class StatsCounts : public ::testing::Test {
protected:
    void SetUp() override {
        m_runners = test::WriteStatsFixture();
        // A race whose track has no code row: the list leaves its runs out, so must the counts.
        test::AddRow(core::RaceCardTable, {{"日付", 20240107},
                                           {"場コード", 5},
                                           {"レースＮＯ", 9},
                                           {"グレード", 0},
                                           {"競走種別", 11},
                                           {"競走記号", QStringLiteral("A01")},
                                           {"競走条件", 703},
                                           {"重量種別", 4},
                                           {"トラック", 99},
                                           {"距離", 1800},
                                           {"天候", 1},
                                           {"馬場状態", 1},
                                           {"月", 1}});
        // These two runs are not in m_runners. If a count took them in, its sum would be two above
        // the length of the list.
        for (int h = 1; h <= 2; ++h)
            test::AddRow(core::ResultTable, {{"日付", 20240107},
                                             {"場コード", 5},
                                             {"レースＮＯ", 9},
                                             {"馬番", h},
                                             {"枠番", h},
                                             {"馬コード", 1000},
                                             {"騎手コード", 1},
                                             {"調教師コード", 10},
                                             {"脚質2", 1},
                                             {"異常区分コード", 0}});
        // This repeats kCentral in C++, racecourse below 11, and also drops the orphans. A change
        // to that condition has to be made here as well.
        for (const test::StatsRunner& r : m_runners)
            if (r.venue < 11 && !r.orphan) m_listed.push_back(r);
    }
    // Runs the list's own select and takes its record count, which serves as the total for the
    // shares.
    int ListedByQuery(bool pedigree) {
        db::Snapshot rows;
        rows.open(*core::RaceDb, StatsSelect(pedigree) + QStringLiteral(" WHERE ") + kCentral);
        return rows.recordCount();
    }
    grid::CellGrid Table(int tab, bool pedigree = false, const QString& condition = kCentral,
                         const QVariantList& params = {}) {
        const CountTable* t = CountTableOfTab(tab);
        EXPECT_TRUE(t);
        // The total is taken with kCentral even when a caller passes a narrower condition, so the
        // shares of such a table are parts of the whole list and need not add up to 100.
        const int listed = ListedByQuery(pedigree);
        return CountTableGrid(
            *t, ReadCountRows(*core::RaceDb, *t, CountTableSql(*t, pedigree, condition), params),
            listed);
    }

    // Being a member, the context is constructed before SetUp runs and writes its rows through it.
    test::OpenedContext m_context;
    std::vector<test::StatsRunner> m_runners, m_listed;
};

TEST_F(StatsCounts, EveryTableCountsTheListedRunsOnly) {
    // The list query and the C++ selection must agree first; otherwise the comparisons that follow
    // would mean nothing.
    ASSERT_EQ(ListedByQuery(false), int(m_listed.size()));
    for (const bool pedigree : {false, true}) {
        // The list is counted again for each pedigree setting, because the two settings use
        // different select statements.
        const int listed = ListedByQuery(pedigree);
        for (const CountTable& t : CountTables()) {
            if (t.tab == 4 || t.tab == 9) continue;  // the fixture stores no month or time
            const grid::CellGrid g = Table(t.tab, pedigree);
            long long sum = 0;
            double shares = 0;
            // Row 0 holds the captions, so the sums start at row 1. Column 1 is the count and
            // column 2 the share, whose percent sign is cut off before it is read as a number.
            for (int r = 1; r < g.rows(); ++r) {
                sum += g.text(r, 1).toLongLong();
                shares += g.text(r, 2).chopped(1).toDouble();
            }
            EXPECT_EQ(sum, listed) << "tab " << t.tab << " pedigree " << pedigree;
            // A share rounded to two decimals is off by at most 0.005, so an allowance of 0.01 per
            // row covers the rounding of the whole table.
            EXPECT_NEAR(shares, 100.0, 0.01 * g.rows()) << "tab " << t.tab;
            EXPECT_EQ(g.current(), (grid::CellPos{g.rows() - 1, 2})) << "tab " << t.tab;
        }
    }
}

TEST_F(StatsCounts, HorseNumbersAscendWithTheirShares) {
    // The map keeps its keys in ascending order, so walking through it also gives the row order
    // the table must have.
    std::map<int, int> byNumber;
    for (const auto& r : m_listed) ++byNumber[r.horseNo];
    const grid::CellGrid g = Table(12);
    ASSERT_EQ(g.rows(), int(byNumber.size()) + 1);
    EXPECT_EQ(g.text(0, 0), QStringLiteral("馬番"));
    EXPECT_EQ(g.text(0, 1), QStringLiteral("数"));
    EXPECT_EQ(g.text(0, 2), QStringLiteral("確率"));
    for (int c = 0; c < 3; ++c) EXPECT_EQ(g.cell(0, c).align, Qt::AlignCenter);
    EXPECT_EQ(g.colWidth(0), 700);
    int row = 1;
    for (const auto& [number, count] : byNumber) {
        EXPECT_EQ(g.text(row, 0), QString::number(number));
        EXPECT_EQ(g.text(row, 1), QString::number(count));
        EXPECT_EQ(g.text(row, 2), ShareText(count, int(m_listed.size())));
        ++row;
    }
}

TEST_F(StatsCounts, KeyTextsComeFromTheCodeTables) {
    struct Case {
        int tab;
        int keyWidth;
        QStringList keys;
    };
    // The keys are compared as whole lists, so their order and number count as well as their
    // texts.
    const Case cases[] = {
        {3, 1500, {QStringLiteral("東京"), QStringLiteral("中山")}},
        {5, 2000, {QStringLiteral("T11"), QStringLiteral("T51")}},
        {6, 2000, {QStringLiteral("未勝利")}},
        {10,
         700,
         {QStringLiteral("？"), QStringLiteral("逃"), QStringLiteral("先"), QStringLiteral("差"),
          QStringLiteral("追")}},
        {4, 700, {QString()}},  // no month stored: one group counting 0
    };
    for (const Case& c : cases) {
        const grid::CellGrid g = Table(c.tab);
        EXPECT_EQ(g.colWidth(0), c.keyWidth) << c.tab;
        QStringList keys;
        for (int r = 1; r < g.rows(); ++r) keys << g.text(r, 0);
        EXPECT_EQ(keys, c.keys) << c.tab;
    }
    // The runs form one group without a month, and the missing values are not counted, so the row
    // shows 0 and 0.00% and not the length of the list.
    const grid::CellGrid month = Table(4);
    EXPECT_EQ(month.text(1, 1), QStringLiteral("0"));
    EXPECT_EQ(month.text(1, 2), QStringLiteral("0.00%"));
}

TEST_F(StatsCounts, PeopleComeMostFrequentFirst) {
    // Tab 13 is keyed by jockey and tab 14 by trainer.
    for (const int tab : {13, 14}) {
        std::map<int, int> byCode;
        for (const auto& r : m_listed) ++byCode[tab == 13 ? r.jockeyCode : r.trainerCode];
        const grid::CellGrid g = Table(tab);
        ASSERT_EQ(g.rows(), int(byCode.size()) + 1);
        EXPECT_EQ(g.colWidth(0), 1500);
        // Neighbouring rows are compared from the second data row on. Equal counts are allowed,
        // and the order among them is left open.
        for (int r = 2; r < g.rows(); ++r)
            EXPECT_GE(g.text(r - 1, 1).toInt(), g.text(r, 1).toInt()) << "tab " << tab;
        for (int r = 1; r < g.rows(); ++r) {
            const QString name = g.text(r, 0);
            // The table shows names, so each one is traced back to a runner to get the code.
            // Trainer names are rebuilt as 調 followed by the code.
            const auto found = std::find_if(m_listed.begin(), m_listed.end(), [&](const auto& x) {
                return tab == 13 ? x.jockeyName == name
                                 : QStringLiteral("調%1").arg(x.trainerCode) == name;
            });
            ASSERT_NE(found, m_listed.end()) << qPrintable(name);
            EXPECT_EQ(g.text(r, 1).toInt(),
                      byCode[tab == 13 ? found->jockeyCode : found->trainerCode]);
        }
    }
}

TEST_F(StatsCounts, ConditionValuesAreBoundAndANoRowQueryLeavesTheCaptions) {
    const grid::CellGrid one =
        Table(12, false, kCentral + QStringLiteral("AND 競走成績.馬番 = ?"), {QVariant(3)});
    // One caption row and one group are left: the bound 3 reached the statement and selected that
    // horse number alone.
    ASSERT_EQ(one.rows(), 2);
    EXPECT_EQ(one.text(1, 0), QStringLiteral("3"));
    const grid::CellGrid none =
        Table(12, false, kCentral + QStringLiteral("AND 競走成績.馬番 = ?"), {QVariant(77)});
    // No run has number 77, so only the captions remain, and the current cell falls back to row 0
    // while staying in the third column.
    EXPECT_EQ(none.rows(), 1);
    EXPECT_EQ(none.current(), (grid::CellPos{0, 2}));
}

// The screen reads the thirteen tables from one statement; each must be the table its own
// grouped count gives: the same groups (the one without a value too), counts and order.
TEST_F(StatsCounts, OneReadGivesEveryTableAsItsOwnGroupedCount) {
    struct Case {
        QString condition;
        QVariantList params;
    };
    const QString byNumber = kCentral + QStringLiteral("AND 競走成績.馬番 = ?");
    // The conditions cover the usual list, all racecourses, a bound value with runs, one without
    // any, and a condition on the jockey alone that names no racecourse.
    const Case cases[] = {{kCentral, {}},
                          {QStringLiteral("1 = 1"), {}},
                          {byNumber, {QVariant(3)}},
                          {byNumber, {QVariant(77)}},
                          {QStringLiteral("競走成績.騎手コード <> ?"), {QVariant(1)}}};
    for (const bool pedigree : {false, true}) {
        for (const Case& c : cases) {
            // A single read fills all tables, and its result is indexed in the same order as
            // CountTables().
            const AllCountRows all =
                ReadAllCountRows(*core::RaceDb, pedigree, c.condition, c.params);
            for (size_t i = 0; i < CountTables().size(); ++i) {
                const CountTable& t = CountTables()[i];
                const std::vector<CountRow> own = ReadCountRows(
                    *core::RaceDb, t, CountTableSql(t, pedigree, c.condition), c.params);
                const auto where = QStringLiteral("tab %1 pedigree %2 %3")
                                       .arg(t.tab)
                                       .arg(pedigree)
                                       .arg(c.condition);
                // The sizes are asserted first because the loop below uses one index for both
                // lists.
                ASSERT_EQ(all[i].size(), own.size()) << qPrintable(where);
                for (size_t r = 0; r < own.size(); ++r) {
                    EXPECT_EQ(all[i][r].key, own[r].key) << qPrintable(where) << " row " << r;
                    EXPECT_EQ(all[i][r].count, own[r].count) << qPrintable(where) << " row " << r;
                }
            }
        }
    }
}

// The count statement joins a run to its race by the race's whole key, whichever side SQLite
// reads first: a racecourse range in the condition must not become the lookup of the other
// side, which would read every run of the day for each race.
TEST_F(StatsCounts, TheCountJoinSeeksEachRaceByItsWholeKey) {
    // Every condition here leaves SQLite a different choice of starting side: racecourse,
    // distance, dates, jockey, or a racecourse range closed at both ends.
    const QString cases[] = {
        kCentral, kCentral + QStringLiteral("AND 出馬表.距離 >=1000"),
        kCentral + QStringLiteral("AND (出馬表.日付 >= 20240101 AND 出馬表.日付 <=20241231)"),
        kCentral + QStringLiteral("AND 競走成績.騎手コード =1"),
        QStringLiteral("出馬表.場コード > 3 AND 出馬表.場コード < 11")};
    const CountTable& first = CountTables()[0];
    for (const bool pedigree : {false, true}) {
        for (const QString& condition : cases) {
            auto plan = core::RaceDb->query(QStringLiteral("EXPLAIN QUERY PLAN ") +
                                            CountTableSql(first, pedigree, condition));
            QStringList byDay;
            while (plan.next()) {
                // Column 3 of EXPLAIN QUERY PLAN is the readable description of a step, the only
                // part the test looks at.
                const QString step = plan.value(3).toString();
                if (step.contains(QStringLiteral("日付=?"))) byDay << step;
            }
            // Exactly one step may look up by an equal date, the inner side of the join. It must
            // then also fix the racecourse and the race number; with the date alone it would go
            // through the whole day.
            ASSERT_EQ(byDay.size(), 1) << qPrintable(condition);
            EXPECT_TRUE(byDay[0].contains(QStringLiteral("日付=? AND 場コード=? AND レースＮＯ=?")))
                << qPrintable(condition) << " " << qPrintable(byDay[0]);
        }
    }
}

TEST(StatsCountTexts, SharesAndMissingCodes) {
    struct Share {
        int64_t count;
        int listed;
        const char* text;
    };
    // Shares always have two decimals, rounded and not cut: 2 of 3 is 66.666 and shows as 66.67%.
    const Share shares[] = {{3, 12, "25.00%"},   {1, 3, "33.33%"}, {2, 3, "66.67%"},
                            {12, 12, "100.00%"}, {0, 5, "0.00%"},  {1, 8, "12.50%"}};
    for (const Share& s : shares)
        EXPECT_EQ(ShareText(s.count, s.listed), QString::fromUtf8(s.text)) << s.text;
    // The shares above need no context; it is opened only for the code lookups below.
    test::OpenedContext context;
    // Codes without an entry do not fail: people show a single blank, racecourse, track and race
    // condition show －－. Style 9 still reads 追, and a plain value is printed as its number, 0
    // included.
    EXPECT_EQ(CountKeyText(KeyText::Jockey, 4242), QStringLiteral(" "));
    EXPECT_EQ(CountKeyText(KeyText::Trainer, 4242), QStringLiteral(" "));
    EXPECT_EQ(CountKeyText(KeyText::Venue, 77), QStringLiteral("－－"));
    EXPECT_EQ(CountKeyText(KeyText::Track, 77), QStringLiteral("－－"));
    EXPECT_EQ(CountKeyText(KeyText::RaceCondition, 77), QStringLiteral("－－"));
    EXPECT_EQ(CountKeyText(KeyText::RunningStyle, 9), QStringLiteral("追"));
    EXPECT_EQ(CountKeyText(KeyText::Value, 1234), QStringLiteral("1234"));
    EXPECT_EQ(CountKeyText(KeyText::Value, 0), QStringLiteral("0"));
}

}  // namespace
}  // namespace ta::screens::statistics
