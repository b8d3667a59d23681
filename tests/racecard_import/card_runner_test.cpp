// QRV_DEN2.QD2 into 競走成績 and 調教状態: the runner fields, the training rows, the race
// each runner belongs to, and the records that are skipped.

#include "card_fixture.h"

namespace ta::test {
namespace {

using records::CardRunner;
using records::Record;

constexpr int kDate = 20240106;
constexpr int kVenue = 6;

class CardRunners : public CardImportTest {
protected:
    // The race rows the runners belong to, with their grades.
    static void addRace(int raceNo, QVariant grade = 0) {
        AddRow(
            core::RaceCardTable,
            {{"日付", kDate}, {"場コード", kVenue}, {"レースＮＯ", raceNo}, {"グレード", grade}});
    }
    static Record runner(int raceNo, int horseNo) {
        return CardRunner({.raceNumber = raceNo}, horseNo);
    }
    static QVariant training(int horseNo, int number, const char* field) {
        return fieldOf(core::TrainingStateTable, {kDate, kVenue, 1, horseNo, number}, field);
    }
};

TEST_F(CardRunners, WritesTheCardEntryFields) {
    addRace(1);
    ASSERT_TRUE(readRunners({runner(1, 3)}).ok);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    const struct {
        const char* field;
        QVariant expected;
    } expected[] = {
        {"馬コード", 2000103}, {"場コード", kVenue},
        {"日付", kDate},       {"レースＮＯ", 1},
        {"馬番", 3},           {"枠番", 2},
        {"重賞", 0},           {"斤量", 56.0},
        {"騎手コード", 1003},  {"調教師コード", 503},
        {"ブリンカー", 0},     {"見習区分", 0},
        {"出馬表印", 2},       {"確定着順", QVariant()},
    };
    for (const auto& e : expected)
        EXPECT_EQ(resultField(kDate, kVenue, 1, 3, e.field).toString(), e.expected.toString())
            << e.field;
}

TEST_F(CardRunners, RunnerFieldRules) {
    addRace(1);
    struct Case {
        const char* what;
        const char16_t* name;
        const char16_t* value;
        const char* field;
        QVariant expected;
    };
    const Case cases[] = {
        {"VS code", u"horse_code", u"VS12345", "馬コード", 12345},
        {"zero-padded code", u"horse_code", u"0012345", "馬コード", 12345},
        {"blank blinker", u"blinker", u" ", "ブリンカー", 2},
        {"blinker 1", u"blinker", u"1", "ブリンカー", 1},
        {"blank mark", u"card_mark", u" ", "出馬表印", 0},
        {"mark 0", u"card_mark", u"0", "出馬表印", 1},
        {"mark 4", u"card_mark", u"4", "出馬表印", 5},
        {"weight 545", u"weight", u"545", "斤量", 54.5},
        {"weight 575", u"weight", u"575", "斤量", 57.5},
        {"apprentice 2", u"apprentice", u"2", "見習区分", 2},
        {"blank apprentice", u"apprentice", u" ", "見習区分", QVariant()},
    };
    int horseNo = 1;
    std::vector<Record> runners;
    for (const Case& c : cases)
        runners.push_back(
            runner(1, horseNo++).set(QString::fromUtf16(c.name), QString::fromUtf16(c.value)));
    ASSERT_TRUE(readRunners(runners).ok);
    horseNo = 1;
    for (const Case& c : cases) {
        const QVariant value = resultField(kDate, kVenue, 1, horseNo++, c.field);
        EXPECT_EQ(value.toString(), c.expected.toString()) << c.what;
    }
}

TEST_F(CardRunners, BlankCodesKeepTheStoredOnes) {
    addRace(1);
    ASSERT_TRUE(readRunners({runner(1, 1)}).ok);
    ASSERT_TRUE(readRunners({runner(1, 1).set(u"jockey_code", "").set(u"trainer_code", "")}).ok);
    EXPECT_EQ(resultField(kDate, kVenue, 1, 1, "騎手コード").toInt(), 1001);
    EXPECT_EQ(resultField(kDate, kVenue, 1, 1, "調教師コード").toInt(), 501);
}

TEST_F(CardRunners, ACardAfterTheResultsKeepsTheResults) {
    addRace(1);
    ASSERT_TRUE(readRunners({runner(1, 1)}).ok);
    ASSERT_TRUE(core::ResultTable->seek({kDate, kVenue, 1, 1}));
    core::ResultTable->edit();
    core::ResultTable->set(QStringLiteral("確定着順"), 2);
    core::ResultTable->set(QStringLiteral("タイム"), 1342);
    core::ResultTable->update();
    ASSERT_TRUE(readRunners({runner(1, 1).set(u"weight", 570)}).ok);
    EXPECT_EQ(resultField(kDate, kVenue, 1, 1, "確定着順").toInt(), 2);
    EXPECT_EQ(resultField(kDate, kVenue, 1, 1, "タイム").toInt(), 1342);
    EXPECT_FLOAT_EQ(resultField(kDate, kVenue, 1, 1, "斤量").toFloat(), 57.0f);
}

TEST_F(CardRunners, GradedFlagFromTheRunnersOwnRace) {
    const std::pair<QVariant, int> grades[] = {{5, 0}, {9, 0}, {0, 0}, {QVariant(), 0},
                                               {3, 1}, {1, 1}, {8, 1}};
    int raceNo = 1;
    std::vector<Record> runners;
    for (const auto& [grade, graded] : grades) {
        addRace(raceNo, grade);
        // The race's "01" record is missing: its grade is still its own.
        runners.push_back(runner(raceNo, 2));
        runners.push_back(runner(raceNo, 3));
        ++raceNo;
    }
    ASSERT_TRUE(readRunners(runners).ok);
    raceNo = 1;
    for (const auto& [grade, graded] : grades) {
        EXPECT_EQ(resultField(kDate, kVenue, raceNo, 2, "重賞").toInt(), graded)
            << grade.toString().toStdString();
        EXPECT_EQ(resultField(kDate, kVenue, raceNo, 3, "重賞").toInt(), graded)
            << grade.toString().toStdString();
        ++raceNo;
    }
}

TEST_F(CardRunners, ARaceMissingFromTheCardIsToldOnceAndItsRunnersAreNotStored) {
    addRace(2, 3);
    ASSERT_TRUE(readRunners({runner(1, 1), runner(1, 2), runner(2, 1), runner(2, 2)}).ok);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("出走馬読込　出馬表なしエラー ")});
    EXPECT_FALSE(hasRow(core::ResultTable, {kDate, kVenue, 1, 1}));
    EXPECT_EQ(resultField(kDate, kVenue, 2, 1, "重賞").toInt(), 1);
    EXPECT_EQ(resultField(kDate, kVenue, 2, 2, "重賞").toInt(), 1);
}

