/*
 * Turns the texts of the output screen's boxes into either a refusal or an SQL condition with its
 * bound values. CheckOutputEntries only judges the entries and stops at the first bad one, so the
 * order of its checks decides which box gets the focus. SelectRaces and SelectAddedTimes each
 * start a Builder for their table and pass it through the same date and race-number steps. The
 * date step has to come first, because it writes its condition without a leading AND while the
 * later ones begin with it. Nothing is shared between calls.
 */
#include "race_selection.h"

#include "platform/text/text.h"

namespace ta::output {

namespace {

const QString kNotNumber = QStringLiteral("数字を入力してください");
const QString kBadDate = QStringLiteral("日付の入力が不正です");
const QString kBadRace = QStringLiteral("レースNOの入力が不正です");

// Blanks count as content here, whereas CheckOutputEntries trims the boxes before it tests them.
bool filled(const QString& box) {
    return !box.isEmpty();
}

// A count's value: the number to the nearest whole, halves to the even neighbour.
std::optional<int64_t> wholeValue(const QString& box) {
    const auto number = text::toNumber(box);
    if (!number) return std::nullopt;
    // 2.5 becomes 2 and 3.5 becomes 4.
    return text::roundHalfEven(*number);
}

// One point-count box: a number, then within 1..wars (WARS layout) or 1..other.
std::optional<Refusal> checkPoints(const QString& box, const char* name, bool wars, int other) {
    const QString focus = QString::fromLatin1(name);
    // The limits apply to the rounded value: 30.5 becomes 30 and passes a limit of 30, while 0.5
    // becomes 0 and is refused.
    const auto value = wholeValue(box);
    if (!value) return Refusal{kNotNumber, focus};
    // The WARS layout has its own fixed limit of 6, and the box's other limit plays no part then.
    if (wars && (*value < 1 || *value > 6))
        return Refusal{QStringLiteral("WARS形式では、1～6までの数字を入力して下さい"), focus};
    if (!wars && (*value < 1 || *value > other))
        return Refusal{QStringLiteral("1～%1までの数字を入力して下さい").arg(other), focus};
    return std::nullopt;
}

// A condition under construction. Values go in through append, which keeps the ? marks and params
// in the same order; text added directly to the condition must therefore contain no ?.
struct Builder {
    QString table;  // quoted table name
    QString raceField;
    SqlCondition condition;

