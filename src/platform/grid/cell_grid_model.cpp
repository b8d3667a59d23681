/*
 * Serves one grid to Qt's views role by role, and takes edits and selection moves back into it.
 * Replacing the grid resets the views, while edits and sorts change it in place and then report
 * its cells as changed. Selection moves are written to the grid without a signal, as they come
 * from the views themselves.
 */
#include "platform/grid/cell_grid_model.h"

#include <QBrush>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>

namespace ta::grid {

CellGridModel::CellGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void CellGridModel::setGrid(CellGrid grid) {
    beginResetModel();
    m_grid = std::move(grid);
    endResetModel();
    // Sent after the reset has ended, so listeners already find the new grid in the model.
    emit gridReplaced();
}

void CellGridModel::refresh() {
    // An empty grid has no valid corner indexes to report. The signal covers contents only: views
    // learn of a new row or column count through the reset in setGrid().
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void CellGridModel::setCurrent(int row, int col) {
    // A position outside the grid is ignored here, where select() would throw. Selecting also
    // collapses the far corner onto the cell.
    if (row >= 0 && row < m_grid.rows() && col >= 0 && col < m_grid.cols()) m_grid.select(row, col);
}

void CellGridModel::setSelection(const CellRange& range) {
    const CellPos at = m_grid.current();
    const bool inside = at.row >= range.top && at.row <= range.bottom && at.col >= range.left &&
                        at.col <= range.right;
    // When the current cell lies outside the range it cannot be one of its corners, so the
    // selection starts afresh from the top left.
    if (!inside) {
        m_grid.select(range.top, range.left);
        m_grid.selectTo(range.bottom, range.right);
        return;
    }
    // The current cell stays and the far corner goes opposite it. With the current cell at (5, 2)
    // and a range of rows 2 to 5 and columns 2 to 4, the far corner becomes (2, 4).
    m_grid.selectTo(at.row == range.top ? range.bottom : range.top,
                    at.col == range.left ? range.right : range.left);
}

int CellGridModel::rowCount(const QModelIndex& parent) const {
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : m_grid.rows();
}

int CellGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_grid.cols();
}

QVariant CellGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const Cell& cell = m_grid.cell(index.row(), index.column());
    const bool fixed = index.row() < m_grid.fixedRows() || index.column() < m_grid.fixedCols();
    switch (role) {
        case Qt::DisplayRole:
            return m_grid.lines(index.row(), index.column()).join(u'\n');
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(cell.align);
        case Qt::BackgroundRole:
            // The cell's own colour wins, even in a fixed row or column. An empty result leaves
            // the choice to the view.
            if (cell.back) return QBrush(*cell.back);
            if (fixed) return QGuiApplication::palette().button();
            return {};
        case Qt::ForegroundRole:
            if (cell.fore) return QBrush(*cell.fore);
            if (fixed) return QGuiApplication::palette().buttonText();
            return {};
        case Qt::FontRole:
            if (cell.bold) {
                QFont font;
                font.setBold(true);
                return font;
            }
            return {};
        default:
            return {};
    }
}

bool CellGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid()) return false;
    Cell& cell = m_grid.cell(index.row(), index.column());
    // An invalid value clears the colour to none, which brings the default back; a brush gives
    // only its colour.
    const auto colorOf = [&]() -> std::optional<QColor> {
        if (!value.isValid()) return {};
        if (value.canConvert<QBrush>() && value.metaType().id() == QMetaType::QBrush)
            return value.value<QBrush>().color();
        return value.value<QColor>();
    };
    switch (role) {
        case Qt::EditRole:
        case Qt::DisplayRole:
            cell.text = value.toString();
            break;
        case Qt::BackgroundRole:
            cell.back = colorOf();
            break;
        case Qt::ForegroundRole:
            cell.fore = colorOf();
            break;
        // Other roles, alignment and font included, are refused before the change signal.
        default:
            return false;
    }
    emit dataChanged(index, index, {role});
    return true;
}

Qt::ItemFlags CellGridModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void CellGridModel::sort(int, Qt::SortOrder order) {
    sortSelection(order == Qt::AscendingOrder ? SortOrder::Ascending : SortOrder::Descending);
}

void CellGridModel::sortSelection(SortOrder order) {
    // Only contents move between positions and the shape stays, so reporting changed data is
    // enough and the views keep their selection.
    m_grid.sort(order);
    refresh();
}

}  // namespace ta::grid
