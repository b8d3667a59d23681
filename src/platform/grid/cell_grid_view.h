#pragma once
// The one view of a CellGridModel: fixed rows stay on top and fixed columns on the left while
// the rest scrolls, widths and heights come from the grid's twips, and the mouse follows the
// old grid: a left click makes the cell current, a right press opens the pop-up of the cell
// clicked last without moving the current cell, a double-click reports its cell. The view
// owns nothing but how things look.

#include "platform/grid/cell_grid_model.h"

#include <QTableView>
#include <functional>

class QHeaderView;

namespace ta::grid {

class CellGridView : public QTableView {
    Q_OBJECT
public:
    explicit CellGridView(QWidget* parent = nullptr);

    CellGridModel& cells() { return m_model; }
    const CellGrid& grid() const { return m_model.grid(); }
    // Fills the view; the widths hook saves the old widths first and loads the new ones after.
    void setGrid(CellGrid grid);

    // The tool tip over a cell; by default the grid's one tool tip.
    using ToolTipSource = std::function<QString(int row, int col)>;
    void setToolTipSource(ToolTipSource source) { m_toolTipSource = std::move(source); }
    QString toolTipAt(int row, int col) const;

    // What a right press shows (a pop-up menu, usually), given the current cell and where the
    // mouse was, in global coordinates.
    using RightPress = std::function<void(CellPos current, QPoint globalPos)>;
    void setRightPress(RightPress handler) { m_rightPress = std::move(handler); }

    // Column widths kept elsewhere (LoadGridLayout / SaveGridLayout over the header):
    // `load` runs after every fill, `save` before a fill replaces a filled grid and on
    // saveWidths().
    using WidthsHook = std::function<void(QHeaderView& header)>;
    void setWidthsHooks(WidthsHook load, WidthsHook save);
    void saveWidths();

    // The pixels of a length in twips at this view's resolution.
    int pixels(int twips) const;

signals:
    void cellClicked(int row, int col);
    void cellDoubleClicked(int row, int col);
    void rightPressed(int row, int col);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;

private:
    QTableView* makeOverlay();
    void applySizes();
    void placeOverlays();
    void pinOverlays();
    bool handleMouse(QTableView* view, QEvent* event);
    bool showToolTip(QTableView* view, QEvent* event);

    CellGridModel m_model;
    QTableView* m_left = nullptr;    // fixed columns
    QTableView* m_top = nullptr;     // fixed rows
    QTableView* m_corner = nullptr;  // where both meet
    ToolTipSource m_toolTipSource;
    RightPress m_rightPress;
    WidthsHook m_loadWidths;
    WidthsHook m_saveWidths;
    bool m_filled = false;
};

}  // namespace ta::grid
