// The statistics screen's rules without a window: layouts, sort fields, the resize rule, the
// once-per-opening tab fills, and the commands' gates and hand-over globals.
#include "screens/statistics/stats_screen.h"
#include "core/context/context.h"
#include "core/screens/list_cursor.h"
#include "core/state/state.h"
#include "core_data.h"
#include "platform/db/snapshot.h"
#include "platform/ui/scripted_messages.h"

#include <gtest/gtest.h>

namespace {

using namespace ta;
using namespace ta::screens::statistics;

// Only source 0 lets the pedigree flag decide. Source 1 keeps the 35-column set and source 2 the
// 40-column set whatever the flag says, so {1, 1} still gives kind 1 while {0, 1} gives kind 2.
TEST(StatsScreenLayout, FollowsTheSourceAndTheSearchsColumnSet) {
    struct Case {
        uint8_t source, hasPedigree, kind, grid;
        // The hidden columns sit directly after the last sortable one and end the set: 31 is
        // sortable, 32 to 34 are hidden, and 34 + 1 gives 35 columns. The wider set has the same
        // shape, shifted by five.
        std::vector<int> hidden;
        int lastSortable, columns;
    };
    const Case cases[] = {
        {0, 0, 1, 2, {32, 33, 34}, 31, 35},  {0, 1, 2, 12, {37, 38, 39}, 36, 40},
        {1, 0, 1, 2, {32, 33, 34}, 31, 35},  {1, 1, 1, 2, {32, 33, 34}, 31, 35},
        {2, 0, 2, 12, {37, 38, 39}, 36, 40}, {2, 1, 2, 12, {37, 38, 39}, 36, 40},
    };
    for (const Case& c : cases) {
        // The casts make the trace print numbers; a uint8_t would be streamed as a character.
        SCOPED_TRACE(testing::Message() << int(c.source) << "/" << int(c.hasPedigree));
        const ResultLayout l = ChooseResultLayout({c.source, c.hasPedigree, {}, {}});
        EXPECT_EQ(l.kind, c.kind);
        EXPECT_EQ(l.gridNumber, c.grid);
        EXPECT_EQ(l.hiddenColumns, c.hidden);
        EXPECT_EQ(l.lastSortable, c.lastSortable);
        EXPECT_EQ(l.columnCount, c.columns);
    }
}

TEST(StatsScreenLayout, TheOpeningIsACopyOfTheHandOver) {
    core::StatsSource = 0, core::StatsHasPedigree = 1;
    core::StatsCondition = QStringLiteral("出馬表.場コード < 11 ");
    const StatsOpening opening = TakeStatsHandOver();
    // The globals change after the hand-over is taken. An opening that still read them would
    // report flag 0 and an empty condition, and the layout below would come out as kind 1.
    core::StatsHasPedigree = 0, core::StatsCondition.clear();
    EXPECT_EQ(opening.hasPedigree, 1);
    EXPECT_EQ(opening.condition, QStringLiteral("出馬表.場コード < 11 "));
    EXPECT_EQ(ChooseResultLayout(opening).kind, 2);
}

// One column index can mean different fields in the two column sets. Column 20 is 騎手名 in the
// narrow set but 性別 in the wide one, where 騎手名 stands at 25. Column 5 also depends on the source:
// the narrow set of source 0 spells the grade field differently from source 1.
TEST(StatsScreenSort, UsesTheFieldOfTheColumnSetShown) {
    struct Case {
        int column;
        uint8_t pedigree, source;
        // No value means that the column cannot be sorted: the first hidden column of each set (32
        // and 37) and the index -1, which is no column.
        std::optional<QString> field;
    };
    const Case cases[] = {
        {0, 0, 0, QStringLiteral("場名")},
        {2, 0, 1, QStringLiteral("レースＮＯ")},
        {5, 0, 0, QStringLiteral("ｸﾞﾚｰﾄﾞ")},
        {5, 0, 1, QStringLiteral("ｸﾞﾚｰﾄ")},
        {5, 1, 2, QStringLiteral("ｸﾞﾚｰﾄ")},
        {17, 0, 0, QStringLiteral("枠番")},
        {20, 0, 1, QStringLiteral("騎手名")},
        {20, 1, 2, QStringLiteral("性別")},
        {25, 1, 0, QStringLiteral("騎手名")},
        {31, 0, 0, QStringLiteral("指数")},
        {32, 0, 0, std::nullopt},
        {36, 1, 0, QStringLiteral("指数")},
        {37, 1, 2, std::nullopt},
        {-1, 0, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(StatsSortField(c.column, c.pedigree, c.source), c.field);
    }
}

// Only a normal window is raised to the minimum of 7000 by 5000. A minimised or maximised window
// keeps its size. The maximised 6000 by 8000 window is not placed although it is tall enough, so
// too small a width alone stops the placing.
TEST(StatsScreenResize, RaisesANormalWindowAndPlacesItsParts) {
    struct Case {
        QSize window;
        WindowState state;
        QSize result;
        bool placed;
    };
    const Case cases[] = {
        {{6000, 4000}, WindowState::Normal, {7000, 5000}, true},
        {{10230, 6285}, WindowState::Normal, {10230, 6285}, true},
        {{6000, 4000}, WindowState::Minimised, {6000, 4000}, false},
        {{6000, 8000}, WindowState::Maximised, {6000, 8000}, false},
        {{9000, 7000}, WindowState::Maximised, {9000, 7000}, true},
    };
    for (const Case& c : cases) {
        const StatsScreenGeometry g = StatsScreenLayout(c.window, c.state);
        EXPECT_EQ(g.window, c.result);
        EXPECT_EQ(g.placed, c.placed);
    }
    // The parts are measured from the raised size, not from the 6000 by 4000 passed in: the tabs
    // are 7000 - 150 = 6850 wide, and the buttons start at 5000 - 850 = 4150.
    const StatsScreenGeometry g = StatsScreenLayout({6000, 4000}, WindowState::Normal);
    EXPECT_EQ(g.tabs, QSize(6850, 3950));
    EXPECT_EQ(g.grids, QSize(6650, 3450));
    EXPECT_EQ(g.buttonTop, 4150);
    EXPECT_EQ(g.buttonLeft, 5000);
    EXPECT_EQ(g.labelTop, 4150);
}

TEST(StatsScreenTabs, FillEachTableOncePerOpening) {
    EXPECT_EQ(StatsTabs()[0].caption, QStringLiteral("結果"));
    EXPECT_EQ(StatsTabs()[14].caption, QStringLiteral("調教師"));
    EXPECT_EQ(QString::fromLatin1(StatsTabs()[2].gridControl), QStringLiteral("MSFlexGrid13"));
    StatsTabFills fills;
    std::vector<int> filled;
    fills.setFill([&](int tab) { filled.push_back(tab); });
    // Tab 0 never reaches the fill callback, and the second choices of 1 and 3 are skipped, so
    // seven selections leave three fills.
    for (int tab : {0, 1, 3, 1, 3, 0, 14}) fills.select(tab);
    EXPECT_EQ(filled, (std::vector<int>{1, 3, 14}));
    EXPECT_TRUE(fills.filled(3));
    // A reset forgets which tabs are filled but keeps the callback, so choosing tab 3 again adds a
    // fourth entry.
    fills.reset();  // closing
    fills.select(3);
    EXPECT_EQ(filled, (std::vector<int>{1, 3, 14, 3}));
}

// Runs the five commands against a one-row list and scripted gates, so that a case can choose each
// gate's answer without race data behind it.
class StatsCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The context member is constructed before SetUp runs, so it is already open here. The
        // connection string has to be built before it can be opened on the next line.
        core::BuildAdoConnectionString();
        m_connection = core::AdoConnectionString.open();
    }
    // Builds the row from constants and bound values and reads no table. The one person code fills
    // both the jockey and the trainer column, so a case needs a single number for either command.
    std::shared_ptr<core::ListCursor> Row(const char* venue, int jockey) {
        auto rows = std::make_shared<db::Snapshot>();
        rows->open(*m_connection,
                   QStringLiteral("SELECT ? AS 場名, 20240106 AS 日付, 7 AS レースＮＯ, "
                                  "1234 AS 馬コード, ? AS 騎手コード, ? AS 調教師コード"),
                   {QString::fromUtf8(venue), jockey, jockey});
        return std::make_shared<core::ListCursor>(rows);
    }
    StatsGates Gates(bool results, bool analysed) {
        StatsGates g;
        // The lambdas are returned inside the gates and outlive this call, so they must capture
        // the two flags by value.
        g.hasResults = [=](int32_t, int, int) { return results; };
        g.analysed = [=](int32_t, int, int) { return analysed; };
        // Any venue other than these two gets code 0.
        g.venueCode = [](const QString& n) {
            return n == QStringLiteral("東京") ? 5 : n == QStringLiteral("大井") ? 44 : 0;
        };
        return g;
    }