TEST_F(CardRunners, ThreeTrainingRowsWithThePartnerOnTheFirst) {
    addRace(1);
    Record r = runner(1, 1);
    r.set(u"training2.f8", "110.5")
        .set(u"training2.f7", "96.0")
        .set(u"training2.remark", u"一杯")
        .set(u"training3.trend", "4")
        .set(u"partner_text", u"  併せ　先着  ");
    ASSERT_TRUE(readRunners({r}).ok);
    EXPECT_EQ(training(1, 1, "調教騎乗者").toString(), QStringLiteral("助手"));
    EXPECT_EQ(training(1, 1, "調教日付").toInt(), kDate - 3);
    EXPECT_EQ(training(1, 1, "場所").toString(), QStringLiteral("美Ｗ"));
    EXPECT_EQ(training(1, 1, "コース").toString(), QStringLiteral("W"));
    EXPECT_EQ(training(1, 1, "馬場").toString(), QStringLiteral("良"));
    EXPECT_EQ(training(1, 1, "６Ｆ").toString(), QStringLiteral("82.1"));
    EXPECT_EQ(training(1, 1, "１Ｆ").toString(), QStringLiteral("12.5"));
    EXPECT_TRUE(training(1, 1, "８Ｆ").isNull());
    EXPECT_EQ(training(1, 1, "回った位置").toInt(), 5);
    EXPECT_EQ(training(1, 1, "脚色").toString(), QStringLiteral("馬なり"));
    EXPECT_EQ(training(1, 1, "調教矢印").toInt(), 2);
    EXPECT_TRUE(training(1, 1, "調教例外").isNull());
    EXPECT_EQ(training(1, 1, "調教併せフラグ").toInt(), 1);
    EXPECT_EQ(training(1, 1, "調教併せ").toString(), QStringLiteral("併せ　先着"));
    EXPECT_EQ(training(1, 2, "８Ｆ").toString(), QStringLiteral("110.5"));
    EXPECT_EQ(training(1, 2, "７Ｆ").toString(), QStringLiteral("96.0"));
    EXPECT_EQ(training(1, 2, "調教例外").toString(), QStringLiteral("一杯"));
    EXPECT_EQ(training(1, 2, "調教日付").toInt(), kDate - 6);
    EXPECT_EQ(training(1, 3, "調教矢印").toInt(), 4);
    for (int n : {2, 3}) {
        EXPECT_TRUE(training(1, n, "調教併せフラグ").isNull()) << n;
        EXPECT_TRUE(training(1, n, "調教併せ").isNull()) << n;
    }
}

