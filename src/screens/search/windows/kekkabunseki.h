#pragma once
// kekkabunseki (分析): the average payouts of the listed races in one row of a small grid,
// shown modally over the race list.

#include "screens/search/average_payouts.h"

#include <QDialog>

class QTableWidget;

namespace ta::screens::search {

class kekkabunseki : public QDialog {
    Q_OBJECT
public:
    explicit kekkabunseki(QWidget* parent = nullptr);
    void fill(const AveragePayoutsGrid& grid);
    QTableWidget* MSFlexGrid1() const { return m_grid; }

private:
    QTableWidget* m_grid;
};

// The averages in a new 分析 window, shown modally.
void ShowAveragePayouts(const AveragePayouts& averages, QWidget* parent);

}  // namespace ta::screens::search
