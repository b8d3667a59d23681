#pragma once
// How the statistics windows open inside the main window: the search as the main window's
// 統計調査 screen, the statistics screen as one shared window that every opener reloads,
// and the race card's shortcuts into the same screen.

#include "screens/statistics/stats_screen.h"
#include "screens/statistics/stats_shortcuts.h"
#include "screens/statistics/windows/Kuma_kensaku.h"

namespace ta::core {
class ChildWindows;
}

namespace ta::screens::statistics {

class StatisticsWindows {
public:
    StatisticsWindows(core::ChildWindows& children, ui::Messages& messages)
        : m_children(children), m_messages(messages) {}

    // The windows the screen's commands open (set by the program as they come).
    StatsOpeners& openers() { return m_openers; }
    StatsPickers& pickers() { return m_pickers; }
    void setGates(StatsGates gates) { m_gates = std::move(gates); }

    // A fresh search window (the main window closes an open one first).
    QWidget* createSearch();
    // Closes the statistics screen when it is open (its closing saves its layout).
    void closeScreen();
    // Opens the statistics screen on the hand-over.
    QWidget* openScreen();
    QWidget* screen() const;

    // A race card's statistics command.
    bool runShortcut(StatsShortcut shortcut, const CardRace& race, const CardRunner& runner);

private:
    core::ChildWindows& m_children;
    ui::Messages& m_messages;
    StatsOpeners m_openers;
    StatsPickers m_pickers;
    StatsGates m_gates = StandardStatsGates();
};

}  // namespace ta::screens::statistics
