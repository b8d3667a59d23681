#pragma once
// SEISEKI (成績): the results window of one race. It reads the hand-over keys while it loads,
// shows what BuildResultsScreen returns, keeps the user's memo on the race and, when the race
// list opened it, steps through the list with 前/次.

#include "core/screens/command_gate.h"
#include "core/screens/list_cursor.h"
#include "screens/results/list_stepping.h"
#include "screens/results/results_screen.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace ta::core {
class ChildMenus;
class ChildWindows;
class SharedWindow;
}  // namespace ta::core
namespace ta::grid {
class CellGridView;
}
namespace ta::ui {
class Messages;
}

namespace ta::screens::results::windows {

class AddedTimePage;

// The windows a result row opens live in other parts of the program: the start-up sets these
// hooks, each reading the hand-over keys (CurrentHorseCode / CurrentJockeyCode /
// CurrentTrainerCode with CurrentRaceDate). A hook not set opens nothing.
struct ResultsOpeners {
    std::function<void()> horse;    // umajyouhou
    std::function<void()> jockey;   // KISYUGAMEN
    std::function<void()> trainer;  // tyoukyousi
};
ResultsOpeners& ResultsWindowOpeners();

class SEISEKI : public QWidget {
    Q_OBJECT
public:
    explicit SEISEKI(ui::Messages& messages, QWidget* parent = nullptr);
    ~SEISEKI() override;

    // 成績画面の作成: fills the whole window for one race; the tab, the memo and 前/次 stay.
    void 成績画面の作成(const ShownRace& race, int32_t redHorseCode);

    void stepPrevious();  // MAE, M_MAE
    void stepNext();      // TUGI, M_TUGI
    // Saves the memo of the race on show (the closing and 前/次 do it first).
    MemoWrite saveMemo();

    const ShownRace& shownRace() const { return m_screen.race; }
    const ResultsScreen& screen() const { return m_screen; }
    QLabel* label(const QString& name) const { return m_labels.value(name); }
    grid::CellGridView* MSFlexGrid1() const { return m_grid1; }
    grid::CellGridView* MSFlexGrid2() const { return m_grid2; }
    grid::CellGridView* MSFlexGrid3() const;
    grid::CellGridView* MSFlexGrid4() const { return m_grid4; }
    AddedTimePage& addedTimePage() const { return *m_added; }
    QTabWidget* SSTab1() const { return m_tabs; }
    QPlainTextEdit* memo() const { return m_memo; }
    QPushButton* MAE() const { return m_mae; }
    QPushButton* TUGI() const { return m_tugi; }
    core::ChildMenus& menus() { return *m_menus; }
    // The click on the results grid's cell: its tool tip, or a beep.
    void gridClicked(int row, int col);
    const QString& gridToolTip() const { return m_tip; }
    void gridDoubleClicked(int row, int col);
    // Ticks the class of the horse in SUB_MAIN (マーク馬チェック) or SUB_FUKA (マーク馬チェック2).
    void マーク馬チェック(int32_t horseCode);
    void マーク馬チェック2(int32_t horseCode);
    // The horse on the current row of MSFlexGrid1 / MSFlexGrid3; 0 when it holds no runner.
    int32_t currentResultsHorse() const;
    int32_t currentAddedTimeHorse() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QLabel* addLabel(const char* name, const QString& text, int left, int top, int width,
                     int height);
    void buildControls();
    void buildMenus();
    void step(StepDirection direction);
    void applyStepStates(StepStates states);
    void loadMemo();
    void layoutControls();
    void openProfile(int col);
    void tickMarks(const char* suffix, int32_t horseCode);
    int32_t horseOnRow(int row) const;

    ui::Messages& m_messages;
    ResultsScreen m_screen;
    QString m_loadedMemo;
    bool m_fromList = false;
    QPointer<core::ListCursor> m_list;
    core::CommandGate m_gate;
    bool m_placed = false;
    bool m_closed = false;
    QString m_tip;  // the results grid's one tool tip, set by the last click

    QWidget* m_body = nullptr;
    QHash<QString, QLabel*> m_labels;
    QTabWidget* m_tabs = nullptr;
    grid::CellGridView* m_grid1 = nullptr;
    grid::CellGridView* m_grid2 = nullptr;
    AddedTimePage* m_added = nullptr;
    grid::CellGridView* m_grid4 = nullptr;
    QPlainTextEdit* m_memo = nullptr;
    QPushButton* m_mae = nullptr;
    QPushButton* m_tugi = nullptr;
    QPushButton* m_close = nullptr;
    std::unique_ptr<core::ChildMenus> m_menus;
};

// A new results window for the hand-over keys (CurrentRaceDate, CurrentVenueCode,
// CurrentRaceNo, CurrentHorseCode, ResultsFromRaceList), as a child of the MDI area.
QWidget* OpenResultsWindow(core::ChildWindows& children, ui::Messages& messages);
// The single default results window of the race list and the race card: the open one is
// closed (its memo saved) and a new one loads for the hand-over keys.
QWidget* ReloadResultsWindow(core::SharedWindow& shared, core::ChildWindows& children,
                             ui::Messages& messages);

}  // namespace ta::screens::results::windows
