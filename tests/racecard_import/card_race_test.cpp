// QRV_DEN1.QD2 into 出馬表: the fields of a race, the field-size class, the start time, the
// codes that the code tables lack, and the records that are skipped.

#include "card_fixture.h"

namespace ta::test {
namespace {

using records::CardRace;
using records::Record;

constexpr int kDate = 20240106;
constexpr int kVenue = 6;  // service "05"

class RaceCardReader : public CardImportTest {};

TEST_F(RaceCardReader, WritesEveryCardFieldOfANewRace) {
    addDefaultCodes();
    ASSERT_TRUE(readRaces({CardRace({})}).ok);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    const struct {
        const char* field;
        QVariant expected;
    } expected[] = {
        {"更新フラグ", 0},
        {"日付", kDate},
        {"場コード", kVenue},
        {"レースＮＯ", 1},
        {"年", 2024},
        {"月", 1},
        {"回次", 1},
        {"日次", 1},
        {"第ｎ回", 12},
        {"特別競走名", QStringLiteral("ジャニュアリーステークス")},
        {"競走名略称", QStringLiteral("ジャニ")},
        {"グレード", 0},
        {"競走種別", 11},
        {"競走記号", QStringLiteral("A00")},
        {"競走条件", 16},
        {"重量種別", 3},
        {"トラック", 11},
        {"コース", 1},
        {"距離", 1600},
        {"発走時刻", 950},
        {"出走頭数", 16},
        {"頭数区分", 6},
        {"推定タイム_良", 1335},
        {"推定タイム_不良", 1352},
    };
    for (const auto& e : expected)
        EXPECT_EQ(race(kDate, kVenue, 1, e.field).toString(), e.expected.toString()) << e.field;
}

TEST_F(RaceCardReader, FieldSizeClassFromTheRunnerCount) {
    addDefaultCodes();
    const std::pair<int, int> cases[] = {{1, 1},  {6, 1},  {7, 2},  {8, 2},  {9, 3},  {10, 3},
                                         {11, 4}, {12, 4}, {13, 5}, {14, 5}, {15, 6}, {18, 6}};
    std::vector<Record> races;
    int raceNo = 1;
    for (const auto& [runners, klass] : cases)
        races.push_back(CardRace({.raceNumber = raceNo++}).set(u"runners", runners));
    ASSERT_TRUE(readRaces(races).ok);
    raceNo = 1;
    for (const auto& [runners, klass] : cases)
        EXPECT_EQ(race(kDate, kVenue, raceNo++, "頭数区分").toInt(), klass) << runners;
}

TEST_F(RaceCardReader, StartTimeAndCourseSetting) {
    addDefaultCodes();
    struct Case {
        const char16_t* time;
        QVariant expected;  // Null: not written
        const char* setting;
        int course;
    };
    const Case cases[] = {
        {u" 9:50", 950, "0", 1},        {u"09:50", 950, "3", 4},        {u"15.25", 1525, "9", 10},
        {u"     ", QVariant(), "A", 0}, {u"ab:cd", QVariant(), " ", 0},
    };
    std::vector<Record> races;
    int raceNo = 1;
    for (const Case& c : cases)
        races.push_back(CardRace({.raceNumber = raceNo++})
                            .set(u"start_time", QString::fromUtf16(c.time))
                            .set(u"course_setting", c.setting));
    ASSERT_TRUE(readRaces(races).ok);
    raceNo = 1;
    for (const Case& c : cases) {
        EXPECT_EQ(race(kDate, kVenue, raceNo, "発走時刻"), c.expected) << raceNo;
        EXPECT_EQ(race(kDate, kVenue, raceNo, "コース").toInt(), c.course) << raceNo;
        ++raceNo;
    }
}

TEST_F(RaceCardReader, AnExistingRaceKeepsItsFlagResultsAndWhatBlankFieldsDoNotWrite) {
    addDefaultCodes();
    ASSERT_TRUE(readRaces({CardRace({.raceNumber = 2})}).ok);
    ASSERT_TRUE(core::RaceCardTable->seek({kDate, kVenue, 2}));
    core::RaceCardTable->edit();
    core::RaceCardTable->set(QStringLiteral("更新フラグ"), 3);
    core::RaceCardTable->set(QStringLiteral("単勝1"), 450);
    core::RaceCardTable->set(QStringLiteral("天候"), 2);
    core::RaceCardTable->update();

    Record again = CardRace({.raceNumber = 2});
    for (const char16_t* blank : {u"special_name", u"short_name", u"ordinal", u"start_time",
                                  u"estimated_good", u"estimated_bad"})
        again.blank(blank);
    again.set(u"distance", 2000).set(u"runners", 8);
    ASSERT_TRUE(readRaces({again}).ok);

    EXPECT_EQ(race(kDate, kVenue, 2, "更新フラグ").toInt(), 3);
    EXPECT_EQ(race(kDate, kVenue, 2, "単勝1").toInt(), 450);
    EXPECT_EQ(race(kDate, kVenue, 2, "天候").toInt(), 2);
    EXPECT_EQ(race(kDate, kVenue, 2, "特別競走名").toString(),
              QStringLiteral("ジャニュアリーステークス"));
    EXPECT_EQ(race(kDate, kVenue, 2, "競走名略称").toString(), QStringLiteral("ジャニ"));
    EXPECT_EQ(race(kDate, kVenue, 2, "第ｎ回").toInt(), 12);
    EXPECT_EQ(race(kDate, kVenue, 2, "発走時刻").toInt(), 950);
    EXPECT_EQ(race(kDate, kVenue, 2, "推定タイム_良").toInt(), 1335);
    EXPECT_EQ(race(kDate, kVenue, 2, "推定タイム_不良").toInt(), 1352);
    EXPECT_EQ(race(kDate, kVenue, 2, "距離").toInt(), 2000);
    EXPECT_EQ(race(kDate, kVenue, 2, "頭数区分").toInt(), 2);
}

TEST_F(RaceCardReader, ConversionsInTheRow) {
    addDefaultCodes();
    AddRow(core::RaceTypeTable, {{"競走種別コード", 99}, {"競走種別", QStringLiteral("99")}});
    AddRow(core::TrackTable, {{"トラックコード", 53}, {"トラック", QStringLiteral("障害")}});
    ASSERT_TRUE(readRaces({
                              // An unknown condition is kept as the number its characters form.
                              CardRace({.raceNumber = 1}).set(u"condition", "21000"),
                              // Grade: the second code decides.
                              CardRace({.raceNumber = 2}).set(u"grade_1", "9").set(u"grade_2", "3"),
                              // A flat race on course 113 has a jump track code.
                              CardRace({.raceNumber = 3}).set(u"course_units", "3"),
                              CardRace({.raceNumber = 4}).set(u"race_type", "a"),
                              CardRace({.raceNumber = 5})
                                  .set(u"short_name", u"ダービー卿ＣＴ")
                                  .set(u"weight_rule", "02"),
                          })
                    .ok);
    EXPECT_EQ(race(kDate, kVenue, 1, "競走条件").toInt(), 21000);
    EXPECT_EQ(race(kDate, kVenue, 2, "グレード").toInt(), 6);
    EXPECT_EQ(race(kDate, kVenue, 3, "トラック").toInt(), 53);
    EXPECT_EQ(race(kDate, kVenue, 4, "競走種別").toInt(), 99);
    EXPECT_EQ(race(kDate, kVenue, 5, "競走名略称").toString(), QStringLiteral("ダービ"));
    EXPECT_EQ(race(kDate, kVenue, 5, "重量種別").toInt(), 1);
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("条件コードエラー：21000"),
                                             QStringLiteral("競走種別コードエラー：a")}));
}

