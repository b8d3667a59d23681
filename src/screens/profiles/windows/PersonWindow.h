#pragma once
// The jockey window KISYUGAMEN and the trainer window tyoukyousi: one person as of a
// reference date, with the list of the person's runs in a period, its finish statistics and
// the retired flag. The two windows differ in their names, captions and a few rules, which
// PersonWindow takes from its kind; every opening is a new window.

#include "core/screens/command_gate.h"
#include "screens/profiles/person_profile.h"
#include "screens/profiles/person_runs.h"
#include "screens/profiles/profile_commands.h"
#include "screens/profiles/windows/profile_widgets.h"

#include <QHash>
#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QTabWidget;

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

// Who the window shows: handed to it, not read from what the last opener left in the
// hand-over globals.
struct PersonKey {
    int32_t code = 0;
    int32_t referenceDate = 0;  // yyyymmdd
    int period = 3;             // PersonStatsPeriod
};

class PersonWindow : public QWidget {
    Q_OBJECT
public:
    PersonWindow(PersonKind kind, ui::Messages& messages, const PersonKey& key,
                 QWidget* parent = nullptr);
    ~PersonWindow() override;

    PersonKind kind() const { return m_kind; }
    int32_t personCode() const { return m_key.code; }
    int32_t referenceDate() const { return m_key.referenceDate; }
    int period() const { return m_period; }
    QTabWidget* tabs() const { return m_tabs; }
    grid::CellGridView* runList() const { return m_list; }
    grid::CellGridView* statsGrid(int n) const;  // MSFlexGrid1..6
    QLabel* label(const QString& name) const { return m_labels.value(name); }
    QCheckBox* INTAI() const { return m_retired; }
    core::ChildMenus& menus() const { return *m_menus; }
    const std::vector<PersonRun>& runs() const { return m_runs.runs; }

    // 騎乗内容表示 / 調教師画面表示: the list, caption and statistics of a period.
    void showPeriod(int period);
    // The row commands on the grid's current row.
    void resultsCommand();
    void raceCardCommand();
    void horseCommand();
    void otherPersonCommand();  // the trainer of a ride, the jockey of a run
    void horseListCommand();    // the trainer's 管理馬一覧

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildHeader(QWidget* header);
    QWidget* buildStatisticsTab();
    void buildMenus();
    void fillHeader();
    void fillStatistics();
    const PersonRun* currentRun() const;
    // A row command on the current run, under the hourglass or the small wait window.
    void onCurrentRun(bool waitWindow,
                      const std::function<CommandOutcome(const PersonRun&)>& command);
    void show(const QString& message);

    const PersonKind m_kind;
    ui::Messages& m_messages;
    const PersonKey m_key;
    int m_period = 3;
    int m_licenceYear = 0;
    bool m_found = false;
    bool m_loadedRetired = false;
    core::CommandGate m_gate;
    PersonRuns m_runs;

    std::unique_ptr<core::ChildMenus> m_menus;
    QWidget* m_body = nullptr;
    ProfileGeometry m_geometry;
    QHash<QString, QLabel*> m_labels;
    QCheckBox* m_retired = nullptr;
    QTabWidget* m_tabs = nullptr;
    grid::CellGridView* m_list = nullptr;
    grid::CellGridView* m_grids[6] = {};
};

// 騎手 (KISYUGAMEN).
class KISYUGAMEN : public PersonWindow {
    Q_OBJECT
public:
    KISYUGAMEN(ui::Messages& messages, const PersonKey& key, QWidget* parent = nullptr)
        : PersonWindow(PersonKind::Jockey, messages, key, parent) {}
};

// 調教師 (tyoukyousi).
class tyoukyousi : public PersonWindow {
    Q_OBJECT
public:
    tyoukyousi(ui::Messages& messages, const PersonKey& key, QWidget* parent = nullptr)
        : PersonWindow(PersonKind::Trainer, messages, key, parent) {}
};

// A new window in the main window's area with its placement restored (screens 5 and 6).
QWidget* OpenJockeyWindow(core::ChildWindows& children, ui::Messages& messages,
                          const PersonKey& key);
QWidget* OpenTrainerWindow(core::ChildWindows& children, ui::Messages& messages,
                           const PersonKey& key);

}  // namespace ta::screens::profiles
