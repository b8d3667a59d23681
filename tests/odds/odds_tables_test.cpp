/*
 * Checks the quinella and bracket odds grids, first from rows built in memory and then from rows
 * stored in the pool tables. Odds are stored in tenths, so 114 is shown as 11.4, and their size
 * picks the colour. A pair a-b is shown in the odds column of its lower number, and the tests find
 * it through QuinellaCell and BracketCell. The total stored in the row decides between the final
 * and the interim caption. The size rule of the UMAREN window is tested here as plain arithmetic,
 * with no window open.
 */
#include "screens/racecard/odds/odds_tables.h"

#include "core_data.h"
#include "pool_rows.h"

#include <gtest/gtest.h>

namespace ta::screens::racecard {
namespace {

using test::odds::BracketField;
using test::odds::BracketRow;
using test::odds::QuinellaField;
using test::odds::QuinellaRow;
using test::odds::RuleOdds;

const QString kRace = QStringLiteral("2001/06/16東京 11R");

// The cell of pair a-b: the odds column of a, the row of b.
const grid::Cell& QuinellaCell(const OddsView& v, int a, int b) {
    // Pair 4-9 is at row 5, column 7. The lower number must come first: with a equal to b the row
    // would be 0, the heading.
    return v.grid.cell(b - a, 2 * a - 1);
}
const grid::Cell& BracketCell(const OddsView& v, int a, int b) {
    // One row lower than in the quinella grid, because a bracket also pairs with itself: 3-3 is at
    // row 1, column 5, where b - a alone would give the heading row.
    return v.grid.cell(b - a + 1, 2 * a - 1);
}

TEST(OddsCaption, DateVenueAndRaceNumberWithItsBlank) {
    // The caption takes the racecourse's name as handed in. One blank stands before the race
    // number whether it has one digit or two.
    EXPECT_EQ(OddsCaptionRace({20010616, 5, 11}, QStringLiteral("東京")), kRace);
    EXPECT_EQ(OddsCaptionRace({20240106, 6, 1}, QStringLiteral("中山")),
              QStringLiteral("2024/01/06中山 1R"));
}

// Only a total of 1 makes the odds final; 0 and 2500 both give the interim caption. Without a row
// the caption has neither mark but still names the race.
TEST(QuinellaOdds, CaptionsByTotalAndWithoutRow) {
    struct Case {
        const char* name;
        bool row;
        int total;
        QString caption;
    } cases[] = {
        {"final", true, 1, QStringLiteral("【確定】馬番連勝オッズ") + kRace},
        {"interim", true, 0, QStringLiteral("【予想】馬番連勝オッズ") + kRace},
        {"interim other total", true, 2500, QStringLiteral("【予想】馬番連勝オッズ") + kRace},
        {"no row", false, 0, QStringLiteral("馬番連勝オッズ") + kRace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OddsView v = QuinellaOdds(kRace, c.row ? PoolRow(QuinellaRow(c.total)) : PoolRow{},
                                        ScratchedFlags{});
        EXPECT_EQ(v.caption, c.caption);
        // A heading row and 17 partner rows; 34 columns are a number and an odds column for each
        // of horses 1 to 17. Horse 18 has no higher partner and so no columns. The size is the
        // same without a row.
        EXPECT_EQ(v.grid.rows(), 18);
        EXPECT_EQ(v.grid.cols(), 34);
        EXPECT_EQ(v.grid.rowHeight(0), 200);
        if (!c.row) {
            EXPECT_TRUE(QuinellaCell(v, 1, 2).text.isEmpty());
        }
    }
}

TEST(QuinellaOdds, EveryPairInItsCellWithNumbersAndWidths) {
    const OddsView v = QuinellaOdds(kRace, QuinellaRow(1), ScratchedFlags{});
    for (int a = 1; a <= 17; ++a) {
        EXPECT_EQ(v.grid.text(0, 2 * a - 1), QString::number(a));
        EXPECT_EQ(v.grid.cell(0, 2 * a - 1).align, Qt::AlignCenter);
        // The narrow column holds the partner's number, the wide one to its right the odds.
        EXPECT_EQ(v.grid.colWidth(2 * a - 2), 250);
        EXPECT_EQ(v.grid.colWidth(2 * a - 1), 800);
        for (int b = a + 1; b <= 18; ++b) {
            EXPECT_EQ(v.grid.text(b - a, 2 * a - 2), QString::number(b));
            // The stored tenths are divided as a floating value and shown with one decimal, so a
            // whole number keeps its ".0".
            EXPECT_EQ(QuinellaCell(v, a, b).text, QString::number(RuleOdds(a, b) / 10.0, 'f', 1));
            EXPECT_TRUE(QuinellaCell(v, a, b).align & Qt::AlignRight);
        }
        // Rows below the pairs of a stay empty.
        for (int r = 18 - a + 1; r < 18; ++r) EXPECT_TRUE(v.grid.text(r, 2 * a - 1).isEmpty());
    }
}

// The cases sit on both sides of each bound, in stored tenths: up to 99 is red, 100 to 999 blue,
// and from 1000 the normal text colour.
TEST(QuinellaOdds, ColoursAtTheBounds) {
    struct Case {
        int stored;
        QString text;
        QColor fore;
    } cases[] = {
        {99, QStringLiteral("9.9"), kOddsRed},
        {100, QStringLiteral("10.0"), kOddsBlue},
        {999, QStringLiteral("99.9"), kOddsBlue},
        {1000, QStringLiteral("100.0"), kButtonText},
        {12345, QStringLiteral("1234.5"), kButtonText},
        {11, QStringLiteral("1.1"), kOddsRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        auto row = QuinellaRow(1);
        row.values[QuinellaField(4, 9)] = c.stored;
        const auto odds = QuinellaOdds(kRace, row, ScratchedFlags{});
        const grid::Cell& cell = QuinellaCell(odds, 4, 9);
        EXPECT_EQ(cell.text, c.text);
        EXPECT_EQ(cell.fore, c.fore);
    }
    // The cases above compare with the named constants, so these lines make sure that the
    // constants differ and are Qt's plain red and blue.
    EXPECT_NE(kOddsRed, kOddsBlue);
    EXPECT_EQ(kOddsRed, QColor(Qt::red));
    EXPECT_EQ(kOddsBlue, QColor(Qt::blue));
}

TEST(QuinellaOdds, ScratchedHorseAndMissingOddsLeaveEmptyCells) {
    auto row = QuinellaRow(1);
    // Three forms of missing odds: a zero, a null and a field that is not in the row at all. Each
    // must leave its cell empty instead of showing 0.0.
    row.values[QuinellaField(5, 6)] = 0;
    row.values[QuinellaField(5, 7)] = QVariant();
    row.values.remove(QuinellaField(5, 8));
    ScratchedFlags scratched{};
    // The flags are indexed by the horse number itself, so this scratches horse 3.
    scratched[3] = 1;
    const OddsView v = QuinellaOdds(kRace, row, scratched);
    for (int other = 1; other <= 18; ++other) {
        if (other == 3) continue;
        // Horse 3 is the higher number beside 1 and 2 and the lower one beside 4 to 18, so the
        // pair is put in order before its cell is looked up.
        const int a = std::min(other, 3), b = std::max(other, 3);
        SCOPED_TRACE(other);
        EXPECT_TRUE(QuinellaCell(v, a, b).text.isEmpty());
        EXPECT_EQ(QuinellaCell(v, a, b).fore, kButtonText);
        EXPECT_EQ(v.grid.text(b - a, 2 * a - 2), QString::number(b));  // numbers still shown
    }
    for (int b : {6, 7, 8}) EXPECT_TRUE(QuinellaCell(v, 5, b).text.isEmpty()) << b;
    // Pairs without horse 3 and with stored odds keep their text, 4-5 among them, although horse 5
    // has missing odds in other pairs.
    EXPECT_FALSE(QuinellaCell(v, 1, 2).text.isEmpty());
    EXPECT_FALSE(QuinellaCell(v, 4, 5).text.isEmpty());
}

TEST(BracketOdds, CaptionsByTotalAndWithoutRow) {
    EXPECT_EQ(BracketOdds(kRace, BracketRow(1)).caption,
              QStringLiteral("【確定】枠番連勝オッズ") + kRace);
    EXPECT_EQ(BracketOdds(kRace, BracketRow(3)).caption,
              QStringLiteral("【予想】枠番連勝オッズ") + kRace);
    const OddsView none = BracketOdds(kRace, PoolRow{});
    // Unlike the quinella caption, this one is worded differently without a row and leaves out the
    // race.
    EXPECT_EQ(none.caption, QStringLiteral("枠番連勝式オッズ"));
    // A heading and eight rows, since bracket 1 pairs with 1 to 8; sixteen columns are two for
    // each bracket.
    EXPECT_EQ(none.grid.rows(), 9);
    EXPECT_EQ(none.grid.cols(), 16);
    EXPECT_TRUE(BracketCell(none, 1, 1).text.isEmpty());
}

// A stored 99999 is shown as 999.9 with no colour set, while 99998 is divided as usual and gives
// 9999.8. Zero and null leave the text empty but still set black.
TEST(BracketOdds, SameBracketPairsOnTheirOwnRowAndTheSentinel) {
    struct Case {
        const char* name;
        QVariant stored;
        QString text;
        std::optional<QColor> fore;
    } cases[] = {
        {"sentinel", 99999, QStringLiteral("999.9"), std::nullopt},
        {"below 10", 99, QStringLiteral("9.9"), kOddsRed},
        {"from 10", 100, QStringLiteral("10.0"), kOddsBlue},
        {"from 100", 1000, QStringLiteral("100.0"), kBlack},
        {"large", 99998, QStringLiteral("9999.8"), kBlack},
        {"zero", 0, QString(), kBlack},
        {"null", QVariant(), QString(), kBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto row = BracketRow(0);
        row.values[BracketField(3, 3)] = c.stored;
        const OddsView v = BracketOdds(kRace, row);
        EXPECT_EQ(BracketCell(v, 3, 3).text, c.text);
        EXPECT_EQ(BracketCell(v, 3, 3).fore, c.fore);
        EXPECT_EQ(v.grid.text(1, 4), QStringLiteral("3"));  // row 1 of its column pair
    }
    const OddsView v = BracketOdds(kRace, BracketRow(1));
    for (int a = 1; a <= 8; ++a) {
        EXPECT_EQ(v.grid.text(0, 2 * a - 1), QString::number(a));
        for (int b = a; b <= 8; ++b) {
            EXPECT_EQ(v.grid.cell(b - a + 1, 2 * a - 2).fore, kBlack);
            EXPECT_EQ(BracketCell(v, a, b).text, QString::number(RuleOdds(a, b) / 10.0, 'f', 1));
        }
    }
}

// In the normal state the height returns to 5200 and the width is at least 7000. Where controls
// are placed, the grid is 250 narrower than the window and stays 4300 high, and the close button
// lies 850 above the bottom and 1875 from the right edge: 8670 by 5200 gives 4350 and 6795.
// Maximised at 4800 high, or minimised, the size is kept and nothing is placed.
TEST(UmarenResize, KeepsItsHeightAndWidthInTheNormalState) {
    struct Case {
        const char* name;
        FrameState state;
        int w, h;
        UmarenLayout want;
    } cases[] = {
        {"taller", FrameState::Normal, 8670, 7000, {8670, 5200, true, 8420, 4300, 4350, 6795}},
        {"shorter", FrameState::Normal, 8670, 4515, {8670, 5200, true, 8420, 4300, 4350, 6795}},
        {"narrow", FrameState::Normal, 5000, 5200, {7000, 5200, true, 6750, 4300, 4350, 5125}},
        {"maximised",
         FrameState::Maximised,
         12000,
         9000,
         {12000, 9000, true, 11750, 4300, 8150, 10125}},
        {"maximised low", FrameState::Maximised, 12000, 4800, {12000, 4800, false}},
        {"minimised", FrameState::Minimised, 3000, 400, {3000, 400, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UmarenLayout got = UmarenResize(c.state, c.w, c.h);
        EXPECT_EQ(got.width, c.want.width);
        EXPECT_EQ(got.height, c.want.height);
        EXPECT_EQ(got.placeControls, c.want.placeControls);
        // The expected layout gives no positions for these cases, so there is nothing more to
        // compare.
        if (!c.want.placeControls) continue;
        EXPECT_EQ(got.gridWidth, c.want.gridWidth);
        EXPECT_EQ(got.gridHeight, c.want.gridHeight);
        EXPECT_EQ(got.closeTop, c.want.closeTop);
        EXPECT_EQ(got.closeLeft, c.want.closeLeft);
    }
}

// Through the shared cursors: the race's own row, and the racecourse's name.
class OddsFromPools : public testing::Test {
protected:
    void SetUp() override {
        test::AddRow(core::VenueTable, {{"競馬場コード", 5}, {"競馬場", QStringLiteral("東京")}});
        AddPool(core::Votes3Table, QuinellaRow(1), 20010616, 11);
        AddPool(core::Votes1Table, BracketRow(7), 20010616, 11);
        // A second race on the same day and course, with 5.5 for pair 1-2, shows whether the
        // loader tells race numbers apart.
        auto other = QuinellaRow(1);
        other.values[QuinellaField(1, 2)] = 55;
        AddPool(core::Votes3Table, other, 20010616, 12);
    }
    // Stores one pool row under its race key, always at course 5. The fields are set between
    // addNew and update, which writes the row.
    static void AddPool(const std::unique_ptr<db::TableCursor>& cursor,
                        const test::odds::PoolFields& row, int32_t date, int raceNo) {
        cursor->addNew();
        cursor->set(QStringLiteral("日付"), date);
        cursor->set(QStringLiteral("場コード"), 5);
        cursor->set(QStringLiteral("レースNO"), raceNo);
        for (auto it = row.values.begin(); it != row.values.end(); ++it)
            cursor->set(it.key(), it.value());
        cursor->update();
    }
    test::OpenedContext m_context;
};

TEST_F(OddsFromPools, ReadsTheRaceRowAndNamesTheRacecourse) {
    const OddsView q = LoadQuinellaOdds({20010616, 5, 11}, ScratchedFlags{});
    EXPECT_EQ(q.caption, QStringLiteral("【確定】馬番連勝オッズ") + kRace);
    // Race 11 keeps the rule's 114 for pair 1-2, race 12 the 55 put in by SetUp.
    EXPECT_EQ(QuinellaCell(q, 1, 2).text, QStringLiteral("11.4"));
    EXPECT_EQ(QuinellaCell(LoadQuinellaOdds({20010616, 5, 12}, ScratchedFlags{}), 1, 2).text,
              QStringLiteral("5.5"));
    const OddsView b = LoadBracketOdds({20010616, 5, 11});
    // The bracket row was stored with a total of 7, so it counts as interim although the quinella
    // row of the same race is final.
    EXPECT_EQ(b.caption, QStringLiteral("【予想】枠番連勝オッズ") + kRace);
    EXPECT_EQ(BracketCell(b, 8, 8).text, QStringLiteral("85.6"));
}

// No pool row has the date of the 17th. The course's name is still found, so the quinella caption
// can name the race.
TEST_F(OddsFromPools, RaceWithoutPoolRowsShowsEmptyGrids) {
    const OddsView q = LoadQuinellaOdds({20010617, 5, 11}, ScratchedFlags{});
    EXPECT_EQ(q.caption, QStringLiteral("馬番連勝オッズ2001/06/17東京 11R"));
    EXPECT_TRUE(QuinellaCell(q, 1, 2).text.isEmpty());
    EXPECT_EQ(LoadBracketOdds({20010617, 5, 11}).caption, QStringLiteral("枠番連勝式オッズ"));
}

}  // namespace
}  // namespace ta::screens::racecard
