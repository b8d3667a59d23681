// QRV_SEI1.QD2 into 出馬表, レース状態 and アナログ: the race's result fields, the pace from
// the laps, the payouts and prize money, the running notes and the records that are skipped.

#include "import/readers/results_race_record.h"
#include "results_fixture.h"

#include <cmath>

namespace ta::test {
namespace {

using records::Record;
using records::ResultRace;

// The default race record lands on this date and venue as race 1, which is why the tests look
// their rows up by these constants.
constexpr int kDate = 20240106;
constexpr int kVenue = 6;  // service "05"

class RaceResultsReader : public ResultsImportTest {};

// The type held in the value matters: a double is compared as a number, anything else as text.
struct Expected {
    const char* field;
    QVariant value;
};

// Reads each column back from the stored race row. Write a prize as 38000.0 and not 38000, or it
// is compared as text instead of as a double. The field name goes into the failure output, since
// one call checks many columns.
void ExpectFields(int raceNo, std::initializer_list<Expected> expected) {
    for (const Expected& e : expected) {
        const QVariant got = ResultsImportTest::race(kDate, kVenue, raceNo, e.field);
        if (e.value.typeId() == QMetaType::Double) {
            EXPECT_DOUBLE_EQ(got.toDouble(), e.value.toDouble()) << e.field;
        } else {
            EXPECT_EQ(got.toString(), e.value.toString()) << e.field;
        }
    }
}

// Reads one default record into an empty race table. A bracket pair stays one number, 11 for
// bracket 1 with itself, while a quinella pair is split over two columns, 1 and 2. The empty
// message list shows that the codes added first cover what the record uses.
TEST_F(RaceResultsReader, NewRaceGetsItsResultFields) {
    addDefaultCodes();
    ASSERT_TRUE(readRaces({ResultRace({})}).ok);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    ExpectFields(1, {
                        {"更新フラグ", 0},
                        {"トラック", 11},
                        {"距離", 1600},
                        {"発走時刻", 1540},
                        {"天候", 1},
                        {"馬場状態", 1},
                        {"単勝馬番1", 1},
                        {"単勝1", 350},
                        {"単勝馬番2", 0},
                        {"複勝馬番3", 3},
                        {"複勝3", 330},
                        {"枠連枠番1", 11},
                        {"枠連1", 1200},
                        {"枠連人気1", 4},
                        {"馬連馬番11", 1},
                        {"馬連馬番12", 2},
                        {"馬連1", 1530},
                        {"馬連人気1", 5},
                        {"拡連馬番31", 2},
                        {"拡連馬番32", 3},
                        {"拡連3", 1210},
                        {"拡連人気3", 14},
                        {"ラップタイム1", 125},
                        {"ラップタイム8", 120},
                        {"ペース", 64},
                        {"QRVペース", 2},
                        {"コース", 1},
                        {"本賞金1", 38000.0},
                        {"本賞金5", 3800.0},
                        {"付加金1", 709},
                        {"付加金2", 209},
                        {"付加金3", 109},
                        {"頭数区分", 6},
                        {"推定タイム_良", 1335},
                        {"推定タイム_不良", 1352},
                    });
    // 1600 metres make eight laps of 200, so the ninth column must stay null rather than become 0.
    EXPECT_TRUE(race(kDate, kVenue, 1, "ラップタイム9").isNull());
}

// A blank field in a later record means no news, not an empty value. The flag is set to 3 by hand
// between the two imports, because the first one leaves 0 and a reset could not be told from a
// kept value.
TEST_F(RaceResultsReader, SecondImportKeepsFlagAndWhatTheRecordLeavesBlank) {
    addDefaultCodes();
    ASSERT_TRUE(readRaces({ResultRace({})}).ok);
    // The edit works on the row the table stands on, so the seek has to succeed first.
    ASSERT_TRUE(core::RaceCardTable->seek({kDate, kVenue, 1}));
    core::RaceCardTable->edit();
    core::RaceCardTable->set(QStringLiteral("更新フラグ"), 3);
    core::RaceCardTable->update();
    Record second = ResultRace({});
    second.set(u"win1.payout", "").set(u"special_name", "").set(u"lap8", "").set(u"start_time", "");
    ASSERT_TRUE(readRaces({second}).ok);
    ExpectFields(1, {{"更新フラグ", 3},
                     {"単勝1", 350},
                     {"特別競走名", QStringLiteral("ジャニュアリーステークス")},
                     {"ラップタイム8", 120},
                     {"発走時刻", 1540}});
}

// The default codes hold track 11 alone, so the jump track is added here. 255 stands for no pace,
// and the lap columns stay null although the record still carries its laps.
TEST_F(RaceResultsReader, JumpRaceStoresNoLapsAndHasNoPace) {
    addDefaultCodes();
    AddRow(core::TrackTable, {{"トラックコード", 53}, {"トラック", QStringLiteral("障害")}});
    ASSERT_TRUE(readRaces({ResultRace({}).set(u"jump", "1")}).ok);
    ExpectFields(1, {{"トラック", 53}, {"ペース", 255}});
    EXPECT_TRUE(race(kDate, kVenue, 1, "ラップタイム1").isNull());
}

// Laps are in tenths of a second. A list shorter than 18 is filled up with zeros, which count as
// blank laps.
struct PaceCase {
    const char* name;
    int track;
    std::vector<int> laps;
    float pace;
};

// The expected values follow first section minus last section plus 67, held between 0 and 100: 360
// − 350 + 67 = 77. With a 100-metre first lap, three laps make 500 metres and half of lap 4
// completes the section: 70 + 110 + 115 + 60.5 = 355.5, and with a lap of 123 it is 356.5. Both
// round to the even 356, and 356 − 355 + 67 = 68. Skipping the blank laps gives 115 + 120 + 115 =
// 350 at the end.
TEST(PaceFromLaps, FirstAndLastSixHundredMetres) {
    const PaceCase cases[] = {
        {"360 against 350", 11, {120, 120, 120, 115, 115, 120}, 77},
        {"100-metre first section", 11, {70, 110, 115, 121, 120, 118, 117}, 68},
        {"half of lap 4 rounds to even", 11, {70, 110, 115, 123, 120, 118, 117}, 68},
        {"blank laps are not among the last three", 23, {120, 120, 120, 0, 115, 0, 120, 115}, 77},
        {"above 100 is 100", 11, {200, 200, 200, 100, 100, 100}, 100},
        {"below 0 is 0", 11, {100, 100, 101, 200, 200, 200}, 0},
        {"no laps", 11, {}, 255},
        {"a jump race", 51, {120, 120, 120, 115, 115, 120}, 255},
        {"49 is still flat", 49, {120, 120, 120, 115, 115, 120}, 77},
    };
    for (const PaceCase& c : cases) {
        // Cleared before the copy, so the laps a case does not name are 0.
        std::array<int, 18> laps{};
        std::copy(c.laps.begin(), c.laps.end(), laps.begin());
        EXPECT_FLOAT_EQ(import::PaceFromLaps(c.track, laps), c.pace) << c.name;
    }
}

// The columns a record gives, by name.
std::map<QString, QVariant> columnsOf(const import::ColumnValues& values) {
    // A column the record does not give stays out of the map, so count() can tell "not written"
    // from a written 0.
    std::map<QString, QVariant> out;
    for (const auto& [column, value] : values) out[column] = value;
    return out;
}

import::ResultRaceRecord decoded(const Record& r){return *import::DecodeResultRace(r.bytes());
}  // namespace

// Bracket pairs are stored whole, 18 for brackets 1 and 8, but the quinella text 0712 is split
// into horses 7 and 12. A payout is written with its number or pair; the popularity does not wait
// for one, so the fourth wide entry gives 30 without a pair or a payout.
TEST(PayoutColumns, PairsDeadHeatsAndBlankEntries) {
    Record r = ResultRace({});
    r.set(u"win2.number", 4)
        .set(u"win2.payout", 290)
        .set(u"bracket1.pair", "18")
        .set(u"bracket2.pair", "23")
        .set(u"bracket3.pair", "45")
        .set(u"quinella1.pair", "0712")
        .set(u"wide4.payout", 3000)
        .set(u"wide4.popularity", 30);  // no pair
    const auto c = columnsOf(import::PayoutColumns(decoded(r)));
    EXPECT_EQ(c.at("単勝馬番2").toInt(), 4);
    EXPECT_EQ(c.at("単勝2").toInt(), 290);
    EXPECT_FALSE(c.count("単勝馬番3"));
    EXPECT_FALSE(c.count("単勝3"));
    EXPECT_EQ(c.at("枠連枠番1").toInt(), 18);
    EXPECT_EQ(c.at("枠連枠番2").toInt(), 23);
    EXPECT_EQ(c.at("枠連枠番3").toInt(), 45);
    EXPECT_EQ(c.at("馬連馬番11").toInt(), 7);
    EXPECT_EQ(c.at("馬連馬番12").toInt(), 12);
    EXPECT_FALSE(c.count("拡連馬番41"));
    EXPECT_FALSE(c.count("拡連4")) << "the wide payout goes with its pair";
    EXPECT_EQ(c.at("拡連人気4").toInt(), 30);
    EXPECT_FALSE(c.count("複勝馬番4"));
}

// The two money fields are judged separately, each with its own "not written".
struct PrizeCase {
    const char* prize;
    const char* added;
    std::optional<double> first;                    // 本賞金1; nullopt: not written
    std::optional<std::array<int, 3>> addedShares;  // 付加金1..3
};

// The prize is divided by 1000: 12345678 gives 12345.678. The added money is shared 70, 20 and 10
// per cent in thousands, 9 is added and the fraction cut: 1000000 gives 700 + 9 = 709, and
// 999999999 gives 699999.9993 + 9, cut to 700008. A written 0 therefore gives 9, while a blank
// field writes no column at all.
TEST(PrizeColumns, ThousandsOfYenAndTheAddedMoneyShares) {
    const PrizeCase cases[] = {
        {"12345678", "1000000", 12345.678, std::array{709, 209, 109}},
        {"0", "0", 0.0, std::array{9, 9, 9}},
        {"", "", std::nullopt, std::nullopt},
        {"12,345", "1O0", std::nullopt, std::nullopt},  // not numbers: left as stored
        {"999999999", "999999999", 999999.999, std::array{700008, 200008, 100008}},
    };
    for (const PrizeCase& p : cases) {
        Record r = ResultRace({});
        // These fields are set by position and width instead of by name, so the numbers have to
        // follow the record layout.
        r.put(287, 9, QString::fromUtf8(p.prize)).put(350, 9, QString::fromUtf8(p.added));
        const auto c = columnsOf(import::PrizeColumns(decoded(r)));
        EXPECT_EQ(c.count("本賞金1") == 1, p.first.has_value()) << p.prize;
        if (p.first) {
            EXPECT_DOUBLE_EQ(c.at("本賞金1").toDouble(), *p.first) << p.prize;
        }
        EXPECT_EQ(c.count("付加金1") == 1, p.addedShares.has_value()) << p.added;
        if (!p.addedShares) continue;
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(c.at(QStringLiteral("付加金%1").arg(k + 1)).toInt(), (*p.addedShares)[k]);
    }
}

// The fixture sets SystemKind to 0, so the notes go into the race state row and no runner rows are
// made. The order text loses its outer blanks; a text of blanks leaves its column null although
// its two headings are written. A blank marker is kept as one space, a blank point as null.
TEST_F(RaceResultsReader, RunningNotesWithoutSystemKindOne) {
    addDefaultCodes();
    Record r = ResultRace({});
    r.set(u"progress1.marker", "1")
        .set(u"progress1.point", 12)
        .set(u"progress1.order", u"  3,5(1.7.)8  ")
        .set(u"progress2.marker", "2")
        .set(u"progress2.point", 3)  // text all blanks
        .set(u"start1", u"(03)出遅れ2馬身");
    core::CornerPositions[3][1] = 9;  // left by an earlier race
    ASSERT_TRUE(readRaces({r}).ok);
    const auto state = [](const char* field) {
        return fieldOf(core::RaceStateTable, {kDate, kVenue, 1}, field);
    };
    EXPECT_EQ(state("経過見出し1_1").toString(), QStringLiteral("1"));
    EXPECT_EQ(state("経過見出し2_1").toInt(), 12);
    EXPECT_EQ(state("経過1").toString(), QStringLiteral("3,5(1.7.)8"));
    EXPECT_EQ(state("経過見出し1_2").toString(), QStringLiteral("2"));
    EXPECT_EQ(state("経過見出し2_2").toInt(), 3);
    EXPECT_TRUE(state("経過2").isNull());
    EXPECT_EQ(state("経過見出し1_3").toString(), QStringLiteral(" "));
    EXPECT_TRUE(state("経過見出し2_3").isNull());
    EXPECT_EQ(state("発走状況1").toString(), QStringLiteral("(03)出遅れ2馬身"));
    EXPECT_TRUE(state("発走状況2").isNull());
    // The start text names horse 3, yet without SystemKind 1 it adds no row for it.
    EXPECT_EQ(core::AnalogTable->recordCount(), 0);
    // A cleared value of the matrix's own type, compared as a whole, so the 9 planted above must
    // be gone even though no order was parsed.
    const std::remove_cvref_t<decltype(core::CornerPositions)> none{};
    EXPECT_EQ(core::CornerPositions, none) << "the passing orders are read only with SystemKind 1";
}

TEST_F(RaceResultsReader, SystemKindOneWritesEachRunnersPlaces) {
    addDefaultCodes();
    core::SystemKind = 1;
    Record r = ResultRace({});
    r.set(u"progress1.point", 12)
        .set(u"progress1.order", u"3,5(1.7.)8")
        .set(u"progress2.point", 1)
        .set(u"progress2.order", u"1,2,3")  // back straight
        .set(u"progress4.point", 4)
        .set(u"progress4.order", u"(7.1.)")
        .set(u"start1", u"(16)出遅れ1秒");
    ASSERT_TRUE(readRaces({r}).ok);
    EXPECT_EQ(core::AnalogTable->recordCount(), 16);
    // The column name is built in a temporary that lives until the end of the return expression,
    // long enough for the lookup.
    const auto place = [](int horse, int line) {
        return fieldOf(core::AnalogTable, {kDate, kVenue, 1, horse},
                       QStringLiteral("位置%1").arg(line).toUtf8().constData())
            .toInt();
    };
    EXPECT_EQ(place(7, 1), 2);
    EXPECT_EQ(place(7, 4), 1);
    EXPECT_EQ(place(1, 4), 2);
    EXPECT_EQ(place(3, 2), 0);
    // Horse 16 appears in none of the orders, but still has a row, with 0 on each of the nine
    // lines.
    for (int line = 1; line <= 9; ++line) EXPECT_EQ(place(16, line), 0);
    EXPECT_FLOAT_EQ(fieldOf(core::AnalogTable, {kDate, kVenue, 1, 16}, "スタート").toFloat(),
                    50.0f);
    EXPECT_EQ(core::CornerPositions[7][1], 2) << "the shared copy holds the race just read";
    EXPECT_EQ(core::CornerPositions[1][4], 2);
    // The next race starts from a clear matrix.
    ASSERT_TRUE(readRaces({ResultRace({.raceNumber = 2})}).ok);
    EXPECT_EQ(fieldOf(core::AnalogTable, {kDate, kVenue, 2, 7}, "位置1").toInt(), 0);
    EXPECT_EQ(core::CornerPositions[7][1], 0);
}

// A venue, date or race number that does not read as a number drops that record without stopping
// the file. The letter O in the date is deliberate.
TEST_F(RaceResultsReader, BadRecordsAreSkippedAndTheFileGoesOn) {
    addDefaultCodes();
    // The cut record is race 3, so reading it by mistake would show as a second race row.
    const QByteArray shortRecord = ResultRace({.raceNumber = 3}).bytes().left(2000);
    // The record cut short at the end refuses the file (the import undoes it); the records
    // before it are read as ever.
    ASSERT_FALSE(
        readRaces(std::vector<QByteArray>{ResultRace({}).set(u"racecourse", "AB").bytes(),
                                          ResultRace({}).set(u"date", "2024O106").bytes(),
                                          ResultRace({}).set(u"race_number", "X1").bytes(),
                                          ResultRace({.raceNumber = 2}).bytes(), shortRecord})
            .ok);
    EXPECT_EQ(core::RaceCardTable->recordCount(), 1);
    EXPECT_TRUE(hasRow(core::RaceCardTable, {kDate, kVenue, 2}));
    EXPECT_EQ(core::RaceStateTable->recordCount(), 1);
}

// Importing race 1 sets the flag of a later day's race from 3 back to 0. Race 2 goes first to show
// that it is the race number that triggers this and not the import itself.
TEST_F(RaceResultsReader, FirstRaceOfADayPutsLaterAnalysedRacesBack) {
    addDefaultCodes();
    AddRow(core::RaceCardTable,
           {{"日付", kDate + 1}, {"場コード", kVenue}, {"レースＮＯ", 5}, {"更新フラグ", 3}});
    ASSERT_TRUE(readRaces({ResultRace({.raceNumber = 2})}).ok);
    EXPECT_EQ(race(kDate + 1, kVenue, 5, "更新フラグ").toInt(), 3) << "race 02 does not reset";
    ASSERT_TRUE(readRaces({ResultRace({})}).ok);
    EXPECT_EQ(race(kDate + 1, kVenue, 5, "更新フラグ").toInt(), 0);
}

}  // namespace ta::test
}  // namespace ta::test
