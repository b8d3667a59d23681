/*
 * Shows the rows of a statistics search on the first tab and tables computed from them on the
 * others. The constructor takes the search's hand-over, chooses a column layout from it and binds
 * the shared record cursor to the list; the remaining tabs start empty and are filled through
 * m_fills when they are selected. Moving in the list moves the cursor, and the commands that open
 * other screens receive that same cursor. Saved placement and column layout are loaded on the way
 * in and written back on the first close.
 */
#include "screens/statistics/windows/kyousouumaseiseki_ITIRAN.h"

#include "core/context/context.h"
#include "core/layout/layout_persistence.h"
#include "core/screens/list_cursor.h"
#include "core/screens/windows/child_menus.h"
#include "core/state/state.h"
#include "platform/db/database.h"
#include "platform/db/snapshot_model.h"
#include "platform/grid/cell_grid_view.h"
#include "platform/ui/child_measure.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"
#include "platform/ui/placement.h"
#include "screens/statistics/stats_counts.h"
#include "screens/statistics/stats_rates.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace ta::screens::statistics {
namespace {

QFont Bold(double points) {
    QFont f(QStringLiteral("ＭＳ Ｐゴシック"));
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
}

}  // namespace

// m_layout is computed from m_opening, and members are initialised in the order of their
// declaration, so m_opening has to be declared first. The released signal of the cursor is
// connected as queued: the window then closes from the event loop, not in the middle of the code
// that is letting the rows go.
kyousouumaseiseki_ITIRAN::kyousouumaseiseki_ITIRAN(ui::Messages& messages, StatsOpeners openers,
                                                   StatsGates gates, QWidget* parent)
    : QWidget(parent),
      m_messages(messages),
      m_openers(std::move(openers)),
      m_gates(std::move(gates)),
      m_opening(TakeStatsHandOver()),
      m_layout(ChooseResultLayout(m_opening)),
      m_rows(core::StatsRecordset.get()) {
    setObjectName(QStringLiteral("kyousouumaseiseki_ITIRAN"));
    setWindowTitle(QStringLiteral("競走馬成績一覧"));
    // The controls stand in a body; the menu bar goes on top of the layout.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_body = ui::AddMeasuredBody(*this);
    ui::SetRuleMinimum(*this, *m_body, {7000, 5000});

    m_tabs = new QTabWidget(m_body);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    // Fifteen tabs do not fit the width: the bar scrolls so every caption stays readable.
    m_tabs->setUsesScrollButtons(true);
    m_tabs->setElideMode(Qt::ElideNone);
    // Tab 0 holds the list and gets no entry in m_tables, so the table of tab t sits at index t -
    // 1. The pages must be added in the order of StatsTabs(), since tab numbers are used as
    // indexes into it.
    for (int t = 0; t < kStatsTabCount; ++t) {
        auto* page = new QWidget(m_tabs);
        const StatsTab& tab = StatsTabs()[size_t(t)];
        if (t == 0) {
            m_grid = new QTableView(page);
            m_grid->setObjectName(QStringLiteral("DataGrid1"));
            m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
            m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
            m_grid->move(ui::Px(*this, 60), ui::Px(*this, 60));
        } else {
            auto* table = new grid::CellGridView(page);
            table->setObjectName(QString::fromLatin1(tab.gridControl));
            table->move(ui::Px(*this, 60), ui::Px(*this, 60));
            table->setGrid(EmptyTableGrid());
            m_tables.push_back(table);
        }
        m_tabs->addTab(page, tab.caption);
    }
    m_close = ui::MakeButton(m_body, "CMD_close", QStringLiteral("閉じる"),
                             QStringLiteral("この画面を閉じます"));
    m_close->setFont(Bold(9.75));
    m_close->resize(ui::Px(*this, 1700), ui::Px(*this, 400));
    connect(m_close, &QPushButton::clicked, this, [this] { ui::CloseWindow(*this); });
    m_recCaption = ui::MakeLabel(m_body, "L_rec", QStringLiteral("ﾚｺｰﾄﾞ数："));
    m_rec = ui::MakeLabel(m_body, "REC", QString());
    for (QLabel* l : {m_recCaption, m_rec}) l->setFont(Bold(9));
    m_recCaption->move(0, 0);

    m_model = new db::SnapshotModel(this);
    // Without a cursor or rows the model stays empty and the window still opens, with a count of 0
    // if there is no cursor.
    if (m_rows && m_rows->rows()) m_model->setSnapshot(m_rows->rows());
    m_grid->setModel(m_model);
    for (int c : m_layout.hiddenColumns) m_grid->setColumnHidden(c, true);
    core::LoadGridLayout(m_layout.gridNumber, *m_grid->horizontalHeader(), m_messages);
    // Hidden a second time because the saved layout was just loaded into the same header; whatever
    // it holds about these columns must not bring them back. Both passes need the model, as the
    // header has no sections without one.
    for (int c : m_layout.hiddenColumns) m_grid->setColumnHidden(c, true);
    m_listed = m_rows ? m_rows->recordCount() : 0;
    m_rec->setText(QString::number(m_listed));
    // setModel() gives the view a new selection model, so this connection has to come after it.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { followCurrentRow(); });
    connect(m_grid, &QTableView::doubleClicked, this, [this] { openResults(); });
    // The fill function is set before the tab signal is connected, so that no selection can reach
    // m_fills without one.
    m_fills.setFill([this](int tab) { return fillTable(tab); });
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int tab) { m_fills.select(tab); });
    // The compaction lets go of the rows: the screen closes rather than show rows it lost.
    if (m_rows)
        connect(
            m_rows, &core::ListCursor::released, this, [this] { ui::CloseWindow(*this); },
            Qt::QueuedConnection);
    buildMenus();
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in viewport coordinates, hence the mapping through the viewport;
    // mapping through the grid itself would shift the menu by the size of the headers.
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        m_menus->popup(QStringLiteral("SUB_MAIN"), m_grid->viewport()->mapToGlobal(at));
    });
    // Done after the connection above, so that selecting the first row also moves the cursor
    // there.
    if (m_model->rowCount() > 0) m_grid->setCurrentIndex(m_model->index(0, 0));
    ui::SetRuleSize(*this, *m_body, {10230, 6285});
}

