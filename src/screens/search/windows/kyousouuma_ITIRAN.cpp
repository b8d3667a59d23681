/*
 * Shows the horses in core::HorseListRecordset as a grid in an MDI child window and opens the
 * horse or trainer screen for the current row. The grid and that shared cursor move together:
 * selecting a row positions the cursor, and the commands read the horse from the cursor, not from
 * the grid. ShowHorseList() closes the old window, hands the new rows over and then creates the
 * window, whose constructor binds to them. Sorting reopens the list in a new order and binds
 * again. Closing saves the layout and releases the cursor if it is still the one bound here.
 */
#include "screens/search/windows/kyousouuma_ITIRAN.h"

#include "core/context/context.h"
#include "core/convert/dates.h"
#include "core/layout/layout_persistence.h"
#include "core/screens/list_cursor.h"
#include "core/state/state.h"
#include "core/windows/sibaraku2.h"
#include "platform/db/snapshot.h"
#include "platform/db/snapshot_model.h"
#include "platform/ui/child_measure.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"
#include "platform/ui/placement.h"
#include "platform/ui/twips.h"
#include "screens/profiles/profile_commands.h"
#include "screens/search/windows/SYUTUBAHYOU_ITIRAN.h"

#include <QCloseEvent>
#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>

namespace ta::screens::search {
namespace {

// Serves both as the window's object name and as the key under which ChildWindows closes and
// reloads it, so the two must match.
const QString kWindowName = QStringLiteral("kyousouuma_ITIRAN");
// These two numbers key the stored window placement and column layout. Loading and saving share
// them; a changed number would no longer find what was stored under the old one.
constexpr uint8_t kScreenNumber = 10;
constexpr uint8_t kGridNumber = 9;
// The old frame's caption and borders, outside the client area the controls stand in.
constexpr int kButtonHeight = 375, kLabelHeight = 255;

int32_t Today() {
    return core::YmdFromDate(QDate::currentDate());
}

}  // namespace

kyousouuma_ITIRAN::kyousouuma_ITIRAN(core::ChildWindows& children, ui::Messages& messages,
                                     QWidget* parent)
    : QWidget(parent), m_children(children), m_messages(messages), m_menus(*this) {
    setObjectName(kWindowName);
    setWindowTitle(QStringLiteral("競走馬一覧"));
    // The controls stand in a body under the menu bar.
    m_body = ui::AddMeasuredBody(*this);

    m_model = new db::SnapshotModel(this);
    m_grid = MakeListGrid(*m_body, *m_model);
    connect(m_grid, &QTableView::doubleClicked, this, [this] { openHorse(); });
    connect(m_grid, &QTableView::customContextMenuRequested, this, [this](const QPoint& at) {
        m_menus.popup(QStringLiteral("SUB_MAIN"), m_grid->viewport()->mapToGlobal(at));
    });
    // The selection model belongs to the grid's current model. bind() swaps the snapshot inside
    // m_model and keeps the model itself, so this connection survives a sort.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // The grid row is translated to a snapshot row because the cursor counts in the
                // latter. An invalid index, as when the selection is cleared, leaves the cursor
                // where it is.
                if (core::HorseListRecordset && current.isValid())
                    core::HorseListRecordset->setPosition(m_model->snapshotRow(current.row()));
            });

    m_CMD_kyousou = ui::MakeButton(m_body, "CMD_kyousou", QStringLiteral("競走馬画面"),
                                   QStringLiteral("競走馬画面"));
    m_CMD_CLOSE = ui::MakeButton(m_body, "CMD_CLOSE", QStringLiteral("閉じる"),
                                 QStringLiteral("この画面を閉じます"));
    m_L_rec = ui::MakeLabel(m_body, "L_rec", QStringLiteral("ﾚｺｰﾄﾞ数："));
    m_REC = ui::MakeLabel(m_body, "REC", {});
    connect(m_CMD_kyousou, &QPushButton::clicked, this, &kyousouuma_ITIRAN::openHorse);
    connect(m_CMD_CLOSE, &QPushButton::clicked, this, [this] { ui::CloseWindow(*this); });
    buildMenus();

    // The rows are bound before the widths load, since loadWidths() hides columns by the model's
    // column count.
    bind();
    loadWidths();
    ui::SetRuleMinimum(*this, *m_body, {kHorseListMinWidth, kHorseListMinHeight});
    ui::SetRuleSize(*this, *m_body, {9285, 5865});
}

