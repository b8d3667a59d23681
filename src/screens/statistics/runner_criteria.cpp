// The runner and horse criteria: names, the numeric criteria with their ranges, weight
// change, age, pedigree and running style.
#include "criteria.h"

#include "core/convert/code_texts.h"
#include "core/convert/dates.h"
#include "platform/text/text.h"

#include <cmath>

namespace ta::screens::statistics::detail {
namespace {

// How the two ends of a range are compared, and which values a criterion admits at all.
// A value outside the comparison's range is refused with the criterion's message (the old
// comparison overflowed on it and ended the program).
enum class Kind { Byte, Int16, Single };

// Whole-number kinds are tested after rounding half to even, so for Byte 255.4 becomes 255 and
// fits while 255.5 becomes 256 and does not. Single refuses what is not finite as a float, such as
// 1e39.
bool Fits(Kind kind, double value) {
    if (kind == Kind::Single) return std::isfinite(static_cast<float>(value));
    const int64_t n = text::roundHalfEven(value);
    return kind == Kind::Byte ? n >= 0 && n <= 255 : n >= -32768 && n <= 32767;
}

// True only when the upper end is strictly lower, so equal ends make a valid range. Whole-number
// kinds compare rounded values: 2.4 to 2.3 is accepted, as both are 2.
bool Below(Kind kind, double upper, double lower) {
    if (kind == Kind::Single) return static_cast<float>(upper) < static_cast<float>(lower);
    return text::roundHalfEven(upper) < text::roundHalfEven(lower);
}

// How a typed number becomes the stored one: Odds multiplies by 10, Index by 100, and None leaves
// it as typed.
enum class Scale { None, Odds, Index };

// A numeric criterion as a row of its table.
struct Numeric {
    const char* column;
    const char* message;
    // The box that gets the focus for a bad lower end or for ends in the wrong order. The second
    // box gets it only under the flag below.
    const char* first;
    const char* second;
    bool secondOnUpperOnly;  // a bad upper end alone puts the focus into the second box
    // Decides both the values admitted and how the two ends are compared.
    Kind kind;
    Scale scale = Scale::None;
    const char* lowerExtra = "";  // before the lower bound alone
    const char* upperExtra = "";  // after the upper bound alone
};

// The flag is false, so even a bad upper end on its own sends the focus to waku1.
const Numeric kFrame{"競走成績.枠番", "枠番の入力が不正です", "waku1", "waku2", false, Kind::Byte};
const Numeric kHorseNo{"競走成績.馬番", "馬番の入力が不正です", "umaban1", "umaban2", true,
                       Kind::Byte};
// The extra text keeps zeros out of an open lower end: "up to 3" alone would also match rows
// holding 0. A range with a typed lower bound goes without it.
const Numeric kFavourite{"競走成績.単勝人気",
                         "単勝人気の入力が不正です",
                         "NINKI1",
                         "NINKI2",
                         true,
                         Kind::Byte,
                         Scale::None,
                         "",
                         " AND 競走成績.単勝人気 <> 0"};
// Odds are stored times ten, so a typed 2.5 is searched as 25. Checks and comparison of the ends
// still use the typed numbers.
const Numeric kOdds{"競走成績.単勝オッズ",
                    "単勝オッズの入力が不正です",
                    "OZZ1",
                    "OZZ2",
                    false,
                    Kind::Single,
                    Scale::Odds,
                    "",
                    " AND 競走成績.単勝オッズ <> 0"};
const Numeric kFinish{"競走成績.確定着順",
                      "着順の入力が不正です",
                      "tyaku1",
                      "tyaku2",
                      true,
                      Kind::Byte,
                      Scale::None,
                      "",
                      " AND 競走成績.確定着順 <>0 "};
// Single, so that fractions count when the ends are compared: 55.5 to 55 is refused as reversed,
// where rounding would not show 55.5 as it is.
const Numeric kWeight{"競走成績.斤量", "斤量の入力が不正です", "kin1", "kin2", true, Kind::Single};
// Both open ends need a guard. "From 500" alone would also match stored values of 999 and more,
// and "up to 500" would match 0.
const Numeric kBodyWeight{"競走成績.馬体重",
                          "馬体重の入力が不正です",
                          "taijyuu1",
                          "taijyuu2",
                          true,
                          Kind::Int16,
                          Scale::None,
                          "競走成績.馬体重 < 999 AND ",
                          " AND 競走成績.馬体重<>0 "};
// The index is stored times one hundred, so a typed 55.5 is searched as 5550.
const Numeric kIndex{"競走成績.タイム指数",
                     "指数の入力が不正です",
                     "SISUU1",
                     "SISUU2",
                     true,
                     Kind::Single,
                     Scale::Index,
                     "",
                     " AND 競走成績.タイム指数 <>0"};

QString S(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The value as the fragment carries it: the typed number, or the stored scale of it.
QString Value(const Numeric& n, const QString& typed) {
    // The typed text must have passed Check first, because the scaled cases dereference the parsed
    // number without a test.
    switch (n.scale) {
        case Scale::Odds:
            return text::str(*text::toNumber(typed) * 10.0);
        case Scale::Index:
            // The number is narrowed to float before it is multiplied, so the whole calculation
            // runs in single precision, unlike the odds above.
            return text::str(static_cast<float>(*text::toNumber(typed)) * 100.0f);
        case Scale::None:
            break;
    }
    return PlainNumber(typed);
}

// The ends of a single value or range, checked. Both empty: not given.
struct Ends {
    // An empty text means that end is open or not given. The builders of Ends blank the upper end
    // when the range switch is off.
    QString lower, upper;
    bool range = false;
};

// Tests the lower end, then the upper, then their order, and gives the refusal for the first
// failure. Only message, box names, focus flag and kind are read, so a criterion that builds its
// own SQL can use it with an empty column.
std::optional<Stop> Check(const Numeric& n, const Ends& e) {
    const StatsRefusal first{S(n.message), S(n.first)};
    auto ok = [&](const QString& t) {
        const auto v = text::toNumber(t);
        return v && Fits(n.kind, *v);
    };
    if (!e.lower.isEmpty() && !ok(e.lower)) return first;
    if (!e.upper.isEmpty() && !ok(e.upper)) {
        // The focus moves to the second box only when the first is empty and the criterion asks
        // for it. With both boxes filled it goes to the first, even if the second is the bad one.
        if (e.lower.isEmpty() && n.secondOnUpperOnly)
            return StatsRefusal{S(n.message), S(n.second)};
        return first;
    }
    // Both texts were parsed by the tests above, so the dereferences hold.
    if (!e.lower.isEmpty() && !e.upper.isEmpty() &&
        Below(n.kind, *text::toNumber(e.upper), *text::toNumber(e.lower)))
        return first;
    return std::nullopt;
}

std::optional<Stop> AddNumeric(Criteria& c, const Numeric& n, const QString& box1,
                               const QString& box2, bool range) {
    // Dropping the second box when the switch is off means the single-value branch below always
    // has a lower end: if both were empty, the next line returns.
    const Ends e{box1, range ? box2 : QString(), range};
    if (e.lower.isEmpty() && e.upper.isEmpty()) return std::nullopt;
    if (auto stop = Check(n, e)) return stop;
    const QString col = S(n.column);
    if (!range) {
        c.condition.add(col + QStringLiteral(" = ") + Value(n, e.lower));
    } else if (!e.lower.isEmpty() && !e.upper.isEmpty()) {
        c.condition.add(col + QStringLiteral(" >=") + Value(n, e.lower) + QStringLiteral(" AND ") +
                        col + QStringLiteral(" <=") + Value(n, e.upper));
    } else if (!e.lower.isEmpty()) {
        // The extra text for a lower bound stands in front of the column and brings its own AND,
        // while the one for an upper bound follows it.
        c.condition.add(S(n.lowerExtra) + col + QStringLiteral(" >=") + Value(n, e.lower));
    } else {
        c.condition.add(col + QStringLiteral(" <=") + Value(n, e.upper) + S(n.upperExtra));
    }
    return std::nullopt;
}

// 増減: the stored change is a three-character text; a single value compares the text, a
// range the text taken as a number (a text that is no number left out).
std::optional<Stop> AddWeightChange(Criteria& c) {
    const auto& v = c.v;
    // The column is left empty because only Check uses this row; the fragments below name the
    // column themselves.
    const Numeric n{"", "増減の入力が不正です", "ZOU1", "ZOU2", true, Kind::Int16};
    const Ends e{v.ZOU1, v.HANI13 ? v.ZOU2 : QString(), v.HANI13};
    if (e.lower.isEmpty() && e.upper.isEmpty()) return std::nullopt;
    if (auto stop = Check(n, e)) return stop;
    // Text that is no number becomes 0 instead of going through cint. The isnumeric test added to
    // each range then removes those rows, which would otherwise match a range containing 0. The
    // leading blank separates the expression from the "And" before it.
    const QString asNumber =
        QStringLiteral(" iif(isnumeric(競走成績.増減) = 0, 0,cint(競走成績.増減))");
    if (!e.range) {
        // The typed number is rounded to a whole one and turned into the stored text form, so the
        // comparison is between texts.
        const qlonglong w = text::roundHalfEven(*text::toNumber(e.lower));
        c.condition.add(QStringLiteral("競走成績.増減 = ") + Quoted(core::WeightChangeText(w)));
    } else if (!e.lower.isEmpty() && !e.upper.isEmpty()) {
        c.condition.add(asNumber + QStringLiteral(" >=") + PlainNumber(e.lower) +
                        QStringLiteral(" And") + asNumber + QStringLiteral("<=") +
                        PlainNumber(e.upper) + QStringLiteral(" AND isnumeric(競走成績.増減) =1"));
    } else if (!e.lower.isEmpty()) {
        c.condition.add(asNumber + QStringLiteral(" >=") + PlainNumber(e.lower) +
                        QStringLiteral(" AND isnumeric(競走成績.増減) = 1"));
    } else {
        c.condition.add(asNumber + QStringLiteral(" <=") + PlainNumber(e.upper) +
                        QStringLiteral(" AND isnumeric(競走成績.増減) = 1"));
    }
    return std::nullopt;
}

// 馬齢: an age a stands for the year of birth of the horses of age a in Y, the calendar year of
// the search.
std::optional<Stop> AddAge(Criteria& c) {
    const auto& v = c.v;
    // As with the weight change, the row serves only Check. Byte admits ages from 0 to 255 after
    // rounding.
    const Numeric n{"", "馬齢の入力が不正です", "BAREI1", "BAREI2", true, Kind::Byte};
    const Ends e{v.BAREI1, v.HANI11 ? v.BAREI2 : QString(), v.HANI11};
    if (e.lower.isEmpty() && e.upper.isEmpty()) return std::nullopt;
    if (auto stop = Check(n, e)) return stop;
    const int year = c.today.year();
    // Gives the birth year alone. The callers append month and day as digits, so a birth year of
    // 2020 becomes 20200101 or 20201231.
    auto born = [&](const QString& age) {
        return Computed(core::BirthYearOfAge(text::roundHalfEven(*text::toNumber(age)), year));
    };
    const QString col = QStringLiteral("競走馬.生年月日");
    if (!e.range) {
        c.condition.add(col + QStringLiteral(" >= ") + born(e.lower) + QStringLiteral("0101 AND ") +
                        col + QStringLiteral(" <= ") + born(e.lower) + QStringLiteral("1231"));
    } else if (!e.lower.isEmpty() && !e.upper.isEmpty()) {
        // The signs turn round because older horses were born earlier: the lower age sets the
        // latest birthday and the upper age the earliest. With birth years 2021 for the lower age
        // and 2019 for the upper, the span is 20190101 to 20211231.
        c.condition.add(col + QStringLiteral(" <= ") + born(e.lower) +
                        QStringLiteral("1231  AND ") + col + QStringLiteral(" >=") + born(e.upper) +
                        QStringLiteral("0101"));
    } else if (!e.lower.isEmpty()) {
        c.condition.add(col + QStringLiteral(" <= ") + born(e.lower) + QStringLiteral("1231"));
    } else {
        // "Up to this age" means born in that year or later, so the bound is its first day.
        c.condition.add(col + QStringLiteral(" >= ") + born(e.upper) + QStringLiteral("0101"));
    }
    return std::nullopt;
}

// A code list from a lookup ("12" or "12,345"); every code must be a whole number, since it
// goes into the statement as it is.
std::optional<QStringList> Codes(const QString& found) {
    // No value means that the name has no usable code, and the callers then go on to the question
    // about a partial search. One bad part discards the whole list.
    if (found.isEmpty()) return std::nullopt;
    QStringList codes = found.split(u',');
    for (QString& code : codes) {
        code = code.trimmed();
        if (!text::toInteger(code)) return std::nullopt;
    }
    return codes;
}

QString AnyOf(const QString& column, const QStringList& codes, const QString& orWord,
              const QString& equals) {
    // The list needs at least one code, which Codes ensures. With two, the parentheses are
    // required: OR binds more weakly than AND, so without them the second code would escape the
    // other criteria.
    if (codes.size() == 1) return column + equals + codes[0];
    return u'(' + column + equals + codes[0] + u' ' + orWord + u' ' + column + equals + codes[1] +
           u')';
}

// Finds the typed text anywhere in the name. It goes through Quoted, since an apostrophe in it
// would otherwise end the literal.
QString Partial(const char* column, const QString& typed) {
    return QStringLiteral("instr_nocase(") + S(column) + QStringLiteral(", ") + Quoted(typed) +
           QStringLiteral(") <> 0");
}

// The answer to a name question, or the question itself / the cancel when it ends the search.
std::optional<Stop> Ask(const Criteria& c, NameQuestion which, const char* question) {
    // Three outcomes: no answer yet returns the question, a no returns the cancel, and a yes
    // returns nothing, so the caller adds its partial search. The search gets past this point only
    // when the answer is already in the criteria.
    const auto answer = c.answers.get(which);
    if (!answer) return StatsQuestion{which, S(question)};
    if (!*answer) return StatsCancelled{};
    return std::nullopt;
}

// Each name is first looked up as a code, and only a name without one leads to a question. Horse,
// trainer and jockey come in turn, so a later question appears only once the earlier one is
// answered yes.
std::optional<Stop> AddNames(Criteria& c) {
    const auto& v = c.v;
    const QString equals = QStringLiteral(" = ");
    if (!v.kyousouuma.isEmpty()) {
        if (const auto codes = Codes(c.lookups.horse(v.kyousouuma))) {
            c.condition.add(
                AnyOf(QStringLiteral("競走成績.馬コード"), *codes, QStringLiteral("or"), equals));
        } else {
            if (auto stop = Ask(c, NameQuestion::Horse,
                                "該当する馬名は登録されていません。馬名の部分検索を行いますか？"))
                return stop;
            c.condition.add(Partial("競走馬.馬名", v.kyousouuma));
        }
    }
    if (!v.tyoukyousi.isEmpty()) {
        // A code of 0 means the trainer was not found, and the condition of the if tests exactly
        // that.
        if (const int64_t code = c.lookups.trainer(v.tyoukyousi)) {
            c.condition.add(QStringLiteral("競走成績.調教師コード =") + Computed(code));
        } else {
            if (auto stop =
                    Ask(c, NameQuestion::Trainer,
                        "該当する調教師は登録されていません。調教師の部分検索を行いますか？"))
                return stop;
            c.condition.add(Partial("調教師.調教師名", v.tyoukyousi));
        }
    }
    // A picked jockey goes before the typed name: the code is used directly, with no lookup and no
    // question.
    if (v.PickedJockeyCode != 0) {
        c.condition.add(QStringLiteral("競走成績.騎手コード =") + Computed(v.PickedJockeyCode));
    } else if (!v.kisyu.isEmpty()) {
        if (const auto codes = Codes(c.lookups.jockey(v.kisyu))) {
            c.condition.add(
                AnyOf(QStringLiteral("競走成績.騎手コード"), *codes, QStringLiteral("OR"), equals));
        } else {
            if (auto stop =
                    Ask(c, NameQuestion::Jockey,
                        "該当する騎手名は登録されていません。騎手名の部分検索を行いますか？"))
                return stop;
            c.condition.add(Partial("騎手.騎手名", v.kisyu));
        }
    }
    return std::nullopt;
}

std::optional<Stop> AddSire(Criteria& c, const QString& box, const char* column,
                            const char* message) {
    if (box.isEmpty()) return std::nullopt;
    const int64_t code = c.lookups.sire(box);
    // Unlike the names above, an unknown sire is refused outright with no partial search offered,
    // and the refusal names no box for the focus.
    if (code == 0) return StatsRefusal{S(message), QString()};
    c.condition.add(S(column) + Computed(code));
    return std::nullopt;
}

}  // namespace

// Names come first, so their questions are raised before any number in this group is checked.
// After that the first bad criterion returns its refusal, leaving earlier fragments in the
// condition.
std::optional<Stop> AddRunnerCriteria(Criteria& c) {
    const auto& v = c.v;
    if (auto stop = AddNames(c)) return stop;
    // The rows hold references to the constants and to the search values, both of which outlive
    // the loop. Their order is the order of the fragments and of the refusals.
    const std::tuple<const Numeric&, const QString&, const QString&, bool> numerics[] = {
        {kFrame, v.waku1, v.waku2, v.hani7},           {kHorseNo, v.umaban1, v.umaban2, v.hani8},
        {kFavourite, v.NINKI1, v.NINKI2, v.hani6},     {kOdds, v.OZZ1, v.OZZ2, v.hani10},
        {kFinish, v.tyaku1, v.tyaku2, v.hani9},        {kWeight, v.kin1, v.kin2, v.hani4},
        {kBodyWeight, v.taijyuu1, v.taijyuu2, v.hani5}};
    for (const auto& [n, box1, box2, range] : numerics)
        if (auto stop = AddNumeric(c, n, box1, box2, range)) return stop;
    if (auto stop = AddWeightChange(c)) return stop;
    if (auto stop = AddAge(c)) return stop;
    if (auto stop =
            AddSire(c, v.TITI, "競走馬.父馬コード =", "該当する父馬名は登録されていません。"))
        return stop;
    if (auto stop =
            AddSire(c, v.HAHATITI, "競走馬.母父馬コード =", "該当する母馬名は登録されていません。"))
        return stop;
    if (ListGiven(v.seibetu))
        c.condition.add(QStringLiteral("競走馬.性別コード =") + Computed(c.lookups.sex(v.seibetu)));
    if (ListGiven(v.KEIRO))
        c.condition.add(QStringLiteral("競走馬.毛色コード =") +
                        Computed(c.lookups.coatColor(v.KEIRO)));
    // The index is kept out of the table above, so it is checked after the pedigree, sex and coat
    // colour, and its refusal comes after theirs.
    if (auto stop = AddNumeric(c, kIndex, v.SISUU1, v.SISUU2, v.hani12)) return stop;
    if (ListGiven(v.kyakusitu))
        c.condition.add(QStringLiteral("競走成績.脚質2 =") +
                        Computed(core::RunningStyleCodeFromText(v.kyakusitu)));
    return std::nullopt;
}

}  // namespace ta::screens::statistics::detail
