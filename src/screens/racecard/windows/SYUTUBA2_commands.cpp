// SYUTUBA2's commands: the grids' mouse protocol, the display switches and 再表示, 前/次, the
// sort commands and the commands that open other windows through RaceCardWindowOpeners.
#include "screens/racecard/windows/SYUTUBA2.h"

#include "analysis/race_state.h"
#include "core/screens/list_cursor.h"
#include "core/screens/windows/child_menus.h"
#include "core/state/state.h"
#include "core/windows/sibaraku2.h"
#include "platform/chart/index_chart.h"
#include "platform/grid/cell_grid_view.h"
#include "platform/ui/child_measure.h"
#include "screens/racecard/card_step.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
#include <iterator>

namespace ta::screens::racecard {

// Turns mouse presses, buttons and menu items on the race card into selections, rebuilds and calls
// to openers that the program registered. A click goes through ClickCell with the shared
// m_selection, and later double clicks, pop-ups and menu commands work on that selection. Commands
// that open a window write the hand-over globals first and then call the opener, because the
// openers read those globals. Display switches change a global setting and build the card again
// for the same race, while 前/次 builds it for another one. Most commands first take a pass from
// m_gate and give up without one, so a command cannot start inside another.
RaceCardOpeners& RaceCardWindowOpeners() {
    static RaceCardOpeners openers;
    return openers;
}

namespace {

// The grids that follow the mouse, and whether a right press raises their pop-ups.
struct MouseGrid {
    // Counted from 1, as grid() expects; the card functions take the index from 0, so callers pass
    // number - 1. Grid 4 has no entry and stays without mouse handling.
    int number;
    bool rightPress;
};
constexpr MouseGrid kMouseGrids[] = {{1, true}, {2, true}, {3, true},
                                     {5, true}, {6, true}, {7, false}};

// Calling an empty std::function throws, so an opener the program did not set has to be tested
// here.
void Run(const std::function<void()>& open) {
    if (open) open();
}

}  // namespace

// The command menus are built first because onItem looks an action up by its control name once, at
// this point, and silently skips a name that does not exist yet. A button and its menu item are
// given the same handler, so both take the same path through the gate.
void SYUTUBA2::wireCommands() {
    buildCommandMenus();
    for (const MouseGrid& g : kMouseGrids) {
        grid::CellGridView* view = grid(g.number);
        const int number = g.number;
        connect(view, &grid::CellGridView::cellClicked, this,
                [this, number](int row, int col) { clickCell(number, row, col); });
        connect(view, &grid::CellGridView::cellDoubleClicked, this,
                [this, number](int row, int col) { doubleClickCell(number, row, col); });
        if (g.rightPress)
            view->setRightPress(
                [this, number](grid::CellPos, QPoint global) { rightPress(number, global); });
    }
    // A control that is missing or is not a QPushButton is left unconnected without any message.
    auto onClick = [this](const char* control, std::function<void()> run) {
        auto* button = qobject_cast<QPushButton*>(controlNamed(control));
        if (button) connect(button, &QPushButton::clicked, this, run);
    };
    auto onItem = [this](const char* control, std::function<void()> run) {
        if (QAction* a = item(QString::fromLatin1(control)))
            connect(a, &QAction::triggered, this, std::move(run));
    };
    onClick("BOTAN", [this] { detailSwitch(); });
    onItem("SYOUSAI", [this] { detailSwitch(); });
    onClick("B_FUKA", [this] { addedTimeSwitch(); });
    onItem("M_FUKA", [this] { addedTimeSwitch(); });
    onClick("B_QRV", [this] { indexSwitch(); });
    onItem("M_QRV", [this] { indexSwitch(); });
    onClick("SAIHYOUJI", [this] { 再表示(); });
    onItem("M_SAI", [this] { 再表示(); });
    onClick("mae", [this] { stepRace(false); });
    onItem("M_MAE", [this] { stepRace(false); });
    onClick("tugi", [this] { stepRace(true); });
    onItem("M_TUGI", [this] { stepRace(true); });
    onClick("KEKKA", [this] { openOwnResults(); });
    onItem("M_KYOUSOU", [this] { openOwnResults(); });
    onItem("M_SORT_A", [this] { sortCurrentTab(false); });
    onItem("M_SORT_D", [this] { sortCurrentTab(true); });
    onItem("M_PRINT", [this] {
        // The pass is held until the handler returns, so the gate stays closed while the opener
        // runs.
        const auto pass = m_gate.enter();
        if (!pass) return;
        const auto& print = RaceCardWindowOpeners().print;
        if (print) print(m_card.key, core::DetailView != 0, m_tabs->currentIndex());
    });
    onItem("M_UMAREN", [this] {
        const auto pass = m_gate.enter();
        if (!pass) return;
        ScratchedFlags scratched{};
        // The flags are indexed by horse number and the runners from 0, so runner 4 fills
        // scratched[5] and element 0 stays 0. The i + 1 test keeps the last write inside the array
        // when the card holds more runners than there are flags.
        for (size_t i = 0; i + 1 < scratched.size() && i < m_card.runners.size(); ++i)
            scratched[i + 1] = m_card.runners[i].scratched ? 1 : 0;
        const auto& open = RaceCardWindowOpeners().quinellaOdds;
        if (open) open(OddsKey(), scratched);
    });
    onItem("M_WAKUREN", [this] {
        const auto pass = m_gate.enter();
        if (!pass) return;
        const auto& open = RaceCardWindowOpeners().bracketOdds;
        if (open) open(OddsKey());
    });
    // The sort commands belong to the two grids that may be sorted.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int tab) {
        // These tabs must match the ones sortCurrentTab maps to a grid: tab 1 and tab 7. Both sort
        // items must exist by the first tab change, as they are used without a null test.
        const bool sortable = tab == 1 || tab == 7;
        item(QStringLiteral("M_SORT_A"))->setEnabled(sortable);
        item(QStringLiteral("M_SORT_D"))->setEnabled(sortable);
    });
}

