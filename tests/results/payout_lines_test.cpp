// The payout, prize and popularity lines: every case of the win, place, bracket, quinella
// and ワイド lines, dead heats included, and the lap line with its pace texts.
#include "screens/results/payout_lines.h"
#include "screens/results/race_header.h"

#include <gtest/gtest.h>

#include <functional>

namespace ta::screens::results {
namespace {

// The full-width space takes two columns, and B(n) gives n half-width ones. The two are kept apart
// because the expected strings must match to the character, not just look aligned.
const QString W = QString(QChar(0x3000));
QString B(int n) {
    return QString(n, u' ');
}

// `fill` sets the fields a case needs, and `line` picks the text to compare. A case about several
// lines joins them with "|", so a text on the wrong line shows.
struct LineCase {
    const char* name;
    std::function<void(PayoutFields&)> fill;
    std::function<QString(const PayoutLines&)> line;
    QString expected;
};

// The venue code decides whether payout lines are made at all: 5 gets them, while the 30 used
// further down does not.
PayoutFields Central() {
    PayoutFields f;
    f.venueCode = 5;
    return f;
}

TEST(PayoutLines, EveryCaseOfEveryKind) {
    // Unused slots are 0, and the number of filled ones selects the layout. A single entry is set
    // in columns with the amount right-aligned: in the win line the number takes 4 places and the
    // amount 14, so 250 follows 11 blanks and 12340 follows 9. Several entries are joined with
    // blanks instead.
    const std::vector<LineCase> cases = {
        {"one winner",
         [](auto& f) {
             f.winNumber = {5, 0, 0}, f.win = {250, 0, 0};
         },
         [](auto& l) { return l.win; }, W + "単勝" + B(3) + "5" + B(11) + "250"},
        {"one winner, two digits",
         [](auto& f) {
             f.winNumber = {12, 0, 0}, f.win = {12340, 0, 0};
         },
         [](auto& l) { return l.win; }, W + "単勝" + B(2) + "12" + B(9) + "12340"},
        {"dead heat of two",
         [](auto& f) {
             // A second winner gives up the wide columns, and the caption is indented by two
             // half-width blanks instead of one full-width one.
             f.winNumber = {5, 12, 0}, f.win = {250, 310, 0};
         },
         [](auto& l) { return l.win; }, B(2) + "単勝" + B(3) + "5 250 12 310"},
        {"dead heat of three",
         [](auto& f) {
             f.winNumber = {5, 12, 7}, f.win = {250, 310, 400};
         },
         [](auto& l) { return l.win; }, B(2) + "単勝 5 250 12 310 7 400"},
        {"first place line",
         [](auto& f) {
             f.placeNumber = {5, 3, 7, 0, 0}, f.place = {130, 190, 250, 0, 0};
         },
         [](auto& l) { return l.place[0]; }, B(2) + "複勝" + B(3) + "5" + B(6) + "130"},
        {"second place line",
         [](auto& f) {
             // The line has no caption of its own. The blanks in front fill the same 6 columns as
             // the indent and 複勝 above, which keeps the numbers under each other.
             f.placeNumber = {5, 3, 7, 0, 0}, f.place = {130, 190, 250, 0, 0};
         },
         [](auto& l) { return l.place[1]; }, " " + W + " " + W + B(3) + "3" + B(6) + "190"},
        {"two places: no third line",
         [](auto& f) {
             f.placeNumber = {5, 3, 0, 0, 0}, f.place = {130, 190, 0, 0, 0};
         },
         [](auto& l) { return l.place[2]; }, ""},
        {"four entries: third line joined",
         [](auto& f) {
             // With four entries the third line takes the last two, 3 and 7; the second line still
             // holds a single entry and keeps its columns.
             f.placeNumber = {5, 1, 3, 7, 0}, f.place = {130, 150, 190, 250, 0};
         },
         [](auto& l) { return l.place[2]; }, B(3) + "3 190 7 250"},
        {"four entries: second line in columns",
         [](auto& f) {
             f.placeNumber = {5, 1, 3, 7, 0}, f.place = {130, 150, 190, 250, 0};
         },
         [](auto& l) { return l.place[1]; }, " " + W + " " + W + B(3) + "1" + B(6) + "150"},
        {"five entries: both joined",
         [](auto& f) {
             // With five entries lines two and three take two each, 1 and 3, then 7 and 9.
             f.placeNumber = {5, 1, 3, 7, 9}, f.place = {130, 150, 190, 250, 300};
         },
         [](auto& l) { return l.place[1] + "|" + l.place[2]; },
         B(3) + "1 150 3 190|" + B(3) + "7 250 9 300"},
        {"one bracket pair",
         [](auto& f) {
             // A bracket pair is one number with a bracket in each digit: 12 prints as 1-2.
             f.bracketPair = {12, 0, 0}, f.bracket = {1250, 0, 0};
         },
         [](auto& l) { return l.bracket; }, B(2) + "枠連" + B(3) + "1-2" + B(8) + "1250"},
        {"two bracket pairs",
         [](auto& f) {
             f.bracketPair = {12, 34, 0}, f.bracket = {1250, 980, 0};
         },
         [](auto& l) { return l.bracket; }, B(2) + "枠連 1-2  1250 3-4  980"},
        {"three bracket pairs",
         [](auto& f) {
             f.bracketPair = {12, 34, 56}, f.bracket = {1250, 980, 700};
         },
         [](auto& l) { return l.bracket; }, B(2) + "枠連 1-2  1250 3-4  980 5-6  700"},
        {"zero bracket pair still has a line", [](auto&) {}, [](auto& l) { return l.bracket; },
         B(2) + "枠連" + B(3) + "0-" + B(11) + "0"},
        {"no quinella", [](auto&) {}, [](auto& l) { return l.quinella; }, ""},
        {"one quinella pair",
         [](auto& f) {
             // Quinella numbers come as two separate values and are padded to two digits, so 3 and
             // 12 print as 03-12.
             f.quinellaPair[0] = {3, 12}, f.quinella = {2340, 0, 0};
         },
         [](auto& l) { return l.quinella; }, W + "馬連" + B(2) + "03-12" + B(7) + "2340"},
        {"two quinella pairs",
         [](auto& f) {
             f.quinellaPair[0] = {3, 12}, f.quinellaPair[1] = {5, 7}, f.quinella = {2340, 1560, 0};
         },
         [](auto& l) { return l.quinella; }, W + "馬連 03-12 2340 05-07 1560"},
        {"three quinella pairs",
         [](auto& f) {
             // Three pairs are spaced differently from two: the second and third amounts are set
             // off by two blanks, the first by one.
             f.quinellaPair = {{{3, 12}, {5, 7}, {1, 2}}};
             f.quinella = {2340, 1560, 900};
         },
         [](auto& l) { return l.quinella; }, W + "馬連 03-12 2340 05-07  1560 01-02  900"},
        {"no wide", [](auto&) {}, [](auto& l) { return l.wide[0] + l.wide[1] + l.wide[2]; }, ""},
        {"three wide pairs",
         [](auto& f) {
             // The caption stands on the first line alone. The blanks on the others fill 10
             // columns, as many as the indent, ワイド and the gap after it.
             f.widePair = {{{3, 12}, {3, 5}, {5, 12}, {0, 0}, {0, 0}}},
             f.wide = {350, 280, 900, 0, 0};
         },
         [](auto& l) { return l.wide[0] + "|" + l.wide[1] + "|" + l.wide[2]; },
         B(2) + "ワイド" + B(2) + "03-12" + B(6) + "350|" + W + W + B(4) + W + "03-05" + B(6) +
             "280|" + W + W + B(4) + W + "05-12" + B(6) + "900"},
        {"four wide pairs",
         [](auto& f) {
             // The fourth pair joins the third on the last line, which then loses its indent; the
             // second line keeps it.
             f.widePair = {{{3, 12}, {3, 5}, {3, 4}, {7, 8}, {0, 0}}},
             f.wide = {350, 280, 880, 1230, 0};
         },
         [](auto& l) { return l.wide[1] + "|" + l.wide[2]; },
         B(10) + "03-05" + B(6) + "280|03-04 880 07-08 1230"},
        {"five wide pairs",
         [](auto& f) {
             // Pairs two and three share the second line, four and five the third, both without
             // indent.
             f.widePair = {{{3, 12}, {3, 5}, {3, 4}, {7, 8}, {1, 2}}},
             f.wide = {350, 280, 880, 1230, 99};
         },
         [](auto& l) { return l.wide[1] + "|" + l.wide[2]; },
         QString("03-05 280 03-04 880|07-08 1230 01-02 99")},
    };
    for (const auto& c : cases) {
        // Fresh fields for each case, so slots filled by an earlier one cannot change the layout.
        PayoutFields f = Central();
        c.fill(f);
        EXPECT_EQ(c.line(BuildPayoutLines(f)), c.expected) << c.name;
    }
}

TEST(PayoutLines, ALocalRaceHasNoPayoutLinesButItsPrizeMoney) {
    PayoutFields f;
    f.venueCode = 30;
    // The winner is filled in on purpose: its line must stay empty because of the venue, not for
    // want of data.
    f.winNumber = {5, 0, 0}, f.win = {250, 0, 0}, f.prize[0] = 930;
    const PayoutLines lines = BuildPayoutLines(f);
    EXPECT_EQ(lines.win, "");
    EXPECT_EQ(lines.bracket, "");
    EXPECT_EQ(lines.place[0], "");
    EXPECT_EQ(BuildPrizeLines(f).amount[0], " 93");
}

TEST(PrizeLines, TenThousandsOfYenWithTheFractionKept) {
    PayoutFields f;
    // Prizes are divided by 10 for display, so 930 gives 93 and 935 keeps its half as 93.5. A 0 in
    // the third slot still prints, whereas a 0 in the sixth leaves both amount and caption empty.
    f.prize = {930, 935, 0, 120, 80, 0};
    // The heading and unit depend on the first amount. With 0 there they stay empty, although the
    // second slot shows its 150 undivided and its own caption.
    f.addedMoney = {0, 150, 0, 0};
    const PrizeLines p = BuildPrizeLines(f);
    EXPECT_EQ(p.amount[0], " 93");
    EXPECT_EQ(p.amount[1], " 93.5");
    EXPECT_EQ(p.amount[2], " 0");
    EXPECT_EQ(p.amount[5], "");
    EXPECT_EQ(p.sixthCaption, "");
    EXPECT_EQ(p.addedHeading, "");
    EXPECT_EQ(p.addedUnit, "");
    EXPECT_EQ(p.addedAmount[0], "");
    EXPECT_EQ(p.addedCaption[0], "");
    EXPECT_EQ(p.addedAmount[1], " 150");
    EXPECT_EQ(p.addedCaption[1], "2着");
    f.prize[5] = 50, f.addedMoney[0] = 400;
    const PrizeLines q = BuildPrizeLines(f);
    EXPECT_EQ(q.amount[5], " 5");
    EXPECT_EQ(q.sixthCaption, "6着");
    EXPECT_EQ(q.addedHeading, "付加金");
    EXPECT_EQ(q.addedUnit, "千円");
    EXPECT_EQ(q.addedAmount[0], " 400");
}

TEST(PopularityLine, QuinellaOnlyAboveEightRunners) {
    struct Case {
        int runners, quinella, bracket;
        QString kind, value;
    };
    // The quinella is used when there are more than 8 runners and its popularity is not 0;
    // otherwise the bracket is used. The last case shows that 8 runners never fall back on the
    // quinella, even when the bracket has nothing.
    const Case cases[] = {
        {8, 3, 2, "枠番連勝式：", " 2人気"},
        {9, 3, 2, "馬番連勝式：", " 3人気"},
        {9, 0, 2, "枠番連勝式：", " 2人気"},
        {9, 0, 0, "", ""},
        {8, 3, 0, "", ""},
    };
    for (const auto& c : cases) {
        PayoutFields f;
        f.runners = c.runners, f.quinellaPopularity = c.quinella, f.bracketPopularity = c.bracket;
        const PopularityLine line = BuildPopularityLine(f);
        EXPECT_EQ(line.kind, c.kind) << c.runners << " " << c.quinella << " " << c.bracket;
        EXPECT_EQ(line.value, c.value) << c.runners << " " << c.quinella << " " << c.bracket;
    }
}

TEST(LapLine, LapsUpToTheFirstEmptyOneThenThePace) {
    // The pace part follows the laps with three blanks and appears even when there are no laps.
    // Its texts come from the pace 50 and judgement 3 passed below.
    const QString tail = QStringLiteral("   Ｍペース QRV判断 Ｓペース");
    // The full list has no 0 or empty lap to end it, so the line has to stop at the end of the
    // vector. The laps run from 101 to 125.
    std::vector<QVariant> all;
    QString allText;
    for (int n = 1; n <= 25; ++n) {
        all.push_back(100 + n);
        allText += (n > 1 ? "-" : "") + QString::number(100 + n);
    }
    struct Case {
        const char* name;
        std::vector<QVariant> laps;
        QString expected;
    };
    const Case cases[] = {
        {"a 0 lap ends the list", {120, 105, 113, 0, 118}, "120-105-113" + tail},
        {"an empty lap ends it too", {120, QVariant(), 113}, "120" + tail},
        {"no laps (a jump race)", {0, 0}, tail},
        {"all 25", all, allText + tail},
    };
    for (const auto& c : cases) EXPECT_EQ(LapLine(c.laps, 50, 3), c.expected) << c.name;
}

TEST(LapLine, EveryPaceTextAndJudgement) {
    struct Case {
        QVariant pace, judgement;
        QString expected;
    };
    // The values sit at the edges of the ranges: 30 is still 超Ｈ and 30.5 is Ｈ, 60 is Ｍ and 60.5 is
    // Ｓ, 69.9 is Ｓ and 70 is 超Ｓ, while 255 is unknown. Judgements 1, 2 and 3 give Ｈ, Ｍ and Ｓ; 0, 4
    // and an empty one give no text. Integers, doubles and floats are mixed because the values
    // arrive as variants.
    const Case cases[] = {
        {30, 1, "超Ｈペース QRV判断 Ｈペース"}, {30.5, 2, "Ｈペース QRV判断 Ｍペース"},
        {40, 3, "Ｈペース QRV判断 Ｓペース"},   {60, 0, "Ｍペース QRV判断 "},
        {60.5f, 4, "Ｓペース QRV判断 "},        {69.9f, QVariant(), "Ｓペース QRV判断 "},
        {70, 1, "超Ｓペース QRV判断 Ｈペース"}, {255, 2, "不明 QRV判断 Ｍペース"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LapLine({}, c.pace, c.judgement), "   " + c.expected)
            << c.pace.toString().toStdString();
}

}  // namespace
}  // namespace ta::screens::results