// Defined in this file because the owning pointer m_menus needs the complete type core::ChildMenus
// to delete it.
kyousouumaseiseki_ITIRAN::~kyousouumaseiseki_ITIRAN() = default;

// Gives null for the list on tab 0 and for numbers out of range, so callers can pass a tab number
// unchecked and test the result. Tab 1 maps to entry 0.
grid::CellGridView* kyousouumaseiseki_ITIRAN::tableGrid(int tab) const {
    return tab >= 1 && tab < kStatsTabCount ? m_tables[size_t(tab - 1)] : nullptr;
}

// The commands appear both in the view menu and in the popup of the list, and both call the same
// methods.
void kyousouumaseiseki_ITIRAN::buildMenus() {
    m_menus = std::make_unique<core::ChildMenus>(*this);
    core::ChildMenus& m = *m_menus;
    QMenu* system = m.addMenu("system", QStringLiteral("システム(&S)"));
    m.addItem(system, "close", QStringLiteral("閉じる(&C)"), [this] { ui::CloseWindow(*this); });
    QMenu* edit = m.addMenu("edit", QStringLiteral("編集(&E)"));
    m.addItem(edit, "SORT_A", QStringLiteral("ソート（昇順）(&A)"), [this] { sort(false); });
    m.addItem(edit, "SORT_D", QStringLiteral("ソート（降順）(&D)"), [this] { sort(true); });
    QMenu* view = m.addMenu("view", QStringLiteral("表示(&V)"));
    m.addItem(view, "M_SEISEKI", QStringLiteral("成績画面(&S)"), [this] { openResults(); });
    m.addItem(view, "M_SYUTUBAHYOU", QStringLiteral("出馬表画面(&B)"), [this] { openRaceCard(); });
    m.addItem(view, "M_KYOUSOU", QStringLiteral("競走馬画面(&U)"), [this] { openHorse(); });
    m.addItem(view, "M_KISYU", QStringLiteral("騎手画面(&K)"), [this] { openJockey(); });
    m.addItem(view, "M_TYOUKYOUSI", QStringLiteral("調教師画面(&C)"), [this] { openTrainer(); });
    QMenu* tabs = m.addSubmenu(view, "M_TAB", QStringLiteral("タブ(&T)"));
    for (int t = 0; t < kStatsTabCount; ++t) {
        const StatsTab& tab = StatsTabs()[size_t(t)];
        // t is captured by value; a reference would dangle once the loop has ended.
        m.addItem(tabs, tab.menuControl, tab.menuCaption, [this, t] { selectTab(t); });
    }
    QMenu* popup = m.addPopup("SUB_MAIN");
    m.addItem(popup, "M2_SEISEKI", QStringLiteral("成績画面"), [this] { openResults(); });
    m.addItem(popup, "M2_SYUTUBAHYOU", QStringLiteral("出馬表画面"), [this] { openRaceCard(); });
    m.addItem(popup, "M2_KYOUSOU", QStringLiteral("競走馬画面"), [this] { openHorse(); });
    m.addItem(popup, "M2_KISYU", QStringLiteral("騎手画面"), [this] { openJockey(); });
    m.addItem(popup, "M2_TYOUKYOUSI", QStringLiteral("調教師画面"), [this] { openTrainer(); });
}

