#pragma once
// The calendar of race days without its window: what a day click finds (the day's graded
// races for the tool tip, or whether races were held at all), the race list's statement for
// one day, and the rule by which the click that a double-click leaves behind is skipped.

#include "screens/search/race_search.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <memory>

namespace ta::db {
class Database;
class Snapshot;
}  // namespace ta::db

namespace ta::screens::search {

struct CalendarDay {
    // 開催あり / 開催なし, or the grade's name and race name of each graded race, each
    // followed by one blank, in grade and then racecourse order.
    QString toolTip;
    uint8_t hasRaces = 0;  // SelectedDayHasRaces
    // The day's graded races (CalendarDayRecordset).
    std::shared_ptr<db::Snapshot> graded;
};

CalendarDay ReadCalendarDay(db::Database& connection, int32_t ymd);

// All races of one day in the chosen layout, without ORDER BY.
RaceListQuery CalendarListQuery(RaceListLayout layout, int32_t ymd);

// The window's own variables of the day clicks.
class CalendarClicks {
public:
    // A day click: false when it is the one a double-click left behind (it only clears the
    // skip), true when it is to be handled.
    bool takeDayClick() {
        if (m_skipNextDateClick == 1) {
            m_skipNextDateClick = 0;
            return false;
        }
        return true;
    }
    // The double-click's own day click came first; the next one is skipped.
    void doubleClicked() { m_skipNextDateClick = 1; }

    QDate selectedDay;                // SelectedDay
    uint8_t selectedDayHasRaces = 0;  // SelectedDayHasRaces
    uint8_t skipNextDateClick() const { return m_skipNextDateClick; }

private:
    uint8_t m_skipNextDateClick = 0;  // SkipNextDateClick
};

}  // namespace ta::screens::search
