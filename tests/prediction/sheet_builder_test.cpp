// The builder on a test-made race: the race row, the runner rows of each format, the passes
// after the runner pass, the odds sources and the rows that may be missing.

#include "sheet_db.h"

#include "core/context/context.h"
#include "core/state/state.h"
#include "platform/ui/scripted_messages.h"

#include <gtest/gtest.h>

namespace ta::output::testing {
namespace {

// Takes a zero-terminated UTF-16 literal, so the case tables can hold plain char16_t pointers and
// convert them on use.
QString U(const char16_t* s) {
    return QString::fromUtf16(s);
}

// Sixteen runners, horse h with the summary indices 6000 − 10h (horse 1 the best).
std::vector<SheetRunner> Field(int n = 16) {
    // All five indices of a horse are equal, so whichever index a column or buying section ranks
    // by, horse h has rank h. The values run from 5990 down to 5840 for sixteen runners.
    std::vector<SheetRunner> out;
    for (int h = 1; h <= n; ++h) {
        SheetRunner r;
        r.main = r.flow = r.popularity = r.adjusted = r.longshot = 6000 - 10 * h;
        out.push_back(r);
    }
    return out;
}

// Venue, horse number and the other details are fixed, so callers tell runs apart by date and race
// number. The added time test depends on venue 6 and horse 3 to address its row.
test::RaceRun Earlier(int32_t date, int raceNo, int index = 6150) {
    return {.date = date,
            .venue = 6,
            .raceNo = raceNo,
            .horseNo = 3,
            .track = 11,
            .distance = 1800,
            .fieldSize = 14,
            .time = 1500,
            .index = index,
            .finish = 2,
            .popularity = 3,
            .jockey = 55};
}

// Each test gets a new database and an empty message list. Tests that compare several setups of
// the race create a local SheetDb per case instead.
class SheetBuilder : public ::testing::Test {
protected:
    SheetDb db;
    ui::ScriptedMessages messages;
};

TEST_F(SheetBuilder, RaceRowTitleStartTimeHeadingsAndAllFiveSections) {
    db.race(Field());
    const SheetBuild b = db.build(SheetDb::Args(U(u"標準型")), messages);
    EXPECT_TRUE(b.built);
    EXPECT_EQ(b.runners, 16);
    EXPECT_EQ(db.runnerRows(), 16);
    EXPECT_FALSE(db.sheet("競走条件").toString().isEmpty());
    EXPECT_EQ(db.sheet("場名").toString(), U(u"東京"));
    EXPECT_EQ(db.sheet("発走時刻").toString(), U(u"9:30"));
    EXPECT_EQ(db.sheet("レースNO").toInt(), kRace);
    EXPECT_EQ(db.sheet("頭数区分").toInt(), 4);
    EXPECT_EQ(db.sheet("レース区分").toInt(), 1);
    // Horse 1 has no expert paper row and there are no odds, so the headings show the memo column.
    EXPECT_EQ(db.sheet("タイトル1").toString(), U(u"調整\r\n単率   メ　モ\r\n連率\r\n複率"));
    const QString buying = db.sheet("買い目").toString();
    // Splitting on the line end gives exactly five parts only if no section breaks inside, so this
    // also shows that each section stays on one line.
    const QStringList sections = buying.split(QStringLiteral("\r\n"));
    ASSERT_EQ(sections.size(), 5) << buying.toStdString();
    EXPECT_EQ(sections[0], U(u"展  開予想  1- 2  1- 3"));
    EXPECT_TRUE(sections[3].startsWith(U(u" 穴     予想  1- 2  1- 3")));
    // Of the sections compared in full, the last one carries hit rates and the first does not.
    EXPECT_EQ(sections[4], U(u"本  紙予想  1- 2 (12%)  1- 3 (07%)"));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
}

TEST_F(SheetBuilder, StartTimeAbsentWhenZero) {
    // The second argument is the first-start rate and the third the start time, where 930 would
    // print as 9:30.
    db.race(Field(3), 0, 0);
    db.build(SheetDb::Args(U(u"簡易型")), messages);
    EXPECT_TRUE(db.sheet("発走時刻").isNull());
    // The low rate would allow buying text, so its absence comes from the format.
    EXPECT_TRUE(db.sheet("買い目").isNull());
}

TEST_F(SheetBuilder, HighFirstStartRateKeepsOnlyTheRunningStyle) {
    // A rate of 21 is the first value above the limit of 20. The full format is used so that the
    // missing buying text can only come from the rate.
    db.race(Field(4), 21);
    db.build(SheetDb::Args(U(u"標準型")), messages);
    EXPECT_TRUE(db.sheet("買い目").isNull());
    for (int h = 1; h <= 4; ++h) {
        EXPECT_FALSE(db.runner(h, "脚質").isNull());
        for (const char* f : {"印", "単勝率", "連帯率", "複勝率", "購入金額", "損益分岐点"})
            EXPECT_TRUE(db.runner(h, f).isNull()) << f;
    }
}

TEST_F(SheetBuilder, MarksRatesAndBreakEvenInBothLayouts) {
    struct Case {
        const char16_t* format;
        const char16_t* mark1;
    };
    // The standard layout puts the five marks on one line and their ranks below as two digits
    // each, while the simple one sets each rank, padded to two places, right after its mark.
    const Case cases[] = {{u"標準型", u"◎◎◎◎◎\r\n 0101010101"}, {u"簡易型", u"◎ 1◎ 1◎ 1◎ 1◎ 1"}};
    db.race(Field());
    for (const Case& c : cases) {
        // A second build of the same race would throw, so both print tables are emptied before
        // each format. The race data itself is stored once, before the loop.
        db.print().exec(QStringLiteral("DELETE FROM \"出走馬\""));
        db.print().exec(QStringLiteral("DELETE FROM \"予想紙\""));
        db.build(SheetDb::Args(U(c.format)), messages);
        EXPECT_EQ(db.runner(1, "印").toString(), U(c.mark1));
        EXPECT_EQ(db.runner(1, "単勝率").toString(), U(u"20.0"));
        EXPECT_EQ(db.runner(1, "連帯率").toString(), U(u"30.0"));
        EXPECT_EQ(db.runner(1, "損益分岐点").toString(), U(u"10.5"));
        EXPECT_EQ(db.runner(2, "損益分岐点").toString(), U(u"42.0"));
        // Without the time system no stake is written; the break-even odds stay a single value.
        EXPECT_TRUE(db.runner(1, "購入金額").isNull());
    }
    // Ranks beyond 16 find no probability row: the break-even odds of a zero rate.
    EXPECT_EQ(db.runner(16, "印").toString().right(2), U(u"16"));
}

TEST_F(SheetBuilder, RunningStyleQuartersAndAZeroMainIndex) {
    std::vector<SheetRunner> field = Field(5);
    // Higher values rank first, so the order is horse 5, 1, 2, 3, 4.
    const double styles[] = {4, 3, 2, 1, 5};
    for (int i = 0; i < 5; ++i) {
        field[i].style = styles[i];
        // The five runs share date, venue and horse number, so the race number keeps them apart.
        field[i].earlier = {Earlier(20240310, 1 + i)};
    }
    // Horse 5 still takes rank 1, which leaves horse 1 at rank 2 and so in the second quarter. If
    // it were dropped from the ranking, the others would move up.
    field[4].main = 0;
    db.race(field);
    db.build(SheetDb::Args(U(u"簡易型")), messages);
    // Five with a style; horse 5 ranks first by style but its main index is 0. With five,
    // rank 1 is quarter 1, 2 quarter 2, 3 quarter 3 and 4 and 5 quarter 4.
    EXPECT_EQ(db.runner(5, "脚質").toString(), U(u"？"));
    EXPECT_EQ(db.runner(1, "脚質").toString(), U(u"先"));
    EXPECT_EQ(db.runner(2, "脚質").toString(), U(u"差"));
    EXPECT_EQ(db.runner(3, "脚質").toString(), U(u"追"));
    EXPECT_EQ(db.runner(4, "脚質").toString(), U(u"追"));
}

TEST_F(SheetBuilder, StakeRowsUnderTheTimeSystem) {
    // The stake rows come into play only with this global set, so it has to be set before the
    // build.
    core::SystemKind = 1;
    db.race(Field(6));
    // The third argument is the rank. Rank 1 gets a stake of 4000 and a break-even range, and its
    // 連帯率 becomes 31.0 instead of 30.0.
    db.stakeRow(12, 703, 1, 1, 2);
    // The value 999 marks a row that is found but gives no stake, so rank 2 keeps the single
    // break-even value.
    db.stakeRow(12, 703, 2, 999, 2);
    db.build(SheetDb::Args(U(u"簡易型")), messages);
    EXPECT_EQ(db.runner(1, "購入金額").toInt(), 4000);
    EXPECT_EQ(db.runner(1, "損益分岐点").toString(), U(u"9.0-10.5"));
    EXPECT_EQ(db.runner(1, "連帯率").toString(), U(u"31.0"));
    EXPECT_TRUE(db.runner(2, "購入金額").isNull());
    EXPECT_EQ(db.runner(2, "損益分岐点").toString(), U(u"10.5"));
    // Rank 3 has no stake row: "err", no stake and the single value.
    EXPECT_TRUE(db.runner(3, "購入金額").isNull());
    EXPECT_EQ(db.runner(3, "損益分岐点").toString(), U(u"10.5"));
    EXPECT_TRUE(messages.texts().contains(QStringLiteral("err")));
    // 999.9 is the break-even value printed for a rate of zero.
    EXPECT_EQ(db.runner(4, "損益分岐点").toString(), U(u"999.9"));
}

TEST_F(SheetBuilder, NoStakeRowSoughtForKindElevenMaidens) {
    core::SystemKind = 1;
    db.race(Field(3), 0, 930, 703, 11);
    // This row is a decoy: a lookup that fell back to the first row could put a stake on the
    // sheet.
    db.stakeRow(1, 1, 1, 1, 9);  // the first row in key order is never read
    db.build(SheetDb::Args(U(u"簡易型")), messages);
    EXPECT_TRUE(db.runner(1, "購入金額").isNull());
    // Not even "err" may appear, which separates a skipped lookup from one that found nothing.
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
}

TEST_F(SheetBuilder, OddsFromVotesAndFromTheExpertPaper) {
    db.race(Field(3));
    // Vote odds are stored in tenths, so 35 prints as 3.5. Horse 2 has odds in both sources: its
    // 123.4 from the votes must give way to the expert paper.
    db.votesRow({{1, 35}, {2, 1234}});
    db.expertRow(2, {{"基準オッズ", 8.25},
                     {"複勝オッズ", 2.0},
                     {"上昇度", 3},
                     {"距離適正", 0},
                     {"厩舎評価コード", 7},
                     {"調教矢印コード", 2},
                     {"ＩＤＭ", 52},
                     {"脚質", 2}});
    db.build(SheetDb::Args(U(u"簡易型")), messages);
    EXPECT_EQ(db.runner(1, "基準オッズ").toString(), U(u"3.5"));
    // 8.25 lies exactly halfway and is rounded up to 8.3.
    EXPECT_EQ(db.runner(2, "基準オッズ").toString(), U(u"8.3"));
    EXPECT_EQ(db.runner(2, "複勝オッズ").toString(), U(u"2.0"));
    EXPECT_EQ(db.runner(2, "上昇度").toString(), U(u" B"));
    // A 0 is stored as NULL rather than printed, while the 3 in 上昇度 turns into a letter.
    EXPECT_TRUE(db.runner(2, "距離適正2").isNull());
    EXPECT_EQ(db.runner(2, "厩舎評価コード").toString(), U(u"7"));
    EXPECT_EQ(db.runner(2, "調教矢印コード").toString(), U(u"上昇"));
    EXPECT_EQ(db.runner(2, "ＩＤＭ").toString(), U(u"52"));
    EXPECT_EQ(db.runner(2, "脚質2").toString(), U(u"2"));
    // Horse 3 appears in neither source, so its odds stay NULL.
    EXPECT_TRUE(db.runner(3, "基準オッズ").isNull());
    EXPECT_TRUE(db.runner(1, "ＩＤＭ").isNull());
    // Runner 1 has no 専門誌 row: the race keeps the odds headings.
    EXPECT_EQ(db.sheet("タイトル1").toString(), U(u"調整\r\n単率 単ｵｯｽﾞ\r\n連率\r\n複率"));
}

TEST_F(SheetBuilder, ExpertRowOfHorseOneGivesTheJrdbHeadings) {
    db.race(Field(2));
    // The row holds no values: its mere presence for horse 1 switches the headings. A row for
    // horse 2 alone, as in the test before, does not.
    db.expertRow(1, {});
    db.build(SheetDb::Args(U(u"簡易型")), messages);
    EXPECT_TRUE(db.sheet("タイトル1").toString().startsWith(U(u"調整 　   厩指 調指")));
}

TEST_F(SheetBuilder, NamesPedigreeJockeyAndAMissingHorse) {
    std::vector<SheetRunner> field = Field(2);
    // The missing row belongs to the second runner on purpose, because anything left over from the
    // first would then show up in its columns.
    field[1].horseRow = false;
    db.race(field);
    db.build(SheetDb::Args(U(u"標準型")), messages);
    // Born 2020, 4 in 2024.
    EXPECT_EQ(db.runner(1, "馬名").toString(), U(u"ｻﾝﾃﾞｰｻｲﾚﾝｽ 牡4\r\nウマ1\r\nﾊﾊｳﾏ ﾉｰｻﾞﾝﾃｰｽﾄ"));
    EXPECT_EQ(db.runner(1, "毛色").toString(), U(u"鹿毛"));
    EXPECT_EQ(db.runner(1, "調教師名").toString(), U(u"調教一郎"));
    EXPECT_EQ(db.runner(1, "騎手名").toString(), U(u"騎手太郎長名"));
    EXPECT_EQ(db.runner(1, "斤量").toString(), U(u"55"));
    EXPECT_EQ(db.runner(1, "枠番").toString(), U(u"1"));
    // The index is stored in hundredths: 5990 prints as 59.9.
    EXPECT_EQ(db.runner(1, "指数").toString(), U(u"59.9"));
    // Horse 2 has no 競走馬 row: nothing of runner 1's horse.
    EXPECT_EQ(db.runner(2, "馬名").toString(), U(u"　\r\n \r\n"));
    EXPECT_EQ(db.runner(2, "毛色").toString(), QString());
    EXPECT_EQ(db.runner(2, "調教師名").toString(), QString());
}

TEST_F(SheetBuilder, LongshotIndexOnlyForLowFirstStartRates) {
    // The two rates sit on either side of the limit: 20 still gets the index, 21 leaves it NULL.
    // Each needs its own database, as the race differs.
    for (int rate : {20, 21}) {
        SheetDb local;
        local.race(Field(2), rate);
        SheetArguments a = SheetDb::Args(U(u"簡易型"));
        a.indexChoice = U(u"穴係数");
        local.build(a, messages);
        EXPECT_EQ(local.runner(1, "指数").isNull(), rate == 21) << rate;
    }
}

// A layoff note takes up a slot of its own, so noteSlot is also listed in filled and the runs
// after it move back by one.
struct SlotCase {
    const char16_t* format;
    int gapDays;              // between earlier runs 2 and 3
    std::vector<int> filled;  // 詳細 slots written
    int noteSlot;             // 0: none
};

TEST_F(SheetBuilder, PastRunSlotsAndLayoffNotesByFormat) {
    // At 85 days a note goes in, at 84 none. In 簡易型 slots 1 and 2 hold runs, 3 the note and 4 the
    // third run; without the note the three runs end at slot 3. The note therefore doesn't use up
    // one of the runs, and the fourth run appears only in the index format.
    const SlotCase cases[] = {
        {u"簡易型", 85, {1, 2, 3, 4}, 3},
        {u"簡易型", 84, {1, 2, 3}, 0},
        {u"標準型", 85, {1, 2, 3, 4}, 3},
        {u"指数型（簡）", 85, {1, 2, 3, 4, 5}, 3},
    };
    for (const SlotCase& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.format).toStdString() + std::to_string(c.gapDays));
        SheetDb local;
        std::vector<SheetRunner> field = Field(1);
        const QDate run1(2024, 3, 10);
        // The gaps of 28 days are too short for a note, so one can only arise between runs 2 and
        // 3.
        const QDate run2 = run1.addDays(-28);
        const QDate run3 = run2.addDays(-c.gapDays);
        const QDate run4 = run3.addDays(-28);
        int raceNo = 1;
        for (const QDate& d : {run1, run2, run3, run4})
            field[0].earlier.push_back(
                Earlier(d.year() * 10000 + d.month() * 100 + d.day(), raceNo++));
        local.race(field);
        local.build(SheetDb::Args(U(c.format)), messages);
        // All ten slots are checked, so a text in a slot that should be empty fails as well.
        for (int n = 1; n <= 10; ++n) {
            const QVariant v =
                local.runner(1, QStringLiteral("詳細%1").arg(n).toUtf8().constData());
            const bool filled = std::find(c.filled.begin(), c.filled.end(), n) != c.filled.end();
            EXPECT_EQ(!v.isNull(), filled) << n;
            // A noteSlot of 0 never matches, since n starts at 1.
            if (n == c.noteSlot) {
                EXPECT_TRUE(v.toString().contains(U(u"ｹ月休"))) << n;
            }
        }
    }
}

