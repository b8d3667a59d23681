/*
 * Shows the quinella and bracket odds in two MDI child windows. An opener stores the race key in
 * the shared current-race values, and the window's constructor reads it from there, builds the
 * shared controls and fills the grid through Show. Measures are kept in twips and turned into
 * pixels where widgets are placed. UMAREN can be resized, so its body's resize events lead to
 * applyResizeRule, and its placement is loaded at the first show and saved on closing. WAKUREN
 * gets a fixed size from its filled grid and is placed once, when first shown.
 */
#include "screens/racecard/odds/windows/UMAREN_WAKUREN.h"

#include "core/layout/layout_persistence.h"
#include "core/screens/windows/child_menus.h"
#include "core/screens/windows/child_windows.h"
#include "core/state/state.h"
#include "platform/grid/cell_grid_view.h"
#include "platform/ui/child_measure.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"
#include "platform/ui/placement.h"
#include "platform/ui/twips.h"
#include "platform/ui/window_layout.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLayout>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <climits>
#include <cmath>

namespace ta::screens::racecard {
namespace {

constexpr uint8_t kUmarenScreen = 11;

QMdiSubWindow* FrameOf(const QWidget* window) {
    // Null when the window does not stand directly in an MDI frame; the callers test for that.
    return qobject_cast<QMdiSubWindow*>(window->parentWidget());
}

QPushButton* CloseButton(QWidget* body, QWidget* window) {
    QPushButton* button = ui::MakeButton(body, "CMD_CLOSE", QStringLiteral("閉じる"),
                                         QStringLiteral("この画面を閉じます"));
    QFont font = button->font();
    font.setPointSize(9);
    font.setBold(true);
    button->setFont(font);
    // With `window` as the context object, Qt drops the connection when the window is destroyed,
    // so the captured pointer is not used after that.
    QObject::connect(button, &QPushButton::clicked, window, [window] { ui::CloseWindow(*window); });
    return button;
}

void SystemMenu(core::ChildMenus& menus, QWidget* window) {
    QMenu* system = menus.addMenu("system", QStringLiteral("システム(&S)"));
    menus.addItem(system, "close", QStringLiteral("閉じる(&C)"),
                  [window] { ui::CloseWindow(*window); });
}

// The grids' 9-point text, which fits the odds into their 800-twip columns.
void SetGridFont(grid::CellGridView& view) {
    QFont font = view.font();
    font.setPointSize(9);
    view.setFont(font);
}

void Show(grid::CellGridView& view, QWidget& window, OddsView odds) {
    window.setWindowTitle(odds.caption);
    // The grid must be set before the measuring below, which reads the texts and the design widths
    // back from the view.
    view.setGrid(std::move(odds.grid));
    // The design widths were made for a narrower face: a column whose numbers would be cut
    // grows to show them whole.
    QHeaderView* header = view.horizontalHeader();
    const QFontMetrics metrics = view.fontMetrics();
    const grid::CellGrid& cells = view.grid();
    for (int c = 0; c < cells.cols(); ++c) {
        int widest = 0;
        for (int r = 0; r < cells.rows(); ++r)
            widest = std::max(widest, metrics.horizontalAdvance(cells.text(r, c)));
        // Widths only grow: a column of 53 pixels with a widest text of 60 becomes 68, one of 80
        // stays. A column without text keeps its design width.
        if (widest > 0) header->resizeSection(c, std::max(header->sectionSize(c), widest + 8));
    }
}

// The grid's whole table in twips, without scroll bars.
QSize WholeGrid(const grid::CellGridView& view) {
    const QHeaderView* top = view.horizontalHeader();
    const QHeaderView* left = view.verticalHeader();
    const int frame = 2 * view.frameWidth();
    const int width = top->length() + (left->isHidden() ? 0 : left->sizeHint().width()) + frame;
    const int height = left->length() + (top->isHidden() ? 0 : top->sizeHint().height()) + frame;
    // Rounded up, since a fraction of a twip cut off here could cost a pixel on the way back and
    // bring up scroll bars.
    return {int(std::ceil(ui::TwipsFromPixels(width, ui::DpiX(view)))),
            int(std::ceil(ui::TwipsFromPixels(height, ui::DpiY(view))))};
}

// The screen's free room in twips, less `besides`.
QSize ScreenRoom(const QWidget& window, QSize besides) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    // Without a screen there is no limit: bounding by INT_MAX leaves a size as it is.
    if (!screen) return {INT_MAX, INT_MAX};
    const QSize room = screen->availableSize();
    return {int(ui::TwipsFromPixels(room.width(), ui::DpiX(window))) - besides.width(),
            int(ui::TwipsFromPixels(room.height(), ui::DpiY(window))) - besides.height()};
}

// Where a window's grid and close button stand in its client area (twips).
struct ControlPlaces {
    int gridWidth, gridHeight, closeLeft, closeTop;
};

// The controls both windows share: the menu システム, the grid and the close button.
void BuildControls(QWidget& window, const ControlPlaces& at,
                   std::unique_ptr<core::ChildMenus>& menus, QWidget*& body,
                   grid::CellGridView*& view, QPushButton*& close) {
    // The menus come first. The constructors set no layout themselves, so the one that takes the
    // body below exists only once the menus are made.
    menus = std::make_unique<core::ChildMenus>(window);
    SystemMenu(*menus, &window);
    body = new QWidget(&window);
    body->setObjectName(QStringLiteral("body"));
    window.layout()->addWidget(body);
    // The view and the button are children of the body and the body is a child of the window, so
    // Qt deletes them together with it.
    view = new grid::CellGridView(body);
    view->setObjectName(QStringLiteral("MSFlexGrid1"));
    view->setGeometry(0, 0, ui::Px(window, at.gridWidth), ui::Px(window, at.gridHeight));
    SetGridFont(*view);
    close = CloseButton(body, &window);
    close->setGeometry(ui::Px(window, at.closeLeft), ui::Px(window, at.closeTop),
                       ui::Px(window, 1700), ui::Px(window, 400));
}

// A window opened with the race key handed over, as every opener of a race window does.
template <typename Make>
QWidget* OpenWithKey(core::ChildWindows& children, const OddsRaceKey& key, ui::Messages& messages,
                     Make make) {
    messages.setBusy(true);
    // These must be set before make() runs, because the window's constructor reads the race from
    // them and loads its odds at once.
    core::CurrentRaceDate = key.date;
    core::CurrentVenueCode = key.venue;
    core::CurrentRaceNo = key.raceNo;
    QWidget* window = children.openNew(make());
    messages.setBusy(false);
    return window;
}

}  // namespace

