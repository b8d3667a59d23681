#pragma once
// umajyouhou (競走馬): one horse as it stood on a reference date, with its past races,
// finish statistics, index chart, memo and past training. Every opening is a new window.

#include "core/screens/command_gate.h"
#include "screens/profiles/horse_profile.h"
#include "screens/profiles/past_races.h"
#include "screens/profiles/windows/profile_widgets.h"

#include <QWidget>
#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace ta::chart {
class IndexChart;
}
namespace ta::core {
class ChildMenus;
class ChildWindows;
}  // namespace ta::core
namespace ta::grid {
class CellGridView;
}
namespace ta::ui {
class Messages;
}

namespace ta::screens::profiles {

class umajyouhou : public QWidget {
    Q_OBJECT
public:
    // Reads CurrentHorseCode and CurrentRaceDate.
    explicit umajyouhou(ui::Messages& messages, QWidget* parent = nullptr);
    ~umajyouhou() override;

    QTabWidget* TAB1() const { return m_tabs; }
    grid::CellGridView* pastRaces() const { return m_pastRaces; }
    grid::CellGridView* statsGrid(int n) const;  // MSFlexGrid1..9
    chart::IndexChart* MSChart1() const { return m_chart; }
    core::ChildMenus& menus() const { return *m_menus; }

    void 着度数設定();
    void 調教データ表示();
    void switchIndex();  // B_QRV / M_QRV
    // Ticks the horse's class in M_MARK and shows it in MARK.
    void マーク馬チェック();
    // The row commands on the grid's current row.
    void resultsCommand();
    void raceCardCommand();
    void jockeyCommand();
    void trainerCommand();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildHeader(QWidget* header);
    QWidget* buildStatisticsTab();
    void 馬情報取得(int32_t horseCode, int32_t referenceDate);
    void updateIndexCaptions();
    const PastRun* currentRun() const;
    void show(const QString& message);

    ui::Messages& m_messages;
    core::CommandGate m_gate;
    const int32_t m_horseCode;
    const int32_t m_referenceDate;
    int32_t m_trainerCode = 0;
    bool m_trainingFilled = false;
    bool m_found = false;
    bool m_loadedRetired = false;
    QString m_loadedMemo;
    PastRaces m_past;

    std::unique_ptr<core::ChildMenus> m_menus;
    QWidget* m_body = nullptr;
    ProfileGeometry m_geometry;
    QTabWidget* m_tabs = nullptr;
    grid::CellGridView* m_pastRaces = nullptr;
    grid::CellGridView* m_grids[9] = {};
    chart::IndexChart* m_chart = nullptr;
    QPlainTextEdit* m_memo = nullptr;
    QCheckBox* m_retired = nullptr;
    QPushButton* m_qrv = nullptr;
    QLabel* m_zen[4] = {};
    QLabel* m_prize = nullptr;
    QLabel* m_added = nullptr;
};

// Opens a new horse window for the horse as of the date, in the main window's area, with
// its placement restored.
QWidget* OpenHorseWindow(core::ChildWindows& children, ui::Messages& messages, int32_t horseCode,
                         int32_t referenceDate);

}  // namespace ta::screens::profiles
