/*
 * Checks what the calendar reads for a single day and the race list it opens for that day, against
 * a small database of fixture races. Before each test the fixture builds the connection string,
 * adds the code tables and then eight races on two days; the tests open their own connection and
 * read the rows back. A third day without races covers the empty case. The click bookkeeping is
 * tested on its own at the end and needs no database.
 */
#include "screens/search/calendar/calendar_day.h"

#include "core_data.h"
#include "platform/db/snapshot.h"
#include "search_races.h"

#include <gtest/gtest.h>

namespace ta::screens::search {
namespace {

using test::search::RaceRow;

// Builds on a row that already has results, then sets the fields the tests look at. The date is a
// number of the form yyyymmdd. A null name leaves the row's default name in place, which the
// nameless Ｇ１ race relies on.
RaceRow Race(int32_t date, int venue, int raceNo, int grade, const char16_t* name) {
    RaceRow r = test::search::WithResults(RaceRow{}, raceNo);
    r.date = date, r.venue = venue, r.raceNo = raceNo, r.grade = grade;
    if (name) r.name = QString::fromUtf16(name);
    return r;
}

// Google Test makes a new fixture object for each test, so the races are added to a freshly opened
// context every time and no test sees rows of another.
class CalendarDays : public testing::Test {
protected:
    void SetUp() override {
        core::BuildAdoConnectionString();
        test::search::AddCodeTables();
        // A Sunday with graded races at two racecourses, added out of order.
        for (const RaceRow& r :
             {Race(20240128, 9, 11, 3, u"根岸ステークス"),
              Race(20240128, 5, 11, 2, u"アメリカＪＣＣ"),
              Race(20240128, 6, 11, 3, u"シルクロードＳ"), Race(20240128, 5, 10, 5, u"白富士Ｓ"),
              Race(20240128, 5, 1, 0, nullptr), Race(20240128, 6, 12, 1, nullptr),
              // A Saturday with races but none graded.
              Race(20240127, 5, 1, 0, nullptr), Race(20240127, 5, 11, 5, u"特別")})
            test::search::AddRace(r);
    }
    // As a member it is opened before SetUp runs and closed after the test body, so the database
    // is there for as long as the fixture uses it.
    test::OpenedContext m_context;
};

// Every piece of the tip is grade, name and a blank, so the nameless race gives just "Ｇ１ " and the
// text ends in a blank. Races of grade 0 and 5 on the same day are left out, which makes four of
// the six count.
TEST_F(CalendarDays, ToolTipsOfDaysWithAndWithoutGradedRaces) {
    struct Case {
        int32_t day;
        QString tip;
        uint8_t hasRaces;
        int graded;
    } cases[] = {
        // Grade order first, then racecourse order; a race without a name adds its grade.
        {20240128, QStringLiteral("Ｇ１ Ｇ２アメリカＪＣＣ Ｇ３シルクロードＳ Ｇ３根岸ステークス "),
         1, 4},
        {20240127, QStringLiteral("開催あり"), 1, 0},
        {20240129, QStringLiteral("開催なし"), 0, 0},
    };
    auto connection = core::AdoConnectionString.open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        const CalendarDay day = ReadCalendarDay(*connection, c.day);
        EXPECT_EQ(day.toolTip, c.tip);
        EXPECT_EQ(day.hasRaces, c.hasRaces);
        // The recordset must exist even for a day without races, where it has no rows. Callers can
        // then ask for its count without a null check.
        ASSERT_TRUE(day.graded);
        EXPECT_EQ(day.graded->recordCount(), c.graded);
    }
}

TEST_F(CalendarDays, GradedRowsCarryTheFieldsOfTheDay) {
    auto connection = core::AdoConnectionString.open();
    const CalendarDay day = ReadCalendarDay(*connection, 20240128);
    ASSERT_EQ(day.graded->columnCount(), 10);
    EXPECT_EQ(day.graded->columnName(5), QStringLiteral("特別競走名"));
    // The rows follow the order of the tool tip: grade first, then racecourse. With column 2
    // holding the racecourse, the four rows read 6, 5, 6, 9, so the first and the last are enough
    // to show both sort keys.
    EXPECT_EQ(day.graded->at(0, 2).toInt(), 6);  // the Ｇ１ at 中山
    EXPECT_EQ(day.graded->at(3, 2).toInt(), 9);  // the second Ｇ３ at 阪神
}

TEST_F(CalendarDays, TheDaysListHoldsEveryRaceOfThatDayInEachLayout) {
    auto connection = core::AdoConnectionString.open();
    for (RaceListLayout layout :
         {RaceListLayout::Details, RaceListLayout::Payouts, RaceListLayout::Numbers}) {
        SCOPED_TRACE(int(layout));
        const RaceListQuery query = CalendarListQuery(layout, 20240128);
        // The layout's own number is what the query reports as its kind, so the values of the enum
        // must stay in step with it.
        EXPECT_EQ(query.raceListKind(), uint8_t(layout));
        const RaceListFill fill = OpenRaceList(query, connection);
        ASSERT_EQ(fill.rows->recordCount(), 6);
        EXPECT_EQ(fill.rows->columnCount(), RaceListColumns(layout).size());
        // Date, racecourse, race number.
        EXPECT_EQ(fill.rows->at(0, 2).toInt(), 1);
        // Racecourse 5 has races 1, 10 and 11, racecourse 6 has 11 and 12, and racecourse 9 has
        // 11. In that order the race numbers are 1, 10, 11, 11, 12, 11, so rows 2 and 5 both hold
        // 11.
        EXPECT_EQ(fill.rows->at(2, 2).toInt(), 11);
        EXPECT_EQ(fill.rows->at(5, 2).toInt(), 11);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(fill.rows->at(i, 1).toInt(), 20240128);
    }
    EXPECT_EQ(OpenRaceList(CalendarListQuery(RaceListLayout::Details, 20240129), connection)
                  .rows->recordCount(),
              0);
}

// A double-click is followed by one more ordinary click, which must not be handled.
// doubleClicked() sets the mark to 1, and the next takeDayClick() returns false and sets it back
// to 0, so just one click is lost.
TEST(CalendarClicks, TheClickADoubleClickLeavesBehindIsSkippedOnce) {
    CalendarClicks clicks;
    EXPECT_TRUE(clicks.takeDayClick());
    clicks.doubleClicked();
    EXPECT_EQ(clicks.skipNextDateClick(), 1);
    EXPECT_FALSE(clicks.takeDayClick());
    EXPECT_EQ(clicks.skipNextDateClick(), 0);
    EXPECT_TRUE(clicks.takeDayClick());
}

}  // namespace
}  // namespace ta::screens::search
