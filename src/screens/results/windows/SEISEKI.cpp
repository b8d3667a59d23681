/*
 * Shows one race's results in an MDI child window: the constructor builds labels, tabs, grids and
 * menus, takes the race from the hand-over keys, fills the controls from what BuildResultsScreen
 * returns and loads the memo. The returned screen is kept in m_screen, which later clicks, mark
 * menus, profile openings and memo saves read, so it must describe the race on show. Stepping
 * saves the memo, moves the race list's cursor, refills the window and loads the new race's memo,
 * in that order. Geometry is written in twips and turned into pixels by ui::Px; a resize of the
 * body lays the controls out again.
 */
#include "screens/results/windows/SEISEKI.h"

#include "screens/results/mark_classes.h"
#include "screens/results/windows/added_time_page.h"

#include "analysis/race_state.h"
#include "core/layout/layout_persistence.h"
#include "core/lookup/marks.h"
#include "core/screens/windows/child_menus.h"
#include "core/screens/windows/child_windows.h"
#include "core/state/state.h"
#include "core/windows/sibaraku2.h"
#include "platform/grid/cell_grid_view.h"
#include "platform/ui/child_measure.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_label.h"
#include "platform/ui/messages.h"
#include "platform/ui/placement.h"
#include "platform/ui/scoped_disable.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace ta::screens::results::windows {
namespace {

// The key under which showEvent loads and closeEvent saves the window's placement; both must use
// the same number.
constexpr uint8_t kScreenNumber = 3;
constexpr int kDesignWidth = 12975, kDesignHeight = 7665;
// In twips. The same pair is the window's rule minimum and the floor that layoutControls works
// with, so the two stay in step.
constexpr int kMinWidth = 7000, kMinHeight = 5000;

// The payout lines stand in columns: a face whose full-width characters take exactly two
// half-width columns.
QFont PayoutFont() {
    QFont font(QStringLiteral("ＭＳ ゴシック"));
    // If the named face is not installed, the hint steers Qt towards another fixed-pitch font,
    // which helps to keep the columns aligned.
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(9);
    return font;
}

QFont Gothic(double points, bool bold = false) {
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

void Colour(QLabel* label, const QColor& back) {
    // A QLabel does not fill its background from the palette by default; without this the back
    // colour would not show.
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, back);
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->setFont(PayoutFont());
}

// Base names of the mark items, in the order of kMarkClassLetters. buildMenus creates the items
// and tickMarks finds them again by base name plus suffix: class 0 is M_A in SUB_MAIN and M_A2 in
// SUB_FUKA.
const char* const kClassItems[kMarkClasses] = {"M_A", "M_B", "M_C", "M_D", "M_E"};

}  // namespace

// One instance shared by all callers and created on the first call. Hooks are written through the
// returned reference; openProfile looks them up at each opening, so a hook set later still takes
// effect.
ResultsOpeners& ResultsWindowOpeners() {
    static ResultsOpeners openers;
    return openers;
}

