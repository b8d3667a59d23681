// Mark horses marked, re-marked and unmarked, and added times looked up by runner.

#include "core_data.h"

#include "core/context/context.h"
#include "core/convert/dates.h"
#include "core/lookup/marks.h"

#include <gtest/gtest.h>

namespace ta::core {
namespace {

using test::AddRow;

// Sets and clears horse marks, then checks both the class that the lookup returns and the row left
// in the table; the added times are checked by looking up rows added beforehand. Each test gets
// its own fixture and so its own opened context, and the added-time test opens one itself. The
// stored fields are read by seeking on the shared MarkedHorseTable cursor, which moves it.
class MarkHorses : public ::testing::Test {
protected:
    QVariant storedField(int horse, const char* field) {
        if (!MarkedHorseTable->seek({horse})) return QStringLiteral("no row");
        return MarkedHorseTable->value(QString::fromUtf8(field));
    }
    test::OpenedContext context;
};

TEST_F(MarkHorses, MarkedRemarkedAndUnmarked) {
    const int horse = 2000100001;
    const QDate first(2001, 3, 1);
    EXPECT_EQ(MarkRankFromHorseCode(horse), QString());

    SetHorseMark(horse, QStringLiteral("C"), first);
    EXPECT_EQ(MarkRankFromHorseCode(horse), QStringLiteral("C"));
    // The table holds the date as a day count, so it is turned back into a date before comparing.
    EXPECT_EQ(DateFromDayCount(storedField(horse, "マーク日付").toDouble()), first);

    // A later day changes the class only.
    SetHorseMark(horse, QStringLiteral("A"), first.addDays(30));
    EXPECT_EQ(MarkRankFromHorseCode(horse), QStringLiteral("A"));
    EXPECT_EQ(DateFromDayCount(storedField(horse, "マーク日付").toDouble()), first);
    EXPECT_EQ(MarkedHorseTable->recordCount(), 1);

    SetHorseMark(horse, QString());  // 解除
    EXPECT_EQ(MarkRankFromHorseCode(horse), QString());
    // An empty class removes the row instead of blanking its field.
    EXPECT_EQ(MarkedHorseTable->recordCount(), 0);
}

TEST_F(MarkHorses, UnmarkingAnUnmarkedHorseChangesNothing) {
    SetHorseMark(1, QStringLiteral("B"), QDate(2001, 1, 1));
    SetHorseMark(2, QString());
    EXPECT_EQ(MarkedHorseTable->recordCount(), 1);
    EXPECT_EQ(MarkRankFromHorseCode(1), QStringLiteral("B"));
    EXPECT_EQ(MarkRankFromHorseCode(2), QString());
}

TEST_F(MarkHorses, RowWithoutAClassReadsAsUnmarked) {
    // A Null class must read as the same empty text as a missing row.
    AddRow(MarkedHorseTable, {{"マーク馬コード", 5}, {"ランク", QVariant()}});
    EXPECT_EQ(MarkRankFromHorseCode(5), QString());
}

TEST_F(MarkHorses, MarkedTodayByDefault) {
    SetHorseMark(9, QStringLiteral("E"));
    EXPECT_EQ(DateFromDayCount(storedField(9, "マーク日付").toDouble()), QDate::currentDate());
}

TEST(AddedTimes, OnlyTheRunnersOwnRow) {
    test::OpenedContext context;
    // The two rows differ only in 馬番, so a lookup that ignored it could return the wrong time.
    AddRow(
        AddedTimeTable,
        {{"日付", 20010301}, {"場コード", 5}, {"レースNO", 11}, {"馬番", 3}, {"付加タイム", -4}});
    AddRow(AddedTimeTable,
           {{"日付", 20010301}, {"場コード", 5}, {"レースNO", 11}, {"馬番", 4}, {"付加タイム", 7}});
    EXPECT_EQ(AddedTimeFromRunnerKey(20010301, 5, 11, 3), -4);
    EXPECT_EQ(AddedTimeFromRunnerKey(20010301, 5, 11, 4), 7);
    // Here only 馬番 has no match, and in the next line only レースNO. Both give 0, which a caller
    // cannot tell from a stored time of 0.
    EXPECT_EQ(AddedTimeFromRunnerKey(20010301, 5, 11, 5), 0);
    EXPECT_EQ(AddedTimeFromRunnerKey(20010301, 5, 12, 3), 0);
}

}  // namespace
}  // namespace ta::core
