/*
 * Checks the ranking of values, the marks drawn from ranks, the race category, the break-even odds
 * and the lookup of horse number pairs. Ranks start at 1 for the largest value; the array form
 * separates ties by index, while the grid form lets them share a rank. The array rank is also
 * compared with a direct count over small arrays full of ties. Pairs are turned into ordered text
 * first and then searched for, in plain fields or in a packed row.
 */
#include "analysis/ranks.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace ta::analysis {
namespace {

TEST(RankInArray, TiesGoByIndex) {
    // 800 has two values above it and gets 3. The two 950s get 1 and 2 in index order, and 700
    // gets 4.
    const std::vector<int16_t> indices{800, 950, 950, 700};
    std::vector<int> ranks;
    for (int i = 0; i < 4; ++i) ranks.push_back(RankInArray(4, i, indices));
    EXPECT_EQ(ranks, (std::vector<int>{3, 1, 2, 4}));
}

TEST(RankInArray, AllEqualGiveOneToN) {
    const std::array<int32_t, 3> same{5, 5, 5};
    EXPECT_EQ(RankInArray(3, 0, same), 1);
    EXPECT_EQ(RankInArray(3, 1, same), 2);
    EXPECT_EQ(RankInArray(3, 2, same), 3);
}

// Every array of up to six values drawn from three (ties everywhere): the rank is one plus the
// values above and the equal ones before, and the ranks are 1 … n.
TEST(RankInArray, MatchesItsDefinitionOnEveryTiedArray) {
    for (int n = 1; n <= 6; ++n) {
        int combinations = 1;
        for (int k = 0; k < n; ++k) combinations *= 3;
        for (int c = 0; c < combinations; ++c) {
            std::vector<float> values;
            // The digits of c in base 3 are the values, lowest digit first: for n = 2, c = 5 gives
            // {2, 1}. Counting c up to 3 to the power n therefore meets each array once.
            for (int k = 0, rest = c; k < n; ++k, rest /= 3) values.push_back(float(rest % 3));
            // One slot more than n, because ranks run from 1 and slot 0 stays unused.
            std::vector<bool> seen(size_t(n) + 1, false);
            for (int i = 0; i < n; ++i) {
                int expected = 1;
                for (int d = 0; d < n; ++d)
                    if (values[size_t(d)] > values[size_t(i)] ||
                        (d < i && values[size_t(d)] == values[size_t(i)]))
                        ++expected;
                const int rank = RankInArray(n, i, values);
                // This must stop the test on a mismatch, since the rank is used as an index into
                // seen on the next line.
                ASSERT_EQ(rank, expected) << "n " << n << " case " << c << " i " << i;
                seen[size_t(rank)] = true;
            }
            // With n ranks and n slots, all slots filled means that no rank was given twice.
            for (int r = 1; r <= n; ++r) ASSERT_TRUE(seen[size_t(r)]);
        }
    }
}

TEST(RankInArray, OnlyTheFirstNCount) {
    // 990 lies beyond the first two values. If it counted, the ranks below would be 3 and 2.
    const std::vector<double> values{800, 950, 990};
    EXPECT_EQ(RankInArray(2, 0, values), 2);
    EXPECT_EQ(RankInArray(2, 1, values), 1);
}

TEST(RankInArray, NegativeValuesRankBelowZero) {
    const std::vector<int16_t> values{0, -300, 120};
    EXPECT_EQ(RankInArray(3, 1, values), 3);
}

TEST(RankInArray, TextsCompareByCharacterCode) {
    // The greater text ranks first: 1 is above 0, so 10TIME leads, and Q is above A, so 02QRV
    // comes before 02ABC.
    const std::vector<QString> names{QStringLiteral("02QRV"), QStringLiteral("10TIME"),
                                     QStringLiteral("02ABC")};
    EXPECT_EQ(RankInArray(3, 0, names), 2);
    EXPECT_EQ(RankInArray(3, 1, names), 1);
    EXPECT_EQ(RankInArray(3, 2, names), 3);
}

TEST(RankInGrid, EqualValuesShareARank) {
    // Three cells above 500 and two equal to it.
    const std::array<std::array<int16_t, 3>, 2> grid{{{600, 500, 100}, {700, 800, 500}}};
    // The first two arguments are the last row and column, not the cell to rank. 600, 700 and 800
    // are above 500, so both 500s get 1 + 3 = 4.
    EXPECT_EQ(RankInGrid(1, 2, int16_t{500}, grid), 4);
    // The value need not be in the grid; nothing is above 900, so it gets 1.
    EXPECT_EQ(RankInGrid(1, 2, int16_t{900}, grid), 1);
    // Only the cells up to the last indices given.
    EXPECT_EQ(RankInGrid(0, 1, int16_t{500}, grid), 2);
}

struct MarkCase {
    int rank;
    int32_t index;
    const char* mark;
};

class IndexGapMark : public ::testing::TestWithParam<MarkCase> {};

TEST_P(IndexGapMark, AgainstTopIndex6000) {
    const MarkCase& c = GetParam();
    EXPECT_EQ(MarkByIndexGap(c.rank, c.index, 6000), QString::fromUtf8(c.mark))
        << "rank " << c.rank << " index " << c.index;
}

// Ranks 1 and 2 keep their marks whatever the index. From rank 3 the gap to 6000 decides: 399
// still gives ▲ or △, 400 and 599 give 注, and 600 gives the blank. An index above the top one, as
// 7000 here, counts as close.
INSTANTIATE_TEST_SUITE_P(Cases, IndexGapMark,
                         ::testing::Values(MarkCase{1, 0, "◎"}, MarkCase{2, 0, "○"},
                                           MarkCase{2, 9000, "○"}, MarkCase{3, 5601, "▲"},
                                           MarkCase{3, 5600, "注"}, MarkCase{3, 5401, "注"},
                                           MarkCase{3, 5400, "　"}, MarkCase{5, 5601, "△"},
                                           MarkCase{5, 5600, "注"}, MarkCase{5, 5401, "注"},
                                           MarkCase{5, 5400, "　"}, MarkCase{9, 7000, "△"}));

struct FieldSizeCase {
    int fieldSize;
    int lastPlaced;  // the last rank marked △; 3 when none is
};

class FieldSizeMark : public ::testing::TestWithParam<FieldSizeCase> {};

TEST_P(FieldSizeMark, PlacedUpToTheAllowance) {
    const FieldSizeCase& c = GetParam();
    EXPECT_EQ(MarkByFieldSize(1, c.fieldSize), QStringLiteral("◎"));
    EXPECT_EQ(MarkByFieldSize(2, c.fieldSize), QStringLiteral("○"));
    EXPECT_EQ(MarkByFieldSize(3, c.fieldSize), QStringLiteral("▲"));
    // When lastPlaced is 3 the loop does not run, and the check after it expects rank 4 to be
    // blank already.
    for (int rank = 4; rank <= c.lastPlaced; ++rank) {
        EXPECT_EQ(MarkByFieldSize(rank, c.fieldSize), QStringLiteral("△")) << c.fieldSize;
    }
    EXPECT_EQ(MarkByFieldSize(c.lastPlaced + 1, c.fieldSize), QStringLiteral("　")) << c.fieldSize;
}

// The sizes sit at the steps: the last △ is rank 5 from 8 runners, 6 from 11 and 7 from 13. It
// stays at 7 up to 20 runners and moves to 8 at 21.
INSTANTIATE_TEST_SUITE_P(Sizes, FieldSizeMark,
                         ::testing::Values(FieldSizeCase{5, 3}, FieldSizeCase{7, 3},
                                           FieldSizeCase{8, 5}, FieldSizeCase{10, 5},
                                           FieldSizeCase{11, 6}, FieldSizeCase{12, 6},
                                           FieldSizeCase{13, 7}, FieldSizeCase{18, 7},
                                           FieldSizeCase{19, 7}, FieldSizeCase{20, 7},
                                           FieldSizeCase{21, 8}, FieldSizeCase{24, 9}));

TEST(RaceCategory, MaidenDependsOnKind) {
    EXPECT_EQ(RaceCategory(12, 703), 0);
    EXPECT_EQ(RaceCategory(11, 703), 0);
    // The same 703 gives 0 for kinds 11 and 12 but 1 for kind 13, while 701 gives 0 for kind 13
    // too.
    EXPECT_EQ(RaceCategory(13, 703), 1);
    EXPECT_EQ(RaceCategory(13, 701), 0);
    EXPECT_EQ(RaceCategory(24, 702), 0);
    EXPECT_EQ(RaceCategory(11, 5), 1);
    EXPECT_EQ(RaceCategory(11, 999), 1);
}

// The odds are 100 over the rate, rounded in tenths: 7 gives 142.857 tenths, so 14.3. A half goes
// to the even tenth, so 12.5 becomes 12 and 62.5 becomes 62. A rate of 0 gives 0 instead of a
// division by zero.
TEST(BreakEvenOdds, TenthsRoundedHalfToEven) {
    EXPECT_DOUBLE_EQ(BreakEvenOdds(12.5f), 8.0);
    EXPECT_DOUBLE_EQ(BreakEvenOdds(30.0f), 3.3);
    EXPECT_DOUBLE_EQ(BreakEvenOdds(7.0f), 14.3);
    EXPECT_DOUBLE_EQ(BreakEvenOdds(80.0f), 1.2);  // 12.5 tenths
    EXPECT_DOUBLE_EQ(BreakEvenOdds(16.0f), 6.2);  // 62.5 tenths
    EXPECT_DOUBLE_EQ(BreakEvenOdds(100.0f), 1.0);
    EXPECT_DOUBLE_EQ(BreakEvenOdds(0.0f), 0.0);
}

TEST(PairText, SmallerFirstTwoDigitsEach) {
    EXPECT_EQ(PairText(12, 3), QStringLiteral("0312"));
    EXPECT_EQ(PairText(3, 12), QStringLiteral("0312"));
    EXPECT_EQ(PairText(1, 2), QStringLiteral("0102"));
    EXPECT_EQ(PairText(11, 10), QStringLiteral("1011"));
    EXPECT_EQ(PairText(0, 99), QStringLiteral("0099"));
    // Beyond two digits the number is written whole.
    EXPECT_EQ(PairText(5, 123), QStringLiteral("05123"));
}

TEST(PairPosition, FirstEqualTextCounts) {
    std::array<QVariant, 50> texts;
    texts[0] = QStringLiteral("0102");
    texts[4] = QStringLiteral("0312");
    texts[7] = QStringLiteral("0312");
    texts[49] = QStringLiteral("1718");
    // Positions count from 1, so index 4 gives 5; the equal text at index 7 is not reached. The
    // unset fields before it still count as places.
    EXPECT_EQ(PairPosition(12, 3, texts), 5);
    EXPECT_EQ(PairPosition(3, 12, texts), 5);
    EXPECT_EQ(PairPosition(2, 1, texts), 1);
    EXPECT_EQ(PairPosition(18, 17, texts), 50);
    EXPECT_EQ(PairPosition(7, 8, texts), kPairNotListed);
}

// Packed as a pass keeps a row: a Null field is passed over, an empty text or a number is
// compared as the field's text, and every position counts as in the row.
TEST(PairPosition, PackedRowFindsWhatTheFieldsHold) {
    std::array<QVariant, 50> texts;
    texts[1] = QStringLiteral("");  // a text field holding nothing, not Null
    texts[2] = 312;                 // a number where a text is expected
    texts[3] = QStringLiteral("0312");
    texts[48] = QStringLiteral("0718");
    texts[49] = QStringLiteral("0718");
    const PairPatternTexts packed(texts);
    // Index 0 is Null and does not match the empty text, yet it keeps its place, so index 1 is
    // position 2.
    EXPECT_EQ(packed.positionOf(u""), 2);
    EXPECT_EQ(packed.positionOf(u"312"), 3);
    // The number at index 2 is held as 312 without the leading zero, so the search for 0312 passes
    // it and stops at index 3.
    EXPECT_EQ(PairPosition(12, 3, packed), 4);
    EXPECT_EQ(PairPosition(18, 7, packed), 49);
    EXPECT_EQ(PairPosition(1, 2, packed), kPairNotListed);
    EXPECT_EQ(PairPatternTexts(std::array<QVariant, 50>{}).positionOf(u""), kPairNotListed);
}

}  // namespace
}  // namespace ta::analysis
