/*
 * Shows the races held in core::RaceListRecordset and keeps the grid's current row and that shared
 * cursor in step, in both directions. The commands therefore read the current race from the
 * cursor, not from the grid, and pass it on through the core::Current... globals before a race
 * card or results window loads. Sorting and deleting reopen the list and must call bind() again,
 * because the shared cursor may be another object afterwards. ShowRaceList sets the order for a
 * new list: close the old window, hand over the rows, then construct.
 */
#include "screens/search/windows/SYUTUBAHYOU_ITIRAN.h"

#include "analysis/race_state.h"
#include "core/layout/layout_persistence.h"
#include "core/screens/list_cursor.h"
#include "core/state/state.h"
#include "platform/db/snapshot.h"
#include "platform/db/snapshot_model.h"
#include "platform/ui/child_measure.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"
#include "platform/ui/placement.h"
#include "screens/search/race_list.h"
#include "screens/search/windows/S_kensaku.h"
#include "screens/search/windows/kekkabunseki.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>

namespace ta::screens::search {
namespace {

// Serves as the object name and as the key by which ChildWindows closes and reloads the list, so
// both uses must keep the same text.
const QString kWindowName = QStringLiteral("SYUTUBAHYOU_ITIRAN");
// Placement is saved and loaded under this number; changing it in one place would lose the stored
// position.
constexpr uint8_t kScreenNumber = 1;
constexpr int kButtonHeight = 375, kLabelHeight = 255;

}  // namespace

QTableView* MakeListGrid(QWidget& window, QAbstractItemModel& model) {
    auto* grid = new QTableView(&window);
    grid->setObjectName(QStringLiteral("DataGrid1"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    grid->verticalHeader()->setDefaultSectionSize(ui::Px(window, 255));
    // Setting the model also creates the selection model. Callers can connect to selectionModel()
    // only after this, and a later setModel would replace it and drop those connections.
    grid->setModel(&model);
    return grid;
}

RaceListOpeners& RaceListWindowOpeners() {
    static RaceListOpeners openers;
    return openers;
}

// The layout is taken from RaceListKind once, here, and stays for the window's life; another kind
// needs a new window. The rows and the kind must thus be handed over before construction.
SYUTUBAHYOU_ITIRAN::SYUTUBAHYOU_ITIRAN(core::ChildWindows& children, ui::Messages& messages,
                                       QWidget* parent)
    : QWidget(parent),
      m_children(children),
      m_messages(messages),
      m_menus(*this),
      m_layout(ShownLayout(core::RaceListKind)),
      m_order(RaceListFirstOrder()) {
    setObjectName(kWindowName);
    setWindowTitle(QStringLiteral("出馬表一覧"));
    // The controls stand in a body under the menu bar.
    m_body = ui::AddMeasuredBody(*this);

    m_model = new db::SnapshotModel(this);
    m_grid = MakeListGrid(*m_body, *m_model);
    // The clicked index is not needed: the press has already made that row current, and the
    // handler below has moved the cursor to it.
    connect(m_grid, &QTableView::doubleClicked, this, [this] { openRaceCard(); });
    connect(m_grid, &QTableView::customContextMenuRequested, this, [this](const QPoint& at) {
        // A scroll area reports this position in viewport coordinates, so it is mapped from the
        // viewport; mapping from the grid would shift the menu by the size of the headers.
        m_menus.popup(QStringLiteral("M_MAIN"), m_grid->viewport()->mapToGlobal(at));
    });
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // m_following breaks the loop between grid and cursor: setPosition can emit moved,
                // which calls follow(), which would set the current row again. An invalid index
                // arrives when the current row is lost, and must not move the cursor.
                if (m_following || !core::RaceListRecordset || !current.isValid()) return;
                m_following = true;
                // The cursor counts rows of the snapshot, so the grid row is translated by the
                // model first.
                core::RaceListRecordset->setPosition(m_model->snapshotRow(current.row()));
                m_following = false;
            });

    using ui::MakeButton;
    m_MARK = MakeButton(m_body, "MARK", QStringLiteral("マーク馬検索"), {});
    m_heikin = MakeButton(m_body, "heikin", QStringLiteral("平均配当"),
                          QStringLiteral("平均配当を表示します"));
    m_CMDSEISEKI = MakeButton(m_body, "CMDSEISEKI", QStringLiteral("競走成績表示"),
                              QStringLiteral("競走成績画面を表示します"));
    m_CMD_SYUTUBA = MakeButton(m_body, "CMD_SYUTUBA", QStringLiteral("出馬表表示"),
                               QStringLiteral("出馬表画面を表示します"));
    m_CMD_CLOSE = MakeButton(m_body, "CMD_CLOSE", QStringLiteral("閉じる"),
                             QStringLiteral("この画面を閉じます"));
    m_L_rec = ui::MakeLabel(m_body, "L_rec", QStringLiteral("ﾚｺｰﾄﾞ数："));
    m_REC = ui::MakeLabel(m_body, "REC", {});
    connect(m_MARK, &QPushButton::clicked, this, &SYUTUBAHYOU_ITIRAN::markedHorses);
    connect(m_heikin, &QPushButton::clicked, this, &SYUTUBAHYOU_ITIRAN::averagePayouts);
    connect(m_CMDSEISEKI, &QPushButton::clicked, this, &SYUTUBAHYOU_ITIRAN::openResults);
    connect(m_CMD_SYUTUBA, &QPushButton::clicked, this, &SYUTUBAHYOU_ITIRAN::openRaceCard);
    connect(m_CMD_CLOSE, &QPushButton::clicked, this, [this] { ui::CloseWindow(*this); });
    buildMenus();

    // The columns come with the rows, so bind() runs before loadWidths() applies stored widths to
    // the header.
    bind();
    loadWidths();
    // Average payouts are offered in the payouts layout alone, by button and menu item alike. The
    // item is looked up by name, so buildMenus() must have run.
    const bool payouts = m_layout == RaceListLayout::Payouts;
    m_heikin->setVisible(payouts);
    m_menus.item(QStringLiteral("M_HEIKIN"))->setVisible(payouts);
    m_MARK->setVisible(core::RaceListFromCalendar != 0);
    ui::SetRuleMinimum(*this, *m_body, {kRaceListMinWidth, kRaceListMinHeight});
    ui::SetRuleSize(*this, *m_body, {10500, kRaceListMinHeight});
}

// The entries call the same methods as the buttons. M_MAIN is a pop-up, opened by that name from
// the grid's context menu handler, so the two names must agree.
void SYUTUBAHYOU_ITIRAN::buildMenus() {
    QMenu* system = m_menus.addMenu("SYSTEM", QStringLiteral("システム(&S)"));
    m_menus.addItem(system, "CLOSE", QStringLiteral("閉じる(&C)"),
                    [this] { ui::CloseWindow(*this); });
    QMenu* edit = m_menus.addMenu("HENSYUU", QStringLiteral("編集(&E)"));
    m_menus.addItem(edit, "SORT_D", QStringLiteral("ソート昇順(&A)"), [this] { sort(false); });
    m_menus.addItem(edit, "SORT_F", QStringLiteral("ソート降順(&D)"), [this] { sort(true); });
    m_menus.addItem(edit, "M_DEL", QStringLiteral("出馬表削除"), [this] { deleteRace(); });
    QMenu* show = m_menus.addMenu("HYOUJI", QStringLiteral("表示(&H)"));
    m_menus.addItem(show, "H_SYUTUBAHYOU", QStringLiteral("出馬表表示(&S)"),
                    [this] { openRaceCard(); });
    m_menus.addItem(show, "SEISEKISYOUSAI_O", QStringLiteral("競走成績表示(&K)"),
                    [this] { openResults(); });
    m_menus.addItem(show, "M_HEIKIN", QStringLiteral("平均配当(&H)"), [this] { averagePayouts(); });
    QMenu* popup = m_menus.addPopup("M_MAIN");
    m_menus.addItem(popup, "M_SYUTUBA", QStringLiteral("出馬表表示"), [this] { openRaceCard(); });
    m_menus.addItem(popup, "M_SEISEKI", QStringLiteral("競走成績"), [this] { openResults(); });
}

// Puts the grid onto whatever the shared recordset holds now. The old connection is cut first, or
// a former cursor still alive elsewhere could go on moving this grid. With no recordset the model
// is emptied, the count shows 0 and nothing is connected.
void SYUTUBAHYOU_ITIRAN::bind() {
    disconnect(m_moved);
    const std::shared_ptr<core::ListCursor>& list = core::RaceListRecordset;
    m_model->setSnapshot(list ? list->rows() : nullptr);
    m_REC->setText(QString::number(m_model->rowCount()));
    if (!list) return;
    m_cursor = list.get();
    m_moved = connect(list.get(), &core::ListCursor::moved, this, &SYUTUBAHYOU_ITIRAN::follow);
    list->moveFirst();
    // Called directly as well, because a cursor already on its first row may have no move to
    // report and the grid would be left without a current row.
    follow(list->position());
}

// Takes the cursor's position to the grid. A position outside the rows, such as -1 or 5 in a list
// of 5, leaves the selection alone.
void SYUTUBAHYOU_ITIRAN::follow(int position) {
    if (m_following) return;
    m_following = true;
    if (position >= 0 && position < m_model->rowCount()) {
        // Keeps the current column, which sort() works on. With no current cell column() is -1,
        // and max makes it 0.
        const int column = std::max(0, m_grid->currentIndex().column());
        m_grid->setCurrentIndex(m_model->index(position, column));
    }
    m_following = false;
}

void SYUTUBAHYOU_ITIRAN::place() {
    const QSize size = ui::ShownRuleSize(*this, *m_body);
    const RaceListPlacement p = PlaceRaceList(size.width(), size.height());
    // When the placement rule reports no move, the controls keep their last geometry.
    if (!p.moves) return;
    const auto at = [&](QWidget* w, int left, int top, int width, int height) {
        w->setGeometry(ui::BodyBox(*m_body, {left, top, width, height}));
    };
    at(m_grid, p.grid.left, p.grid.top, p.grid.width, p.grid.height);
    at(m_MARK, 1800, p.buttonsTop, 1300, kButtonHeight);
    at(m_heikin, p.heikinLeft, p.buttonsTop, 1300, kButtonHeight);
    at(m_CMDSEISEKI, p.seisekiLeft, p.buttonsTop, 1700, kButtonHeight);
    at(m_CMD_SYUTUBA, p.syutubaLeft, p.buttonsTop, 1700, kButtonHeight);
    at(m_CMD_CLOSE, p.closeLeft, p.buttonsTop, 1700, kButtonHeight);
    // The caption starts at 120 and is 900 wide, so the count begins at 120 + 900 = 1020. It ends
    // at 1720, short of the first button at 1800; widening either label must respect that.
    at(m_L_rec, 120, p.labelsTop, 900, kLabelHeight);
    at(m_REC, 1020, p.labelsTop, 700, kLabelHeight);
}

// Widths are stored under the number of the layout, so loading and saving must use the same
// m_layout.
void SYUTUBAHYOU_ITIRAN::loadWidths() {
    core::LoadGridLayout(uint8_t(GridLayoutNumber(m_layout)), *m_grid->horizontalHeader(),
                         m_messages);
}

void SYUTUBAHYOU_ITIRAN::saveWidths() {
    core::SaveGridLayout(uint8_t(GridLayoutNumber(m_layout)), *m_grid->horizontalHeader(),
                         m_messages);
}

void SYUTUBAHYOU_ITIRAN::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A window is shown again after being hidden or minimised; the stored placement is applied the
    // first time only, or it would undo the user's moves.
    if (m_placed) return;
    m_placed = true;
    // The placement is the frame's, so it waits until the window stands in the area.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        core::LoadWindowPlacement(kScreenNumber, *frame, m_messages);
}

