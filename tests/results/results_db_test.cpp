// The results window's storage on a data folder made from the schema: the memo stored
// untrimmed, deleted when blank and left alone when unchanged; 前/次 over a three-race list;
// the whole build of one race from its rows.
#include "core_data.h"
#include "reads_outside.h"

#include "core/screens/list_cursor.h"
#include "platform/db/snapshot.h"
#include "platform/ui/scripted_messages.h"
#include "screens/results/list_stepping.h"
#include "screens/results/race_memo.h"
#include "screens/results/results_screen.h"

#include <gtest/gtest.h>

namespace ta::screens::results {
namespace {

using test::AddRow;

// gtest builds a new fixture object for each test, so m_context is constructed anew each time and
// stands ready before SetUp adds its rows.
class ResultsDb : public testing::Test {
protected:
    // The race list names a venue by its text while a ShownRace holds its code, so these rows pair
    // 中山 with 6 and 大井 with 30, the codes the stepping test expects back.
    void SetUp() override {
        AddRow(core::VenueTable, {{"競馬場コード", 6}, {"競馬場", QStringLiteral("中山")}});
        AddRow(core::VenueTable, {{"競馬場コード", 30}, {"競馬場", QStringLiteral("大井")}});
    }
    // Counts the whole table, not one race's rows, so a result of 1 after two saves shows that the
    // second replaced the first instead of adding a row.
    int MemoRows() {
        return core::SystemDb->scalar(QStringLiteral("SELECT COUNT(*) FROM レース_コメント"))
            .toInt();
    }
    // The race list's rows: three races in list order, as the list's columns name them.
    std::unique_ptr<core::ListCursor> ThreeRaces() {
        // The list is a SELECT of constants, so it needs no rows in any table. In a UNION ALL the
        // column names come from the first SELECT, which is why only that one carries the aliases.
        auto rows = std::make_shared<db::Snapshot>();
        rows->open(*core::RaceDb,
                   QStringLiteral("SELECT 20240106 AS 日付, '中山' AS 場名, 1 AS レースＮＯ "
                                  "UNION ALL SELECT 20240106, '中山', 2 "
                                  "UNION ALL SELECT 20240107, '大井', 3"));
        return std::make_unique<core::ListCursor>(rows);
    }
    // Three runners of 20240106 中山 1R without its race-card row; the third did not finish.
    void AddThreeRunnerResults() {
        AddRow(core::AbnormalityTable, {{"異常区分コード", 0}, {"異常区分", QStringLiteral("　")}});
        // The margin code is text with a leading space. The result rows below must spell it the
        // same way, or the join to this table finds no match.
        AddRow(core::MarginTable,
               {{"着差コード", QStringLiteral(" 34")}, {"着差", QStringLiteral("３／４")}});
        AddRow(core::JockeyTable, {{"騎手コード", 1}, {"騎手名", QStringLiteral("騎手一")}});
        AddRow(core::TrainerTable, {{"調教師コード", 2}, {"調教師名", QStringLiteral("調教師二")}});
        // The finish is 3 - h for the first two horses and 0 for the third: horse 1 comes second,
        // horse 2 wins, horse 3 has no place. Grid order therefore differs from horse-number
        // order, and a mix-up of the two would show.
        for (int h = 1; h <= 3; ++h) {
            AddRow(core::HorseTable,
                   {{"馬コード", 100 + h}, {"馬名", QStringLiteral("ウマ%1").arg(h)}});
            AddRow(core::ResultTable, {{"日付", 20240106},
                                       {"場コード", 6},
                                       {"レースＮＯ", 1},
                                       {"馬番", h},
                                       {"枠番", h},
                                       {"馬コード", 100 + h},
                                       {"確定着順", h == 3 ? 0 : 3 - h},
                                       {"異常区分コード", 0},
                                       {"着差コード", QStringLiteral(" 34")},
                                       {"騎手コード", 1},
                                       {"調教師コード", 2},
                                       {"単勝オッズ", 45},
                                       {"タイム指数", 5467}});
        }
    }
    test::OpenedContext m_context;
};

TEST_F(ResultsDb, MemoIsStoredUntrimmedAndABlankMemoDeletesItsRow) {
    const ShownRace race{20240106, 6, 11};
    // The third argument is the text the window had loaded. No row exists yet, so it is empty
    // here, and the later calls pass what the previous save stored.
    EXPECT_EQ(SaveRaceMemo(race, QStringLiteral("  逃げ馬有利 "), QString()), MemoWrite::Stored);
    EXPECT_EQ(LoadRaceMemo(race), QStringLiteral("  逃げ馬有利 "));
    EXPECT_EQ(SaveRaceMemo(race, QStringLiteral("差し"), QStringLiteral("  逃げ馬有利 ")),
              MemoWrite::Stored);
    EXPECT_EQ(LoadRaceMemo(race), QStringLiteral("差し"));
    EXPECT_EQ(MemoRows(), 1);
    // The blank text mixes ordinary spaces with a full-width one, so both kinds have to count as
    // blank for the row to be deleted.
    EXPECT_EQ(SaveRaceMemo(race, QStringLiteral("  　 "), QStringLiteral("差し")),
              MemoWrite::Deleted);
    EXPECT_EQ(MemoRows(), 0);
    // Qt treats a null and an empty QString as equal, so this holds for either result.
    EXPECT_EQ(LoadRaceMemo(race), QString());
}

TEST_F(ResultsDb, AnOlderWindowClosedLaterDoesNotUndoANewerMemo) {
    const ShownRace race{20240106, 6, 11};
    const QString olderLoaded = LoadRaceMemo(race);  // opened first, nothing typed
    SaveRaceMemo(race, QStringLiteral("新しいメモ"), LoadRaceMemo(race));
    // The new text equals the text this window loaded, so nothing is written. Comparing with the
    // stored memo instead would see an empty text against 新しいメモ and delete the newer memo.
    EXPECT_EQ(SaveRaceMemo(race, olderLoaded, olderLoaded), MemoWrite::Unchanged);
    EXPECT_EQ(LoadRaceMemo(race), QStringLiteral("新しいメモ"));
}

TEST_F(ResultsDb, StepStatesOverAThreeRaceList) {
    auto list = ThreeRaces();
    struct Case {
        int position;
        StepStates states;
    };
    // Each pair reads previous, then next: row 0 has no previous race, row 1 has both neighbours,
    // row 2 has no next one.
    const Case cases[] = {{0, {false, true}}, {1, {true, true}}, {2, {true, false}}};
    for (const auto& c : cases) {
        list->setPosition(c.position);
        EXPECT_EQ(StepStatesOf(list.get()), c.states) << c.position;
    }
    // A released list and a null pointer both have to give the default states, so a caller need
    // not test for either beforehand.
    list->release();
    EXPECT_EQ(StepStatesOf(list.get()), StepStates{});
    EXPECT_EQ(StepStatesOf(nullptr), StepStates{});
}

TEST_F(ResultsDb, SteppingMovesToTheNeighbourOrBackWhenItHasNoResults) {
    auto list = ThreeRaces();
    list->setPosition(1);
    // The callback answers whether a race has results, which lets the test choose that answer
    // without adding any result rows.
    const auto all = [](const ShownRace&) { return true; };
    const auto none = [](const ShownRace&) { return false; };

    StepOutcome next = StepList(*list, StepDirection::Next, all);
    EXPECT_EQ(next.kind, StepOutcome::Kind::Moved);
    EXPECT_EQ(next.race, (ShownRace{20240107, 30, 3}));
    EXPECT_EQ(list->position(), 2);
    // The cursor already stands on the last row, so even a callback that accepts every race cannot
    // move it, and the position stays 2.
    EXPECT_EQ(StepList(*list, StepDirection::Next, all).kind, StepOutcome::Kind::Unavailable);
    EXPECT_EQ(list->position(), 2);

    // The outcome names the race that was refused, row 1, while the cursor is back on row 2. A
    // caller can thus report the race and keep showing the old one.
    StepOutcome refused = StepList(*list, StepDirection::Previous, none);
    EXPECT_EQ(refused.kind, StepOutcome::Kind::NoResults);
    EXPECT_EQ(refused.race, (ShownRace{20240106, 6, 2}));
    EXPECT_EQ(list->position(), 2);

    list->release();
    EXPECT_EQ(StepList(*list, StepDirection::Previous, all).kind, StepOutcome::Kind::Unavailable);
}

TEST_F(ResultsDb, BuildOfARaceWithoutItsCardRowListsItsFinishersAndShowsTheTitleMessage) {
    AddThreeRunnerResults();
    ui::ScriptedMessages messages;
    // 101 is the code of horse 1, the horse to be shown in red. It finished second, so the red
    // cell is expected in row 2.
    const ResultsScreen s = BuildResultsScreen({20240106, 6, 1}, 101, messages);
    EXPECT_FALSE(s.hasRaceCard);
    EXPECT_TRUE(messages.texts().contains(QStringLiteral("出馬表データがありません")));
    EXPECT_EQ(s.header.title, QString());
    EXPECT_EQ(s.header.laps, QString());
    // ASSERT stops the test here if rows are absent, before the cells of rows 1 and 2 are read.
    ASSERT_EQ(s.results.finisherRows, 2);
    EXPECT_EQ(s.results.grid.text(1, 9), "2");
    // The odds are stored in tenths: 45 is shown as 4.5.
    EXPECT_EQ(s.results.grid.text(1, 25), "4.5");
    EXPECT_EQ(s.results.grid.text(2, 10), QStringLiteral("ウマ1"));
    EXPECT_EQ(s.results.grid.cell(2, 0).fore, QColor(255, 0, 0));
    ASSERT_EQ(s.nonFinishers.size(), 1u);
    EXPECT_EQ(s.nonFinishers[0].horseNo.toInt(), 3);
}

// Each file's lock and snapshot taken once for the whole build.
TEST_F(ResultsDb, BuildReadsInOneSnapshot) {
    AddThreeRunnerResults();
    ui::ScriptedMessages messages;
    // Created after the rows are added and alive through the build, so the build's reads fall
    // within its watch.
    const test::ReadsOutsideSnapshot outside;
    BuildResultsScreen({20240106, 6, 1}, 101, messages);
    EXPECT_TRUE(outside.statements().isEmpty()) << outside.statements().join(u'\n').toStdString();
}

}  // namespace
}  // namespace ta::screens::results
