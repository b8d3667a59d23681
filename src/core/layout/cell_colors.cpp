/*
 * Looks up the colours of a bracket number and puts them on one cell, through the roles of an item
 * model or straight into a CellGrid. Both ways share the same lookup, and a number without colours
 * leaves the cell as it was.
 */
#include "core/layout/cell_colors.h"

#include "core/convert/bracket_colors.h"
#include "platform/grid/cell_grid.h"

#include <QAbstractItemModel>
#include <QBrush>
#include <QGuiApplication>
#include <QPalette>

namespace ta::core {
namespace {

// The button text colour is read from the application's palette at the time of the call; red,
// green and blue are then ignored.
QColor colorOf(const CellColor& color) {
    if (color.buttonText) return QGuiApplication::palette().color(QPalette::ButtonText);
    return QColor(color.red, color.green, color.blue);
}

// Takes the palette's whole brush, which can carry more than a plain colour.
QBrush brushOf(const CellColor& color) {
    if (color.buttonText) return QGuiApplication::palette().brush(QPalette::ButtonText);
    return QBrush(colorOf(color));
}

}  // namespace

void SetBracketCellColors(QAbstractItemModel& grid, const QModelIndex& cell, int bracket) {
    const auto colors = BracketColorsFromNumber(bracket);
    if (!colors) return;
    grid.setData(cell, brushOf(colors->back), Qt::BackgroundRole);
    grid.setData(cell, brushOf(colors->fore), Qt::ForegroundRole);
}

void SetBracketCellColors(grid::CellGrid& grid, int row, int col, int bracket) {
    const auto colors = BracketCellColors(bracket);
    if (!colors) return;
    grid.cell(row, col).back = colors->first;
    grid.cell(row, col).fore = colors->second;
}

std::optional<std::pair<QColor, QColor>> BracketCellColors(int bracket) {
    const auto colors = BracketColorsFromNumber(bracket);
    if (!colors) return std::nullopt;
    return std::pair{colorOf(colors->back), colorOf(colors->fore)};
}

}  // namespace ta::core
