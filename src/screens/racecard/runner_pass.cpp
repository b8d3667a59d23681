// The runner pass of the race card's build: one runner row of the six runner grids from the
// runner's history and its horse's row, and the runner's values for the later stages.

#include "core/context/context.h"
#include "core/convert/code_texts.h"
#include "core/convert/dates.h"
#include "core/convert/field_value.h"
#include "core/layout/cell_colors.h"
#include "core/lookup/cursor_lookup.h"
#include "core/lookup/marks.h"
#include "core/lookup/name_lookups.h"
#include "core/lookup/race_title.h"
#include "core/schema/fields.h"
#include "core/state/state.h"
#include "platform/text/number_texts.h"
#include "platform/text/text.h"
#include "screens/racecard/card_marks.h"
#include "screens/racecard/card_steps.h"
#include "screens/racecard/card_texts.h"

namespace ta::screens::racecard {

namespace {

namespace fields = core::fields;

QString Text(const QVariant& v) {
    return core::FieldText(v);
}
QString Narrow(const QVariant& v) {
    return text::toNarrow(Text(v));
}

using core::HorseRow;

// A jockey's or trainer's cell, grey for the west.
void PersonCell(grid::CellGrid& g, int row, int col, const core::PersonName& person) {
    // The setCurrent calls act on the cell chosen by select, so the selection must come first. It
    // stays on this cell afterwards, which is why FillRunner selects again at its end.
    g.select(row, col);
    g.setCurrentText(Text(person.name));
    if (person.eastWestCode == 2) {
        g.setCurrentBack(kGrey);
        g.setCurrentFore(kWhite);
    } else {
        g.setCurrentFore(kBlack);
        g.setCurrentBack(kWhite);
    }
}

// The first line of the detailed name cell: memo marker, mark class, sire, sex and age.
QString PedigreeLine(const HorseRow& horse, const QString& memo, const QString& rank,
                     int32_t raceDate) {
    // A Null birth date goes into the year conversion as 0. The age is worked out from the two
    // calendar years alone, so month and day play no part in it.
    const int32_t birth = horse.birthDate.isNull() ? 0 : horse.birthDate.toInt();
    const int64_t age =
        core::HorseAgeInYear(core::YearFromYmd(birth).toInt(), core::YearFromYmd(raceDate).toInt());
    return memo + rank + Narrow(core::SireNameFromCode(horse.sireCode)) + u' ' +
           Text(core::SexNameFromCode(horse.sexCode)) + QString::number(age);
}

// Builds the text of column 2. The simple view gives the name alone, with a trailing space when it
// starts with a digit. The detailed view gives three lines: pedigree, symbol and name, then dam
// and dam's sire.
QString NameCell(const CardSettings& s, const HorseRow& horse, const QString& shown,
                 int32_t horseCode, int32_t raceDate, const QString& rank) {
    if (!s.detailView) {
        const bool digitFirst = !shown.isEmpty() && shown[0].isDigit();
        return digitFirst ? shown + u' ' : shown;
    }
    const QString memo = HorseMemoMarker(horseCode);
    // Without a usable sire code the pedigree and dam lines are left out, but both line breaks
    // stay, so the name is still on the second of three lines.
    if (horse.sireCode.isNull() || horse.sireCode.toInt() == 1)
        return memo + rank + kCrLf + u' ' + shown + kCrLf;
    const QString first = PedigreeLine(horse, memo, rank, raceDate);
    const QString symbol = Text(core::HorseSymbolNameFromCode(horse.symbolCode));
    return first + kCrLf + symbol + shown + kCrLf + Narrow(core::DamNameFromCode(horse.damCode)) +
           u' ' + Narrow(core::SireNameFromCode(horse.damSireCode));
}

// FillRunner calls this only for a horse whose row was found. A Null or zero birth date leaves
// column 5 untouched.
void SupplementCells(grid::CellGrid& g, int r, const RunnerReads& reads,
                     const analysis::RunnerHistorySet& h) {
    const HorseRow& horse = reads.horse;
    const QVariant& birth = horse.birthDate;
    g.setText(r, 3, Text(reads.owner));
    g.setText(r, 4, Text(reads.breeder));
    if (!birth.isNull() && birth.toLongLong() > 0)
        g.setText(r, 5, text::slashedDateText(birth.toLongLong()));
    g.setText(r, 6, Text(core::CoatColorNameFromCode(horse.coatCode)));
    g.setText(r, 7, core::AptitudeMarkText(h.SurfaceFormGrade));
    g.setText(r, 8, core::AptitudeMarkText(h.DistanceFormGrade));
}

// Gathers the looked-up texts for past run k. Going, jockey and race memo are looked up for the
// detailed view only and otherwise stay empty, which saves those reads for each run of the simple
// view.
PastRunNames NamesOfRun(const analysis::RunnerHistorySet& h, int k, bool detailed) {
    PastRunNames n;
    n.venueShort = core::VenueShortName(h.RunCourseCode[k]);
    n.classText = core::RaceClassShortText(h.RunConditionCode[k], h.RunGradeCode[k]);
    n.surface = core::SurfaceText(h.RunTrackCode[k]);
    if (h.RunAbnormalityCode[k] != 0)
        n.abnormality = Text(core::AbnormalityNameFromCode(h.RunAbnormalityCode[k]));
    if (detailed) {
        n.going = Text(core::GoingNameFromCode(h.RunGoingCode[k]));
        n.jockey = Text(core::JockeyNameFromCode(h.RunJockeyCode[k]).name);
        n.raceMemo = RaceMemoMarker(h.RunDate[k], h.RunCourseCode[k], h.RunRaceNo[k]);
    }
    return n;
}

// Lays the earlier runs out from column 15 on. Here k counts runs in the history, where entry 0 is
// the card's own race, and c counts grid columns. The two drift apart because a layoff marker
// takes a column of its own: with three columns and a marker before run 1, the marker is in 15,
// run 1 in 16, run 2 in 17, and run 3 is not shown.
void PastRuns(CardBuild& card, const CardSettings& s, int r, const analysis::RunnerHistorySet& h) {
    grid::CellGrid& g = card.grids[kMainGrid];
    PastRunArrays& p = card.pastRuns;
    const auto i = static_cast<size_t>(r - 1);
    const int columns = s.pastRunColumns();
    int c = 1;
    for (int k = 1; c <= columns && k <= analysis::kMaxEarlierRuns; ++k, ++c) {
        // A run without a date is skipped, but the loop step still advances c, so its column stays
        // empty.
        if (h.RunDate[k] == 0) continue;
        // Days from this run to the next later one; for k = 1 that is the card's own race in entry
        // 0.
        const int days = static_cast<int>(
            core::DateFromYmd(h.RunDate[k]).daysTo(core::DateFromYmd(h.RunDate[k - 1])));
        if (const auto marker = LayoffMarker(days)) {
            g.select(r, 14 + c);
            g.setCurrentAlign(Qt::AlignCenter);
            g.setCurrentText(*marker);
            // When the marker took the last column there is no room left for the run itself, and
            // writing on would go past the configured columns.
            if (++c > columns) break;
        }
        // The arrays are indexed by column, not by run, so that entry j belongs to grid column 15
        // + j. A marker's column gets no entry here.
        const auto j = static_cast<size_t>(c - 1);
        p.venueCodes[i][j] = h.RunCourseCode[k];
        p.dates[i][j] = h.RunDate[k];
        p.raceNos[i][j] = h.RunRaceNo[k];
        p.horseNos[i][j] = h.RunHorseNo[k];
        p.distances[i][j] = h.RunDistance[k];
        p.trackCodes[i][j] = h.RunTrackCode[k];
        p.indices[i][j] = s.useServiceIndex ? static_cast<float>(h.RunRecordIndex[k]) * 100.0f
                                            : static_cast<float>(h.RunTimeIndex[k]);
        const PastRunNames names = NamesOfRun(h, k, s.detailView);
        g.cell(r, 14 + c) = s.detailView ? DetailedPastRunCell(h, k, p.indices[i][j], names)
                                         : SimplePastRunCell(h, k, p.indices[i][j], names);
    }
}

}  // namespace

// A runner without history gets only its number, which is the row number, in each runner grid.
void FillMissingRunner(CardBuild& card, int r) {
    card.runners[static_cast<size_t>(r - 1)].missing = true;
    const QString horseNo = text::wholeNumberText(r);
    for (int g : kRunnerGrids) card.grids[static_cast<size_t>(g)].setText(r, 1, horseNo);
}

// The result runs parallel to the histories. Entries without a history, or whose horse did not
// start, keep their default values; FillRunner does not look at the reads of a scratched runner.
std::vector<RunnerReads> ReadRunners(
    const CardSettings& s,
    const std::vector<std::optional<analysis::RunnerHistorySet>>& histories) {
    std::vector<RunnerReads> reads(histories.size());
    // Read by read over the runners: each statement runs again while its code is warm.
    const auto each = [&](const auto& read) {
        for (size_t i = 0; i < histories.size(); ++i)
            if (histories[i] && !analysis::DidNotStart(histories[i]->RunAbnormalityCode[0]))
                read(*histories[i], reads[i]);
    };
    // A missing horse reads its fields as Null: empty cells, never another horse's.
    each([&](const analysis::RunnerHistorySet& h, RunnerReads& r) {
        r.horse = core::HorseRowFromCode(h.RunnerHorseCode, s.detailView);
    });
    each([](const analysis::RunnerHistorySet& h, RunnerReads& r) {
        r.rank = core::MarkRankFromHorseCode(h.RunnerHorseCode);
    });
    // Owner and breeder depend on the codes in the horse's row, so the horse pass above must have
    // run for the runners first.
    each([](const analysis::RunnerHistorySet&, RunnerReads& r) {
        if (r.horse.found) r.owner = core::OwnerNameFromCode(r.horse.ownerCode);
    });
    each([](const analysis::RunnerHistorySet&, RunnerReads& r) {
        if (r.horse.found) r.breeder = core::BreederNameFromCode(r.horse.breederCode);
    });
    return reads;
}

// Fills row r in the runner grids and the runner's entry at r − 1. The entry is reset first, but
// styledRunnerCount only grows here, so filling the same row twice in one build would count the
// runner twice.
void FillRunner(CardBuild& card, const CardSettings& s, int r, const analysis::RunnerHistorySet& h,
                const RunnerReads& reads) {
    CardRunner& runner = card.runners[static_cast<size_t>(r - 1)];
    runner = CardRunner{};
    const int abnormal = h.RunAbnormalityCode[0];
    runner.scratched = analysis::DidNotStart(abnormal);
    // ReadCardOdds starts from these odds and replaces them where the pool or a PAT file has
    // better ones, so this pass has to come before it.
    if (!runner.scratched && h.RunWinOdds[0] > 0) runner.winOdds = h.RunWinOdds[0];
    // Halves go to the even neighbour: a mean of 2.5 gives 2 and 3.5 gives 4. A mean of 0.5 gives
    // 0, which does not count as a style.
    runner.runningStyle = static_cast<uint8_t>(text::roundHalfEven(h.RunningStyleMean));
    if (runner.runningStyle > 0) ++card.styledRunnerCount;
    runner.horseCode = h.RunnerHorseCode;
    runner.jockeyCode = h.RunJockeyCode[0];
    runner.trainerCode = h.RunnerTrainerCode;
    runner.recentTimeIndex = h.RecentTimeIndex;
    runner.recentRaceIndex = h.RecentRaceIndex;
    runner.combinedIndex = h.CombinedIndex;
    runner.expectedIndex = h.ExpectedIndex;
    runner.mainMark = h.RunnerMainMark;
    runner.cardMark = h.RunnerCardMark;

    const int rowHeight = s.detailView ? 570 : 210;
    // One text each, shared by the six grids.
    const QString bracket = text::wholeNumberText(h.RunBracketNo[0]);
    const QString horseNo = text::wholeNumberText(r);
    const auto bracketColors = core::BracketCellColors(h.RunBracketNo[0]);
    for (int gi : kRunnerGrids) {
        grid::CellGrid& g = card.grids[static_cast<size_t>(gi)];
        g.setRowHeight(r, rowHeight);
        grid::Cell& first = g.cell(r, 0);
        first.text = bracket;
        // A bracket number without colours of its own leaves the cell's colours as they were.
        if (bracketColors) {
            first.back = bracketColors->first;
            first.fore = bracketColors->second;
        }
        grid::Cell& second = g.cell(r, 1);
        second.text = horseNo;
        second.back = kWhite;
    }
    grid::CellGrid& main = card.grids[kMainGrid];
    // A scratched runner shows the reason in place of its name and gets no jockey, weight or
    // trainer.
    if (runner.scratched) {
        const QString name = Text(core::AbnormalityNameFromCode(abnormal));
        for (int gi : kRunnerGrids) card.grids[static_cast<size_t>(gi)].setText(r, 2, name);
    } else {
        const HorseRow& horse = reads.horse;
        const QString name = horse.found ? Text(horse.name) : QString();
        runner.horseName = CardHorseName(name, horse.symbolCode);
        const QString& rank = reads.rank;
        // The main grid's name cell must be written before the loop below, which copies its text
        // to the other grids.
        main.setText(r, 2,
                     NameCell(s, horse, runner.horseName, runner.horseCode, card.key.date, rank));
        for (int gi : kRunnerGrids) {
            grid::CellGrid& g = card.grids[static_cast<size_t>(gi)];
            if (!rank.isEmpty()) g.cell(r, 2).fore = kBlue;
            if (gi != kMainGrid) g.setText(r, 2, main.text(r, 2));
        }
        if (h.RunPopularity[0] != 0)
            card.grids[kNumbersGrid].setText(r, 14, text::wholeNumberText(h.RunPopularity[0]));
        if (horse.found) SupplementCells(card.grids[kSupplementGrid], r, reads, h);
        main.cell(r, 2).back = kWhite;
        const core::PersonName jockey = core::JockeyNameFromCode(h.RunJockeyCode[0]);
        core::KeepEastWestCode(jockey);
        PersonCell(main, r, 11, jockey);
        main.setText(r, 12, JockeyChangeText(h.JockeyChange));
        // Static, so the texts are kept across runners and builds.
        static std::unordered_map<uint32_t, QString> weights;
        main.setText(r, 13, KeptText(weights, h.RunWeightCarried[0], [](float w) {
                         return text::str(w).trimmed();
                     }));
        const core::PersonName trainer = core::TrainerNameFromCode(h.RunnerTrainerCode);
        core::KeepEastWestCode(trainer);
        PersonCell(main, r, 14, trainer);
    }
    // Runs for scratched runners too, whose past runs are still shown.
    PastRuns(card, s, r, h);
    // The cells written above moved the selection; this puts it back on the name.
    main.select(r, 2);
}

}  // namespace ta::screens::racecard