QWidget* OpenUMAREN(core::ChildWindows& children, const OddsRaceKey& key,
                    const ScratchedFlags& scratched, ui::Messages& messages) {
    return OpenWithKey(children, key, messages, [&] { return new UMAREN(scratched, messages); });
}

QWidget* OpenWAKUREN(core::ChildWindows& children, const OddsRaceKey& key, ui::Messages& messages) {
    return OpenWithKey(children, key, messages, [&] { return new WAKUREN(messages); });
}

// ---- UMAREN ----

UMAREN::UMAREN(const ScratchedFlags& scratched, ui::Messages& messages, QWidget* parent)
    : QWidget(parent), m_scratched(scratched), m_messages(messages) {
    setObjectName(QStringLiteral("UMAREN"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("馬番連勝式オッズ"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, grid::ColorFromBgr(0xFF0000));
    setPalette(palette);
    BuildControls(*this, {8655, 3855, 6960, 3960}, m_menus, m_body, m_grid, m_CMD_CLOSE);
    ui::MeasureByBody(*this, *m_body);
    ui::SetRuleSize(*this, *m_body, {8670, 4515});
    // Installed only after the grid and the button exist, since a resize of the body leads to
    // applyResizeRule, which uses both.
    m_body->installEventFilter(this);
    馬連オッズ画面表示(core::CurrentRaceDate, core::CurrentVenueCode, core::CurrentRaceNo);
}

UMAREN::~UMAREN() = default;

void UMAREN::馬連オッズ画面表示(int32_t date, uint8_t venue, uint8_t raceNo) {
    Show(*m_grid, *this, LoadQuinellaOdds({date, venue, raceNo}, m_scratched));
}

void UMAREN::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends further show events, for instance after hiding; later ones must not undo the place
    // and size the user has chosen.
    if (m_placed) return;
    m_placed = true;
    if (QMdiSubWindow* frame = FrameOf(this)) {
        // Set once more now that the window stands in its frame. This comes before the stored
        // placement, which would otherwise be overwritten by the design size.
        ui::SetRuleSize(*this, *m_body, {8670, 4515});
        // A stored placement comes back as stored (inside the area). Without one the window
        // opens wide enough for every column the area can hold (the rules keep the height).
        const bool stored = core::LoadWindowPlacement(kUmarenScreen, *frame, m_messages);
        const QSize rule = ui::RuleSize(*m_body);
        // The 250 matches what UmarenResize takes off the frame's width for the grid, so at this
        // width the grid gets exactly the width of its table.
        const int wanted = WholeGrid(*m_grid).width() + 250;
        if (!stored && ui::FrameShownAs(*this) == ui::WindowShow::Normal && rule.width() < wanted) {
            ui::SetRuleSize(*this, *m_body, {wanted, rule.height()});
            ui::KeepInsideArea(*frame);
        }
    }
    applyResizeRule();
}

void UMAREN::closeEvent(QCloseEvent* event) {
    if (QMdiSubWindow* frame = FrameOf(this)) {
        // Saved while the frame is still there: the window is deleted on closing.
        core::SaveWindowPlacement(kUmarenScreen, *frame, m_messages);
    }
    QWidget::closeEvent(event);
}

bool UMAREN::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && watched == m_body) applyResizeRule();
    // The event is only watched; passing on the base result lets the body handle its resize as
    // well.
    return QWidget::eventFilter(watched, event);
}

