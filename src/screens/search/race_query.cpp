/*
 * Turns the values of the search form into one WHERE clause behind the layout's SELECT. Each
 * filled box adds its condition together with its bound values to one Conditions object, so the
 * order of the adds fixes both the text and the order of the parameters. The first box that does
 * not read ends the build with its message and focus, and what was gathered until then is dropped.
 * Sizes and payouts come last, driven by a table of rules that one loop applies.
 */
#include "screens/search/race_query.h"

#include "core/lookup/name_lookups.h"
#include "platform/text/text.h"

#include <cmath>
#include <optional>
#include <vector>

namespace ta::screens::search {
namespace {

// The trim makes the combo boxes' " " entry and an empty text count alike as no choice. Typed
// boxes are tested with isEmpty() instead, so a lone space in one of them is not taken for an
// empty box.
bool Blank(const QString& comboText) {
    return comboText.trimmed().isEmpty();
}

// A number as it is bound: whole numbers as integers, so they compare as the fields do.
QVariant Bound(double value) {
    // The limit stays under 2^53 (about 9.007e15), up to which a double holds every whole number
    // exactly, and it is tested first because casting a double beyond the range of qlonglong is
    // undefined. 1200.0 is bound as 1200, while 2.5 stays a double.
    if (std::fabs(value) < 9e15 && double(qlonglong(value)) == value) return qlonglong(value);
    return value;
}

std::optional<QVariant> Number(const QString& text) {
    const std::optional<double> n = text::toNumber(text);
    if (!n) return std::nullopt;
    return Bound(*n);
}

// A payout or a size compared through one field, or through three of which any may match.
struct RangeRule {
    QStringList fields;             // 出馬表 fields: one, or three OR'ed
    bool upperNeedsPayout = false;  // an upper bound alone also asks for a payout (the last field)
    QString message;                // with the switch unticked
    QString rangedMessage;          // with it ticked
    QString focus;
};

// Gives a value only for a refusal: nullopt means either that the boxes are empty or that the
// condition was added. Nothing goes into `out` before every check has passed.
std::optional<CriteriaError> AddRange(const RangeBoxes& boxes, const RangeRule& rule,
                                      Conditions& out) {
    // Text left in the second box is ignored while the switch is unticked.
    const QString to = boxes.ranged ? boxes.to : QString();
    if (boxes.from.isEmpty() && to.isEmpty()) return std::nullopt;
    const CriteriaError bad{boxes.ranged ? rule.rangedMessage : rule.message, rule.focus};
    std::optional<QVariant> x, y;
    // x and y stay empty for an empty box, which is how the branches below tell a missing bound
    // from a given one.
    if (!boxes.from.isEmpty() && !(x = Number(boxes.from))) return bad;
    if (!to.isEmpty() && !(y = Number(to))) return bad;
    if (x && y && x->toDouble() > y->toDouble()) return bad;

    QString each;
    QVariantList values;
    // Without the switch `to` is empty, so the early return above leaves only the case where the
    // first box was filled and *x has a value.
    if (!boxes.ranged) {
        each = QStringLiteral("%1 = ?");
        values = {*x};
    } else if (x && y) {
        each = QStringLiteral("%1 >= ? AND %1 <= ?");
        values = {*x, *y};
    } else if (x) {
        each = QStringLiteral("%1 >= ?");
        values = {*x};
    } else {
        each = QStringLiteral("%1 <= ?");
        values = {*y};
    }
    // The marks are positional, so the values are repeated for each field: 100 to 300 on the three
    // 複勝 fields binds 100, 300, 100, 300, 100, 300. arg() replaces both %1 of a two-sided range
    // with the same field.
    QStringList parts;
    QVariantList params;
    for (const QString& f : rule.fields) {
        parts << each.arg(QStringLiteral("出馬表.") + f);
        params += values;
    }
    if (parts.size() == 1) {
        out.add(parts.front(), params);
    } else {
        // The outer brackets keep the OR together, since Conditions joins its entries with AND,
        // which binds tighter.
        out.add(QStringLiteral("((") + parts.join(QStringLiteral(") OR (")) + QStringLiteral("))"),
                params);
    }
    // A bound such as 単勝1 <= 500 would also match a row holding 0, so the upper bound alone brings
    // this second condition. With a lower bound present it is not added.
    if (boxes.ranged && !x && rule.upperNeedsPayout)
        out.add(QStringLiteral("出馬表.") + rule.fields.back() + QStringLiteral(" <> 0"));
    return std::nullopt;
}

// Looks at the boxes only: the switches, the layout and the racecourse limit that BuildRaceQuery
// adds in every case do not count as criteria.
bool NoCriteria(const RaceCriteria& c) {
    const QString* texts[] = {&c.meeting, &c.dayOfMeeting, &c.raceNo, &c.year, &c.month,
                              &c.day,     &c.year2,        &c.month2, &c.day2, &c.raceName};
    for (const QString* t : texts)
        if (!t->isEmpty()) return false;
    for (const RangeBoxes* r :
         {&c.distance, &c.runners, &c.win, &c.place, &c.bracket, &c.quinella, &c.wide})
        if (!r->from.isEmpty() || (r->ranged && !r->to.isEmpty())) return false;
    for (const QString* combo : {&c.venue, &c.grade, &c.raceType, &c.condition, &c.symbol,
                                 &c.weightRule, &c.going, &c.weather, &c.track})
        if (!Blank(*combo)) return false;
    return true;
}

// Ties each pair of boxes, by pointer to member, to its fields and messages. The order of the
// entries decides which refusal is reported when several boxes are wrong, and the order of the
// conditions. The two sizes pass false, so a distance with only an upper bound adds no test for
// zero.
const std::vector<std::pair<const RangeBoxes RaceCriteria::*, RangeRule>>& RangeRules() {
    const auto rule = [](QStringList fields, bool guard, const char16_t* message,
                         const char16_t* ranged, const char* focus) {
        return RangeRule{std::move(fields), guard, QString::fromUtf16(message),
                         QString::fromUtf16(ranged), QString::fromLatin1(focus)};
    };
    // Built on the first call and kept, so the returned reference stays valid between calls.
    static const std::vector<std::pair<const RangeBoxes RaceCriteria::*, RangeRule>> rules = {
        {&RaceCriteria::distance, rule({QStringLiteral("距離")}, false, u"距離の入力が不正です",
                                       u"距離の入力が不正です", "kyori")},
        {&RaceCriteria::runners,
         rule({QStringLiteral("出走頭数")}, false, u"出走頭数の入力が不正です",
              u"出走頭数の入力が不正です", "tousuu")},
        {&RaceCriteria::win, rule({QStringLiteral("単勝1")}, true, u"単勝の入力が不正です",
                                  u"単勝の入力が不正です", "TAN1")},
        {&RaceCriteria::place,
         rule({QStringLiteral("複勝1"), QStringLiteral("複勝2"), QStringLiteral("複勝3")}, true,
              u"複勝の入力が不正です", u"複勝の入力が不正です", "FUKU1")},
        {&RaceCriteria::bracket, rule({QStringLiteral("枠連1")}, true, u"枠連の入力が不正です",
                                      u"枠連の入力が不正です", "WAKU1")},
        {&RaceCriteria::quinella, rule({QStringLiteral("馬連1")}, true, u"馬連の入力が不正です",
                                       u"馬連の入力が不正です", "uma1")},
        {&RaceCriteria::wide,
         rule({QStringLiteral("拡連1"), QStringLiteral("拡連2"), QStringLiteral("拡連3")}, true,
              u"拡連の入力が不正です", u"ワイドの入力が不正です", "WID1")},
    };
    return rules;
}

}  // namespace

CodeOfName SharedCursorCodes() {
    return [](CodeTable table, const QString& name) -> QVariant {
        switch (table) {
            case CodeTable::Venue:
                return core::VenueCodeFromName(name);
            case CodeTable::Grade:
                return core::GradeCodeFromName(name);
            case CodeTable::RaceType:
                return core::RaceTypeCodeFromName(name);
            case CodeTable::RaceCondition:
                return core::RaceConditionCodeFromName(name);
            case CodeTable::WeightRule:
                return core::WeightRuleCodeFromName(name);
            case CodeTable::RaceSymbol:
                return core::RaceSymbolCodeFromName(name);
            case CodeTable::Going:
                return core::GoingCodeFromName(name);
            case CodeTable::Weather:
                return core::WeatherCodeFromName(name);
            case CodeTable::Track:
                return core::TrackCodeFromName(name);
        }
        // Reached only by a value outside the enumeration. The switch has no default, which lets a
        // compiler warn when a new CodeTable has no case.
        return 0;
    };
}

RaceQueryResult BuildRaceQuery(const RaceCriteria& c, const CodeOfName& codeOf) {
    // The racecourse limit is added whatever the form holds, so the text after WHERE is never
    // empty. It also applies beside a chosen racecourse: with centralOnly, one whose code is 11 or
    // more finds nothing.
    Conditions where;
    where.add(c.centralOnly ? QStringLiteral("出馬表.場コード < 11")
                            : QStringLiteral("出馬表.場コード < 99"));
    if (!Blank(c.venue))
        where.add(QStringLiteral("出馬表.場コード = ?"), {codeOf(CodeTable::Venue, c.venue)});
    if (!c.meeting.isEmpty()) {
        const std::optional<QVariant> n = Number(c.meeting);
        if (!n) return CriteriaError{QStringLiteral("回の入力が不正です"), QStringLiteral("kai")};
        where.add(QStringLiteral("出馬表.回次 = ?"), {*n});
    }
    if (!c.dayOfMeeting.isEmpty()) {
        const std::optional<QVariant> n = Number(c.dayOfMeeting);
        if (!n) return CriteriaError{QStringLiteral("日の入力が不正です"), QStringLiteral("niti")};
        where.add(QStringLiteral("出馬表.日次 = ?"), {*n});
    }
    if (!c.raceNo.isEmpty()) {
        // Read as an integer and held to 1 to 12, so 0 and 13 are refused here, whereas 回 and 日
        // above accept any number that reads.
        const std::optional<int64_t> n = text::toInteger(c.raceNo);
        if (!n || *n < 1 || *n > 12)
            return CriteriaError{QStringLiteral("レースNOの入力が不正です"),
                                 QStringLiteral("race")};
        where.add(QStringLiteral("出馬表.レースＮＯ = ?"), {qlonglong(*n)});
    }
    const DateCriteria date{c.year, c.month, c.day, c.dateRange, c.year2, c.month2, c.day2};
    if (const std::optional<CriteriaError> e =
            AddDateCondition(QStringLiteral("出馬表.日付"), date, where))
        return *e;

    // The field name comes from the literals below and may go into the text; the code is bound. A
    // name its table lacks is not refused but compared as code 0.
    const auto byCode = [&](const QString& name, CodeTable table, const char16_t* field) {
        if (!Blank(name))
            where.add(QStringLiteral("出馬表.%1 = ?").arg(QString::fromUtf16(field)),
                      {codeOf(table, name)});
    };
    byCode(c.grade, CodeTable::Grade, u"グレード");
    byCode(c.raceType, CodeTable::RaceType, u"競走種別");
    byCode(c.condition, CodeTable::RaceCondition, u"競走条件");
    // The name is not trimmed, so spaces typed around it are part of the text searched for.
    if (!c.raceName.isEmpty()) {
        where.add(QStringLiteral("instr_nocase(出馬表.特別競走名, ?) <> 0"), {c.raceName});
    }
    byCode(c.weightRule, CodeTable::WeightRule, u"重量種別");
    // Kept apart from byCode because this code has to be bound as a text; even the 0 of an unknown
    // name becomes "0".
    if (!Blank(c.symbol)) {
        where.add(QStringLiteral("出馬表.競走記号 = ?"),
                  {codeOf(CodeTable::RaceSymbol, c.symbol).toString()});
    }
    byCode(c.going, CodeTable::Going, u"馬場状態");
    byCode(c.weather, CodeTable::Weather, u"天候");
    if (!Blank(c.track)) {
        // Without the detail switch the three names stand for code ranges that meet without
        // overlap: 22 is still 芝, 23 and 50 are ダート, 51 is 障害. Another text adds no condition.
        if (c.trackDetail) {
            where.add(QStringLiteral("出馬表.トラック = ?"), {codeOf(CodeTable::Track, c.track)});
        } else if (c.track == u"芝") {
            where.add(QStringLiteral("出馬表.トラック < 23"));
        } else if (c.track == u"ダート") {
            where.add(QStringLiteral("(出馬表.トラック > 22 AND 出馬表.トラック < 51)"));
        } else if (c.track == u"障害") {
            where.add(QStringLiteral("出馬表.トラック > 50"));
        }
    }
    for (const auto& [boxes, rule] : RangeRules())
        if (const std::optional<CriteriaError> e = AddRange(c.*boxes, rule, where)) return *e;

    RaceListQuery query;
    query.layout = c.layout;
    // Only the values of the conditions are handed on as parameters, so the SELECT must not
    // contain marks of its own.
    query.sql = RaceListSelect(c.layout) + QStringLiteral(" WHERE ") + where.sql();
    query.params = where.params();
    query.noCriteria = NoCriteria(c);
    return query;
}

}  // namespace ta::screens::search
