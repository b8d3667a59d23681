// The results window's 前/次: enabled by the race list's row when the list opened it, hidden
// otherwise, disabled once the list is released, ending with the window in front; its
// pop-ups on grids without a runner row; its layout maximised below the least size.
#include "child_area.h"
#include "core_data.h"

#include "core/lookup/marks.h"
#include "core/screens/list_cursor.h"
#include "core/screens/windows/child_menus.h"
#include "core/state/state.h"
#include "platform/db/snapshot.h"
#include "platform/grid/cell_grid_view.h"
#include "platform/ui/scripted_messages.h"
#include "screens/results/windows/SEISEKI.h"

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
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

    // 前/次 end with the window's frame in front of the child that was active, here after a step
    // to a race without results.
    void aStepBringsTheFrameToTheFront() {
        core::RaceListRecordset->setPosition(0);
        core::ResultsFromRaceList = 1;
        ui::ScriptedMessages messages;
        test::ChildArea area;
        auto* window = static_cast<SEISEKI*>(area.children().openNew(new SEISEKI(messages)));
        QWidget* search = area.openPlain(QStringLiteral("S_kensaku"));
        QCOMPARE(area.inFront(), search);
        window->TUGI()->click();
        QCOMPARE(messages.texts().last(), QStringLiteral("成績ﾃﾞｰﾀは入力されていません"));
        QCOMPARE(area.inFront(), window);
    }

    // A race without results has no runner row: a right press on either grid opens its pop-up
    // all the same, and its commands find no horse and do nothing.
    void aRightPressWithoutARunnerRowOpensThePopup() {
        int opened = 0;
        screens::results::windows::ResultsWindowOpeners() = {
            [&opened] { ++opened; }, [&opened] { ++opened; }, [&opened] { ++opened; }};
        ui::ScriptedMessages messages;
        SEISEKI window(messages);
        window.resize(1000, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const struct {
            int tab;
            grid::CellGridView* grid;
            const char* popup;
        } cases[] = {{0, window.MSFlexGrid1(), "SUB_MAIN"}, {1, window.MSFlexGrid3(), "SUB_FUKA"}};
        for (const auto& c : cases) {
            window.findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(c.tab);
            QString seen;
            QTimer::singleShot(0, [&seen] {
                if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                    seen = popup->objectName();
                    popup->close();
                }
            });
            QTest::mousePress(c.grid->viewport(), Qt::RightButton, {}, QPoint(10, 10));
            QCOMPARE(seen, QString::fromLatin1(c.popup));
        }
        for (const char* item : {"M_KYOUSOUUMA", "M_KISYU", "M_CYOUKYOU", "M_A", "M_fuka", "M_B2"})
            window.menus().item(QString::fromLatin1(item))->trigger();
        QCOMPARE(opened, 0);
        QCOMPARE(core::MarkRankFromHorseCode(0), QString());
        window.hide();
        screens::results::windows::ResultsWindowOpeners() = {};
    }

    // Maximised in an area smaller than the least size, the window keeps the layout it had.
    void aSmallMaximisedWindowKeepsItsLayout() {
        ui::ScriptedMessages messages;
        test::ChildArea area;
        QWidget* window = area.children().openNew(new SEISEKI(messages));
        auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        frame->resize(1000, 700);
        QCoreApplication::processEvents();
        const auto layout = [window] {
            QList<QRect> boxes;
            for (const char* name : {"SSTab1", "MSFlexGrid1", "MSFlexGrid2", "CMD_CLOSE"})
                boxes << window->findChild<QWidget*>(QString::fromLatin1(name))->geometry();
            return boxes;
        };
        const QList<QRect> before = layout();
        area.area().resize(400, 300);
        frame->showMaximized();
        QCoreApplication::processEvents();
        QCOMPARE(layout(), before);
    }

private:
    std::unique_ptr<test::OpenedContext> m_context;
};

QTEST_MAIN(SeisekiWindowTest)
#include "seiseki_window_test.moc"