void UMAREN::applyResizeRule() {
    // SetRuleSize below resizes the body, whose resize event can come back here through
    // eventFilter. The flag ends that inner call, and the outer one places the controls.
    if (m_resizing) return;
    const ui::WindowShow shown = ui::FrameShownAs(*this);
    const FrameState state = shown == ui::WindowShow::Minimised   ? FrameState::Minimised
                             : shown == ui::WindowShow::Maximised ? FrameState::Maximised
                                                                  : FrameState::Normal;
    const QSize size = ui::ShownRuleSize(*this, *m_body);
    const UmarenLayout layout = UmarenResize(state, size.width(), size.height());
    m_resizing = true;
    // The size is set only when the rule changed it: a normal frame dragged to 6000 by 5000 goes
    // back to 7000 by 5200.
    if (layout.width != size.width() || layout.height != size.height())
        ui::SetRuleSize(*this, *m_body, {layout.width, layout.height});
    m_resizing = false;
    // False for a minimised frame or a maximised one that is too small; the grid and the button
    // then stay where they were.
    if (!layout.placeControls) return;
    m_grid->resize(ui::Px(*this, layout.gridWidth), ui::Px(*this, layout.gridHeight));
    m_CMD_CLOSE->move(ui::Px(*this, layout.closeLeft), ui::Px(*this, layout.closeTop));
}

// ---- WAKUREN ----

WAKUREN::WAKUREN(ui::Messages&, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("WAKUREN"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("枠番連勝式オッズ"));
    ui::SetFrameBoxes(*this, ui::FrameBoxes::None);
    BuildControls(*this, {8500, 2100, 6800, 2200}, m_menus, m_body, m_grid, m_CMD_CLOSE);
    // Filled before the measuring below, because Show may widen columns and WholeGrid has to see
    // the final widths.
    枠連オッズ画面表示(core::CurrentRaceDate, core::CurrentVenueCode, core::CurrentRaceNo);
    // The design's client area below its menu bar, grown where the grid's face is wider or
    // taller than the design's 8500 x 2100: the close button keeps its place below the grid
    // at the right.
    const QSize grid =
        WholeGrid(*m_grid)
            .boundedTo(ScreenRoom(*this, {35 + ui::kChildFrameWidth, 585 + ui::kChildFrameHeight}))
            .expandedTo({8500, 2100});
    m_grid->resize(ui::Px(*this, grid.width()), ui::Px(*this, grid.height()));
    // At the design size this gives left 6800 and top 2200, the place BuildControls used. The 1700
    // is the button's width, so its right edge meets the grid's.
    m_CMD_CLOSE->move(ui::Px(*this, grid.width() - 1700), ui::Px(*this, grid.height() + 100));
    m_body->setFixedSize(ui::Px(*this, grid.width() + 35), ui::Px(*this, grid.height() + 585));
}

WAKUREN::~WAKUREN() = default;

void WAKUREN::枠連オッズ画面表示(int32_t date, uint8_t venue, uint8_t raceNo) {
    Show(*m_grid, *this, LoadBracketOdds({date, venue, raceNo}));
}

void WAKUREN::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_placed) return;
    m_placed = true;
    QMdiSubWindow* frame = FrameOf(this);
    if (!frame) return;
    frame->adjustSize();
    // Fixed only after adjustSize has fitted the frame to the body, whose size the constructor has
    // fixed.
    frame->setFixedSize(frame->size());
    // Its lower edge at the middle of the screen's height, centred across.
    const QScreen* screen = frame->screen() ? frame->screen() : QGuiApplication::primaryScreen();
    // Without a screen, twice the frame's size stands in, which puts the top at 0 and the left at
    // half the frame's width.
    const QSize area = screen ? screen->size() : QSize(frame->width() * 2, frame->height() * 2);
    // On a screen of 1920 by 1080 a frame of 600 by 300 goes to left 660, top 240. One taller than
    // half the screen starts at 0.
    frame->move((area.width() - frame->width()) / 2,
                std::max(0, area.height() / 2 - frame->height()));
    // The position comes from the screen while the frame lives in the MDI area, which may be
    // smaller, so it is brought back inside.
    ui::KeepInsideArea(*frame);
    frame->show();
}

}  // namespace ta::screens::racecard
