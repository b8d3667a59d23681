// QRV_SEI2.QD2 into 競走成績, 調教状態 and アナログ, and the end of each race: standard time,
// margins in tenths, time indices, the analysis flag and the first two horses.

#include "import/readers/results_runner_record.h"
#include "results_fixture.h"

namespace ta::test {
namespace {

using records::Record;
using records::ResultRace;
using records::ResultRunner;
using records::ResultRunners;
using records::ServiceRaceKey;

// A June race of class 999 of kind 11 on turf with symbol "000": class base value 6700,
// so the standard time is the average of the first times plus 10 tenths.
constexpr int kDate = 20240602;
constexpr int kVenue = 6;
// Only the date is named; the other parts keep their defaults, which lead to kVenue and race 1.
const ServiceRaceKey kKey{.date = kDate};

// The order of the files matters: the runner reader needs the race row that the race file makes,
// so a test reads its race before its runners. The runner count given there also decides when the
// race counts as complete and its closing steps run.
class RunnerResultsReader : public ResultsImportTest {
protected:
    // The default codes bring race symbol A00 alone; the June race uses 000, so that one is added
    // here.
    void SetUp() override {
        addDefaultCodes();
        AddRow(core::RaceSymbolTable, {{"競走記号コード", QStringLiteral("000")},
                                       {"競走記号", QStringLiteral("　")},
                                       {"記号区分", 0}});
    }
    // The runner count has to match the number of runner records a test reads, or the race is not
    // closed and gets no standard time or indices.
    static Record juneRace(const ServiceRaceKey& key, int runners) {
        Record r = ResultRace(key);
        r.set(u"condition", "00004").set(u"race_symbol", "00").set(u"runners", runners);
        return r;
    }
    // A failed ASSERT leaves this helper and not the test that called it. The message list is
    // checked here so that texts seen later come from the runner file.
    void readRace(int runners, const ServiceRaceKey& key = kKey) {
        ASSERT_TRUE(readRaces({juneRace(key, runners)}).ok);
        ASSERT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    }
    static QVariant field(int horse, const char* name, int raceNo = 1) {
        return runner(kDate, kVenue, raceNo, horse, name);
    }
    // Looks at race 1 of kVenue alone; a test on another date passes it.
    static QVariant baseTime(const char* name, int date = kDate) {
        return fieldOf(core::BaseTimeTable, {date, kVenue, 1}, name);
    }
};

// Checks runner 2 of 16, whose values differ from the winner's. Times are written as minute,
// seconds and tenths, so 1342 is 1:34.2. Values are compared as text, which is why the weight
// change keeps its sign and leading zero.
TEST_F(RunnerResultsReader, RunnerFieldsFromTheRecord) {
    readRace(16);
    ASSERT_TRUE(readRunners(ResultRunners(kKey, 16)).ok);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    const struct {
        const char* field;
        QVariant value;
    } expected[] = {
        {"馬コード", 2000102}, {"枠番", 1},           {"入線着順", 2},       {"確定着順", 2},
        {"重賞", 0},           {"異常区分コード", 0}, {"タイム", 1342},      {"レコード指数", 50},
        {"着差コード", "1"},   {"斤量", 56},          {"馬体重", 480},       {"単勝人気", 2},
        {"単勝オッズ", 40},    {"騎手コード", 1002},  {"調教師コード", 502}, {"増減", "+02"},
        {"ブリンカー", 0},     {"見習区分", 0},       {"コーナー1", 2},      {"コーナー4", 2},
        {"３ハロン", 347},     {"前３ハロン", 350},   {"出馬表印", 2},       {"本紙", 3},
        {"４角位値取り", 3},   {"脚質2", 1},
    };
    for (const auto& e : expected)
        EXPECT_EQ(field(2, e.field).toString(), e.value.toString()) << e.field;
    // The winner has no margin, and its blank code is stored as three spaces rather than as null.
    EXPECT_EQ(field(1, "着差コード").toString(), QStringLiteral("   "));
    // The latest workout only, into row 1.
    EXPECT_EQ(fieldOf(core::TrainingStateTable, {kDate, kVenue, 1, 2, 1}, "脚色").toString(),
              QStringLiteral("馬なり"));
    EXPECT_FALSE(hasRow(core::TrainingStateTable, {kDate, kVenue, 1, 2, 2}));
    // Placeholders of the horse, jockey and trainer.
    EXPECT_TRUE(hasRow(core::HorseTable, {2000102}));
    EXPECT_TRUE(hasRow(core::JockeyTable, {1002}));
    EXPECT_TRUE(hasRow(core::TrainerTable, {502}));
}

// Gives the first four runners set times and follows them into the closing steps. Index = 100 ×
// (standard − own time + 60) + weight − 5500, with times in tenths and weight in hundredths of a
// kilogram. Runner 1 with 57 kg: 100 × 72 + 200 = 7400.
TEST_F(RunnerResultsReader, StandardTimeMarginsAndTimeIndices) {
    readRace(12);
    std::vector<Record> runners = ResultRunners(kKey, 12);
    const int times[] = {1340, 1342, 1343, 1345};  // 940, 942, 943, 945 tenths
    for (int i = 0; i < 4; ++i) runners[size_t(i)].set(u"time", times[i]);
    // 57.0 kg against the 56 of the others, so that the weight term shows in the index.
    runners[0].set(u"weight", 570);
    ASSERT_TRUE(readRunners(runners).ok);
    // Average 942.5 plus 10 tenths: 952.5, a half to the even 952, that is 1:35.2.
    EXPECT_EQ(baseTime("標準タイム").toInt(), 1352);
    EXPECT_EQ(baseTime("基本タイム").toInt(), 1352);
    // The winner's margin is its lead over the second; the others are measured from the winner:
    // 943 − 940 = 3 for runner 3.
    const struct {
        int horse;
        int margin;
        int index;
    } expected[] = {
        {1, 2, 100 * (952 - 940 + 60) + 5700 - 5500},  // ahead of the second by 0.2 s
        {2, 2, 100 * (952 - 942 + 60) + 5600 - 5500},
        {3, 3, 100 * (952 - 943 + 60) + 100},
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(field(expected[i].horse, "着差").toInt(), expected[i].margin)
            << expected[i].horse;
        EXPECT_EQ(field(expected[i].horse, "タイム指数").toInt(), expected[i].index)
            << expected[i].horse;
    }
    // Runner 12 ran 1:35.2 (952): 12 tenths behind the winner, index 100 × 60 + 100.
    EXPECT_EQ(field(12, "着差").toInt(), 12);
    EXPECT_EQ(field(12, "タイム指数").toInt(), 6100);
    // A race at this venue closes with flag 0; the local race further down closes with 1.
    EXPECT_EQ(race(kDate, kVenue, 1, "更新フラグ").toInt(), 0);
    EXPECT_EQ(race(kDate, kVenue, 1, "1着馬コード").toInt(), 2000101);
    EXPECT_EQ(race(kDate, kVenue, 1, "2着馬コード").toInt(), 2000102);
}

// With two runners placed first in the same time, the winner's lead over the next is 0, as is the
// other's distance. Runner 3 has 943 − 941 = 2. The two winners fill the first and second horse
// columns, here in order of horse number.
TEST_F(RunnerResultsReader, DeadHeatForFirst) {
    readRace(8);
    std::vector<Record> runners = ResultRunners(kKey, 8);
    runners[1].set(u"arrival", 1).set(u"time", 1341);
    runners[0].set(u"time", 1341);
    ASSERT_TRUE(readRunners(runners).ok);
    EXPECT_EQ(field(1, "着差").toInt(), 0);
    EXPECT_EQ(field(2, "着差").toInt(), 0);
    EXPECT_EQ(field(3, "着差").toInt(), 2);
    EXPECT_EQ(race(kDate, kVenue, 1, "1着馬コード").toInt(), 2000101);
    EXPECT_EQ(race(kDate, kVenue, 1, "2着馬コード").toInt(), 2000102);
}

// Time 0 means no time. The row is stored beforehand with margin 7, which must survive, while the
// index is written as 0 and not left null.
TEST_F(RunnerResultsReader, RunnerWithoutATimeKeepsItsMargin) {
    readRace(8);
    std::vector<Record> runners = ResultRunners(kKey, 8);
    runners[7].set(u"time", 0).set(u"abnormal_class", "1");
    AddRow(core::ResultTable,
           {{"日付", kDate}, {"場コード", kVenue}, {"レースＮＯ", 1}, {"馬番", 8}, {"着差", 7}});
    ASSERT_TRUE(readRunners(runners).ok);
    EXPECT_EQ(field(8, "着差").toInt(), 7);
    EXPECT_EQ(field(8, "タイム指数").toInt(), 0);
    EXPECT_EQ(field(8, "異常区分コード").toInt(), 1);
}

// Service racecourse 30 becomes venue 38. The race is closed, with margins (943 − 941 = 2 for
// runner 3) and the first horse, but no base time row is made, so the indices are 0.
TEST_F(RunnerResultsReader, LocalRaceGetsMarginsAndNoIndex) {
    AddRow(core::VenueTable, {{"競馬場コード", 38}, {"競馬場", QStringLiteral("大井")}});
    const ServiceRaceKey local{.racecourse = QStringLiteral("30"), .date = kDate};
    ASSERT_TRUE(readRaces({juneRace(local, 8)}).ok);
    ASSERT_TRUE(readRunners(ResultRunners(local, 8)).ok);
    EXPECT_EQ(race(kDate, 38, 1, "更新フラグ").toInt(), 1);
    EXPECT_EQ(core::BaseTimeTable->recordCount(), 0);
    EXPECT_EQ(runner(kDate, 38, 1, 3, "着差").toInt(), 2);
    EXPECT_EQ(runner(kDate, 38, 1, 3, "タイム指数").toInt(), 0);
    EXPECT_EQ(race(kDate, 38, 1, "1着馬コード").toInt(), 2000101);
}

// The race announces 16 runners and 15 arrive. Their rows are stored but the closing steps do not
// run: index null, no first horse, no base time.
TEST_F(RunnerResultsReader, IncompleteRaceStaysOpen) {
    readRace(16);
    ASSERT_TRUE(core::RaceCardTable->seek({kDate, kVenue, 1}));
    core::RaceCardTable->edit();
    // Closing would write 0 or 1, so a flag of 3 that is still there shows it was left alone.
    core::RaceCardTable->set(QStringLiteral("更新フラグ"), 3);
    core::RaceCardTable->update();
    ASSERT_TRUE(readRunners(ResultRunners(kKey, 15)).ok);
    EXPECT_EQ(core::ResultTable->recordCount(), 15);
    EXPECT_EQ(core::BaseTimeTable->recordCount(), 0);
    EXPECT_TRUE(field(1, "タイム指数").isNull());
    EXPECT_EQ(race(kDate, kVenue, 1, "1着馬コード").toInt(), 0);
    EXPECT_EQ(race(kDate, kVenue, 1, "更新フラグ").toInt(), 3);
}

// The fault this pins: after the missing-race message the race-close steps wrote the next
// race's winner, flag and times into the race row that the cursor still held.
TEST_F(RunnerResultsReader, RaceWithoutItsRowWritesNothingIntoAnother) {
    readRace(8);
    std::vector<Record> runners = ResultRunners(kKey, 8);
    // Race 2 has runner records but no race row.
    const ServiceRaceKey missing{.date = kDate, .raceNumber = 2};
    // 1:40.0 is far from race 1's times, so any mixing of the two races would move the standard
    // time checked below.
    for (Record& r : ResultRunners(missing, 8)) runners.push_back(r.set(u"time", 1400));
    ASSERT_TRUE(readRunners(runners).ok);
    // One message for the race, not one for each of its eight runners.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("出走馬読込　出馬表なしエラー ")});
    EXPECT_EQ(core::ResultTable->recordCount(), 8);
    EXPECT_EQ(race(kDate, kVenue, 1, "1着馬コード").toInt(), 2000101);
    EXPECT_EQ(baseTime("標準タイム").toInt(), 1352);  // (941 + 942 + 943) / 3 + 10 = 952
    EXPECT_EQ(core::BaseTimeTable->recordCount(), 1);
}

// A base time already stored for this older date is kept with SystemKind 0, and the index is taken
// from it. The two stored times differ by a tenth to show which one is used: from 1350 the index
// is 7000, from 1349 it would be 6900.
TEST_F(RunnerResultsReader, OlderStoredBaseTimeIsRecomputedOnlyWithSystemKindOne) {
    const int date = 20010531;
    const ServiceRaceKey key{.date = date};
    ASSERT_TRUE(readRaces({juneRace(key, 8).set(u"date", date)}).ok);
    AddRow(core::BaseTimeTable, {{"日付", date},
                                 {"場コード", kVenue},
                                 {"レースNO", 1},
                                 {"基本タイム", 1350},
                                 {"標準タイム", 1349}});
    ASSERT_TRUE(readRunners(ResultRunners(key, 8)).ok);
    EXPECT_EQ(baseTime("基本タイム", date).toInt(), 1350);
    EXPECT_EQ(baseTime("標準タイム", date).toInt(), 1349);
    // Runner 1 at 1:34.1 against the stored 1:35.0: 100 × (950 − 941 + 60) + 100.
    EXPECT_EQ(runner(date, kVenue, 1, 1, "タイム指数").toInt(), 7000);

    // The same runners are read again, which closes the race a second time. The fixture's
    // destructor puts this shared setting back to 0.
    core::SystemKind = 1;
    ASSERT_TRUE(readRunners(ResultRunners(key, 8)).ok);
    // May: class value 6700 as well; (941 + 942 + 943) / 3 + 10 = 952.
    const int recomputed = baseTime("基本タイム", date).toInt();
    // After the recomputation both columns hold the same new value, so the stored 1349 must be
    // gone too.
    EXPECT_NE(recomputed, 1350);
    EXPECT_EQ(baseTime("標準タイム", date).toInt(), recomputed);
}

// A corner above 40 means interference: 40 is taken off and the flag of that corner is set, so 45
// gives 5 with 不利1 and 41 gives 1 with 不利2. 40 and 35 give 0 without a flag, and 30 stands as it
// is. The flag rows are made even with SystemKind 0; runner 2 has no flag and so gets no row.
TEST_F(RunnerResultsReader, CornersAndInterference) {
    readRace(4);
    std::vector<Record> runners = ResultRunners(kKey, 4);
    runners[0].set(u"corner1", 45).set(u"corner2", 41).set(u"corner3", 40).set(u"corner4", 35);
    runners[1].set(u"corner1", 30).set(u"corner2", "").set(u"corner3", "").set(u"corner4", "");
    // The row exists beforehand, so the blank second corner has a value to keep.
    AddRow(
        core::ResultTable,
        {{"日付", kDate}, {"場コード", kVenue}, {"レースＮＯ", 1}, {"馬番", 2}, {"コーナー2", 9}});
    ASSERT_TRUE(readRunners(runners).ok);
    EXPECT_EQ(field(1, "コーナー1").toInt(), 5);
    EXPECT_EQ(field(1, "コーナー2").toInt(), 1);
    EXPECT_EQ(field(1, "コーナー3").toInt(), 0);
    EXPECT_EQ(field(1, "コーナー4").toInt(), 0);
    const auto flag = [](int horse, const char* name) {
        return fieldOf(core::AnalogTable, {kDate, kVenue, 1, horse}, name);
    };
    EXPECT_EQ(flag(1, "不利1").toInt(), 1);
    EXPECT_EQ(flag(1, "不利2").toInt(), 1);
    EXPECT_TRUE(flag(1, "不利3").isNull());
    EXPECT_EQ(field(2, "コーナー1").toInt(), 30);
    EXPECT_EQ(field(2, "コーナー2").toInt(), 9) << "a blank corner keeps its value";
    EXPECT_FALSE(hasRow(core::AnalogTable, {kDate, kVenue, 1, 2}));
    EXPECT_EQ(core::AnalogTable->recordCount(), 1);
}

// Each record is bad in one field. A horse code with leading letters keeps its digits, 12345; one
// with a letter among the digits is reported and its runner dropped. A negative index is reported
// and stored as 0, a bad margin code is reported and left null, and both runners keep the rest. A
// bad horse number or date drops the record without a message.
TEST_F(RunnerResultsReader, BadRunnerRecordsAreReportedOrSkipped) {
    readRace(4);
    std::vector<QByteArray> records;
    records.push_back(ResultRunner(kKey, 1).set(u"horse_code", "VS12345").bytes());
    records.push_back(ResultRunner(kKey, 2).set(u"horse_code", "12A4567").bytes());
    records.push_back(ResultRunner(kKey, 3).set(u"service_index", "-05").bytes());
    records.push_back(ResultRunner(kKey, 4).set(u"margin_code", "11").bytes());
    records.push_back(ResultRunner(kKey, 4).set(u"horse_number", "0X").bytes());
    records.push_back(ResultRunner(kKey, 4).set(u"date", "2024O602").bytes());
    // The file ends inside the last record: refused (the import undoes it); the records before
    // it are read as ever.
    records.push_back(ResultRunner(kKey, 4).bytes().left(300));
    ASSERT_FALSE(readRunners(records).ok);
    // The list is compared in file order, and the second text ends with the date, venue and race
    // it belongs to.
    EXPECT_EQ(
        messages.texts(),
        (QStringList{QStringLiteral("12A4567"),
                     QStringLiteral("QRVデータにエラーが存在します。成績データを取得し直して下さい"
                                    "20240602東京01R"),
                     QStringLiteral("QRV着差変換：11 ")}));
    EXPECT_EQ(field(1, "馬コード").toInt(), 12345);
    EXPECT_FALSE(hasRow(core::ResultTable, {kDate, kVenue, 1, 2}));
    EXPECT_EQ(field(3, "レコード指数").toInt(), 0);
    EXPECT_EQ(field(3, "タイム").toInt(), 1343);
    EXPECT_TRUE(field(4, "着差コード").isNull());
    // Runners 1, 3 and 4.
    EXPECT_EQ(core::ResultTable->recordCount(), 3);
}

struct FieldRuleCase {
    const char16_t* text;
    QVariant expected;  // Null: not written
};

// A placing of 99, a blank and a negative number are not written. A weight change of 000 becomes a
// right-aligned 0, and unreadable text becomes three blanks. Marks are stored one higher than
// their digit, 4 as 5, which leaves 0 for a blank.
TEST(RunnerFieldRules, PlacingsChangesMarksAndWeights) {
    const FieldRuleCase placings[] = {
        {u"28", 28}, {u"99", {}}, {u"  ", {}}, {u" 5", 5}, {u"-1", {}}};
    for (const auto& c : placings) {
        const auto got = import::PlacingValue(c.text);
        // An empty optional becomes a null QVariant, which is how the table writes "not written".
        EXPECT_EQ(got ? QVariant(*got) : QVariant(), c.expected)
            << QString::fromUtf16(c.text).toStdString();
    }
    const FieldRuleCase changes[] = {
        {u"000", "  0"}, {u"+12", "+12"}, {u"-04", "-04"}, {u"   ", "   "}, {u"ABC", "   "}};
    for (const auto& c : changes)
        EXPECT_EQ(import::WeightChangeText(QString::fromUtf16(c.text)), c.expected.toString());
    const FieldRuleCase marks[] = {{u" ", 0}, {u"0", 1}, {u"4", 5}, {u"A", {}}};
    for (const auto& c : marks) {
        const auto got = import::MarkValue(c.text);
        EXPECT_EQ(got ? QVariant(*got) : QVariant(), c.expected);
    }
    EXPECT_FLOAT_EQ(*import::WeightCarried(u"575"), 57.5f);
    EXPECT_FLOAT_EQ(*import::WeightCarried(u"545"), 54.5f);
    EXPECT_FALSE(import::WeightCarried(u"   "));
}

struct StyleCase {
    int position, runners, distance;
    float pace;
    float value;  // with a class factor of 1
    int quarter;
};

// The values follow (104.6 − 100 × position / runners) × 0.5, with 0.4 from 2500 metres in these
// cases and a further 0.9 at pace 70: position 4 of 16 gives 79.6 × 0.5 = 39.8. The quarter is the
// whole part of 4 × position / runners, plus 1, so 4 of 16 lies exactly on the border and falls in
// quarter 2, while 3 of 16 is in quarter 1. Position 0 or a field of 0 gives 0 for both results.
TEST(RunnerFieldRules, RunningStyle) {
    const StyleCase cases[] = {
        {4, 16, 2000, 255, 39.8f, 2},
        {4, 16, 2000, 50, 39.8f, 2},
        {4, 16, 2000, 70, 39.8f * 0.9f, 2},
        {4, 16, 3000, 255, 0.4f * 79.6f, 2},
        {4, 16, 2500, 255, 0.4f * 79.6f, 2},
        {2, 10, 2000, 255, 0.5f * 84.6f, 1},
        {3, 10, 2000, 255, 0.5f * 74.6f, 2},
        {5, 10, 2000, 255, 0.5f * 54.6f, 3},
        {7, 10, 2000, 255, 0.5f * 34.6f, 3},
        {8, 10, 2000, 255, 0.5f * 24.6f, 4},
        {3, 16, 2000, 255, 0.5f * 85.85f, 1},
        {8, 16, 2000, 255, 0.5f * 54.6f, 3},
        {12, 16, 2000, 255, 0.5f * 29.6f, 4},
        {0, 16, 2000, 255, 0, 0},
        {4, 0, 2000, 255, 0, 0},  // no field size to work with
    };
    for (const StyleCase& c : cases) {
        const import::RunningStyle s =
            import::RunningStyleOf(c.position, c.runners, c.distance, c.pace, 1.0f);
        EXPECT_NEAR(s.value, c.value, 1e-3) << c.position << "/" << c.runners << " " << c.pace;
        EXPECT_EQ(s.quarter, c.quarter) << c.position << "/" << c.runners;
    }
    // The same runner with a real class factor: 7462 gives 0.75, which multiplies the value.
    EXPECT_NEAR(import::RunningStyleOf(4, 16, 2000, 255, import::ClassFactor(7462)).value,
                39.8f * 0.75f, 1e-3);
}

}  // namespace
}  // namespace ta::test