    QString column(const QString& field) const { return table + u'.' + u'"' + field + u'"'; }
    void append(const QString& text, const QVariant& value) {
        condition.text += text;
        condition.params << value;
    }
};

// Adds the date condition without a leading AND, so it must be the first one added. With no date
// it adds nothing and does not refuse; ruling that out is left to the callers.
std::optional<Refusal> appendDates(const SelectionEntries& e, Builder& b) {
    using Kind = core::DateSelection::Kind;
    const core::DateSelection days = core::ReadTypedDates(
        {{e.nen, e.tuki, e.hi}, e.dateRange, {e.nen2, e.tuki2, e.hi2}}, kOutputDateRules);
    const QString dateColumn = b.column(QStringLiteral("日付"));
    switch (days.kind) {
        case Kind::None:
            break;
        case Kind::BadFirst:
            return Refusal{kBadDate, QStringLiteral("nen")};
        case Kind::BadLast:
            return Refusal{kBadDate, QStringLiteral("nen2")};
        case Kind::Day:
            b.append(dateColumn + QStringLiteral(" = ?"), days.first);
            break;
        case Kind::Span:
            // The bracket opened in this piece is closed in the next, so the two always go
            // together, first day before last.
            b.append(u'(' + dateColumn + QStringLiteral(" >= ?"), days.first);
            b.append(QStringLiteral(" AND ") + dateColumn + QStringLiteral(" <= ?)"), days.last);
            break;
    }
    return std::nullopt;
}

std::optional<Refusal> appendRaces(const SelectionEntries& e, Builder& b) {
    // Two empty boxes mean every race number and add no condition.
    if (!filled(e.race1) && !filled(e.race2)) return std::nullopt;
    const QString column = b.column(b.raceField);
    const Refusal badFirst{kBadRace, QStringLiteral("race1")};
    if (e.raceRange && filled(e.race1) && filled(e.race2)) {
        const auto first = wholeValue(e.race1), last = wholeValue(e.race2);
        // An end that cannot be read sends the focus to race2, a reversed or out-of-bounds pair to
        // race1.
        if (!first || !last) return Refusal{kBadRace, QStringLiteral("race2")};
        // Equal ends are allowed: 5 to 5 selects race 5, and 12 to 3 is refused.
        if (*last < *first || *first < 0 || *last > 255) return badFirst;
        b.append(QStringLiteral(" AND ") + column + QStringLiteral(" >= ?"), qlonglong(*first));
        b.append(QStringLiteral(" AND ") + column + QStringLiteral(" <= ?"), qlonglong(*last));
        return std::nullopt;
    }
    // Adds one comparison for a single box; the operator text comes from the calls below and never
    // from an entry.
    const auto single = [&](const QString& box, const char* op) -> std::optional<Refusal> {
        const auto value = wholeValue(box);
        if (!value) return badFirst;
        b.append(QStringLiteral(" AND ") + column + QString::fromLatin1(op), qlonglong(*value));
        return std::nullopt;
    };
    // With the range on and one box filled, the range is open at the other end: 7 in race1 alone
    // gives >= 7, and 7 in race2 alone gives <= 7.
    if (e.raceRange && filled(e.race1)) return single(e.race1, " >= ?");
    if (e.raceRange) return single(e.race2, " <= ?");
    // With the range off the number comes from race1 alone, even when only race2 is filled.
    return single(e.race1, " = ?");
}

}  // namespace

bool NoDateEntered(const SelectionEntries& e) {
    return !filled(e.nen) && !filled(e.tuki) && !filled(e.hi) && !filled(e.nen2) &&
           !filled(e.tuki2) && !filled(e.hi2);
}

std::optional<Refusal> CheckOutputEntries(const SelectionEntries& s, const CheckEntries& c) {
    // A single filled box of either date is enough here; whether the boxes make a real date is
    // left to the selection.
    const bool noDate = s.nen.trimmed().isEmpty() && s.tuki.trimmed().isEmpty() &&
                        s.hi.trimmed().isEmpty() && s.nen2.trimmed().isEmpty() &&
                        s.tuki2.trimmed().isEmpty() && s.hi2.trimmed().isEmpty();
    if (noDate) return Refusal{QStringLiteral("出力日付を入力して下さい"), QStringLiteral("nen")};
    // Rounded before it is compared, so 100.4 passes as 100.
    const auto share = wholeValue(c.firstStartShare);
    if (!share) return Refusal{kNotNumber, QStringLiteral("TAISYOU")};
    if (*share < 0 || *share > 100)
        return Refusal{QStringLiteral("100以下の数字を入力して下さい"), QStringLiteral("TAISYOU")};
    if (auto r = checkPoints(c.pointsHonshi, "TEN_HON", c.warsLayout, 30)) return r;
    if (!c.anaRecommended) {
        if (auto r = checkPoints(c.pointsAna, "TEN_ANA", c.warsLayout, 21)) return r;
    }
    if (auto r = checkPoints(c.pointsTenkai, "TEN_TEN", c.warsLayout, 30)) return r;
    if (auto r = checkPoints(c.pointsNinki, "TEN_NIN", c.warsLayout, 30)) return r;
    if (auto r = checkPoints(c.pointsTime, "TEN_TIME", c.warsLayout, 30)) return r;
    // The two floors need only be numeric; no range is tested.
    if (!text::isNumeric(c.winRateFloor)) return Refusal{kNotNumber, QStringLiteral("TAN")};
    if (!text::isNumeric(c.pairRateFloor)) return Refusal{kNotNumber, QStringLiteral("REN")};
    return std::nullopt;
}

Selection SelectRaces(const SelectionEntries& e, const VenueCodeLookup& venueCode) {
    Builder b{QStringLiteral("\"出馬表\""), QStringLiteral("レースＮＯ"), {}};
    if (auto refusal = appendDates(e, b)) return *refusal;
    if (auto refusal = appendRaces(e, b)) return *refusal;
    // 全て leaves the racecourse open. Another name is looked up and bound as its code, so a name
    // the lookup answers with 0 selects on code 0.
    if (e.venue != QStringLiteral("全て"))
        b.append(
            QStringLiteral(" AND ") + b.column(QStringLiteral("場コード")) + QStringLiteral(" = ?"),
            venueCode(e.venue));
    if (e.recommendedOnly) {
        // More than six runners, no newcomer or unraced race, and maiden races only when
        // the race type is neither 11 nor, in January to May, 12.
        const auto c = [&](const char* field) { return b.column(QString::fromUtf8(field)); };
        // All the values are constants, so they stand in the text and params stays unchanged. Each
        // OR group lets a race pass unless all of its parts fail: condition 703 with type 12 is
        // dropped when 月 is 4 but kept when it is 6, and 703 with type 11 is dropped in every
        // month.
        b.condition.text +=
            QStringLiteral(" AND ") + c("出走頭数") + QStringLiteral(" > 6 AND ") + c("競走種別") +
            QStringLiteral(" < 20 AND ") + c("競走条件") + QStringLiteral(" <> 701 AND ") +
            c("競走条件") + QStringLiteral(" <> 702 AND (") + c("競走条件") +
            QStringLiteral(" <> 703 OR ") + c("競走種別") + QStringLiteral(" <> 11) AND (") +
            c("競走条件") + QStringLiteral(" <> 703 OR ") + c("競走種別") +
            QStringLiteral(" <> 12 OR ") + c("月") + QStringLiteral(" > 5) ");
    }
    return b.condition;
}

Selection SelectAddedTimes(const SelectionEntries& e) {
    // This table spells its race-number field with a half-width NO, 出馬表 with a full-width one; the
    // quoted name has to match the table.
    Builder b{QStringLiteral("\"付加タイム\""), QStringLiteral("レースNO"), {}};
    // Without a date the text would be empty or begin with AND, so the caller should ask
    // NoDateEntered first. The racecourse and recommendedOnly are not read here.
    if (auto refusal = appendDates(e, b)) return *refusal;
    if (auto refusal = appendRaces(e, b)) return *refusal;
    return b.condition;
}

}  // namespace ta::output
