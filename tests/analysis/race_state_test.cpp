/*
 * Checks the race flags, the rule for showing results, the delete question and the fitting of text
 * to a width. The flag and result checks include Null values as well as numbers. The text cases
 * run as one table through a single parameterised test, where each row names itself in the failure
 * message.
 */
#include "analysis/race_state.h"

#include <gtest/gtest.h>

namespace ta::analysis {
namespace {

TEST(IsAnalysedFlag, EveryFlagValue) {
    for (int flag : {1, 2, 3, 4, 5, 6, 99, 155}) EXPECT_TRUE(IsAnalysedFlag(flag)) << flag;
    // 55 and 255 count as not analysed just as 0 does, so a test for non-zero would be wrong.
    for (int flag : {0, 55, 255}) EXPECT_FALSE(IsAnalysedFlag(flag)) << flag;
    EXPECT_FALSE(IsAnalysedFlag(QVariant()));
}

TEST(ResultsShowable, PayoutsSummaryAndVenue) {
    EXPECT_FALSE(ResultsShowable(0, 5, false));
    // Venues 10 and 11 lie on the two sides of the border between central and local.
    EXPECT_FALSE(ResultsShowable(0, 10, true)) << "no payouts, central";
    EXPECT_TRUE(ResultsShowable(0, 11, false)) << "local without payouts";
    // A Null payout behaves like 0: venue 11 passes without a summary, and venue 5 fails even with
    // one.
    EXPECT_TRUE(ResultsShowable(QVariant(), 11, false));
    EXPECT_FALSE(ResultsShowable(QVariant(), 5, true));
    EXPECT_FALSE(ResultsShowable(250, 5, false)) << "payouts without summary";
    EXPECT_TRUE(ResultsShowable(250, 5, true));
    EXPECT_FALSE(ResultsShowable(250, 12, false)) << "local with payouts needs the summary";
    EXPECT_TRUE(ResultsShowable(250, 12, true));
}

TEST(DeleteRaceQuestion, DateVenueAndRace) {
    // The text starts with a blank, and the date is written as its plain eight digits.
    EXPECT_EQ(DeleteRaceQuestion(20240107, QStringLiteral("中山"), 11),
              QStringLiteral(" 20240107 中山 11ﾚｰｽのﾃﾞｰﾀを削除してよろしいですか？"));
}

struct FitCase {
    const char* what;
    int mode;
    const char* text;
    // Width counts a kanji as two and an ASCII letter or half-width katakana as one, so it is not
    // the number of characters.
    int width;
    // 1 puts the text on the left with blanks after it; other values put the blanks in front.
    int alignment;
    const char* expected;
};

class FitText : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitText, ExactlyTheWidth) {
    const FitCase& c = GetParam();
    EXPECT_EQ(FitTextWidth(c.mode, QString::fromUtf8(c.text), c.width, c.alignment),
              QString::fromUtf8(c.expected))
        << c.what;
}

// A two-byte character is never split. In 東京競馬 at width 5, two characters take 4 and the third
// would need 6, so it is dropped and one blank fills the place, behind the text for alignment 1
// and in front for 2. Modes 0 and 2 return the text whole even when it is wider than asked.
INSTANTIATE_TEST_SUITE_P(
    Cases, FitText,
    ::testing::Values(FitCase{"padded on the right", 1, "abc", 6, 1, "abc   "},
                      FitCase{"padded on the left", 1, "abc", 6, 2, "   abc"},
                      FitCase{"any other alignment is right", 1, "abc", 5, 0, "  abc"},
                      FitCase{"exactly the width", 1, "abcdef", 6, 1, "abcdef"},
                      FitCase{"two-byte exactly the width", 1, "競馬", 4, 2, "競馬"},
                      FitCase{"ASCII cut", 1, "abcdef", 4, 1, "abcd"},
                      FitCase{"ASCII cut, right", 1, "abcdef", 4, 2, "abcd"},
                      FitCase{"two-byte at the cut, left", 1, "東京競馬", 5, 1, "東京 "},
                      FitCase{"two-byte at the cut, right", 1, "東京競馬", 5, 2, " 東京"},
                      FitCase{"two-byte on the edge", 1, "東京競馬", 4, 1, "東京"},
                      FitCase{"mixed at the cut", 1, "a競b", 2, 1, "a "},
                      FitCase{"mixed at the cut, right", 1, "a競b", 2, 2, " a"},
                      FitCase{"mixed on the edge", 1, "a競b", 3, 2, "a競"},
                      FitCase{"two-byte padded", 1, "競", 5, 2, "   競"},
                      FitCase{"half-width katakana take one byte", 1, "ｱｲｳｴｵ", 3, 1, "ｱｲｳ"},
                      FitCase{"full-width blank takes two", 1, "　", 3, 1, "　 "},
                      FitCase{"index figures", 1, "62.5", 5, 2, " 62.5"},
                      FitCase{"empty text", 1, "", 3, 1, "   "},
                      FitCase{"width 0", 1, "abc", 0, 1, ""},
                      FitCase{"width 1 before a two-byte character", 1, "競", 1, 1, " "},
                      FitCase{"mode 0 leaves it", 0, "a very long text indeed", 3, 1,
                              "a very long text indeed"},
                      FitCase{"mode 2 leaves it", 2, "東京競馬", 3, 2, "東京競馬"}));

}  // namespace
}  // namespace ta::analysis