// The odds windows take venue and race number as single bytes, so both must lie within 0 to 255; a
// larger value would wrap.
OddsRaceKey SYUTUBA2::OddsKey() const {
    return {m_card.key.date, static_cast<uint8_t>(m_card.key.venue),
            static_cast<uint8_t>(m_card.key.raceNo)};
}

// Items appear in the order they are added, so the moves of the mark menu and the owner list have
// to come after the additions they should follow. The statistics items are read from the openers
// here, once; items registered later do not reach this window.
void SYUTUBA2::buildCommandMenus() {
    core::ChildMenus& m = *m_menus;
    QMenu* horse = m.menu(QStringLiteral("SUB_UMA"));
    QMenu* horseScreen = m.addSubmenu(horse, "KY_KYOUSOU", QStringLiteral("競走馬画面"));
    m.addItem(horseScreen, "KY_KYOUSOUUMA", QStringLiteral("競走馬画面"), [this] { openHorse(); });
    // Makes the handler for one shortcut number. The selection is read when the item is triggered,
    // not when the menu is built, and the horse number is the runner index plus one: runner 4 asks
    // for horse 5.
    const auto horseList = [this](int shortcut) {
        return [this, shortcut] {
            const auto pass = m_gate.enter();
            if (!pass) return;
            const auto& open = RaceCardWindowOpeners().horseList;
            if (open) open(shortcut, m_card.key, m_selection.runner + 1);
        };
    };
    m.addItem(horseScreen, "KY_KYOUDAI", QStringLiteral("兄弟馬検索"), horseList(0));
    m.addItem(horseScreen, "KY_DOUSEDAI", QStringLiteral("同世代同一父馬検索"), horseList(1));
    QAction* ownerList = m.addItem(m.menu(QStringLiteral("UMANUSI")), "U_KYOUSOU",
                                   QStringLiteral("同一馬主 競走馬一覧"), horseList(2));
    m.addItem(m.menu(QStringLiteral("SEISANSYA")), "S_KYOUSOU",
              QStringLiteral("同一生産者 競走馬一覧"), horseList(3));
    QMenu* sire = m.addSubmenu(horse, "TANE", QStringLiteral("同一種牡馬成績"));
    // The mark menu stands last, as the card's horse menu shows it.
    if (QMenu* mark = m.menu(QStringLiteral("M_MARK"))) {
        // Removing an action from a menu does not destroy it, and adding it again appends it at
        // the end.
        horse->removeAction(mark->menuAction());
        horse->addAction(mark->menuAction());
    }
    const struct {
        const char* popup;
        const char* control;
        const char* caption;
        bool jockey;
    } people[] = {{"SUB_KISYU", "KISYU_SEISEKI", "騎手画面", true},
                  {"SUB_CYOUKYOUSI", "CYOUKYOU_SEISEKI", "調教師画面", false}};
    QMenu* personStats[2] = {};
    for (int p = 0; p < 2; ++p) {
        QMenu* popup = m.menu(QString::fromLatin1(people[p].popup));
        QMenu* screen =
            m.addSubmenu(popup, people[p].control, QString::fromUtf8(people[p].caption));
        const bool jockey = people[p].jockey;
        // The handler keeps a reference to the period, so the period lists must live as long as
        // the menus. The jockey flag is captured by value because the people table is gone once
        // this method returns.
        for (const PeriodItem& period : jockey ? JockeyPeriodItems() : TrainerPeriodItems())
            m.addItem(screen, period.control, QString::fromUtf8(period.caption),
                      [this, jockey, &period] { openPerson(jockey, period); });
        // Slot 0 holds the jockey statistics menu and slot 1 the trainer one; the K_ and C_ items
        // below rely on that order.
        personStats[p] =
            m.addSubmenu(popup, jockey ? "K_SEISEKI" : "C_CHOUKYOU",
                         jockey ? QStringLiteral("騎手成績") : QStringLiteral("調教師成績"));
    }
    m.addItem(m.menu(QStringLiteral("SUB_SEISEKI")), "S_SEISEKI", QStringLiteral("成績画面"),
              [this] { openPastResults(); });
    // The statistics shortcuts go where their control names put them.
    for (const RaceCardOpeners::StatsItem& s : RaceCardWindowOpeners().statsItems) {
        // The underscore is part of the prefix, so DC_1 does not match D_ and goes to M_COSE,
        // while D_1 goes to D_cose. U_HONJITU lands in the owner menu.
        const QString& c = s.control;
        QMenu* into = nullptr;
        if (c.startsWith(QLatin1String("DC_")))
            into = m.menu(QStringLiteral("M_COSE"));
        else if (c.startsWith(QLatin1String("DR_")))
            into = m.menu(QStringLiteral("M_RACE"));
        else if (c.startsWith(QLatin1String("D_")))
            into = m.menu(QStringLiteral("D_cose"));
        else if (c.startsWith(QLatin1String("R_")))
            into = m.menu(QStringLiteral("D_RACE"));
        else if (c.startsWith(QLatin1String("K_")))
            into = personStats[0];
        else if (c.startsWith(QLatin1String("C_")))
            into = personStats[1];
        else if (c.startsWith(QLatin1String("TANE")))
            into = sire;
        else if (c.startsWith(QLatin1String("U_")))
            into = m.menu(QStringLiteral("UMANUSI"));
        // A name with an unknown prefix, or one whose menu does not exist, gets no item.
        if (!into) continue;
        // Copied so that the handler does not depend on the registered list after this loop.
        const QString control = c;
        m.addItem(into, control.toLatin1().constData(), s.caption, [this, control] {
            const auto pass = m_gate.enter();
            if (!pass) return;
            const auto& run = RaceCardWindowOpeners().stats;
            // Unlike the horse lists, this opener gets the runner index from 0, not the horse
            // number.
            if (run) run(control, m_card, m_selection.runner);
        });
    }
    // The owner menu lists 本日出走馬 above 競走馬一覧.
    if (QMenu* owner = m.menu(QStringLiteral("UMANUSI"))) {
        // Has to follow the loop above, which adds the U_ items; moved earlier, the list would end
        // up above them.
        owner->removeAction(ownerList);
        owner->addAction(ownerList);
    }
}

