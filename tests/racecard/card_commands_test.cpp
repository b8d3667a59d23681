// The race card's mouse protocol, the hand-over of its commands, its switch captions and its
// steps through the race list, on a card built by hand (plain data) and a list in a scratch
// database.
#include "screens/racecard/card_commands.h"
#include "core/screens/list_cursor.h"
#include "core/state/state.h"
#include "platform/db/database.h"
#include "platform/db/snapshot.h"
#include "screens/racecard/card_step.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

using namespace ta;
using namespace ta::screens::racecard;

namespace {

// A card of `runners` runners in 馬番 order, each runner's codes derived from its number;
// runner r has r % 4 earlier runs in its arrays.
CardBuild MakeCard(int runners, int32_t date = 20240420) {
    CardBuild card;
    card.opened = true;
    card.key = {date, 5, 11};
    card.runnerCount = static_cast<uint8_t>(runners);
    for (auto& g : card.grids) {
        // All grids get the same 25 columns, enough for the ten past runs of the main grid, so any
        // case can address its cell. Row 0 is the heading and row r + 1 is runner r.
        g.resize(runners + 1, 25);
        g.setFixedRows(1);
        g.setFixedCols(2);
    }
    for (int r = 0; r < runners; ++r) {
        const auto i = static_cast<size_t>(r);
        CardRunner& runner = card.runners[i];
        // The three kinds of code start at different thousands, so a mixed-up hand-over shows at
        // once: runner 3 is horse 1003, jockey 2003 and trainer 3003.
        runner.horseCode = 1000 + r + 1;
        runner.jockeyCode = 2000 + r + 1;
        runner.trainerCode = 3000 + r + 1;
        // Indices are stored as hundredths and shown with one decimal. Runner 1 gives 5234 → 52.3.
        runner.expectedIndex = static_cast<int16_t>(5234 + r);
        // The other values test the edges of that rounding: -150 → -1.5, 5 → 0.1, 10000 → 100.0
        // and 1249 → 12.5.
        runner.recentRaceIndex = static_cast<int16_t>(-150);
        runner.recentTimeIndex = 5;
        runner.combinedIndex = 10000;
        card.ranks.longshotIndex[i] = 1249;
        card.ranks.styleRank[i] = static_cast<uint8_t>(r + 1);
        // Column 1 carries the horse number as text. The click code takes the runner from it on
        // grids that can be sorted, so it must be filled.
        for (auto& g : card.grids) g.setText(r + 1, 1, QString::number(r + 1));
        // Horse 1 gets one run, horse 3 three, and horses 4, 8 and 12 none, which gives both
        // filled and empty past-run cells at low and high numbers.
        for (int c = 0; c < (r + 1) % 4; ++c) {
            const auto j = static_cast<size_t>(c);
            // Starts at 1 because a course code of 0 marks an empty column.
            card.pastRuns.venueCodes[i][j] = static_cast<uint8_t>(c + 1);
            // Column, day and race number differ, so a hand-over that swaps runner and column
            // gives a different race.
            card.pastRuns.dates[i][j] = 20240300 + c + 1;
            card.pastRuns.raceNos[i][j] = static_cast<uint8_t>(r + 1);
        }
    }
    return card;
}

struct ClickCase {
    const char* name;
    int grid;
    int row, col;
    // A null text leaves the cell as built, while "" is not null and empties it on purpose.
    // MainNoChange depends on that difference.
    QString cell;  // the clicked cell's text, when it matters
    QString tip;
    bool beep;
    ClickKind kind;
    int runner;   // the selection after the click
    int pastRun;  // -1: unchanged
};

class ClickCases : public testing::TestWithParam<ClickCase> {};

TEST_P(ClickCases, SetTipKindAndSelection) {
    const ClickCase& c = GetParam();
    CardBuild card = MakeCard(12);
    // A copy, so the changed text exists in the shown grid alone and the card keeps its data.
    grid::CellGrid shown = card.grids[static_cast<size_t>(c.grid)];
    if (!c.cell.isNull()) shown.setText(c.row, c.col, c.cell);
    // The start values are unlike what most clicks set. An expected runner of 7 therefore means
    // that the click left the runner alone, and a past run of 9 means the same for the column.
    CardSelection selection{7, 9, ClickKind::Horse};
    const ClickOutcome out = ClickCell(card, c.grid, shown, c.row, c.col, selection);
    EXPECT_EQ(out.tip, c.tip);
    EXPECT_EQ(out.beep, c.beep);
    EXPECT_EQ(selection.kind, c.kind);
    EXPECT_EQ(selection.runner, c.runner);
    // The table's -1 is turned into the start value 9, so an unwanted change of the past run fails
    // too.
    EXPECT_EQ(selection.pastRun, c.pastRun < 0 ? 9 : c.pastRun);
}

const QString kHorse = QStringLiteral("ﾀﾞﾌﾞﾙｸﾘｯｸすると競走馬成績画面へ遷移します");
const QString kPast = QStringLiteral("ﾀﾞﾌﾞﾙｸﾘｯｸすると競走成績画面へ遷移します");

// In these cases a click gives either a tip or a beep. On the main grid each listed column moves
// the runner, but on the numbers and JRDB grids the name column alone does. A past-run column is
// counted from 15 on the main grid and from 3 on the index grid: main column 17 gives run 2. It is
// recorded even where the cell is empty, as in MainBeyondRuns, where the run becomes 3 and the
// kind None.
INSTANTIATE_TEST_SUITE_P(
    Grids, ClickCases,
    testing::Values(
        ClickCase{"MainName", kMainGrid, 5, 2, {}, kHorse, false, ClickKind::Horse, 4, -1},
        ClickCase{"MainStyle", kMainGrid, 3, 3, {}, "3/12", false, ClickKind::None, 2, -1},
        ClickCase{"MainExpected", kMainGrid, 1, 6, {}, "52.3", false, ClickKind::None, 0, -1},
        ClickCase{"MainNegative", kMainGrid, 1, 7, {}, "-1.5", false, ClickKind::None, 0, -1},
        ClickCase{"MainSmall", kMainGrid, 1, 8, {}, "0.1", false, ClickKind::None, 0, -1},
        ClickCase{"MainLongshot", kMainGrid, 1, 9, {}, "12.5", false, ClickKind::None, 0, -1},
        ClickCase{"MainCombined", kMainGrid, 1, 10, {}, "100.0", false, ClickKind::None, 0, -1},
        ClickCase{"MainJockey",
                  kMainGrid,
                  2,
                  11,
                  {},
                  "ﾀﾞﾌﾞﾙｸﾘｯｸすると騎手成績画面へ遷移します",
                  false,
                  ClickKind::Jockey,
                  1,
                  -1},
        ClickCase{"MainUp", kMainGrid, 2, 12, "↑",
                  "勝率が低い騎手から高い騎手に乗り替わったことを示してます", false,
                  ClickKind::None, 1, -1},
        ClickCase{"MainDown", kMainGrid, 2, 12, "↓",
                  "勝率が高い騎手から低い騎手に乗り替わったことを示してます", false,
                  ClickKind::None, 1, -1},
        ClickCase{"MainSame", kMainGrid, 2, 12, "→",
                  "勝率がほぼ同じ騎手に乗り替わったことを示してます", false, ClickKind::None, 1,
                  -1},
        ClickCase{"MainNoChange", kMainGrid, 2, 12, "", "騎手の乗り替わりがないことを示してます",
                  false, ClickKind::None, 1, -1},
        ClickCase{"MainTrainer",
                  kMainGrid,
                  2,
                  14,
                  {},
                  "ﾀﾞﾌﾞﾙｸﾘｯｸすると調教師成績画面へ遷移します",
                  false,
                  ClickKind::Trainer,
                  1,
                  -1},
        ClickCase{"MainWeight", kMainGrid, 2, 13, {}, "", true, ClickKind::None, 1, -1},
        ClickCase{"MainNumber", kMainGrid, 2, 1, {}, "", true, ClickKind::None, 1, -1},
        // Runner 12 (row 12) has no runs (12 % 4 == 0); runner 11 has three.
        ClickCase{"MainPastRun", kMainGrid, 11, 17, {}, kPast, false, ClickKind::PastRun, 10, 2},
        ClickCase{"MainBeyondRuns", kMainGrid, 11, 18, {}, "", true, ClickKind::None, 10, 3},
        ClickCase{"MainEmptyHighRow", kMainGrid, 12, 15, {}, "", true, ClickKind::None, 11, 0},
        ClickCase{"NumbersName", kNumbersGrid, 4, 2, {}, kHorse, false, ClickKind::Horse, 3, -1},
        ClickCase{"NumbersWinRate",
                  kNumbersGrid,
                  4,
                  9,
                  {},
                  "１着になる確率",
                  false,
                  ClickKind::None,
                  7,
                  -1},
        ClickCase{"NumbersShare",
                  kNumbersGrid,
                  4,
                  17,
                  {},
                  "連勝売上シェア率",
                  false,
                  ClickKind::None,
                  7,
                  -1},
        ClickCase{"NumbersFixed", kNumbersGrid, 4, 0, {}, "", true, ClickKind::None, 7, -1},
        ClickCase{"SupplementOwner",
                  kSupplementGrid,
                  2,
                  3,
                  {},
                  "ﾀﾞﾌﾞﾙｸﾘｯｸすると同一馬主 競走馬一覧へ遷移します",
                  false,
                  ClickKind::Owner,
                  1,
                  -1},
        ClickCase{"SupplementBreeder",
                  kSupplementGrid,
                  2,
                  4,
                  {},
                  "ﾀﾞﾌﾞﾙｸﾘｯｸすると同一生産者 競走馬一覧へ遷移します",
                  false,
                  ClickKind::Breeder,
                  1,
                  -1},
        ClickCase{"SupplementBirth",
                  kSupplementGrid,
                  2,
                  5,
                  {},
                  "競走馬の生年月日です",
                  false,
                  ClickKind::None,
                  1,
                  -1},
        ClickCase{"SupplementGoingGood", kSupplementGrid, 2, 7, "◎", "馬場適正が良いことを示します",
                  false, ClickKind::None, 1, -1},
        ClickCase{"SupplementGoingFair", kSupplementGrid, 2, 7, "○",
                  "馬場適正がまあまあであることを示します", false, ClickKind::None, 1, -1},
        ClickCase{"SupplementDistancePoor", kSupplementGrid, 2, 8, "▲",
                  "距離適正があまり良くないことを示します", false, ClickKind::None, 1, -1},
        ClickCase{"SupplementDistanceBad", kSupplementGrid, 2, 8, "×",
                  "距離適正が良くないことを示します", false, ClickKind::None, 1, -1},
        ClickCase{"SupplementUnknown", kSupplementGrid, 2, 8, "",
                  "距離適正がわからないことを示します", false, ClickKind::None, 1, -1},
        ClickCase{"JrdbName", kJrdbGrid, 6, 2, {}, kHorse, false, ClickKind::Horse, 5, -1},
        ClickCase{"JrdbOther", kJrdbGrid, 6, 3, {}, "", true, ClickKind::None, 7, -1},
        ClickCase{"IndexName", kPastIndexGrid, 3, 2, {}, kHorse, false, ClickKind::Horse, 2, -1},
        ClickCase{"IndexPastRun", kPastIndexGrid, 3, 3, {}, kPast, false, ClickKind::PastRun, 2, 0},
        ClickCase{"IndexEmptyRun", kPastIndexGrid, 4, 3, {}, "", true, ClickKind::None, 3, 0},
        ClickCase{"TrainingName", kTrainingGrid, 3, 2, {}, kHorse, false, ClickKind::Horse, 2, -1},
        ClickCase{"TrainingOther", kTrainingGrid, 3, 5, {}, "", true, ClickKind::None, 2, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// The mend: the arrays are read as (runner, column). Horse 13 has its runs in the first
// column only; the swapped read would look at runner 0's arrays or beyond.
TEST(CardClicks, PastRunOfHighHorseNumbersReadsTheRunnersOwnRow) {
    CardBuild card = MakeCard(18);
    // Clears the runner's whole row first, so the next line leaves one run in the first column and
    // nothing else.
    card.pastRuns.venueCodes[12] = {};
    card.pastRuns.venueCodes[12][0] = 6;
    CardSelection s;
    // Grid row 13 is runner 12 in the arrays, and column 15 is past-run column 0, the one that
    // holds a course.
    EXPECT_FALSE(ClickCell(card, kMainGrid, card.grids[0], 13, 15, s).beep);
    EXPECT_EQ(s.kind, ClickKind::PastRun);
    // Columns 16 and 24 map to past-run columns 1 and 9, the next one and the last one of the ten,
    // both empty for this runner.
    EXPECT_TRUE(ClickCell(card, kMainGrid, card.grids[0], 13, 16, s).beep);
    EXPECT_TRUE(ClickCell(card, kMainGrid, card.grids[0], 13, 24, s).beep);
}

// Carries no expected selection: the test compares the command and leaves the tip, the beep and
// the runner to the click cases.
struct DoubleCase {
    const char* name;
    int grid;
    int row, col;
    CardCommand command;
};

class DoubleClickCases : public testing::TestWithParam<DoubleCase> {};

TEST_P(DoubleClickCases, RunTheirCommand) {
    const DoubleCase& c = GetParam();
    CardBuild card = MakeCard(12);
    // The selection starts at its defaults and no single click goes before, so the double click
    // has to set what its command needs by itself.
    CardSelection s;
    EXPECT_EQ(
        DoubleClickCell(card, c.grid, card.grids[static_cast<size_t>(c.grid)], c.row, c.col, s),
        c.command);
}

// The grids differ on empty past runs. Horse 4 has no runs: the main grid still returns
// PastResults, while the index grid returns None for the same horse.
INSTANTIATE_TEST_SUITE_P(
    Grids, DoubleClickCases,
    testing::Values(DoubleCase{"MainName", kMainGrid, 1, 2, CardCommand::Horse},
                    DoubleCase{"MainJockey", kMainGrid, 1, 11, CardCommand::Jockey3},
                    DoubleCase{"MainTrainer", kMainGrid, 1, 14, CardCommand::Trainer3},
                    DoubleCase{"MainPastRun", kMainGrid, 1, 15, CardCommand::PastResults},
                    // The results command beeps itself on the empty cell.
                    DoubleCase{"MainEmptyPastRun", kMainGrid, 4, 15, CardCommand::PastResults},
                    DoubleCase{"MainOther", kMainGrid, 1, 6, CardCommand::None},
                    DoubleCase{"NumbersName", kNumbersGrid, 1, 2, CardCommand::Horse},
                    DoubleCase{"NumbersOther", kNumbersGrid, 1, 9, CardCommand::None},
                    DoubleCase{"JrdbName", kJrdbGrid, 1, 2, CardCommand::Horse},
                    DoubleCase{"SupplementName", kSupplementGrid, 1, 2, CardCommand::Horse},
                    DoubleCase{"SupplementOwner", kSupplementGrid, 1, 3, CardCommand::SameOwner},
                    DoubleCase{"SupplementBreeder", kSupplementGrid, 1, 4,
                               CardCommand::SameBreeder},
                    DoubleCase{"SupplementOther", kSupplementGrid, 1, 5, CardCommand::None},
                    DoubleCase{"IndexName", kPastIndexGrid, 1, 2, CardCommand::Horse},
                    DoubleCase{"IndexPastRun", kPastIndexGrid, 1, 3, CardCommand::PastResults},
                    DoubleCase{"IndexEmptyRun", kPastIndexGrid, 4, 3, CardCommand::None},
                    DoubleCase{"IndexNumber", kPastIndexGrid, 1, 1, CardCommand::None},
                    DoubleCase{"TrainingName", kTrainingGrid, 1, 2, CardCommand::Horse},
                    DoubleCase{"TrainingOther", kTrainingGrid, 1, 3, CardCommand::None}),
    [](const auto& info) { return std::string(info.param.name); });

struct PopupCase {
    const char* name;
    int grid;
    int col;  // clicked first on row 2
    const char* popup;
};

class PopupCases : public testing::TestWithParam<PopupCase> {};

TEST_P(PopupCases, FollowTheLastClick) {
    const PopupCase& c = GetParam();
    CardBuild card = MakeCard(12);
    grid::CellGrid shown = card.grids[static_cast<size_t>(c.grid)];
    // The popup code reads the grid's current row, so the row must be selected as a real press
    // would have done.
    shown.select(2, c.col);
    CardSelection s;
    // The click stores the kind that chooses the menu; without it the popup would follow the
    // default selection.
    ClickCell(card, c.grid, shown, 2, c.col, s);
    EXPECT_EQ(PopupForPress(c.grid, shown, s), QString::fromUtf8(c.popup));
}

// Row 2 is horse 2 with two runs, so main column 15 has a menu and column 17, the third run, has
// none. The training grid opens no menu on the name although a click there selects the horse. An
// empty text means no popup.
INSTANTIATE_TEST_SUITE_P(
    Grids, PopupCases,
    testing::Values(PopupCase{"MainHorse", kMainGrid, 2, "SUB_UMA"},
                    PopupCase{"MainJockey", kMainGrid, 11, "SUB_KISYU"},
                    PopupCase{"MainTrainer", kMainGrid, 14, "SUB_CYOUKYOUSI"},
                    PopupCase{"MainPastRun", kMainGrid, 15, "SUB_SEISEKI"},
                    PopupCase{"MainBlank", kMainGrid, 5, ""},
                    PopupCase{"MainEmptyPastRun", kMainGrid, 17, ""},
                    PopupCase{"NumbersHorse", kNumbersGrid, 2, "SUB_UMA"},
                    PopupCase{"NumbersTip", kNumbersGrid, 3, ""},
                    PopupCase{"SupplementOwner", kSupplementGrid, 3, "UMANUSI"},
                    PopupCase{"SupplementBreeder", kSupplementGrid, 4, "SEISANSYA"},
                    PopupCase{"JrdbHorse", kJrdbGrid, 2, "SUB_UMA"},
                    PopupCase{"IndexPastRun", kPastIndexGrid, 3, "SUB_SEISEKI"},
                    PopupCase{"TrainingHorse", kTrainingGrid, 2, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// After a sort the rows no longer stand in 馬番 order: the runner comes from column 1.
TEST(CardClicks, SortedNumbersGridSelectsTheRunnerItShows) {
    CardBuild card = MakeCard(6);
    grid::CellGrid shown = card.grids[kNumbersGrid];
    // Gives the rows 3, 6, 2, 5, 1, 4: all different, so the sorted order is definite, and not
    // already in order.
    for (int r = 1; r <= 6; ++r) shown.setText(r, 9, QString::number(r * 3 % 7));
    // The selected column is the sort key, so it has to be chosen before the sort.
    shown.select(1, 9);
    shown.sort(grid::SortOrder::Descending);
    const int topHorse = shown.text(1, 1).toInt();
    // If the top row still held horse 1, row and number would agree and the test would show
    // nothing. Descending order brings horse 2, with the value 6, to the top.
    ASSERT_NE(topHorse, 1);
    CardSelection s;
    EXPECT_EQ(DoubleClickCell(card, kNumbersGrid, shown, 1, 2, s), CardCommand::Horse);
    // The runner is the shown number less one and not the row less one: the top row gives 1 here,
    // not 0.
    EXPECT_EQ(s.runner, topHorse - 1);
    EXPECT_EQ(*HorseHandOver(card, s.runner).horseCode, 1000 + topHorse);
    // The horse menu takes the runner again from the current row.
    shown.select(3, 2);
    // Reset to a wrong runner, so the value checked below can come from the popup call alone. Row
    // 3 after the sort is horse 6, so 5 is expected.
    s.runner = 0;
    EXPECT_EQ(PopupForPress(kNumbersGrid, shown, s), QStringLiteral("SUB_UMA"));
    EXPECT_EQ(s.runner, shown.text(3, 1).toInt() - 1);
}

// Both dates are whole numbers in the form year, month, day. Plain subtraction would fail across a
// month: 20010301 - 2 is no date.
struct DateCase {
    int32_t race, reference;
};

class ReferenceDates : public testing::TestWithParam<DateCase> {};

TEST_P(ReferenceDates, AreTwoCalendarDaysBefore) {
    EXPECT_EQ(ReferenceDate(GetParam().race), GetParam().reference);
}

// The cases cross the ends of a month and a year. In 2001 the first of March goes back to 27
// February, in the leap year 2000 to the 28th, and in 2004 the second of March gives the 29th. The
// first and second of January go back into December.
INSTANTIATE_TEST_SUITE_P(Calendar, ReferenceDates,
                         testing::Values(DateCase{20010617, 20010615}, DateCase{20010301, 20010227},
                                         DateCase{20000301, 20000228}, DateCase{20040302, 20040229},
                                         DateCase{20010101, 20001230},
                                         DateCase{20010102, 20001231}));

TEST(CardHandOver, PeriodItemsSetCodePeriodAndDate) {
    // The race is on the first of March, so the race day and the reference date lie in different
    // months and cannot be confused.
    const CardBuild card = MakeCard(4, 20010301);
    struct Expect {
        const char* control;
        int period;
        int32_t date;
    };
    // The first item works with the race day itself; the other seven use the reference date two
    // days earlier.
    const Expect jockey[] = {{"K_HONJITU", 0, 20010301},    {"K_1", 1, 20010227},
                             {"K_2", 2, 20010227},          {"K_3", 3, 20010227},
                             {"K_6", 6, 20010227},          {"K_12", 12, 20010227},
                             {"K_JYUUSYOU", 999, 20010227}, {"K_JYUUSYOU_K", 998, 20010227}};
    // Both lists are read by the same index below, so a different length has to stop the test
    // before the loop.
    ASSERT_EQ(JockeyPeriodItems().size(), std::size(jockey));
    ASSERT_EQ(TrainerPeriodItems().size(), std::size(jockey));
    for (size_t i = 0; i < std::size(jockey); ++i) {
        const PeriodItem& k = JockeyPeriodItems()[i];
        EXPECT_STREQ(k.control, jockey[i].control);
        const HandOver h = JockeyHandOver(card, 2, k);
        EXPECT_EQ(*h.jockeyCode, 2003);
        EXPECT_EQ(*h.period, jockey[i].period);
        EXPECT_EQ(*h.raceDate, jockey[i].date);
        // A hand-over carries the code of its own kind and leaves the other unset, so applying it
        // does not replace an unrelated selection.
        EXPECT_FALSE(h.trainerCode);
        const PeriodItem& c = TrainerPeriodItems()[i];
        // The jockey and trainer items stand in the same order and their control names differ in
        // the first letter alone, which is why one table can check both.
        EXPECT_EQ(QString::fromLatin1(c.control).mid(1), QString::fromLatin1(k.control).mid(1));
        const HandOver t = TrainerHandOver(card, 3, c);
        EXPECT_EQ(*t.trainerCode, 3004);
        EXPECT_EQ(*t.period, jockey[i].period);
        EXPECT_EQ(*t.raceDate, jockey[i].date);
    }
}

TEST(CardHandOver, ResultsCommandsWriteTheirRaceAndHighlight) {
    CardBuild card = MakeCard(4, 20010101);
    // Both globals start with values other than 0, so the zeros checked below must have been
    // written by the hand-over.
    core::ResultsFromRaceList = 1;
    core::CurrentHorseCode = 77;
    OwnResultsHandOver(card).apply();
    EXPECT_EQ(core::CurrentRaceDate, 20010101);
    EXPECT_EQ(core::CurrentVenueCode, 5);
    EXPECT_EQ(core::CurrentRaceNo, 11);
    // The card's own race is shown without a highlighted horse, and 0 stands for none.
    EXPECT_EQ(core::CurrentHorseCode, 0);
    EXPECT_EQ(core::ResultsFromRaceList, 0);

    // Replaces the question whether results exist for a race, so both answers can be tried without
    // a database.
    const auto yes = [](const RaceKey&) { return true; };
    const auto no = [](const RaceKey&) { return false; };
    CardSelection s{2, 1, ClickKind::PastRun};  // runner 3 has three runs
    // Builds the hand-over without opening anything; the globals change when apply is called
    // below.
    PastResultsOpen open = PastResults(card, s, yes);
    ASSERT_EQ(open.outcome, PastResultsOpen::Outcome::Open);
    // Set again because the first hand-over cleared it, so this one has to clear it as well.
    core::ResultsFromRaceList = 1;
    open.handOver.apply();
    // Runner index 2 with column 1 gives 20240300 + 2 as the day, course 2 and race 3. The
    // highlighted horse is the selected runner, 1003.
    EXPECT_EQ(core::CurrentRaceDate, 20240302);
    EXPECT_EQ(core::CurrentVenueCode, 2);
    EXPECT_EQ(core::CurrentRaceNo, 3);
    EXPECT_EQ(core::CurrentHorseCode, 1003);
    EXPECT_EQ(core::ResultsFromRaceList, 0);
    EXPECT_EQ(PastResults(card, s, no).outcome, PastResultsOpen::Outcome::NoResults);
    // Horse 3 has runs in columns 0 to 2, so column 3 is empty. It is refused as Empty even though
    // the results check would say yes.
    s.pastRun = 3;
    EXPECT_EQ(PastResults(card, s, yes).outcome, PastResultsOpen::Outcome::Empty);
    // Runner 30 lies outside this card of four runners and has to end as Empty too, without a
    // hand-over.
    s = {30, 0, ClickKind::PastRun};
    EXPECT_EQ(PastResults(card, s, yes).outcome, PastResultsOpen::Outcome::Empty);

    HorseHandOver(card, 1).apply();
    EXPECT_EQ(core::CurrentHorseCode, 1002);
    // The horse command hands over the reference date and not the race day: two days before 1
    // January 2001.
    EXPECT_EQ(core::CurrentRaceDate, 20001230);
}

TEST(CardSwitches, CaptionsNameTheNextPress) {
    struct Case {
        SwitchCaptions captions;
        const char* button;
        const char* item;
    };
    // The argument is the present state and the caption names the other one: with the detailed
    // view on, the button reads 簡易. The button and the menu item can differ in length, so both are
    // compared.
    const Case cases[] = {
        {DetailCaptions(true), "簡易", "簡易"},
        {DetailCaptions(false), "詳細", "詳細"},
        {AddedTimeCaptions(true), "付加解除", "付加指数解除"},
        {AddedTimeCaptions(false), "付加指数", "付加指数補正"},
        {IndexCaptions(true), "ＴＦＭ指数", "ＴＦＭ指数表示"},
        {IndexCaptions(false), "ＱＲＶ指数", "ＱＲＶ指数表示"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.captions.button, QString::fromUtf8(c.button));
        EXPECT_EQ(c.captions.item, QString::fromUtf8(c.item));
    }
    EXPECT_EQ(DetailTip(false), QStringLiteral("画面を詳細画面に切り替えます"));
    EXPECT_EQ(DetailTip(true), QStringLiteral("画面を簡易画面に切り替えます"));
}

// ---- 前/次 ----

struct ListedRace {
    int32_t date;
    // A name and not a code, as in the race list itself; the first gate turns it into a code.
    const char* venue;
    int raceNo;
};

class RaceListSteps : public testing::Test {
protected:
    void SetUp() override {
        // Without a valid directory the database path would be meaningless, so the set-up ends
        // here.
        ASSERT_TRUE(m_dir.isValid());
        db::OpenOptions create;
        // The file does not exist yet in the new directory, so opening has to be allowed to create
        // it.
        create.create = true;
        m_db.open(m_dir.filePath(QStringLiteral("list.db")), QString(), db::OpenMode::ReadWrite,
                  create);
    }
    // The list's rows in their order; 場名 "地方" is a local course, "未解析" names a race
    // that is not analysed, "不明" a name the course table does not hold.
    std::shared_ptr<core::ListCursor> list(std::initializer_list<ListedRace> races) {
        // Lets one test call list more than once on the same database, each time with a new table.
        m_db.exec(QStringLiteral("DROP TABLE IF EXISTS l"));
        m_db.exec(
            QStringLiteral("CREATE TABLE l (n INTEGER, 日付 INTEGER, 場名 TEXT, "
                           "レースＮＯ INTEGER)"));
        // The running number starts at 1 and is the sort key of the snapshot below, which keeps
        // the rows in the order given.
        int n = 0;
        for (const ListedRace& r : races)
            m_db.exec(QStringLiteral("INSERT INTO l VALUES (?1, ?2, ?3, ?4)"),
                      {++n, r.date, QString::fromUtf8(r.venue), r.raceNo});
        // Shared ownership: the cursor receives the snapshot and still needs it after this
        // function has returned.
        auto rows = std::make_shared<db::Snapshot>();
        rows->open(m_db, QStringLiteral("SELECT 日付, 場名, レースＮＯ FROM l"), {},
                   QStringLiteral("n"));
        return std::make_shared<core::ListCursor>(rows);
    }
    // The first gate maps a course name to its code: 30 for the local course, 0 for an unknown
    // name and 5 for the rest. The second decides whether the race may be shown and refuses course
    // 0 and race number 99.
    StepGates gates() const {
        return {[](const QString& name) {
                    if (name == QStringLiteral("地方")) return 30;
                    if (name == QStringLiteral("不明")) return 0;
                    return 5;
                },
                [](const RaceKey& key) { return key.venue != 0 && key.raceNo != 99; }};
    }

    // Declared before the database, so it is destroyed after it, and the file is closed before its
    // directory is removed.
    QTemporaryDir m_dir;
    db::Database m_db;
};

TEST_F(RaceListSteps, WalkTheListAndRefuseWhatTheGatesStop) {
    // Positions count from 0: two races that can be shown, a local one, one that the second gate
    // refuses, one with an unknown course and a last one that can be shown.
    auto cursor = list({{20240420, "東京", 1},
                        {20240420, "東京", 2},
                        {20240420, "地方", 3},
                        {20240420, "東京", 99},
                        {20240420, "不明", 5},
                        {20240420, "東京", 6}});
    core::ListCursor& l = *cursor;
    using O = RaceListStep::Outcome;
    struct Step {
        int from;
        bool forward;
        O outcome;
        int raceNo;  // Moved: the race; otherwise none
        const char* message;
        // Compared for a completed move alone; in the other rows the two values have no effect.
        bool back, ahead;
        int position;  // after the step
    };
    // A refused step leaves the position unchanged: from 1 ahead the local race is met and the
    // cursor stays at 1, without skipping on to a later race. After the move to position 1 the
    // forward button is on although the next race would be refused, so the buttons follow the
    // position and not the gates. At either end the outcome is Nothing, with no message.
    const Step steps[] = {
        {0, true, O::Moved, 2, "", true, true, 1},
        {1, true, O::Refused, 0, "地方競馬は表示できません", false, false, 1},
        {1, false, O::Moved, 1, "", false, true, 0},
        {0, false, O::Nothing, 0, "", false, false, 0},
        {2, true, O::Refused, 0, "このデータは、競走馬解析処理を行なっていません", false, false, 2},
        {3, true, O::Refused, 0, "このデータは、競走馬解析処理を行なっていません", false, false, 3},
        {4, true, O::Moved, 6, "", true, false, 5},
        {5, true, O::Nothing, 0, "", false, false, 5},
        {5, false, O::Refused, 0, "このデータは、競走馬解析処理を行なっていません", false, false,
         5},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "from " << s.from << (s.forward ? " ahead" : " back"));
        // Each row sets its own start, so the steps do not depend on where the one before ended.
        l.setPosition(s.from);
        const RaceListStep step = StepRaceList(l, s.forward, gates());
        EXPECT_EQ(step.outcome, s.outcome);
        EXPECT_EQ(step.message, QString::fromUtf8(s.message));
        EXPECT_EQ(l.position(), s.position);
        if (s.outcome == O::Moved) {
            // The list holds a course name, so the 5 in the key shows that the result of the first
            // gate was used.
            EXPECT_EQ(step.race, (RaceKey{20240420, 5, s.raceNo}));
            EXPECT_EQ(step.backEnabled, s.back);
            EXPECT_EQ(step.forwardEnabled, s.ahead);
        }
    }
}

TEST_F(RaceListSteps, OneRaceListAndReleasedListDoNothing) {
    auto cursor = list({{20240420, "東京", 1}});
    // A single row is both first and last, so neither direction has a race to go to and the cursor
    // stays put.
    for (bool forward : {true, false}) {
        EXPECT_EQ(StepRaceList(*cursor, forward, gates()).outcome, RaceListStep::Outcome::Nothing);
        EXPECT_EQ(cursor->position(), 0);
    }
    // After the release the list has no rows to read, and a step has to answer Nothing instead of
    // reading them.
    cursor->release();
    EXPECT_EQ(StepRaceList(*cursor, true, gates()).outcome, RaceListStep::Outcome::Nothing);
}

}  // namespace
