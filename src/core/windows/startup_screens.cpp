/*
 * Owns the splash and the main window and carries out the start-up's requests on them; each window
 * exists only from its show call on, so the methods that may come earlier test for null.
 */
#include "core/windows/startup_screens.h"

#include "core/windows/MDI_MAIN.h"
#include "core/windows/frmSplash_frmAbout.h"
#include "core/windows/sibaraku2.h"
#include "platform/ui/child_measure.h"

#include <QCoreApplication>

namespace ta::core::windows {

StartupScreens::StartupScreens(ui::Messages& messages,
                               std::function<bool()> activateRunningInstance)
    : m_messages(messages), m_activate(std::move(activateRunningInstance)) {
    // clockSeconds counts from this construction.
    m_clock.start();
}

// Defined here because unique_ptr needs the complete window classes to delete them.
StartupScreens::~StartupScreens() = default;

bool StartupScreens::activateRunningInstance() {
    return m_activate && m_activate();
}

void StartupScreens::showSplash() {
    m_splash = std::make_unique<frmSplash>();
    m_splash->show();
}

void StartupScreens::showDatabaseCreating() {
    if (m_splash) {
        m_splash->showDatabaseCreating();
        // Lets the message be painted before the caller goes on with its work.
        processEvents();
    }
}

void StartupScreens::closeSplash() {
    m_splash.reset();
}

void StartupScreens::showMainWindow() {
    m_main = std::make_unique<MDI_MAIN>(m_messages);
    m_main->show();
}

void StartupScreens::processEvents() {
    QCoreApplication::processEvents();
}

double StartupScreens::clockSeconds() {
    return double(m_clock.nsecsElapsed()) / 1e9;
}

void StartupScreens::bringForward() {
    if (!m_main) return;
    // Clears only the minimised bit, so a maximised window comes back maximised.
    if (m_main->isMinimized()) m_main->setWindowState(m_main->windowState() & ~Qt::WindowMinimized);
    m_main->show();
    ui::BringToFront(*m_main);
}

}  // namespace ta::core::windows