TEST_F(CardRunners, BlankTrainingBlocksLeaveKeyRowsAndKeepStoredValues) {
    addRace(1);
    Record blank = runner(1, 1);
    for (const records::FieldLayout& f : records::RaceCardRunnerLayout().fields())
        if (f.name.startsWith(u"training") || f.name.startsWith(u"partner")) blank.blank(f.name);
    ASSERT_TRUE(readRunners({blank}).ok);
    EXPECT_EQ(core::TrainingStateTable->recordCount(), 3);
    for (int n = 1; n <= 3; ++n) {
        ASSERT_TRUE(hasRow(core::TrainingStateTable, {kDate, kVenue, 1, 1, n}));
        for (int f = 5; f < core::TrainingStateTable->fieldCount(); ++f)
            EXPECT_TRUE(core::TrainingStateTable->value(f).isNull()) << n << " " << f;
    }
    // Filled once, then blank again: what the blank record does not write stays.
    ASSERT_TRUE(readRunners({runner(1, 1)}).ok);
    ASSERT_TRUE(readRunners({blank}).ok);
    EXPECT_EQ(training(1, 1, "調教日付").toInt(), kDate - 3);
    EXPECT_EQ(training(1, 1, "調教併せ").toString(), QStringLiteral("僚馬一杯に０．３秒先着"));
    EXPECT_EQ(training(1, 3, "脚色").toString(), QStringLiteral("馬なり"));
}

TEST_F(CardRunners, SkippedRecordsLeaveNothing) {
    addRace(1);
    struct Case {
        const char* what;
        const char16_t* field;
        const char16_t* value;
        QStringList texts;
    };
    const Case cases[] = {
        {"blank course code", u"racecourse", u"", {}},
        {"horse number 0", u"horse_number", u"00", {}},
        {"horse number 19", u"horse_number", u"19", {}},
        {"horse number not a number", u"horse_number", u"A1", {}},
        {"date not a number", u"date", u"2024010X", {}},
        {"race number not a number", u"race_number", u"X1", {}},
        {"letter among the horse code", u"horse_code", u"12A4567", {QStringLiteral("12A4567")}},
        {"blank horse code", u"horse_code", u"", {QStringLiteral("       ")}},
    };
    for (const Case& c : cases) {
        messages = {};
        Record bad = runner(1, 5).set(QString::fromUtf16(c.field), QString::fromUtf16(c.value));
        ASSERT_TRUE(readRunners({bad, runner(1, 6)}).ok) << c.what;
        EXPECT_EQ(messages.texts(), c.texts) << c.what;
        EXPECT_EQ(core::ResultTable->recordCount(), 1) << c.what;
        EXPECT_FALSE(hasRow(core::HorseTable, {2000105})) << c.what;
        EXPECT_FALSE(hasRow(core::TrainingStateTable, {kDate, kVenue, 1, 5, 1})) << c.what;
    }
    const QByteArray whole = runner(1, 7).bytes();
    // A file that ends inside a record is refused.
    ASSERT_FALSE(readRunners(std::vector<QByteArray>{whole.left(700)}).ok);
    EXPECT_EQ(core::ResultTable->recordCount(), 1);
}

TEST_F(CardRunners, RegistersTheRunnersPeopleAndHorse) {
    addRace(1);
    ASSERT_TRUE(readRunners({runner(1, 4)}).ok);
    EXPECT_EQ(fieldOf(core::JockeyTable, {1004}, "騎手名").toString(), QStringLiteral("騎手4"));
    EXPECT_EQ(fieldOf(core::JockeyTable, {1004}, "東西コード").toInt(), 2);
    EXPECT_EQ(fieldOf(core::TrainerTable, {504}, "調教師名").toString(), QStringLiteral("調教師4"));
    EXPECT_EQ(fieldOf(core::HorseTable, {2000104}, "馬名").toString(),
              QStringLiteral("テストホース104"));
    EXPECT_EQ(fieldOf(core::HorseTable, {2000104}, "性別コード").toInt(), 1);
    EXPECT_EQ(fieldOf(core::HorseTable, {2000104}, "調教師コード").toInt(), 504);
}

}  // namespace
}  // namespace ta::test