TEST_F(SheetBuilder, IndexFormatNoteInSlotTenEndsTheSlots) {
    std::vector<SheetRunner> field = Field(1);
    QDate d(2024, 3, 10);
    for (int k = 1; k <= 10; ++k) {
        field[0].earlier.push_back(Earlier(d.year() * 10000 + d.month() * 100 + d.day(), k));
        // Only the step from run 9 to run 10 is long. The note for it takes slot 10, the last one,
        // so run 10 has no slot left.
        d = d.addDays(k == 9 ? -100 : -14);
    }
    db.race(field);
    db.build(SheetDb::Args(U(u"指数型（標）")), messages);
    // The gap of 100 days is given as 3 months.
    EXPECT_EQ(db.runner(1, "詳細10").toString(), U(u"　\r\n　 3ｹ月休"));
    // The underscore stands in for a full-width space, which would be hard to tell from a normal
    // one in the literal.
    EXPECT_EQ(db.runner(1, "詳細1").toString(),
              U(u"中03/10\r\n良\r\n芝1800\r\n ＿６１．０").replace(u'＿', u'　'));
}

TEST_F(SheetBuilder, StandardRunTextsAbnormalAndWithoutResults) {
    std::vector<SheetRunner> field = Field(1);
    test::RaceRun stopped = Earlier(20240310, 1);
    // The abnormal code puts 中止 right after the body weight, and the text then has three lines
    // instead of four.
    stopped.abnormal = 2;
    stopped.bodyWeight = 480;
    test::RaceRun open = Earlier(20240218, 2);
    open.finish = 0;  // no finish position to print
    field[0].earlier = {stopped, open};
    db.race(field);
    db.build(SheetDb::Args(U(u"標準型")), messages);
    const QStringList one = db.runner(1, "詳細1").toString().split(QStringLiteral("\r\n"));
    // The size is asserted before indexing, because a shorter list would make the access below
    // invalid.
    ASSERT_EQ(one.size(), 3);
    EXPECT_EQ(one[2], U(u"騎手 55 480中止"));
    const QStringList two = db.runner(1, "詳細2").toString().split(QStringLiteral("\r\n"));
    ASSERT_EQ(two.size(), 4);
    // A missing finish must leave the line ending at the field size, not add a full-width 00.
    EXPECT_FALSE(two[0].endsWith(U(u"頭 ００")));
    EXPECT_TRUE(two[0].endsWith(U(u"頭")));
    EXPECT_TRUE(two[2].endsWith(U(u"　 　 　 　 未入力"))) << two[2].toStdString();
}

