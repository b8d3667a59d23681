// The results window's 前/次: enabled by the race list's row when the list opened it, hidden
// otherwise, disabled once the list is released.
#include "core_data.h"

#include "core/screens/list_cursor.h"
#include "core/screens/windows/child_menus.h"
#include "core/state/state.h"
#include "platform/db/snapshot.h"
#include "platform/grid/cell_grid_view.h"
#include "platform/ui/scripted_messages.h"
#include "screens/results/windows/SEISEKI.h"

#include <QAction>
#include <QPushButton>
#include <QtTest>

using namespace ta;
using screens::results::windows::SEISEKI;

class SeisekiWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_context = std::make_unique<test::OpenedContext>();
        test::AddRow(core::VenueTable, {{"競馬場コード", 6}, {"競馬場", QStringLiteral("中山")}});
        auto rows = std::make_shared<db::Snapshot>();
        rows->open(*core::RaceDb,
                   QStringLiteral("SELECT 20240106 AS 日付, '中山' AS 場名, 1 AS レースＮＯ "
                                  "UNION ALL SELECT 20240106, '中山', 2 "
                                  "UNION ALL SELECT 20240106, '中山', 3"));
        core::RaceListRecordset = std::make_shared<core::ListCursor>(rows);
        core::CurrentRaceDate = 20240106, core::CurrentVenueCode = 6, core::CurrentRaceNo = 1;
        core::CurrentHorseCode = 0;
    }
    void cleanup() {
        core::ReleaseListCursor(core::RaceListRecordset);
        m_context.reset();
    }

    void statesFollowTheListRow_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("previous");
        QTest::addColumn<bool>("next");
        QTest::newRow("first") << 0 << false << true;
        QTest::newRow("middle") << 1 << true << true;
        QTest::newRow("last") << 2 << true << false;
    }
    void statesFollowTheListRow() {
        QFETCH(int, row);
        QFETCH(bool, previous);
        QFETCH(bool, next);
        core::RaceListRecordset->setPosition(row);
        core::ResultsFromRaceList = 1;
        ui::ScriptedMessages messages;
        SEISEKI window(messages);
        QCOMPARE(window.MAE()->isEnabled(), previous);
        QCOMPARE(window.TUGI()->isEnabled(), next);
        QCOMPARE(window.menus().item(QStringLiteral("M_MAE"))->isEnabled(), previous);
        QCOMPARE(window.menus().item(QStringLiteral("M_TUGI"))->isEnabled(), next);
        QCOMPARE(core::RaceListRecordset->position(), row);
        core::ReleaseListCursor(core::RaceListRecordset);
        QVERIFY(!window.MAE()->isEnabled());
        QVERIFY(!window.TUGI()->isEnabled());
        window.stepNext();  // on a released list: nothing, no failure
        QCOMPARE(window.shownRace().raceNo, uint8_t(1));
    }

    void hiddenWhenAnotherWindowOpenedIt() {
        core::ResultsFromRaceList = 0;
        ui::ScriptedMessages messages;
        SEISEKI window(messages);
        window.show();
        QVERIFY(window.MAE()->isHidden());
        QVERIFY(window.TUGI()->isHidden());
        QVERIFY(!window.menus().item(QStringLiteral("M_MAE"))->isEnabled());
        QVERIFY(!window.menus().item(QStringLiteral("M_TUGI"))->isEnabled());
        window.hide();
    }

    // Each heading of the results grid reads whole at its column's width in the grid's font
    // (a cut "本紙" reads as the "本" beside it).
    void everyHeadingFitsItsColumn() {
        ui::ScriptedMessages messages;
        SEISEKI window(messages);
        auto* view = window.findChild<grid::CellGridView*>(QStringLiteral("MSFlexGrid1"));
        QVERIFY(view);
        const grid::CellGrid& g = view->grid();
        QCOMPARE(g.cols(), 29);
        const QFontMetrics metrics(view->font());
        for (int c = 0; c < g.cols(); ++c) {
            const QString heading = g.text(0, c);
            QVERIFY2(metrics.horizontalAdvance(heading) + 2 <= view->pixels(g.colWidth(c)),
                     qPrintable(QStringLiteral("column %1 %2").arg(c).arg(heading)));
        }
    }

private:
    std::unique_ptr<test::OpenedContext> m_context;
};

QTEST_MAIN(SeisekiWindowTest)
#include "seiseki_window_test.moc"