SEISEKI::SEISEKI(ui::Messages& messages, QWidget* parent) : QWidget(parent), m_messages(messages) {
    setObjectName(QStringLiteral("SEISEKI"));
    setWindowTitle(QStringLiteral("成績"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The controls stand at their own places in a body under the menu bar, never behind it.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_body = ui::AddMeasuredBody(*this);
    // From here a resize of the body reaches layoutControls, even before the controls exist; its
    // test of m_tabs covers that time.
    m_body->installEventFilter(this);
    buildControls();
    buildMenus();
    // The sizes are set after the controls are built, because a resize of the body ends in
    // layoutControls, which moves them.
    ui::SetRuleSize(*this, *m_body, {kDesignWidth, kDesignHeight});
    ui::SetRuleMinimum(*this, *m_body, {kMinWidth, kMinHeight});

    // The keys are read once, here. A later change of them does not touch this window, which goes
    // by m_screen.race from then on.
    const ShownRace race{core::CurrentRaceDate, core::CurrentVenueCode, core::CurrentRaceNo};
    成績画面の作成(race, core::CurrentHorseCode);
    m_fromList = core::ResultsFromRaceList != 0;
    // The flag alone is not enough: without a recordset m_list stays null, and step() then just
    // disables 前/次.
    if (m_fromList && core::RaceListRecordset) {
        m_list = core::RaceListRecordset.get();
        // A list filled again, re-sorted or compacted away can no longer be stepped.
        connect(m_list, &core::ListCursor::released, this, [this] { applyStepStates({}); });
    }
    if (m_fromList) {
        applyStepStates(StepStatesOf(m_list.data()));
    } else {
        m_mae->hide();
        m_tugi->hide();
        applyStepStates({});
    }
    // Must follow the filling of the window, since the memo is looked up by m_screen.race.
    loadMemo();
}

// Defaulted here and not in the header: the unique_ptr to ChildMenus needs the complete type to
// destroy it, and the header only declares that type.
SEISEKI::~SEISEKI() = default;

// Creates a label on the body from twips and files it in m_labels under its name. The filling of
// the window and layoutControls find labels by that name, so a second label with the same name
// would replace the first one there.
QLabel* SEISEKI::addLabel(const char* name, const QString& text, int left, int top, int width,
                          int height) {
    QLabel* label = ui::MakeDataLabel(m_body, QString::fromLatin1(name), text);
    label->setGeometry(ui::Px(*this, left), ui::Px(*this, top), ui::Px(*this, width),
                       ui::Px(*this, height));
    m_labels.insert(QString::fromLatin1(name), label);
    return label;
}

void SEISEKI::buildControls() {
    QLabel* title = addLabel("race_jyouken", {}, 0, 0, 11925, 195);
    title->setFont(Gothic(9.75));
    // The title's line in our face is taller than its design height.
    const int titleLine =
        ui::LabelSizeFor(*title, QStringLiteral("2024/01/06 中山 1ﾚｰｽ３歳 芝・右外 1200ｍ"))
            .height();
    // The label is still empty, so a sample title is measured instead. The larger height wins, so
    // the label never gets lower than its design height.
    title->resize(title->width(), std::max(title->height(), titleLine));
    addLabel("Label2", QStringLiteral("天候："), 8880, 240, 600, 195);
    addLabel("TENNKOU", {}, 9480, 240, 495, 195);
    addLabel("Label4", QStringLiteral("馬場状態："), 10080, 240, 840, 195);
    addLabel("BABAJYOUTAI", {}, 10920, 240, 495, 195);
    // The payout block, one line of 24 columns each.
    const int lineHeight = 195;
    Colour(addLabel("TANSYOU", {}, 0, 240, 3000, lineHeight), QColor(128, 128, 255));
    // Lines stand 210 twips apart, 195 of them the label itself: the three place lines fall at
    // 450, 660 and 870, and bracket and quinella continue at 1080 and 1290.
    for (int k = 0; k < 3; ++k) {
        const QByteArray name = "FUKUSYOU" + QByteArray::number(k + 1);
        Colour(addLabel(name.constData(), {}, 0, 240 + (k + 1) * 210, 3000, lineHeight),
               QColor(255, 0, 0));
    }
    Colour(addLabel("WAKUREN", {}, 0, 1080, 3000, lineHeight), QColor(128, 255, 128));
    Colour(addLabel("UMAREN", {}, 0, 1290, 3000, lineHeight), QColor(255, 128, 255));
    for (int k = 0; k < 3; ++k) {
        const QByteArray name = "W_haitou" + QByteArray::number(k + 1);
        Colour(addLabel(name.constData(), {}, 3120, 240 + k * 210, 3600, lineHeight),
               QColor(0, 192, 192));
    }
    // Prize money in units of ten thousand yen, added money in thousands.
    addLabel("Label3", QStringLiteral("賞金"), 6840, 240, 500, 195);
    addLabel("Label9", QStringLiteral("（万円）"), 7340, 240, 800, 195);
    const char* captions[] = {"lab", "Label5", "Label6", "Label7", "Label8", "L_syoukin6"};
    // Prize lines run from 480 (k = 0, "1着") to 1530 (k = 5). The sixth has no fixed caption; the
    // filling of the window sets it from sixthCaption.
    for (int k = 0; k < 6; ++k) {
        const int top = 480 + k * 210;
        addLabel(captions[k], k < 5 ? QString::number(k + 1) + QStringLiteral("着") : QString(),
                 6840, top, 400, 195);
        const QByteArray name = "tyaku" + QByteArray::number(k + 1);
        addLabel(name.constData(), {}, 7240, top, 900, 195)
            ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    addLabel("L_fukakin", {}, 8400, 480, 600, 195);
    addLabel("senen", {}, 9000, 480, 700, 195);
    // The added-money lines start at 690, one line below their heading at 480. Their captions stay
    // empty until a race is filled in.
    for (int k = 0; k < 4; ++k) {
        const int top = 690 + k * 210;
        const QByteArray caption = "L_fukakin" + QByteArray::number(k + 1);
        addLabel(caption.constData(), {}, 8400, top, 400, 195);
        const QByteArray amount = "fuka" + QByteArray::number(k + 1);
        addLabel(amount.constData(), {}, 8800, top, 900, 195)
            ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    m_tabs = new QTabWidget(m_body);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    m_tabs->setGeometry(0, ui::Px(*this, 1800), ui::Px(*this, 12855), ui::Px(*this, 4455));
    // Pages get their index from the order of the addTab calls; the tab menu in buildMenus relies
    // on it, so a new or moved page needs the same change there.
    const auto page = [this](const QString& caption) {
        auto* w = new QWidget(m_tabs);
        m_tabs->addTab(w, caption);
        return w;
    };
    QWidget* results = page(QStringLiteral("成績"));
    m_added = new AddedTimePage(m_messages, m_tabs);
    m_tabs->addTab(m_added, QStringLiteral("付加指数調整"));
    QWidget* memoPage = page(QStringLiteral("メモ"));
    QWidget* situation = page(QStringLiteral("レース状況"));
    m_grid1 = new grid::CellGridView(results);
    m_grid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    m_memo = new QPlainTextEdit(memoPage);
    m_memo->setObjectName(QStringLiteral("memo"));
    m_memo->setFont(Gothic(12));
    m_grid4 = new grid::CellGridView(situation);
    m_grid4->setObjectName(QStringLiteral("MSFlexGrid4"));
    m_grid2 = new grid::CellGridView(m_body);
    m_grid2->setObjectName(QStringLiteral("MSFlexGrid2"));
    for (auto* grid : {m_grid1, m_grid4}) grid->move(ui::Px(*this, 100), ui::Px(*this, 100));
    m_memo->move(ui::Px(*this, 100), ui::Px(*this, 100));
    // The tip does not depend on the cell under the pointer: it is the text that the last click
    // left in m_tip.
    m_grid1->setToolTipSource([this](int, int) { return m_tip; });
    connect(m_grid1, &grid::CellGridView::cellClicked, this, &SEISEKI::gridClicked);
    connect(m_grid1, &grid::CellGridView::cellDoubleClicked, this, &SEISEKI::gridDoubleClicked);
    // On a grid without a runner row the pop-up opens all the same; its commands then find no
    // horse and do nothing.
    m_grid1->setRightPress([this](grid::CellPos, QPoint at) {
        // The ticks are set just before the pop-up opens, so they show the mark of the horse on
        // the current row at that moment.
        マーク馬チェック(currentResultsHorse());
        m_menus->popup(QStringLiteral("SUB_MAIN"), at);
    });
    MSFlexGrid3()->setRightPress([this](grid::CellPos, QPoint at) {
        マーク馬チェック2(currentAddedTimeHorse());
        m_menus->popup(QStringLiteral("SUB_FUKA"), at);
    });

    addLabel("L_RAP", QStringLiteral("ラップタイム："), 120, 6360, 1080, 195);
    addLabel("RAPTIME", {}, 1200, 6240, 8535, 315)->setFont(Gothic(9, true));
    addLabel("LBL_RENSYOU", {}, 9840, 6240, 1080, 195);
    addLabel("RENSYOU", {}, 10920, 6240, 900, 195);

    const auto button = [this](const char* name, const QString& caption, const QString& tip,
                               int left, int width) {
        QPushButton* b = ui::MakeButton(m_body, name, caption, tip);
        QFont font = b->font();
        font.setBold(true);
        b->setFont(font);
        b->setGeometry(ui::Px(*this, left), ui::Px(*this, 7200), ui::Px(*this, width),
                       ui::Px(*this, 400));
        return b;
    };
    m_mae = button("MAE", QStringLiteral("前"), {}, 120, 735);
    m_tugi = button("TUGI", QStringLiteral("次"), {}, 1080, 735);
    m_close = button("CMD_CLOSE", QStringLiteral("閉じる"), QStringLiteral("この画面を閉じます"),
                     10200, 1700);
    connect(m_mae, &QPushButton::clicked, this, &SEISEKI::stepPrevious);
    connect(m_tugi, &QPushButton::clicked, this, &SEISEKI::stepNext);
    connect(m_close, &QPushButton::clicked, this, [this] { ui::CloseWindow(*this); });
}

void SEISEKI::buildMenus() {
    m_menus = std::make_unique<core::ChildMenus>(*this);
    auto& m = *m_menus;
    QMenu* system = m.addMenu("system", QStringLiteral("システム(&S)"));
    m.addItem(system, "close", QStringLiteral("閉じる(&C)"), [this] { ui::CloseWindow(*this); });
    QMenu* view = m.addMenu("M_Vew", QStringLiteral("表示(&V)"));
    QMenu* tab = m.addSubmenu(view, "M_tab", QStringLiteral("タブ(&T)"));
    const std::pair<const char*, QString> tabs[] = {
        {"M_seiseki", QStringLiteral("成績(&S)")},
        {"M_fukasisuu", QStringLiteral("付加指数調整(&F)")},
        {"M_MEMO", QStringLiteral("メモ(&M)")},
        {"M_RECE", QStringLiteral("レース状況(&R)")}};
    // The item's place in the table is the page's index: M_MEMO at i = 2 opens the third page.
    for (int i = 0; i < 4; ++i)
        m.addItem(tab, tabs[i].first, tabs[i].second, [this, i] { m_tabs->setCurrentIndex(i); });
    QMenu* move = m.addMenu("M_IDOU", QStringLiteral("移動(&M)"));
    m.addItem(move, "M_MAE", QStringLiteral("前のﾚｺｰﾄﾞ(&P)"), [this] { stepPrevious(); });
    m.addItem(move, "M_TUGI", QStringLiteral("次のﾚｺｰﾄﾞ(&N)"), [this] { stepNext(); });

    // The pop-ups act on the grid's current row, the row selected last.
    QMenu* main = m.addPopup("SUB_MAIN");
    m.addItem(main, "M_KYOUSOUUMA", QStringLiteral("競走馬画面"), [this] { openProfile(10); });
    m.addItem(main, "M_KISYU", QStringLiteral("騎手画面"), [this] { openProfile(11); });
    m.addItem(main, "M_CYOUKYOU", QStringLiteral("調教師画面"), [this] { openProfile(17); });
    QMenu* added = m.addPopup("SUB_FUKA");
    m.addItem(added, "M_fuka", QStringLiteral("付加タイム入力"),
              [this] { m_added->chooseCurrentRow(); });
    // Both pop-ups get the same mark submenu; they differ in the suffix that keeps the item names
    // apart and in the grid from which the horse is taken.
    const struct {
        QMenu* menu;
        const char* submenu;
        const char* suffix;
        const char* remove;
        std::function<int32_t()> horse;
    } popups[] = {{main, "M_MARK", "", "M_0", [this] { return currentResultsHorse(); }},
                  {added, "M_MARK2", "2", "M_02", [this] { return currentAddedTimeHorse(); }}};
    for (const auto& p : popups) {
        QMenu* marks = m.addSubmenu(p.menu, p.submenu, QStringLiteral("マーク馬"));
        // The horse function is copied into the lambda because the table is gone once buildMenus
        // returns. It is called when the item is chosen, so the mark goes to the row current then;
        // code 0 means no runner and changes nothing.
        const auto mark = [horse = p.horse](const QString& rank) {
            if (const int32_t code = horse()) core::SetHorseMark(code, rank);
        };
        for (int i = 0; i < kMarkClasses; ++i) {
            const QByteArray name = QByteArray(kClassItems[i]) + p.suffix;
            QAction* item =
                m.addItem(marks, name.constData(), kMarkClassLetters[i] + QStringLiteral("クラス"),
                          [mark, i] { mark(kMarkClassLetters[i]); });
            // Qt flips the tick of a checkable item when it is chosen. That does no harm, as
            // tickMarks sets the ticks anew before the next pop-up.
            item->setCheckable(true);
        }
        // Removing a mark takes the same path as setting one, with an empty rank.
        m.addItem(marks, p.remove, QStringLiteral("解除"), [mark] { mark(QString()); });
    }
}

// Sets the tick of each class item with this suffix, clearing old ones too. A horse without a
// class gives an empty optional, which equals no i, so nothing stays ticked.
void SEISEKI::tickMarks(const char* suffix, int32_t horseCode) {
    const std::optional<int> ticked = TickedMarkClass(horseCode);
    for (int i = 0; i < kMarkClasses; ++i) {
        const QString name = QString::fromLatin1(kClassItems[i]) + QString::fromLatin1(suffix);
        if (QAction* item = m_menus->item(name)) item->setChecked(ticked == i);
    }
}

void SEISEKI::マーク馬チェック(int32_t horseCode) {
    tickMarks("", horseCode);
}

void SEISEKI::マーク馬チェック2(int32_t horseCode) {
    tickMarks("2", horseCode);
}

// Turns a grid row into an index of the row tables: row 0 is above the first runner, so row 1 is
// entry 0. The bound takes the smaller of the finisher count and kRowSlots, so the index stays
// inside the tables even if more finishers are counted than there are slots.
int32_t SEISEKI::horseOnRow(int row) const {
    const int e = row - 1;
    if (e < 0 || e >= std::min(m_screen.results.finisherRows, kRowSlots)) return 0;
    return m_screen.results.rows.horseCode[e];
}

int32_t SEISEKI::currentResultsHorse() const {
    return horseOnRow(m_grid1->grid().current().row);
}

// The added-time grid's row goes through the same tables, so its rows must stand in the same order
// as those of the results grid.
int32_t SEISEKI::currentAddedTimeHorse() const {
    return horseOnRow(MSFlexGrid3()->grid().current().row);
}

grid::CellGridView* SEISEKI::MSFlexGrid3() const {
    return m_added->grid();
}

void SEISEKI::成績画面の作成(const ShownRace& race, int32_t redHorseCode) {
    // Assigned into the existing member, not a new object: the added-time page keeps a pointer to
    // m_screen between calls.
    m_screen = BuildResultsScreen(race, redHorseCode, m_messages);
    const ResultsScreen& s = m_screen;
    // A name without a label is skipped silently, so a misspelt name shows up as a label that
    // stays empty.
    const auto set = [this](const QString& name, const QString& text) {
        if (QLabel* l = m_labels.value(name)) ui::SetDataText(*l, text);
    };
    set(QStringLiteral("race_jyouken"), s.header.title);
    set(QStringLiteral("TENNKOU"), s.header.weather);
    set(QStringLiteral("BABAJYOUTAI"), s.header.going);
    set(QStringLiteral("RAPTIME"), s.header.laps);
    set(QStringLiteral("TANSYOU"), s.payouts.win);
    for (int k = 0; k < 3; ++k) {
        set(QStringLiteral("FUKUSYOU%1").arg(k + 1), s.payouts.place[k]);
        set(QStringLiteral("W_haitou%1").arg(k + 1), s.payouts.wide[k]);
    }
    set(QStringLiteral("WAKUREN"), s.payouts.bracket);
    set(QStringLiteral("UMAREN"), s.payouts.quinella);
    for (int k = 0; k < 6; ++k) set(QStringLiteral("tyaku%1").arg(k + 1), s.prizes.amount[k]);
    set(QStringLiteral("L_syoukin6"), s.prizes.sixthCaption);
    set(QStringLiteral("L_fukakin"), s.prizes.addedHeading);
    set(QStringLiteral("senen"), s.prizes.addedUnit);
    for (int k = 0; k < 4; ++k) {
        set(QStringLiteral("fuka%1").arg(k + 1), s.prizes.addedAmount[k]);
        set(QStringLiteral("L_fukakin%1").arg(k + 1), s.prizes.addedCaption[k]);
    }
    set(QStringLiteral("LBL_RENSYOU"), s.popularity.kind);
    set(QStringLiteral("RENSYOU"), s.popularity.value);
    m_grid1->setGrid(s.results.grid);
    m_added->showRace(s);
    m_grid2->setGrid(s.nonFinishersGrid.grid);
    // This grid's visibility depends on the race, so it is decided anew at each filling; step()
    // leaves it alone.
    m_grid2->setVisible(s.nonFinishersGrid.shown);
    m_grid4->setGrid(s.situation.grid);
    m_grid4->show();
    // A grid filled on a page not yet shown scrolled to its current row in a tiny viewport.
    for (grid::CellGridView* g : {m_grid1, m_grid2, MSFlexGrid3(), m_grid4}) g->scrollToTop();
}

// Buttons and menu items offer the same commands and must agree. The menu items are looked up by
// name, so buildMenus must have run.
void SEISEKI::applyStepStates(StepStates states) {
    m_mae->setEnabled(states.previous);
    m_tugi->setEnabled(states.next);
    if (QAction* a = m_menus->item(QStringLiteral("M_MAE"))) a->setEnabled(states.previous);
    if (QAction* a = m_menus->item(QStringLiteral("M_TUGI"))) a->setEnabled(states.next);
}

void SEISEKI::loadMemo() {
    m_loadedMemo = LoadRaceMemo(m_screen.race);
    m_memo->setPlainText(m_loadedMemo);
}

// Hands over both the present text and the text last loaded or saved. Afterwards the present text
// becomes the new base for the next call.
MemoWrite SEISEKI::saveMemo() {
    const MemoWrite written = SaveRaceMemo(m_screen.race, m_memo->toPlainText(), m_loadedMemo);
    m_loadedMemo = m_memo->toPlainText();
    return written;
}

void SEISEKI::stepPrevious() {
    step(StepDirection::Previous);
}
void SEISEKI::stepNext() {
    step(StepDirection::Next);
}

void SEISEKI::step(StepDirection direction) {
    // The pass is held until the function returns; a step asked for while the gate gives none is
    // dropped.
    const auto pass = m_gate.enter();
    if (!pass) return;
    // The list can go away while the window is open: m_list is a QPointer and turns null when the
    // cursor is destroyed, while a released cursor still exists but can no longer be stepped.
    if (!m_fromList || !m_list || m_list->isReleased()) {
        applyStepStates({});
        return;
    }
    {
        ui::ScopedDisable disabled(*this);
        ui::BusyCursor busy(m_messages);
        m_added->resetEditor();
        // Must come before the list moves and the window is refilled: saveMemo files the text
        // under m_screen.race, which would by then be the new race. It runs even if the step then
        // finds no race to show.
        saveMemo();
        // StepList gets the test for results as a function, so races can be checked against the
        // stored data while the cursor is moved.
        const StepOutcome outcome = StepList(*m_list, direction, [](const ShownRace& r) {
            return analysis::HasRaceResults(r.date, r.venueCode, r.raceNo);
        });
        if (outcome.kind == StepOutcome::Kind::NoResults) {
            m_messages.show(QStringLiteral("成績ﾃﾞｰﾀは入力されていません"));
        } else if (outcome.kind == StepOutcome::Kind::Moved) {
            m_grid1->hide();
            MSFlexGrid3()->hide();
            // Needs no matching show() below, because the filling of the window shows this grid
            // itself; the other two are shown again here.
            if (direction == StepDirection::Next) m_grid4->hide();
            // Code 0 is passed as the red horse: the horse handed over at opening belongs to the
            // first race.
            成績画面の作成(outcome.race, 0);
            m_grid1->show();
            MSFlexGrid3()->show();
            loadMemo();
        }
        // Asked again after every outcome, also when no race was shown, since the cursor's
        // position may have changed.
        applyStepStates(StepStatesOf(m_list.data()));
    }
    // Placed after the block, so the window is enabled again and the busy cursor gone before it is
    // raised.
    ui::BringToFront(*this);
}

void SEISEKI::gridClicked(int row, int col) {
    const ui::BusyCursor busy(m_messages);
    const std::optional<QString> tip = ResultsGridToolTip(m_screen.results, row, col);
    // A cell without a tip clears the old text, so the last cell's tip does not linger.
    m_tip = tip.value_or(QString());
    m_grid1->setToolTip(m_tip);
    if (!tip) m_messages.beep();
}

// Takes the column from the double click but leaves the row to openProfile, which reads the grid's
// current row.
void SEISEKI::gridDoubleClicked(int, int col) {
    const ui::BusyCursor busy(m_messages);
    if (col != 10 && col != 11 && col != 17) {
        m_messages.beep();
        return;
    }
    openProfile(col);
}

// The horse (column 10), jockey (11) or trainer (17) of the results grid's current row.
void SEISEKI::openProfile(int col) {
    const int e = m_grid1->grid().current().row - 1;
    // The same bounds as in horseOnRow: the heading row gives e = -1 and opens nothing.
    if (e < 0 || e >= std::min(m_screen.results.finisherRows, kRowSlots)) return;
    const RowTables& t = m_screen.results.rows;
    const ResultsOpeners& open = ResultsWindowOpeners();
    // The keys must be set before a hook runs, because the opened window reads them.
    core::CurrentRaceDate = m_screen.race.date;
    if (col == 10) {
        // The horse path ends here, so it neither shows the wait window nor touches
        // PersonStatsPeriod.
        core::CurrentHorseCode = t.horseCode[e];
        if (open.horse) open.horse();
        return;
    }
    // A person's window takes a moment to gather its runs: the wait window meanwhile.
    core::windows::sibaraku2 wait(this);
    wait.show();
    m_messages.yield();
    m_messages.yield();
    core::PersonStatsPeriod = 3;
    // From here a column other than 11 means the trainer; the callers pass 10, 11 or 17.
    const int32_t code = col == 11 ? t.jockeyCode[e] : t.trainerCode[e];
    (col == 11 ? core::CurrentJockeyCode : core::CurrentTrainerCode) = code;
    // Code 0 stands for an unknown person: a message appears and no hook is called. The wait
    // window is closed below in either case.
    if (code == 0)
        m_messages.show(QStringLiteral("？？の画面を開けません"));
    else if (const auto& hook = col == 11 ? open.jockey : open.trainer)
        hook();
    wait.close();
}

void SEISEKI::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The placement is loaded at the first show and not in the constructor, since the window is
    // created without its MDI frame. The flag keeps a later show from undoing a move by the user.
    if (m_placed) return;
    m_placed = true;
    // Inside the MDI area the frame is what has a position and size; standing alone, the window is
    // its own frame. closeEvent must choose in the same way.
    QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    core::LoadWindowPlacement(kScreenNumber, *frame, m_messages);
}

void SEISEKI::closeEvent(QCloseEvent* event) {
    // A further close event must not write the memo and the placement a second time.
    if (!m_closed) {
        m_closed = true;
        saveMemo();
        QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
        core::SaveWindowPlacement(kScreenNumber, *frame, m_messages);
    }
    event->accept();
}

bool SEISEKI::eventFilter(QObject* watched, QEvent* event) {
    // The body is watched, not the window, because the controls are laid out within the body. The
    // event is passed on, not swallowed.
    if (watched == m_body && event->type() == QEvent::Resize) layoutControls();
    return QWidget::eventFilter(watched, event);
}

// Fits the controls to the body's size in twips. At the design size of 12975 by 7665 the tabs are
// 4155 high and end at 5955, the non-finishers' grid stands at 6015 to 6465, the lap line at 6515
// and the buttons at 6815.
void SEISEKI::layoutControls() {
    if (!m_tabs) return;
    const ui::WindowShow shown = ui::FrameShownAs(*this);
    if (shown == ui::WindowShow::Minimised) return;
    const auto px = [this](int twips) { return ui::Px(*this, twips); };
    const QSize size = ui::ShownRuleSize(*this, *m_body);
    // Maximised on an area smaller than the least size, the window keeps the layout it had.
    if (shown == ui::WindowShow::Maximised &&
        (size.width() < kMinWidth || size.height() < kMinHeight))
        return;
    // Below the least size the controls keep the places they have at 7000 by 5000.
    const int wt = std::max(size.width(), kMinWidth);
    const int ht = std::max(size.height(), kMinHeight);
    m_tabs->setGeometry(0, px(1800), px(wt - 200), px(ht - 3510));
    // The page is lower than the tab widget by its tab bar, whose height depends on the font. The
    // grids start 100 twips down, so they may take the rest at most; the added-time page fits its
    // own grid when it is resized.
    const int inner = m_tabs->height() - m_tabs->tabBar()->height();
    m_grid1->resize(px(wt - 400), std::min(px(ht - 4000), inner - px(100)));
    m_grid4->resize(px(wt - 400), std::min(px(ht - 4000), inner - px(100)));
    m_memo->resize(m_tabs->width() - px(200), m_tabs->height() - px(500));
    // The labels are used without a test, so these names must stay the same as in buildControls.
    // Just the height changes; x stays as built.
    for (const char* name : {"L_RAP", "RAPTIME", "LBL_RENSYOU", "RENSYOU"}) {
        QLabel* l = m_labels.value(QString::fromLatin1(name));
        l->move(l->x(), px(ht - 1150));
    }
    m_grid2->setGeometry(0, px(ht - 1650), px(9000), px(450));
    m_close->move(px(wt - 2050), px(ht - 850));
    m_mae->move(m_mae->x(), px(ht - 850));
    m_tugi->move(m_tugi->x(), px(ht - 850));
}

// The constructor reads the hand-over keys, so the caller must have set them before this call.
QWidget* OpenResultsWindow(core::ChildWindows& children, ui::Messages& messages) {
    return children.openNew(new SEISEKI(messages));
}

// Passes a function and not a finished window: the keys are read when reload calls it, not before.
QWidget* ReloadResultsWindow(core::SharedWindow& shared, core::ChildWindows& children,
                             ui::Messages& messages) {
    return shared.reload(children, [&messages] { return new SEISEKI(messages); });
}

}  // namespace ta::screens::results::windows