TEST_F(SheetBuilder, AddedTimeCountsOnceWhicheverSwitchAddsIt) {
    struct Case {
        int setting;  // 出力119, which makes the loader add it
        int flag;     // the builder's argument
        int added;    // points expected on top of the plain index
    };
    // The first case must stay first, as its value becomes the baseline. With both switches on the
    // expected gain is 5, not 10.
    const Case cases[] = {{0, 0, 0}, {0, 1, 5}, {1, 0, 5}, {1, 1, 5}};
    int plain = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting * 10 + c.flag);
        SheetDb local;
        std::vector<SheetRunner> field = Field(1);
        field[0].earlier = {Earlier(20240310, 4)};
        local.race(field);
        // Date, venue 6, race 4 and horse 3 must match the earlier run above, or the 5 points
        // would not reach it.
        local.history().addedTime(20240310, 6, 4, 3, 5);
        core::ApplyAddedTime = static_cast<uint8_t>(c.setting);
        SheetArguments a = SheetDb::Args(U(u"指数型（簡）"));
        a.applyAddedTime = c.flag;
        local.build(a, messages);
        // The global is reset right after the build and ahead of the assertions, since a failed
        // ASSERT leaves the function and would carry the setting into later tests.
        core::ApplyAddedTime = 0;
        const QString text = local.runner(1, "詳細1").toString();
        ASSERT_TRUE(text.startsWith(U(u"芝"))) << text.toStdString();
        // The index follows the surface in full-width digits.
        bool ok = false;
        // KC normalization turns full-width digits and spaces into ASCII, so trimming and toInt
        // work once the surface character is skipped.
        const int value =
            text.mid(1).normalized(QString::NormalizationForm_KC).trimmed().toInt(&ok);
        ASSERT_TRUE(ok) << text.toStdString();
        if (plain < 0) plain = value;
        EXPECT_EQ(value, plain + c.added);
    }
}

