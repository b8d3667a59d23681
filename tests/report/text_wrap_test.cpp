/*
 * Checks how report text becomes printed lines: breaking it per character, counting the lines that
 * a height shows, cutting it to one line, fitting it to a box, and turning a stored value into
 * text. Apart from the cut, each check is a table of structs that a parameterised test runs
 * through one body. Widths and heights are in twips and go through CellMeasure with the same 9 pt
 * font, so expected breaks can be worked out by adding up character widths.
 */
#include "platform/report/text_wrap.h"

#include <gtest/gtest.h>

#include "platform/report/report_feed.h"

using namespace ta::report;

namespace {

// A half-width character takes 90 twips, so a width of 360 holds four of them or two full-width
// ones.
const FontSpec k9pt{QStringLiteral("ＭＳ Ｐゴシック"), 9, false};  // 180 twips an em

struct WrapCase {
    const char* name;
    QString text;
    double width;
    QStringList expected;
};

class WrapCases : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapCases, BreaksPerCharacter) {
    const WrapCase& c = GetParam();
    EXPECT_EQ(WrapPerCharacter(c.text, c.width, k9pt, CellMeasure()), c.expected) << c.name;
}

// A line takes characters while their sum stays within the width. In the mixed case 90 + 180 + 90
// fills 360 exactly, so ﾋﾞ, two half-width characters, starts the next line. A character wider
// than the box still gets a line of its own, so no text is lost.
INSTANTIATE_TEST_SUITE_P(
    Report, WrapCases,
    ::testing::Values(
        WrapCase{"empty text has no lines", QString(), 500, {}},
        WrapCase{"half-width pairs", QStringLiteral("ABCD"), 180, {"AB", "CD"}},
        WrapCase{"exact fit stays on one line", QStringLiteral("ABCD"), 360, {"ABCD"}},
        WrapCase{"full-width breaks anywhere", QStringLiteral("あいう"), 360, {"あい", "う"}},
        WrapCase{"box narrower than a character", QStringLiteral("あい"), 100, {"あ", "い"}},
        WrapCase{"half-width katakana is half an em", QStringLiteral("ｱｲｳ"), 180, {"ｱｲ", "ｳ"}},
        WrapCase{"mixed widths", QStringLiteral("1着ｸﾋﾞ"), 360, {"1着ｸ", "ﾋﾞ"}},
        WrapCase{"CR LF, LF and CR end lines",
                 QStringLiteral("A\r\nB\nC\rD"),
                 900,
                 {"A", "B", "C", "D"}},
        WrapCase{
            "an empty line in between is kept", QStringLiteral("A\r\n\r\nB"), 900, {"A", "", "B"}},
        WrapCase{"LF then CR are two line ends", QStringLiteral("A\n\rB"), 900, {"A", "", "B"}},
        WrapCase{
            "CR then CR LF are two line ends", QStringLiteral("A\r\r\nB"), 900, {"A", "", "B"}},
        WrapCase{
            "a line end at the end leaves an empty line", QStringLiteral("A\r\n"), 900, {"A", ""}},
        WrapCase{"surrogate pair is one character",
                 QStringLiteral("\U00020BB7\U00020BB7"),
                 180,
                 {"\U00020BB7", "\U00020BB7"}}));

struct ShownCase {
    int lines;
    double lineTwips, height;
    int expected;
};

class ShownCases : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownCases, KeepsLinesMostlyInside) {
    const ShownCase& c = GetParam();
    EXPECT_EQ(LinesShown(c.lines, c.lineTwips, c.height), c.expected)
        << c.lines << " lines of " << c.lineTwips << " in " << c.height;
}

// A line counts once half of it lies inside the height: 270 / 180 is 1.5 and shows two lines, 269
// shows one, and 80 of 180 shows none. The count never exceeds the lines there are, so 0 lines in
// 500 give 0.
INSTANTIATE_TEST_SUITE_P(Report, ShownCases,
                         ::testing::Values(ShownCase{3, 180, 180, 1}, ShownCase{3, 180, 270, 2},
                                           ShownCase{3, 180, 269, 1}, ShownCase{0, 180, 500, 0},
                                           ShownCase{5, 195, 180, 1}, ShownCase{2, 180, 80, 0},
                                           ShownCase{4, 180, 650, 4}));

