/*
 * Runs the jockey and trainer lists in two modes: Browse opens the chosen person's profile, Pick
 * returns the person to the caller. The menus and the 現役 box change the filter state and call
 * runQuery, which reloads m_rows and the grid together. Selecting turns the grid's current row
 * into an index into m_rows. A profile gets its person through globals in core, which are set
 * before the registered opener is called, since the opener takes no arguments.
 */
#include "screens/pickers/windows/PersonListWindow.h"

#include "core/context/context.h"
#include "core/convert/dates.h"
#include "core/screens/windows/child_menus.h"
#include "core/state/state.h"
#include "core/windows/MDI_MAIN.h"
#include "core/windows/sibaraku2.h"
#include "platform/db/database.h"
#include "platform/grid/cell_grid_view.h"
#include "platform/ui/child_measure.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"
#include "platform/ui/placement.h"
#include "screens/pickers/pick_targets.h"

#include <QCheckBox>
#include <QDate>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>

namespace ta::screens::pickers {
namespace {

// A function-local static is built on first use, so an opener can be registered at any point of
// start-up. It stays empty until then, which openProfile checks for.
std::function<void()>& JockeyOpener() {
    static std::function<void()> open;
    return open;
}
std::function<void()>& TrainerOpener() {
    static std::function<void()> open;
    return open;
}

}  // namespace

void SetJockeyProfileOpener(std::function<void()> open) {
    JockeyOpener() = std::move(open);
}
void SetTrainerProfileOpener(std::function<void()> open) {
    TrainerOpener() = std::move(open);
}

// Both modes share this set-up; only the window flags, the object name and the lifetime differ.
// The check box and the connector must exist before runQuery at the end, because the query reads
// both.
PersonListWindow::PersonListWindow(PersonKind kind, Mode mode, ui::Messages& messages,
                                   QWidget* parent)
    : QDialog(parent, mode == Mode::Pick ? ui::kFixedDialog : Qt::Widget),
      m_kind(kind),
      m_mode(mode),
      m_messages(messages) {
    const bool jockey = kind == PersonKind::Jockey;
    setObjectName(QString::fromLatin1(
        jockey ? (mode == Mode::Pick ? "kisyu_list2" : "kisyu_list")
               : (mode == Mode::Pick ? "tyoukyousi_list2" : "tyoukyousi_list")));
    setWindowTitle(jockey ? QStringLiteral("騎手選択") : QStringLiteral("調教師選択"));
    ui::SetFrameBoxes(*this, ui::FrameBoxes::None);
    // A Browse window frees itself when closed. A Pick window must not, since its caller reads
    // choice() after the dialog has ended.
    if (mode == Mode::Browse) setAttribute(Qt::WA_DeleteOnClose);
    m_menus = std::make_unique<core::ChildMenus>(*this);
    ListFrameDesign design;
    design.buttonPoints = jockey ? 9.75 : 9;
    m_frame = MakeListFrame(*this, design);
    m_geneki = new QCheckBox(QStringLiteral("現役"), m_frame.body);
    m_geneki->setObjectName(QStringLiteral("geneki"));
    m_geneki->setGeometry(ui::Px(*this, 120), ui::Px(*this, 6120), ui::Px(*this, 735),
                          ui::Px(*this, 255));
    m_geneki->setChecked(true);
    buildMenus();

    // The clicked signal comes from the user's click and not from setChecked, so code that changes
    // the box must call applyListFilter itself.
    connect(m_geneki, &QCheckBox::clicked, this, [this] { applyListFilter(); });
    connect(m_frame.select, &QPushButton::clicked, this, [this] { select(); });
    connect(m_frame.close, &QPushButton::clicked, this, [this] { ui::CloseWindow(*this); });
    connect(m_frame.list, &grid::CellGridView::cellDoubleClicked, this, [this] { select(); });
    m_frame.list->setRightPress(
        [this](grid::CellPos, QPoint at) { m_menus->popup(QStringLiteral("SUB_MAIN"), at); });
    setFixedWidth(ui::Px(*this, PersonListWidth(kind)));

    m_connect = [] { return core::AdoConnectionString.open(); };
    runQuery();
}

PersonListWindow::~PersonListWindow() = default;

void PersonListWindow::buildMenus() {
    core::ChildMenus& m = *m_menus;
    QMenu* system = m.addMenu("system", QStringLiteral("システム(&S)"));
    m.addItem(system, "sentaku", QStringLiteral("選択(&J)"), [this] {
         select();
     })->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    m.addItem(system, "sep1", QStringLiteral("-"));
    m.addItem(system, "close", QStringLiteral("閉じる(&C)"), [this] {
         ui::CloseWindow(*this);
     })->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));

    QMenu* letters =
        m.addMenu("kensaku", m_kind == PersonKind::Jockey ? QStringLiteral("先頭文字指定(&M)")
                                                          : QStringLiteral("先頭文字選択(&M)"));
    AddLetterEntries(m, letters, PersonLetterMenus(m_kind),
                     [this](const QString& letter) { ソート処理(letter); });
    // The codes given here travel through m_filter as the strings "1", "2" and "3", the only ones
    // the query treats as an affiliation.
    m.addItem(letters, "miho", QStringLiteral("美浦所属(&M)"), [this] { setAffiliation(1); });
    m.addItem(letters, "rittou", QStringLiteral("栗東所属(&R)"), [this] { setAffiliation(2); });
    m.addItem(letters, "syoutai", QStringLiteral("招待(&S)"), [this] { setAffiliation(3); });

    QMenu* popup = m.addPopup("SUB_MAIN");
    m.addItem(popup, "M_SENTAKU", QStringLiteral("選択"), [this] { select(); });
}

