#pragma once
// The windows of the start-up: the splash, the main window and the monotonic clock of the
// splash wait. The single-instance test is handed in by the program.

#include "core/housekeeping/startup.h"

#include <QElapsedTimer>
#include <functional>
#include <memory>

namespace ta::core::windows {

class MDI_MAIN;
class frmSplash;

class StartupScreens : public StartupWindows {
public:
    StartupScreens(ui::Messages& messages, std::function<bool()> activateRunningInstance);
    ~StartupScreens() override;

    bool activateRunningInstance() override;
    void showSplash() override;
    void showDatabaseCreating() override;
    void closeSplash() override;
    void showMainWindow() override;
    void processEvents() override;
    double clockSeconds() override;

    MDI_MAIN* mainWindow() const { return m_main.get(); }
    frmSplash* splash() const { return m_splash.get(); }
    // Brings the main window to the front (a second start asked for it).
    void bringForward();

private:
    ui::Messages& m_messages;
    std::function<bool()> m_activate;
    std::unique_ptr<frmSplash> m_splash;
    std::unique_ptr<MDI_MAIN> m_main;
    QElapsedTimer m_clock;
};

}  // namespace ta::core::windows
