// SYUTUBA2's lazy tabs offscreen on a small fixture database: each fills once, a rebuild
// clears the flags and refills the current one, and the commands follow the tab.
#include "card_fixture.h"
#include "core_data.h"

#include "core/context/context.h"
#include "core/screens/windows/child_menus.h"
#include "core/state/state.h"
#include "platform/chart/index_chart.h"
#include "platform/grid/cell_grid_view.h"
#include "platform/ui/scripted_messages.h"
#include "screens/racecard/windows/SYUTUBA2.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using namespace ta;
using namespace ta::screens::racecard;

// Qt Test runs init before and cleanup after each test slot, so a slot gets a fresh fixture and
// builds its own window on it. The private helper below is not a slot and is not run as a test.
class RaceCardTabsWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_fixture = std::make_unique<test::CardFixture>();
        m_fixture->horse(101, QStringLiteral("ダイワスカーレット"));
        m_fixture->horse(102, QStringLiteral("ウオッカ"));
        m_fixture->runner(1, 101, {.fieldSize = 2, .odds = 35});
        m_fixture->runner(2, 102, {.odds = 50});
        // The one earlier run in the fixture: its index 5800 is the 58.0 that the past-index and
        // chart tests look for. Horse 102 has none.
        m_fixture->earlier(101, {.date = 20240310,
                                 .venue = 6,
                                 .raceNo = 9,
                                 .horseNo = 4,
                                 .time = 2010,
                                 .index = 5800,
                                 .finish = 1});
        m_fixture->summary();
        m_fixture->raceField("出走頭数", 2);
        // These globals outlive a test, so they are set again each time, before the test
        // constructs its window.
        core::CurrentRaceDate = test::kCardRace.date;
        core::CurrentVenueCode = static_cast<uint8_t>(test::kCardRace.venue);
        core::CurrentRaceNo = static_cast<uint8_t>(test::kCardRace.raceNo);
        core::RaceCardCaller = nullptr;
        core::DetailView = 0;
        // The chart test switches this to 0; without the reset, the result of a later test would
        // depend on the order of the slots.
        core::ChartAllRunners = 1;
        training(1, 1, QStringLiteral("美浦"));
    }
    // The window is local to its test slot and already gone when the fixture is released here.
    void cleanup() { m_fixture.reset(); }

    void eachTabFillsOnceAndRefillsAfterARebuild() {
        ui::ScriptedMessages messages;
        SYUTUBA2 card(messages);
        QVERIFY(card.opened());
        // Opening the window must not fill this tab; the empty cell below confirms that the flag
        // tells the truth.
        QVERIFY(!card.lazyTabs().filled(kTrainingTab));
        QVERIFY(card.grid(7)->grid().text(1, 3).isEmpty());
        card.SSTAB1()->setCurrentIndex(kTrainingTab);
        QVERIFY(card.lazyTabs().filled(kTrainingTab));
        QCOMPARE(card.grid(7)->grid().text(1, 3), QStringLiteral("美浦"));

        // A second record: a later visit does not read the table again.
        training(1, 2, QStringLiteral("栗東"));
        // The tab has to be left first, because setting the current index again would signal no
        // change and prove nothing.
        card.SSTAB1()->setCurrentIndex(0);
        card.SSTAB1()->setCurrentIndex(kTrainingTab);
        // The second record is in the table by now, so seeing just the first place shows that the
        // visit did not read it again.
        QCOMPARE(card.grid(7)->grid().text(1, 3), QStringLiteral("美浦"));

        // 再表示 on the training tab: refilled at once, the other flags cleared.
        card.SSTAB1()->setCurrentIndex(kPastIndexTab);
        // Sets a second flag, so that the rebuild below has one to clear besides that of the
        // current tab.
        QVERIFY(card.lazyTabs().filled(kPastIndexTab));
        // The rebuild refills the tab that is current, so training must be in front before it is
        // called.
        card.SSTAB1()->setCurrentIndex(kTrainingTab);
        card.再表示();
        // Two records of one horse share a cell, one line per record.
        QCOMPARE(card.grid(7)->grid().text(1, 3), QStringLiteral("美浦\r\n栗東"));
        QVERIFY(card.lazyTabs().filled(kTrainingTab));
        QVERIFY(!card.lazyTabs().filled(kPastIndexTab));

        // 再表示 on a tab that is not lazy clears every flag.
        card.SSTAB1()->setCurrentIndex(0);
        // The previous rebuild left the training flag set. With tab 0 in front nothing is
        // refilled, so that flag must go as well.
        card.再表示();
        for (int tab : {kBuyingTab, kPastIndexTab, kTrainingTab, kJrdbTab})
            QVERIFY(!card.lazyTabs().filled(tab));
    }

    void pastIndexTabShowsItsFiltersAndIndices() {
        ui::ScriptedMessages messages;
        SYUTUBA2 card(messages);
        auto* tolerance = card.findChild<QLineEdit*>(QStringLiteral("KYORI_TYOU"));
        QVERIFY(tolerance);
        card.SSTAB1()->setCurrentIndex(kPastIndexTab);
        QVERIFY(!tolerance->isHidden());
        QVERIFY(card.item(QStringLiteral("M_SAI"))->isVisible());
        // Sorting is disabled while the past-index tab is in front and must come back on tab 1, as
        // checked below.
        QVERIFY(!card.item(QStringLiteral("M_SORT_A"))->isEnabled());
        // Row 1 is the first runner and column 3 the latest run; 5800 shows as 58.0 in wide form.
        QCOMPARE(card.grid(6)->grid().text(1, 3), QStringLiteral("　５８．０"));
        card.SSTAB1()->setCurrentIndex(1);
        QVERIFY(tolerance->isHidden());
        QVERIFY(card.item(QStringLiteral("M_SORT_A"))->isEnabled());
        // The chart tab swaps the commands: its own appears and that of the past-index tab goes.
        card.SSTAB1()->setCurrentIndex(kChartTab);
        QVERIFY(card.item(QStringLiteral("M_GRAF_K"))->isVisible());
        QVERIFY(!card.item(QStringLiteral("M_SAI"))->isVisible());
    }

    void chartHasASeriesPerRunnerAndSwitches() {
        ui::ScriptedMessages messages;
        SYUTUBA2 card(messages);
        auto* chart = card.findChild<chart::IndexChart*>(QStringLiteral("MSChart1"));
        QVERIFY(chart);
        // Both runners get a series, although horse 102 has no earlier run to plot.
        QCOMPARE(static_cast<int>(chart->data().series.size()), 2);
        // Slot 9 is the latest run, in index points and not hundredths.
        QCOMPARE(chart->data().series[0].values[9], std::optional<double>(58.0));
        QCOMPARE(card.chartTips().value(0),
                 QStringLiteral(" 1 ") + card.card().runners[0].horseName);
        card.SSTAB1()->setCurrentIndex(kTrainingTab);
        card.findChild<QPushButton*>(QStringLiteral("CMD_GRAF"))->click();
        // The click turns the shared flag from 1 to 0 and the chart drops to one series. The
        // caption then offers the opposite, showing all graphs. The braces give the expected value
        // the flag's type, as QCOMPARE wants both sides alike.
        QCOMPARE(core::ChartAllRunners, uint8_t{0});
        QCOMPARE(static_cast<int>(chart->data().series.size()), 1);
        QCOMPARE(card.findChild<QPushButton*>(QStringLiteral("CMD_GRAF"))->text(),
                 QStringLiteral("全てのｸﾞﾗﾌを表示"));
    }

private:
    // Adds one training row under the fixture race's date, venue and race number. A second row for
    // the same horse takes another 調教番号, as the rebuild test does with 1 and 2.
    void training(int horseNo, int number, const QString& place) {
        test::AddRow(core::TrainingStateTable, {{"年月日", test::kCardRace.date},
                                                {"場コード", test::kCardRace.venue},
                                                {"レースNO", test::kCardRace.raceNo},
                                                {"馬番", horseNo},
                                                {"調教番号", number},
                                                {"場所", place}});
    }

    std::unique_ptr<test::CardFixture> m_fixture;
};

// Supplies main with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(RaceCardTabsWindowTest)
#include "racecard_tabs_window_test.moc"
