#pragma once
// CARENDER (カレンダー): six months side by side, from five months back to this month. A day
// click tells in the tool tip whether races were held and which graded races ran; a
// double-click, or the right button's 出馬表一覧表示, fills the race list with that day.

#include "screens/search/calendar/calendar_day.h"

#include <QDate>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QCalendarWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace ta::core {
class ChildMenus;
}
namespace ta::ui {
class Messages;
}

namespace ta::screens::search {

// MonthView1: the months shown at once, scrolled together by the arrows at its sides.
class CalendarMonths : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMonths = 6;
    CalendarMonths(QDate today, QWidget* parent = nullptr);

    QDate firstMonth() const { return m_first; }
    void showFrom(QDate firstMonth);
    // The month that shows a date, or null when none does.
    QCalendarWidget* monthOf(QDate day) const;
    const std::vector<QCalendarWidget*>& months() const { return m_months; }
    // The selected day, shown only in its own month.
    QDate selectedDate() const { return m_selected; }
    void select(QDate day);
    // The one tool tip of the whole view.
    void setTip(const QString& tip);

signals:
    void dayClicked(QDate day);
    void dayDoubleClicked(QDate day);
    void rightPressed(QPoint globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void markSelection();

    std::vector<QCalendarWidget*> m_months;
    QToolButton *m_back, *m_forward;
    QDate m_first;
    QDate m_selected;
    bool m_afterDoubleClick = false;
};

class CARENDER : public QWidget {
    Q_OBJECT
public:
    explicit CARENDER(ui::Messages& messages, QWidget* parent = nullptr, QDate today = {});
    ~CARENDER() override;

    // Hands the day's rows to the race list and shows it. Until it is set, the list command
    // only fills the hand-over globals (SqlText, RaceListKind, RaceListRecordset).
    void setOpenRaceList(std::function<void(RaceListFill)> open) {
        m_openRaceList = std::move(open);
    }
    // Closes the race list when it is open, before each list command.
    void setCloseRaceList(std::function<void()> close) { m_closeRaceList = std::move(close); }
    // The read-only connection; AdoConnectionString's unless a test sets one.
    void setConnect(std::function<std::shared_ptr<db::Database>()> connect) {
        m_connect = std::move(connect);
    }

    CalendarMonths* MonthView1() const { return m_MonthView1; }
    const CalendarClicks& clicks() const { return m_clicks; }
    RaceListLayout layoutChosen() const;

    // The month view's events, as the mouse gives them.
    void dayClick(QDate day);
    void dayDoubleClick(QDate day);
    void rightPress(QPoint globalPos);
    void listCommand();  // M_ITIRAN

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::shared_ptr<db::Database> openConnection();

    ui::Messages& m_messages;
    std::function<void(RaceListFill)> m_openRaceList;
    std::function<void()> m_closeRaceList;
    std::function<std::shared_ptr<db::Database>()> m_connect;
    CalendarClicks m_clicks;
    std::unique_ptr<core::ChildMenus> m_menus;
    QPointer<QWidget> m_wait;
    CalendarMonths* m_MonthView1;
    QRadioButton *m_SYUTUBA, *m_SEISEKI, *m_DEME;
    QPushButton* m_CMD_close;
};

}  // namespace ta::screens::search
