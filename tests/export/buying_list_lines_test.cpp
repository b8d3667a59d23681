// The lines of a buying-list file: headings, pair forms, the race lines of the main kinds and
// of the longshots in both layouts, the longshot thresholds and point counts, and the
// buying patterns that cannot be used.
#include "output/export/buying_list_lines.h"

#include "buying_fixture.h"

#include <gtest/gtest.h>

namespace ta::output {
namespace {

using testing::IndicesRanking;

// Used for missing pairs at six characters each, so 36 blanks stand for a line without any pair.
QString Blanks(int n) {
    return QString(n, u' ');
}

// The weekday is worked out from the date, as HeadingRace carries none. The second case also shows
// that the leading space and the suffix 競馬場 are dropped, and that two-digit numbers fill the
// columns which one-digit numbers pad with blanks.
TEST(BuyingListHeading, NamesRacecourseDayAndKind) {
    struct Case {
        QString venue;
        HeadingRace race;
        BuyingListKind kind;
        QString expected;
    };
    const std::vector<Case> cases{
        {QStringLiteral("東京"),
         {20010616, 3, 4},
         BuyingListKind::Main,
         QStringLiteral("東京 2001年  3回  4日目  6月 16日(土) [0211] ﾀﾌｱﾙﾏﾅｯｸ本紙Ver1.1.1")},
        {QStringLiteral(" 中山競馬場"),
         {20011104, 12, 10},
         BuyingListKind::Time,
         QStringLiteral("中山 2001年 12回 10日目 11月  4日(日) [9999] ﾀﾌｱﾙﾏﾅｯｸ ﾀｲﾑVer1.1.1")},
        {QStringLiteral("東京"),
         {20010617, 3, 5},
         BuyingListKind::Flow,
         QStringLiteral("東京 2001年  3回  5日目  6月 17日(日) [0317] ﾀﾌｱﾙﾏﾅｯｸ展開Ver1.1.1")},
        {QStringLiteral("東京"),
         {20010618, 3, 6},
         BuyingListKind::Popularity,
         QStringLiteral("東京 2001年  3回  6日目  6月 18日(月) [9998] ﾀﾌｱﾙﾏﾅｯｸ人気Ver1.1.1")},
        {QStringLiteral("東京"),
         {20010620, 3, 7},
         BuyingListKind::Longshot,
         QStringLiteral("東京 2001年  3回  7日目  6月 20日(水) [0231] ﾀﾌｱﾙﾏﾅｯｸ  穴Ver1.1.1")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuyingListHeading(c.venue, c.race, c.kind, QStringLiteral("1.1.1")), c.expected)
            << c.expected.toStdString();
    EXPECT_EQ(BuyingListRule(), QString(78, u'-'));
}

// A piece is six characters wide in each form, which keeps the columns aligned. The lower number
// comes first whatever the order of the arguments. Below nine runners the hyphen goes, so 6 and 3
// give 36, unless zero padding is on. A horse number of 0 stands for no horse and blanks the whole
// piece.
TEST(BuyingListPairs, FormsOfEachLayoutAndFieldSize) {
    struct Case {
        int first, second;
        bool zeroPadded;
        int fieldSize;
        const char* expected;
    };
    const std::vector<Case> cases{
        {6, 3, false, 8, "    36"},  {3, 6, false, 6, "    36"},  {12, 3, false, 9, "  3-12"},
        {5, 1, false, 12, "  1- 5"}, {3, 12, true, 12, " 03-12"}, {3, 6, true, 8, " 03-06"},
        {0, 6, false, 12, "      "}, {4, 0, true, 8, "      "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PairPiece(c.first, c.second, c.zeroPadded, c.fieldSize),
                  QString::fromLatin1(c.expected))
            << c.first << "-" << c.second << " field " << c.fieldSize;
}

// Entries and rates that are not given keep the defaults of BuyingPattern. Rates may be left out
// for kinds other than the main one, whose pairs do not depend on them.
BuyingPattern Pattern(const QStringList& entries, const std::vector<float>& rates = {}) {
    BuyingPattern p;
    for (int i = 0; i < entries.size(); ++i) p.entries[static_cast<size_t>(i)] = entries[i];
    for (size_t i = 0; i < rates.size(); ++i) p.hitRates[i] = rates[i];
    return p;
}

const QStringList kSpread{"0102", "0103", "0104", "0203", "0105", "0204"};

// Runs MainRaceLine on one race at a time, without a database. An expected value of nullopt means
// that the race gives no line at all, which differs from a line made of blanks.
TEST(BuyingListMainLine, TableOfCases) {
    struct Case {
        const char* name;
        BuyingListKind kind;
        int raceNo;
        int fieldSize;
        std::vector<int> ranked;
        bool zeroPadded;
        std::optional<BuyingPattern> pattern;
        int points;
        bool withRates;
        analysis::RankRates rates;
        std::optional<QString> expected;
    };
    const auto main = BuyingListKind::Main;
    // The two floors differ at the limit. A win rate of 30 meets its floor and gives the win pick,
    // while 29.9 does not. Hit rates of 20 + 20 = 40 only equal the pair floor and give no pairs,
    // whereas 25 + 20 = 45 does. Other kinds write pick and pairs even with no rates given.
    // Padding fills up to six points: four points add 2 x 6 = 12 blanks, and seven points add
    // none.
    const std::vector<Case> cases{
        {"example race of twelve: win pick, pairs, rates half away and hit rates half even",
         main,
         1,
         12,
         {5, 12, 3, 7, 1},
         false,
         Pattern(kSpread, {12.5f, 9.5f, 8.4f, 7, 6, 5}),
         6,
         true,
         {34, 52.4f, 65.5f},
         QStringLiteral(
             " 1R   5  5-12  3- 5  5- 7  3-12  1- 5  7-12 単34%連52%複66%|12%10%08%07%06%05%")},
        {"example race of eight: win rate below the floor, single-digit pairs",
         main,
         2,
         8,
         {3, 6, 1, 8, 2},
         false,
         Pattern({"0102", "0103", "0203", "0104", "0105", "0204"}, {11, 9.4f, 7, 6, 5, 4}),
         6,
         true,
         {18, 32.5f, 46.5f},
         QStringLiteral(
             " 2R        36    13    16    38    23    68 単18%連33%複47%|11%09%07%06%05%04%")},
        {"zero-padded main kind of four points pads to six",
         BuyingListKind::Flow,
         1,
         12,
         {5, 12, 3, 7, 1},
         true,
         Pattern(kSpread),
         4,
         false,
         {},
         QStringLiteral("01R  05 05-12 03-05 05-07 03-12") + Blanks(12)},
        {"field of nine writes the hyphen form",
         BuyingListKind::Flow,
         10,
         9,
         {9, 1},
         false,
         Pattern({"0102"}),
         1,
         false,
         {},
         QStringLiteral("10R   9  1- 9") + Blanks(30)},
        {"ranks beyond the field give six blanks and still count",
         BuyingListKind::Popularity,
         3,
         5,
         {2, 1},
         false,
         Pattern({"0102", "0106", "0126"}),
         3,
         false,
         {},
         QStringLiteral(" 3R   2    12") + Blanks(30)},
        {"a list ending in 00 before six points gives a shorter line",
         BuyingListKind::Time,
         4,
         12,
         {5, 12, 3},
         false,
         Pattern({"0102", "0103", "00", "0104"}),
         6,
         false,
         {},
         QStringLiteral(" 4R   5  5-12  3- 5")},
        {"hit rates summing to the floor give the win pick and 36 blanks",
         main,
         5,
         12,
         {5, 12, 3},
         false,
         Pattern(kSpread, {20, 20}),
         2,
         false,
         {30, 40, 50},
         QStringLiteral(" 5R   5") + Blanks(36)},
        {"neither win pick nor pairs: no line",
         main,
         5,
         12,
         {5},
         false,
         Pattern(kSpread, {20, 20}),
         2,
         true,
         {29.9f, 40, 50},
         std::nullopt},
        {"hit rates stop at the first that is not above 0",
         main,
         7,
         12,
         {5, 12, 3, 7, 1},
         false,
         Pattern(kSpread, {30, 15, 0, 5}),
         4,
         true,
         {40, 55, 70},
         QStringLiteral(" 7R   5  5-12  3- 5  5- 7  3-12") + Blanks(12) +
             QStringLiteral(" 単40%連55%複70%|30%15%")},
        {"no pattern row: the win pick, blanks and the three rates",
         main,
         8,
         12,
         {5},
         false,
         std::nullopt,
         6,
         true,
         {35, 50, 60},
         QStringLiteral(" 8R   5") + Blanks(36) + QStringLiteral(" 単35%連50%複60%|")},
        {"no pattern row of another kind: the win pick and six points of blanks",
         BuyingListKind::Time,
         9,
         12,
         {5},
         false,
         std::nullopt,
         6,
         false,
         {},
         QStringLiteral(" 9R   5") + Blanks(36)},
        {"zero-padded 本紙 of two points keeps its trailing blanks",
         main,
         6,
         12,
         {5, 12, 3},
         true,
         Pattern(kSpread, {25, 20}),
         2,
         false,
         {31, 40, 50},
         QStringLiteral("06R  05 05-12 03-05") + Blanks(24)},
        {"zero-padded above six points: no padding",
         BuyingListKind::Flow,
         11,
         12,
         {5, 12, 3, 7, 1},
         true,
         Pattern(kSpread + QStringList{"0304"}),
         7,
         false,
         {},
         QStringLiteral("11R  05 05-12 03-05 05-07 03-12 01-05 07-12 03-07")},
    };
    for (const Case& c : cases) {
        // Horses left out of the ranking follow by number, so {5} in a field of twelve makes horse
        // 1 the second.
        const std::vector<int16_t> indices = IndicesRanking(c.fieldSize, c.ranked);
        MainLineInput in;
        in.kind = c.kind;
        in.raceNo = c.raceNo;
        in.fieldSize = c.fieldSize;
        in.zeroPadded = c.zeroPadded;
        in.indices = indices;
        // Null stands for a missing pattern row. Otherwise the pointer refers into the case
        // itself, which outlives the call.
        in.pattern = c.pattern ? &*c.pattern : nullptr;
        in.points = c.points;
        // The floors are the same for all cases, so the cases vary the rates around 30 and 40
        // instead.
        in.winRateFloor = 30;
        in.pairRateFloor = 40;
        in.withRates = c.withRates;
        in.rates = c.rates;
        // Compares optionals, so a line where none is expected fails just as a wrong line does.
        EXPECT_EQ(MainRaceLine(in), c.expected) << c.name;
    }
}

// The three values grow with the field-size class but change at different places: the threshold at
// 2 and 5, the span at 2, the recommended points at 3. Class 0 takes the values of the largest
// classes, so it acts as the fallback here and not as the smallest field.
TEST(BuyingListLongshot, ThresholdsSpansAndRecommendedPointsByFieldSizeClass) {
    struct Case {
        int fieldSizeClass, threshold, span, recommended;
    };
    const std::vector<Case> cases{{1, 8200, 5, 2}, {2, 8300, 7, 2}, {3, 8300, 7, 3},
                                  {4, 8300, 7, 3}, {5, 8400, 7, 3}, {6, 8400, 7, 3},
                                  {0, 8400, 7, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(LongshotRuleOf(c.fieldSizeClass).threshold, c.threshold) << c.fieldSizeClass;
        EXPECT_EQ(LongshotRuleOf(c.fieldSizeClass).span, c.span) << c.fieldSizeClass;
        EXPECT_EQ(RecommendedLongshotPoints(c.fieldSizeClass), c.recommended) << c.fieldSizeClass;
    }
}

// Pairs are taken rank by rank: the top horse with each later rank of the span, then the second
// horse with those after it, and so on. A span of 7 gives the top horse six pairs, so six points
// never leave it. The count of points can exceed the pairs to be had, and the line then simply
// ends.
TEST(BuyingListLongshot, TableOfLines) {
    struct Case {
        const char* name;
        int fieldSize, fieldSizeClass;
        std::vector<int> ranked;
        bool zeroPadded;
        int points;
        QString expected;
    };
    // Asked for 21 points, a span of 7 yields 6 + 5 + 4 + 3 + 2 = 20 pairs and a span of 5 yields
    // 4 + 3 + 2 = 9; the pair of the two last ranks is not written. In a field of four the span
    // still reaches rank 5, whose pair becomes six blanks and uses up a point. Zero padding leaves
    // out the fill to six points, unlike in the main kinds.
    const std::vector<Case> cases{
        {"WARS pads to six points",
         12,
         4,
         {5, 12, 3, 7, 1, 9, 2},
         false,
         3,
         QStringLiteral(" 1R   5  5-12  3- 5  5- 7") + Blanks(18)},
        {"zero-padded does not pad",
         12,
         4,
         {5, 12, 3, 7, 1, 9, 2},
         true,
         3,
         QStringLiteral("01R  05 05-12 03-05 05-07")},
        {"six points of a span of seven all take the top horse",
         8,
         2,
         {3, 6, 1, 8, 2, 4, 7},
         false,
         6,
         QStringLiteral(" 1R   3    36    13    38    23    34    37")},
        {"21 points write the twenty pairs of a span of seven",
         8,
         2,
         {3, 6, 1, 8, 2, 4, 7},
         true,
         21,
         QStringLiteral("01R  03 03-06 01-03 03-08 02-03 03-04 03-07 01-06 06-08 02-06 04-06"
                        " 06-07 01-08 01-02 01-04 01-07 02-08 04-08 07-08 02-04 02-07")},
        {"21 points write the nine pairs of a span of five",
         6,
         1,
         {3, 6, 1, 5, 2},
         true,
         21,
         QStringLiteral("01R  03 03-06 01-03 03-05 02-03 01-06 05-06 02-06 01-05 01-02")},
        {"a rank beyond the field gives six blanks",
         4,
         1,
         {2, 4, 1, 3},
         false,
         4,
         QStringLiteral(" 1R   2    24    12    23      ") + Blanks(12)},
    };
    for (const Case& c : cases) {
        // The rankings with seven horses cover the whole span of 7, so the order of the remaining
        // horses cannot affect those lines.
        const std::vector<int16_t> indices = IndicesRanking(c.fieldSize, c.ranked);
        LongshotLineInput in;
        in.raceNo = 1;
        in.fieldSize = c.fieldSize;
        in.fieldSizeClass = c.fieldSizeClass;
        in.zeroPadded = c.zeroPadded;
        in.indices = indices;
        in.points = c.points;
        EXPECT_EQ(LongshotRaceLine(in), c.expected) << c.name;
    }
}

// Rank 31 is the last that can be used, and both halves of an entry are held to it: 0132 and 3201
// are faults alike. An entry that is not a number is a fault too.
TEST(BuyingListPatterns, PositionsBeyondTheRankOrderAreBadSettings) {
    struct Case {
        QStringList entries;
        int points;
        bool fault;
    };
    // Only entries that would be used are checked. 0199 passes when one point is asked for, since
    // it is the second entry, and it passes after 00, which ends the list. An empty entry is no
    // fault either, even with six points asked for.
    const std::vector<Case> cases{
        {{"0102", "0131"}, 2, false}, {{"0102", "0132"}, 2, true},
        {{"3201"}, 1, true},          {{"01x2"}, 1, true},
        {{"0102", "0199"}, 1, false}, {{"0102", "00", "0199"}, 3, false},
        {{"0102", ""}, 6, false},
    };
    // Only the presence of a fault is compared, not its text.
    for (const Case& c : cases)
        EXPECT_EQ(PatternFault(Pattern(c.entries), c.points).has_value(), c.fault)
            << c.entries.join(u',').toStdString();
}

}  // namespace
}  // namespace ta::output