void SYUTUBAHYOU_ITIRAN::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void SYUTUBAHYOU_ITIRAN::openRaceCard() {
    ui::BusyCursor busy(m_messages);
    // The grid is disabled while the card loads, so that a further double-click cannot change the
    // row or start a second load. The branches below do not return early, which ensures it is
    // enabled again.
    m_grid->setEnabled(false);
    // The local copy keeps the cursor alive even if the shared pointer is replaced while the card
    // loads.
    const std::shared_ptr<core::ListCursor> list = core::RaceListRecordset;
    if (list && list->recordCount() > 0) {
        core::RaceCardCaller = this;
        if (const std::optional<ListedRace> race = CurrentListedRace(*list)) {
            // The keys are set before the refusal check, so they name this race even when the
            // message is shown and no card opens.
            core::CurrentRaceDate = race->date;
            core::CurrentVenueCode = uint8_t(race->venue);
            core::CurrentRaceNo = uint8_t(race->raceNo);
            const QString refusal = RaceCardRefusal(*race);
            if (!refusal.isEmpty())
                m_messages.show(refusal);
            else if (RaceListWindowOpeners().raceCard)
                m_card.reload(m_children, RaceListWindowOpeners().raceCard);
        }
    }
    m_grid->setEnabled(true);
}

// Differs from openRaceCard() in beeping on an empty list, clearing the horse code so that no
// earlier horse carries over, and marking the race list as the origin once the race is not
// refused.
void SYUTUBAHYOU_ITIRAN::openResults() {
    ui::BusyCursor busy(m_messages);
    const std::shared_ptr<core::ListCursor> list = core::RaceListRecordset;
    if (!list || list->recordCount() == 0) {
        m_messages.beep();
        return;
    }
    core::RaceCardCaller = this;
    const std::optional<ListedRace> race = CurrentListedRace(*list);
    if (!race) return;
    core::CurrentRaceDate = race->date;
    core::CurrentVenueCode = uint8_t(race->venue);
    core::CurrentRaceNo = uint8_t(race->raceNo);
    core::CurrentHorseCode = 0;
    const QString refusal = ResultsRefusal(*race);
    if (!refusal.isEmpty()) {
        m_messages.show(refusal);
        return;
    }
    core::ResultsFromRaceList = 1;
    // The window is fetched by name from m_children, not held as a member, so this list and the
    // race card reload one and the same results window.
    if (RaceListWindowOpeners().results)
        m_children.shared(kResultsWindow).reload(m_children, RaceListWindowOpeners().results);
}

