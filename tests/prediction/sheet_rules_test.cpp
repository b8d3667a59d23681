// The rules of the race row and of the passes that complete the runner rows, and the pure
// texts of a runner row.

#include "output/print/sheet_rules.h"
#include "output/print/runner_texts.h"

#include <gtest/gtest.h>

namespace ta::output {
namespace {

QString U(const char16_t* s) {
    return QString::fromUtf16(s);
}

// Times are hours times 100 plus minutes: 1005 splits into 10 and 05. Minutes keep their leading
// zero while hours do not get one, and both 0 and null give no text.
TEST(StartTime, HoursColonMinutes) {
    EXPECT_EQ(StartTimeText(930), QStringLiteral("9:30"));
    EXPECT_EQ(StartTimeText(1530), QStringLiteral("15:30"));
    EXPECT_EQ(StartTimeText(1005), QStringLiteral("10:05"));
    EXPECT_FALSE(StartTimeText(0));
    EXPECT_FALSE(StartTimeText(QVariant()));
}

// The first flag decides alone when it is set, so the second makes no difference then. With the
// first unset, the second chooses between the odds heading and the memo heading.
TEST(Headings, ByTheRowsTheRaceHas) {
    EXPECT_EQ(SheetHeadings(true, false), SheetHeadings(true, true));
    EXPECT_TRUE(SheetHeadings(true, false).startsWith(U(u"調整 　   厩指 調指\r\n")));
    EXPECT_TRUE(SheetHeadings(true, false).endsWith(U(u"\r\n複率 　   厩舎評価")));
    EXPECT_EQ(SheetHeadings(false, true), U(u"調整\r\n単率 単ｵｯｽﾞ\r\n連率\r\n複率"));
    EXPECT_EQ(SheetHeadings(false, false), U(u"調整\r\n単率   メ　モ\r\n連率\r\n複率"));
}

TEST(BuyingSections, OrderTitlesAndSelection) {
    // Records which sections the function asks for, so the test can check that texts are not built
    // for sections that will not be printed.
    QStringList asked;
    auto textOf = [&](BuyingSection s) {
        asked << QString::number(static_cast<int>(s));
        return QStringLiteral("<%1>").arg(static_cast<int>(s));
    };
    EXPECT_EQ(
        BuyingSections(U(u"全て出力"), textOf),
        U(u"展  開予想<0>\r\n人  気予想<1>\r\nタイム予想<2>\r\n 穴     予想<3>\r\n本  紙予想<4>"));
    // The call for all sections has filled the list, so it is emptied before the single-section
    // check.
    asked.clear();
    EXPECT_EQ(BuyingSections(U(u"穴予想"), textOf), U(u" 穴     予想<3>"));
    EXPECT_EQ(asked, QStringList{"3"});
    EXPECT_EQ(BuyingSections(U(u"本紙予想"), textOf), U(u"本  紙予想<4>"));
    asked.clear();
    // A choice that names no section gives no value at all, rather than an empty text, and the
    // callback is not called.
    EXPECT_FALSE(BuyingSections(U(u"なし"), textOf));
    EXPECT_TRUE(asked.isEmpty());
}

TEST(RunningStyleQuarter, TenRunnersWithAStyle) {
    // A rank belongs to the first quarter whose limit it does not exceed. With ten runners the
    // limits are 2.5, 5 and 7.5, so rank 5 is still in quarter 2 and rank 8 is in quarter 4. Rank
    // 11, beyond the count, stays in 4.
    const int expected[] = {1, 1, 2, 2, 2, 3, 3, 4, 4, 4, 4};
    for (int rank = 1; rank <= 11; ++rank)
        EXPECT_EQ(RunningStyleQuarter(rank, 10), expected[rank - 1]) << rank;
    EXPECT_EQ(RunningStyleQuarter(1, 1), 4);  // 1/4 < 1, 1/2 < 1, 3/4 < 1
    // The limit itself counts as inside: a quarter of 4 is 1, so rank 1 is in quarter 1.
    EXPECT_EQ(RunningStyleQuarter(1, 4), 1);
}

TEST(MarksText, TwoLineAndOneLineForms) {
    // The second entry has a blank mark but rank 9, which shows that a rank is printed even
    // without a mark.
    MethodMarks m{{U(u"◎"), U(u"　"), U(u"▲"), U(u"○"), U(u"△")}, {1, 9, 3, 2, 4}};
    EXPECT_EQ(MarksText(m, true), U(u"◎　▲○△\r\n 0109030204"));
    EXPECT_EQ(MarksText(m, false), U(u"◎ 1　 9▲ 3○ 2△ 4"));
    // Two-digit ranks fill the space that pads one-digit ranks, so the columns of the one-line
    // form stay aligned.
    m.ranks = {12, 16, 10, 1, 2};
    EXPECT_EQ(MarksText(m, false), U(u"◎12　16▲10○ 1△ 2"));
}

TEST(StakeKey, Groups) {
    struct Case {
        int kind, condition, rank;
        StakeKey key;
        bool sought;
    };
    // Kinds 19 and 30 fall into group 18, conditions 8 and 16 move up or down to 9 and 15, and
    // ranks from 5 on share group 4. Kind 11 with class 703 is the one combination here that has
    // no stake row to look for, while kind 11 with class 15 does.
    const Case cases[] = {
        {12, 703, 1, {12, 703, 1}, true},  {19, 8, 3, {18, 9, 3}, true},
        {30, 5, 6, {18, 5, 4}, true},      {13, 999, 4, {13, 999, 4}, true},
        {14, 16, 2, {14, 15, 2}, true},    {11, 701, 2, {11, 703, 2}, false},
        {11, 702, 5, {11, 703, 4}, false}, {11, 16, 1, {11, 15, 1}, true},
    };
    for (const Case& c : cases) {
        const StakeKey k = StakeKeyFor(c.kind, c.condition, c.rank);
        EXPECT_EQ(k.raceKindGroup, c.key.raceKindGroup);
        EXPECT_EQ(k.classGroup, c.key.classGroup);
        EXPECT_EQ(k.rankGroup, c.key.rankGroup);
        EXPECT_EQ(HasStakeRow(k), c.sought);
    }
}

// The single value is 210 divided by the win rate, and the range starts at 180 divided by it: a
// rate of 20 gives 9.0 and 10.5. A rate of zero cannot be divided by and gives 999.9.
TEST(BreakEven, CasesOfRateSystemKindAndStakeRow) {
    struct Case {
        float w;
        int systemKind;
        std::optional<StakeRow> row;
        int flowRank;
        std::optional<int32_t> stake;
        const char16_t* text;
    };
    // A stake needs a nonzero rate, system kind 1 and a usable row. Flow rank 6 or a first row
    // value of 999 gives none, and the text then falls back to the single value. The expected
    // stakes fit rate times factor times 100: 20 × 2 × 100 is 4000. An absent stake differs from
    // the stake of 0 expected for the rate 0.05.
    const Case cases[] = {
        {0, 1, StakeRow{1, 2}, 1, std::nullopt, u"999.9"},
        {0, 0, std::nullopt, 1, std::nullopt, u"999.9"},
        {20, 1, StakeRow{1, 2}, 3, 4000, u"9.0-10.5"},
        {20, 1, StakeRow{1, 2}, 6, std::nullopt, u"10.5"},
        {20, 1, StakeRow{999, 2}, 1, std::nullopt, u"10.5"},
        {20, 1, std::nullopt, 1, std::nullopt, u"10.5"},  // no stake row: the single value
        {20, 0, std::nullopt, 1, std::nullopt, u"10.5"},
        {3, 0, std::nullopt, 1, std::nullopt, u"70.0"},
        {0.05f, 1, StakeRow{1, 2}, 1, 0, u"3600.0-4200.0"},  // beyond 16 bits, no wrap
        {50, 1, StakeRow{1, 700}, 2, 3500000, u"3.6-4.2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        const StakeAndBreakEven r = BreakEvenAndStake(c.w, c.systemKind, c.row, c.flowRank);
        EXPECT_EQ(r.stake, c.stake);
        EXPECT_EQ(r.breakEven, U(c.text));
    }
}

TEST(RateText, TwoIntegerDigitsOneDecimal) {
    EXPECT_EQ(RateText(5.2f), QStringLiteral("05.2"));
    EXPECT_EQ(RateText(0), QStringLiteral("00.0"));
    // As a float, 33.35 is stored slightly below its decimal value, so formatting the exact stored
    // value would give 33.3. The expected 33.4 pins rounding by the decimal value.
    EXPECT_EQ(RateText(33.35f), QStringLiteral("33.4"));
}

TEST(IndexText, TenthsRoundHalfToEven) {
    struct Case {
        int32_t v;
        const char* text;
    };
    // Values are hundredths: 5235 is 523.5 tenths and goes to the even 524, while 5245 is 524.5
    // tenths and also goes to 524. The sign comes in front of the two padded digits.
    const Case cases[] = {{5234, "52.3"}, {5235, "52.4"},   {5245, "52.4"}, {523, "05.2"},
                          {0, "00.0"},    {10000, "100.0"}, {-525, "-05.2"}};
    for (const Case& c : cases) EXPECT_EQ(IndexText(c.v), QString::fromUtf8(c.text)) << c.v;
}

TEST(IndexChoice, FieldsInTableOrder) {
    // The choice shown to the user often differs from the stored field name: 総合指数 reads 本紙指数 and
    // タイム指数 reads 調整指数.
    EXPECT_EQ(IndexFieldOfChoice(U(u"総合指数")), U(u"本紙指数"));
    EXPECT_EQ(IndexFieldOfChoice(U(u"展開指数")), U(u"展開指数"));
    EXPECT_EQ(IndexFieldOfChoice(U(u"人気指数")), U(u"人気指数"));
    EXPECT_EQ(IndexFieldOfChoice(U(u"穴係数")), U(u"穴指数"));
    EXPECT_EQ(IndexFieldOfChoice(U(u"タイム指数")), U(u"調整指数"));
    // A field name is not accepted as a choice, even though the field exists.
    EXPECT_FALSE(IndexFieldOfChoice(U(u"本紙指数")));
}

TEST(Layoff, MonthsAndNotesByFormat) {
    // Months are days divided by 30, rounded half to even: 85 days are 2.83 months and give 3,
    // while both 3.5 and 4.5 give 4.
    EXPECT_EQ(LayoffMonths(85), 3);
    EXPECT_EQ(LayoffMonths(105), 4);  // 3.5
    EXPECT_EQ(LayoffMonths(135), 4);  // 4.5
    EXPECT_EQ(LayoffMonths(365), 12);
    EXPECT_EQ(LayoffNote(kFormatSimple, 3), U(u"   3ｹ月休養"));
    EXPECT_EQ(LayoffNote(kFormatStandard, 3), U(u"　\r\n　　　　　 3ｹ月休養"));
    EXPECT_EQ(LayoffNote(kFormatIndexStandard, 12), U(u"　\r\n　 12ｹ月休"));
    EXPECT_EQ(LayoffNote(kFormatIndexSimple, 4), U(u"4ｹ月休"));
    EXPECT_EQ(LayoffNote(kFormatSimpleSys, 4), U(u"4ｹ月休"));
    // An unknown format gives an empty note, not a fallback to one of the known forms.
    EXPECT_EQ(LayoffNote(U(u"その他"), 4), QString());
}

TEST(RunnerNames, DisplayNameAndJockey) {
    EXPECT_EQ(RunnerDisplayName(U(u"サクラバクシンオ"), 0), U(u"サクラバクシンオ"));
    // Nine characters turn narrow with 12 as second argument but stay wide with 3, whereas ten
    // turn narrow even with 0.
    EXPECT_EQ(RunnerDisplayName(U(u"アイウエオカキクケ"), 12), U(u"ｱｲｳｴｵｶｷｸｹ"));
    EXPECT_EQ(RunnerDisplayName(U(u"アイウエオカキクケ"), 3), U(u"アイウエオカキクケ"));
    EXPECT_EQ(RunnerDisplayName(U(u"アイウエオカキクケコ"), 0), U(u"ｱｲｳｴｵｶｷｸｹｺ"));
    // Voiced kana take two narrow characters: cut to 16 after narrowing.
    EXPECT_EQ(RunnerDisplayName(U(u"ガギグゲゴザジズゼゾ"), 0), U(u"ｶﾞｷﾞｸﾞｹﾞｺﾞｻﾞｼﾞｽﾞ"));
    EXPECT_EQ(JockeyText(U(u"武豊"), 0), U(u"武豊"));
    // Names are cut after six characters.
    EXPECT_EQ(JockeyText(U(u"アイウエオカキ"), 0), U(u"アイウエオカ"));
    EXPECT_EQ(JockeyText(U(u"武豊"), 1), U(u"武豊(↑)"));
    EXPECT_EQ(JockeyText(U(u"武豊"), 2), U(u"武豊(↓)"));
    EXPECT_EQ(JockeyText(U(u"武豊"), 3), U(u"武豊(→)"));
}

TEST(JrdbTexts, CodesInAndOutOfTheirTables) {
    // One-letter grades are padded in front to two characters, so they line up with AA. Codes
    // outside the table give no value.
    EXPECT_EQ(RiseText(3), U(u" B"));
    EXPECT_EQ(RiseText(1), U(u"AA"));
    EXPECT_FALSE(RiseText(6));
    EXPECT_EQ(DistanceAptitudeText(4), U(u"哩"));
    EXPECT_FALSE(DistanceAptitudeText(0));
    EXPECT_EQ(TrainingArrowCodeText(4), U(u"やや下降気味"));
    EXPECT_FALSE(TrainingArrowCodeText(QVariant()));
    EXPECT_EQ(StableRatingText(1).toString(), U(u"超強気"));
    // Unlike the other tables here, an unknown stable rating falls back to its number as text, and
    // null stays null.
    EXPECT_EQ(StableRatingText(7).toString(), U(u"7"));
    EXPECT_TRUE(StableRatingText(QVariant()).isNull());
    EXPECT_EQ(StoredText(QVariant(12.5f)).toString(), U(u"12.5"));
    EXPECT_EQ(StoredText(QVariant(3.0)).toString(), U(u"3"));
    EXPECT_EQ(StoredText(QVariant(-4)).toString(), U(u"-4"));
}

TEST(PastRunIndices, SourcesAndTheAddedTimeCountedOnce) {
    analysis::RunnerHistorySet h;
    // Time indices are in hundredths and come out as whole numbers, so 5678 gives 56. The record
    // index is already whole and passes unchanged, and a run left unset gives 0.
    h.RunTimeIndex[1] = 5678;
    h.RunTimeIndex[2] = -150;
    h.RunRecordIndex[1] = 61;
    // No added-time rows are read without the flag.
    const auto own = PastRunIndices(h, true, false, false);
    EXPECT_EQ(own[1], 56);
    EXPECT_EQ(own[2], -2);  // Int takes the next whole number below
    EXPECT_EQ(own[3], 0);
    EXPECT_EQ(PastRunIndices(h, false, false, false)[1], 61);
    // The loader added it already: the flag does not add it a second time.
    EXPECT_EQ(PastRunIndices(h, true, true, true)[1], 56);
}

}  // namespace
}  // namespace ta::output