// Keeps the shared cursor on the selected row. After a sort the row on screen differs from the row
// in the snapshot: if the first line shows snapshot row 7, the cursor goes to 7. A negative result
// leaves it where it was.
void kyousouumaseiseki_ITIRAN::followCurrentRow() {
    if (!m_rows) return;
    const int row = m_model->snapshotRow(m_grid->currentIndex().row());
    if (row >= 0) m_rows->setPosition(row);
}

void kyousouumaseiseki_ITIRAN::selectTab(int tab) {
    if (tab >= 0 && tab < kStatsTabCount && tab != m_tabs->currentIndex())
        m_tabs->setCurrentIndex(tab);  // its change runs the fill
}

// On a table tab the selected cells are sorted within the grid. On the list, the current cell
// decides the column, and without one nothing happens.
void kyousouumaseiseki_ITIRAN::sort(bool descending) {
    const int tab = m_tabs->currentIndex();
    if (tab > 0) {
        tableGrid(tab)->cells().sortSelection(descending ? grid::SortOrder::Descending
                                                         : grid::SortOrder::Ascending);
        return;
    }
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid() || !m_model->snapshot()) return;
    // The column is translated to a field name and then to its index in the snapshot. Either step
    // can fail, and the list then keeps its order.
    const std::optional<QString> field =
        StatsSortField(current.column(), m_opening.hasPedigree, m_opening.source);
    if (!field) return;
    const int column = m_model->snapshot()->columnIndex(*field);
    if (column < 0) return;
    m_model->sort(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    // The cursor is moved explicitly afterwards: if the current cell was already in row 0, the
    // index may not change and no signal comes, although row 0 now shows another record.
    m_grid->setCurrentIndex(m_model->index(0, current.column()));
    followCurrentRow();
}

// Fills one table and reports to m_fills whether that worked. Tab 1 is computed from the listed
// rows, the later ones from counts read from the database; tab 0 has no table and gives false.
bool kyousouumaseiseki_ITIRAN::fillTable(int tab) {
    grid::CellGridView* view = tableGrid(tab);
    if (!view) return false;
    ui::BusyCursor busy(m_messages);
    if (tab == 1) {
        if (!m_rows || !m_rows->rows()) return true;  // nothing listed: the grid stays empty
        const HitRateBuild build = BuildHitRates(*m_rows->rows(), m_gates.venueCode, m_races);
        if (build.missingRace) {
            m_messages.show(QStringLiteral("出馬表データがありません"));
            return false;
        }
        if (build.grid) view->setGrid(*build.grid);
        return true;
    }
    const CountTable* table = CountTableOfTab(tab);
    if (!table || !core::RaceDb) return false;
    const bool pedigree = m_layout.kind == 2;
    try {
        // The first count tab to be opened reads the rows for all of them, and later tabs reuse
        // the result. If the read throws, m_counts stays unset, so the next attempt reads again.
        if (!m_counts)
            m_counts =
                ReadAllCountRows(*core::RaceDb, pedigree, m_opening.condition, m_opening.params);
        // Subtracting the start of the array from the table's address gives its index, so the
        // third table reads entry 2. This holds only while CountTableOfTab() returns pointers into
        // CountTables().
        const std::vector<CountRow>& rows = (*m_counts)[size_t(table - CountTables().data())];
        view->hide();
        view->setGrid(CountTableGrid(*table, rows, m_listed));
        view->show();
    } catch (const db::Error& error) {
        m_messages.show(error.userText(), ui::Buttons::Ok, ui::Icon::Critical);
        return false;
    }
    return true;
}