// An empty or absent list still opens the display, with averages computed from no payouts.
// Afterwards the cursor is back on the first race, not on the one chosen before.
void SYUTUBAHYOU_ITIRAN::averagePayouts() {
    ui::BusyCursor busy(m_messages);
    const std::shared_ptr<core::ListCursor> list = core::RaceListRecordset;
    std::vector<RacePayouts> payouts;
    if (list && list->recordCount() > 0) {
        m_grid->hide();
        payouts = PayoutsOfList(*list->rows());
        m_grid->show();
        list->moveFirst();
    }
    // The busy cursor is given back before the averages are shown; left to the destructor, it
    // would last as long as this method.
    busy.release();
    ShowAveragePayouts(ComputeAveragePayouts(payouts), this);
    if (list) list->moveFirst();
}

// Sorts by asking for the list anew in another order, not by rearranging the grid. No current
// column, or a column without a sort order, does nothing.
void SYUTUBAHYOU_ITIRAN::sort(bool descending) {
    const int column = m_grid->currentIndex().column();
    if (column < 0) return;
    const QString order = RaceListSortOrder(m_layout, column, descending);
    if (order.isEmpty()) return;
    // The widths are saved before the rows are replaced, as replacing them can reset the header,
    // and loaded again at the end.
    saveWidths();
    try {
        // On false or an error the method leaves before m_order changes, so a later deletion
        // reopens the list in the last order that worked.
        if (!ReopenRaceList(order)) return;
    } catch (const db::Error& e) {
        m_messages.show(e.userText());
        return;
    }
    m_order = order;
    bind();
    // bind() may have lost the current cell and fallen back to column 0; this returns to the
    // sorted column, so the opposite direction can be chosen next.
    m_grid->setCurrentIndex(m_model->index(0, column));
    loadWidths();
}

