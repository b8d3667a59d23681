// The results grid from plain finisher rows and a summary row: the methods' marks by field
// size and by index gap (ties by horse number), the index texts, margins, the red row, a
// local race, and the guards on horse numbers and field sizes.
#include "screens/results/results_grid.h"

#include <gtest/gtest.h>

namespace ta::screens::results {
namespace {

// A full-width space, the text of a runner that was ranked but earned no mark. It differs from an
// empty cell, which means that no marks were set at all.
const QString kNone = QString(QChar(0x3000));

// A horseCode of 0 means 1000 plus the horse number. Jockey and trainer codes start from 200 and
// 300, so a value read from the wrong field is easy to recognise.
FinisherRow Finisher(int finish, int horseNo, int32_t horseCode = 0) {
    FinisherRow r;
    r.finish = finish, r.horseNo = horseNo, r.bracket = (horseNo + 1) / 2;
    r.horseName = QStringLiteral("ホース%1").arg(horseNo);
    r.horseCode = horseCode ? horseCode : 1000 + horseNo;
    r.jockeyCode = 200 + horseNo, r.trainerCode = 300 + horseNo;
    r.margin = QStringLiteral("クビ"), r.abnormality = QStringLiteral("　");
    r.timeIndex = 5000, r.weightChange = QStringLiteral(" +2");
    return r;
}

// A field of n runners finishing in horse-number order, the summary's indices falling with
// the horse number (horse 1 ranks first by every index).
ResultsGridInput Field(int n) {
    ResultsGridInput in;
    in.venueCode = 5, in.runners = n;
    SummaryIndices s;
    for (int h = 0; h < kSummaryRunners; ++h) {
        // The arrays count from 0 and horse numbers from 1: horse 1 has 6000 at index 0, horse 2
        // has 5900 at index 1. The second-best pace index set below is that same 5900.
        const auto v = static_cast<int16_t>(6000 - 100 * h);
        s.adjusted[h] = s.pace[h] = s.popular[h] = s.longshot[h] = s.main[h] = v;
    }
    s.noHistoryCount = 0, s.secondPaceIndex = 5900;
    in.summary = s;
    for (int h = 1; h <= n; ++h) in.finishers.push_back(Finisher(h, h));
    return in;
}

// Starts at row 1 because row 0 is the header. An empty cell becomes "-", which keeps it apart
// from the full-width space of kNone. The marks come out in row order, which is finishing order.
QString MarksOf(const ResultsGrid& g, int col) {
    QString marks;
    for (int r = 1; r < g.grid.rows(); ++r)
        marks += g.grid.text(r, col).isEmpty() ? QStringLiteral("-") : g.grid.text(r, col);
    return marks;
}

TEST(ResultsGridMarks, ByFieldSize) {
    const QString n = kNone;
    struct Case {
        int size;
        QString marks;
    };
    // The number of △ grows with the field: none at 7 runners, two at 8 and 10, three at 12, four
    // at 13 and 16.
    const Case cases[] = {
        {7, "◎○▲" + n + n + n + n},
        {8, "◎○▲△△" + n + n + n},
        {10, "◎○▲△△" + n + n + n + n + n},
        {12, "◎○▲△△△" + n + n + n + n + n + n},
        {13, "◎○▲△△△△" + n + n + n + n + n + n},
        {16, "◎○▲△△△△" + QString(9, QChar(0x3000))},
    };
    for (const auto& c : cases) {
        const ResultsGrid g = BuildResultsGrid(Field(c.size));
        // Column 3 is left out because its lower marks depend on index gaps, which the next test
        // covers.
        for (int col = 4; col <= 7; ++col)
            EXPECT_EQ(MarksOf(g, col), c.marks) << c.size << " col " << col;
    }
}

TEST(ResultsGridMarks, ByIndexGapFromTheSecondBestPaceIndex) {
    ResultsGridInput in = Field(7);
    auto& s = *in.summary;
    // Gaps are taken from this stored value, not from the second number of the array, 5500.
    // Against 5000, 4601 is 399 behind and still gets △, 4600 is 400 behind and gets 注, 4401 is
    // 599 behind and keeps 注, and 4400 is 600 behind and gets none.
    s.secondPaceIndex = 5000;
    s.pace = {};
    const int16_t pace[] = {6000, 5500, 4700, 4601, 4600, 4401, 4400};
    for (int h = 0; h < 7; ++h) s.pace[h] = pace[h];
    EXPECT_EQ(MarksOf(BuildResultsGrid(in), 3), QStringLiteral("◎○▲△注注") + kNone);
}

TEST(ResultsGridMarks, EqualIndicesGoToTheSmallerHorseNumberFirst) {
    ResultsGridInput in = Field(9);
    in.summary->popular = {};
    // Horses finish in number order here, so row 3 is horse 3 and row 5 is horse 5. The larger
    // number is set first to show that the order of assignment plays no part.
    in.summary->popular[4] = 7000, in.summary->popular[2] = 7000;  // horses 5 and 3
    const ResultsGrid g = BuildResultsGrid(in);
    EXPECT_EQ(g.grid.text(3, 4), "◎");
    EXPECT_EQ(g.grid.text(5, 4), "○");
}

TEST(ResultsGridMarks, NoneForALocalRaceAMissingSummaryOrManyRunnersWithoutHistory) {
    ResultsGridInput local = Field(8);
    local.venueCode = 30;
    // These two marks come from the finisher row and not from the summary, so they have to survive
    // in columns 1 and 2 when the method columns are empty.
    local.finishers[0].serviceMark = 1, local.finishers[0].cardMark = 3;
    ResultsGridInput missing = Field(8);
    missing.summary.reset();
    ResultsGridInput unknown = Field(8);
    unknown.summary->noHistoryCount = 21;
    ResultsGridInput empty = Field(8);
    // A null count has to suppress the marks just as a count of 21 does, and must not be read as
    // zero.
    empty.summary->noHistoryCount = QVariant();
    for (const auto* in : {&local, &missing, &unknown, &empty}) {
        const ResultsGrid g = BuildResultsGrid(*in);
        for (int col = 3; col <= 7; ++col) EXPECT_EQ(MarksOf(g, col), QString(8, u'-')) << col;
    }
    const ResultsGrid g = BuildResultsGrid(local);
    EXPECT_EQ(g.grid.text(1, 1), "◎");
    EXPECT_EQ(g.grid.text(1, 2), "▲");
    // Without history the 穴 index behind the tool tip reads 0, the others stay.
    const ResultsGrid u = BuildResultsGrid(unknown);
    EXPECT_EQ(*ResultsGridToolTip(u, 1, 6), "0.0");
    EXPECT_EQ(*ResultsGridToolTip(u, 1, 5), "60.0");
}

TEST(ResultsGridTables, ClearedAtEveryBuildSoNoEarlierIndexShows) {
    const ResultsGrid central = BuildResultsGrid(Field(8));
    // Horse 2 has 5900, shown as 59.0. The local build that follows must not repeat it, and its
    // tool tips read 0.0 instead.
    EXPECT_EQ(*ResultsGridToolTip(central, 2, 3), "59.0");
    ResultsGridInput local = Field(8);
    local.venueCode = 30;
    const ResultsGrid g = BuildResultsGrid(local);
    for (int col = 3; col <= 7; ++col) EXPECT_EQ(*ResultsGridToolTip(g, 2, col), "0.0") << col;
}

TEST(ResultsGridTables, HorseNumbersAndFieldSizesOutsideTheTablesAreLeftOut) {
    ResultsGridInput in = Field(18);
    // Twenty runners, together with the horse numbers 19, 0 and 25 below, would index past the
    // summary arrays if they were not checked.
    in.runners = 20;  // more than the summary row holds
    in.finishers.push_back(Finisher(19, 19));
    in.finishers.push_back(Finisher(20, 0));
    in.finishers.push_back(Finisher(21, 25));
    const ResultsGrid g = BuildResultsGrid(in);
    // One header row, the 18 finishers of Field and the three added ones make 22.
    EXPECT_EQ(g.grid.rows(), 22);
    EXPECT_EQ(g.grid.text(1, 4), "◎");
    EXPECT_EQ(g.grid.text(19, 4), "");  // horse 19 has no summary field
    // The row tables count from 0, so index 19 is grid row 20, the finisher with horse number 0.
    // In the same way finishByNumber[18] belongs to horse 19.
    EXPECT_EQ(g.rows.horseNumber[19], 0);
    EXPECT_EQ(g.rows.finishByNumber[18], 19);
    // The tool tip exists but is empty, unlike a column without one, where no value is returned.
    // The horse number itself is still shown in the grid.
    EXPECT_EQ(*ResultsGridToolTip(g, 21, 3), "");
    EXPECT_EQ(g.grid.text(21, 9), "25");
}

TEST(ResultsGridCells, IndexTextsMarginsAndTheRedRow) {
    ResultsGridInput in = Field(3);
    in.redHorseCode = 1002;
    // Index texts are cut down to the lower tenth, not rounded: 54.67 gives 54.6 and -12.34 gives
    // -12.4.
    in.finishers[0].timeIndex = 5467;
    in.finishers[1].timeIndex = -1234;
    in.finishers[2].timeIndex = 0;
    // An abnormality replaces the margin only when there is a margin: row 2 turns from クビ to 降着,
    // while row 3, whose margin is empty, stays empty.
    in.finishers[1].abnormality = QStringLiteral("降着");
    in.finishers[2].margin = QStringLiteral("");
    in.finishers[2].abnormality = QStringLiteral("降着");
    in.finishers[0].weightChange = QStringLiteral("  0");
    // A name made only of digits is shown with a space before it.
    in.finishers[1].horseName = QStringLiteral("1234");
    // 5 and 6 lie on either side of a limit: only the 5 is shown as 大外.
    in.finishers[0].cornerPosition = 6;
    in.finishers[1].cornerPosition = 5;
    in.summary->adjusted[0] = 1234;
    const ResultsGrid g = BuildResultsGrid(in);
    EXPECT_EQ(g.grid.text(1, 27), "54.6");
    EXPECT_EQ(g.grid.text(2, 27), "-12.4");
    EXPECT_EQ(g.grid.text(3, 27), "0.0");
    EXPECT_EQ(g.grid.text(1, 14), "クビ");
    EXPECT_EQ(g.grid.text(2, 14), "降着");
    EXPECT_EQ(g.grid.text(3, 14), "");
    EXPECT_EQ(g.grid.text(1, 16), "0");
    EXPECT_EQ(g.grid.text(2, 10), " 1234");
    EXPECT_EQ(g.grid.text(1, 22), "");
    EXPECT_EQ(g.grid.text(2, 22), "大外");
    EXPECT_EQ(*ResultsGridToolTip(g, 1, 5), "12.3");
    // The red stops at column 24. From column 25 on the cells have no colour of their own, which
    // is not the same as being set to black.
    for (int c = 0; c <= 24; ++c) EXPECT_EQ(g.grid.cell(2, c).fore, QColor(255, 0, 0)) << c;
    for (int c = 25; c <= 28; ++c) EXPECT_FALSE(g.grid.cell(2, c).fore) << c;
    EXPECT_FALSE(g.grid.cell(1, 0).fore);
    EXPECT_EQ(SpeedIndexText(5499), "54.9");
}

TEST(ResultsGridCells, HeaderWidthsAndToolTipsByColumn) {
    const ResultsGrid g = BuildResultsGrid(Field(2));
    EXPECT_EQ(g.grid.cols(), 29);
    EXPECT_EQ(g.grid.text(0, 0), "着順");
    EXPECT_EQ(g.grid.text(0, 28), "QRV指数");
    EXPECT_EQ(g.grid.colWidth(10), 1580);
    EXPECT_EQ(g.grid.cell(0, 14).align, Qt::AlignLeft | Qt::AlignTop);
    EXPECT_EQ(g.grid.cell(0, 25).align, Qt::AlignCenter);
    EXPECT_FALSE(ResultsGridToolTip(g, 1, 2));
    EXPECT_FALSE(ResultsGridToolTip(g, 1, 8));
    EXPECT_EQ(*ResultsGridToolTip(g, 1, 17), "ﾀﾞﾌﾞﾙｸﾘｯｸすると.調教師画面へ遷移します");
    // Index 1 is the second finisher, whose jockey code is 200 + 2.
    EXPECT_EQ(g.rows.jockeyCode[1], 202);
}

}  // namespace
}  // namespace ta::screens::results
