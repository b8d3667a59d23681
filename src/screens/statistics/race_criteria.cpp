// The race criteria: fields of 出馬表 only, codes never names.
#include "criteria.h"

#include "platform/text/text.h"

namespace ta::screens::statistics::detail {
namespace {

StatsRefusal Refuse(const QString& message, const QString& focus) {
    return {message, focus};
}

QString Span(int64_t from, int64_t to) {
    return QStringLiteral("(出馬表.日付 >= ") + Computed(from) +
           QStringLiteral(" AND 出馬表.日付 <=") + Computed(to) + u')';
}

std::optional<Stop> AddDate(Criteria& c) {
    using Kind = core::DateSelection::Kind;
    const auto& v = c.v;
    const core::DateSelection days = core::ReadTypedDates(
        {{v.nen, v.tuki, v.HI}, v.hani, {v.NEN2, v.TUKI2, v.HI2}}, kStatsDateRules);
    const QString bad = QStringLiteral("日付の入力が不正です");
    switch (days.kind) {
        case Kind::None:
            break;
        case Kind::BadFirst:
            return Refuse(bad, QStringLiteral("nen"));
        case Kind::BadLast:
            return Refuse(bad, QStringLiteral("NEN2"));
        case Kind::Day:
            c.condition.add(QStringLiteral("出馬表.日付 = ") + Computed(days.first));
            break;
        case Kind::Span:
            c.condition.add(Span(days.first, days.last));
            break;
    }
    return std::nullopt;
}

// 距離 and 出走頭数: a value, or a range whose ends are compared as whole numbers.
std::optional<Stop> AddNumberRange(Criteria& c, const QString& column, const QString& single,
                                   const QString& from, const QString& to, bool range,
                                   const QString& message, const QString& focus,
                                   const QString& focusOnlySecond) {
    const QString upper = range ? to : QString();
    if (from.isEmpty() && upper.isEmpty()) return std::nullopt;
    if (!from.isEmpty() && !text::isNumeric(from)) return Refuse(message, focus);
    if (!upper.isEmpty() && !text::isNumeric(upper))
        return Refuse(message, from.isEmpty() ? focusOnlySecond : focus);
    if (!range) {
        c.condition.add(single + PlainNumber(from));
    } else if (!from.isEmpty() && !upper.isEmpty()) {
        if (text::roundHalfEven(*text::toNumber(upper)) <
            text::roundHalfEven(*text::toNumber(from)))
            return Refuse(message, focus);
        c.condition.add(column + QStringLiteral(" >=") + PlainNumber(from) +
                        QStringLiteral(" AND ") + column + QStringLiteral(" <=") +
                        PlainNumber(upper));
    } else if (!from.isEmpty()) {
        c.condition.add(column + QStringLiteral(" >=") + PlainNumber(from));
    } else {
        c.condition.add(column + QStringLiteral(" <=") + PlainNumber(upper));
    }
    return std::nullopt;
}

void AddTrack(Criteria& c) {
    const QString& t = c.v.trak;
    if (!ListGiven(t)) return;
    if (c.v.syousai) {
        c.condition.add(QStringLiteral("出馬表.トラック =") + Computed(c.lookups.track(t)));
    } else if (t == QStringLiteral("芝")) {
        c.condition.add(QStringLiteral("出馬表.トラック < 23"));
    } else if (t == QStringLiteral("ダート")) {
        c.condition.add(QStringLiteral("(出馬表.トラック > 22 AND 出馬表.トラック < 51)"));
    } else if (t == QStringLiteral("障害")) {
        c.condition.add(QStringLiteral("出馬表.トラック > 50"));
    } else {
        c.notes << QStringLiteral("err");
    }
}

}  // namespace

std::optional<Stop> AddRaceCriteria(Criteria& c) {
    const auto& v = c.v;
    const auto& l = c.lookups;
    auto code = [&](const QString& list, const char* prefix, const StatsLookups::Code& lookup) {
        if (ListGiven(list)) c.condition.add(QString::fromUtf8(prefix) + Computed(lookup(list)));
    };
    auto number = [&](const QString& box, const char* prefix, const char* message,
                      const char* focus) -> std::optional<Stop> {
        if (box.isEmpty()) return std::nullopt;
        if (!text::isNumeric(box))
            return Refuse(QString::fromUtf8(message), QString::fromUtf8(focus));
        c.condition.add(QString::fromUtf8(prefix) + PlainNumber(box));
        return std::nullopt;
    };

    code(v.JYOU, "出馬表.場コード =", l.venue);
    if (auto stop = number(v.kai, "出馬表.回次 = ", "回の入力が不正です", "kai")) return stop;
    if (auto stop = number(v.niti, "出馬表.日次 = ", "日の入力が不正です", "niti")) return stop;
    if (!v.race.isEmpty()) {
        const auto n = text::toNumber(v.race);
        const int64_t r = n ? text::roundHalfEven(*n) : 0;
        if (r < 1 || r > 12)
            return Refuse(QStringLiteral("レースNOの入力が不正です"), QStringLiteral("race"));
        c.condition.add(QStringLiteral("出馬表.レースＮＯ = ") + PlainNumber(v.race));
    }
    if (auto stop = AddDate(c)) return stop;
    code(v.grade, "出馬表.グレード = ", l.grade);
    code(v.syubetu, "出馬表.競走種別 =", l.raceType);
    code(v.jyouken, "出馬表.競走条件 =", l.raceCondition);
    if (!v.kyousoumei.isEmpty())
        c.condition.add(QStringLiteral("instr_nocase(出馬表.特別競走名, ") + Quoted(v.kyousoumei) +
                        QStringLiteral(") <> 0"));
    code(v.jyuuryou, "出馬表.重量種別 =", l.weightRule);
    if (ListGiven(v.kigou))
        c.condition.add(QStringLiteral("出馬表.競走記号 = ") + Quoted(l.raceSymbol(v.kigou)));
    code(v.babajyoutai, "出馬表.馬場状態 =", l.going);
    code(v.tenkou, "出馬表.天候 =", l.weather);
    AddTrack(c);
    const QString distance = QStringLiteral("距離の入力が不正です");
    if (auto stop = AddNumberRange(c, QStringLiteral("出馬表.距離"),
                                   QStringLiteral("出馬表.距離 ="), v.kyori, v.kyori2, v.hani2,
                                   distance, QStringLiteral("kyori"), QStringLiteral("kyori")))
        return stop;
    return AddNumberRange(c, QStringLiteral("出馬表.出走頭数"),
                          QStringLiteral("出馬表.出走頭数 = "), v.tousuu, v.tousuu2, v.hani3,
                          QStringLiteral("出走頭数の入力が不正です"), QStringLiteral("tousuu"),
                          QStringLiteral("tousuu2"));
}

}  // namespace ta::screens::statistics::detail