    // Members are destroyed in reverse order, so the connection handle goes before the context it
    // was opened under.
    test::OpenedContext m_context;
    std::shared_ptr<db::Database> m_connection;
};

TEST_F(StatsCommandsTest, GatesAndHandOver) {
    enum Command { Results, RaceCard, Horse, Jockey, Trainer };
    struct Case {
        Command command;
        const char* venue;
        int person;
        bool results, analysed, rows;
        QString message;  // "" none; "beep" a beep
        bool opens;
    };
    const QString noResults = QStringLiteral("成績ﾃﾞｰﾀは入力されていません");
    // Results ignores the analysed gate, as the 大井 row shows, and answers a released list with its
    // message, where the race card and jockey commands beep. The race card refuses venue 44 even
    // when the race is analysed. A person code of 0 is refused with a message.
    const Case cases[] = {
        {Results, "東京", 3, true, true, true, {}, true},
        {Results, "東京", 3, false, true, true, noResults, false},
        {Results, "大井", 3, true, false, true, {}, true},
        {Results, "東京", 3, true, true, false, noResults, false},
        {RaceCard, "東京", 3, true, true, true, {}, true},
        {RaceCard, "大井", 3, true, true, true, QStringLiteral("地方競馬は表示できません"), false},
        {RaceCard, "東京", 3, true, false, true,
         QStringLiteral("このデータは解析処理を行っていない為、表示できません"), false},
        {RaceCard, "東京", 3, true, true, false, QStringLiteral("beep"), false},
        {Horse, "東京", 3, false, false, true, {}, true},
        {Jockey, "東京", 3, false, false, true, {}, true},
        {Jockey, "東京", 0, false, false, true, QStringLiteral("？？の画面は開けません"), false},
        {Jockey, "東京", 3, false, false, false, QStringLiteral("beep"), false},
        {Trainer, "東京", 11, false, false, true, {}, true},
        {Trainer, "東京", 0, false, false, true, QStringLiteral("？？の画面は開けません"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.command) << " " << c.venue << " " << c.person);
        auto rows = Row(c.venue, c.person);
        // The cursor object stays alive and only its rows go, so the command receives a valid
        // pointer to an empty list.
        if (!c.rows) rows->release();
        // These globals outlive a case. Each starts at a value its command must change, such as 1
        // for ResultsFromRaceList, which has to become 0, so a value left by an earlier case
        // cannot satisfy the checks.
        core::CurrentRaceDate = 0, core::CurrentVenueCode = 0, core::CurrentRaceNo = 0;
        core::CurrentHorseCode = 0, core::ResultsFromRaceList = 1, core::PersonStatsPeriod = 0;
        core::CurrentJockeyCode = -1, core::CurrentTrainerCode = -1;
        int opened = 0;
        StatsOpeners openers;
        // All openers raise the same counter, so a count of 1 also shows that no second screen was
        // opened.
        for (auto* o : {&openers.results, &openers.raceCard, &openers.horse, &openers.jockey,
                        &openers.trainer})
            *o = [&opened] { ++opened; };
        ui::ScriptedMessages messages;
        QObject screen;
        const StatsGates gates = Gates(c.results, c.analysed);
        const StatsCommandContext context{rows.get(), &screen, openers, gates, messages};
        switch (c.command) {
            case Results:
                OpenResultsFromStats(context);
                break;
            case RaceCard:
                OpenRaceCardFromStats(context);
                break;
            case Horse:
                OpenHorseFromStats(context);
                break;
            case Jockey:
                OpenJockeyFromStats(context);
                break;
            case Trainer:
                OpenTrainerFromStats(context);
                break;
        }
        EXPECT_EQ(opened, c.opens ? 1 : 0);
        EXPECT_FALSE(messages.busy());
        if (c.message == QStringLiteral("beep")) {
            EXPECT_EQ(messages.beeps(), 1);
            EXPECT_TRUE(messages.texts().isEmpty());
        } else {
            EXPECT_EQ(messages.texts(),
                      c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        }
        // Progress displays must be closed on refusals too, so this runs before the refused cases
        // are skipped.
        for (const auto& p : messages.progresses()) EXPECT_TRUE(p->closed);
        if (!c.opens) continue;
        EXPECT_EQ(core::CurrentRaceDate, 20240106);
        switch (c.command) {
            case Results:
                // The venue is a char pointer, so it is turned into a string first; a plain
                // comparison would compare addresses.
                EXPECT_EQ(core::CurrentVenueCode, std::string(c.venue) == "東京" ? 5 : 44);
                EXPECT_EQ(core::CurrentRaceNo, 7);
                EXPECT_EQ(core::CurrentHorseCode, 1234);
                EXPECT_EQ(core::ResultsFromRaceList, 0);
                break;
            case RaceCard:
                // The caller is this case's own QObject, so it must be checked before the loop
                // body ends and destroys it.
                EXPECT_EQ(core::RaceCardCaller.data(), &screen);
                EXPECT_EQ(core::CurrentVenueCode, 5);
                EXPECT_EQ(core::CurrentRaceNo, 7);
                break;
            case Horse:
                EXPECT_EQ(core::CurrentHorseCode, 1234);
                break;
            case Jockey:
                EXPECT_EQ(core::CurrentJockeyCode, c.person);
                EXPECT_EQ(core::PersonStatsPeriod, 3);
                break;
            case Trainer:
                EXPECT_EQ(core::CurrentTrainerCode, c.person);
                EXPECT_EQ(core::PersonStatsPeriod, 3);
                break;
        }
    }
}

}  // namespace
