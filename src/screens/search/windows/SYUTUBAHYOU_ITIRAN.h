#pragma once
// SYUTUBAHYOU_ITIRAN (出馬表一覧): the races a search or the calendar listed, one row each, in
// the layout the fill asked for. It opens the race card and the results of the current row
// in one shared window each, sorts by the column's keys, shows the average payouts, deletes a
// race without results and tells which marked horses run.

#include "core/screens/windows/child_menus.h"
#include "core/screens/windows/child_windows.h"
#include "screens/search/race_list_sql.h"
#include "screens/search/race_search.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QAbstractItemModel;
class QLabel;
class QPushButton;
class QTableView;

namespace ta::core {
class ListCursor;
}
namespace ta::db {
class SnapshotModel;
}
namespace ta::ui {
class Messages;
}

namespace ta::screens::search {

// How the list opens the race card and the results window. The windows live in other
// libraries; the program sets these, and until it does the commands open nothing. Each
// makes a window that reads the hand-over keys while it loads.
struct RaceListOpeners {
    std::function<QWidget*()> raceCard;
    std::function<QWidget*()> results;
};
RaceListOpeners& RaceListWindowOpeners();
// The name of the one results window that the list and the race card share.
inline const QString kResultsWindow = QStringLiteral("SEISEKI");

// The list grid of a list window (DataGrid1): rows chosen whole, one at a time, read only,
// the pop-up menu asked for by the right button.
QTableView* MakeListGrid(QWidget& window, QAbstractItemModel& model);

class SYUTUBAHYOU_ITIRAN : public QWidget {
    Q_OBJECT
public:
    // Loads on the shared list state (RaceListRecordset, RaceListKind, RaceListFromCalendar).
    SYUTUBAHYOU_ITIRAN(core::ChildWindows& children, ui::Messages& messages,
                       QWidget* parent = nullptr);

    QTableView* grid() const { return m_grid; }
    RaceListLayout shownLayout() const { return m_layout; }
    const core::ChildMenus& menus() const { return m_menus; }
    QWidget* raceCard() const { return m_card.window(); }
    QWidget* results() const { return m_children.shared(kResultsWindow).window(); }

    void openRaceCard();         // CMD_SYUTUBA, H_SYUTUBAHYOU, M_SYUTUBA, double-click
    void openResults();          // CMDSEISEKI, SEISEKISYOUSAI_O, M_SEISEKI
    void averagePayouts();       // heikin, M_HEIKIN: 成績統計
    void sort(bool descending);  // SORT_D / SORT_F on the current column
    void deleteRace();           // M_DEL
    void markedHorses();         // MARK

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildMenus();
    void bind();  // the grid onto RaceListRecordset, its current row selected
    void follow(int position);
    void place();
    void loadWidths();
    void saveWidths();
    void closeOpened();

    core::ChildWindows& m_children;
    ui::Messages& m_messages;
    core::ChildMenus m_menus;
    RaceListLayout m_layout;  // ShownListKind
    QString m_order;          // the ORDER BY the rows are in now
    QWidget* m_body;
    QTableView* m_grid;
    db::SnapshotModel* m_model;
    QPushButton *m_MARK, *m_heikin, *m_CMDSEISEKI, *m_CMD_SYUTUBA, *m_CMD_CLOSE;
    QLabel *m_L_rec, *m_REC;
    // The results window is the one the race card's 競走成績画面 shares.
    core::SharedWindow m_card;
    QMetaObject::Connection m_moved;
    QPointer<core::ListCursor> m_cursor;  // the rows bound now
    bool m_placed = false;
    bool m_following = false;
    bool m_closing = false;
};

// The race search window, its rows handed over to a race list that replaces the open one.
QWidget* MakeRaceSearch(core::ChildWindows& children, ui::Messages& messages);
// The race list as a search or the calendar fills it: the open list closes (false when it
// refuses), the rows are handed over and a new list loads on them.
bool CloseRaceList(core::ChildWindows& children);
QWidget* ShowRaceList(core::ChildWindows& children, ui::Messages& messages, RaceListFill fill);

}  // namespace ta::screens::search
