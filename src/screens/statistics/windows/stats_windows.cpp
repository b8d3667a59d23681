/*
 * Keeps the statistics screen as one shared child window under a fixed key. The search window and
 * the race card shortcuts get callbacks that close or reload it. A reload passes the current
 * openers and gates to the new screen, so they must be set before then.
 */
#include "screens/statistics/windows/stats_windows.h"

#include "core/screens/windows/child_windows.h"
#include "screens/statistics/windows/kyousouumaseiseki_ITIRAN.h"

namespace ta::screens::statistics {

namespace {
const QString kScreen = QStringLiteral("kyousouumaseiseki_ITIRAN");
}

QWidget* StatisticsWindows::createSearch() {
    auto* search = new Kuma_kensaku(m_messages);
    // The callbacks hold this object's bare pointer, so it must still exist whenever the search
    // window calls them.
    search->setScreenHooks([this] { closeScreen(); }, [this] { openScreen(); });
    search->setPickers(m_pickers);
    return search;
}

void StatisticsWindows::closeScreen() {
    m_children.close(kScreen);
}

QWidget* StatisticsWindows::openScreen() {
    return m_children.reload(
        kScreen, [this] { return new kyousouumaseiseki_ITIRAN(m_messages, m_openers, m_gates); });
}

QWidget* StatisticsWindows::screen() const {
    return m_children.find(kScreen);
}

bool StatisticsWindows::runShortcut(StatsShortcut shortcut, const CardRace& race,
                                    const CardRunner& runner) {
    StatsShortcutHooks hooks;
    hooks.run.closeScreen = [this] { closeScreen(); };
    hooks.openScreen = [this] { openScreen(); };
    return RunStatsShortcut(shortcut, race, runner, hooks, m_messages);
}

}  // namespace ta::screens::statistics
