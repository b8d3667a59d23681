#pragma once
// A grid of text cells filled the way the old flex grid was: choose a cell, then set its
// text, alignment or colours. The screens' builds fill one and tests read it back; the view
// (cell_grid_view.h) only renders it. Widths and heights are in twips.

#include <QColor>
#include <QString>
#include <optional>
#include <vector>

namespace ta::grid {

struct Cell {
    QString text;  // lines joined by CR LF, as the old grid took them
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    std::optional<QColor> back;  // none: the grid's own colour
    std::optional<QColor> fore;
    bool bold = false;

    friend bool operator==(const Cell&, const Cell&) = default;
};

// A cell position; rows and columns count from 0 and include the fixed ones.
struct CellPos {
    int row = 0;
    int col = 0;
    friend bool operator==(const CellPos&, const CellPos&) = default;
};

// The selected range: from the current cell to the far corner (either may be the smaller).
struct CellRange {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    friend bool operator==(const CellRange&, const CellRange&) = default;
};

enum class SortOrder { Ascending, Descending };

class CellGrid {
public:
    CellGrid() = default;
    CellGrid(int rows, int cols) { resize(rows, cols); }

    // ---- Shape ----
    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    // Rows and columns added keep the default cell; the current cell stays inside.
    void resize(int rows, int cols);
    void setRows(int rows) { resize(rows, m_cols); }
    void setCols(int cols) { resize(rows(), cols); }
    // Empties every cell (texts and colours) and keeps the shape, widths and fixed counts.
    void clear();
    int fixedRows() const { return m_fixedRows; }
    int fixedCols() const { return m_fixedCols; }
    void setFixedRows(int n);
    void setFixedCols(int n);

    // ---- Widths and heights in twips; 0 for a column hides it, -1 means the view's default ----
    int colWidth(int col) const;
    void setColWidth(int col, int twips);
    int rowHeight(int row) const;
    void setRowHeight(int row, int twips);

    // ---- Cells by position ----
    const Cell& cell(int row, int col) const;
    Cell& cell(int row, int col);
    const QString& text(int row, int col) const { return cell(row, col).text; }
    void setText(int row, int col, const QString& text) { cell(row, col).text = text; }
    // The text with CR LF (or a lone CR or LF) turned into the view's line breaks.
    QStringList lines(int row, int col) const;

    // ---- The current cell and the selection (the old grid's Row, Col, RowSel, ColSel) ----
    CellPos current() const { return m_current; }
    // Moves the current cell and collapses the selection onto it.
    void select(int row, int col);
    // Extends the selection from the current cell to (row, col).
    void selectTo(int row, int col);
    CellRange selection() const;
    // Operations on the current cell, in the order a build writes them.
    QString currentText() const { return cell(m_current.row, m_current.col).text; }
    void setCurrentText(const QString& text) { cell(m_current.row, m_current.col).text = text; }
    void setCurrentAlign(Qt::Alignment align) { cell(m_current.row, m_current.col).align = align; }
    void setCurrentBack(const QColor& color) { cell(m_current.row, m_current.col).back = color; }
    void setCurrentFore(const QColor& color) { cell(m_current.row, m_current.col).fore = color; }
    void setCurrentBold(bool bold) { cell(m_current.row, m_current.col).bold = bold; }

    // The grid's one tool tip, set by the screens' click handlers.
    const QString& toolTip() const { return m_toolTip; }
    void setToolTip(const QString& tip) { m_toolTip = tip; }

    // The grid's generic sort of the selected rows, or of every row below the fixed rows when
    // the selection is one row; keys are the selected columns from left to right. Two cells
    // that read as numbers compare as numbers, anything else as text. Rows that compare equal
    // keep their order. The current cell and the selection stay where they were.
    void sort(SortOrder order);

private:
    bool inside(int row, int col) const {
        return row >= 0 && row < rows() && col >= 0 && col < m_cols;
    }

    // Row by row, m_cols cells a row: a screen shapes a few grids of some hundred cells each
    // build, one allocation a grid.
    std::vector<Cell> m_cells;
    int m_rows = 0;
    int m_cols = 0;
    int m_fixedRows = 0;
    int m_fixedCols = 0;
    std::vector<int> m_colWidths;
    std::vector<int> m_rowHeights;
    CellPos m_current;
    CellPos m_far;  // the selection's other corner
    QString m_toolTip;
};

// ---- Comparison of the generic sort, exposed for the screens that sort other data alike ----
// The value of a cell that reads as a number: blanks around it, thousands separators, a
// sign, full-width digits and a trailing percent sign ("100.00%" is 100) are allowed.
std::optional<double> NumberInCell(const QString& text);
// Negative, 0 or positive as a sorts before, with or after b.
int CompareCells(const QString& a, const QString& b);

}  // namespace ta::grid
