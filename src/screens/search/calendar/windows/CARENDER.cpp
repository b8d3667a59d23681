/*
 * Builds the view of six months and the window that acts on its mouse events. CalendarMonths turns
 * the mouse into three signals. CARENDER answers a click by reading the day into the tool tip and
 * CalendarDayRecordset, and a double-click or the pop-up item by running the list command. A
 * double-click arrives as a click, the double-click itself and one more click on release, which
 * m_clicks drops. The list command takes its day from m_clicks.selectedDay, so a handled day click
 * has to come before it.
 */
#include "screens/search/calendar/windows/CARENDER.h"

#include "core/context/context.h"
#include "core/convert/dates.h"
#include "core/screens/list_cursor.h"
#include "core/screens/windows/child_menus.h"
#include "core/state/state.h"
#include "core/windows/sibaraku2.h"
#include "platform/db/database.h"
#include "platform/db/snapshot.h"
#include "platform/ui/child_measure.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"
#include "platform/ui/placement.h"
#include "platform/ui/scoped_disable.h"
#include "screens/search/race_list.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTableView>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

namespace ta::screens::search {
namespace {

const QString kFirstTip = QStringLiteral("日付ﾀﾞﾌﾞﾙｸﾘｯｸすると出馬表一覧が表示されます");

QDate MonthStart(QDate day) {
    return QDate(day.year(), day.month(), 1);
}

// QCalendarWidget draws its days in an inner table view, and the mouse events over the days go to
// that view's viewport. The result is null when no such child is found, so callers test it.
QWidget* ViewportOf(QCalendarWidget* month) {
    auto* view = month->findChild<QTableView*>();
    return view ? view->viewport() : nullptr;
}

}  // namespace

// ---- MonthView1 ----

CalendarMonths::CalendarMonths(QDate today, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MonthView1"));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(2);
    m_back = new QToolButton(this);
    m_back->setArrowType(Qt::LeftArrow);
    m_back->setObjectName(QStringLiteral("MonthView1_back"));
    m_forward = new QToolButton(this);
    m_forward->setArrowType(Qt::RightArrow);
    m_forward->setObjectName(QStringLiteral("MonthView1_forward"));
    auto* grid = new QGridLayout;
    grid->setSpacing(4);
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    for (int i = 0; i < kMonths; ++i) {
        auto* cell = new QVBoxLayout;
        auto* title = new QLabel(this);
        title->setAlignment(Qt::AlignCenter);
        title->setObjectName(QStringLiteral("MonthView1_title%1").arg(i));
        auto* month = new QCalendarWidget(this);
        month->setObjectName(QStringLiteral("MonthView1_month%1").arg(i));
        // The locale gives the day names in Japanese whatever the system's language is.
        month->setLocale(japanese);
        month->setFirstDayOfWeek(Qt::Sunday);
        month->setNavigationBarVisible(false);
        month->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        month->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
        // No day is marked or shown in bold: weekends look like any other day.
        QTextCharFormat plain;
        plain.setForeground(palette().color(QPalette::Text));
        month->setWeekdayTextFormat(Qt::Saturday, plain);
        month->setWeekdayTextFormat(Qt::Sunday, plain);
        if (QWidget* viewport = ViewportOf(month)) viewport->installEventFilter(this);
        if (auto* view = month->findChild<QTableView*>())
            view->setContextMenuPolicy(Qt::NoContextMenu);
        // The day is selected before the signal goes out, because the double-click handling in
        // eventFilter reports m_selected and not a date of its own.
        connect(month, &QCalendarWidget::clicked, this, [this](QDate day) {
            select(day);
            emit dayClicked(day);
        });
        cell->addWidget(title);
        cell->addWidget(month, 1);
        // Three months to a row: month 4 goes to row 1, column 1.
        grid->addLayout(cell, i / 3, i % 3);
        m_months.push_back(month);
    }
    outer->addWidget(m_back);
    outer->addLayout(grid, 1);
    outer->addWidget(m_forward);
    connect(m_back, &QToolButton::clicked, this, [this] { showFrom(m_first.addMonths(-1)); });
    connect(m_forward, &QToolButton::clicked, this, [this] { showFrom(m_first.addMonths(1)); });
    // The view begins five months back, with today selected.
    showFrom(today.addMonths(-5));
    // Selecting only marks the day and emits no dayClicked, so nothing is read from the database
    // until the user clicks.
    select(today);
    setTip(kFirstTip);
}

// Gives each calendar the range of exactly one month, which monthOf and markSelection then use to
// tell where a date belongs. For a start of 1 February 2024 the range ends at 1 March less one
// day, 29 February.
void CalendarMonths::showFrom(QDate firstMonth) {
    // Counting from day 1 keeps the month steps exact; from 31 January, one month on would be cut
    // to the last day of February.
    m_first = MonthStart(firstMonth);
    for (int i = 0; i < kMonths; ++i) {
        const QDate start = m_first.addMonths(i);
        QCalendarWidget* month = m_months[size_t(i)];
        month->setDateRange(start, start.addMonths(1).addDays(-1));
        month->setCurrentPage(start.year(), start.month());
        if (auto* title = findChild<QLabel*>(QStringLiteral("MonthView1_title%1").arg(i)))
            title->setText(QStringLiteral("%1年%2月").arg(start.year()).arg(start.month()));
    }
    // A new range can move a calendar's own selected date, so the marking is done again after all
    // ranges are set.
    markSelection();
}

QCalendarWidget* CalendarMonths::monthOf(QDate day) const {
    for (QCalendarWidget* month : m_months)
        if (day >= month->minimumDate() && day <= month->maximumDate()) return month;
    return nullptr;
}

void CalendarMonths::select(QDate day) {
    m_selected = day;
    markSelection();
}

// m_selected is kept while it is scrolled out of view: with a day in June and the view ending in
// May no month is highlighted, and scrolling forward brings the mark back.
void CalendarMonths::markSelection() {
    for (QCalendarWidget* month : m_months) {
        const bool shown = m_selected >= month->minimumDate() && m_selected <= month->maximumDate();
        if (shown) month->setSelectedDate(m_selected);
        // A month without the selected day keeps a date selected inside its range; it is
        // drawn like the others so only one day reads as selected.
        QPalette palette = this->palette();
        if (!shown) {
            palette.setColor(QPalette::Highlight, palette.color(QPalette::Base));
            palette.setColor(QPalette::HighlightedText, palette.color(QPalette::Text));
        }
        // Set for every month, since a month that hid its highlight earlier has to get the normal
        // colours back.
        month->setPalette(palette);
    }
}

// The text goes on the view, the months and their viewports, so an older tip does not stay behind
// on one of them.
void CalendarMonths::setTip(const QString& tip) {
    setToolTip(tip);
    for (QCalendarWidget* month : m_months) {
        month->setToolTip(tip);
        if (QWidget* viewport = ViewportOf(month)) viewport->setToolTip(tip);
    }
}

// Watches the day grids' viewports and takes three mouse events from them; the rest go on to the
// calendars. Returning true ends an event here, so the calendar does not act on it as well.
bool CalendarMonths::eventFilter(QObject* watched, QEvent* event) {
    const auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (mouse && watched->isWidgetType()) {
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::RightButton) {
            // The calendar never sees this press, so the selected day stays as it was.
            emit rightPressed(mouse->globalPosition().toPoint());
            return true;
        }
        if (event->type() == QEvent::MouseButtonDblClick && mouse->button() == Qt::LeftButton) {
            // The first click of the pair has selected the day.
            m_afterDoubleClick = true;
            emit dayDoubleClicked(m_selected);
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton &&
            m_afterDoubleClick) {
            // The click that ends a double-click, which the view itself does not report.
            m_afterDoubleClick = false;
            emit dayClicked(m_selected);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- CARENDER ----

CARENDER::CARENDER(ui::Messages& messages, QWidget* parent, QDate today)
    : QWidget(parent), m_messages(messages) {
    setObjectName(QStringLiteral("CARENDER"));
    // Closing deletes the window, so a pointer kept to it is dead afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("カレンダー"));
    ui::SetFramePlace(*this, {0, 0});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, ui::Px(*this, 60));
    m_menus = std::make_unique<core::ChildMenus>(*this);
    m_menus->addPopup("SUB_MAIN");
    m_menus->addItem(m_menus->menu(QStringLiteral("SUB_MAIN")), "M_ITIRAN",
                     QStringLiteral("出馬表一覧表示"), [this] { listCommand(); });
    // The pop-up is the only menu: the bar stays hidden.
    m_menus->bar()->hide();

    m_MonthView1 = new CalendarMonths(today.isValid() ? today : QDate::currentDate(), this);
    m_MonthView1->setMinimumSize(ui::Px(*this, 9630), ui::Px(*this, 6240));
    layout->addWidget(m_MonthView1, 1);

    auto* bottom = new QHBoxLayout;
    // The button's right edge 200 twips inside the outer frame.
    bottom->setContentsMargins(ui::Px(*this, 100), 0, ui::Px(*this, 200 - ui::kChildFrameWidth), 0);
    auto* frame = new QGroupBox(QStringLiteral("一覧内容"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setToolTip(QStringLiteral("表示する出馬表一覧の種類を選択します"));
    auto* options = new QHBoxLayout(frame);
    // The buttons share the frame as their parent, which makes Qt clear the others when one is
    // checked.
    const auto option = [&](const char* name, const QString& caption) {
        auto* button = new QRadioButton(caption, frame);
        button->setObjectName(QString::fromLatin1(name));
        options->addWidget(button);
        return button;
    };
    m_SYUTUBA = option("SYUTUBA", QStringLiteral("出馬表詳細"));
    m_SEISEKI = option("SEISEKI", QStringLiteral("成績"));
    m_DEME = option("DEME", QStringLiteral("出目"));
    m_SYUTUBA->setChecked(true);
    bottom->addWidget(frame);
    bottom->addStretch(1);
    m_CMD_close = ui::MakeButton(this, "CMD_close", QStringLiteral("閉じる(&C)"),
                                 QStringLiteral("この画面を閉じます"));
    m_CMD_close->setMinimumSize(ui::Px(*this, 1400), ui::Px(*this, 400));
    bottom->addWidget(m_CMD_close, 0, Qt::AlignBottom);
    layout->addLayout(bottom);

    connect(m_CMD_close, &QPushButton::clicked, this, [this] { ui::CloseWindow(*this); });
    connect(m_MonthView1, &CalendarMonths::dayClicked, this, &CARENDER::dayClick);
    connect(m_MonthView1, &CalendarMonths::dayDoubleClicked, this, &CARENDER::dayDoubleClick);
    connect(m_MonthView1, &CalendarMonths::rightPressed, this, &CARENDER::rightPress);
}

CARENDER::~CARENDER() = default;

// One button is checked from the start and they exclude each other, so failing both tests means
// DEME is the chosen one.
RaceListLayout CARENDER::layoutChosen() const {
    if (m_SYUTUBA->isChecked()) return RaceListLayout::Details;
    if (m_SEISEKI->isChecked()) return RaceListLayout::Payouts;
    return RaceListLayout::Numbers;
}

// The day click and the list command both connect through here, so a function given to setConnect
// serves both.
std::shared_ptr<db::Database> CARENDER::openConnection() {
    return m_connect ? m_connect() : core::AdoConnectionString.open();
}

void CARENDER::dayClick(QDate day) {
    // Set before the skip test, so even the click that is dropped after a double-click marks the
    // calendar as the source.
    core::RaceListFromCalendar = 1;
    if (!m_clicks.takeDayClick()) return;
    ui::BusyCursor busy(m_messages);
    try {
        // The connection is stored globally before the read, and it stays there after this method
        // returns.
        core::SearchConnection = openConnection();
        CalendarDay found = ReadCalendarDay(*core::SearchConnection, core::YmdFromDate(day));
        // The cursor of the day clicked before is released first; the new one then shares the
        // snapshot that ReadCalendarDay opened.
        core::ReleaseListCursor(core::CalendarDayRecordset);
        core::CalendarDayRecordset = std::make_shared<core::ListCursor>(found.graded);
        m_MonthView1->setTip(found.toolTip);
        m_clicks.selectedDayHasRaces = found.hasRaces;
    } catch (const db::Error& e) {
        // A failed read clears the tip and the flag, so a right press then gives the message and
        // does not offer the list on the strength of an earlier day.
        m_MonthView1->setTip(QString());
        m_clicks.selectedDayHasRaces = 0;
        m_messages.show(e.userText());
    }
    // Stored after a failed read too, so a double-click still asks for the day that was clicked
    // and not for the one before.
    m_clicks.selectedDay = day;
    m_CMD_close->setFocus();
}

void CARENDER::dayDoubleClick(QDate) {
    // Noted before the list command starts, so the click on release is skipped even if it arrives
    // while the command runs. Otherwise it would read the day again and pull the focus back to
    // CMD_close.
    m_clicks.doubleClicked();
    listCommand();
}

// Acts on the last clicked day, not on the day under the pointer. The flag starts at 0, so before
// the first click the answer is the message.
void CARENDER::rightPress(QPoint globalPos) {
    if (m_clicks.selectedDayHasRaces == 1) {
        m_menus->popup(QStringLiteral("SUB_MAIN"), globalPos);
        return;
    }
    m_messages.show(QStringLiteral("指定した日付に開催競馬場は存在しません"));
}

// Runs the race search for the selected day in the chosen layout. The steps give the search its
// connection and its wait window, and the flag set at the end decides what the next right press
// does.
void CARENDER::listCommand() {
    RaceSearchSteps steps;
    steps.connect = [this] { return openConnection(); };
    steps.showWait = [this] {
        auto* wait = new core::windows::sibaraku2;
        wait->setAttribute(Qt::WA_DeleteOnClose);
        wait->show();
        m_wait = wait;
    };
    steps.closeWait = [this] {
        // m_wait is a QPointer and turns null when the wait window is deleted, so closing a second
        // time does nothing.
        if (m_wait) m_wait->close();
    };
    // The months take no clicks until this method returns, by the early return as well.
    ui::ScopedDisable disabled(m_MonthView1);
    if (m_closeRaceList) m_closeRaceList();
    const RaceListQuery query =
        CalendarListQuery(layoutChosen(), core::YmdFromDate(m_clicks.selectedDay));
    std::optional<RaceListFill> fill = OpenRaceListOrSay(query, steps, m_messages);
    if (!fill) {
        // Without a list for the day, the next right press gives the message in place of the
        // pop-up.
        m_clicks.selectedDayHasRaces = 0;
        return;
    }
    m_clicks.selectedDayHasRaces = 1;
    if (m_openRaceList)
        m_openRaceList(std::move(*fill));
    else
        HandOverRaceList(std::move(*fill));
    // The list closes the wait window when it loads; without one it would stay up.
    steps.closeWait();
}

// Sizes the surrounding MDI frame on each show; under any other parent the size is left alone.
void CARENDER::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        // Height 7200 twips, the width of the months and a little more, at the top left.
        const QSize content = sizeHint();
        // The frame's borders and title are added to the content: a content 650 wide in a frame 8
        // wider than this widget asks for 658, and the twips minimum wins if it is larger.
        const int extraW = frame->width() - width(), extraH = frame->height() - height();
        frame->resize(std::max(content.width() + extraW, ui::Px(*this, 9630 + 100)),
                      std::max(content.height() + extraH, ui::Px(*this, 7200)));
    }
    m_CMD_close->setFocus();
}

}  // namespace ta::screens::search
