#pragma once
// kyousouumaseiseki_ITIRAN (競走馬成績一覧): the statistics rows in a grid on the first of
// fifteen tabs, the rates and count tables on the others (filled on first choice), the two
// sorts and the commands that open other screens from the current row.

#include "screens/statistics/stats_counts.h"
#include "screens/statistics/stats_rates.h"
#include "screens/statistics/stats_screen.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;

namespace ta::core {
class ChildMenus;
class ListCursor;
}  // namespace ta::core
namespace ta::db {
class SnapshotModel;
}
namespace ta::grid {
class CellGridView;
}
namespace ta::ui {
class Messages;
}

namespace ta::screens::statistics {

class kyousouumaseiseki_ITIRAN : public QWidget {
    Q_OBJECT
public:
    // Reads the hand-over (StatsSource, StatsHasPedigree, StatsCondition, StatsRecordset).
    kyousouumaseiseki_ITIRAN(ui::Messages& messages, StatsOpeners openers, StatsGates gates,
                             QWidget* parent = nullptr);
    ~kyousouumaseiseki_ITIRAN() override;

    const StatsOpening& opening() const { return m_opening; }
    const ResultLayout& layout() const { return m_layout; }  // ResultLayoutKind: layout().kind
    int listedRowCount() const { return m_listed; }          // ListedRowCount
    QTableView* resultGrid() const { return m_grid; }
    grid::CellGridView* tableGrid(int tab) const;  // tabs 1 to 14
    StatsTabFills& tabFills() { return m_fills; }
    core::ChildMenus& menus() { return *m_menus; }

    void selectTab(int tab);
    void sort(bool descending);  // SORT_A, SORT_D
    // The five commands on the current row.
    void openResults();
    void openRaceCard();
    void openHorse();
    void openJockey();
    void openTrainer();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildMenus();
    bool fillTable(int tab);
    void followCurrentRow();
    StatsCommandContext context();

    ui::Messages& m_messages;
    StatsOpeners m_openers;
    StatsGates m_gates;
    RaceLookup m_races = RaceCardPayouts();
    StatsOpening m_opening;
    ResultLayout m_layout;
    QPointer<core::ListCursor> m_rows;
    int m_listed = 0;
    StatsTabFills m_fills;
    // The thirteen count tables, read together when the first of them is chosen.
    std::optional<AllCountRows> m_counts;
    bool m_placed = false;
    bool m_closed = false;
    QWidget* m_body = nullptr;
    QTabWidget* m_tabs = nullptr;
    QTableView* m_grid = nullptr;
    db::SnapshotModel* m_model = nullptr;
    std::vector<grid::CellGridView*> m_tables;
    QPushButton* m_close = nullptr;
    QLabel* m_recCaption = nullptr;
    QLabel* m_rec = nullptr;
    std::unique_ptr<core::ChildMenus> m_menus;
};

}  // namespace ta::screens::statistics
