#pragma once
// The statistics screen without its window: the layout its rows get, the field a sort uses,
// the resize rule, the tabs with their once-per-opening fill, and the commands that open
// other screens from the current row, each with its gates.

#include <QSize>
#include <QString>
#include <QVariantList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace ta::core {
class ListCursor;
}
namespace ta::ui {
class Messages;
}

namespace ta::screens::statistics {

// What the screen copies from the hand-over when it opens, so that nothing typed into the
// search window afterwards changes the layout or the count tables of this opening.
struct StatsOpening {
    uint8_t source = 0;
    uint8_t hasPedigree = 0;
    QString condition;
    QVariantList params;
};
StatsOpening TakeStatsHandOver();

// The result grid's layout: grid layout row, the kind kept in ResultLayoutKind, the hidden
// code columns and the last column a sort accepts.
struct ResultLayout {
    uint8_t kind = 1;        // 1 plain, 2 pedigree
    uint8_t gridNumber = 2;  // 2 plain, 12 pedigree
    std::vector<int> hiddenColumns;
    int lastSortable = 31;
    int columnCount = 35;
};
// Source 1: plain; 2: pedigree; 0 (the search): the column set the search chose.
ResultLayout ChooseResultLayout(const StatsOpening& opening);

// The field a sort of the result grid's column uses, from the column table of the set
// `hasPedigree` names and the grade name of `source`'s rows; none beyond the shown columns.
std::optional<QString> StatsSortField(int column, uint8_t hasPedigree, uint8_t source);

// ---- Resizing, in twips ----
struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};
enum class WindowState { Normal, Minimised, Maximised };
struct StatsScreenGeometry {
    QSize window;         // the size the window gets (raised to the least size when normal)
    bool placed = false;  // false: the parts stay where they are
    QSize tabs;           // the tab control
    QSize grids;          // the result grid and each table grid
    int buttonTop = 0, buttonLeft = 0;
    int labelTop = 0;  // REC and L_rec
};
StatsScreenGeometry StatsScreenLayout(QSize window, WindowState state);

// ---- Tabs ----
struct StatsTab {
    const char* menuControl;
    QString caption;
    QString menuCaption;
    const char* gridControl;  // "" for the result grid
};
inline constexpr int kStatsTabCount = 15;
const std::array<StatsTab, kStatsTabCount>& StatsTabs();

// Each table is filled the first time its tab is chosen in an opening; the fills themselves
// (rates, count tables) are set by whoever provides them.
class StatsTabFills {
public:
    // A fill that returns false has shown nothing (a message instead): its tab stays unfilled
    // and the next choice tries again.
    using Fill = std::function<bool(int tab)>;
    template <class F>
    void setFill(F fill) {
        if constexpr (std::is_void_v<std::invoke_result_t<F&, int>>)
            m_fill = [f = std::move(fill)](int tab) mutable {
                f(tab);
                return true;
            };
        else
            m_fill = std::move(fill);
    }
    // Runs the tab's fill unless it ran already in this opening; tab 0 has none.
    void select(int tab);
    bool filled(int tab) const { return tab > 0 && tab < kStatsTabCount && m_filled[tab]; }
    void reset() { m_filled.fill(false); }

private:
    Fill m_fill;
    std::array<bool, kStatsTabCount> m_filled{};
};

// ---- Commands on the current row ----
// Which window the command opens; the hand-over globals are written before it is asked.
struct StatsOpeners {
    std::function<void()> results;   // SEISEKI
    std::function<void()> raceCard;  // SYUTUBA2
    std::function<void()> horse;     // umajyouhou
    std::function<void()> jockey;    // KISYUGAMEN
    std::function<void()> trainer;   // tyoukyousi
};
// The gates; the analysis engine's unless a test sets others.
struct StatsGates {
    std::function<bool(int32_t date, int venue, int raceNo)> hasResults;
    std::function<bool(int32_t date, int venue, int raceNo)> analysed;
    std::function<int(const QString& venueName)> venueCode;
};
StatsGates StandardStatsGates();

struct StatsCommandContext {
    core::ListCursor* rows = nullptr;  // null or released: no rows
    QObject* screen = nullptr;         // RaceCardCaller for the race card
    const StatsOpeners& openers;
    const StatsGates& gates;
    ui::Messages& messages;
};
void OpenResultsFromStats(const StatsCommandContext& c);
void OpenRaceCardFromStats(const StatsCommandContext& c);
void OpenHorseFromStats(const StatsCommandContext& c);
void OpenJockeyFromStats(const StatsCommandContext& c);
void OpenTrainerFromStats(const StatsCommandContext& c);

}  // namespace ta::screens::statistics
