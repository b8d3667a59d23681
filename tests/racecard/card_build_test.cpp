// The race card's build on a small fixture database: header, grid shapes, runner cells, past
// runs with their layoff markers, scratched and missing runners, and mark horses.
#include "card_fixture.h"

#include "core/context/context.h"
#include "core/convert/dates.h"
#include "core/lookup/marks.h"
#include "core/state/state.h"
#include "platform/ui/scripted_messages.h"
#include "reads_outside.h"
#include "screens/racecard/card_marks.h"
#include "screens/racecard/card_texts.h"
#include "screens/racecard/tabs/buying_list.h"

#include <gtest/gtest.h>

using namespace ta;
using namespace ta::screens::racecard;
using test::RaceRun;

namespace {

constexpr int32_t kStar = 101;     // a horse with two earlier runs, a layoff between them
constexpr int32_t kScratch = 102;  // scratched in this race
constexpr int32_t kNoHorse = 103;  // no row in 競走馬

// Each test gets a new fixture with the same race: four declared runners, of which number 1 is
// complete, number 2 scratched, number 3 without a horse row and number 4 without any row of its
// own.
class CardBuildTest : public ::testing::Test {
protected:
    void SetUp() override {
        f.horse(kStar, QStringLiteral("ダイワスカーレット"), 5, 7);
        f.horse(kScratch, QStringLiteral("1ストップ"));
        // The first argument chooses jockey (true) or trainer (false), and the number is the code
        // that the runner rows refer to. The last argument decides the colours checked in
        // RunnerCells: 1 gives the white jockey cell, 2 the grey trainer cell.
        f.person(true, 11, QStringLiteral("武豊"), 1);
        f.person(false, 21, QStringLiteral("松田国"), 2);
        // The field size is one more than the number of runner rows added here, which leaves horse
        // number 4 missing. Odds are stored in tenths, so 35 is read back as 3.5.
        f.runner(1, kStar,
                 {.fieldSize = 4,
                  .weight = 55.5,
                  .popularity = 2,
                  .odds = 35,
                  .jockey = 11,
                  .trainer = 21});
        f.runner(2, kScratch, {.popularity = 0, .abnormal = 1});
        // The jockey is shared with runner 1, so his name still shows in a row whose horse fields
        // are empty.
        f.runner(3, kNoHorse, {.popularity = 5, .jockey = 11});
        // 41 days back, then 100 more: a layoff marker before the second run.
        f.earlier(kStar, {.date = 20240310,
                          .venue = 6,
                          .raceNo = 9,
                          .horseNo = 4,
                          .distance = 2000,
                          .time = 2010,
                          .index = 5800,
                          .finish = 1,
                          .jockey = 11,
                          .recordIndex = 52});
        f.earlier(kStar, {.date = 20231201,
                          .venue = 9,
                          .raceNo = 3,
                          .horseNo = 7,
                          .time = 1350,
                          .index = 5100,
                          .finish = 2});
        // The scratched horse has a run of its own, so its empty cells come from the scratching
        // and not from a lack of history.
        f.earlier(kScratch,
                  {.date = 20240401, .raceNo = 2, .time = 1350, .index = 4000, .finish = 5});
        // Without the summary row the build refuses the race, as MissingRowsOpenNoCard shows with
        // another race.
        f.summary();
        f.raceField("発走時刻", 1545);
        f.raceField("出走頭数", 4);
    }

    // The messages of all builds in one test collect in the same object, so a check for an empty
    // list covers each build made before it.
    CardBuild build(CardSettings s = {}) { return BuildRaceCard(test::kCardRace, s, messages); }