TEST_F(RaceCardReader, NewCodesAreAddedOnceWithTheirMessage) {
    ASSERT_TRUE(readRaces({CardRace({.raceNumber = 1}), CardRace({.raceNumber = 2})}).ok);
    EXPECT_EQ(messages.texts(),
              (QStringList{QStringLiteral("新しいｺｰﾄﾞが追加されました。競馬場ｺｰﾄﾞ： 6"),
                           QStringLiteral("新しいｺｰﾄﾞが追加されました。トラックｺｰﾄﾞ： 11"),
                           QStringLiteral("新しいｺｰﾄﾞが追加されました。競走種別ｺｰﾄﾞ： 11"),
                           QStringLiteral("新しいｺｰﾄﾞが追加されました。競走記号ｺｰﾄﾞ：A00")}));
    EXPECT_EQ(fieldOf(core::VenueTable, {6}, "競馬場").toString(), QStringLiteral("6"));
    EXPECT_EQ(fieldOf(core::TrackTable, {11}, "トラック").toString(), QStringLiteral("11"));
    EXPECT_EQ(fieldOf(core::RaceTypeTable, {11}, "競走種別").toString(), QStringLiteral("11"));
    EXPECT_EQ(fieldOf(core::RaceSymbolTable, {QStringLiteral("A00")}, "競走記号").toString(),
              QStringLiteral("A00"));
}

