/*
 * Builds the part that both list windows share, a grid above a select and a close button, and
 * offers helpers for their letter menus and current row. Sizes come in twips and are converted for
 * the given window; the windows connect the signals themselves.
 */
#include "screens/pickers/windows/list_frame.h"

#include "core/screens/windows/child_menus.h"
#include "platform/grid/cell_grid_view.h"
#include "platform/ui/controls.h"
#include "platform/ui/placement.h"

#include <QLayout>

namespace ta::screens::pickers {

ListFrame MakeListFrame(QWidget& window, const ListFrameDesign& design) {
    ListFrame f;
    f.body = new QWidget(&window);
    const auto px = [&](int twips) { return ui::Px(window, twips); };
    // Wide enough for the grid or the close button's right edge, plus 60. With a grid of 3735, a
    // closeX of 2640 gives 3840 + 60 = 3900, while 2520 ends at 3720 and gives 3735 + 60 = 3795.
    f.body->setFixedSize(px(std::max(design.gridWidth, design.closeX + 1200) + 60), px(6600));
    if (window.layout()) window.layout()->addWidget(f.body);

    f.list = new grid::CellGridView(f.body);
    f.list->setObjectName(QStringLiteral("DataGrid1"));
    f.list->setGeometry(0, 0, px(design.gridWidth), px(6015));

    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPointSizeF(design.buttonPoints);
    font.setBold(true);
    f.select = ui::MakeButton(f.body, "cmd_sentaku", QStringLiteral("選択"),
                              QStringLiteral("データを選択します"));
    f.close = ui::MakeButton(f.body, "Command1", QStringLiteral("閉じる"),
                             QStringLiteral("この画面を閉じます"));
    f.select->setGeometry(px(design.selectX), px(6120), px(1200), px(400));
    f.close->setGeometry(px(design.closeX), px(6120), px(1200), px(400));
    for (QPushButton* b : {f.select, f.close}) b->setFont(font);
    return f;
}

void AddLetterEntries(core::ChildMenus& menus, QMenu* parent, const std::vector<LetterMenu>& rows,
                      const std::function<void(const QString&)>& choose) {
    for (const LetterMenu& row : rows) {
        QMenu* menu =
            row.control.isEmpty()
                ? parent
                : menus.addSubmenu(parent, row.control.toLatin1().constData(), row.caption);
        for (const LetterEntry& e : row.entries) {
            const QString letter = e.letter;
            // Captured by value, because the entry is chosen long after this loop and its
            // references are gone.
            menus.addItem(menu, e.control.toLatin1().constData(), e.caption,
                          [choose, letter] { choose(letter); });
        }
    }
}

// Gives an index into the row vector, or -1 for an empty list. With 6 rows, 1 of them fixed,
// current row 3 gives 2; a current row in the header gives -1 and falls back to 0, the first
// entry.
int CurrentDataRow(const grid::CellGridView& list) {
    const grid::CellGrid& g = list.grid();
    const int data = g.rows() - g.fixedRows();
    if (data <= 0) return -1;
    const int row = g.current().row - g.fixedRows();
    return row >= 0 && row < data ? row : 0;
}

}  // namespace ta::screens::pickers
