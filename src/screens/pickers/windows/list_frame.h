#pragma once
// What every name list and picker window holds: the list grid at the top left and, on the
// bottom row, the buttons 選択 and 閉じる, placed by their twips.

#include "platform/grid/cell_grid.h"
#include "screens/pickers/letters.h"

#include <functional>
#include <vector>

#include <QString>

class QMenu;
class QPushButton;
class QWidget;

namespace ta::grid {
class CellGridView;
}
namespace ta::core {
class ChildMenus;
}

namespace ta::screens::pickers {

struct ListFrameDesign {
    int gridWidth = 3855;  // twips; the grid is 6015 high
    int selectX = 1320;    // the buttons stand at y 6120, 1200 × 400
    int closeX = 2640;
    double buttonPoints = 9.75;
};

struct ListFrame {
    QWidget* body = nullptr;  // the fixed area under the menu bar
    grid::CellGridView* list = nullptr;
    QPushButton* select = nullptr;  // cmd_sentaku
    QPushButton* close = nullptr;   // Command1
};

// Builds the frame under the window's menu bar (ChildMenus made the layout).
ListFrame MakeListFrame(QWidget& window, const ListFrameDesign& design);
// Adds the letter entries under `parent` (rows in submenus, entries without a row in
// `parent` itself); each entry passes its letter to `choose`.
void AddLetterEntries(core::ChildMenus& menus, QMenu* parent, const std::vector<LetterMenu>& rows,
                      const std::function<void(const QString&)>& choose);
// The grid's current data row as an index into the rows (0 for the first), or -1 when the
// list is empty.
int CurrentDataRow(const grid::CellGridView& list);

}  // namespace ta::screens::pickers
