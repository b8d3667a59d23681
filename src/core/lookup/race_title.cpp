#include "core/lookup/race_title.h"

#include "core/context/context.h"
#include "core/convert/code_texts.h"
#include "core/convert/field_value.h"
#include "core/convert/race_texts.h"
#include "core/lookup/cursor_lookup.h"
#include "core/lookup/name_lookups.h"
#include "platform/ui/messages.h"

namespace ta::core {

QString RaceTitleText(int mode, int32_t raceDate, int venueCode, int raceNo,
                      ui::Messages& messages) {
    db::TableCursor& races = OpenCursor(RaceCardTable);
    if (!races.seek({raceDate, venueCode, raceNo})) {
        messages.show(QStringLiteral("出馬表データがありません"));
        return QString();
    }
    const auto field = [&races](const char16_t* name) {
        return races.value(QString::fromUtf16(name));
    };
    const QVariant grade = field(u"グレード");
    const QVariant raceType = field(u"競走種別");
    const QVariant track = field(u"トラック");

    RaceTitleParts parts;
    parts.date = field(u"日付");
    parts.raceNo = field(u"レースＮＯ");
    parts.specialName = field(u"特別競走名");
    parts.distance = field(u"距離");
    parts.runners = field(u"出走頭数");
    parts.courseUsage = CourseUsageText(raceDate, track, field(u"コース"));
    const QVariant venue = field(u"場コード");
    const QVariant symbol = TrimOrEmpty(field(u"競走記号"));
    const QVariant condition = field(u"競走条件");
    const QVariant weightRule = field(u"重量種別");

    if (mode == 0) parts.venueName = VenueNameFromCode(venue);
    const auto g = WholeNumber(grade);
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
