// The headless cell grid: shape, current-cell edits, multi-line texts, colour numbers and
// the generic sort with its keys and orders.

#include "platform/grid/cell_grid.h"
#include "core/layout/cell_colors.h"
#include "platform/grid/bgr_color.h"

#include <gtest/gtest.h>
#include <QGuiApplication>

namespace ta::grid {
namespace {

// A grid with one fixed heading row whose body rows are given as texts, one string per row
// and columns split at '|'.
CellGrid GridOf(const QStringList& body, int fixedRows = 1) {
    // The first text decides the column count, so no later text may have more columns. An empty
    // body still gives a grid one column wide.
    const int cols = body.isEmpty() ? 1 : static_cast<int>(body.front().split(u'|').size());
    CellGrid g(static_cast<int>(body.size()) + fixedRows, cols);
    g.setFixedRows(fixedRows);
    for (int r = 0; r < body.size(); ++r) {
        // The split keeps empty parts, so "y|" fills two cells, the second with an empty text.
        const QStringList cells = body[r].split(u'|');
        for (int c = 0; c < cells.size(); ++c) g.setText(r + fixedRows, c, cells[c]);
    }
    return g;
}

// The reverse of GridOf: it skips the fixed rows and joins each body row with the same separator,
// so expected results can be written in the form of the input.
QStringList BodyOf(const CellGrid& g) {
    QStringList rows;
    for (int r = g.fixedRows(); r < g.rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < g.cols(); ++c) cells << g.text(r, c);
        rows << cells.join(u'|');
    }
    return rows;
}

TEST(CellGrid, CurrentCellEditsLandOnTheChosenCell) {
    CellGrid g(3, 4);
    g.select(2, 1);
    g.setCurrentText(QStringLiteral("ﾀﾞﾌﾞﾙ"));
    g.setCurrentAlign(Qt::AlignRight | Qt::AlignVCenter);
    // The number holds blue, green and red from high byte to low, so 0x0000C0 is a red of 0xC0, as
    // checked below.
    g.setCurrentBack(ColorFromBgr(0x0000C0));
    g.setCurrentFore(Qt::white);
    g.setCurrentBold(true);
    const Cell& c = g.cell(2, 1);
    EXPECT_EQ(c.text, QStringLiteral("ﾀﾞﾌﾞﾙ"));
    EXPECT_EQ(c.align, Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(c.back, QColor(0xC0, 0, 0));
    EXPECT_EQ(c.fore, QColor(Qt::white));
    EXPECT_TRUE(c.bold);
    EXPECT_EQ(g.cell(1, 1), Cell{});  // nothing else changed
    EXPECT_EQ(g.currentText(), QStringLiteral("ﾀﾞﾌﾞﾙ"));
}

// Every cell inside both shapes stays at its row and column; the cells added are empty.
TEST(CellGrid, ReshapingKeepsEachCellAtItsPlace) {
    // The shapes shrink and grow in turn, one of them down to no rows at all, so that text
    // surviving outside a shape would show up when the grid widens again.
    const std::pair<int, int> shapes[] = {{3, 5}, {6, 2}, {6, 7}, {1, 7}, {4, 4}, {0, 3}, {2, 6}};
    CellGrid g(4, 4);
    const auto name = [](int r, int c) { return QString::number(r) + u',' + QString::number(c); };
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) g.setText(r, c, name(r, c));
    int rows = 4, cols = 4;
    for (const auto& [toRows, toCols] : shapes) {
        g.resize(toRows, toCols);
        // The size checks must stop the test on failure, because the loops below read cells by
        // these bounds.
        ASSERT_EQ(g.rows(), toRows);
        ASSERT_EQ(g.cols(), toCols);
        // Tracks the smallest shape so far, since a cell once cut off comes back empty. After 6x2
        // only two columns still hold names, so at 6x7 columns 2 and 3 must be empty; after 0x3
        // nothing is left for 2x6.
        rows = std::min(rows, toRows);
        cols = std::min(cols, toCols);
        for (int r = 0; r < toRows; ++r)
            for (int c = 0; c < toCols; ++c)
                EXPECT_EQ(g.text(r, c), r < rows && c < cols ? name(r, c) : QString())
                    << toRows << 'x' << toCols << " at " << r << ',' << c;
    }
}

TEST(CellGrid, ResizeKeepsCellsAndTheCurrentCellInside) {
    CellGrid g(4, 4);
    g.setText(1, 1, QStringLiteral("x"));
    g.setFixedRows(2);
    g.setFixedCols(3);
    g.select(3, 3);
    g.resize(2, 2);
    EXPECT_EQ(g.text(1, 1), QStringLiteral("x"));
    // The current cell was (3,3) and is pulled in to the last row and column that remain.
    EXPECT_EQ(g.current(), (CellPos{1, 1}));
    // Two fixed rows still fit the new shape, while the three fixed columns are cut to two.
    EXPECT_EQ(g.fixedRows(), 2);
    EXPECT_EQ(g.fixedCols(), 2);
    // Rows now run from 0 to 1, so row 2 must throw rather than return some cell.
    EXPECT_THROW(g.cell(2, 0), std::out_of_range);
    g.setColWidth(1, 1200);
    g.setRowHeight(0, 480);
    // Clearing empties the texts but leaves sizes alone: the width and height set just above
    // survive, and a column never given a width reports -1.
    g.clear();
    EXPECT_EQ(g.text(1, 1), QString());
    EXPECT_EQ(g.colWidth(1), 1200);
    EXPECT_EQ(g.colWidth(0), -1);
    EXPECT_EQ(g.rowHeight(0), 480);
}

TEST(CellGrid, MultiLineTextsSplitOnEveryLineBreak) {
    struct Case {
        QString text;
        QStringList lines;
    };
    // A carriage return followed by a line feed counts as one break, while either alone is also a
    // break. The last case is a break with nothing around it, which gives two empty lines, not one
    // or three.
    const Case cases[] = {
        {QStringLiteral("東京\r\n11R"), {QStringLiteral("東京"), QStringLiteral("11R")}},
        {QStringLiteral("a\rb\nc"),
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {QStringLiteral("one"), {QStringLiteral("one")}},
        {QStringLiteral("\r\n"), {QString(), QString()}},
    };
    CellGrid g(1, 1);
    for (const Case& c : cases) {
        g.setText(0, 0, c.text);
        EXPECT_EQ(g.lines(0, 0), c.lines) << c.text.toStdString();
    }
}

TEST(CellGrid, SelectionRunsFromTheCurrentCellToTheFarCorner) {
    CellGrid g(6, 6);
    g.select(4, 3);
    EXPECT_EQ(g.selection(), (CellRange{4, 3, 4, 3}));
    // The far corner lies above and to the right of the current cell. The range is still reported
    // as top, left, bottom, right, here 1, 3, 4, 5, while the current cell stays at (4,3).
    g.selectTo(1, 5);
    EXPECT_EQ(g.selection(), (CellRange{1, 3, 4, 5}));
    EXPECT_EQ(g.current(), (CellPos{4, 3}));
    g.select(2, 2);  // a new current cell collapses it
    EXPECT_EQ(g.selection(), (CellRange{2, 2, 2, 2}));
}

TEST(BgrColor, ReadsTheOldColourNumbers) {
    struct Case {
        const char16_t* text;
        std::optional<QColor> color;
    };
    // The digits read blue, green, red, so FF0000 is blue and 00FFFF is yellow. A small h and a
    // missing closing ampersand are accepted; a missing prefix, no digits or non-hex digits give
    // no colour.
    const Case cases[] = {
        {u"&H0000C0&", QColor(0xC0, 0, 0)},  // dark red
        {u"&HFF0000&", QColor(0, 0, 0xFF)},  // blue
        {u"&H00FFFF&", QColor(0xFF, 0xFF, 0)},
        {u"&h80ff80", QColor(0x80, 0xFF, 0x80)},
        {u"&H80000005&", QColor(5, 0, 0)},  // system-colour flag byte ignored
        {u"0000C0", std::nullopt},
        {u"&H&", std::nullopt},
        {u"&HXYZ&", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColorFromBgrText(QString::fromUtf16(c.text)), c.color)
            << QString::fromUtf16(c.text).toStdString();
    EXPECT_EQ(BgrFromColor(QColor(0xC0, 0, 0)), 0x0000C0u);
    // Three different channel values make a swap of red and blue in just one direction visible.
    EXPECT_EQ(ColorFromBgr(BgrFromColor(QColor(1, 2, 3))), QColor(1, 2, 3));
}

TEST(CellNumbers, WhatReadsAsANumber) {
    struct Case {
        const char16_t* text;
        std::optional<double> value;
    };
    // Full-width digits and signs count like the narrow ones, and spaces around the number are
    // dropped, the wide one included. A percent sign is removed without dividing by 100. Commas
    // must group by three: 1,234 is a number but 1,23 is not. Text after the digits, as in 12R,
    // makes the whole cell text.
    const Case cases[] = {
        {u"12", 12},
        {u" 3.5 ", 3.5},
        {u"-7", -7},
        {u"１２", 12},
        {u"100.00%", 100},
        {u"9.50%", 9.5},
        {u"１００％", 100},
        {u"1,234", 1234},
        {u"12,345.5", 12345.5},
        {u"1,23", std::nullopt},
        {u",5", std::nullopt},
        {u"", std::nullopt},
        {u"%", std::nullopt},
        {u"12R", std::nullopt},
        {u"↑", std::nullopt},
        {u"　8　", 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberInCell(QString::fromUtf16(c.text)), c.value)
            << QString::fromUtf16(c.text).toStdString();
}

// Cell positions count the heading row, so the first body text is row 1.
struct SortCase {
    const char* name;
    QStringList body;
    CellPos from;  // current cell
    CellPos to;    // far corner
    SortOrder order;
    QStringList expected;
};

class GenericSort : public ::testing::TestWithParam<SortCase> {};

// The columns between the two corners are the sort keys. When both corners share a row, the whole
// body is sorted, whichever row that is; when they span several rows, only those rows are sorted.
TEST_P(GenericSort, SortsTheChosenRowsByTheChosenColumns) {
    const SortCase& c = GetParam();
    CellGrid g = GridOf(c.body);
    g.setText(0, 0, QStringLiteral("heading"));
    g.select(c.from.row, c.from.col);
    g.selectTo(c.to.row, c.to.col);
    g.sort(c.order);
    EXPECT_EQ(BodyOf(g), c.expected);
    EXPECT_EQ(g.text(0, 0), QStringLiteral("heading"));  // the fixed row never moves
    // The current cell keeps its position and does not follow its old row to the new place.
    EXPECT_EQ(g.current(), c.from);
}

// Each case pins one rule. OnlyTheSelectedRows picks grid rows 2 and 3, so only 3|b and 2|c change
// places. EqualRowsKeepTheirOrder sorts descending yet leaves x before y, so a descending sort
// cannot be an ascending one reversed. KeysLeftToRightWhateverTheCorner starts at column 1 and
// must still compare column 0 first. In the last case the empty cell comes first, while 9 still
// precedes 10.
const SortCase kSortCases[] = {
    {"NumbersAsNumbers",
     {"1|10", "2|9", "3|100"},
     {1, 1},
     {1, 1},
     SortOrder::Ascending,
     {"2|9", "1|10", "3|100"}},
    {"Descending",
     {"1|10", "2|9", "3|100"},
     {1, 1},
     {1, 1},
     SortOrder::Descending,
     {"3|100", "1|10", "2|9"}},
    {"PercentagesByValue",
     {"a|100.00%", "b|9.50%", "c|25.00%"},
     {2, 1},
     {2, 1},
     SortOrder::Descending,
     {"a|100.00%", "c|25.00%", "b|9.50%"}},
    {"TextAsText",
     {"ｂ|1", "ａ|2", "ｃ|3"},
     {1, 0},
     {1, 0},
     SortOrder::Ascending,
     {"ａ|2", "ｂ|1", "ｃ|3"}},
    {"SecondKeyBreaksTies",
     {"1|b", "0|z", "1|a"},
     {1, 0},
     {1, 1},
     SortOrder::Ascending,
     {"0|z", "1|a", "1|b"}},
    {"KeysLeftToRightWhateverTheCorner",
     {"1|b", "0|z", "1|a"},
     {1, 1},
     {1, 0},
     SortOrder::Ascending,
     {"0|z", "1|a", "1|b"}},
    {"EqualRowsKeepTheirOrder",
     {"1|x", "1|y", "0|z"},
     {1, 0},
     {1, 0},
     SortOrder::Descending,
     {"1|x", "1|y", "0|z"}},
    {"OnlyTheSelectedRows",
     {"4|a", "3|b", "2|c", "1|d"},
     {2, 0},
     {3, 0},
     SortOrder::Ascending,
     {"4|a", "2|c", "3|b", "1|d"}},
    {"NumberBesideTextComparesAsText",
     {"x|10", "y|", "z|9"},
     {1, 1},
     {1, 1},
     SortOrder::Ascending,
     {"y|", "z|9", "x|10"}},
};

// The case name becomes part of the test name, so names must be unique and use only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, GenericSort, ::testing::ValuesIn(kSortCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CellGrid, BracketColoursGoIntoTheCell) {
    CellGrid g(2, 3);
    core::SetBracketCellColors(g, 1, 0, 1);
    EXPECT_EQ(g.cell(1, 0).back, QColor(Qt::white));
    core::SetBracketCellColors(g, 1, 1, 9);  // no bracket: unchanged
    EXPECT_EQ(g.cell(1, 1), Cell{});
    // The pair a row's grids take is what each cell is given.
    for (int bracket = 0; bracket <= 9; ++bracket) {
        // A new grid for each number, so that colours left by the previous bracket cannot hide a
        // missing change.
        CellGrid one(1, 1);
        core::SetBracketCellColors(one, 0, 0, bracket);
        const auto colors = core::BracketCellColors(bracket);
        // Only 1 to 8 have colours; 0 and 9 test the values just outside, where the cell must stay
        // equal to a default one.
        EXPECT_EQ(colors.has_value(), bracket >= 1 && bracket <= 8) << bracket;
        if (colors) {
            EXPECT_EQ(one.cell(0, 0).back, colors->first) << bracket;
            EXPECT_EQ(one.cell(0, 0).fore, colors->second) << bracket;
        } else {
            EXPECT_EQ(one.cell(0, 0), Cell{}) << bracket;
        }
    }
}

}  // namespace
}  // namespace ta::grid

int main(int argc, char** argv) {
    // The test listing runs without the test's environment; the palette needs a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Constructed after the platform variable is set, because Qt reads it here, and kept alive
    // until the tests have returned.
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
