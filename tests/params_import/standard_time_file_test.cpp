#include "reader_fixture.h"

#include "core/context/context.h"
#include "core_data.h"
#include "import/readers/standard_time_file.h"

namespace ta::import::test {
namespace {

using ta::test::AddRow;

constexpr int kDay = 20240512;

class StandardTimeFileTest : public ReaderFixture {
protected:
    // A race of `runners` runners on a track, its runners' times and weights given; every
    // runner starts with the index 1111 and the race with 更新フラグ 99.
    static void addRace(int raceNo, int track,
                        std::initializer_list<std::pair<int, double>> runners, int declared = -1) {
        AddRow(core::RaceCardTable, {{"日付", kDay},
                                     {"場コード", 5},
                                     {"レースＮＯ", raceNo},
                                     {"トラック", track},
                                     {"出走頭数", declared < 0 ? int(runners.size()) : declared},
                                     {"更新フラグ", 99}});
        int horse = 0;
        for (const auto& [time, weight] : runners)
            AddRow(core::ResultTable, {{"日付", kDay},
                                       {"場コード", 5},
                                       {"レースＮＯ", raceNo},
                                       {"馬番", ++horse},
                                       {"タイム", time},
                                       {"斤量", weight},
                                       {"タイム指数", 1111}});
    }
    static int index(int raceNo, int horse) {
        return field(core::ResultTable, {kDay, 5, raceNo, horse}, "タイム指数")->toInt();
    }
    static int flag(int raceNo) {
        return field(core::RaceCardTable, {kDay, 5, raceNo}, "更新フラグ")->toInt();
    }
    static std::optional<QVariant> baseTime(int raceNo, const char* name = "基本タイム") {
        return field(core::BaseTimeTable, {kDay, 5, raceNo}, name);
    }
    ReadResult load(const QString& text) {
        return loadText(ImportStandardTimes, QStringLiteral("TIME.DAT"), text);
    }
};

TEST_F(StandardTimeFileTest, IndicesFromTheNewBaseTime) {
    struct Case {
        int track;
        int runTime;
        double weight;
        int expected;
    };
    // Base time 1234: on turf a second counts fully, on dirt three quarters; 55 kg is neutral.
    const Case cases[] = {
        {11, 1234, 55, 6000}, {24, 1234, 55, 6000}, {24, 1235, 55, 5925},
        {11, 1235, 57, 6100}, {11, 0, 55, 0},       {11, 3234, 55, -10000},
    };
    int raceNo = 0;
    QString text;
    for (const Case& c : cases) {
        addRace(++raceNo, c.track, {{c.runTime, c.weight}});
        text += QStringLiteral("%1,5,%2,1230,1234\r\n").arg(kDay).arg(raceNo);
    }
    ASSERT_TRUE(load(text).ok);
    raceNo = 0;
    for (const Case& c : cases) {
        ++raceNo;
        EXPECT_EQ(index(raceNo, 1), c.expected) << "track " << c.track << " time " << c.runTime;
        EXPECT_EQ(flag(raceNo), 0);
        EXPECT_EQ(baseTime(raceNo)->toInt(), 1234);
        EXPECT_EQ(baseTime(raceNo, "標準タイム")->toInt(), 1230);
    }
}

TEST_F(StandardTimeFileTest, ReplacesStoredTimesAndRecordSpansLines) {
    addRace(1, 11, {{1234, 55}, {1240, 55}});
    AddRow(core::BaseTimeTable, {{"日付", kDay},
                                 {"場コード", 5},
                                 {"レースNO", 1},
                                 {"基本タイム", 1300},
                                 {"標準タイム", 1301}});
    // Items as the maker writes them: quotes, blanks, a break inside the record, a half.
    ASSERT_TRUE(load(QStringLiteral("\"20240512\", 5,1\r\n1229.5,1234\r\n")).ok);
    EXPECT_EQ(rowCount(core::BaseTimeTable), 1);
    EXPECT_EQ(baseTime(1)->toInt(), 1234);
    EXPECT_EQ(baseTime(1, "標準タイム")->toInt(), 1230);
    EXPECT_EQ(index(1, 1), 6000);
    EXPECT_EQ(index(1, 2), 5400);
}

TEST_F(StandardTimeFileTest, RaceWithoutCardOrRunners) {
    addRace(2, 11, {}, 0);
    ASSERT_TRUE(load(QStringLiteral("20240512,5,1,1230,1234\r\n20240512,5,2,1330,1334\r\n")).ok);
    // No race row: only the times are kept.
    EXPECT_EQ(baseTime(1)->toInt(), 1234);
    EXPECT_FALSE(field(core::RaceCardTable, {kDay, 5, 1}, "更新フラグ").has_value());
    // No runners: the race goes back to the analysis and nothing else changes.
    EXPECT_EQ(flag(2), 0);
    EXPECT_EQ(baseTime(2)->toInt(), 1334);
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

// The third race lacks its second runner: races one and two are done, nothing of race three
// stays, and the fourth is not read.
TEST_F(StandardTimeFileTest, MissingRunnerDropsItsRecordAndEndsTheFile) {
    addRace(1, 11, {{1234, 55}});
    addRace(2, 11, {{1234, 55}});
    addRace(3, 11, {{1234, 55}, {1234, 55}, {1234, 55}});
    addRace(4, 11, {{1234, 55}});
    ASSERT_TRUE(core::ResultTable->seek({kDay, 5, 3, 2}));
    core::ResultTable->remove();
    QString text;
    for (int raceNo = 1; raceNo <= 4; ++raceNo)
        text += QStringLiteral("20240512,5,%1,1230,1234\r\n").arg(raceNo);
    const ReadResult result = load(text);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(m_messages.texts(), QStringList{QStringLiteral("競走成績データがありません")});
    for (int raceNo : {1, 2}) {
        EXPECT_EQ(index(raceNo, 1), 6000);
        EXPECT_EQ(flag(raceNo), 0);
        EXPECT_TRUE(baseTime(raceNo).has_value());
    }
    EXPECT_EQ(index(3, 1), 1111);
    EXPECT_EQ(index(3, 3), 1111);
    EXPECT_EQ(flag(3), 99);
    EXPECT_FALSE(baseTime(3).has_value());
    EXPECT_EQ(index(4, 1), 1111);
    EXPECT_FALSE(baseTime(4).has_value());
}

TEST_F(StandardTimeFileTest, MalformedFileIsBad) {
    struct Case {
        const char* what;
        const char* text;
    };
    const Case cases[] = {
        {"date no number", "2024051x,5,1,1230,1234\r\n"},
        {"racecourse beyond a byte", "20240512,300,1,1230,1234\r\n"},
        {"ends inside a record", "20240512,5,1,1230\r\n"},
    };
    for (const Case& c : cases) {
        const ReadResult result = load(QString::fromUtf8(c.text));
        EXPECT_FALSE(result.ok) << c.what;
        EXPECT_FALSE(result.why.isEmpty()) << c.what;
    }
}

}  // namespace
}  // namespace ta::import::test
