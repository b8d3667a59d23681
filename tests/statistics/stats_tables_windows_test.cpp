// The statistics screen's tables offscreen: each built on the first choice of its tab only,
// rebuilt in a new opening, and the rates tab left unfilled when a race has gone.
#include "stats_fixture.h"

#include "core/context/context.h"
#include "core/screens/list_cursor.h"
#include "core/state/state.h"
#include "core_data.h"
#include "platform/db/snapshot.h"
#include "platform/grid/cell_grid_view.h"
#include "platform/ui/scripted_messages.h"
#include "screens/statistics/stats_query.h"
#include "screens/statistics/windows/kyousouumaseiseki_ITIRAN.h"

#include <QtTest>

namespace ta::screens::statistics {

// QtTest calls init() before and cleanup() after each test slot, so every test starts with a fresh
// fixture and an empty message list.
class StatsTablesWindowsTest : public QObject {
    Q_OBJECT

    void HandOver() {
        // The globals and the recordset must describe the same search: the condition has one
        // placeholder, its single parameter is 5, and the rows come from that same condition.
        core::StatsSource = 0;
        core::StatsHasPedigree = 0;
        core::StatsCondition = QStringLiteral("出馬表.場コード = ? ");
        core::StatsConditionParams = {5};
        auto rows = std::make_shared<db::Snapshot>();
        rows->open(
            *core::RaceDb,
            StatsSelect(false) + QStringLiteral(" WHERE ") + core::StatsCondition + kStatsOrder,
            core::StatsConditionParams);
        // The new rows are already read when the cursor of an earlier opening is released and
        // replaced.
        core::ReleaseListCursor(core::StatsRecordset);
        core::StatsRecordset = std::make_shared<core::ListCursor>(rows);
    }
    std::unique_ptr<kyousouumaseiseki_ITIRAN> Open() {
        HandOver();
        return std::make_unique<kyousouumaseiseki_ITIRAN>(*m_messages, StatsOpeners{},
                                                          StandardStatsGates());
    }
    // The count runs over the whole test, because both screens of a test write to the same message
    // object. An unchanged count therefore means that no new message came.
    qsizetype Missing() const {
        return m_messages->texts().count(QStringLiteral("出馬表データがありません"));
    }
    static QStringList Column(const grid::CellGrid& g, int col) {
        QStringList texts;
        for (int r = 0; r < g.rows(); ++r) texts << g.text(r, col);
        return texts;
    }

private slots:
    void init() {
        m_context = std::make_unique<test::OpenedContext>();
        test::WriteStatsFixture();
        m_messages = std::make_unique<ui::ScriptedMessages>();
    }
    void cleanup() {
        // The global cursor is released while the context is still open.
        core::ReleaseListCursor(core::StatsRecordset);
        m_context.reset();
    }

    void aTableIsBuiltOnItsFirstChoiceOnly() {
        auto screen = Open();
        QCOMPARE(screen->tableGrid(12)->grid().rows(), 2);  // not built before its choice
        screen->selectTab(12);
        // The grid is taken by value so that the state before the new run can be compared later.
        const grid::CellGrid first = screen->tableGrid(12)->grid();
        QCOMPARE(first.text(0, 0), QStringLiteral("馬番"));
        QVERIFY(screen->tabFills().filled(12));
        // A run added now: a query would see it.
        test::AddRow(core::ResultTable, {{"日付", 20240106},
                                         {"場コード", 5},
                                         {"レースＮＯ", 1},
                                         {"馬番", 17},
                                         {"枠番", 8},
                                         {"馬コード", 1000},
                                         {"騎手コード", 1},
                                         {"調教師コード", 10},
                                         {"脚質2", 1},
                                         {"異常区分コード", 0}});
        // Leaving the tab and coming back must not query again; a new query would bring in horse
        // 17 and make the columns differ.
        screen->selectTab(3);
        screen->selectTab(12);
        QCOMPARE(Column(screen->tableGrid(12)->grid(), 0), Column(first, 0));
        QCOMPARE(Column(screen->tableGrid(12)->grid(), 2), Column(first, 2));
        screen->close();
        // Closing clears the marks but does not destroy the object, so it can still be asked.
        QVERIFY(!screen->tabFills().filled(12));

        auto again = Open();
        again->selectTab(12);
        const grid::CellGrid second = again->tableGrid(12)->grid();
        // The new opening queries again and finds exactly one row more. Horse 17 has the highest
        // number, so it stands last.
        QCOMPARE(second.rows(), first.rows() + 1);
        QCOMPARE(second.text(second.rows() - 1, 0), QStringLiteral("17"));
        // No failed query: only the layout rows' notes.
        QCOMPARE(m_messages->texts().count(QStringLiteral("err")), m_messages->texts().size());
    }

    void ratesWaitForTheirRacesAndFillOnce() {
        auto screen = Open();
        QVERIFY(core::RaceCardTable->seek({20240106, 5, 2}));
        // The race is removed after the screen's rows were read, so the list still names a race
        // that the table no longer has.
        core::RaceCardTable->remove();
        screen->selectTab(1);
        QCOMPARE(Missing(), 1);
        // A failed fill must not mark the tab as filled; otherwise the second choice below would
        // skip it and the message count would stay at 1.
        QVERIFY(!screen->tabFills().filled(1));
        QCOMPARE(screen->tableGrid(1)->grid().rows(), 2);
        // Another tab is chosen in between so that tab 1 is chosen anew.
        screen->selectTab(0);
        screen->selectTab(1);
        QCOMPARE(Missing(), 2);

        auto fresh = Open();  // the list without the race
        fresh->selectTab(1);
        QCOMPARE(Missing(), 2);
        QVERIFY(fresh->tabFills().filled(1));
        const grid::CellGrid g = fresh->tableGrid(1)->grid();
        QCOMPARE(Column(g, 0),
                 (QStringList{QString(), QStringLiteral("単勝"), QStringLiteral("複勝"),
                              QStringLiteral("枠連"), QStringLiteral("馬連")}));
        // The fixture's races carry no payouts.
        QCOMPARE(Column(g, 1).mid(1), QStringList(4, QStringLiteral("0%")));
        // Filling the rates must leave the result list on its first row.
        QCOMPARE(fresh->resultGrid()->currentIndex().row(), 0);
    }

private:
    std::unique_ptr<test::OpenedContext> m_context;
    std::unique_ptr<ui::ScriptedMessages> m_messages;
};

}  // namespace ta::screens::statistics

// The class stands in a namespace, so the macro needs its full name. The .moc include after it is
// required because a Q_OBJECT class is defined in this source file itself.
QTEST_MAIN(ta::screens::statistics::StatsTablesWindowsTest)
#include "stats_tables_windows_test.moc"