// ---- The mouse protocol ----

void SYUTUBA2::clickCell(int number, int row, int col) {
    const int index = number - 1;
    grid::CellGridView* view = grid(number);
    const ClickOutcome out = ClickCell(m_card, index, view->grid(), row, col, m_selection);
    view->cells().edit([&out](grid::CellGrid& g) { g.setToolTip(out.tip); });
    if (out.beep) m_messages.beep();
}

void SYUTUBA2::doubleClickCell(int number, int row, int col) {
    const auto pass = m_gate.enter();
    if (!pass) return;
    CardCommand command;
    {
        ui::BusyCursor busy(m_messages);
        command = DoubleClickCell(m_card, number - 1, grid(number)->grid(), row, col, m_selection);
    }
    if (command == CardCommand::None)
        m_messages.beep();
    else
        runCommand(command);
}

// Gets no cell position: the pop-up follows from the grid and the current selection. An empty name
// means that no menu belongs there.
void SYUTUBA2::rightPress(int number, const QPoint& globalPos) {
    const QString popup = PopupForPress(number - 1, grid(number)->grid(), m_selection);
    if (popup.isEmpty()) return;
    if (popup == QLatin1String("SUB_UMA")) {
        // The cast turns a negative index into a huge one, so this single test stops both -1 and,
        // with 16 runners, index 16. The marks are set before the menu opens so that it shows
        // those of the selected horse.
        const auto runner = static_cast<size_t>(m_selection.runner);
        if (runner >= m_card.runners.size()) return;
        マーク馬チェック(m_card.runners[runner].horseCode);
    }
    m_menus->popup(popup, globalPos);
}

