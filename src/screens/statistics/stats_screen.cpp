/*
 * Decides layout, sort field, sizes and tab fills for the statistics screen, and opens other
 * screens from its current row. The commands share one path: test that a row exists, copy its keys
 * into the core globals, pass the checks, then call an opener. Openers take no arguments, so the
 * globals are how they learn what to show, and a command refused by a later check has already
 * changed them. An opener may be empty, but the gates are called untested and must be set.
 */
#include "stats_screen.h"

#include "analysis/race_state.h"
#include "core/lookup/name_lookups.h"
#include "core/screens/list_cursor.h"
#include "core/state/state.h"
#include "platform/ui/messages.h"
#include "stats_query.h"

namespace ta::screens::statistics {

StatsOpening TakeStatsHandOver() {
    return {core::StatsSource, core::StatsHasPedigree, core::StatsCondition,
            core::StatsConditionParams};
}

ResultLayout ChooseResultLayout(const StatsOpening& opening) {
    // The flag counts for source 0 alone. Source 1 is plain whatever the flag says, and any other
    // source is pedigree.
    const bool pedigree = opening.source == 0 ? opening.hasPedigree != 0 : opening.source != 1;
    // The three hidden code columns come last: plain shows 0 to 31, hides 32 to 34 and so counts
    // 35; pedigree shows 0 to 36, hides 37 to 39 and counts 40.
    if (!pedigree) return {1, 2, {32, 33, 34}, 31, 35};
    return {2, 12, {37, 38, 39}, 36, 40};
}

std::optional<QString> StatsSortField(int column, uint8_t hasPedigree, uint8_t source) {
    const bool pedigree = hasPedigree == 1;
    // These limits equal lastSortable in ChooseResultLayout and have to change with it. In the
    // plain set column 31 gives a field and column 32, a hidden code, gives none.
    const int lastShown = pedigree ? 36 : 31;
    if (column < 0 || column > lastShown) return std::nullopt;
    return StatsColumnNames(pedigree, source).at(size_t(column));
}

StatsScreenGeometry StatsScreenLayout(QSize window, WindowState state) {
    StatsScreenGeometry g;
    // A normal window of 6000 by 4000 is raised to 7000 by 5000, which gives tabs of 6850 by 3950,
    // grids of 6650 by 3450 and buttons at left 5000, top 4150.
    if (state == WindowState::Normal)
        window = QSize(std::max(window.width(), 7000), std::max(window.height(), 5000));
    g.window = window;
    // A normal window has been raised by now, so this return serves minimised windows and
    // maximised ones below the least size. The part sizes are then unset or zero and must not be
    // applied; placed tells the caller.
    if (state == WindowState::Minimised || window.width() < 7000 || window.height() < 5000)
        return g;
    g.placed = true;
    g.tabs = QSize(window.width() - 150, window.height() - 1050);
    g.grids = QSize(g.tabs.width() - 200, g.tabs.height() - 500);
    g.buttonTop = window.height() - 850;
    g.buttonLeft = window.width() - 2000;
    g.labelTop = window.height() - 850;
    return g;
}

// The position in this table is the tab number that StatsTabFills works with, and entry 0 is the
// result grid, which has no fill. Grid control numbers do not follow the tab order: tab 2 uses
// MSFlexGrid13.
const std::array<StatsTab, kStatsTabCount>& StatsTabs() {
    static const std::array<StatsTab, kStatsTabCount> tabs{{
        {"M_KEKKA", QStringLiteral("結果"), QStringLiteral("結果(&I)"), ""},
        {"M_tekityuu", QStringLiteral("的中率"), QStringLiteral("的中率(&R)"), "MSFlexGrid1"},
        {"M_TYAKUJYUN", QStringLiteral("着順別"), QStringLiteral("着順別(&J)"), "MSFlexGrid13"},
        {"M_keibajyou", QStringLiteral("場別"), QStringLiteral("競馬場別表示(&K)"), "MSFlexGrid2"},
        {"M_tuki", QStringLiteral("月別"), QStringLiteral("月別表示(&M)"), "MSFlexGrid3"},
        {"M_cose", QStringLiteral("ｺｰｽ別"), QStringLiteral("コース別表示(&C)"), "MSFlexGrid4"},
        {"M_jyouken", QStringLiteral("条件別"), QStringLiteral("条件別表示(&S)"), "MSFlexGrid5"},
        {"M_KYORI", QStringLiteral("距離別"), QStringLiteral("距離別(&R)"), "MSFlexGrid14"},
        {"M_ninki", QStringLiteral("人気別"), QStringLiteral("人気別表示(&N)"), "MSFlexGrid6"},
        {"M_TIME", QStringLiteral("ﾀｲﾑ別"), QStringLiteral("ﾀｲﾑ別表示(&T)"), "MSFlexGrid7"},
        {"M_KYAKUSITU", QStringLiteral("脚質別"), QStringLiteral("脚質別(&A)"), "MSFlexGrid8"},
        {"M_wakuban", QStringLiteral("枠番別"), QStringLiteral("枠番別表示(&W)"), "MSFlexGrid9"},
        {"M_UMABAN", QStringLiteral("馬番別"), QStringLiteral("馬番別表示(&U)"), "MSFlexGrid10"},
        {"M_KISYU2", QStringLiteral("騎手別"), QStringLiteral("騎手別表示(&J)"), "MSFlexGrid11"},
        {"M_TYOUKYOUSI2", QStringLiteral("調教師"), QStringLiteral("調教師表示(&E)"),
         "MSFlexGrid12"},
    }};
    return tabs;
}

void StatsTabFills::select(int tab) {
    if (tab <= 0 || tab >= kStatsTabCount || m_filled[tab]) return;
    // With no fill set the tab still counts as filled, so setFill must come before the first
    // choice of a tab, or reset must follow it.
    m_filled[tab] = !m_fill || m_fill(tab);
}

StatsGates StandardStatsGates() {
    StatsGates g;
    g.hasResults = analysis::HasRaceResults;
    g.analysed = analysis::IsRaceAnalysed;
    g.venueCode = [](const QString& name) {
        bool ok = false;
        // A venue name without a numeric code becomes 0.
        const int code = core::VenueCodeFromName(name).toInt(&ok);
        return ok ? code : 0;
    };
    return g;
}

namespace {

bool HasRows(const StatsCommandContext& c) {
    // The order matters: the pointer is tested before it is used, and rows are counted only on a
    // cursor that has not been released.
    return c.rows && !c.rows->isReleased() && c.rows->recordCount() > 0;
}

int32_t Whole(const StatsCommandContext& c, const char* field) {
    return c.rows->value(QString::fromUtf8(field)).toInt();
}

// Needs a current row, so callers test HasRows first. The rows hold the venue as a name, which the
// gate turns into its code.
void SetRaceKey(const StatsCommandContext& c) {
    core::CurrentRaceDate = Whole(c, "日付");
    core::CurrentVenueCode =
        uint8_t(c.gates.venueCode(c.rows->value(QStringLiteral("場名")).toString()));
    core::CurrentRaceNo = uint8_t(Whole(c, "レースＮＯ"));
}

// The code parameter refers to the jockey or trainer global itself, so the value is in place when
// the opener runs. A code of 0 is written there too before the refusal is shown.
void OpenPerson(const StatsCommandContext& c, const char* codeField, int32_t& code,
                const std::function<void()>& open) {
    ui::BusyCursor busy(c.messages);
    if (!HasRows(c)) {
        c.messages.beep();
        return;
    }
    auto wait = c.messages.openProgress({});
    c.messages.yield();
    c.messages.yield();
    code = Whole(c, codeField);
    core::CurrentRaceDate = Whole(c, "日付");
    core::PersonStatsPeriod = 3;
    if (code != 0) {
        if (open) open();
    } else {
        c.messages.show(QStringLiteral("？？の画面は開けません"));
    }
    // Reached after an opened screen and after a refusal alike, so the wait window closes on both
    // paths.
    if (wait) wait->close();
}

}  // namespace

void OpenResultsFromStats(const StatsCommandContext& c) {
    ui::BusyCursor busy(c.messages);
    const QString missing = QStringLiteral("成績ﾃﾞｰﾀは入力されていません");
    if (!HasRows(c)) {
        c.messages.show(missing);
        return;
    }
    SetRaceKey(c);
    core::CurrentHorseCode = Whole(c, "馬コード");
    // The check reads the globals SetRaceKey has just written, so the two steps cannot change
    // places.
    if (!c.gates.hasResults(core::CurrentRaceDate, core::CurrentVenueCode, core::CurrentRaceNo)) {
        c.messages.show(missing);
        return;
    }
    core::ResultsFromRaceList = 0;
    if (c.openers.results) c.openers.results();
}

void OpenRaceCardFromStats(const StatsCommandContext& c) {
    ui::BusyCursor busy(c.messages);
    if (!HasRows(c)) {
        c.messages.beep();
        return;
    }
    core::RaceCardCaller = c.screen;
    SetRaceKey(c);
    // Venue codes up to 10 pass; 11 and above are refused as local racing.
    if (core::CurrentVenueCode > 10) {
        c.messages.show(QStringLiteral("地方競馬は表示できません"));
        return;
    }
    if (!c.gates.analysed(Whole(c, "日付"), core::CurrentVenueCode, Whole(c, "レースＮＯ"))) {
        c.messages.show(QStringLiteral("このデータは解析処理を行っていない為、表示できません"));
        return;
    }
    if (c.openers.raceCard) c.openers.raceCard();
}

// The busy pointer is switched by hand here, so each return has to switch it back. Unlike the
// jockey and trainer commands, a code of 0 is not refused.
void OpenHorseFromStats(const StatsCommandContext& c) {
    // The horse window puts the pointer back when it has opened.
    c.messages.setBusy(true);
    if (!HasRows(c)) {  // no row to read: nothing opens and the pointer comes back
        c.messages.setBusy(false);
        return;
    }
    core::CurrentHorseCode = Whole(c, "馬コード");
    core::CurrentRaceDate = Whole(c, "日付");
    if (c.openers.horse) c.openers.horse();
    c.messages.setBusy(false);
}

void OpenJockeyFromStats(const StatsCommandContext& c) {
    OpenPerson(c, "騎手コード", core::CurrentJockeyCode, c.openers.jockey);
}

void OpenTrainerFromStats(const StatsCommandContext& c) {
    OpenPerson(c, "調教師コード", core::CurrentTrainerCode, c.openers.trainer);
}

}  // namespace ta::screens::statistics
