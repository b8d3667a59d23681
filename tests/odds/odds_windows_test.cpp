// The odds windows as the race card opens them: the card's race key handed over, a new
// window each time, the card's own scratched runners, UMAREN's stored placement, and the
// close commands.
#include "screens/racecard/odds/windows/UMAREN_WAKUREN.h"

#include "core/screens/windows/child_windows.h"
#include "core/state/state.h"
#include "core_data.h"
#include "platform/grid/cell_grid_view.h"
#include "platform/ui/child_measure.h"
#include "platform/ui/scripted_messages.h"
#include "pool_rows.h"

#include <QAction>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>

using namespace ta;
using namespace ta::screens::racecard;

// Opens the windows in a real MDI area over freshly opened tables. Qt Test runs init before and
// cleanup after each test function, and again for each data row, so a placement changed by one
// test does not reach the next.
class OddsWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_context = std::make_unique<test::OpenedContext>();
        test::AddRow(core::VenueTable, {{"競馬場コード", 6}, {"競馬場", QStringLiteral("中山")}});
        test::AddRow(
            core::ScreenSizeTable,
            {{"画面ID", 11}, {"ＴＯＰ", 300}, {"ＬＥＦＴ", 450}, {"縦", 5200}, {"横", 9000}});
        // The totals differ on purpose: 1 makes the quinella odds final, 0 leaves the bracket odds
        // interim, and the window titles show which.
        AddPool(core::Votes3Table, test::odds::QuinellaRow(1));
        AddPool(core::Votes1Table, test::odds::BracketRow(0));
        m_area = std::make_unique<QMdiArea>();
        m_area->resize(1400, 900);
        m_area->show();
        m_children = std::make_unique<core::ChildWindows>(*m_area);
    }
    void cleanup() {
        // The child windows object was built on the area, so it goes before it. The tables go
        // last, after the windows that were opened over them.
        m_children.reset();
        m_area.reset();
        m_context.reset();
    }

    void umarenTakesTheCardsKeyAndScratchedRunners() {
        // A date unlike the card's, so that the check below proves that opening the window
        // replaced it.
        core::CurrentRaceDate = 19990101;
        ScratchedFlags scratched{};
        scratched[2] = 1;
        QWidget* w = OpenUMAREN(*m_children, {20240106, 6, 11}, scratched, m_messages);
        QVERIFY(w);
        QCOMPARE(w->objectName(), QStringLiteral("UMAREN"));
        QCOMPARE(core::CurrentRaceDate, 20240106);
        QCOMPARE(int(core::CurrentVenueCode), 6);
        QCOMPARE(int(core::CurrentRaceNo), 11);
        QCOMPARE(w->windowTitle(), QStringLiteral("【確定】馬番連勝オッズ2024/01/06中山 11R"));
        // Pair a-b is at row b - a, column 2a - 1 of the grid, so 1-2 and 1-3 stand one above the
        // other in column 1.
        const grid::CellGrid& g = static_cast<UMAREN*>(w)->MSFlexGrid1()->grid();
        QVERIFY(g.text(1, 1).isEmpty());                 // 1-2: horse 2 scratched
        QCOMPARE(g.text(2, 1), QStringLiteral("12.1"));  // 1-3
        // A second opening makes a second window.
        QVERIFY(OpenUMAREN(*m_children, {20240106, 6, 11}, {}, m_messages) != w);
        QCOMPARE(m_area->subWindowList().size(), 2);
    }

    void umarenRestoresItsPlacementAndKeepsItsHeight() {
        QWidget* w = OpenUMAREN(*m_children, {20240106, 6, 11}, {}, m_messages);
        auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        QVERIFY(frame);
        // A pixel is 15 twips: 450 / 15 = 30 from the left and 300 / 15 = 20 from the top.
        QCOMPARE(frame->pos(), QPoint(30, 20));  // 450 and 300 twips
        // The rule's 5200 twips: the body below the menu bar and a child's frame around it.
        const auto* body = w->findChild<QWidget*>(QStringLiteral("body"));
        // 5200 twips less 405 for the menu bar and frame leave 4795, which is 319.7 pixels,
        // rounded to 320.
        QCOMPARE(body->height(), 320);  // 4795 twips
        // Only the height is changed, and the window must put its body back to the same 320
        // pixels.
        frame->resize(frame->width(), 600);
        QCOMPARE(body->height(), 320);
        QVERIFY(m_messages.texts().isEmpty());
    }

    // A stored placement comes back as stored, pulled inside the area; only a window without
    // one widens to its whole grid.
    void umarenWidensOnlyWithoutAStoredPlacement_data() {
        // Held as variants so that a row can carry a null, which is how a missing placement is
        // stored.
        QTest::addColumn<QVariant>("left");
        QTest::addColumn<QVariant>("width");
        QTest::addColumn<int>("ruleWidth");  // 0: the whole grid's, wider than the design
        QTest::newRow("stored") << QVariant(450) << QVariant(9000) << 9000;
        // 18000 twips are 1200 pixels and 9600 are 640, so the right edge would be at 1840 in an
        // area 1400 wide. The window must move left and keep its width.
        QTest::newRow("stored beyond the area") << QVariant(18000) << QVariant(9600) << 9600;
        QTest::newRow("none stored") << QVariant() << QVariant() << 0;
    }
    void umarenWidensOnlyWithoutAStoredPlacement() {
        QFETCH(QVariant, left);
        QFETCH(QVariant, width);
        QFETCH(int, ruleWidth);
        QVERIFY(core::ScreenSizeTable->seek({11}));
        core::ScreenSizeTable->edit();
        core::ScreenSizeTable->set(QStringLiteral("ＬＥＦＴ"), left);
        core::ScreenSizeTable->set(QStringLiteral("横"), width);
        // The top is cleared along with the left, so no half of a position stays behind. The
        // stored height is left as it was.
        if (left.isNull()) core::ScreenSizeTable->set(QStringLiteral("ＴＯＰ"), QVariant());
        // The row has to be written before the window opens, since the placement is read from the
        // table.
        core::ScreenSizeTable->update();
        QWidget* w = OpenUMAREN(*m_children, {20240106, 6, 11}, {}, m_messages);
        auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        const auto* body = w->findChild<QWidget*>(QStringLiteral("body"));
        const QSize rule = ui::RuleSize(*body);
        if (ruleWidth > 0) {
            QCOMPARE(rule.width(), ruleWidth);
        } else {
            // 9600 is the widest placement among the data rows, so a wider result cannot come from
            // one of them. The grid must then hold its columns without scrolling sideways.
            QVERIFY2(rule.width() > 9600, qPrintable(QString::number(rule.width())));
            const auto* grid = static_cast<UMAREN*>(w)->MSFlexGrid1();
            QVERIFY(grid->width() >= grid->horizontalHeader()->length());
        }
        // Holds for the window pulled back from beyond the edge as well as for the one that
        // widened.
        QVERIFY(m_area->viewport()->rect().contains(frame->geometry()));
        QVERIFY(m_messages.texts().isEmpty());
    }

    void wakurenShowsTheBracketTriangleAndCloses() {
        QWidget* w = OpenWAKUREN(*m_children, {20240106, 6, 11}, m_messages);
        QCOMPARE(w->objectName(), QStringLiteral("WAKUREN"));
        QCOMPARE(w->windowTitle(), QStringLiteral("【予想】枠番連勝オッズ2024/01/06中山 11R"));
        const grid::CellGrid& g = static_cast<WAKUREN*>(w)->MSFlexGrid1()->grid();
        // A bracket pairs with itself, so the first cell under the heading is 1-1; in the UMAREN
        // grid the same cell is 1-2.
        QCOMPARE(g.text(1, 1), QStringLiteral("10.7"));  // 1-1
        // The pointer turns null when the window is deleted. Deletion may come only after the
        // click returns, so QTRY_VERIFY keeps events running until it has happened.
        QPointer<QWidget> guard(w);
        w->findChild<QPushButton*>(QStringLiteral("CMD_CLOSE"))->click();
        QTRY_VERIFY(!guard);
    }

    void theSystemMenuClosesUmaren() {
        QPointer<QWidget> w = OpenUMAREN(*m_children, {20240106, 6, 11}, {}, m_messages);
        QAction* close = w->findChild<QAction*>(QStringLiteral("close"));
        QVERIFY(close);
        close->trigger();
        QTRY_VERIFY(!w);
    }

private:
    // Both pools are stored under the one race that the tests open: 6 January 2024, course 6, race
    // 11.
    static void AddPool(const std::unique_ptr<db::TableCursor>& cursor,
                        const test::odds::PoolFields& row) {
        cursor->addNew();
        cursor->set(QStringLiteral("日付"), 20240106);
        cursor->set(QStringLiteral("場コード"), 6);
        cursor->set(QStringLiteral("レースNO"), 11);
        for (auto it = row.values.begin(); it != row.values.end(); ++it)
            cursor->set(it.key(), it.value());
        cursor->update();
    }

    std::unique_ptr<test::OpenedContext> m_context;
    std::unique_ptr<QMdiArea> m_area;
    std::unique_ptr<core::ChildWindows> m_children;
    // Not renewed by init: the same object serves the whole run.
    ui::ScriptedMessages m_messages;
};

QTEST_MAIN(OddsWindowsTest)
#include "odds_windows_test.moc"
