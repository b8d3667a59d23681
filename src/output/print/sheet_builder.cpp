/*
 * Turns one race into print rows: it gathers what the sheet shows as lists of field and value in
 * memory and writes them to the print database only at the end. The shared cursors are set on the
 * race first, and its header values are copied into RaceValues before the buying texts move those
 * cursors. One pass then loads each runner's history; a second pass, which needs the indices and
 * running styles of the whole field, adds ranks, marks, rates and stakes to the same lists. Rates
 * travel through shared state in core, so the order of calls inside that second pass matters.
 */
#include "output/print/sheet_builder.h"

#include "analysis/history/history_loader.h"
#include "analysis/ranks.h"
#include "core/context/context.h"
#include "core/convert/code_texts.h"
#include "core/convert/dates.h"
#include "core/convert/field_value.h"
#include "core/lookup/name_lookups.h"
#include "core/lookup/race_title.h"
#include "core/state/state.h"
#include "output/print/buying_text.h"
#include "output/print/runner_texts.h"
#include "output/print/sheet_rules.h"
#include "output/print/summary_values.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/text/text.h"
#include "platform/ui/messages.h"

#include <limits>
#include <utility>
#include <vector>

namespace ta::output {

namespace {

using FieldValues = std::vector<std::pair<QString, QVariant>>;

// The five summary indices in the order the rank pass keeps them.
enum Index { Adjusted, Popularity, Main, Longshot, Flow, kIndexCount };
// Follows the order of enum Index, because one subscript serves for the name, the values and the
// ranks; a name moved here alone would rank one index as another.
const QString kIndexNames[kIndexCount] = {QStringLiteral("調整指数"), QStringLiteral("人気指数"),
                                          QStringLiteral("本紙指数"), QStringLiteral("穴指数"),
                                          QStringLiteral("展開指数")};

// The JRDB figures written as stored, by 出走馬 field and 専門誌 field, in the order of writing.
struct Figure {
    const char16_t* printField;
    const char16_t* expertField;
};

// What the later passes need of the race, copied out of the shared cursors once, so that it stays
// valid when other calls move them.
struct RaceValues {
    int runners = 0;
    int fieldSizeClass = 0;
    int condition = 0;
    int kind = 0;
    // Compared with 20: up to 20 the race gets its longshot index, buying texts, marks, rates and
    // stakes, and from 21 on these are left out.
    int firstStartRate = 0;
    int mainClass = 0;
    // Goes with the flow rank in the rate lookup of SystemKind 1, as mainClass goes with the main
    // rank for the other kinds.
    int flowClass = 0;
    // Element i belongs to horse number i + 1, as in the rank, style and row vectors.
    std::array<std::vector<int16_t>, kIndexCount> indices;
};

// Appends without looking for an earlier entry of the same name, so a field put twice is also set
// twice by Store.
void Put(FieldValues& row, const char16_t* field, const QVariant& value) {
    row.emplace_back(QString::fromUtf16(field), value);
}

// Expects the cursor on the runner's own row, since it reads without a seek. A Null figure is put
// as Null, while a code for which no text comes back puts nothing and leaves the field unset in
// the new row.
void PutExpertFigures(FieldValues& row, const db::TableCursor& e) {
    auto v = [&](const char16_t* f) { return e.value(QString::fromUtf16(f)); };
    const QVariant odds = v(u"基準オッズ");
    Put(row, u"基準オッズ", odds.isNull() ? QVariant() : text::format(odds.toDouble(), u"##0.0"));
    const QVariant place = v(u"複勝オッズ");
    Put(row, u"複勝オッズ", place.isNull() ? QVariant() : text::format(place.toDouble(), u"##0.0"));
    static constexpr Figure kFirst[] = {
        {u"基準人気順位", u"基準人気順位"}, {u"調教指数", u"調教指数"},
        {u"総合情報◎", u"総合情報◎"},       {u"総合情報○", u"総合情報○"},
        {u"総合情報▲", u"総合情報▲"},       {u"総合情報△", u"総合情報△"},
        {u"総合情報×", u"総合情報×"}};
    for (const Figure& f : kFirst) Put(row, f.printField, StoredText(v(f.expertField)));
    // The name 距離適正 is already taken by the aptitude mark from the runner's history, so the JRDB
    // text goes to 距離適正2.
    if (auto t = DistanceAptitudeText(v(u"距離適正"))) Put(row, u"距離適正2", *t);
    if (auto t = RiseText(v(u"上昇度"))) Put(row, u"上昇度", *t);
    // The expert table's 脚質 is stored as 脚質2, because the last pass writes a running style of its
    // own into 脚質.
    static constexpr Figure kSecond[] = {{u"ＩＤＭ", u"ＩＤＭ"},
                                         {u"騎手指数", u"騎手指数"},
                                         {u"情報指数", u"情報指数"},
                                         {u"総合指数", u"総合指数"},
                                         {u"脚質2", u"脚質"},
                                         {u"ローテーション", u"ローテーション"},
                                         {u"基準複勝人気順位", u"基準複勝人気順位"},
                                         {u"特定情報◎", u"特定情報◎"},
                                         {u"特定情報○", u"特定情報○"},
                                         {u"特定情報▲", u"特定情報▲"},
                                         {u"特定情報△", u"特定情報△"},
                                         {u"特定情報×", u"特定情報×"},
                                         {u"人気指数2", u"人気指数"},
                                         {u"厩舎指数", u"厩舎指数"}};
    for (const Figure& f : kSecond) Put(row, f.printField, StoredText(v(f.expertField)));
    if (auto t = TrainingArrowCodeText(v(u"調教矢印コード"))) Put(row, u"調教矢印コード", *t);
    Put(row, u"厩舎評価コード", StableRatingText(v(u"厩舎評価コード")));
    static constexpr Figure kLast[] = {{u"騎手期待連対率", u"騎手期待連対率"},
                                       {u"激走指数", u"激走指数"},
                                       {u"蹄コード", u"蹄コード"},
                                       {u"重適正コード", u"重適正コード"},
                                       {u"クラスコード", u"クラスコード"}};
    for (const Figure& f : kLast) Put(row, f.printField, StoredText(v(f.expertField)));
}

// The runner pass: the fields every format shares, the JRDB figures and the past runs.
FieldValues RunnerFields(const SheetArguments& a, const RaceValues& race, int horseNo,
                         const analysis::RunnerHistorySet& h, bool hasVotes) {
    FieldValues row;
    // At most 10 shared fields, 32 JRDB figures and 10 past-run texts make 52 entries, so 64
    // avoids a regrowth; it is a hint and not a limit.
    row.reserve(64);
    const QString printFormat = a.printFormat;
    Put(row, u"馬場適正", core::AptitudeMarkText(h.SurfaceFormGrade));
    Put(row, u"距離適正", core::AptitudeMarkText(h.DistanceFormGrade));
    // Element 0 is the race being printed; the earlier runs start at element 1.
    Put(row, u"枠番", QString::number(h.RunBracketNo[0]));
    QString name;
    // Fills name as well as returning the row, so it has to run before the display name is made
    // from the two.
    const HorseRow horse = ReadHorseRow(h.RunnerHorseCode, name);
    const QString displayName = RunnerDisplayName(name, horse.symbolCode);
    Put(row, u"馬名",
        IsFullFormat(printFormat) ? PedigreeText(horse, displayName, a.raceDate) : displayName);
    Put(row, u"騎手名",
        JockeyText(core::FieldText(core::JockeyNameFromCode(h.RunJockeyCode[0]).name),
                   h.JockeyChange));
    Put(row, u"斤量", text::str(h.RunWeightCarried[0]).trimmed());
    // Without a horse row there is no code to look up, so the field gets an empty text.
    Put(row, u"毛色",
        horse.found ? core::FieldText(core::CoatColorNameFromCode(horse.coatCode)) : QString());
    Put(row, u"調教師名",
        horse.found ? core::FieldText(core::TrainerNameFromCode(horse.trainerCode).name)
                    : QString());

    // A choice without a summary field leaves 指数 unset. The longshot index is also held back above
    // the limit of 20, while the other indices print regardless.
    if (const auto field = IndexFieldOfChoice(a.indexChoice)) {
        const bool longshot = *field == kIndexNames[Longshot];
        if (!longshot || race.firstStartRate <= 20)
            Put(row, u"指数", IndexText(SummaryIndex(*core::ResultSummaryTable, *field, horseNo)));
    }

    if (hasVotes) {
        // Each horse has its own column, 単勝票数 followed by its number. The figure counts tenths, so
        // 35 prints as 3.5; a text that is no number puts nothing.
        const QVariant w =
            core::Votes1Table->value(QStringLiteral("単勝票数") + QString::number(horseNo));
        if (const auto n = text::toNumber(core::FieldText(w)))
            Put(row, u"基準オッズ",
                text::format(static_cast<double>(text::roundHalfEven(*n)) / 10.0, u"##0.0"));
    }
    db::TableCursor& expert = *core::ExpertPaperTable;
    // Comes after the vote odds, so where a JRDB row exists its 基準オッズ is the later entry in the
    // list.
    if (expert.seek({a.raceDate, a.venueCode, a.raceNo, horseNo})) PutExpertFigures(row, expert);

    const auto indices = PastRunIndices(h, a.indexSource == kOwnIndexSource, a.applyAddedTime != 0,
                                        core::ApplyAddedTime == 1);
    const PastRunSlots pastSlots =
        FillPastRunSlots(printFormat, a.pastRunCount, a.raceDate, h, indices);
    // Slots count from 0 and fields from 1: pastSlots[0] becomes 詳細1. An empty element leaves its
    // field unset, which is not the same as an empty text.
    for (size_t n = 0; n < pastSlots.size(); ++n)
        if (pastSlots[n])
            row.emplace_back(QStringLiteral("詳細") + QString::number(n + 1), *pastSlots[n]);
    return row;
}

// A missing cursor or a key that has no stake row gives none in silence. Only a key that should
// have a row and is not found shows a message, and the build then goes on without a stake for that
// runner.
std::optional<StakeRow> FindStakeRow(db::TableCursor* stakes, const StakeKey& key,
                                     ui::Messages& messages) {
    if (!stakes || !HasStakeRow(key)) return std::nullopt;
    if (!stakes->seek({key.raceKindGroup, key.classGroup, key.rankGroup})) {
        messages.show(QStringLiteral("err"));
        return std::nullopt;
    }
    return StakeRow{stakes->value(QStringLiteral("掛率")).toDouble(),
                    stakes->value(QStringLiteral("掛金額")).toDouble()};
}

// Sets only the listed fields of one new row, in list order. The caller holds the transaction, so
// the row lasts only once that is committed.
void Store(db::TableCursor& cursor, const FieldValues& values) {
    cursor.addNew();
    for (const auto& [field, value] : values) cursor.set(field, value);
    cursor.update();
}

}  // namespace

SheetBuild BuildPredictionSheet(const SheetArguments& a, db::Database& printDb,
                                ui::Messages& messages) {
    const QVariantList raceKey{a.raceDate, a.venueCode, a.raceNo};
    db::TableCursor& summary = *core::ResultSummaryTable;
    if (!summary.seek(std::span<const QVariant>(raceKey.begin(), raceKey.size()))) return {};
    // Votes are optional: a miss changes the heading and drops the vote odds, but the build goes
    // on.
    const bool hasVotes =
        core::Votes1Table->seek(std::span<const QVariant>(raceKey.begin(), raceKey.size()));

    FieldValues sheet;
    // The card gets no seek in this function. The row it stands on after the title call is the one
    // read below, so this call has to stay ahead of the hasCurrent check.
    const QString title = core::RaceTitleText(2, a.raceDate, a.venueCode, a.raceNo, messages);
    db::TableCursor& card = *core::RaceCardTable;
    if (!card.hasCurrent()) return {};
    const QDate day = core::DateFromYmd(a.raceDate);
    // The sheet row and the runner rows take this same day count, because the print feed later
    // matches them on it.
    const double dayCount = core::DayCountFromDate(day);
    const QVariant venueName = core::VenueNameFromCode(a.venueCode);

    RaceValues race;
    // Sizes the per-runner vectors, so a card with more than kMaxRunners is cut here, before the
    // loops.
    race.runners = std::min(IntField(card, QStringLiteral("出走頭数")), kMaxRunners);
    race.fieldSizeClass = IntField(card, QStringLiteral("頭数区分"));
    race.condition = IntField(card, QStringLiteral("競走条件"));
    race.kind = IntField(card, QStringLiteral("競走種別"));
    race.firstStartRate = IntField(summary, QStringLiteral("対象区分1"));
    race.mainClass = IntField(summary, QStringLiteral("本紙_レース区分"));
    race.flowClass = IntField(summary, QStringLiteral("展開レース区分"));
    for (int x = 0; x < kIndexCount; ++x)
        race.indices[x] = SummaryIndices(summary, kIndexNames[x], race.runners);

    Put(sheet, u"競走条件", title);
    Put(sheet, u"日付", dayCount);
    Put(sheet, u"場名", venueName);
    Put(sheet, u"レース区分", race.mainClass);
    Put(sheet, u"頭数区分", race.fieldSizeClass);
    Put(sheet, u"レースNO", card.value(QStringLiteral("レースＮＯ")));
    if (auto start = StartTimeText(card.value(QStringLiteral("発走時刻"))))
        Put(sheet, u"発走時刻", *start);
    // Horse number 1 stands for the whole race here and decides only the heading; the runner pass
    // seeks each horse's row by itself.
    const bool hasExpert = core::ExpertPaperTable->seek({a.raceDate, a.venueCode, a.raceNo, 1});
    Put(sheet, u"タイトル1", SheetHeadings(hasExpert, hasVotes));
    const bool ranked = race.firstStartRate <= 20;
    if (IsFullFormat(a.printFormat) && ranked) {
        // A section's text is made only when BuyingSections calls back for it, so nothing is
        // computed ahead for the choices left out.
        const auto sections = BuyingSections(a.buyingChoice, [&](BuyingSection s) {
            switch (s) {
                case BuyingSection::Flow:
                    return RaceBuyingText(BuyingMethod::Flow, a.raceDate, a.venueCode, a.raceNo,
                                          a.allPoints, messages);
                case BuyingSection::Popularity:
                    return RaceBuyingText(BuyingMethod::Popularity, a.raceDate, a.venueCode,
                                          a.raceNo, a.allPoints, messages);
                case BuyingSection::Time:
                    return RaceBuyingText(BuyingMethod::Time, a.raceDate, a.venueCode, a.raceNo,
                                          a.allPoints, messages);
                case BuyingSection::Longshot:
                    return RaceLongshotText(a.raceDate, a.venueCode, a.raceNo, a.allPoints,
                                            messages);
                case BuyingSection::Main:
                    return RaceBuyingText(BuyingMethod::Main, a.raceDate, a.venueCode, a.raceNo,
                                          a.allPoints, messages);
            }
            return QString();
        });
        if (sections) Put(sheet, u"買い目", *sections);
        // The buying texts moved the shared cursors; they stand on this race's rows again.
        summary.seek(std::span<const QVariant>(raceKey.begin(), raceKey.size()));
    }

    // Runner pass.
    std::vector<FieldValues> rows(static_cast<size_t>(race.runners));
    // Collected for the whole field first, because the last pass ranks each runner's style against
    // the others.
    std::vector<int16_t> styles(static_cast<size_t>(race.runners));
    int styleCount = 0;
    // The runners' own rows in one read, as the race card and the export read them.
    const analysis::RaceRunnerRows ownRows(a.raceDate, a.venueCode, a.raceNo, race.runners);
    for (int i = 0; i < race.runners; ++i) {
        const int horseNo = i + 1;
        const analysis::RunnerHistorySet h =
            analysis::LoadRunnerHistory(ownRows, horseNo, messages);
        // Rounds half to even: a mean of 2.5 becomes 2, and 0.5 becomes 0, which then counts as no
        // style.
        styles[static_cast<size_t>(i)] =
            static_cast<int16_t>(text::roundHalfEven(h.RunningStyleMean));
        if (styles[static_cast<size_t>(i)] != 0) ++styleCount;
        FieldValues& row = rows[static_cast<size_t>(i)];
        // These four fields identify the runner row; the feed matches on the first three and sorts
        // by 馬番. The assignment replaces the whole list, so it has to come before the insert
        // below.
        row = {{QStringLiteral("日付"), dayCount},
               {QStringLiteral("場名"), venueName},
               {QStringLiteral("レースNO"), a.raceNo},
               {QStringLiteral("馬番"), horseNo}};
        FieldValues fields = RunnerFields(a, race, horseNo, h, hasVotes);
        row.insert(row.end(), std::make_move_iterator(fields.begin()),
                   std::make_move_iterator(fields.end()));
    }

    // Running-style, rank, mark and rate passes.
    std::array<std::vector<int>, kIndexCount> ranks;
    // All ranks are ready before the first mark is set, since the flow mark of one runner also
    // depends on who is ranked second.
    for (int x = 0; x < kIndexCount; ++x) {
        ranks[x].resize(static_cast<size_t>(race.runners));
        for (int i = 0; i < race.runners; ++i)
            ranks[x][static_cast<size_t>(i)] =
                analysis::RankInArray(race.runners, i, race.indices[x]);
    }
    // The flow index of the runner ranked second: with ranks 1, 2 and 3 for 60, 55 and 50 it is
    // 55. It stays 0 when no runner has rank 2.
    int32_t reference = 0;
    for (int i = 0; i < race.runners; ++i)
        if (ranks[Flow][static_cast<size_t>(i)] == 2)
            reference = race.indices[Flow][static_cast<size_t>(i)];

    std::unique_ptr<db::TableCursor> stakes;
    // Opened once for the whole loop, and only where the loop will ask for stakes.
    if (ranked && core::SystemKind == 1) {
        stakes = std::make_unique<db::TableCursor>(*core::SystemDb, QStringLiteral("掛率"));
        stakes->setIndex(QStringLiteral("主キー"));
    }
    for (int i = 0; i < race.runners; ++i) {
        const auto at = static_cast<size_t>(i);
        FieldValues& row = rows[at];
        // A main index of 0 gives quarter 0 without ranking. Otherwise the style's rank is set
        // against the number of runners that have a style, not against the whole field.
        const int quarter =
            race.indices[Main][at] != 0
                ? RunningStyleQuarter(analysis::RankInArray(race.runners, i, styles), styleCount)
                : 0;
        Put(row, u"脚質", core::RunningStyleText(quarter));
        if (!ranked) continue;
        const int flowRank = ranks[Flow][at];
        // Both lists run flow, popularity, adjusted, longshot, main. That is the order of 展 人 タ 穴
        // 本 in the sheet headings and not the order of enum Index.
        MethodMarks m;
        m.marks = {analysis::MarkByIndexGap(flowRank, race.indices[Flow][at], reference),
                   analysis::MarkByFieldSize(ranks[Popularity][at], race.runners),
                   analysis::MarkByFieldSize(ranks[Adjusted][at], race.runners),
                   analysis::MarkByFieldSize(ranks[Longshot][at], race.runners),
                   analysis::MarkByFieldSize(ranks[Main][at], race.runners)};
        m.ranks = {flowRank, ranks[Popularity][at], ranks[Adjusted][at], ranks[Longshot][at],
                   ranks[Main][at]};
        Put(row, u"印", MarksText(m, IsFullFormat(a.printFormat)));
        std::optional<StakeRow> stake;
        // SystemKind 1 works from the flow rank and flow class and is the only kind to look for a
        // stake row; the others use the main rank and main class.
        if (core::SystemKind == 1) {
            stake = FindStakeRow(stakes.get(), StakeKeyFor(race.kind, race.condition, flowRank),
                                 messages);
            // The rates are read back from core below, so they have to be kept before the RateText
            // calls of the same turn, or a runner would print those of the one before.
            analysis::KeepRankRates(
                analysis::LookupTimeRankRates(race.kind, race.condition, race.fieldSizeClass,
                                              race.flowClass, flowRank, messages));
        } else {
            analysis::KeepRankRates(
                analysis::LookupMarkRankRates(race.kind, race.condition, race.fieldSizeClass,
                                              race.mainClass, ranks[Main][at], messages));
        }
        Put(row, u"単勝率", RateText(core::WinRate));
        Put(row, u"連帯率", RateText(core::Top2Rate));
        Put(row, u"複勝率", RateText(core::Top3Rate));
        // Uses the win rate just kept in core. The stake may be missing, while 損益分岐点 is put for
        // each runner that gets this far.
        const StakeAndBreakEven money =
            BreakEvenAndStake(core::WinRate, core::SystemKind, stake, flowRank);
        // 購入金額 holds 16 bits: a stake beyond it is left out rather than wrapped.
        if (money.stake && *money.stake >= std::numeric_limits<int16_t>::min() &&
            *money.stake <= std::numeric_limits<int16_t>::max())
            Put(row, u"購入金額", *money.stake);
        Put(row, u"損益分岐点", money.breakEven);
    }

    // Opened after all reading and ranking, so it spans only the writes. Leaving before the commit
    // stores nothing, which keeps a sheet row from standing without its runners.
    db::Transaction transaction(printDb);
    db::TableCursor runnersTable(printDb, QStringLiteral("出走馬"));
    for (const FieldValues& row : rows) Store(runnersTable, row);
    db::TableCursor sheetTable(printDb, QStringLiteral("予想紙"));
    Store(sheetTable, sheet);
    transaction.commit();
    return {true, race.runners};
}

}  // namespace ta::output
