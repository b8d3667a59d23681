/*
 * Runs the modal name pickers: one window class whose table decides its caption, sizes, menus and
 * statement. Opening it loads the whole list; a letter menu reloads it through runQuery, which
 * replaces the rows and the grid together. The select paths all end in select(), which uses the
 * grid's current row as an index into m_rows, stores the name as the choice and accepts the
 * dialog.
 */
#include "screens/pickers/windows/NamePickerWindow.h"

#include "core/context/context.h"
#include "core/screens/windows/child_menus.h"
#include "platform/db/database.h"
#include "platform/grid/cell_grid_view.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"
#include "platform/ui/placement.h"
#include "screens/pickers/letters.h"

#include <QMenu>
#include <QPushButton>

namespace ta::screens::pickers {
namespace {

struct PickerDesign {
    const char* name;
    const char16_t* caption;
    int width;  // twips
    int selectX;
    int closeX;
};

// Indexed by the enum's value like the statements in name_lists.cpp, so a new NameTable needs an
// entry at the same position in both tables.
const PickerDesign& Design(NameTable table) {
    static const PickerDesign designs[] = {
        {"titiuma_list", u"種牡馬選択", 3915, 1320, 2640},
        {"hahauma_list", u"母馬選択", 3840, 1200, 2520},
        {"SANTI_LIST", u"産地選択", 3795, 1200, 2520},
        {"UMANUSI_list", u"馬主選択", 3915, 1320, 2640},
        {"SEISANSYA_LIST", u"生産者選択", 3810, 1200, 2520},
    };
    return designs[static_cast<int>(table)];
}

// Must agree with the tables that have a byLetter statement; for another table the letter menus
// would only reload the whole list.
bool HasLetters(NameTable table) {
    return table == NameTable::Sire || table == NameTable::Dam;
}

}  // namespace

NamePickerWindow::NamePickerWindow(NameTable table, ui::Messages& messages, QWidget* parent)
    : QDialog(parent, ui::kFixedDialog), m_table(table), m_messages(messages) {
    const PickerDesign& d = Design(table);
    setObjectName(QString::fromLatin1(d.name));
    setWindowTitle(QString::fromUtf16(d.caption));
    m_menus = std::make_unique<core::ChildMenus>(*this);
    m_frame = MakeListFrame(*this, {3735, d.selectX, d.closeX, 9.75});
    buildMenus();
    connect(m_frame.select, &QPushButton::clicked, this, [this] { select(); });
    connect(m_frame.close, &QPushButton::clicked, this, [this] { close(); });
    connect(m_frame.list, &grid::CellGridView::cellDoubleClicked, this, [this] { select(); });
    setFixedWidth(ui::Px(*this, d.width));

    // Has to be set before the first query, because runQuery treats an empty m_connect as no
    // database and shows an empty list.
    m_connect = [] { return core::AdoConnectionString.open(); };
    runQuery(std::nullopt);
}

NamePickerWindow::~NamePickerWindow() = default;

void NamePickerWindow::buildMenus() {
    core::ChildMenus& m = *m_menus;
    // Only the sire picker's system menu carries shortcuts, and its caption has no mnemonic.
    const bool sire = m_table == NameTable::Sire;
    QMenu* system =
        m.addMenu("system", sire ? QStringLiteral("システム(S)") : QStringLiteral("システム(&S)"));
    QAction* pick = m.addItem(system, "sentaku", QStringLiteral("選択(&J)"), [this] { select(); });
    m.addItem(system, "sep1", QStringLiteral("-"));
    QAction* shut = m.addItem(system, "close", QStringLiteral("閉じる(&C)"), [this] { close(); });
    if (sire) {
        pick->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
        shut->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    }
    // The other pickers end here with the system menu alone.
    if (!HasLetters(m_table)) return;

    QMenu* kana =
        m.addMenu("kensaku", sire ? QStringLiteral("ｶﾀｶﾅ名(&C)") : QStringLiteral("ｶﾀｶﾅ名(&K)"));
    AddLetterEntries(m, kana, KatakanaLetterMenus(),
                     [this](const QString& letter) { 選択ソート(letter); });
    QMenu* latin = m.addMenu("gaijin", QStringLiteral("英字名(&A)"));
    // The empty control name makes AddLetterEntries put the letters straight into this menu
    // instead of a submenu.
    AddLetterEntries(m, latin, {{QString(), QString(), LatinLetterEntries()}},
                     [this](const QString& letter) { 選択ソート(letter); });
}

void NamePickerWindow::setConnect(std::function<std::shared_ptr<db::Database>()> connect) {
    // The constructor has already loaded once through the default connection; this second load
    // replaces those rows, but keeps no letter.
    m_connect = std::move(connect);
    runQuery(std::nullopt);
}

void NamePickerWindow::選択ソート(const QString& letter) {
    if (!HasLetters(m_table)) return;
    ui::BusyCursor busy(m_messages);
    if (m_table == NameTable::Dam) m_messages.yield();
    (m_table == NameTable::Sire ? m_frame.close : m_frame.select)->setFocus();
    runQuery(letter);
}

// Without a letter the whole table is read. Rows and grid are replaced in the same call, which
// keeps data row i of the grid equal to m_rows[i], as select() requires.
void NamePickerWindow::runQuery(const std::optional<QString>& letter) {
    ui::BusyCursor busy(m_messages);
    m_rows.clear();
    // A list that cannot be read shows empty with the reason, rather than ending the program.
    try {
        // A missing connector or a null connection leaves the list empty without a message; only a
        // db::Error is reported.
        if (const std::shared_ptr<db::Database> db = m_connect ? m_connect() : nullptr)
            m_rows = LoadNames(*db, m_table, letter);
    } catch (const db::Error& error) {
        m_rows.clear();
        m_messages.show(error.userText());
    }
    m_frame.list->setGrid(NameGrid(m_table, m_rows));
}

// An empty list gives row -1: the window beeps and stays open with no choice made. Otherwise the
// choice is stored before accept(), so it is ready when the dialog ends.
void NamePickerWindow::select() {
    const int row = CurrentDataRow(*m_frame.list);
    if (row < 0) {
        m_messages.beep();
        return;
    }
    m_choice = m_rows[size_t(row)].name;
    accept();
}

void NamePickerWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Size and position are set on the first show only, so a later show leaves the window where it
    // was moved.
    if (m_placed) return;
    m_placed = true;
    setFixedHeight(ui::Px(*this, 7300) - ui::Px(*this, 400));
    ui::PlaceOnScreen(*this, ui::ScreenPlace::ThirdFromTop);
}

}  // namespace ta::screens::pickers