// Reloads with the current filter and 現役 state, replacing the rows the constructor read through
// the default connection.
void PersonListWindow::setConnect(std::function<std::shared_ptr<db::Database>()> connect) {
    m_connect = std::move(connect);
    runQuery();
}

// Letter and affiliation share m_filter, so the newest choice replaces the other: after
// setAffiliation(2), choosing "ｱ" lists that letter for every affiliation.
void PersonListWindow::ソート処理(const QString& letter) {
    m_frame.close->setFocus();
    m_filter = letter;
    runQuery();
}

void PersonListWindow::setAffiliation(int code) {
    m_filter = QString::number(code);
    runQuery();
}

// Needs no state of its own: runQuery reads the check box directly, and m_filter keeps the letter
// or affiliation already chosen.
void PersonListWindow::applyListFilter() {
    runQuery();
}

// Rows and grid are replaced together, even after a failure, so select() can use a grid row as an
// index into m_rows. A missing or null connection gives an empty list without a message.
void PersonListWindow::runQuery() {
    ui::BusyCursor busy(m_messages);
    m_rows.clear();
    // A list that cannot be read shows empty with the reason, rather than ending the program.
    try {
        if (const std::shared_ptr<db::Database> db = m_connect ? m_connect() : nullptr)
            m_rows = LoadPeople(*db, m_kind, {m_filter, m_geneki->isChecked()});
    } catch (const db::Error& error) {
        m_rows.clear();
        m_messages.show(error.userText());
    }
    m_frame.list->setGrid(PersonGrid(m_kind, m_rows));
}

// With no rows it beeps and changes nothing. In Browse mode the list stays open after the profile
// call. In Pick mode a trainer is accepted only for a target of 2 or 3; with another target, such
// as 1, the call returns without a choice and the dialog stays open.
void PersonListWindow::select() {
    ui::BusyCursor busy(m_messages);
    const int row = CurrentDataRow(*m_frame.list);
    if (row < 0) {
        m_messages.beep();
        return;
    }
    const PersonRow& person = m_rows[size_t(row)];
    if (m_mode == Mode::Browse) {
        openProfile(person);
        return;
    }
    // The trainer picker writes only where NamePickTarget names a box.
    if (m_kind == PersonKind::Trainer && !TrainerBox(core::NamePickTarget)) return;
    // The whole row is copied, so the choice does not depend on m_rows, which the next query
    // clears.
    m_choice = person;
    accept();
}

// Shows a wait window, fills the globals, then calls the opener. Only the code that matches the
// list's kind is written; the other keeps its earlier value. The globals must be complete before
// open() runs, as they are the only hand-over.
void PersonListWindow::openProfile(const PersonRow& row) {
    auto* wait = new core::windows::sibaraku2;
    // Makes the close() at the end also free the window, which has no parent to do so.
    wait->setAttribute(Qt::WA_DeleteOnClose);
    wait->show();
    m_messages.yield();
    m_messages.yield();
    if (m_kind == PersonKind::Jockey)
        core::CurrentJockeyCode = row.code;
    else
        core::CurrentTrainerCode = row.code;
    core::CurrentRaceDate = core::YmdFromDate(QDate::currentDate());
    core::PersonStatsPeriod = 3;
    const auto& open = m_kind == PersonKind::Jockey ? JockeyOpener() : TrainerOpener();
    if (open) open();
    wait->close();
}

void PersonListWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Later shows, such as after a minimize, keep the position and size the user left.
    if (m_placed) return;
    m_placed = true;
    // The parent is an MDI frame only when the list is a child of the main window; there the frame
    // is moved and sized rather than this widget.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        // Every opening of a list starts at the top left of the client area, 7000 twips high,
        // or higher where this desktop's title and menu bars would hide the buttons.
        frame->move(0, 0);
        frame->resize(frame->width(), std::max(ui::Px(*this, 7000), frame->sizeHint().height()));
    } else if (m_mode == Mode::Pick) {
        setFixedHeight(ui::Px(*this, 7300) - ui::Px(*this, 400));
        ui::PlaceOnScreen(*this, ui::ScreenPlace::ThirdFromTop);
    }
}

}  // namespace ta::screens::pickers

namespace ta::screens::pickers {

// The factories hold messages by reference, so it must outlive their use by main. Each call
// creates a new Browse window, which starts with an empty filter and the 現役 box checked.
void RegisterNameLists(core::windows::MDI_MAIN& main, ui::Messages& messages) {
    main.setScreen(
        QStringLiteral("M_KISYU"), [&messages] { return new kisyu_list(messages); }, true);
    main.setScreen(
        QStringLiteral("M_CYOUKYOUSI"), [&messages] { return new tyoukyousi_list(messages); },
        true);
}

}  // namespace ta::screens::pickers
