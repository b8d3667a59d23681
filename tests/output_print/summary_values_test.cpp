// The summary row's per-horse indices, read by name or through columns kept over a run.
#include "output/print/summary_values.h"

#include "core/context/context.h"
#include "core_data.h"

#include <gtest/gtest.h>

namespace ta::output {
namespace {

// Race `raceNo` on one day: horse h's 調整指数 is 100 × raceNo + h, 展開指数 its negative.
void AddSummary(int raceNo) {
    db::TableCursor& summary = *core::ResultSummaryTable;
    summary.addNew();
    summary.set(QStringLiteral("日付"), 20240106);
    summary.set(QStringLiteral("場コード"), 5);
    summary.set(QStringLiteral("レースＮＯ"), raceNo);
    for (int h = 1; h <= 18; ++h) {
        summary.set(QStringLiteral("調整指数") + QString::number(h), 100 * raceNo + h);
        summary.set(QStringLiteral("展開指数") + QString::number(h), -(100 * raceNo + h));
    }
    summary.update();
}

// Columns kept from race to race read as each race read by name, beyond 18 horses as 0.
TEST(SummaryValues, ColumnsKeptOverARunReadAsTheNames) {
    const test::OpenedContext context;
    for (int raceNo = 1; raceNo <= 3; ++raceNo) AddSummary(raceNo);
    SummaryIndexColumns adjusted(QStringLiteral("調整指数")), flow(QStringLiteral("展開指数")),
        none(QStringLiteral("無い指数"));
    for (const int raceNo : {2, 1, 3}) {
        for (const int runners : {0, 5, 18, 20, kMaxRunners + 2}) {
            SCOPED_TRACE(testing::Message() << raceNo << ", " << runners << " runners");
            ASSERT_TRUE(core::ResultSummaryTable->seek({20240106, 5, raceNo}));
            const db::TableCursor& summary = *core::ResultSummaryTable;
            const auto byName = SummaryIndices(summary, QStringLiteral("調整指数"), runners);
            EXPECT_EQ(adjusted.read(summary, runners), byName);
            EXPECT_EQ(flow.read(summary, runners),
                      SummaryIndices(summary, QStringLiteral("展開指数"), runners));
            EXPECT_EQ(none.read(summary, runners),
                      SummaryIndices(summary, QStringLiteral("無い指数"), runners));
            ASSERT_EQ(byName.size(), size_t(std::min(runners, kMaxRunners)));
            for (size_t i = 0; i < byName.size(); ++i)
                EXPECT_EQ(byName[i], i < 18 ? int16_t(100 * raceNo + int(i) + 1) : 0);
        }
    }
}

}  // namespace
}  // namespace ta::output
