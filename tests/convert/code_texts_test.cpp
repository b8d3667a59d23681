/*
 * Checks the conversions from stored codes to display texts, points and colours against tables of
 * inputs and expected results. Most tests hand a conversion and its table to expectTexts, which
 * compares them one by one. The tables concentrate on the edges: the last value of a band and the
 * first of the next, codes outside the known range, and null. Where a conversion can report an
 * error, a scripted message object records what it would have shown.
 */
#include "core/convert/code_texts.h"
#include "core/convert/bracket_colors.h"
#include "platform/text/text.h"
#include "platform/ui/scripted_messages.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace ta::core {
namespace {

// The view does not own its text, so it must point at something that outlives the case, as the
// string literals here do.
struct TextCase {
    QVariant code;
    QStringView text;
};

// A mismatch does not stop the loop, so one run reports the wrong codes together. The name and
// code identify the entry; a null code prints as an empty text.
void expectTexts(const std::function<QString(const QVariant&)>& f,
                 const std::vector<TextCase>& cases, const char* name) {
    for (const auto& c : cases) {
        EXPECT_EQ(f(c.code), c.text.toString())
            << name << " of " << c.code.toString().toStdString();
    }
}

TEST(CodeTexts, EqualityTablesAndTheirOtherwise) {
    const QVariant null;
    // Codes just outside the table and null fall to the otherwise branch, which is empty here but
    // is a text of its own in some conversions below.
    expectTexts(TrainingArrowText,
                {{1, u"一変"}, {5, u"下降気味"}, {0, u""}, {6, u""}, {null, u""}},
                "TrainingArrowText");
    expectTexts(CornerPositionText, {{1, u"最内"}, {5, u"大外"}, {6, u""}, {null, u""}},
                "CornerPositionText");
    expectTexts(
        PredictionMarkText,
        {{0, u""}, {1, u"◎"}, {2, u"○"}, {3, u"▲"}, {4, u"△"}, {5, u"×"}, {6, u""}, {null, u""}},
        "PredictionMarkText");
    expectTexts(JrdbAptitudeMarkText, {{1, u"◎"}, {2, u"○"}, {3, u"△"}, {4, u""}},
                "JrdbAptitudeMarkText");
    expectTexts(ProgressLapText, {{1, u"逆"}, {2, u"１週"}, {3, u"逆１週"}, {4, u"２週"}, {0, u""}},
                "ProgressLapText");
    // Code 0 has a text here, so null must not be read as 0: it gives an empty text and not スタンド前.
    expectTexts(ProgressPointText,
                {{0, u"スタンド前"},
                 {5, u"ﾀｽｷ"},
                 {6, u"ﾊﾞﾝｹｯﾄ"},
                 {13, u"大いけ垣"},
                 {14, u""},
                 {null, u""}},
                "ProgressPointText");
    // Only 1 means Ｂ. The otherwise text is ﾅｼ, and null gets it too, unlike the conversions that
    // answer null with nothing.
    expectTexts(BlinkerText, {{1, u"Ｂ"}, {0, u"ﾅｼ"}, {2, u"ﾅｼ"}, {null, u"ﾅｼ"}}, "BlinkerText");
    expectTexts(AptitudeMarkText, {{0, u"？"}, {4, u"×"}, {5, u""}}, "AptitudeMarkText");
    // The last style also takes larger codes: 4 and 7 both give 追, while 0 has its own question
    // mark.
    expectTexts(RunningStyleText, {{0, u"？"}, {1, u"逃"}, {3, u"差"}, {4, u"追"}, {7, u"追"}},
                "RunningStyleText");
    expectTexts(PaceTextFromCode, {{1, u"Ｈペース"}, {3, u"Ｓペース"}, {0, u""}},
                "PaceTextFromCode");
    // Two outcomes only: whatever is not 1 counts as アラブ, including 0.
    expectTexts(BreedText, {{1, u"サラ"}, {0, u"アラブ"}, {2, u"アラブ"}}, "BreedText");
    // Codes arrive as bytes, texts of digits and doubles as well as plain integers.
    expectTexts(PredictionMarkText,
                {{QVariant::fromValue<uint8_t>(2), u"○"}, {QStringLiteral("3"), u"▲"}, {4.0, u"△"}},
                "PredictionMarkText of field values");
}

TEST(CodeTexts, HalfWidthAndFullWidthFormsKeepTheirBytes) {
    // Lengths are counted in code page 932, where a half-width character takes one byte and a
    // full-width one two. The voiced mark in ﾊﾞ is a character of its own, so the word has six
    // bytes.
    EXPECT_EQ(text::cp932Length(ProgressPointText(6)), 6);     // ﾊﾞﾝｹｯﾄ: six half-width
    EXPECT_EQ(text::cp932Length(ProgressLapText(2)), 4);       // １週
    EXPECT_EQ(text::cp932Length(BlinkerText(0)), 2);           // ﾅｼ
    // Compared by code point, because a letter x or another cross would look the same on screen.
    EXPECT_EQ(PredictionMarkText(5), QString(QChar(0x00D7)));  // the multiplication sign
}

TEST(RunningStyleCodeFromText, KnowsTheFourStyles) {
    EXPECT_EQ(RunningStyleCodeFromText(u"逃"), 1);
    EXPECT_EQ(RunningStyleCodeFromText(u"先"), 2);
    EXPECT_EQ(RunningStyleCodeFromText(u"差"), 3);
    EXPECT_EQ(RunningStyleCodeFromText(u"追"), 4);
    EXPECT_EQ(RunningStyleCodeFromText(u""), 0);
    // The whole text has to match: 逃げ begins with a known style but still gives 0.
    EXPECT_EQ(RunningStyleCodeFromText(u"逃げ"), 0);
}

// Three conditions must hold together: a date from 19950513 on, a turf track (10 and 22 pass, 23
// does not) and a course from 1 to 6. If one fails, the text is empty.
TEST(CourseUsageText, TurfFromMay1995Only) {
    struct Case {
        int32_t date;
        QVariant track;
        QVariant course;
        QStringView text;
    };
    // Dates are year, month and day in one number, so comparing numbers compares days: 19950512 is
    // the last day without a text. Courses 5 and 6 are A1 and A2, not a continuation after D.
    const std::vector<Case> cases = {
        {19950512, 10, 1, u""},          {19950512, 22, 6, u""},
        {19950513, 22, 6, u"A2ｺｰｽ使用"}, {19950513, 10, 1, u"Aｺｰｽ使用"},
        {20000101, 10, 2, u"Bｺｰｽ使用"},  {20000101, 10, 3, u"Cｺｰｽ使用"},
        {20000101, 10, 4, u"Dｺｰｽ使用"},  {20000101, 10, 5, u"A1ｺｰｽ使用"},
        {19950513, 23, 1, u""},          {19950513, 51, 1, u""},
        {19950513, 22, 0, u""},          {19950513, 22, 7, u""},
        {19950513, QVariant(), 1, u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CourseUsageText(c.date, c.track, c.course), c.text.toString())
            << c.date << " " << c.track.toInt() << " " << c.course.toInt();
    }
}

// Zero is singled out as empty, but other values up to 22 are turf, even -3. 23 to 29 are dirt,
// and from 30 on it is jumps. Null matches none of the earlier ranges and so ends in the last one,
// not in the empty text.
TEST(SurfaceText, ByTrackCode) {
    expectTexts(SurfaceText,
                {{0, u""},
                 {10, u"芝"},
                 {22, u"芝"},
                 {-3, u"芝"},
                 {23, u"ダート"},
                 {29, u"ダート"},
                 {30, u"障害"},
                 {51, u"障害"},
                 {QVariant(), u"障害"}},
                "SurfaceText");
}

// The limits 30, 40 and 60 are inclusive, so 30.5 already belongs to the next band. The last limit
// works the other way: 69.9 is still Ｓペース and 70 starts 超Ｓペース. 255 stands apart as unknown,
// although it is above 70.
TEST(PaceBands, BoundariesBelongToTheFasterBand) {
    expectTexts(PaceText,
                {{0, u"超Ｈペース"},
                 {30, u"超Ｈペース"},
                 {30.5, u"Ｈペース"},
                 {31, u"Ｈペース"},
                 {40, u"Ｈペース"},
                 {41, u"Ｍペース"},
                 {60, u"Ｍペース"},
                 {61, u"Ｓペース"},
                 {60.5, u"Ｓペース"},
                 {69, u"Ｓペース"},
                 {69.9f, u"Ｓペース"},
                 {70, u"超Ｓペース"},
                 {100, u"超Ｓペース"},
                 {255, u"不明"}},
                "PaceText");
    // The letters drop the distinction of the extreme bands: 30 and 40 are both H, 61 and 70 both
    // S.
    expectTexts(
        PaceLetter,
        {{30, u"H"}, {40, u"H"}, {41, u"M"}, {60, u"M"}, {61, u"S"}, {70, u"S"}, {255, u"?"}},
        "PaceLetter");
}

// Points fall by 25 per band, but the limits change sides on the way down. From 1500 up the lower
// limit belongs to the band (1500 gives 400, 1499 gives 375); from 1250 down the upper limit does
// (1251 gives 375, 1250 gives 350). Moving a limit by one changes the points.
TEST(JockeyPointsFromWinRate, BandsWithTheirInclusiveAndExclusiveLimits) {
    struct Case {
        int rate;
        int points;
    };
    // The last two entries are special codes and not rates: -1 gives 0 points and -2 gives 200,
    // less than the 250 of a true rate of 0.
    const Case cases[] = {
        {10000, 500}, {2500, 500}, {2499, 475}, {2250, 475}, {2249, 450}, {2000, 450},
        {1999, 425},  {1750, 425}, {1749, 400}, {1500, 400}, {1499, 375}, {1251, 375},
        {1250, 350},  {1001, 350}, {1000, 325}, {751, 325},  {750, 300},  {501, 300},
        {500, 275},   {251, 275},  {250, 250},  {0, 250},    {-1, 0},     {-2, 200},
    };
    ui::ScriptedMessages messages;
    for (const auto& c : cases) {
        EXPECT_EQ(JockeyPointsFromWinRate(c.rate, messages), c.points) << c.rate;
    }
    // One message object serves the whole loop, so this proves that none of the listed rates
    // raised a message, the two negative ones included.
    EXPECT_TRUE(messages.shown().empty());
}

TEST(JockeyPointsFromWinRate, AnotherNegativeRateSaysErr) {
    ui::ScriptedMessages messages;
    // The result is 0, the same as for -1, so only the message tells the two apart.
    EXPECT_EQ(JockeyPointsFromWinRate(-3, messages), 0);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("err")});
}