TEST(CutToWidth, KeepsTheFirstLineUpToTheEdge) {
    EXPECT_EQ(CutToWidth(QStringLiteral("ABCDE\r\nF"), 270, k9pt, CellMeasure()), "ABC");
    EXPECT_EQ(CutToWidth(QStringLiteral("AB\r\nCD"), 900, k9pt, CellMeasure()), "AB");
    // Unlike wrapping, cutting drops a character that does not fit, even when nothing is left.
    EXPECT_EQ(CutToWidth(QStringLiteral("あ"), 100, k9pt, CellMeasure()), "");
    EXPECT_EQ(CutToWidth(QStringLiteral("AB\nCD"), 900, k9pt, CellMeasure()), "AB");
    EXPECT_EQ(CutToWidth(QStringLiteral("\rAB"), 900, k9pt, CellMeasure()), "");
    EXPECT_EQ(CutToWidth(QStringLiteral("ABC"), 900, k9pt, CellMeasure()), "ABC");
}

// `box` is width by height; `scales` holds one horizontal factor per line, 1 meaning unscaled.
struct FitCase {
    const char* name;
    QString text;
    QSizeF box;
    QStringList lines;
    std::vector<double> scales;
};

class FitCases : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitCases, KeepsParagraphsOnTheirLines) {
    const FitCase& c = GetParam();
    const FittedLines fitted = FitToBox(c.text, c.box, k9pt, CellMeasure());
    EXPECT_EQ(fitted.lines, c.lines) << c.name;
    // The sizes must match before the loop indexes both vectors, so this stops the test.
    ASSERT_EQ(fitted.scales.size(), c.scales.size()) << c.name;
    for (size_t i = 0; i < c.scales.size(); ++i)
        EXPECT_NEAR(fitted.scales[i], c.scales[i], 1e-6) << c.name << " line " << i;
}

// In the "push the next out" case CDEF would wrap at 300 into a third line, 540 twips in a box of
// 400, so it stays on its line at 300 / 360. ABCDEF alone wraps to two lines, 360 twips, and keeps
// scale 1. The downward case needs 720 twips in 650, but 110 of the last line's 180 are inside, so
// it counts as shown.
INSTANTIATE_TEST_SUITE_P(
    Report, FitCases,
    ::testing::Values(
        FitCase{"text that fits prints as drawn", "ABCD", {360, 180}, {"ABCD"}, {1}},
        FitCase{"one-line box narrows the line", "ABCD", {300, 180}, {"ABCD"}, {300.0 / 360}},
        FitCase{"narrowed down to the floor, then cut",
                "ABCDEFGHIJ",
                {450, 180},
                {"ABCDEFGH"},
                {kNarrowestScale}},
        FitCase{"a wrapping paragraph would push the next out of the box",
                "AB\r\nCDEF",
                {300, 400},
                {"AB", "CDEF"},
                {1, 300.0 / 360}},
        FitCase{"a wrapping paragraph would print below the box",
                "ＡＢ\r\n 0102030405",
                {900, 420},
                {"ＡＢ", " 0102030405"},
                {1, 900.0 / 990}},
        FitCase{"wrapped lines inside the box stay wrapped",
                "ABCDEF",
                {300, 400},
                {"ABC", "DEF"},
                {1, 1}},
        FitCase{"narrow tall box prints downwards",
                "調教師名",
                {200, 650},
                {"調", "教", "師", "名"},
                {1, 1, 1, 1}},
        FitCase{"empty text has no lines", "", {300, 180}, {}, {}}));

struct ValueCase {
    QVariant value;
    QString expected;
};

class FieldTextCases : public ::testing::TestWithParam<ValueCase> {};

TEST_P(FieldTextCases, PrintsPlainValues) {
    EXPECT_EQ(FieldText(GetParam().value), GetParam().expected);
}

// Ten million must print in digits; Qt's default number format would give 1e+07. An invalid
// variant and a null one both print as empty text.
INSTANTIATE_TEST_SUITE_P(
    Report, FieldTextCases,
    ::testing::Values(ValueCase{QVariant(12), "12"}, ValueCase{QVariant(1.5), "1.5"},
                      ValueCase{QVariant(-3.0), "-3"}, ValueCase{QVariant(10000000.0), "10000000"},
                      ValueCase{QVariant(0.05), "0.05"},
                      ValueCase{QVariant(QStringLiteral(" 1着")), " 1着"},
                      ValueCase{QVariant(), ""}, ValueCase{QVariant::fromValue(nullptr), ""}));

}  // namespace
