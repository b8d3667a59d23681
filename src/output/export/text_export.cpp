/*
 * Exports the selected races as text: a header record, an optional heading line, one record per
 * runner and the closing lines for each race. The races are first chosen from the race database
 * and filtered by their summary rows. ReadRaceText then gathers a race's values in full, and
 * either RaceTextLines turns them into texts or AppendRaceText into bytes for the file. One
 * TextRunMemo passed from race to race keeps the names already looked up. ExportRaceText drives
 * the whole run: check, selection, save dialog, writing.
 */
#include "text_export.h"

#include "analysis/history/history_loader.h"
#include "analysis/pass_memo.h"
#include "analysis/ranks.h"
#include "core/context/context.h"
#include "core/context/read_snapshot.h"
#include "core/convert/dates.h"
#include "core/convert/field_value.h"
#include "core/lookup/name_lookups.h"
#include "output/export/text_file.h"
#include "output/print/buying_text.h"
#include "output/print/runner_texts.h"
#include "output/print/summary_values.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/text/text.h"
#include "platform/ui/messages.h"

#include <algorithm>
#include <array>

namespace ta::output {

namespace {

// Reduces the lookup's result to the bare name, which gives it the signature CodeNames takes.
// CodeNames files its names under the function's address, so the own race's jockey and the earlier
// runs' jockeys share their names by passing this same function.
QVariant JockeyName(const QVariant& code) {
    return core::JockeyNameFromCode(code).name;
}

QVariant TrainerName(const QVariant& code) {
    return core::TrainerNameFromCode(code).name;
}

// A null field gives an empty text, so the callers need no check of their own.
QString trimmedField(const QVariant& value) {
    return value.isNull() ? QString() : value.toString().trimmed();
}

// A whole number of a box within 0..highest, or none.
std::optional<int> Count(const QString& box, int highest) {
    const auto n = text::toInteger(box);
    if (!n || *n < 0 || *n > highest) return std::nullopt;
    return static_cast<int>(*n);
}

// An age as the record shows it, after a blank; the few ages there are made once.
QString AgeText(int64_t age) {
    static const std::array<QString, 64> made = [] {
        std::array<QString, 64> texts;
        for (size_t i = 0; i < texts.size(); ++i) texts[i] = u' ' + QString::number(i);
        return texts;
    }();
    // Age 3 comes from the table as " 3"; an age below 0 or above 63 is put together on the spot.
    return age >= 0 && age < int64_t(made.size()) ? made[size_t(age)] : u' ' + QString::number(age);
}

// Earlier run k of the history, filled into a fresh `run`: a runner's ten are filled in place.
void FillPastRun(PastRun& run, const analysis::RunnerHistorySet& h, int k, CodeNames& names) {
    // Place 0 of the history holds the exported race itself, so k runs from 1 for the latest
    // places onwards and must not be 0 here.
    run.date = h.RunDate[k];
    run.courseCode = h.RunCourseCode[k];
    // A place with neither course nor date is an empty one: the run keeps its defaults, which is
    // why it must come in fresh. A run with a date but course code 0 is still filled.
    if (run.courseCode == 0 && run.date == 0) return;
    run.venueName = names.name(core::VenueNameFromCode, run.courseCode);
    run.raceNo = h.RunRaceNo[k];
    run.bracketNo = h.RunBracketNo[k];
    run.horseNo = h.RunHorseNo[k];
    run.fieldSize = h.RunFieldSize[k];
    run.going = names.name(core::GoingNameFromCode, h.RunGoingCode[k]);
    run.grade = names.name(core::GradeNameFromCode, h.RunGradeCode[k]);
    run.shortName = h.RunShortName[k];
    run.raceType = names.name(core::RaceTypeNameFromCode, h.RunRaceTypeCode[k]);
    // The code goes in as a trimmed view: up to three characters are found in CodeNames without
    // making a text, and blanks around a code do not give it a second entry.
    run.raceSymbol =
        names.name(core::RaceSymbolNameFromCode, QStringView(h.RunRaceSymbol[k]).trimmed());
    run.condition = names.name(core::RaceConditionNameFromCode, h.RunConditionCode[k]);
    run.weightRule = names.name(core::WeightRuleNameFromCode, h.RunWeightRuleCode[k]);
    run.track = names.name(core::TrackNameFromCode, h.RunTrackCode[k]);
    run.distance = h.RunDistance[k];
    run.finish = h.RunFinishPosition[k];
    run.margin = h.RunMargin[k];
    run.popularity = h.RunPopularity[k];
    run.winOdds = h.RunWinOdds[k];
    run.bodyWeight = h.RunBodyWeight[k];
    run.jockey = names.name(JockeyName, h.RunJockeyCode[k]);
    run.weightCarried = h.RunWeightCarried[k];
    run.last3Furlongs = h.RunLast3Furlongs[k];
    run.pace = h.RunPace[k];
    run.timeIndex = h.RunTimeIndex[k];
    run.corners = {h.RunCorner1[k], h.RunCorner2[k], h.RunCorner3[k], h.RunCorner4[k]};
    run.rival = names.name(core::HorseNameAloneFromCode, h.RunRivalCode[k]);
    run.blinkers = h.RunBlinkers[k];
}

// The race's 出馬表 values, read from its row through the shared cursor.
struct CardValues {
    HeaderValues header;
    int fieldSizeClass = 0, condition = 0, kind = 0;
};

// Returns nullopt when the race has no card row. The values are taken by their place in the SELECT
// list, so a column added or moved there shifts the numbers below.
std::optional<CardValues> ReadCard(const RaceKey& race, CodeNames& names) {
    // By the fields the header takes, the row 主キー's seek finds: the cursor would read the
    // whole wide row.
    static const QString sql = QStringLiteral(
        "SELECT \"出走頭数\", \"グレード\", \"特別競走名\", \"競走種別\", \"競走記号\", "
        "\"競走条件\", \"重量種別\", \"トラック\", \"距離\", \"発走時刻\", \"頭数区分\" FROM "
        "\"出馬表\" WHERE \"日付\" = ?1 AND \"場コード\" = ?2 AND \"レースＮＯ\" = ?3 ORDER BY "
        "rowid LIMIT 1");
    auto card = core::RaceDb->query(sql, {race.date, race.venue, race.raceNo});
    if (!card.next()) return std::nullopt;
    CardValues c;
    HeaderValues& h = c.header;
    h.date = race.date;
    // The header takes the names as plain texts through `of`; the runners' records take them
    // through `name`, with their bytes.
    h.venueName = names.of(core::VenueNameFromCode, race.venue);
    h.raceNo = race.raceNo;
    h.runners = card.value(0).toInt();
    h.grade = names.of(core::GradeNameFromCode, card.value(1));
    h.raceName = trimmedField(card.value(2));
    h.raceType = names.of(core::RaceTypeNameFromCode, card.value(3));
    h.raceSymbol = names.of(core::RaceSymbolNameFromCode, trimmedField(card.value(4)));
    h.condition = names.of(core::RaceConditionNameFromCode, card.value(5));
    h.weightRule = names.of(core::WeightRuleNameFromCode, card.value(6));
    h.track = names.of(core::TrackNameFromCode, card.value(7));
    h.distance = card.value(8).toInt();
    const QVariant start = card.value(9);
    // A missing start time becomes -1, which keeps it apart from a stored 0.
    h.startTime = start.isNull() ? -1 : start.toInt();
    // The raw codes are kept beside the names made from the same columns, because the rate lookup
    // asks by code. A null column counts as 0.
    c.fieldSizeClass = card.value(10).toInt();
    c.condition = card.value(5).toInt();
    c.kind = card.value(3).toInt();
    return c;
}

}  // namespace

// Carries the options over without judging them. The rule length, the blank lines and the share
// remain the texts typed in their boxes, so CheckTextCounts must pass the two counts before an
// export relies on them.
TextExportSettings TextSettingsFromOptions(const OutputOptions& o, bool byVenueAndRace,
                                           uint8_t systemKind) {
    TextExportSettings s;
    s.layout.header = o.header;
    s.layout.detail = o.detail;
    s.layout.pastRun = o.pastRun;
    s.layout.headerSeparator = SeparatorOf(o.headerSeparator);
    s.layout.detailSeparator = SeparatorOf(o.detailSeparator);
    s.layout.headerFixed = o.headerFixed;
    s.layout.detailFixed = o.detailFixed;
    s.layout.widths = o.fixedWidths;
    s.layout.systemKind = systemKind;
    s.heading = o.heading;
    s.rule = o.ruleLine;
    s.ruleLength = o.ruleLength;
    s.blankLines = o.blankLines;
    s.firstStartShare = o.firstStartShare;
    s.byVenueAndRace = byVenueAndRace;
    return s;
}

// Gives the first refusal with the name of its box. The rule length is looked at only when the
// rule is switched on, the blank lines in either case. The ranges differ by one: 255 is refused as
// a rule length and accepted as a number of blank lines.
std::optional<Refusal> CheckTextCounts(const TextExportSettings& s) {
    if (s.rule && !Count(s.ruleLength, 254))
        return Refusal{QStringLiteral("区切り線の長さは0～254の数字で入力して下さい"),
                       QStringLiteral("KUGIRI_SUU")};
    if (!Count(s.blankLines, 255))
        return Refusal{QStringLiteral("改行数は0～255の数字で入力して下さい"),
                       QStringLiteral("KAIGYOU")};
    return std::nullopt;
}

// The condition's text is placed straight after WHERE and followed by AND, so it must be a
// complete, non-empty expression, and one containing OR needs its own brackets. Its parameters are
// bound in the order it expects. Returns the races in export order, possibly none.
std::vector<RaceKey> SelectTextRaces(db::Database& raceDb, const SqlCondition& condition,
                                     const TextExportSettings& settings) {
    // Both orders begin with the date. Within a day the races go either course by course in race
    // order, or by start time across the courses, with the course code deciding between equal
    // times.
    const QString order = settings.byVenueAndRace
                              ? QStringLiteral(
                                    " ORDER BY \"出馬表\".\"日付\", \"出馬表\".\"場コード\", "
                                    "\"出馬表\".\"レースＮＯ\"")
                              : QStringLiteral(
                                    " ORDER BY \"出馬表\".\"日付\", \"出馬表\".\"発走時刻\", "
                                    "\"出馬表\".\"場コード\"");
    // The head alone is a statement of its own; the condition follows its WHERE.
    const QString sql =
        QStringLiteral("SELECT \"日付\", \"場コード\", \"レースＮＯ\" FROM \"出馬表\"") +
        QStringLiteral(" WHERE ") + condition.text +
        QStringLiteral(
            " AND \"出馬表\".\"場コード\" < 11 AND ((\"出馬表\".\"更新フラグ\" > 0 "
            "AND \"出馬表\".\"更新フラグ\" < 7) OR \"出馬表\".\"更新フラグ\" = 155)") +
        order;
    // A share box that holds no number admits no race (画面チェック has refused it already).
    const auto share = text::toNumber(settings.firstStartShare);
    std::vector<RaceKey> races;
    auto rows = raceDb.query(sql, condition.params);
    // The share alone, of the row 主キー's seek finds: the summary row is wide.
    static const QString shareSql = QStringLiteral(
        "SELECT \"対象区分1\" FROM \"競走成績まとめ\" WHERE \"日付\" = ?1 AND \"場コード\" = ?2 "
        "AND "
        "\"レースＮＯ\" = ?3 ORDER BY rowid LIMIT 1");
    while (rows.next()) {
        const RaceKey race{rows.value(0).toInt(), rows.value(1).toInt(), rows.value(2).toInt()};
        // The summary lies in another database than the race cards, so it is asked for race by
        // race while the card rows are still being read.
        auto summary = core::SystemDb->query(shareSql, {race.date, race.venue, race.raceNo});
        // A race without its summary row has no indices to export: it is left out.
        if (!summary.next()) continue;
        // The limit itself is admitted: with 20 in the box a race of share 20 stays and one of 21
        // is left out. A null share reads as 0.
        if (!share || summary.value(0).toInt() > *share) continue;
        races.push_back(race);
    }
    return races;
}

// For a single race: the memo ends with the call, so names are looked up anew next time. A caller
// with many races should hold one memo and use the other overload.
QStringList RaceTextLines(const RaceKey& race, const TextExportSettings& settings,
                          ui::Messages& messages) {
    TextRunMemo memo;
    return RaceTextLines(race, settings, messages, memo);
}

namespace {

// A race block's values, all read before any of it is written.
struct RaceText {
    HeaderValues header;
    std::vector<DetailValues> runners;
    RaceClosing closing;
};

// Works in passes, because a rank can be found only when the values of the whole field are known.
// The first loop fills each runner from its history and horse row, the second ranks them, and the
// third adds the rates that depend on the rank. Gives nullopt when the race has no card row or no
// summary row.
std::optional<RaceText> ReadRaceText(const RaceKey& race, const TextExportSettings& s,
                                     ui::Messages& messages, TextRunMemo& memo) {
    CodeNames& names = memo.names;
    const auto card = ReadCard(race, names);
    if (!card) return std::nullopt;
    // The clamp bounds the loops and arrays below. The header and the records' field size still
    // show the count as the card holds it.
    const int runners = std::clamp(card->header.runners, 0, kMaxRunners);
    const auto summary = memo.summary.read(race.date, race.venue, race.raceNo, runners);
    if (!summary) return std::nullopt;
    const int share = summary->share;
    const int mainClass = summary->mainClass;
    // Each list is indexed by horse number less one and must hold at least `runners` entries,
    // since the loop below reads it without a check.
    const std::vector<int16_t>&adjusted = summary->indices[0], &popularity = summary->indices[1],
          &main = summary->indices[2], &longshot = summary->indices[3], &flow = summary->indices[4];

    // The runners' own rows in one read, as the race card reads them.
    const analysis::RaceRunnerRows ownRows(race.date, race.venue, race.raceNo, runners);
    RaceText text;
    text.header = card->header;
    std::vector<DetailValues>& rows = text.runners;
    rows.resize(static_cast<size_t>(runners));
    std::vector<int> styles(static_cast<size_t>(runners), 0);
    int withStyle = 0;
    for (int i = 0; i < runners; ++i) {
        const int horseNo = i + 1;
        const analysis::RunnerHistorySet h =
            analysis::LoadRunnerHistory(ownRows, horseNo, messages);
        DetailValues& r = rows[size_t(i)];
        r.date = race.date;
        r.venueName = card->header.venueName;
        r.raceNo = race.raceNo;
        r.fieldSize = card->header.runners;
        r.horseNo = horseNo;
        r.share = share;
        // Place 0 is the runner's entry in this race; the earlier runs begin at place 1.
        r.bracketNo = h.RunBracketNo[0];
        r.jockey = names.name(JockeyName, h.RunJockeyCode[0]);
        r.weightCarried = h.RunWeightCarried[0];
        r.jockeyChange = h.JockeyChange;
        r.trainer = names.name(TrainerName, h.RunnerTrainerCode);
        const HorseRow horse = ReadHorseRow(h.RunnerHorseCode, r.horseName);
        // The message does not end the export: the runner keeps its record, with the values its
        // missing row would have given left at what the lookups return for empty codes.
        if (!horse.found) messages.show(QStringLiteral("err"));
        // A horse without its row shows the lookups' texts for no code ("－－").
        r.horseSymbol = names.name(core::HorseSymbolNameFromCode, horse.symbolCode);
        if (!horse.found) r.horseSymbol = u"－－";
        // The birth date is yyyymmdd, so 19980412 / 10000 gives 1998. Without a row or a year the
        // age stays unset.
        const int birthYear = horse.birthDate.toInt() / 10000;
        if (horse.found && birthYear > 0)
            r.age = AgeText(core::HorseAgeInYear(birthYear, race.date / 10000));
        r.sex = names.name(core::SexNameFromCode, horse.sexCode);
        r.coat = names.name(core::CoatColorNameFromCode, horse.coatCode);
        r.sire = names.name(core::SireNameFromCode, horse.sireCode);
        r.dam = names.name(core::DamNameFromCode, horse.damCode);
        r.damSire = names.name(core::SireNameFromCode, horse.damSireCode);
        r.owner = names.name(core::OwnerNameFromCode, horse.ownerCode);
        r.breeder = names.name(core::BreederNameFromCode, horse.breederCode);
        r.blinkers = h.RunBlinkers[0];
        r.surfaceGrade = h.SurfaceFormGrade;
        r.distanceGrade = h.DistanceFormGrade;
        // The mean is rounded with halves going to the even number, so 2.5 gives 2 and 3.5 gives
        // 4, and is then held within 0 to 255. A result of 0 counts as having no style: it is left
        // out of `withStyle` and gets no style rank.
        r.styleValue =
            static_cast<int>(std::clamp<int64_t>(text::roundHalfEven(h.RunningStyleMean), 0, 255));
        styles[size_t(i)] = r.styleValue;
        if (r.styleValue != 0) ++withStyle;
        r.adjusted = adjusted[size_t(i)];
        r.popularity = popularity[size_t(i)];
        r.main = main[size_t(i)];
        r.longshot = longshot[size_t(i)];
        r.flow = flow[size_t(i)];
        // The record's places 0 to 9 take the history's places 1 to 10.
        for (int k = 0; k < 10; ++k) FillPastRun(r.runs[size_t(k)], h, k + 1, names);
    }

    int32_t secondFlow = 0;
    // Must follow the loop above: the ranks compare a runner with the whole field, and the style
    // group also needs the final `withStyle`.
    for (int i = 0; i < runners; ++i) {
        DetailValues& r = rows[size_t(i)];
        r.adjustedRank = analysis::RankInArray(runners, i, adjusted);
        r.popularityRank = analysis::RankInArray(runners, i, popularity);
        r.mainRank = analysis::RankInArray(runners, i, main);
        r.longshotRank = analysis::RankInArray(runners, i, longshot);
        r.flowRank = analysis::RankInArray(runners, i, flow);
        // Keeps the flow index of the runner ranked second. It stays 0 when no runner has rank 2,
        // as in a field of one.
        if (r.flowRank == 2) secondFlow = r.flow;
        if (r.styleValue != 0) r.styleRank = analysis::RankInArray(runners, i, styles);
        r.styleGroup = RunningStyleGroup(r.styleValue, r.styleRank, withStyle);
    }

    // Declared outside the loop so that it carries over from runner to runner. If the first
    // runner's lookup finds nothing, that runner gets the default rates.
    analysis::RankRates rates;
    for (DetailValues& r : rows) {
        // The same value goes to every runner, and it is known only once all flow ranks are done.
        r.secondFlow = secondFlow;
        const analysis::RateLookup found = analysis::LookupMarkRankRates(
            card->kind, card->condition, card->fieldSizeClass, mainClass, r.mainRank, messages);
        analysis::KeepRankRates(found);
        // A lookup without rates leaves the previous runner's, as the shared rates are.
        if (found.rates) rates = *found.rates;
        r.winRate = rates.win, r.top2Rate = rates.top2, r.top3Rate = rates.top3;
    }

    RaceClosing& closing = text.closing;
    // Even when the settings ask for them, the buying lines are made only for a race whose share
    // is 20 or less; share 21 gets none, and the two texts are then not worked out at all.
    closing.buyingLines = s.buyingLines && share <= 20;
    if (closing.buyingLines) {
        closing.mainBuying =
            RaceBuyingText(BuyingMethod::Main, race.date, race.venue, race.raceNo, 0, messages);
        closing.longshotBuying = RaceLongshotText(race.date, race.venue, race.raceNo, 0, messages);
    }
    // A text that is no valid count falls back to 0. That can happen to the rule length, which
    // CheckTextCounts passes over when the rule is off.
    closing.blankLines = Count(s.blankLines, 255).value_or(0);
    closing.rule = s.rule;
    closing.ruleLength = Count(s.ruleLength, 254).value_or(0);
    return text;
}

}  // namespace

// Builds the block as texts in the order it is read on the page. A race that cannot be read gives
// an empty list, without even the heading or closing lines. AppendRaceText writes the same
// sequence as bytes, so a change of order or content has to be made in both.
QStringList RaceTextLines(const RaceKey& race, const TextExportSettings& s, ui::Messages& messages,
                          TextRunMemo& memo) {
    QStringList lines;
    const auto text = ReadRaceText(race, s, messages, memo);
    if (!text) return lines;
    const QString header = HeaderRecord(s.layout, text->header);
    if (!header.isEmpty()) lines << header;
    if (!s.heading.isEmpty()) lines << s.heading;
    // A run left at its defaults is what FillPastRun leaves for an empty place, so its block is
    // the same for all runners and is made once per race.
    const QString lacking = PastRunBlock(s.layout, PastRun{});
    for (const DetailValues& r : text->runners) {
        // A record that comes out empty adds no line, so it leaves no blank line in the block.
        const QString detail = DetailRecord(s.layout, r, &lacking);
        if (!detail.isEmpty()) lines << detail;
    }
    lines << ClosingLines(text->closing);
    return lines;
}

// Adds to what `out` already holds; clearing it between races is the caller's task. `out` lays out
// the records by the layout it was made with, while the heading comes from `s`, so both should
// stem from the same settings. A race that cannot be read adds nothing.
void AppendRaceText(RecordBytes& out, const RaceKey& race, const TextExportSettings& s,
                    ui::Messages& messages, TextRunMemo& memo) {
    const auto text = ReadRaceText(race, s, messages, memo);
    if (!text) return;
    out.header(text->header);
    if (!s.heading.isEmpty()) out.line(s.heading);
    for (const DetailValues& r : text->runners) out.detail(r);
    for (const QString& line : ClosingLines(text->closing)) out.line(line);
}

// The outcome tells three endings apart: a refusal when a check, the selection or the writing
// fails, no refusal after a completed file, and likewise none when the user cancels. A name chosen
// in the dialog is in the outcome whichever of these follows.
TextExportOutcome ExportRaceText(db::Database& raceDb, const SqlCondition& condition,
                                 const TextExportSettings& settings, const QString& proposedName,
                                 SaveQuestions& questions, ui::Messages& messages) {
    TextExportOutcome outcome;
    // Checked before any reading, so a wrong box is reported without waiting for the selection.
    if (auto refusal = CheckTextCounts(settings)) {
        outcome.refusal = std::move(refusal);
        return outcome;
    }
    // The selection runs in a function of its own so that its snapshot ends before the save dialog
    // opens.
    const std::vector<RaceKey> races = [&] {
        const core::ReadSnapshot reads(raceDb);
        return SelectTextRaces(raceDb, condition, settings);
    }();
    if (races.empty()) {
        outcome.refusal = Refusal{QStringLiteral("対象のデータはありません"), {}};
        return outcome;
    }
    // The name chosen is remembered at once, also when the file-exists question then cancels.
    QString chosen;
    const auto target = ChooseExportTarget(questions, messages, 2, proposedName, &chosen);
    if (!chosen.isEmpty()) outcome.rememberedName = chosen;
    if (!target) return outcome;
    // Each race's lines on their way to the file as they come: a month's text is never all
    // held, and a disk that gives out stops the run there.
    TextFileWriter file(target->path, target->mode);
    {
        // None is held while the save dialog asks.
        const core::ReadSnapshot reads(raceDb);
        // The earlier runs of all runners ask the same race symbols and jockeys' rates again
        // and again, and every runner a mark rank's rates, as a race card's build does.
        const analysis::PassMemo symbols(analysis::PassMemo::Reads::RaceSymbols);
        TextRunMemo memo;
        RecordBytes lines(settings.layout);
        for (const RaceKey& race : races) {
            // The buffer is reused for each race; without this the earlier races' bytes would be
            // written again.
            lines.clear();
            AppendRaceText(lines, race, settings, messages, memo);
            // The first failed write ends the run, and the races after it are not read.
            if (const auto error = file.add(lines.bytes())) {
                outcome.refusal = Refusal{*error, {}};
                return outcome;
            }
        }
    }
    // Finishing can still report an error after every add has succeeded, so the export counts as
    // done only after this call.
    if (const auto error = file.finish()) outcome.refusal = Refusal{*error, {}};
    return outcome;
}

}  // namespace ta::output