// The sign stands directly before the digits and blanks fill the left side to three characters: 5
// becomes " +5" and 10 becomes "+10". Zero carries no sign, and 100 grows to four characters
// instead of being cut. Digit texts are read as numbers, while null and "x" give an empty text.
TEST(WeightChangeText, HasTheFormOfTheStoredField) {
    expectTexts(WeightChangeText,
                {{0, u"  0"},
                 {5, u" +5"},
                 {9, u" +9"},
                 {10, u"+10"},
                 {12, u"+12"},
                 {100, u"+100"},
                 {-1, u" -1"},
                 {-5, u" -5"},
                 {-9, u" -9"},
                 {-10, u"-10"},
                 {-100, u"-100"},
                 {QStringLiteral("-12"), u"-12"},
                 {QStringLiteral(" 7"), u" +7"},
                 {QVariant(), u""},
                 {QStringLiteral("x"), u""}},
                "WeightChangeText");
}

TEST(TrimOrEmpty, TrimsHalfWidthBlanksOnly) {
    expectTexts(TrimOrEmpty,
                {{QVariant(), u""},
                 {QStringLiteral("  ab "), u"ab"},
                 {QStringLiteral(u"　馬　"), u"　馬　"},
                 {QStringLiteral(u" 　x "), u"　x"},
                 {12, u"12"}},
                "TrimOrEmpty");
}