TEST_F(SheetBuilder, IndexSourceOtherThanTheOwnTakesTheServiceIndex) {
    std::vector<SheetRunner> field = Field(1);
    test::RaceRun run = Earlier(20240310, 4, 6150);
    // The run carries both indices, 6150 of its own and 47 from the service, so the text shows
    // which one was used.
    run.recordIndex = 47;
    field[0].earlier = {run};
    db.race(field);
    SheetArguments a = SheetDb::Args(U(u"簡易SYS"));
    a.indexSource = U(u"QRV指数");
    db.build(a, messages);
    EXPECT_EQ(db.runner(1, "詳細1").toString(), U(u"芝　４７"));
}

TEST_F(SheetBuilder, SecondBuildOfTheRaceFailsAndStoresNothingMore) {
    db.race(Field(3));
    db.build(SheetDb::Args(U(u"簡易型")), messages);
    EXPECT_THROW(db.build(SheetDb::Args(U(u"簡易型")), messages), db::Error);
    // The count stays at 3 rather than 6, so the failed build left no runner rows behind.
    EXPECT_EQ(db.runnerRows(), 3);
}

TEST_F(SheetBuilder, RaceWithoutSummaryRowIsNotBuilt) {
    // No race is stored first. A missing summary row is reported through `built`, without an
    // exception, unlike the repeated build above.
    const SheetBuild b = db.build(SheetDb::Args(U(u"簡易型")), messages);
    EXPECT_FALSE(b.built);
    EXPECT_EQ(db.runnerRows(), 0);
}

}  // namespace
}  // namespace ta::output::testing
