/*
 * Keeps a table of cells in one row-major vector, with sizes, fixed counts and a two-corner
 * selection held in step with its shape. Resizing is where the shape changes, and it pulls the
 * fixed counts and both corners back inside. Selecting sets the corners; sorting reads them to
 * choose its rows and key columns, then moves whole rows. Its comparison tries both texts as
 * numbers before it falls back to Japanese collation.
 */
#include "platform/grid/cell_grid.h"

#include "platform/text/text.h"

#include <QCollator>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <stdexcept>

namespace ta::grid {

namespace {

const Cell kEmptyCell;

// A count of 0 gives 0, so an empty grid's current cell is (0, 0), which inside() still rejects.
int clampTo(int value, int count) {
    return std::clamp(value, 0, std::max(count - 1, 0));
}

}  // namespace

void CellGrid::resize(int rows, int cols) {
    rows = std::max(rows, 0);
    cols = std::max(cols, 0);
    const auto at = [](int row, int col, int width) {
        return static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(col);
    };
    // With the width unchanged every kept cell has the same index, so the vector just grows or
    // shrinks at its end. A new width shifts the indices: going from 3 columns to 4, cell (1, 0)
    // moves from 3 to 4, so the cells are carried over one by one.
    if (cols == m_cols) {
        m_cells.resize(at(rows, 0, cols));
    } else {
        std::vector<Cell> cells(at(rows, 0, cols));
        for (int r = 0; r < std::min(rows, m_rows); ++r)
            for (int c = 0; c < std::min(cols, m_cols); ++c)
                cells[at(r, c, cols)] = std::move(m_cells[at(r, c, m_cols)]);
        m_cells.swap(cells);
    }
    // The old shape is needed to find the cells above, so it is replaced only after they have
    // moved.
    m_rows = rows;
    m_cols = cols;
    m_colWidths.resize(static_cast<size_t>(cols), -1);
    m_rowHeights.resize(static_cast<size_t>(rows), -1);
    m_fixedRows = std::min(m_fixedRows, rows);
    m_fixedCols = std::min(m_fixedCols, cols);
    m_current = {clampTo(m_current.row, rows), clampTo(m_current.col, cols)};
    // Each corner is clamped by itself, so a selection of rows 2 to 9 cut to 5 rows becomes 2 to
    // 4.
    m_far = {clampTo(m_far.row, rows), clampTo(m_far.col, cols)};
}

void CellGrid::clear() {
    std::fill(m_cells.begin(), m_cells.end(), Cell{});
    m_toolTip.clear();
}

void CellGrid::setFixedRows(int n) {
    m_fixedRows = std::clamp(n, 0, rows());
}
void CellGrid::setFixedCols(int n) {
    m_fixedCols = std::clamp(n, 0, m_cols);
}

int CellGrid::colWidth(int col) const {
    if (col < 0 || col >= m_cols) throw std::out_of_range("grid column");
    return m_colWidths[static_cast<size_t>(col)];
}

void CellGrid::setColWidth(int col, int twips) {
    if (col < 0 || col >= m_cols) throw std::out_of_range("grid column");
    // Every negative width is stored as -1, the one value for the default.
    m_colWidths[static_cast<size_t>(col)] = std::max(twips, -1);
}

int CellGrid::rowHeight(int row) const {
    if (row < 0 || row >= rows()) throw std::out_of_range("grid row");
    return m_rowHeights[static_cast<size_t>(row)];
}

void CellGrid::setRowHeight(int row, int twips) {
    if (row < 0 || row >= rows()) throw std::out_of_range("grid row");
    m_rowHeights[static_cast<size_t>(row)] = std::max(twips, -1);
}

const Cell& CellGrid::cell(int row, int col) const {
    if (!inside(row, col)) throw std::out_of_range("grid cell");
    return m_cells[static_cast<size_t>(row) * static_cast<size_t>(m_cols) +
                   static_cast<size_t>(col)];
}

Cell& CellGrid::cell(int row, int col) {
    if (!inside(row, col)) throw std::out_of_range("grid cell");
    return m_cells[static_cast<size_t>(row) * static_cast<size_t>(m_cols) +
                   static_cast<size_t>(col)];
}

QStringList CellGrid::lines(int row, int col) const {
    // CR LF comes first in the pattern; otherwise the pair would count as two breaks with an empty
    // line between.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return text(row, col).split(breaks);
}

void CellGrid::select(int row, int col) {
    if (!inside(row, col)) throw std::out_of_range("grid cell");
    m_current = {row, col};
    m_far = m_current;
}

void CellGrid::selectTo(int row, int col) {
    if (!inside(row, col)) throw std::out_of_range("grid cell");
    m_far = {row, col};
}

CellRange CellGrid::selection() const {
    return {std::min(m_current.row, m_far.row), std::min(m_current.col, m_far.col),
            std::max(m_current.row, m_far.row), std::max(m_current.col, m_far.col)};
}

void CellGrid::sort(SortOrder sortOrder) {
    if (rows() == 0 || m_cols == 0) return;
    CellRange range = selection();
    // The selected columns stay the keys even when the rows widen to the whole body.
    if (range.top == range.bottom) {
        range.top = m_fixedRows;
        range.bottom = rows() - 1;
    }
    if (range.top >= range.bottom) return;
    // Row numbers are sorted, not the rows, so the cells stay put while they are compared.
    // Ascending, rows 1 to 3 holding 30, 10 and 20 give the order 2, 3, 1.
    std::vector<int> order(static_cast<size_t>(range.bottom - range.top + 1));
    for (size_t i = 0; i < order.size(); ++i) order[i] = range.top + static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (int c = range.left; c <= range.right; ++c) {
            const int result = CompareCells(cell(a, c).text, cell(b, c).text);
            // Descending flips the test instead of reversing the result, so equal rows keep their
            // order both ways.
            if (result != 0) return sortOrder == SortOrder::Ascending ? result < 0 : result > 0;
        }
        return false;
    });
    // The rows pass through a second vector, since moving them in place would overwrite rows still
    // to be read. Columns outside the selection travel with their row.
    std::vector<Cell> sorted(order.size() * static_cast<size_t>(m_cols));
    for (size_t i = 0; i < order.size(); ++i)
        std::move(m_cells.begin() + static_cast<ptrdiff_t>(order[i]) * m_cols,
                  m_cells.begin() + static_cast<ptrdiff_t>(order[i] + 1) * m_cols,
                  sorted.begin() + static_cast<ptrdiff_t>(i) * m_cols);
    std::move(sorted.begin(), sorted.end(),
              m_cells.begin() + static_cast<ptrdiff_t>(range.top) * m_cols);
    // Row heights stay with their positions, as the old grid kept them.
}

std::optional<double> NumberInCell(const QString& text) {
    QString narrow = text::toNarrow(text).trimmed();
    // Percentages sort by their value; the old grid read "100.00%" as text.
    if (narrow.endsWith(u'%')) narrow.chop(1);
    // Thousands separators only between digit groups: "1,234" but not ",5" or "1,,2".
    static const QRegularExpression grouped(
        QStringLiteral("^([+-]?\\d{1,3})((,\\d{3})+)(\\.\\d*)?$"));
    // "1,234.5" goes on as "1234.5", while "1234,567" has too long a first group, gives none and
    // so compares as text.
    if (narrow.contains(u',')) {
        if (!grouped.match(narrow).hasMatch()) return {};
        narrow.remove(u',');
    }
    return text::toNumber(narrow);
}

int CompareCells(const QString& a, const QString& b) {
    const auto x = NumberInCell(a);
    const auto y = NumberInCell(b);
    if (x && y) return *x < *y ? -1 : (*y < *x ? 1 : 0);
    static const QCollator japanese{QLocale(QLocale::Japanese, QLocale::Japan)};
    return japanese.compare(a, b);
}

}  // namespace ta::grid