TEST(FullWidthOnly, KeepsTwoByteCharactersInOrder) {
    // The blank, the brackets, the half-width ｱｷ and the digit 1 drop out, and what remains closes
    // up in its old order. The numeral Ⅰ is one two-byte character and stays.
    EXPECT_EQ(FullWidthOnly(u"ＧⅠ 天皇賞(ｱｷ)秋Ａ1"), QStringLiteral(u"ＧⅠ天皇賞秋Ａ"));
    EXPECT_EQ(FullWidthOnly(u"abc ｶﾞ"), QString());
    EXPECT_EQ(FullWidthOnly(u""), QString());
}

// Known codes lie in 1 to 10 and 30 to 61; the values beside those ranges give a single blank and
// not an empty text, as does null. Names repeat (7, 48 and 61 are all 名), so a name cannot be
// turned back into a code.
TEST(VenueShortName, CentralAndLocalCourses) {
    expectTexts(VenueShortName,
                {{1, u"札"},
                 {2, u"函"},
                 {5, u"東"},
                 {7, u"名"},
                 {9, u"阪"},
                 {10, u"小"},
                 {30, u"門"},
                 {44, u"大"},
                 {48, u"名"},
                 {57, u"津"},
                 {58, u"札"},
                 {59, u"函"},
                 {60, u"新"},
                 {61, u"名"},
                 {0, u" "},
                 {11, u" "},
                 {29, u" "},
                 {62, u" "},
                 {QVariant(), u" "}},
                "VenueShortName");
}