TEST_F(RaceCardReader, SkippedRecordsLeaveNothingAndTheFileReadsOn) {
    addDefaultCodes();
    struct Case {
        const char* what;
        Record record;
        QStringList texts;
    };
    const Case cases[] = {
        {"blank racecourse", CardRace({.raceNumber = 1}).set(u"racecourse", ""), {}},
        {"racecourse the system does not keep",
         CardRace({.racecourse = "17", .raceNumber = 2}),
         {}},
        {"unknown racecourse",
         CardRace({.racecourse = "72", .raceNumber = 3}),
         {QStringLiteral("競馬場コードエラー：72")}},
        {"date not a number", CardRace({.raceNumber = 4}).set(u"date", "2024A106"), {}},
        {"date of no day", CardRace({.raceNumber = 5}).set(u"date", "20240231"), {}},
        {"race number not a number", CardRace({.raceNumber = 6}).set(u"race_number", "AB"), {}},
        {"condition neither known nor a number",
         CardRace({.raceNumber = 7}).set(u"condition", "ABCDE"),
         {QStringLiteral("条件コードエラー：ABCDE")}},
    };
    for (const Case& c : cases) {
        messages = {};
        // A code the skipped race would have brought must not be added either.
        Record bad = c.record;
        bad.set(u"race_symbol", "01");
        ASSERT_TRUE(readRaces({bad, CardRace({.raceNumber = 12})}).ok) << c.what;
        EXPECT_EQ(messages.texts(), c.texts) << c.what;
        EXPECT_EQ(core::RaceCardTable->recordCount(), 1) << c.what;
        EXPECT_FALSE(hasRow(core::RaceSymbolTable, {QStringLiteral("M00")})) << c.what;
    }
    // The file ends inside a record: it is refused (the import undoes what came before).
    const QByteArray whole = CardRace({.raceNumber = 11}).bytes();
    ASSERT_FALSE(
        readRaces(std::vector<QByteArray>{CardRace({.raceNumber = 10}).bytes(), whole.left(500)})
            .ok);
    EXPECT_TRUE(hasRow(core::RaceCardTable, {kDate, kVenue, 10}));
    EXPECT_FALSE(hasRow(core::RaceCardTable, {kDate, kVenue, 11}));
}

TEST_F(RaceCardReader, ALocalRacecourseIsReadLikeACentralOne) {
    AddRow(core::VenueTable, {{"競馬場コード", 44}, {"競馬場", QStringLiteral("大井")}});
    ASSERT_TRUE(readRaces({CardRace({.racecourse = "10"})}).ok);
    EXPECT_EQ(race(kDate, 44, 1, "距離").toInt(), 1600);
}

}  // namespace
}  // namespace ta::test