    test::CardFixture f;
    ui::ScriptedMessages messages;
};

// The build and the buying list's reads each take every file's lock and snapshot once, the
// detailed view with its extra lookups too; the list, built after its inputs, reads nothing.
TEST_F(CardBuildTest, ReadsInOneSnapshot) {
    for (const bool detailed : {false, true}) {
        SCOPED_TRACE(detailed);
        CardSettings s;
        s.detailView = detailed;
        // The watcher is made before the build and anew in each pass, so the statements it reports
        // belong to this view alone.
        const test::ReadsOutsideSnapshot outside;
        const CardBuild card = build(s);
        ASSERT_TRUE(card.opened);
        // The inputs are loaded inside the watched span as well. The check that the list is shown
        // matters: a hidden list would read nothing and prove little.
        EXPECT_TRUE(BuildBuyingList(LoadBuyingInputs(card, MethodRanksOf(card)), messages).shown);
        EXPECT_TRUE(outside.statements().isEmpty())
            << outside.statements().join(u'\n').toStdString();
    }
}

// A list that stays hidden reads nothing for it: the fixture's race has its summary row.
TEST_F(CardBuildTest, AHiddenBuyingListReadsNothing) {
    CardBuild card = build();
    ASSERT_TRUE(card.opened);
    // The limit itself still shows the list; the first value above it hides it.
    for (const int share : {0, kMaxNoHistoryShare, kMaxNoHistoryShare + 1}) {
        SCOPED_TRACE(share);
        // The share is set on the finished card, so the database is the same for the three passes
        // and the skipped reads follow from this number.
        card.noHistoryShare = static_cast<uint8_t>(share);
        const BuyingInputs in = LoadBuyingInputs(card, MethodRanksOf(card));
        const bool hidden = share > kMaxNoHistoryShare;
        EXPECT_EQ(in.classes.has_value(), !hidden);
        EXPECT_EQ(bool(in.pattern), !hidden);
        // Inputs for a hidden list stay at their defaults, with a runner count of 0, no classes
        // and no pattern function. The build below must accept them in that state.
        EXPECT_EQ(in.runnerCount, hidden ? 0 : 4);
        EXPECT_EQ(BuildBuyingList(in, messages).shown, !hidden);
    }
}

TEST_F(CardBuildTest, HeaderAndShapes) {
    // The flags are global and outlive a test, so they are cleared before a build whose effect on
    // them matters.
    core::ScratchedRunners.fill(0);
    const CardBuild card = build();
    ASSERT_TRUE(card.opened);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(card.header.startTime, QStringLiteral("15:45"));
    EXPECT_FALSE(card.header.title.isEmpty());
    // The bare fixture holds none of the rows and fields that CommandsFollowTheRace adds, so these
    // commands stay off.
    EXPECT_FALSE(card.header.sameRaceStats);
    EXPECT_FALSE(card.header.results);
    EXPECT_FALSE(card.header.quinellaOdds);
    EXPECT_FALSE(card.header.jrdb);
    EXPECT_EQ(card.runnerCount, 4);
    // The build also writes the count to the shared state, so a later build replaces it.
    EXPECT_EQ(core::RunnerCount, 4);
    // Five rows are the heading and four runners. The main grid's 25 columns are 15 fixed ones and
    // ten past runs. The fourth entry is 0 by 0 because the build leaves that grid empty.
    const std::pair<int, int> shapes[] = {{5, 25}, {5, 18}, {5, 9}, {0, 0},
                                          {5, 3},  {5, 13}, {5, 13}};
    for (int g = 0; g < kCardGrids; ++g) {
        EXPECT_EQ(card.grids[g].rows(), shapes[g].first) << g;
        EXPECT_EQ(card.grids[g].cols(), shapes[g].second) << g;
    }
    const grid::CellGrid& main = card.grids[kMainGrid];
    // Past runs start at column 15 with the latest, so run n stands in column 14 + n and the tenth
    // in column 24.
    EXPECT_EQ(main.text(0, 15), QStringLiteral("　１走前成績"));
    EXPECT_EQ(main.text(0, 24), QStringLiteral("　１０走前成績"));
    EXPECT_EQ(main.text(0, 5), QStringLiteral("松"));
    EXPECT_EQ(main.colWidth(2), 1620);
    EXPECT_EQ(main.colWidth(15), 2150);
    EXPECT_EQ(card.grids[kNumbersGrid].text(0, 17), QStringLiteral("連ｼｪｱ"));
    EXPECT_EQ(card.grids[kSupplementGrid].text(0, 8), QStringLiteral("距離適性"));
    EXPECT_EQ(card.chartSeriesCount, 4);
    // The chart's rows run the other way from the grid's columns, with the oldest run first.
    EXPECT_EQ(card.chartRows.first(), QStringLiteral("10走前"));
}

TEST_F(CardBuildTest, SettingsChangeColumnsAndWidths) {
    CardSettings s;
    // Five past runs leave 15 + 5 = 20 columns, so the last column is 19 and holds the fifth run.
    s.tenPastRuns = false;
    s.detailView = true;
    s.chartAllRunners = false;
    const CardBuild card = build(s);
    const grid::CellGrid& main = card.grids[kMainGrid];
    EXPECT_EQ(main.cols(), 20);
    EXPECT_EQ(main.text(0, 19), QStringLiteral("　５走前成績"));
    EXPECT_EQ(main.colWidth(2), 2220);
    EXPECT_EQ(main.colWidth(19), 2350);
    EXPECT_EQ(main.rowHeight(1), 570);
    // The same race gives four series when all runners are charted.
    EXPECT_EQ(card.chartSeriesCount, 2);
    // The detailed name: pedigree line, symbol and name, dam line; born 2021, 3 in 2024.
    EXPECT_EQ(main.text(1, 2), QStringLiteral("ﾃﾞｨｰﾌﾟｲﾝﾊﾟｸﾄ 牡3\r\n(外)ダイワスカーレット\r\n"
                                              "ｳｲﾝﾄﾞｲﾝﾊｰﾍｱ ﾃﾞｨｰﾌﾟｲﾝﾊﾟｸﾄ"));
}

// Follows runner 1 through the grids. Grid rows count from 1 below the heading, while the runners
// array counts from 0, so row 1 and runners[0] are the same horse.
TEST_F(CardBuildTest, RunnerCells) {
    const CardBuild card = build();
    const grid::CellGrid& main = card.grids[kMainGrid];
    EXPECT_EQ(main.text(1, 0), QStringLiteral("1"));
    EXPECT_EQ(main.text(1, 1), QStringLiteral("1"));
    EXPECT_EQ(main.text(1, 2), QStringLiteral("ダイワスカーレット"));
    EXPECT_EQ(main.text(1, 11), QStringLiteral("武豊"));
    EXPECT_EQ(main.cell(1, 11).back, kWhite);
    EXPECT_EQ(main.cell(1, 11).fore, kBlack);
    EXPECT_EQ(main.text(1, 13), QStringLiteral("55.5"));
    EXPECT_EQ(main.text(1, 14), QStringLiteral("松田国"));
    EXPECT_EQ(main.cell(1, 14).back, kGrey);  // the west
    EXPECT_EQ(main.cell(1, 14).fore, kWhite);
    EXPECT_EQ(card.grids[kNumbersGrid].text(1, 14), QStringLiteral("2"));
    const grid::CellGrid& sup = card.grids[kSupplementGrid];
    EXPECT_EQ(sup.text(1, 3), QStringLiteral("金子真人"));
    EXPECT_EQ(sup.text(1, 5), QStringLiteral("2021/03/05"));
    EXPECT_EQ(sup.text(1, 6), QStringLiteral("鹿毛"));
    // The name column is repeated on each runner grid and must agree with the main one, since the
    // user can open the horse from any of them.
    for (int g : kRunnerGrids) EXPECT_EQ(card.grids[g].text(1, 2), main.text(1, 2)) << g;
    EXPECT_EQ(card.runners[0].horseCode, kStar);
    EXPECT_EQ(card.runners[0].jockeyCode, 11);
    EXPECT_FLOAT_EQ(card.runners[0].winOdds, 3.5f);
}

TEST_F(CardBuildTest, PastRunsAndLayoffMarker) {
    const CardBuild card = build();
    const grid::CellGrid& main = card.grids[kMainGrid];
    // The latest run is 41 days back, which is too short for a marker, so it takes the first
    // past-run column itself.
    EXPECT_TRUE(main.text(1, 15).startsWith(QStringLiteral("中03/10 ")));
    // The cell shows the stored index of its column, rounded down to points.
    const QString index = QString::number(ShownIndex(card.pastRuns.indices[0][0]));
    EXPECT_TRUE(main.text(1, 15).endsWith(QStringLiteral("2000①") + index));
    EXPECT_EQ(main.cell(1, 15).back, kSimpleWinnerPink);
    // The marker takes a whole column: 100 days are shown as three months, and the earlier run
    // moves from column 16 to 17.
    EXPECT_EQ(main.text(1, 16), QStringLiteral(" 3ｹ月休養"));  // 100 days
    EXPECT_EQ(main.cell(1, 16).align, Qt::AlignCenter);
    EXPECT_TRUE(main.text(1, 17).startsWith(QStringLiteral("阪12/01")));
    EXPECT_EQ(main.cell(1, 17).back, kSecondYellow);
    const PastRunArrays& p = card.pastRuns;
    // The arrays are indexed by runner and then by column, counted from main column 15. They keep
    // the gap of the marker, so the second run is at index 2 and a clicked column needs no
    // correction.
    EXPECT_EQ(p.dates[0][0], 20240310);
    EXPECT_EQ(p.venueCodes[0][0], 6);
    EXPECT_EQ(p.raceNos[0][0], 9);
    EXPECT_EQ(p.horseNos[0][0], 4);
    EXPECT_EQ(p.distances[0][0], 2000);
    // The zero lets a click on the marker be told from a click on a run.
    EXPECT_EQ(p.dates[0][1], 0);  // the marker's column holds nothing
    EXPECT_EQ(p.dates[0][2], 20231201);
    EXPECT_EQ(p.horseNos[0][2], 7);
}

TEST_F(CardBuildTest, ServiceIndexFillsThePastRunIndices) {
    CardSettings s;
    s.useServiceIndex = true;
    const CardBuild card = build(s);
    // The fixture's record index of 52 is stored as 52 × 100 = 5200, the scale of the other
    // indices, and shown as 52 again. The stored 5800 of the same run is not used.
    EXPECT_EQ(card.pastRuns.indices[0][0], 5200.0f);
    EXPECT_TRUE(card.grids[kMainGrid].text(1, 15).endsWith(QStringLiteral("①52")));
}

TEST_F(CardBuildTest, ScratchedAndMissingRunners) {
    // Clears what earlier tests left, so the two flags read below come from this build.
    core::ScratchedRunners.fill(0);
    const CardBuild card = build();
    // Scratched: the abnormality name on all six grids, no runner or supplementary cells.
    for (int g : kRunnerGrids) EXPECT_EQ(card.grids[g].text(2, 2), QStringLiteral("取消")) << g;
    const grid::CellGrid& main = card.grids[kMainGrid];
    EXPECT_TRUE(main.text(2, 11).isEmpty());
    EXPECT_TRUE(main.text(2, 13).isEmpty());
    EXPECT_TRUE(card.grids[kSupplementGrid].text(2, 3).isEmpty());
    EXPECT_TRUE(card.runners[1].scratched);
    EXPECT_EQ(card.runners[1].winOdds, 0.0f);
    // These flags are indexed by horse number, so horse 2 is at [2], while the same horse is
    // runners[1] on the card.
    EXPECT_EQ(core::ScratchedRunners[2], 1);
    EXPECT_EQ(core::ScratchedRunners[1], 0);
    // A horse missing from 競走馬: empty horse fields, never the previous horse's.
    EXPECT_TRUE(main.text(3, 2).isEmpty());
    EXPECT_TRUE(card.grids[kSupplementGrid].text(3, 3).isEmpty());
    EXPECT_TRUE(card.grids[kSupplementGrid].text(3, 5).isEmpty());
    // The jockey comes from the race row and not from the horse row, so he is still shown.
    EXPECT_EQ(main.text(3, 11), QStringLiteral("武豊"));
    // No 競走成績 row for horse number 4: an empty row with its number.
    EXPECT_TRUE(card.runners[3].missing);
    EXPECT_EQ(main.text(4, 1), QStringLiteral("4"));
    EXPECT_TRUE(main.text(4, 2).isEmpty());
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(CardBuildTest, MissingRowsOpenNoCard) {
    // Each attempt has its own message object, so each list can be compared exactly with one text.
    ui::ScriptedMessages none;
    // No runner row exists for this day, so the build stops before it looks at a summary.
    EXPECT_FALSE(BuildRaceCard({20240421, 5, 11}, {}, none).opened);
    EXPECT_EQ(none.texts(), QStringList{QStringLiteral("出馬表データがありません")});
    test::RaceRun other{.date = 20240427, .venue = 5, .raceNo = 1};
    // This race has a runner row but no summary, which gets past the first check and fails at the
    // second with a different message.
    f.db().run(kStar, other);
    ui::ScriptedMessages noSummary;
    EXPECT_FALSE(BuildRaceCard({20240427, 5, 1}, {}, noSummary).opened);
    EXPECT_EQ(noSummary.texts(),
              QStringList{QStringLiteral("このデータは解析処理を行っていない為、表示できません")});
}

TEST_F(CardBuildTest, MoreThanTwentyFourRunners) {
    // The declared 26 exceeds what the card can hold. The build still opens, cuts the field to 24
    // and tells the user once, with the limit in the text.
    f.raceField("出走頭数", 26);
    const CardBuild card = build();
    ASSERT_TRUE(card.opened);
    EXPECT_EQ(card.runnerCount, 24);
    EXPECT_EQ(card.grids[kMainGrid].rows(), 25);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().contains(QStringLiteral("24")));
}

// Menu items 1 and 3 set the ranks B and D, and item 5 removes the mark. The steps build on each
// other, so their order matters.
TEST_F(CardBuildTest, MarkHorses) {
    const QDate first(2024, 4, 18), later(2024, 4, 19);
    EXPECT_FALSE(CheckedMarkItem(kStar));
    ApplyMarkItem(kStar, 1, first);  // B
    EXPECT_EQ(CheckedMarkItem(kStar), 1);
    // The table has to stand on the horse's row before its fields are read, so a failed seek ends
    // the test here.
    ASSERT_TRUE(core::MarkedHorseTable->seek({kStar}));
    EXPECT_EQ(core::DateFromDayCount(
                  core::MarkedHorseTable->value(QStringLiteral("マーク日付")).toDouble()),
              first);
    // Marks are read while the card is built, so each check after a change needs a new build.
    EXPECT_EQ(build().grids[kMainGrid].cell(1, 2).fore, kBlue);
    ApplyMarkItem(kStar, 3, later);  // D keeps the first day
    EXPECT_EQ(CheckedMarkItem(kStar), 3);
    ASSERT_TRUE(core::MarkedHorseTable->seek({kStar}));
    EXPECT_EQ(core::MarkedHorseTable->value(QStringLiteral("ランク")).toString(),
              QStringLiteral("D"));
    EXPECT_EQ(core::DateFromDayCount(
                  core::MarkedHorseTable->value(QStringLiteral("マーク日付")).toDouble()),
              first);
    CardSettings detail;
    detail.detailView = true;
    EXPECT_TRUE(build(detail).grids[kMainGrid].text(1, 2).startsWith(QStringLiteral("Dﾃﾞｨｰﾌﾟ")));
    ApplyMarkItem(kStar, 5, later);  // 解除
    EXPECT_FALSE(core::MarkedHorseTable->seek({kStar}));
    // An unmarked horse has no text colour set at all, which is different from being set to black.
    EXPECT_FALSE(build().grids[kMainGrid].cell(1, 2).fore);
    ApplyMarkItem(kStar, 5, later);  // 解除 of an unmarked horse changes nothing
    EXPECT_FALSE(core::MarkedHorseTable->seek({kStar}));
}

TEST_F(CardBuildTest, MemoMarkers) {
    // Checked before the rows are added, so the later "*" is known to come from them.
    EXPECT_EQ(HorseMemoMarker(kStar), QString());
    EXPECT_EQ(RaceMemoMarker(20240310, 6, 9), QString());
    test::AddRow(core::HorseCommentTable, {{"馬コード", kStar}});
    // A race memo is found by date, course and race number. These are the values of the star's
    // latest earlier run, so the marker appears on that past-run cell.
    test::AddRow(core::RaceCommentTable, {{"日付", 20240310}, {"場コード", 6}, {"レースＮＯ", 9}});
    EXPECT_EQ(HorseMemoMarker(kStar), QStringLiteral("*"));
    EXPECT_EQ(RaceMemoMarker(20240310, 6, 9), QStringLiteral("*"));
    CardSettings detail;
    detail.detailView = true;
    const CardBuild card = build(detail);
    EXPECT_TRUE(card.grids[kMainGrid].text(1, 2).startsWith(QStringLiteral("*ﾃﾞｨｰﾌﾟ")));
    EXPECT_TRUE(card.grids[kMainGrid].text(1, 15).startsWith(QStringLiteral("*中03/10")));
    // The simple view shows neither.
    EXPECT_FALSE(build().grids[kMainGrid].text(1, 15).startsWith(u'*'));
}

}  // namespace

