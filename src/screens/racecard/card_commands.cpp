/*
 * Turns mouse input on the card's grids into plain data. A click resolves its row to a runner,
 * then its column to a tip or a beep, and records runner, past run and kind in a CardSelection the
 * caller owns. That selection is the shared state: the pop-up choice and the past-results command
 * act on what the last click left there, so a click has to come first. The commands then fill a
 * HandOver from the card and the selection, and the core globals change when its apply() runs. The
 * display-switch captions depend on nothing but the setting passed in.
 */
#include "screens/racecard/card_commands.h"

#include "core/convert/dates.h"
#include "core/state/state.h"
#include "platform/text/text.h"

#include <iterator>

namespace ta::screens::racecard {

namespace {

const QString kHorseTip = QStringLiteral("ﾀﾞﾌﾞﾙｸﾘｯｸすると競走馬成績画面へ遷移します");
const QString kPastRunTip = QStringLiteral("ﾀﾞﾌﾞﾙｸﾘｯｸすると競走成績画面へ遷移します");

// Past-run columns count from here: column 15 is past run 0 and column 24 is past run 9, the last
// the arrays hold.
constexpr int kMainFirstPastRun = 15;
constexpr int kIndexFirstPastRun = 3;

// In these two grids the row order need not follow the 馬番, so a row number says nothing about the
// runner.
bool SortedGrid(int gridIndex) {
    return gridIndex == kNumbersGrid || gridIndex == kJrdbGrid;
}

// The runner of a row: 馬番 r on row r, or the 馬番 a sorted grid shows in column 1.
std::optional<int> RunnerOfRow(int gridIndex, const grid::CellGrid& shown, int row) {
    // Header rows and rows past the end have no runner.
    if (row < shown.fixedRows() || row >= shown.rows()) return std::nullopt;
    // Row 1 is runner 0. No upper limit is applied here, so ClickCell compares the result with
    // kMaxCardRunners again before it is used as an index.
    if (!SortedGrid(gridIndex)) return row - 1;
    const std::optional<int64_t> horseNo = text::toInteger(shown.text(row, 1));
    // The range is tested on the 64-bit value, before the cast to int; a cell showing 7 gives
    // runner 6, while 0 or 25 gives none.
    if (!horseNo || *horseNo < 1 || *horseNo > kMaxCardRunners) return std::nullopt;
    return static_cast<int>(*horseNo) - 1;
}

// A venue code of 0 marks an empty column, which includes a layoff marker's. The bounds come first
// because a negative index cast to size_t would become a huge one.
bool HasPastRun(const CardBuild& card, int runner, int pastRun) {
    if (runner < 0 || runner >= kMaxCardRunners || pastRun < 0 || pastRun >= kPastRunColumns)
        return false;
    // (runner, column), the arrays' own order.
    return card.pastRuns.venueCodes[static_cast<size_t>(runner)][static_cast<size_t>(pastRun)] != 0;
}

// Indices are stored as 100 a point and shown with one decimal: 5230 becomes 52.3.
QString IndexTip(int16_t value) {
    return text::format(static_cast<double>(value) / 100.0, u"##0.0");
}

// Works from the arrow in the cell. Anything but the three arrows, an empty cell included, is
// explained as no change of jockey.
QString ChangeTip(const QString& cell) {
    if (cell == QStringLiteral("↑"))
        return QStringLiteral("勝率が低い騎手から高い騎手に乗り替わったことを示してます");
    if (cell == QStringLiteral("↓"))
        return QStringLiteral("勝率が高い騎手から低い騎手に乗り替わったことを示してます");
    if (cell == QStringLiteral("→"))
        return QStringLiteral("勝率がほぼ同じ騎手に乗り替わったことを示してます");
    return QStringLiteral("騎手の乗り替わりがないことを示してます");
}

// Joins the aptitude's name and an ending chosen by the mark; an empty or unlisted mark keeps the
// "not known" ending.
QString AptitudeTip(const QString& cell, const QString& what) {
    const char* tail = "がわからないことを示します";
    if (cell == QStringLiteral("◎"))
        tail = "が良いことを示します";
    else if (cell == QStringLiteral("○"))
        tail = "がまあまあであることを示します";
    else if (cell == QStringLiteral("▲"))
        tail = "があまり良くないことを示します";
    else if (cell == QStringLiteral("×"))
        tail = "が良くないことを示します";
    return what + QString::fromUtf8(tail);
}

// One tip for each of columns 3 to 17 of MSFlexGrid2, in column order, looked up as col - 3. The
// click test takes its upper limit from this array's size, so an entry added in the middle shifts
// the tips of all later columns.
const char* const kNumberTips[] = {
    "脚質、枠順、馬番、騎手乗り替わりなどから算出した指数",
    "着順、人気、出走頭数、競走条件、騎手などから算出した指数",
    "オリジナルタイム指数より算出した指数",
    "穴馬になりやすい要素より算出した指数",
    "全てのファクターより総合評価した指数",
    "先行出来る脚質より算出した指数",
    "１着になる確率",
    "２着までに入る確率",
    "３着までに入る確率（出走頭数７頭立て以下時は、２着まで）",
    "単勝馬券購入時の損益分岐点",
    "単勝オッズ",
    "単勝人気",
    "連勝人気",
    "単勝売上シェア率",
    "連勝売上シェア率",
};

// Sets the kind together with the tip, so what the user reads and what a later press acts on stay
// in step. ClickKind::None explains the cell but leaves nothing to open.
ClickOutcome Tip(QString tip, ClickKind kind, CardSelection& selection) {
    selection.kind = kind;
    return {std::move(tip), false};
}

// Returned without touching the selection's kind, which therefore stays at the None that ClickCell
// set. The empty tip also replaces the one shown before.
const ClickOutcome kNothing{QString(), true};

// Needs s.runner to be set and within the arrays already, since it indexes the card with it
// unchecked.
ClickOutcome MainClick(const CardBuild& card, const grid::CellGrid& shown, int row, int col,
                       CardSelection& s) {
    if (col >= kMainFirstPastRun) {
        // Stored before the cell is known to hold a run, so a click on an empty column still moves
        // pastRun while the kind stays None.
        s.pastRun = col - kMainFirstPastRun;
        if (HasPastRun(card, s.runner, s.pastRun)) return Tip(kPastRunTip, ClickKind::PastRun, s);
        return kNothing;
    }
    const auto r = static_cast<size_t>(s.runner);
    const CardRunner& runner = card.runners[r];
    switch (col) {
        case 2:
            return Tip(kHorseTip, ClickKind::Horse, s);
        case 3:
            // Place by running style over the field size, such as 3/16.
            return Tip(
                QString::number(card.ranks.styleRank[r]) + u'/' + QString::number(card.runnerCount),
                ClickKind::None, s);
        case 6:
            return Tip(IndexTip(runner.expectedIndex), ClickKind::None, s);
        case 7:
            return Tip(IndexTip(runner.recentRaceIndex), ClickKind::None, s);
        case 8:
            return Tip(IndexTip(runner.recentTimeIndex), ClickKind::None, s);
        case 9:
            return Tip(IndexTip(card.ranks.longshotIndex[r]), ClickKind::None, s);
        case 10:
            return Tip(IndexTip(runner.combinedIndex), ClickKind::None, s);
        case 11:
            return Tip(QStringLiteral("ﾀﾞﾌﾞﾙｸﾘｯｸすると騎手成績画面へ遷移します"), ClickKind::Jockey,
                       s);
        case 12:
            return Tip(ChangeTip(shown.text(row, col)), ClickKind::None, s);
        case 14:
            return Tip(QStringLiteral("ﾀﾞﾌﾞﾙｸﾘｯｸすると調教師成績画面へ遷移します"),
                       ClickKind::Trainer, s);
        default:
            return kNothing;
    }
}

// Takes no card: its tips are fixed texts or come from the mark in the clicked cell.
ClickOutcome SupplementClick(const grid::CellGrid& shown, int row, int col, CardSelection& s) {
    switch (col) {
        case 2:
            return Tip(kHorseTip, ClickKind::Horse, s);
        case 3:
            return Tip(QStringLiteral("ﾀﾞﾌﾞﾙｸﾘｯｸすると同一馬主 競走馬一覧へ遷移します"),
                       ClickKind::Owner, s);
        case 4:
            return Tip(QStringLiteral("ﾀﾞﾌﾞﾙｸﾘｯｸすると同一生産者 競走馬一覧へ遷移します"),
                       ClickKind::Breeder, s);
        case 5:
            return Tip(QStringLiteral("競走馬の生年月日です"), ClickKind::None, s);
        case 6:
            return Tip(QStringLiteral("競走馬の毛色です"), ClickKind::None, s);
        case 7:
            return Tip(AptitudeTip(shown.text(row, col), QStringLiteral("馬場適正")),
                       ClickKind::None, s);
        case 8:
            return Tip(AptitudeTip(shown.text(row, col), QStringLiteral("距離適正")),
                       ClickKind::None, s);
        default:
            return kNothing;
    }
}

}  // namespace

ClickOutcome ClickCell(const CardBuild& card, int gridIndex, const grid::CellGrid& shown, int row,
                       int col, CardSelection& selection) {
    // Cleared before any early return, so a click that hits nothing cannot leave the previous kind
    // for PopupForPress to act on. The runner and past run keep their old values in that case.
    selection.kind = ClickKind::None;
    const std::optional<int> runner = RunnerOfRow(gridIndex, shown, row);
    // The second test matters for the unsorted grids: row 25 would give runner 24, one past the
    // last array element.
    if (!runner || *runner >= kMaxCardRunners) return kNothing;
    switch (gridIndex) {
        case kMainGrid:
            // The runner is selected whatever the column, even where the click ends in a beep.
            selection.runner = *runner;
            return MainClick(card, shown, row, col, selection);
        case kNumbersGrid:
        case kJrdbGrid:
            // These grids may be sorted: only the name column selects, from the 馬番 it shows.
            if (col == 2) {
                selection.runner = *runner;
                return Tip(kHorseTip, ClickKind::Horse, selection);
            }
            // Column 3 takes entry 0 and column 17 entry 14. These clicks explain the column and
            // leave the selected runner as it was.
            if (gridIndex == kNumbersGrid && col >= 3 &&
                col < 3 + static_cast<int>(std::size(kNumberTips)))
                return Tip(QString::fromUtf8(kNumberTips[col - 3]), ClickKind::None, selection);
            return kNothing;
        case kSupplementGrid:
            selection.runner = *runner;
            return SupplementClick(shown, row, col, selection);
        case kPastIndexGrid:
            selection.runner = *runner;
            if (col >= kIndexFirstPastRun) {
                // Column 3 is past run 0 here, where the main grid starts at 15; both store the
                // same zero-based number, so later commands need not know the grid.
                selection.pastRun = col - kIndexFirstPastRun;
                if (HasPastRun(card, selection.runner, selection.pastRun))
                    return Tip(kPastRunTip, ClickKind::PastRun, selection);
                return kNothing;
            }
            if (col == 2) return Tip(kHorseTip, ClickKind::Horse, selection);
            return kNothing;
        case kTrainingGrid:
            selection.runner = *runner;
            if (col == 2) return Tip(kHorseTip, ClickKind::Horse, selection);
            return kNothing;
        default:
            return kNothing;
    }
}

CardCommand DoubleClickCell(const CardBuild& card, int gridIndex, const grid::CellGrid& shown,
                            int row, int col, CardSelection& selection) {
    // Called for its effect on the selection; the tip and beep it returns are dropped, and the
    // command is worked out again below from grid and column.
    ClickCell(card, gridIndex, shown, row, col, selection);
    if (!RunnerOfRow(gridIndex, shown, row)) return CardCommand::None;
    switch (gridIndex) {
        case kMainGrid:
            if (col == 2) return CardCommand::Horse;
            if (col == 11) return CardCommand::Jockey3;
            if (col == 14) return CardCommand::Trainer3;
            // The results command itself beeps on an empty cell.
            if (col >= kMainFirstPastRun) return CardCommand::PastResults;
            return CardCommand::None;
        case kNumbersGrid:
        case kJrdbGrid:
        case kTrainingGrid:
            return col == 2 ? CardCommand::Horse : CardCommand::None;
        case kSupplementGrid:
            if (col == 2) return CardCommand::Horse;
            if (col == 3) return CardCommand::SameOwner;
            if (col == 4) return CardCommand::SameBreeder;
            return CardCommand::None;
        case kPastIndexGrid:
            if (col == 2) return CardCommand::Horse;
            // pastRun was set from this same column by the ClickCell call above. Unlike the main
            // grid, an empty cell is refused here and not passed on to the results command.
            if (col >= kIndexFirstPastRun && HasPastRun(card, selection.runner, selection.pastRun))
                return CardCommand::PastResults;
            return CardCommand::None;
        default:
            return CardCommand::None;
    }
}

// Starts from the kind the last left click left, then checks the grid, so a kind selected on one
// grid does not bring up its menu on a grid that lacks it.
QString PopupForPress(int gridIndex, const grid::CellGrid& shown, CardSelection& selection) {
    switch (selection.kind) {
        case ClickKind::Horse: {
            // A click on this grid does select a horse, but no pop-up belongs to it.
            if (gridIndex == kTrainingGrid) return {};
            // The current row may differ from the row last clicked, or show another horse after a
            // sort. If it has no runner, the earlier selection stands.
            if (const auto runner = RunnerOfRow(gridIndex, shown, shown.current().row))
                selection.runner = *runner;
            return QStringLiteral("SUB_UMA");
        }
        case ClickKind::Jockey:
            return gridIndex == kMainGrid ? QStringLiteral("SUB_KISYU") : QString();
        case ClickKind::Trainer:
            return gridIndex == kMainGrid ? QStringLiteral("SUB_CYOUKYOUSI") : QString();
        case ClickKind::PastRun:
            return gridIndex == kMainGrid || gridIndex == kPastIndexGrid
                       ? QStringLiteral("SUB_SEISEKI")
                       : QString();
        case ClickKind::Owner:
            return gridIndex == kSupplementGrid ? QStringLiteral("UMANUSI") : QString();
        case ClickKind::Breeder:
            return gridIndex == kSupplementGrid ? QStringLiteral("SEISANSYA") : QString();
        case ClickKind::None:
            break;
    }
    return {};
}

std::optional<RaceKey> SelectedPastRace(const CardBuild& card, const CardSelection& selection) {
    // This test also guards the two casts and the array reads below against a runner or column out
    // of range.
    if (!HasPastRun(card, selection.runner, selection.pastRun)) return std::nullopt;
    const auto r = static_cast<size_t>(selection.runner);
    const auto c = static_cast<size_t>(selection.pastRun);
    return RaceKey{card.pastRuns.dates[r][c], card.pastRuns.venueCodes[r][c],
                   card.pastRuns.raceNos[r][c]};
}

int32_t ReferenceDate(int32_t raceDate) {
    // Goes through a real date so that month ends come out right: 20240301 gives 20240228, where
    // plain subtraction would give 20240299.
    return core::YmdFromDate(core::DateFromYmd(raceDate).addDays(-2));
}

// An unset field leaves its global alone, while a field set to 0 is written as 0.
void HandOver::apply() const {
    if (horseCode) core::CurrentHorseCode = *horseCode;
    if (jockeyCode) core::CurrentJockeyCode = *jockeyCode;
    if (trainerCode) core::CurrentTrainerCode = *trainerCode;
    if (raceDate) core::CurrentRaceDate = *raceDate;
    if (venueCode) core::CurrentVenueCode = *venueCode;
    if (raceNo) core::CurrentRaceNo = *raceNo;
    if (period) core::PersonStatsPeriod = *period;
    if (fromRaceList) core::ResultsFromRaceList = *fromRaceList;
}

namespace {

// The period is handed on unchanged as PersonStatsPeriod. From 1 to 12 it equals the months in the
// caption; 0, 998 and 999 are not month counts, so do not calculate with them.
constexpr PeriodItem kJockeyItems[] = {
    {"K_HONJITU", "本日の騎乗馬", 0, true},
    {"K_1", "過去１ｹ月", 1, false},
    {"K_2", "過去2ｹ月", 2, false},
    {"K_3", "過去3ｹ月", 3, false},
    {"K_6", "過去6ｹ月", 6, false},
    {"K_12", "過去1年", 12, false},
    {"K_JYUUSYOU", "重賞騎乗馬", 999, false},
    {"K_JYUUSYOU_K", "重賞勝鞍", 998, false},
};
constexpr PeriodItem kTrainerItems[] = {
    {"C_HONJITU", "本日の調教出走馬", 0, true},
    {"C_1", "過去１ｹ月", 1, false},
    {"C_2", "過去2ｹ月", 2, false},
    {"C_3", "過去3ｹ月", 3, false},
    {"C_6", "過去6ｹ月", 6, false},
    {"C_12", "過去1年", 12, false},
    {"C_JYUUSYOU", "重賞出走馬", 999, false},
    {"C_JYUUSYOU_K", "重賞勝鞍", 998, false},
};

// Out of range gives a shared empty runner whose codes are all 0, so the hand-over functions need
// no check of their own. In range, the reference points into the card and lasts no longer than it
// does.
const CardRunner& RunnerAt(const CardBuild& card, int runner) {
    static const CardRunner kNone;
    if (runner < 0 || runner >= kMaxCardRunners) return kNone;
    return card.runners[static_cast<size_t>(runner)];
}

HandOver PeriodHandOver(const CardBuild& card, const PeriodItem& item) {
    HandOver h;
    // For a race on 20240512 the 本日 item hands over 20240512 and the other items 20240510.
    h.raceDate = item.raceDay ? card.key.date : ReferenceDate(card.key.date);
    h.period = item.period;
    return h;
}

}  // namespace

std::span<const PeriodItem> JockeyPeriodItems() {
    return kJockeyItems;
}
std::span<const PeriodItem> TrainerPeriodItems() {
    return kTrainerItems;
}

HandOver JockeyHandOver(const CardBuild& card, int runner, const PeriodItem& item) {
    HandOver h = PeriodHandOver(card, item);
    h.jockeyCode = RunnerAt(card, runner).jockeyCode;
    return h;
}

HandOver TrainerHandOver(const CardBuild& card, int runner, const PeriodItem& item) {
    HandOver h = PeriodHandOver(card, item);
    h.trainerCode = RunnerAt(card, runner).trainerCode;
    return h;
}

HandOver HorseHandOver(const CardBuild& card, int runner) {
    HandOver h;
    h.horseCode = RunnerAt(card, runner).horseCode;
    h.raceDate = ReferenceDate(card.key.date);
    return h;
}

HandOver OwnResultsHandOver(const CardBuild& card) {
    HandOver h;
    h.fromRaceList = 0;
    h.raceDate = card.key.date;
    h.venueCode = static_cast<uint8_t>(card.key.venue);
    h.raceNo = static_cast<uint8_t>(card.key.raceNo);
    // Set to 0 and not left unset, so that apply() overwrites a horse code remaining from an
    // earlier command.
    h.horseCode = 0;
    return h;
}

// hasResults is asked only once the selection is known to stand on a run, and it must hold a
// callable, as an empty std::function throws when called. No run gives the default outcome, Empty.
PastResultsOpen PastResults(const CardBuild& card, const CardSelection& selection,
                            const ResultsCheck& hasResults) {
    const std::optional<RaceKey> race = SelectedPastRace(card, selection);
    if (!race) return {};
    if (!hasResults(*race)) return {PastResultsOpen::Outcome::NoResults, {}};
    HandOver h;
    h.fromRaceList = 0;
    h.raceDate = race->date;
    h.venueCode = static_cast<uint8_t>(race->venue);
    h.raceNo = static_cast<uint8_t>(race->raceNo);
    // The runner's own code goes along, in contrast to the 0 of OwnResultsHandOver.
    h.horseCode = RunnerAt(card, selection.runner).horseCode;
    return {PastResultsOpen::Outcome::Open, h};
}

// The caption names the view the next press leads to, not the current one: with the detail view on
// it reads 簡易.
SwitchCaptions DetailCaptions(bool detailView) {
    const QString caption = detailView ? QStringLiteral("簡易") : QStringLiteral("詳細");
    return {caption, caption};
}

QString DetailTip(bool detailView) {
    return detailView ? QStringLiteral("画面を簡易画面に切り替えます")
                      : QStringLiteral("画面を詳細画面に切り替えます");
}

SwitchCaptions AddedTimeCaptions(bool applyAddedTime) {
    if (applyAddedTime) return {QStringLiteral("付加解除"), QStringLiteral("付加指数解除")};
    return {QStringLiteral("付加指数"), QStringLiteral("付加指数補正")};
}

// Again the other choice is offered: while the service index is in use, the captions name ＴＦＭ指数.
SwitchCaptions IndexCaptions(bool useServiceIndex) {
    if (useServiceIndex) return {QStringLiteral("ＴＦＭ指数"), QStringLiteral("ＴＦＭ指数表示")};
    return {QStringLiteral("ＱＲＶ指数"), QStringLiteral("ＱＲＶ指数表示")};
}

}  // namespace ta::screens::racecard
