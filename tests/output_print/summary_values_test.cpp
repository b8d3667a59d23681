// The summary row's per-horse indices, read by name or by a run's statement of the fields.
#include "output/print/summary_values.h"

#include "core/context/context.h"
#include "core_data.h"

#include <gtest/gtest.h>

namespace ta::output {
namespace {

// Race `raceNo` on one day: share 10 × raceNo, class raceNo + 1; horse h's 調整指数 is
// 100 × raceNo + h, 展開指数 its negative.
void AddSummary(int raceNo) {
    db::TableCursor& summary = *core::ResultSummaryTable;
    summary.addNew();
    summary.set(QStringLiteral("日付"), 20240106);
    summary.set(QStringLiteral("場コード"), 5);
    summary.set(QStringLiteral("レースＮＯ"), raceNo);
    summary.set(QStringLiteral("対象区分1"), 10 * raceNo);
    summary.set(QStringLiteral("本紙_レース区分"), raceNo + 1);
    for (int h = 1; h <= 18; ++h) {
        summary.set(QStringLiteral("調整指数") + QString::number(h), 100 * raceNo + h);
        summary.set(QStringLiteral("展開指数") + QString::number(h), -(100 * raceNo + h));
    }
    summary.update();
}

// The fields read race after race by their own statement read as the cursor's row by name,
// beyond 18 horses as 0, an index the table lacks as 0; a race without its row reads none.
TEST(SummaryValues, FieldsReadAloneAsTheCursorsRowByName) {
    const test::OpenedContext context;
    for (int raceNo = 1; raceNo <= 3; ++raceNo) AddSummary(raceNo);
    const QStringList names = {QStringLiteral("調整指数"), QStringLiteral("展開指数"),
                               QStringLiteral("無い指数")};
    SummaryFields fields({names.begin(), names.end()});
    for (const int raceNo : {2, 1, 3}) {
        for (const int runners : {0, 5, 18, 20, kMaxRunners + 2}) {
            SCOPED_TRACE(testing::Message() << raceNo << ", " << runners << " runners");
            const auto row = fields.read(20240106, 5, raceNo, runners);
            ASSERT_TRUE(row);
            ASSERT_TRUE(core::ResultSummaryTable->seek({20240106, 5, raceNo}));
            const db::TableCursor& summary = *core::ResultSummaryTable;
            EXPECT_EQ(row->share, 10 * raceNo);
            EXPECT_EQ(row->share, IntField(summary, QStringLiteral("対象区分1")));
            EXPECT_EQ(row->mainClass, IntField(summary, QStringLiteral("本紙_レース区分")));
            ASSERT_EQ(row->indices.size(), size_t(names.size()));
            for (qsizetype k = 0; k < names.size(); ++k)
                EXPECT_EQ(row->indices[size_t(k)], SummaryIndices(summary, names[k], runners))
                    << names[k].toStdString();
            const auto& byName = row->indices[0];
            ASSERT_EQ(byName.size(), size_t(std::min(runners, kMaxRunners)));
            for (size_t i = 0; i < byName.size(); ++i)
                EXPECT_EQ(byName[i], i < 18 ? int16_t(100 * raceNo + int(i) + 1) : 0);
        }
    }
    EXPECT_FALSE(fields.read(20240106, 5, 4, 5));
}

}  // namespace
}  // namespace ta::output
