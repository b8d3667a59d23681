/*
 * Shows average payouts in a modal dialog holding a grid of two rows and six columns.
 * ShowAveragePayouts() builds the grid texts, creates the dialog, fills it and blocks until it is
 * closed. The constructor fixes the grid's size first, because the dialog's width is worked out
 * from it.
 */
#include "screens/search/windows/kekkabunseki.h"

#include "platform/ui/controls.h"
#include "platform/ui/placement.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace ta::screens::search {

kekkabunseki::kekkabunseki(QWidget* parent) : QDialog(parent, ui::kFixedDialog) {
    using ui::Px;
    setObjectName(QStringLiteral("kekkabunseki"));
    setWindowTitle(QStringLiteral("分析"));
    setModal(true);
    m_grid = new QTableWidget(2, 6, this);
    m_grid->setObjectName(QStringLiteral("MSFlexGrid1"));
    // With the headers hidden, row 0 of the grid carries the captions and row 1 the averages.
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QFont big = m_grid->font();
    big.setPointSize(14);
    m_grid->setFont(big);
    for (int c = 0; c < 6; ++c) m_grid->setColumnWidth(c, Px(*this, 1400));
    m_grid->setRowHeight(0, Px(*this, 400));
    m_grid->setFixedHeight(Px(*this, 732) + m_grid->rowHeight(1));
    // Six columns of 1400 twips fill the window's 8500: no scrolling, nothing clipped.
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Multiplies the converted column width instead of converting 8400 at once, so rounding cannot
    // make the grid narrower than its columns.
    m_grid->setFixedWidth(6 * Px(*this, 1400) + 2 * m_grid->frameWidth());
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setFocusPolicy(Qt::NoFocus);
    QPushButton* close = ui::MakeButton(this, "CMD_CLOSE", QStringLiteral("閉じる(&C)"),
                                        QStringLiteral("この画面を閉じます"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Px(*this, 45), 0, Px(*this, 45), Px(*this, 60));
    layout->addWidget(m_grid);
    layout->addWidget(close, 0, Qt::AlignRight);
    // Columns and margins take 8400 + 90 = 8490 twips, leaving 10 for both frame edges; the grid's
    // real width wins when that is too little.
    resize(std::max(Px(*this, 8500), m_grid->width() + Px(*this, 90)), Px(*this, 1600));
    ui::PlaceOnScreen(*this, ui::ScreenPlace::ThirdFromTop);
}

// clearContents() deletes the old items and the grid owns the new ones. value() gives an empty
// text where a list is shorter than six.
void kekkabunseki::fill(const AveragePayoutsGrid& grid) {
    m_grid->clearContents();
    for (int c = 0; c < 6; ++c) {
        auto* caption = new QTableWidgetItem(grid.captions.value(c));
        auto* average = new QTableWidgetItem(grid.averages.value(c));
        caption->setTextAlignment(Qt::AlignCenter);
        // The row caption is centred; the figures stand right as numbers do.
        average->setTextAlignment(c == 0 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
        m_grid->setItem(0, c, caption);
        m_grid->setItem(1, c, average);
    }
}

void ShowAveragePayouts(const AveragePayouts& averages, QWidget* parent) {
    kekkabunseki window(parent);
    window.fill(BuildAveragePayoutsGrid(averages));
    window.exec();
}

}  // namespace ta::screens::search
