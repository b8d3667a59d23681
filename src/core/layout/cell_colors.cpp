#include "core/layout/cell_colors.h"

#include "core/convert/bracket_colors.h"

#include <QAbstractItemModel>
#include <QBrush>
#include <QGuiApplication>
#include <QPalette>

namespace ta::core {
namespace {

QBrush brushOf(const CellColor& color) {
    if (color.buttonText) return QGuiApplication::palette().brush(QPalette::ButtonText);
    return QBrush(QColor(color.red, color.green, color.blue));
}

}  // namespace

void SetBracketCellColors(QAbstractItemModel& grid, const QModelIndex& cell, int bracket) {
    const auto colors = BracketColorsFromNumber(bracket);
    if (!colors) return;
    grid.setData(cell, brushOf(colors->back), Qt::BackgroundRole);
    grid.setData(cell, brushOf(colors->fore), Qt::ForegroundRole);
}

}  // namespace ta::core
