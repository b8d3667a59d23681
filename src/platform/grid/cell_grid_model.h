#pragma once
// The item model that renders a CellGrid: texts (CR LF as line breaks), alignment, colours
// and bold type by role. Fixed cells without a colour of their own take the button face, as
// the old grid drew them.

#include "platform/grid/cell_grid.h"

#include <QAbstractTableModel>

namespace ta::grid {

class CellGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CellGridModel(QObject* parent = nullptr);

    const CellGrid& grid() const { return m_grid; }
    // Replaces the whole grid (a build's result) and resets the views.
    void setGrid(CellGrid grid);
    // Edits in place; the views are told which cells changed.
    template <typename Edit>
    void edit(Edit&& change) {
        std::forward<Edit>(change)(m_grid);
        refresh();
    }
    // The views moved the current cell or the selection.
    void setCurrent(int row, int col);
    void setSelection(const CellRange& range);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Back and fore colours (Background/ForegroundRole with a QBrush or QColor) and the text.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // The generic sort on the grid's selection (the column argument is not used).
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    void sortSelection(SortOrder order);

signals:
    void gridReplaced();

private:
    void refresh();

    CellGrid m_grid;
};

}  // namespace ta::grid
