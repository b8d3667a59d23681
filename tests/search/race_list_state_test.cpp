// The race list's shared state and commands without the window: the hand-over of a search's
// rows, re-opening the list's own statement in another order, the race of the current row,
// the gates before the race card and the results, the marked-horse check and the placement.

#include "search_db.h"

#include "core/lookup/marks.h"
#include "core/screens/list_cursor.h"
#include "core/state/state.h"
#include "screens/search/race_list.h"

namespace ta::screens::search {
namespace {

// Each test puts a search's rows into the shared state under core through HandOver, then works on
// that state alone: it reads, re-orders or moves core::RaceListRecordset and checks what the
// list's functions answer. The gates and the marked-horse check read rows that the tests add to
// the fixture database themselves. As the state outlives a test, TearDown empties it, and a test
// that needs a list must hand one over first.
class RaceListState : public SearchDb {
protected:
    // The cursor goes before the connection its rows came from. The text and bound values are
    // cleared too, so that the next test starts without a statement to re-open.
    void TearDown() override {
        core::ReleaseListCursor(core::RaceListRecordset);
        core::SearchConnection.reset();
        core::SqlText.clear();
        RaceListParams.clear();
    }
    // Takes a default RaceCriteria, lets the test change it, and passes it through the same build,
    // open and hand-over steps for each test. A failed ASSERT_TRUE leaves only this helper, not
    // the calling test.
    void HandOver(const std::function<void(RaceCriteria&)>& fill) {
        RaceCriteria c;
        fill(c);
        const RaceQueryResult r = BuildRaceQuery(c, SharedCursorCodes());
        // BuildRaceQuery answers with a variant, and std::get would throw on any alternative other
        // than a RaceListQuery.
        ASSERT_TRUE(std::holds_alternative<RaceListQuery>(r));
        HandOverRaceList(OpenRaceList(std::get<RaceListQuery>(r), Connect()));
    }
    QString Listed() { return Letters(*core::RaceListRecordset->rows()); }
    // Moves the list onto the race of the letter.
    void Select(const QString& letter) {
        const RaceRow race = Races().at(letter);
        core::ListCursor& list = *core::RaceListRecordset;
        // The first row with this date and race number wins. The racecourse is not compared, so a
        // letter can be selected only if no earlier row shares both values.
        for (list.moveFirst(); !list.eof(); list.moveNext())
            if (list.value(QStringLiteral("日付")).toInt() == race.date &&
                list.value(QStringLiteral("レースＮＯ")).toInt() == race.raceNo)
                return;
        FAIL() << "not listed: " << letter.toStdString();
    }
};

TEST_F(RaceListState, HandOverWritesTheListStateAndReleasesTheOldRows) {
    HandOver([](RaceCriteria& c) { c.centralOnly = false; });
    // This copy keeps the first cursor object alive after the second hand-over, so that it can
    // still be asked whether it was released.
    const std::shared_ptr<core::ListCursor> first = core::RaceListRecordset;
    EXPECT_EQ(Listed(), QStringLiteral("abcdefgh"));
    EXPECT_EQ(core::RaceListKind, 1);
    ASSERT_TRUE(core::SearchConnection);
    EXPECT_TRUE(core::SqlText.startsWith(QStringLiteral("SELECT ")));
    // The kept statement has no order of its own, which leaves a re-opening free to add a
    // different one.
    EXPECT_FALSE(core::SqlText.contains(QStringLiteral("ORDER BY")));

    HandOver([](RaceCriteria& c) {
        // The apostrophe would end a quoted SQL text early if the name were pasted into the
        // statement.
        c.raceName = QStringLiteral("O'Brien");
        c.layout = RaceListLayout::Payouts;
    });
    EXPECT_TRUE(first->isReleased());
    EXPECT_EQ(Listed(), QStringLiteral("e"));
    EXPECT_EQ(core::RaceListKind, 2);
    // The typed name is bound, never part of the list's text.
    EXPECT_FALSE(core::SqlText.contains(QStringLiteral("Brien")));
    EXPECT_EQ(RaceListParams.size(), 1);
}

TEST_F(RaceListState, ReopeningKeepsTheBoundValuesAndReplacesTheCursor) {
    HandOver([](RaceCriteria& c) {
        c.centralOnly = false;
        c.distance = {QStringLiteral("1200"), QStringLiteral("1800"), true};
    });
    EXPECT_EQ(Listed(), QStringLiteral("abef"));
    const std::shared_ptr<core::ListCursor> before = core::RaceListRecordset;
    // Moves off the first row, so that position 0 at the end can only come from the new cursor.
    before->moveLast();
    ASSERT_TRUE(ReopenRaceList(RaceListSortOrder(RaceListLayout::Details, 0, true)));
    EXPECT_TRUE(before->isReleased());
    EXPECT_NE(core::RaceListRecordset, before);
    EXPECT_EQ(Listed(), QStringLiteral("feab"));  // 門別, 阪神, then 中山 by date
    EXPECT_EQ(core::RaceListRecordset->position(), 0);
}

TEST_F(RaceListState, NothingReopensWithoutAList) {
    EXPECT_FALSE(ReopenRaceList(RaceListFirstOrder()));
    HandOver([](RaceCriteria&) {});
    // With the connection closed the re-opening fails, and the cursor held so far must stay the
    // current one.
    core::SearchConnection->close();
    const std::shared_ptr<core::ListCursor> held = core::RaceListRecordset;
    EXPECT_FALSE(ReopenRaceList(RaceListFirstOrder()));
    EXPECT_EQ(core::RaceListRecordset, held);
}

TEST_F(RaceListState, CurrentRowGivesTheRaceKeyByName) {
    HandOver([](RaceCriteria& c) {
        c.centralOnly = false;
        // This layout has other columns than the details, so the key must be found without relying
        // on the details' column positions.
        c.layout = RaceListLayout::Numbers;
    });
    Select(QStringLiteral("f"));
    const std::optional<ListedRace> race = CurrentListedRace(*core::RaceListRecordset);
    ASSERT_TRUE(race);
    EXPECT_EQ(race->date, 20011231);
    EXPECT_EQ(race->venue, 30);
    EXPECT_EQ(race->raceNo, 1);
    EXPECT_EQ(race->runners, 9);
    // One step past the last row there is no current race, and the answer is an empty optional.
    core::RaceListRecordset->moveLast();
    core::RaceListRecordset->moveNext();
    EXPECT_FALSE(CurrentListedRace(*core::RaceListRecordset));
}

TEST_F(RaceListState, GatesRefuseInTheirOrder) {
    // Local races: one analysed without payouts, one neither.
    RaceRow local = Races().at(QStringLiteral("f"));
    // Both added races are copies of f under new race numbers. The second keeps the emptied
    // payouts of the first and also loses its flag.
    local.raceNo = 2, local.win = 0, local.place = {};
    AddRace(local);
    local.raceNo = 3, local.flag = 0;
    AddRace(local);
    const QString analysis = QStringLiteral("このデータは解析処理を行っていない為、表示できません");
    const QString localRace = QStringLiteral("地方競馬は表示できません");
    const QString noResults = QStringLiteral("成績ﾃﾞｰﾀは入力されていません");
    // An empty card or results text means that the gate lets the race pass.
    struct Case {
        int32_t date;
        int venue, raceNo;
        QString card, results;
    };
    // The last row fixes the order of the card's checks: race 3 is both local and unanalysed, and
    // the analysis message wins.
    const Case cases[] = {
        {20000228, 6, 1, {}, noResults},        // a: analysed, no summary row yet
        {20020101, 5, 5, analysis, noResults},  // g: a race card only
        {20011231, 30, 2, localRace, {}},       // local without payouts passes the results
        {20011231, 30, 3, analysis, analysis},  // unanalysed local: the analysis message
    };
    for (const Case& c : cases) {
        ListedRace race;
        race.date = c.date, race.venue = c.venue, race.raceNo = c.raceNo;
        EXPECT_EQ(RaceCardRefusal(race), c.card) << c.date << " " << c.raceNo;
        EXPECT_EQ(ResultsRefusal(race), c.results) << c.date << " " << c.raceNo;
    }
}

TEST_F(RaceListState, MarkedRunnersInListAndHorseNumberOrder) {
    const auto runner = [](const RaceRow& race, int horseNo, int horse, const char* name) {
        test::AddRow(core::ResultTable, {{"日付", race.date},
                                         {"場コード", race.venue},
                                         {"レースＮＯ", race.raceNo},
                                         {"馬番", horseNo},
                                         {"馬コード", horse}});
        test::AddRow(core::HorseTable, {{"馬コード", horse}, {"馬名", QString::fromUtf8(name)}});
    };
    const RaceRow a = Races().at(QStringLiteral("a")), b = Races().at(QStringLiteral("b"));
    // The runners go in against the expected order, race b before a and number 7 before 2, so
    // insertion order cannot make the test pass.
    runner(b, 5, 2001, "ブルーム");
    runner(a, 7, 2002, "アルファ");
    runner(a, 2, 2003, "ベータ");
    runner(a, 3, 2004, "ガンマ");              // not marked
    runner(a, a.runners + 1, 2005, "デルタ");  // beyond the field
    core::SetHorseMark(2001, QStringLiteral("A"));
    core::SetHorseMark(2002, QStringLiteral("E"));
    core::SetHorseMark(2003, QStringLiteral("B"));
    core::SetHorseMark(2005, QStringLiteral("C"));
    HandOver([](RaceCriteria&) {});
    // Starts from the last row to show that the check covers the whole list from any position and
    // leaves the cursor on the first row.
    core::RaceListRecordset->moveLast();
    const QStringList lines = MarkedRunnerLines(*core::RaceListRecordset);
    EXPECT_EQ(lines,
              (QStringList{QStringLiteral("中山1Rベータ B"), QStringLiteral("中山1Rアルファ E"),
                           QStringLiteral("中山2Rブルーム A")}));
    EXPECT_EQ(core::RaceListRecordset->position(), 0);
    EXPECT_EQ(MarkedRunnersMessage(lines),
              lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n　が出走しています。"));
    EXPECT_EQ(MarkedRunnersMessage({}), QStringLiteral("マーク馬は出走していません"));
}

TEST(RaceListPlace, ControlsFollowTheWindowSize) {
    struct Case {
        int width, height;
        bool moves;
        TwipRect grid;
        int buttonsTop, heikin, close;
    };
    // The first three rows move the controls, and 7000 by 5000 is the smallest size that does: one
    // less in either direction moves nothing. At width 10200 the grid is 10200 - 150 = 10050 wide,
    // heikin stands at 10200 - 7000 = 3200 and close at 10200 - 2000 = 8200. At width 7000 heikin
    // reaches 0.
    const Case cases[] = {
        {10200, 5000, true, {0, 0, 10050, 4000}, 4150, 3200, 8200},
        {15000, 9000, true, {0, 0, 14850, 8000}, 8150, 8000, 13000},
        {7000, 5000, true, {0, 0, 6850, 4000}, 4150, 0, 5000},
        {6999, 9000, false, {}, 0, 0, 0},
        {9000, 4999, false, {}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const RaceListPlacement p = PlaceRaceList(c.width, c.height);
        EXPECT_EQ(p.moves, c.moves) << c.width << "x" << c.height;
        // Without a move the other values of the placement mean nothing here and are not compared.
        if (!c.moves) continue;
        EXPECT_EQ(p.grid, c.grid) << c.width;
        EXPECT_EQ(p.buttonsTop, c.buttonsTop);
        EXPECT_EQ(p.labelsTop, c.height - 800);
        EXPECT_EQ(p.heikinLeft, c.heikin);
        EXPECT_EQ(p.seisekiLeft, c.width - 5600);
        EXPECT_EQ(p.syutubaLeft, c.width - 3800);
        EXPECT_EQ(p.closeLeft, c.close);
    }
}

}  // namespace
}  // namespace ta::screens::search