namespace {

TEST_F(CardBuildTest, CommandsFollowTheRace) {
    // The vote row turns on the bracket odds alone; the quinella odds stay off below.
    test::AddRow(core::Votes1Table, {{"日付", test::kCardRace.date},
                                     {"場コード", test::kCardRace.venue},
                                     {"レースNO", test::kCardRace.raceNo}});
    test::AddRow(core::ExpertPaperTable, {{"日付", test::kCardRace.date},
                                          {"場コード", test::kCardRace.venue},
                                          {"レースNO", test::kCardRace.raceNo},
                                          {"馬番", 1}});
    f.raceField("競走名略称", QStringLiteral("桜花賞"));
    f.raceField("単勝1", 350);
    // Overwrites the 1545 from the set-up with Null, so the empty label cannot be left over from a
    // default time.
    f.raceField("発走時刻", QVariant());
    const CardBuild card = build();
    EXPECT_TRUE(card.header.bracketOdds);
    EXPECT_FALSE(card.header.quinellaOdds);
    EXPECT_TRUE(card.header.jrdb);
    EXPECT_TRUE(card.header.results);
    EXPECT_TRUE(card.header.sameRaceStats);
    EXPECT_EQ(card.raceShortName, QStringLiteral("桜花賞"));
    EXPECT_EQ(card.header.startTime, QString());  // Null empties the label
}

TEST_F(CardBuildTest, NamesWithoutPedigreeOrStartingWithADigit) {
    // Given without the extra arguments that the star has, so its pedigree names cannot be found.
    f.horse(104, QStringLiteral("7ツボシ"));  // 父馬コード 1: not imported yet
    // Takes the number that the set-up leaves free, so the horse appears in row 4 as runners[3].
    f.runner(4, 104, {});
    const CardBuild simple = build();
    // A name that begins with a digit gets a space after it in the simple view, while the runner
    // keeps the plain name for other uses.
    EXPECT_EQ(simple.grids[kMainGrid].text(4, 2), QStringLiteral("7ツボシ "));
    EXPECT_EQ(simple.runners[3].horseName, QStringLiteral("7ツボシ"));
    CardSettings detail;
    detail.detailView = true;
    // The detailed cell keeps its three lines even with both pedigree lines empty, and the space
    // goes before the name here.
    EXPECT_EQ(build(detail).grids[kMainGrid].text(4, 2), QStringLiteral("\r\n 7ツボシ\r\n"));
}

}  // namespace
