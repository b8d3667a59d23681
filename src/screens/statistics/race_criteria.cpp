// The race criteria: fields of 出馬表 only, codes never names.
#include "criteria.h"

#include "platform/text/text.h"

namespace ta::screens::statistics::detail {
namespace {

// The message is the text shown and the focus is the name of a form box. The StatsRefusal turns
// into a Stop where the caller returns it, which ends the search for criteria.
StatsRefusal Refuse(const QString& message, const QString& focus) {
    return {message, focus};
}

// A date box: blanks around allowed, digits only.
std::optional<int> DatePart(const QString& box) {
    const QString t = text::toNarrow(box).trimmed();  // full-width digits too
    // At most four digits, which also keeps toInt from overflowing. An empty box gives no value
    // rather than 0, so callers can tell it from a typed zero.
    if (t.isEmpty() || t.size() > 4) return std::nullopt;
    for (QChar ch : t)
        if (ch < u'0' || ch > u'9') return std::nullopt;
    return t.toInt();
}

// The date test on year/month/day. A year of one or two digits is read as the old date test
// read it: 00 to 29 in the 2000s, 30 to 99 in the 1900s.
std::optional<QDate> DateOf(const QString& year, int month, int day) {
    // The year goes through the same digit test as month and day, so a sign or a point in it fails
    // here.
    auto y = DatePart(year);
    if (!y) return std::nullopt;
    // The length of the typed text decides, not the value: "29" becomes 2029 and "30" becomes
    // 1930, while "0029" stays the year 29.
    if (year.trimmed().size() <= 2) *y += *y < 30 ? 2000 : 1900;
    const QDate d(*y, month, day);
    if (!d.isValid() || *y < 1) return std::nullopt;
    return d;
}

// Only the digits of month and day are tested here. A month of 13 passes this step and is refused
// when the overload above builds the QDate.
std::optional<QDate> DateOf(const QString& year, const QString& month, const QString& day) {
    const auto m = DatePart(month);
    const auto d = DatePart(day);
    if (!m || !d) return std::nullopt;
    return DateOf(year, *m, *d);
}

// The last day of the month as the search has always counted it: every fourth year has a
// 29 February (a century year then fails the date test).
int LastDay(const QString& year, int month) {
    // A year that cannot be read counts as 1 and gives 28; DateOf then refuses that year itself.
    // The typed year may have two digits: the century added later, 1900 or 2000, is a multiple of
    // four, so the remainder is the same.
    if (month == 2) return DatePart(year).value_or(1) % 4 == 0 ? 29 : 28;
    switch (month) {
        case 1:
        case 3:
        case 5:
        case 7:
        case 8:
        case 10:
        case 12:
            return 31;
        // A month outside 1 to 12 also lands here and gets 30. That does no harm, because the
        // caller passes the same month on to DateOf, which refuses it.
        default:
            return 30;
    }
}

// The date as one number in the form of the 日付 column: 5 March 2024 gives 20240000 + 300 + 5 =
// 20240305. Such numbers sort as the dates do, so spans can be tested with plain comparisons.
int64_t Ymd(const QDate& d) {
    return d.year() * 10000LL + d.month() * 100 + d.day();
}

// Both ends belong to the span. Computed brings its own leading blank, which is why the second
// comparison needs none after its sign.
QString Span(int64_t from, int64_t to) {
    return QStringLiteral("(出馬表.日付 >= ") + Computed(from) +
           QStringLiteral(" AND 出馬表.日付 <=") + Computed(to) + u')';
}

// Which of the three boxes are filled. Bad stands for a gap: a day without its month, or a month
// or day without a year.
enum class DateBoxes { All, YearMonth, Year, None, Bad };

// The order of the tests matters, since each relies on the ones before it having failed. The Year
// test looks only at the day, because a filled month was already caught one line above.
DateBoxes Shape(const QString& y, const QString& m, const QString& d) {
    const bool hy = !y.isEmpty(), hm = !m.isEmpty(), hd = !d.isEmpty();
    if (hy && hm && hd) return DateBoxes::All;
    if (hy && hm) return DateBoxes::YearMonth;
    if (hy && !hd) return DateBoxes::Year;
    if (!hy && !hm && !hd) return DateBoxes::None;
    return DateBoxes::Bad;
}

// Adds the date criterion, either one day or a span from a first to a last day. Partly filled
// boxes widen to a whole month or year, and with the range switch on an empty side becomes a
// far-off date.
std::optional<Stop> AddDate(Criteria& c) {
    const auto& v = c.v;
    // The second boxes count only while the range switch is on. With it on but all six boxes
    // empty, the date is still taken as not given.
    const bool second = v.hani && (!v.NEN2.isEmpty() || !v.TUKI2.isEmpty() || !v.HI2.isEmpty());
    if (v.nen.isEmpty() && v.tuki.isEmpty() && v.HI.isEmpty() && !second) return std::nullopt;
    const QString bad = QStringLiteral("日付の入力が不正です");
    const DateBoxes first = Shape(v.nen, v.tuki, v.HI);
    // Stays empty both for a bad shape and for a date that does not exist, so one check after the
    // switch refuses the two cases alike.
    std::optional<QDate> start;
    switch (first) {
        case DateBoxes::All:
            start = DateOf(v.nen, v.tuki, v.HI);
            break;
        case DateBoxes::YearMonth:
            start = DateOf(v.nen, v.tuki, QStringLiteral("1"));
            break;
        case DateBoxes::Year:
            start = DateOf(v.nen, 1, 1);
            break;
        case DateBoxes::None:
            // Reached only with the range switch on and something in the second boxes, since
            // otherwise the method has already returned. It makes "up to a date" a span with a
            // fixed lower end.
            start = QDate(1901, 1, 1);
            break;
        case DateBoxes::Bad:
            break;
    }
    if (!start) return Refuse(bad, QStringLiteral("nen"));
    if (v.hani) {
        int64_t end = 30000101;
        std::optional<QDate> e;
        switch (Shape(v.NEN2, v.TUKI2, v.HI2)) {
            case DateBoxes::All:
                e = DateOf(v.NEN2, v.TUKI2, v.HI2);
                break;
            case DateBoxes::YearMonth: {
                // The month is needed as a number to find its last day. If it cannot be read, e
                // stays empty and the check after the switch refuses the input.
                const auto m = DatePart(v.TUKI2);
                if (m) e = DateOf(v.NEN2, *m, LastDay(v.NEN2, *m));
                break;
            }
            case DateBoxes::Year:
                e = DateOf(v.NEN2, 12, 31);
                break;
            case DateBoxes::None:
                // The open upper end: only first boxes were filled, so the span runs from that
                // date to 30000101.
                e = QDate(3000, 1, 1);
                break;
            case DateBoxes::Bad:
                break;
        }
        if (!e) return Refuse(bad, QStringLiteral("NEN2"));
        end = Ymd(*e);
        c.condition.add(Span(Ymd(*start), end));
        return std::nullopt;
    }
    // Without the range switch, a full date is an equality and a shorter one is a span over the
    // month or year it names.
    if (first == DateBoxes::All) {
        c.condition.add(QStringLiteral("出馬表.日付 = ") + Computed(Ymd(*start)));
    } else if (first == DateBoxes::YearMonth) {
        // The start date already passed the date test, so its month is a checked number. For "24"
        // and "2" the span is 20240201 to 20240229.
        const int m = start->month();
        const auto end = DateOf(v.nen, m, LastDay(v.nen, m));
        if (!end) return Refuse(bad, QStringLiteral("nen"));
        c.condition.add(Span(Ymd(*start), Ymd(*end)));
    } else {
        // Only a lone year gets here: Bad was refused above, and None without the range switch
        // returned at the top. The year comes from start, where two digits are already expanded,
        // so "24" gives 20240101 to 20241231.
        c.condition.add(Span(Ymd(*start), start->year() * 10000LL + 1231));
    }
    return std::nullopt;
}

// 距離 and 出走頭数: a value, or a range whose ends are compared as whole numbers.
std::optional<Stop> AddNumberRange(Criteria& c, const QString& column, const QString& single,
                                   const QString& from, const QString& to, bool range,
                                   const QString& message, const QString& focus,
                                   const QString& focusOnlySecond) {
    // Text left in the second box is ignored while the range switch is off. After the next test,
    // from is then sure to be filled in the branch for a single value.
    const QString upper = range ? to : QString();
    if (from.isEmpty() && upper.isEmpty()) return std::nullopt;
    if (!from.isEmpty() && !text::isNumeric(from)) return Refuse(message, focus);
    if (!upper.isEmpty() && !text::isNumeric(upper))
        return Refuse(message, from.isEmpty() ? focusOnlySecond : focus);
    if (!range) {
        c.condition.add(single + PlainNumber(from));
    } else if (!from.isEmpty() && !upper.isEmpty()) {
        // Only the order check rounds; the fragment below carries the numbers as typed. Equal ends
        // are allowed. Both dereferences rely on the isNumeric tests above.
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

// With the detail switch the chosen track becomes one exact code. Without it the three surfaces
// divide the codes between them: up to 22, 23 to 50, and 51 upward.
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
        // An unknown surface adds a note but no condition and does not stop the search; the
        // criteria after it are still added.
        c.notes << QStringLiteral("err");
    }
}

}  // namespace

// The criteria are taken in a fixed order and the first bad one returns at once, so with several
// bad boxes this order decides which message appears. Fragments added before a refusal stay in the
// condition.
std::optional<Stop> AddRaceCriteria(Criteria& c) {
    const auto& v = c.v;
    const auto& l = c.lookups;
    auto code = [&](const QString& list, const char* prefix, const StatsLookups::Code& lookup) {
        if (ListGiven(list)) c.condition.add(QString::fromUtf8(prefix) + Computed(lookup(list)));
    };
    // For a box holding one number: empty means not given, and text that is no number is refused
    // with the focus on that box.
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
        // Text that is no number counts as 0 and so fails the same range test. The test uses the
        // rounded value: 0.5 rounds to 0 and is refused.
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
        c.condition.add(QStringLiteral("instr(出馬表.特別競走名, ") + Quoted(v.kyousoumei) +
                        QStringLiteral(") <> 0"));
    code(v.jyuuryou, "出馬表.重量種別 =", l.weightRule);
    // The race symbol is compared as text, so it is quoted, unlike the numeric codes around it.
    if (ListGiven(v.kigou))
        c.condition.add(QStringLiteral("出馬表.競走記号 = ") + Quoted(l.raceSymbol(v.kigou)));
    code(v.babajyoutai, "出馬表.馬場状態 =", l.going);
    code(v.tenkou, "出馬表.天候 =", l.weather);
    AddTrack(c);
    // For the distance a bad value in either box puts the focus on kyori. For the number of
    // starters below, a bad upper end on its own puts it on tousuu2.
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
