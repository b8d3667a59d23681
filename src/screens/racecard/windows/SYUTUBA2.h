#pragma once
// SYUTUBA2 (出馬表): the race card of one race, an MDI child of the main window. It reads the
// handed-over race key while it loads, builds the card (BuildRaceCard) and renders it; the
// tabs that later commands fill stay empty until then.

#include "core/screens/command_gate.h"
#include "platform/ui/messages.h"
#include "screens/racecard/card_build.h"
#include "screens/racecard/card_commands.h"
#include "screens/racecard/odds/odds_tables.h"
#include "screens/racecard/tabs/lazy_tabs.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace ta::core {
class ChildMenus;
class ChildWindows;
}  // namespace ta::core
namespace ta::core::windows {
class sibaraku;
}
namespace ta::grid {
class CellGridView;
}

namespace ta::screens::racecard {

// A button's caption in its design font: on two lines where one does not hold it and the
// button is tall enough (ＱＲＶ over 指数), shrunk only when two lines do not hold it either.
void SetCaption(QPushButton& button, const QString& caption);

// How the card opens other areas' windows; the program sets them (src/app). Each opener reads
// the hand-over globals the card has just written. An opener left empty does nothing.
struct RaceCardOpeners {
    std::function<void()> horse, jockey, trainer;
    std::function<void()> results;        // a new results window (an earlier race)
    std::function<void()> sharedResults;  // the one results window of the card's race
    std::function<void(const OddsRaceKey&, const ScratchedFlags&)> quinellaOdds;
    std::function<void(const OddsRaceKey&)> bracketOdds;
    std::function<void(const RaceKey&, bool detailed, int tab)> print;
    // The statistics shortcuts: their menu items (control names D_n, R_n, DC_n, DR_n, K_…,
    // C_…, TANE_…, U_HONJITU) and the command that runs one for the card's selected runner.
    struct StatsItem {
        QString control;
        QString caption;
    };
    std::vector<StatsItem> statsItems;
    std::function<void(const QString& control, const CardBuild& card, int runner)> stats;
    // The horse lists of a runner's relatives: 0 siblings (KY_KYOUDAI), 1 its sire's of the
    // same year (KY_DOUSEDAI), 2 the same owner's (U_KYOUSOU), 3 the same breeder's
    // (S_KYOUSOU), for the card's race and the runner's horse number.
    std::function<void(int shortcut, const RaceKey& race, int horseNo)> horseList;
};
RaceCardOpeners& RaceCardWindowOpeners();

class SYUTUBA2 : public QWidget {
    Q_OBJECT
public:
    explicit SYUTUBA2(ui::Messages& messages, QWidget* parent = nullptr);
    ~SYUTUBA2() override;

    // False when the race could not be built (its message was shown): the opener closes it.
    bool opened() const { return m_card.opened; }
    // 出馬表作成: builds and shows the race; the window's own commands call it again.
    void 出馬表作成(int32_t date, int venue, int raceNo);
    const CardBuild& card() const { return m_card; }

    grid::CellGridView* grid(int number) const { return m_grids[static_cast<size_t>(number - 1)]; }
    QTabWidget* SSTAB1() const { return m_tabs; }
    QLabel* race_jyouken() const { return m_title; }
    QLabel* LTIME() const { return m_startTime; }
    QAction* item(const QString& control) const;
    core::ChildMenus& menus() const { return *m_menus; }
    int ClickTargetKind() const { return static_cast<int>(m_selection.kind); }
    int SelectedRunner() const { return m_selection.runner; }
    int SelectedPastRun() const { return m_selection.pastRun; }

    // マーク馬チェック: the check marks of the mark menu as the class of the horse.
    void マーク馬チェック(int32_t horseCode);
    void selectRunner(int runner) { m_selection.runner = runner; }
    // The tabs filled since the last build.
    const LazyTabs& lazyTabs() const { return m_lazyTabs; }
    const QStringList& chartTips() const { return m_chartTips; }

    // The grids' mouse protocol (also what tests drive): grid number 1 to 7.
    void clickCell(int number, int row, int col);
    void doubleClickCell(int number, int row, int col);
    void rightPress(int number, const QPoint& globalPos);
    // 再表示: the card built again for its race, the current lazy tab filled again.
    void 再表示();
    // 前 (false) / 次 (true) through the race list.
    void stepRace(bool forward);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void render();
    void renderChart();
    void setupPreviousNext();
    void placeControls(const QHash<QString, QRect>& twips);
    // The resize rule for the body's present size.
    void applyResize();
    void openWait(int runnerCount);
    void wireCommands();
    void buildCommandMenus();
    void runCommand(CardCommand command);
    void openPerson(bool jockey, const PeriodItem& item);
    void openHorse();
    void openOwnResults();
    void openPastResults();
    void detailSwitch();
    void addedTimeSwitch();
    void indexSwitch();
    void rebuild();
    OddsRaceKey OddsKey() const;
    QWidget* controlNamed(const char* name) const { return control(QString::fromLatin1(name)); }
    void sortCurrentTab(bool descending);
    void setSwitchCaptions(const char* button, const char* item, const SwitchCaptions& captions);
    QWidget* control(const QString& name) const;
    void tabChanged(int tab);
    void fillLazyTab(int tab);
    void switchChart();
    void switchLegend();

    ui::Messages& m_messages;
    const RaceKey m_handedOver;
    CardBuild m_card;
    core::ChildMenus* m_menus = nullptr;
    QWidget* m_body = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_startTime = nullptr;
    QTabWidget* m_tabs = nullptr;
    QWidget* m_jrdbPage = nullptr;
    std::array<grid::CellGridView*, kCardGrids> m_grids{};
    QHash<QString, QWidget*> m_controls;
    QHash<QString, QRect> m_twips;  // where each control stands now
    QPointer<core::windows::sibaraku> m_wait;
    bool m_placementRestored = false;
    CardSelection m_selection;
    core::CommandGate m_gate;  // no second command while the card rebuilds
    LazyTabs m_lazyTabs;
    QStringList m_chartTips;  // by series: " 5 " and the horse's name
};

// Opens a new race card for the handed-over race key; null when it could not be built.
QWidget* OpenRaceCard(core::ChildWindows& children, ui::Messages& messages);

}  // namespace ta::screens::racecard