void SYUTUBA2::runCommand(CardCommand command) {
    switch (command) {
        case CardCommand::Horse:
            openHorse();
            break;
        case CardCommand::Jockey3:
            // Index 3 is the fourth period of the list, so reordering the periods changes what a
            // double click opens. The trainer case depends on its list in the same way.
            openPerson(true, JockeyPeriodItems()[3]);
            break;
        case CardCommand::Trainer3:
            openPerson(false, TrainerPeriodItems()[3]);
            break;
        case CardCommand::PastResults:
            openPastResults();
            break;
        case CardCommand::SameOwner:
        case CardCommand::SameBreeder:
            // The horse lists of the same owner or breeder open from their own commands.
            if (QAction* a = item(command == CardCommand::SameOwner ? QStringLiteral("U_KYOUSOU")
                                                                    : QStringLiteral("S_KYOUSOU")))
                a->trigger();
            break;
        case CardCommand::None:
            m_messages.beep();
            break;
    }
}

// ---- Opening other windows ----

void SYUTUBA2::openPerson(bool jockey, const PeriodItem& period) {
    auto* wait = new core::windows::sibaraku2(this);
    wait->setWindowFlag(Qt::Window);
    wait->show();
    wait->raise();
    // The opener is called directly and may keep the event loop from running, so pending events
    // are handled now to let the wait window appear.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    const HandOver h = jockey ? JockeyHandOver(m_card, m_selection.runner, period)
                              : TrainerHandOver(m_card, m_selection.runner, period);
    // The globals must be written before the opener runs, as it takes its person and period from
    // them.
    h.apply();
    const RaceCardOpeners& open = RaceCardWindowOpeners();
    Run(jockey ? open.jockey : open.trainer);
    delete wait;
}

void SYUTUBA2::openHorse() {
    ui::BusyCursor busy(m_messages);
    HorseHandOver(m_card, m_selection.runner).apply();
    Run(RaceCardWindowOpeners().horse);
}

void SYUTUBA2::openOwnResults() {
    const auto pass = m_gate.enter();
    if (!pass) return;
    ui::BusyCursor busy(m_messages);
    m_selection.kind = ClickKind::None;
    OwnResultsHandOver(m_card).apply();
    Run(RaceCardWindowOpeners().sharedResults);
}

// PastResults decides the outcome and uses the callback to ask whether a race has results. Only
// the Open outcome writes the hand-over globals; the other two beep or show a message and leave
// them as they were.
void SYUTUBA2::openPastResults() {
    const PastResultsOpen open = PastResults(m_card, m_selection, [](const RaceKey& k) {
        return analysis::HasRaceResults(k.date, k.venue, k.raceNo);
    });
    switch (open.outcome) {
        case PastResultsOpen::Outcome::Empty:
            m_messages.beep();
            return;
        case PastResultsOpen::Outcome::NoResults:
            m_messages.show(kNoResultsMessage);
            return;
        case PastResultsOpen::Outcome::Open:
            open.handOver.apply();
            Run(RaceCardWindowOpeners().results);
            return;
    }
}

// ---- Display switches and the rebuild ----

void SYUTUBA2::setSwitchCaptions(const char* button, const char* menuItem,
                                 const SwitchCaptions& captions) {
    if (auto* b = qobject_cast<QPushButton*>(controlNamed(button))) SetCaption(*b, captions.button);
    if (QAction* a = item(QString::fromLatin1(menuItem))) a->setText(captions.item);
}

// Flips the global setting, then updates captions and tip, then rebuilds, so the build meets the
// new value. The button stays disabled until the grids are back.
void SYUTUBA2::detailSwitch() {
    const auto pass = m_gate.enter();
    if (!pass) return;
    m_selection.kind = ClickKind::None;
    QWidget* button = controlNamed("BOTAN");
    button->setEnabled(false);
    // Any value other than 0 counts as on: 0 becomes 1, and 1 becomes 0.
    const bool detail = core::DetailView == 0;
    core::DetailView = detail ? 1 : 0;
    setSwitchCaptions("BOTAN", "SYOUSAI", DetailCaptions(detail));
    button->setToolTip(DetailTip(detail));
    rebuild();
    button->setEnabled(true);
}

