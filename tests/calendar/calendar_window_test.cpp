// CARENDER on the fixture days: the tool tip of a day click, the double-click that opens the
// day's list once, the hand-over globals without a race list, the right button and the
// layout chosen when the command runs.
#include "screens/search/calendar/windows/CARENDER.h"

#include "core/screens/list_cursor.h"
#include "core/state/state.h"
#include "core_data.h"
#include "platform/db/snapshot.h"
#include "platform/ui/scripted_messages.h"
#include "search_races.h"

#include <QCalendarWidget>
#include <QRadioButton>
#include <QtTest>

using namespace ta;
using namespace ta::screens::search;

namespace {
// Handed to the window as today's date, so the months shown do not depend on the day the test is
// run.
const QDate kToday(2024, 2, 10);
const QDate kGradedDay(2024, 1, 28), kPlainDay(2024, 1, 27), kEmptyDay(2024, 1, 29);
}  // namespace

class CalendarWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init() before and cleanup() after each test function and each data row, so
    // every one starts with a new database and a new window.
    void init() {
        m_context = std::make_unique<test::OpenedContext>();
        core::BuildAdoConnectionString();
        test::search::AddCodeTables();
        // The same kind of row as in the day test, but fewer of them: one graded race and one
        // plain race on the 28th, and a single race with number 2 on the 27th.
        auto race = [](int32_t date, int venue, int no, int grade, const char16_t* name) {
            test::search::RaceRow r = test::search::WithResults({}, no);
            r.date = date, r.venue = venue, r.raceNo = no, r.grade = grade;
            if (name) r.name = QString::fromUtf16(name);
            test::search::AddRace(r);
        };
        race(20240128, 5, 11, 2, u"アメリカＪＣＣ");
        race(20240128, 5, 1, 0, nullptr);
        race(20240127, 6, 2, 0, nullptr);
        // These globals outlive a test function. They are put back here so that a check on them
        // shows what this test's window did and not what an earlier one left behind.
        core::RaceListFromCalendar = 0;
        core::SqlText.clear();
        core::ReleaseListCursor(core::RaceListRecordset);
        // The window works with a reference to the messages, so they have to exist before it is
        // made and must not go away before it does.
        m_messages = std::make_unique<ui::ScriptedMessages>();
        m_window = std::make_unique<CARENDER>(*m_messages, nullptr, kToday);
        m_window->show();
    }
    void cleanup() {
        // Torn down from the outside in: first the window that uses the rest, then the shared
        // recordsets, then their connection, and last the context with the database they came
        // from.
        m_window.reset();
        core::ReleaseListCursor(core::CalendarDayRecordset);
        core::ReleaseListCursor(core::RaceListRecordset);
        core::SearchConnection.reset();
        m_context.reset();
    }

    void showsSixMonthsFromFiveMonthsBack() {
        CalendarMonths* view = m_window->MonthView1();
        // Five months back from February 2024 is September 2023, so the six months run from
        // September to February. The last day of August lies just before them and belongs to no
        // month on view.
        QCOMPARE(view->firstMonth(), QDate(2023, 9, 1));
        QCOMPARE(int(view->months().size()), 6);
        QCOMPARE(view->months().back()->minimumDate(), QDate(2024, 2, 1));
        QCOMPARE(view->selectedDate(), kToday);
        QCOMPARE(view->toolTip(), QStringLiteral("日付ﾀﾞﾌﾞﾙｸﾘｯｸすると出馬表一覧が表示されます"));
        QVERIFY(view->monthOf(kGradedDay));
        QVERIFY(!view->monthOf(QDate(2023, 8, 31)));
    }

    void dayClicksTellWhetherRacesWereHeld_data() {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<int>("hasRaces");
        QTest::newRow("graded") << kGradedDay << QStringLiteral("Ｇ２アメリカＪＣＣ ") << 1;
        QTest::newRow("races") << kPlainDay << QStringLiteral("開催あり") << 1;
        QTest::newRow("none") << kEmptyDay << QStringLiteral("開催なし") << 0;
    }
    void dayClicksTellWhetherRacesWereHeld() {
        QFETCH(QDate, day);
        QFETCH(QString, tip);
        QFETCH(int, hasRaces);
        m_window->dayClick(day);
        QCOMPARE(m_window->MonthView1()->toolTip(), tip);
        QCOMPARE(int(m_window->clicks().selectedDayHasRaces), hasRaces);
        QCOMPARE(m_window->clicks().selectedDay, day);
        // A day click also leaves its traces in the globals: the mark that the list comes from the
        // calendar, the connection and the day's recordset.
        QCOMPARE(int(core::RaceListFromCalendar), 1);
        QVERIFY(core::SearchConnection);
        QVERIFY(core::CalendarDayRecordset);
        // The recordset holds graded races only. The plain day therefore has races and a count of
        // 0 at the same time, which is why the tip and the count are checked separately.
        QCOMPARE(core::CalendarDayRecordset->recordCount(), day == kGradedDay ? 1 : 0);
    }

    void aDoubleClickOpensTheListOnce() {
        int opened = 0, closed = 0, connects = 0;
        std::optional<RaceListFill> got;
        // With this callback set, the window hands the opened list over to it. The fill is moved
        // out so that its rows can be looked at after the clicks are done.
        m_window->setOpenRaceList([&](RaceListFill fill) {
            ++opened;
            got = std::move(fill);
        });
        m_window->setCloseRaceList([&] { ++closed; });
        // Counts how often the window opens a connection while still giving it a real one, which
        // shows whether a click reached the database.
        m_window->setConnect([&] {
            ++connects;
            return core::AdoConnectionString.open();
        });
        // The mouse's order: the first click selects, the double-click, then its own click.
        m_window->dayClick(kGradedDay);
        m_window->dayDoubleClick(kGradedDay);
        m_window->dayClick(kGradedDay);
        QCOMPARE(opened, 1);
        QCOMPARE(closed, 1);
        QCOMPARE(connects, 2);  // the day click and the list; the skipped click queries nothing
        QVERIFY(got);
        QCOMPARE(got->rows->recordCount(), 2);
        QCOMPARE(int(got->query.raceListKind()), 1);
        // The mark left by the double-click has been used up by the third call, so the view is
        // ready for the click that follows.
        QCOMPARE(m_window->clicks().skipNextDateClick(), uint8_t(0));
        QVERIFY(m_window->MonthView1()->isEnabled());
        QVERIFY(m_messages->texts().isEmpty());
        // The next click is handled again.
        m_window->dayClick(kEmptyDay);
        QCOMPARE(m_window->MonthView1()->toolTip(), QStringLiteral("開催なし"));
    }

    // No callback for the list is set here, so the command leaves its result in the globals: the
    // kind, the SQL text and the recordset.
    void withoutARaceListTheGlobalsTakeTheDay() {
        m_window->findChild<QRadioButton*>(QStringLiteral("DEME"))->setChecked(false);
        m_window->dayClick(kPlainDay);
        // Chosen after the day click: the command reads the options when it runs.
        m_window->findChild<QRadioButton*>(QStringLiteral("SEISEKI"))->setChecked(true);
        m_window->listCommand();
        QCOMPARE(int(core::RaceListKind), 2);
        // The day appears as "?" in the text, so it is passed to the database as a parameter and
        // not written into the SQL.
        QVERIFY(core::SqlText.contains(QStringLiteral("出馬表.日付 = ?")));
        QVERIFY(core::RaceListRecordset);
        QCOMPARE(core::RaceListRecordset->recordCount(), 1);
        // Race number 2 occurs on the 27th only, so this value shows that the list is the clicked
        // day's.
        QCOMPARE(core::RaceListRecordset->value(QStringLiteral("レースＮＯ")).toInt(), 2);
    }

    void aDayWithoutRacesRefusesTheListAndThePopup() {
        m_window->dayClick(kEmptyDay);
        m_window->rightPress(QPoint(10, 10));
        // The whole list of messages is compared, so this also shows that the day click before it
        // raised none of its own.
        QCOMPARE(m_messages->texts(),
                 QStringList{QStringLiteral("指定した日付に開催競馬場は存在しません")});
        m_window->listCommand();
        QCOMPARE(m_messages->texts().last(), QStringLiteral("対象データはありません"));
        QCOMPARE(int(m_window->clicks().selectedDayHasRaces), 0);
        // init() released this recordset, so it is still empty only if the refused command stopped
        // before opening a list.
        QVERIFY(!core::RaceListRecordset);
    }

private:
    std::unique_ptr<test::OpenedContext> m_context;
    std::unique_ptr<ui::ScriptedMessages> m_messages;
    std::unique_ptr<CARENDER> m_window;
};

// The class is declared in a .cpp file, so the .moc file generated from it has to be included
// after the class for its slots to be found.
QTEST_MAIN(CalendarWindowTest)
#include "calendar_window_test.moc"
