// The search command as the window runs it (questions, wait window, messages, focus) and
// the combo entries read from the code tables.

#include "search_db.h"

#include "platform/ui/scripted_messages.h"
#include "screens/search/search_combos.h"

namespace ta::screens::search {
namespace {

class SearchCommand : public SearchDb {
protected:
    // The wait window's two callbacks only write to m_log, which then shows whether and in which
    // order it was opened and closed. The connection is a real one to the fixture's database.
    RaceSearchOutcome Run(const std::function<void(RaceCriteria&)>& fill) {
        RaceCriteria c;
        fill(c);
        RaceSearchSteps steps{SharedCursorCodes(), [this] { return Connect(); },
                              [this] { m_log << "wait"; }, [this] { m_log << "close"; }};
        return RunRaceSearch(c, steps, m_messages);
    }
    ui::ScriptedMessages m_messages;
    QStringList m_log;
};

TEST_F(SearchCommand, NoCriteriaAsksAndOkListsEveryCentralRace) {
    // The question comes up inside Run, so its answer has to be queued first.
    m_messages.queueAnswer(ui::Answer::Ok);
    const RaceSearchOutcome out = Run([](auto&) {});
    ASSERT_TRUE(out.fill);
    EXPECT_EQ(m_messages.texts(), QStringList{"全件表示してよろしいですか？"});
    // Eight races less f, the one that is not central.
    EXPECT_EQ(out.fill->rows->recordCount(), 7);
    EXPECT_EQ(m_log, QStringList{"wait"});  // the list closes it
    EXPECT_EQ(m_messages.yields(), 1);
}

TEST_F(SearchCommand, NoCriteriaCancelledOpensNothing) {
    m_messages.queueAnswer(ui::Answer::Cancel);
    // Clearing centralOnly is not a criterion, so the question still appears; Cancel ends the
    // command before the wait window is shown.
    const RaceSearchOutcome out = Run([](auto& c) { c.centralOnly = false; });
    EXPECT_FALSE(out.fill);
    EXPECT_TRUE(m_log.isEmpty());
}

TEST_F(SearchCommand, NothingFoundSaysSoAndClosesTheWaitWindow) {
    // The earliest race is of 2000. With no list to close the wait window, the command has to
    // close it itself.
    const RaceSearchOutcome out = Run([](auto& c) { c.year = "1999"; });
    EXPECT_FALSE(out.fill);
    EXPECT_EQ(m_messages.texts(), QStringList{"対象データはありません"});
    EXPECT_EQ(m_log, (QStringList{"wait", "close"}));
}

TEST_F(SearchCommand, RefusedValueShowsItsMessageAndNamesTheFocus) {
    const RaceSearchOutcome out = Run([](auto& c) { c.raceNo = "13"; });
    EXPECT_FALSE(out.fill);
    EXPECT_EQ(out.focus, QStringLiteral("race"));
    EXPECT_EQ(m_messages.texts(), QStringList{"レースNOの入力が不正です"});
    // Values are checked before the wait window is shown, so a refusal leaves nothing to close.
    EXPECT_TRUE(m_log.isEmpty());
}

TEST_F(SearchCommand, FillCarriesTheStatementItsKindAndRows) {
    const RaceSearchOutcome out = Run([](auto& c) {
        c.layout = RaceListLayout::Payouts;
        c.raceName = "O'Brien";
    });
    ASSERT_TRUE(out.fill);
    EXPECT_EQ(out.fill->query.raceListKind(), 2);
    // Only the name is bound; the restriction to central racecourses is on as well but adds no
    // parameter.
    EXPECT_EQ(out.fill->query.params, QVariantList{QStringLiteral("O'Brien")});
    EXPECT_EQ(out.fill->rows->recordCount(), 1);
    EXPECT_TRUE(out.fill->connection->isReadOnly());
    // Re-sorting reopens the kept statement with its parameters.
    out.fill->rows->reopen(RaceListSortOrder(RaceListLayout::Payouts, 15, true));
    EXPECT_EQ(out.fill->rows->recordCount(), 1);
}

TEST_F(SearchCommand, UnreadableDatabaseIsReportedNotThrown) {
    RaceCriteria c;
    // A criterion avoids the question about listing everything, for which no answer is queued.
    c.raceNo = "1";
    // The connection step throws once the wait window is up. The command has to turn the db::Error
    // into a message carrying its text and still close the window, which would otherwise stay on
    // screen.
    RaceSearchSteps steps{SharedCursorCodes(),
                          []() -> std::shared_ptr<db::Database> { throw db::Error("cannot open"); },
                          [this] { m_log << "wait"; }, [this] { m_log << "close"; }};
    EXPECT_FALSE(RunRaceSearch(c, steps, m_messages).fill);
    EXPECT_EQ(m_messages.texts(), QStringList{"データベースの処理に失敗しました（cannot open）"});
    EXPECT_EQ(m_log, (QStringList{"wait", "close"}));
}

struct ComboCase {
    const char* name;
    // A function rather than a ready list: the cases are built before a fixture has filled the
    // code tables, so the reading must wait until the test body runs.
    std::function<ComboEntries()> read;
    QStringList names;
    // Index of the " " entry in names.
    int blank;
};
void PrintTo(const ComboCase& c, std::ostream* os) {
    *os << c.name;
}

class Combos : public SearchDb, public testing::WithParamInterface<ComboCase> {};

TEST_P(Combos, ListTheirCodeTable) {
    const ComboEntries e = GetParam().read();
    EXPECT_EQ(e.names, GetParam().names) << GetParam().name;
    EXPECT_EQ(e.blankIndex, GetParam().blank) << GetParam().name;
}

// Whatever blank row the code table has, each list is expected to show exactly one blank, at the
// front. Tests are named case0, case1 and so on in this order, so inserting a case renumbers the
// later ones; the readable name appears in failure messages.
INSTANTIATE_TEST_SUITE_P(
    Cases, Combos,
    testing::Values(
        ComboCase{
            "central venues",
            [] { return VenueEntries(true); },
            {" ", "札幌", "函館", "福島", "新潟", "東京", "中山", "中京", "京都", "阪神", "小倉"},
            0},
        ComboCase{"every venue",
                  [] { return VenueEntries(false); },
                  {" ", "札幌", "函館", "福島", "新潟", "東京", "中山", "中京", "京都", "阪神",
                   "小倉", "門別", "大井"},
                  0},
        ComboCase{"surfaces", [] { return TrackEntries(false); }, {" ", "芝", "ダート", "障害"}, 0},
        ComboCase{"tracks",
                  [] { return TrackEntries(true); },
                  {" ", "芝・直線", "芝・左", "芝・右", "ダート・左", "ダート・右", "ダート・直線",
                   "障害・芝"},
                  0},
        ComboCase{"grades keep their own blank",
                  [] { return ReadSearchCombos().grade; },
                  {" ", "Ｇ１", "Ｇ２", "Ｇ３", "特別"},
                  0},
        ComboCase{"race types skip their blank",
                  [] { return ReadSearchCombos().raceType; },
                  {" ", "２歳", "３歳", "３歳以上", "４歳以上"},
                  0},
        ComboCase{"conditions highest first, below 1000",
                  [] { return ReadSearchCombos().condition; },
                  {" ", "オープン", "未勝利", "新馬", "３勝クラス", "２勝クラス", "１勝クラス"},
                  0},
        ComboCase{"symbols without the null name",
                  [] { return ReadSearchCombos().symbol; },
                  {" ", "（混）", "（国際）"},
                  0},
        ComboCase{"weather", [] { return ReadSearchCombos().weather; }, {" ", "晴", "曇", "雨"}, 0},
        ComboCase{"going",
                  [] { return ReadSearchCombos().going; },
                  {" ", "良", "稍重", "重", "不良"},
                  0}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(SearchDb, ComboWithoutItsBlankRowGetsOne) {
    // Relies on the blank row being the first record; otherwise remove() would delete a real
    // weather and the names below would not match.
    core::WeatherTable->moveFirst();
    core::WeatherTable->remove();  // the blank row, code 0
    const ComboEntries e = ReadSearchCombos().weather;
    EXPECT_EQ(e.names, (QStringList{" ", "晴", "曇", "雨"}));
    EXPECT_EQ(e.blankIndex, 0);
}

}  // namespace
}  // namespace ta::screens::search