// Works like detailSwitch, but without disabling its button; the gate alone turns away a second
// press.
void SYUTUBA2::addedTimeSwitch() {
    const auto pass = m_gate.enter();
    if (!pass) return;
    const bool apply = core::ApplyAddedTime == 0;
    core::ApplyAddedTime = apply ? 1 : 0;
    setSwitchCaptions("B_FUKA", "M_FUKA", AddedTimeCaptions(apply));
    m_selection.kind = ClickKind::None;
    rebuild();
}

void SYUTUBA2::indexSwitch() {
    const auto pass = m_gate.enter();
    if (!pass) return;
    const bool service = core::UseServiceIndex == 0;
    core::UseServiceIndex = service ? 1 : 0;
    setSwitchCaptions("B_QRV", "M_QRV", IndexCaptions(service));
    m_selection.kind = ClickKind::None;
    rebuild();
}

void SYUTUBA2::再表示() {
    const auto pass = m_gate.enter();
    if (!pass) return;
    m_selection.kind = ClickKind::None;
    rebuild();
}

// Takes no pass itself, so callers must already hold one; a second enter here would compete with
// theirs. The key is copied before the build works on m_card, and the grids stay hidden so that
// half-filled ones are not seen.
void SYUTUBA2::rebuild() {
    const RaceKey key = m_card.key;
    ui::BusyCursor busy(m_messages);
    for (int n : {1, 2, 3, 5, 6, 7}) grid(n)->hide();
    // The build fills the current lazy tab again (render).
    出馬表作成(key.date, key.venue, key.raceNo);
    for (int n : {1, 2, 3, 5, 6, 7}) grid(n)->show();
}

void SYUTUBA2::sortCurrentTab(bool descending) {
    const int tab = m_tabs->currentIndex();
    // Tab and grid numbers differ: tab 1 holds grid 2 and tab 7 holds grid 5. On other tabs the
    // result is 0 and nothing is sorted.
    const int number = tab == 1 ? 2 : tab == 7 ? 5 : 0;
    if (number == 0) return;
    grid(number)->cells().sortSelection(descending ? grid::SortOrder::Descending
                                                   : grid::SortOrder::Ascending);
}

// ---- 前/次 ----

void SYUTUBA2::stepRace(bool forward) {
    const auto pass = m_gate.enter();
    if (!pass) return;
    // The copied pointer keeps this list alive during the step, even if the global is given
    // another list meanwhile.
    const std::shared_ptr<core::ListCursor> list = core::RaceListRecordset;
    if (!list) return;
    m_selection.kind = ClickKind::None;
    // Comes after the early returns, because the window is enabled again only at the end of the
    // method.
    setEnabled(false);
    {
        ui::BusyCursor busy(m_messages);
        const RaceListStep step = StepRaceList(*list, forward, StandardStepGates());
        // Refused or not, every lazy tab is filled again on its next visit.
        if (step.outcome != RaceListStep::Outcome::Nothing) {
            // Must precede the build, which fills the current lazy tab again; clearing afterwards
            // would forget that fill.
            m_lazyTabs.clear();
            grid(1)->cells().edit([](grid::CellGrid& g) { g.setToolTip(QString()); });
        }
        if (step.outcome == RaceListStep::Outcome::Refused) m_messages.show(step.message);
        // Only a completed move rebuilds the card and sets the 前/次 states, each on the button and
        // its menu item together. A refused step shows its message and keeps the race on display.
        if (step.outcome == RaceListStep::Outcome::Moved) {
            for (int n : {1, 2, 3, 5, 6, 7}) grid(n)->hide();
            出馬表作成(step.race.date, step.race.venue, step.race.raceNo);
            for (int n : {1, 2, 3, 5, 6, 7}) grid(n)->show();
            controlNamed("mae")->setEnabled(step.backEnabled);
            item(QStringLiteral("M_MAE"))->setEnabled(step.backEnabled);
            controlNamed("tugi")->setEnabled(step.forwardEnabled);
            item(QStringLiteral("M_TUGI"))->setEnabled(step.forwardEnabled);
            if (QWidget* chart = controlNamed("MSChart1")) chart->setToolTip(QString());
        }
    }
    // Written after each outcome, so the current-race globals name the race this card holds,
    // whether the step moved or not.
    core::CurrentRaceDate = m_card.key.date;
    core::CurrentVenueCode = static_cast<uint8_t>(m_card.key.venue);
    core::CurrentRaceNo = static_cast<uint8_t>(m_card.key.raceNo);
    setEnabled(true);
    ui::BringToFront(*this);
}

}  // namespace ta::screens::racecard
