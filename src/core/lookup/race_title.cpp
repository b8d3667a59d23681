/*
 * Gathers the fields of a race's 出馬表 row, turns the coded ones into names and hands the parts to
 * RaceTitleFromParts, which makes the line. RaceTitleText seeks the row and passes a reader bound
 * to the cursor, while RaceTitleFromRow works through whatever reader it is given, so both entries
 * share one way of building the title. RaceClassShortText passes the code-table lookups to the
 * overload that takes them as functions.
 */
#include "core/lookup/race_title.h"

#include "core/context/context.h"
#include "core/convert/code_texts.h"
#include "core/convert/field_value.h"
#include "core/convert/race_texts.h"
#include "core/lookup/cursor_lookup.h"
#include "core/lookup/name_lookups.h"
#include "core/schema/fields.h"
#include "platform/ui/messages.h"

namespace ta::core {

QString RaceTitleText(int mode, int32_t raceDate, int venueCode, int raceNo,
                      ui::Messages& messages) {
    db::TableCursor& races = OpenCursor(RaceCardTable);
    // The values follow the column order of 主キー: 日付, 場コード, レースＮＯ.
    if (!races.seek({raceDate, venueCode, raceNo})) {
        messages.show(QString::fromUtf16(kNoRaceCardRow));
        return QString();
    }
    // RaceTitleFromRow uses the reader only while it runs, so the captured reference to the cursor
    // is not held beyond this call.
    return RaceTitleFromRow(mode, raceDate, [&races](db::Field f) { return races.value(f); });
}

QString RaceTitleFromRow(int mode, int32_t raceDate, const RaceRowField& field) {
    using namespace fields::出馬表;
    const QVariant grade = field(グレード);
    const QVariant raceType = field(競走種別);
    const QVariant track = field(トラック);

    RaceTitleParts parts;
    parts.date = field(日付);
    parts.raceNo = field(レースＮＯ);
    parts.specialName = field(特別競走名);
    parts.distance = field(距離);
    parts.runners = field(出走頭数);
    parts.courseUsage = CourseUsageText(raceDate, track, field(コース));
    const QVariant venue = field(場コード);
    const QVariant symbol = TrimOrEmpty(field(競走記号));
    const QVariant condition = field(競走条件);
    const QVariant weightRule = field(重量種別);

    if (mode == 0) parts.venueName = VenueNameFromCode(venue);
    const auto g = WholeNumber(grade);
    // Only grades 1 to 3 are named; a grade of 4, or one that WholeNumber gives no value for,
    // leaves gradeName unset.
    if (g && *g >= 1 && *g <= 3) parts.gradeName = GradeNameFromCode(grade);
    if (!raceType.isNull()) parts.raceTypeName = RaceTypeNameFromCode(raceType);
    parts.raceSymbolName = RaceSymbolNameFromCode(symbol);
    parts.conditionName = RaceConditionNameFromCode(condition);
    parts.weightRuleName = WeightRuleNameFromCode(weightRule);
    parts.trackName = TrackNameFromCode(track);
    return RaceTitleFromParts(mode, parts);
}

QString RaceClassShortText(const QVariant& condition, const QVariant& grade) {
    return RaceClassShortText(
        condition, grade, [](const QVariant& g) { return FieldText(GradeNameFromCode(g)); },
        [](const QVariant& c) { return FieldText(RaceConditionNameFromCode(c)); });
}

}  // namespace ta::core