void kyousouuma_ITIRAN::buildMenus() {
    QMenu* system = m_menus.addMenu("system", QStringLiteral("システム(&S)"));
    m_menus.addItem(system, "close", QStringLiteral("閉じる(&C)"),
                    [this] { ui::CloseWindow(*this); });
    QMenu* edit = m_menus.addMenu("M_HENSYUU", QStringLiteral("編集(&E)"));
    m_menus.addItem(edit, "M_SYOU", QStringLiteral("ソート（昇順）(&A)"), [this] { sort(false); });
    m_menus.addItem(edit, "M_KOU", QStringLiteral("ソート（降順）(&D)"), [this] { sort(true); });
    QMenu* show = m_menus.addMenu("hyouji", QStringLiteral("表示(&V)"));
    m_menus.addItem(show, "kyousou_gamen", QStringLiteral("競走馬画面(&K)"),
                    [this] { openHorse(); });
    m_menus.addItem(show, "tyoukyousigamen", QStringLiteral("調教師画面(&C)"),
                    [this] { openTrainer(); });
    // The name must equal the one the context menu handler passes to popup().
    QMenu* popup = m_menus.addPopup("SUB_MAIN");
    m_menus.addItem(popup, "M_KYOUSOU", QStringLiteral("競走馬画面"), [this] { openHorse(); });
    m_menus.addItem(popup, "M_CHOUKYOU", QStringLiteral("調教師画面"), [this] { openTrainer(); });
}

// Takes whatever HorseListRecordset holds now; a null list shows as no rows. m_cursor remembers
// which list was bound without keeping it alive, so it turns null when that list is deleted. With
// rows present, the first cell becomes current, which gives the commands a row to work on at once.
void kyousouuma_ITIRAN::bind() {
    const std::shared_ptr<core::ListCursor>& list = core::HorseListRecordset;
    m_model->setSnapshot(list ? list->rows() : nullptr);
    m_REC->setText(QString::number(m_model->rowCount()));
    m_cursor = list.get();
    if (list) {
        list->moveFirst();
        if (m_model->rowCount() > 0) m_grid->setCurrentIndex(m_model->index(0, 0));
    }
}

// Runs on each resize. When the placement says nothing moves, the controls keep their last
// positions. The count label spans 120 to 120 + 900 = 1020, exactly where the count itself starts.
void kyousouuma_ITIRAN::place() {
    const QSize size = ui::ShownRuleSize(*this, *m_body);
    const HorseListPlacement p = PlaceHorseList(size.width(), size.height());
    if (!p.moves) return;
    const auto at = [&](QWidget* w, int left, int top, int width, int height) {
        w->setGeometry(ui::BodyBox(*m_body, {left, top, width, height}));
    };
    at(m_grid, 0, 0, p.gridWidth, p.gridHeight);
    at(m_CMD_kyousou, p.horseLeft, p.buttonsTop, 1800, kButtonHeight);
    at(m_CMD_CLOSE, p.closeLeft, p.buttonsTop, 1800, kButtonHeight);
    at(m_L_rec, 120, p.buttonsTop, 900, kLabelHeight);
    at(m_REC, 1020, p.buttonsTop, 900, kLabelHeight);
}

void kyousouuma_ITIRAN::loadWidths() {
    // Loaded before the hiding below, so a stored layout cannot bring the code columns back into
    // view.
    core::LoadGridLayout(kGridNumber, *m_grid->horizontalHeader(), m_messages);
    // The codes are there for the commands only, whatever widths the layout stored.
    for (int column = kHorseListShownColumns; column < m_model->columnCount(); ++column)
        m_grid->setColumnHidden(column, true);
}

void kyousouuma_ITIRAN::saveWidths() {
    core::SaveGridLayout(kGridNumber, *m_grid->horizontalHeader(), m_messages);
}

void kyousouuma_ITIRAN::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The placement loads on the first show, not in the constructor, because the MDI frame is not
    // yet the parent there. A later show keeps the position the user gave the window.
    if (m_placed) return;
    m_placed = true;
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        core::LoadWindowPlacement(kScreenNumber, *frame, m_messages);
}

void kyousouuma_ITIRAN::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

