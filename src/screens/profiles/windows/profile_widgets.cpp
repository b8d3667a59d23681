#include "screens/profiles/windows/profile_widgets.h"

#include "platform/grid/cell_grid_view.h"

#include <QHeaderView>
#include <QLabel>

namespace ta::screens::profiles {

void FitToGrid(grid::CellGridView& view) {
    const grid::CellGrid& g = view.grid();
    int width = 4;
    for (int c = 0; c < g.cols(); ++c) width += view.pixels(g.colWidth(c));
    const int height = 4 + g.rows() * view.verticalHeader()->defaultSectionSize();
    view.setFixedSize(width, height);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QLabel* Caption(QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace ta::screens::profiles