// Built for each command, so it carries the cursor pointer as it is at that moment, already
// positioned by followCurrentRow().
StatsCommandContext kyousouumaseiseki_ITIRAN::context() {
    return {m_rows.data(), this, m_openers, m_gates, m_messages};
}

void kyousouumaseiseki_ITIRAN::openResults() {
    OpenResultsFromStats(context());
}

// The list takes no clicks or keys while the race card is being opened.
void kyousouumaseiseki_ITIRAN::openRaceCard() {
    m_grid->setEnabled(false);
    OpenRaceCardFromStats(context());
    if (m_grid) m_grid->setEnabled(true);
}

void kyousouumaseiseki_ITIRAN::openHorse() {
    OpenHorseFromStats(context());
}

void kyousouumaseiseki_ITIRAN::openJockey() {
    OpenJockeyFromStats(context());
}

void kyousouumaseiseki_ITIRAN::openTrainer() {
    OpenTrainerFromStats(context());
}

// The saved placement is applied on the first show only, so hiding and showing again keeps the
// user's position. It waits until here because the enclosing MDI window does not exist yet in the
// constructor.
void kyousouumaseiseki_ITIRAN::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_placed) return;
    m_placed = true;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        core::LoadWindowPlacement(7, *sub, m_messages);
}

// Recomputes the whole arrangement from the current size. All table grids are resized, including
// those on hidden tabs, so a tab has the right size when it is selected.
void kyousouumaseiseki_ITIRAN::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const ui::WindowShow shown = ui::FrameShownAs(*this);
    const WindowState state = shown == ui::WindowShow::Minimised   ? WindowState::Minimised
                              : shown == ui::WindowShow::Maximised ? WindowState::Maximised
                                                                   : WindowState::Normal;
    const StatsScreenGeometry g = StatsScreenLayout(ui::ShownRuleSize(*this, *m_body), state);
    // When the layout reports nothing to place, the controls keep their last positions.
    if (!g.placed) return;
    const auto px = [this](int t) { return ui::Px(*this, t); };
    m_tabs->setGeometry(0, 0, px(g.tabs.width()), px(g.tabs.height()));
    m_grid->resize(px(g.grids.width()), px(g.grids.height()));
    for (grid::CellGridView* t : m_tables) t->resize(px(g.grids.width()), px(g.grids.height()));
    m_close->move(px(g.buttonLeft), px(g.buttonTop));
    m_recCaption->setGeometry(ui::BodyBox(*m_body, {0, g.labelTop, 855, 255}));
    m_rec->setGeometry(ui::BodyBox(*m_body, {960, g.labelTop, 735, 255}));
}

// m_closed limits the saving to the first close event, should another one follow. The placement
// number must be the one used in showEvent(), or the saved position would not be found again.
void kyousouumaseiseki_ITIRAN::closeEvent(QCloseEvent* event) {
    if (!m_closed) {
        m_closed = true;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            core::SaveWindowPlacement(7, *sub, m_messages);
        core::SaveGridLayout(m_layout.gridNumber, *m_grid->horizontalHeader(), m_messages);
        m_fills.reset();
        m_counts.reset();
    }
    QWidget::closeEvent(event);
}

}  // namespace ta::screens::statistics