// The global list may have been replaced since bind(). The horse is read only while it is still
// the bound one; otherwise the commands get nothing instead of a row from another list. The local
// copy keeps the list alive during the read.
std::optional<ListedHorse> kyousouuma_ITIRAN::currentHorse() const {
    const std::shared_ptr<core::ListCursor> list = core::HorseListRecordset;
    if (!list || list.get() != m_cursor.data()) return std::nullopt;
    return CurrentListedHorse(*list);
}

void kyousouuma_ITIRAN::openHorse() {
    ui::BusyCursor busy(m_messages);
    // Disabled while the horse screen opens, so another double-click on the grid cannot start a
    // second opening in the meantime.
    m_grid->setEnabled(false);
    if (const std::optional<ListedHorse> horse = currentHorse()) {
        // The opener takes no arguments, so the horse code and date must be in the shared state
        // before it is called.
        core::CurrentHorseCode = horse->horseCode;
        core::CurrentRaceDate = Today();
        if (profiles::ProfileWindowOpeners.horse) profiles::ProfileWindowOpeners.horse();
    }
    m_grid->setEnabled(true);
}

void kyousouuma_ITIRAN::openTrainer() {
    const std::optional<ListedHorse> horse = currentHorse();
    // Checked before the wait window is created, so nothing flashes up when there is no current
    // horse.
    if (!horse) return;
    ui::BusyCursor busy(m_messages);
    core::windows::sibaraku2 wait;
    wait.show();
    // Lets pending events run so the wait window can paint before the opener keeps the thread
    // busy. The window is a local and disappears on return.
    m_messages.yield();
    core::CurrentTrainerCode = horse->trainerCode;
    core::CurrentRaceDate = Today();
    core::PersonStatsPeriod = 3;
    if (profiles::ProfileWindowOpeners.trainer) profiles::ProfileWindowOpeners.trainer();
}

void kyousouuma_ITIRAN::sort(bool descending) {
    const int column = m_grid->currentIndex().column();
    const QString order = HorseListSortOrder(column, descending);
    // An empty order means the current column cannot be sorted by, and the list stays as it is.
    if (order.isEmpty()) return;
    // Saved before the rows are replaced, so the loadWidths() at the end restores the widths the
    // user sees now. It also hides the code columns again.
    saveWidths();
    try {
        if (!ReopenHorseList(order)) return;
    } catch (const db::Error& e) {
        m_messages.show(e.userText());
        return;
    }
    bind();
    // bind() has made column 0 current. Going back to the sorted column means the next sort
    // command applies to that same column: after sorting by column 2, cell (0, 2) is current.
    m_grid->setCurrentIndex(m_model->index(0, column));
    loadWidths();
}

void kyousouuma_ITIRAN::closeEvent(QCloseEvent* event) {
    // Saving and releasing happen once, even if another close event arrives.
    if (!m_closing) {
        m_closing = true;
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
            core::SaveWindowPlacement(kScreenNumber, *frame, m_messages);
        saveWidths();
        // A list filled anew may already hold the next rows: only this list's go.
        if (m_cursor && core::HorseListRecordset.get() == m_cursor.data())
            core::ReleaseListCursor(core::HorseListRecordset);
    }
    QWidget::closeEvent(event);
}

bool CloseHorseList(core::ChildWindows& children) {
    return children.close(kWindowName);
}

QWidget* ShowHorseList(core::ChildWindows& children, ui::Messages& messages, HorseListFill fill) {
    // Closing comes first: if the open window refuses, the new rows are dropped and its own list
    // stays untouched. The hand-over must precede reload(), because the new window binds in its
    // constructor.
    if (!CloseHorseList(children)) return nullptr;
    HandOverHorseList(std::move(fill));
    return children.reload(
        kWindowName, [&children, &messages] { return new kyousouuma_ITIRAN(children, messages); });
}

QWidget* ShowHorseListShortcut(core::ChildWindows& children, ui::Messages& messages,
                               HorseShortcut shortcut, const CardRunner& runner) {
    ui::BusyCursor busy(messages);
    // Where the shortcut does not close first, the old list stays open when the search yields no
    // rows, and ShowHorseList() closes it only once there is something to show.
    if (ClosesListFirst(shortcut) && !CloseHorseList(children)) return nullptr;
    std::optional<HorseListFill> fill = RunHorseShortcut(
        shortcut, runner, [] { return core::AdoConnectionString.open(); }, messages);
    if (!fill) return nullptr;
    return ShowHorseList(children, messages, std::move(*fill));
}

}  // namespace ta::screens::search