// 1 to 20 have an enclosed character and 21 to 24 fall back to plain digits. Outside that range
// the result is a full-width blank followed by a half-width one.
TEST(CircledNumber, EnclosedUpToTwentyThenDigitsThenBlanks) {
    expectTexts(CircledNumber,
                {{1, u"①"},
                 {10, u"⑩"},
                 {20, u"⑳"},
                 {21, u"21"},
                 {24, u"24"},
                 {0, u"　 "},
                 {25, u"　 "},
                 {-1, u"　 "},
                 {QVariant(), u"　 "}},
                "CircledNumber");
    // The filler is 2 + 1 = 3 bytes, whereas an enclosed number is only 2, so the results do not
    // share one width.
    EXPECT_EQ(text::cp932Length(CircledNumber(25)), 3);
    EXPECT_EQ(text::cp932Length(CircledNumber(20)), 2);
}

TEST(BracketColors, EightBracketsAndNothingElse) {
    const CellColor button{true, 0, 0, 0};
    const CellColor white{false, 255, 255, 255};
    struct Case {
        int bracket;
        CellColor back;
        CellColor fore;
    };
    // Bracket 2 is bracket 1 with its two colours swapped. White text goes with 2, 4 and 6 only;
    // the others use the button colour.
    const Case cases[] = {
        {1, white, button},
        {2, button, white},
        {3, {false, 255, 0, 0}, button},
        {4, {false, 0, 0, 255}, white},
        {5, {false, 255, 255, 0}, button},
        {6, {false, 0, 128, 0}, white},
        {7, {false, 255, 128, 0}, button},
        {8, {false, 255, 0, 255}, button},
    };
    for (const auto& c : cases) {
        const auto colors = BracketColorsFromNumber(c.bracket);
        // Asserted because the checks below dereference the result, which is empty for an unknown
        // bracket.
        ASSERT_TRUE(colors) << c.bracket;
        EXPECT_EQ(colors->back, c.back) << c.bracket;
        EXPECT_EQ(colors->fore, c.fore) << c.bracket;
    }
    // 0 and 9 are the direct neighbours of the valid range and must give no colours at all, so the
    // caller can keep its own.
    EXPECT_FALSE(BracketColorsFromNumber(0));
    EXPECT_FALSE(BracketColorsFromNumber(9));
}

}  // namespace
}  // namespace ta::core