void SYUTUBAHYOU_ITIRAN::deleteRace() {
    const std::shared_ptr<core::ListCursor> list = core::RaceListRecordset;
    if (!list) return;
    const std::optional<ListedRace> race = CurrentListedRace(*list);
    if (!race) return;
    analysis::DeleteRace(race->date, race->venue, race->raceNo, m_messages);
    m_grid->hide();
    try {
        // m_order keeps the user's last sort through a deletion. After an error bind() still runs,
        // so the grid matches whatever the recordset holds.
        ReopenRaceList(m_order);
    } catch (const db::Error& e) {
        m_messages.show(e.userText());
    }
    bind();
    m_grid->show();
    m_messages.yield();
    m_messages.yield();
    place();
    loadWidths();
    // Checked last, after the grid is rebuilt: deleting the only race leaves 0 rows and closes the
    // window.
    if (m_model->rowCount() == 0) ui::CloseWindow(*this);
}

// MarkedRunnerLines gets the cursor itself, so the grid is hidden meanwhile and the cursor is put
// on the first row afterwards. The message appears even when no lines were found.
void SYUTUBAHYOU_ITIRAN::markedHorses() {
    const std::shared_ptr<core::ListCursor> list = core::RaceListRecordset;
    QStringList lines;
    if (list && list->recordCount() > 0) {
        m_grid->hide();
        lines = MarkedRunnerLines(*list);
        m_grid->show();
        list->moveFirst();
    }
    m_messages.show(MarkedRunnersMessage(lines));
}

// The shared results window closes too, even if the race card was the one to open it.
void SYUTUBAHYOU_ITIRAN::closeOpened() {
    m_card.close();
    m_children.shared(kResultsWindow).close();
}

void SYUTUBAHYOU_ITIRAN::closeEvent(QCloseEvent* event) {
    // The clean-up runs once, however many close events arrive. Placement and widths are saved
    // while the frame and header still exist, and the cursor is disconnected before it is released
    // so that it cannot call follow() on the way out.
    if (!m_closing) {
        m_closing = true;
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
            core::SaveWindowPlacement(kScreenNumber, *frame, m_messages);
        saveWidths();
        closeOpened();
        disconnect(m_moved);
        // A list filled anew may already hold the next rows: only this list's go.
        if (m_cursor && core::RaceListRecordset.get() == m_cursor.data())
            core::ReleaseListCursor(core::RaceListRecordset);
    }
    QWidget::closeEvent(event);
}

bool CloseRaceList(core::ChildWindows& children) {
    return children.close(kWindowName);
}

// If the open list refuses to close, the result is null and the new rows are not handed over, so
// the old window keeps its own. Otherwise the hand-over comes before reload, because the
// constructor reads the shared state.
QWidget* ShowRaceList(core::ChildWindows& children, ui::Messages& messages, RaceListFill fill) {
    if (!CloseRaceList(children)) return nullptr;
    HandOverRaceList(std::move(fill));
    return children.reload(
        kWindowName, [&children, &messages] { return new SYUTUBAHYOU_ITIRAN(children, messages); });
}

// The callbacks keep pointers to children and messages, which must outlive the search window. Each
// hand-over goes through ShowRaceList and so builds a fresh list window.
QWidget* MakeRaceSearch(core::ChildWindows& children, ui::Messages& messages) {
    auto* search = new S_kensaku(messages);
    core::ChildWindows* area = &children;
    ui::Messages* shown = &messages;
    search->setCloseRaceList([area] { CloseRaceList(*area); });
    search->setHandOver(
        [area, shown](RaceListFill fill) { ShowRaceList(*area, *shown, std::move(fill)); });
    return search;
}

}  // namespace ta::screens::search
