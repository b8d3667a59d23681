// Number texts as the original language writes them (Str, Format), its rounding on storing a
// fraction into an integer, and the strict numeric test.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "text.h"

#include <QVarLengthArray>

namespace ta::text {
namespace {

// Every double or single is first cut to this many significant digits, and later steps see only
// those digits: 0.1 + 0.2 arrives as 0.300000000000000 and is kept as the digit "3". The same
// counts decide when strOf turns to the exponent form.
constexpr int kDoubleDigits = 15;
constexpr int kSingleDigits = 7;

// |value| = 0.d1 d2 d3 ... x 10^pointPos, digits without trailing zeros; empty digits for 0.
struct Decimal {
    bool negative = false;
    std::string digits;
    int pointPos = 0;
};

// Declared ahead because the overload for doubles hands its whole values to this one.
Decimal toDecimal(int64_t value);

Decimal toDecimal(double value, int significant) {
    // Infinities and NaN share the empty Decimal with zero, so str and format show them as zero. A
    // negative zero loses its sign here too.
    if (value == 0 || !std::isfinite(value)) return {};
    // A whole number within the significant digits has exactly its own digits.
    static constexpr double kWholeLimits[] = {1e7, 1e15};
    // The comparison serves as the index: false picks 1e7 for singles, true 1e15 for doubles. The
    // limit also keeps the cast to int64_t in range.
    if (std::fabs(value) < kWholeLimits[significant > kSingleDigits] && value == std::trunc(value))
        return toDecimal(static_cast<int64_t>(value));
    Decimal d;
    d.negative = value < 0;
    // "d.ddddde+XX", as printf's %.*e writes it, without its locale and stream.
    char buf[64];
    // This is where the binary value is rounded to its significant digits. 1.005 is stored
    // slightly below its decimal value, but 15 digits give 1.00500000000000, so roundAway later
    // meets a real half and rounds it up.
    const auto end = std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                                   std::chars_format::scientific, significant - 1)
                         .ptr;
    const char* e = std::find(buf, end, 'e');
    d.digits.reserve(size_t(significant));
    d.digits.push_back(buf[0]);
    if (e - buf > 2) d.digits.append(buf + 2, size_t(e - (buf + 2)));
    int exponent = 0;
    // from_chars reads a minus but refuses a plus, so the "+" of "e+03" is stepped over first.
    std::from_chars(e + 1 + (e[1] == '+'), end, exponent);
    // The exponent counts from behind the first digit and pointPos from in front of it, hence the
    // one more.
    d.pointPos = exponent + 1;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// Integers keep all their digits, with no cut to 15. 1200 becomes digits "12" with pointPos 4.
Decimal toDecimal(int64_t value) {
    Decimal d;
    if (value == 0) return d;
    d.negative = value < 0;
    // Through unsigned so that the lowest value has a magnitude.
    uint64_t magnitude =
        d.negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    d.digits = std::to_string(magnitude);
    // Taken before the trailing zeros go: they still count towards the place of the point.
    d.pointPos = static_cast<int>(d.digits.size());
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// Increments a string of decimal digits by one unit in its last place.
void incrementDigits(std::string& digits) {
    // Nines turn to zero and carry to the left until another digit takes the one: "199" becomes
    // "200".
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    // Reached when all digits were nines, or when there were none: "99" becomes "100" and an empty
    // string "1". roundAway notices the carry by this extra length.
    digits.insert(digits.begin(), '1');
}

// Integer digits (no leading zeros; empty for 0) and exactly `places` fraction digits of
// |d|, rounded at that place with halves away from zero.
struct Rounded {
    std::string integer;
    std::string fraction;
};

// The digits are laid out in one string so that a carry can run from the fraction into the
// integer. For 0.05 with one place, a zero is put in front to give "05"; the digit after the kept
// one is 5, so "0" becomes "1" and the fraction is "1".
Rounded roundAway(const Decimal& d, int places) {
    std::string all;  // integer digits followed by fraction digits
    int intDigits = std::max(d.pointPos, 0);
    if (d.pointPos < 0) all.assign(static_cast<size_t>(-d.pointPos), '0');
    all += d.digits;
    // Puts back the trailing zeros that Decimal leaves out, "12" with pointPos 4 being 1200, so
    // that the fraction starts at index intDigits.
    if (static_cast<int>(all.size()) < intDigits) all.resize(static_cast<size_t>(intDigits), '0');
    const size_t keep = static_cast<size_t>(intDigits + places);
    // The first dropped digit alone decides, and the sign plays no part, which makes halves go
    // away from zero: 2.5 to no places sees the "5" and gives 3.
    bool up = all.size() > keep && all[keep] >= '5';
    // Cuts the surplus digits or fills up with zeros, so the fraction has exactly `places` digits.
    all.resize(keep, '0');
    if (up) {
        const size_t before = all.size();
        incrementDigits(all);
        // 9.96 to one place keeps "99", which grows to "100": the integer part now has two digits,
        // giving "10" and "0" rather than "1" and "00".
        if (all.size() > before) ++intDigits;
    }
    Rounded r;
    r.integer = all.substr(0, static_cast<size_t>(intDigits));
    r.fraction = all.substr(static_cast<size_t>(intDigits));
    const auto nonZero = r.integer.find_first_not_of('0');
    r.integer = nonZero == std::string::npos ? std::string() : r.integer.substr(nonZero);
    return r;
}

// ---- Str ----

QString strOf(const Decimal& d, int significant) {
    if (d.digits.empty()) return QStringLiteral(" 0");
    QString out(d.negative ? u'-' : u' ');
    const int exponent = d.pointPos - 1;
    // For a double, 123456789012345 has exponent 14 and is written plainly, while 1E+15 is not. At
    // the small end 0.0001 has exponent -4 and stays " .0001"; 0.00001 becomes " 1E-05".
    if (exponent >= significant || exponent < -4) {
        out += QLatin1Char(d.digits[0]);
        if (d.digits.size() > 1) {
            out += u'.';
            out += QLatin1StringView(d.digits.data() + 1, d.digits.size() - 1);
        }
        out += exponent < 0 ? u"E-" : u"E+";
        out += QStringLiteral("%1").arg(std::abs(exponent), 2, 10, QLatin1Char('0'));
        return out;
    }
    // Asks for exactly the fraction digits the number has, so nothing is rounded here; roundAway
    // only sets the point. 0.5 has one place and an empty integer part, hence " .5".
    const Rounded r = roundAway(d, std::max(0, static_cast<int>(d.digits.size()) - d.pointPos));
    out += QLatin1StringView(r.integer);
    if (!r.fraction.empty()) {
        out += u'.';
        out += QLatin1StringView(r.fraction);
    }
    return out;
}

// ---- Format ----

enum class Tok { Zero, Hash, Point, Comma, Percent, At, Literal };
// The text is what a token prints by itself, so digit and "@" tokens leave it empty. "%" carries
// its own sign and is printed like a literal. A comma's text shows only in formatAt, since
// formatSection leaves commas out.
struct Token {
    Tok kind;
    QString text;  // for literals
};

std::vector<Token> tokenize(QStringView pattern) {
    std::vector<Token> tokens;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        switch (c.unicode()) {
            case u'0':
                tokens.push_back({Tok::Zero, {}});
                break;
            case u'#':
                tokens.push_back({Tok::Hash, {}});
                break;
            case u'.':
                tokens.push_back({Tok::Point, QStringLiteral(".")});
                break;
            case u',':
                tokens.push_back({Tok::Comma, QStringLiteral(",")});
                break;
            case u'%':
                tokens.push_back({Tok::Percent, QStringLiteral("%")});
                break;
            case u'@':
                tokens.push_back({Tok::At, {}});
                break;
            case u'\\':
                // The character after the backslash loses its special meaning and is skipped by
                // the loop. A backslash at the very end adds nothing.
                if (i + 1 < pattern.size()) tokens.push_back({Tok::Literal, pattern[++i]});
                break;
            case u'"': {
                const qsizetype end = pattern.indexOf(u'"', i + 1);
                // A quote that is never closed takes the rest of the pattern as its literal.
                const qsizetype stop = end < 0 ? pattern.size() : end;
                tokens.push_back({Tok::Literal, pattern.sliced(i + 1, stop - i - 1).toString()});
                i = stop;
                break;
            }
            default:
                tokens.push_back({Tok::Literal, QString(c)});
                break;
        }
    }
    return tokens;
}

bool isDigit(Tok t) {
    return t == Tok::Zero || t == Tok::Hash;
}

// "@" placeholders: the plain text of the number, right-aligned, blanks where it runs short.
QString formatAt(const std::vector<Token>& tokens, const QString& plain) {
    QString out;
    // Counts the characters of `plain` not yet placed; they are used up from the right. "@-@" with
    // "12" gives "1-2".
    qsizetype next = plain.size();
    for (auto it = tokens.rbegin(); it != tokens.rend(); ++it) {
        // The walk goes backwards, so the leftmost "@" is the one with no other "@" still to come.
        const bool isFirstAt = std::none_of(std::next(it), tokens.rend(),
                                            [](const Token& t) { return t.kind == Tok::At; });
        if (it->kind == Tok::At) {
            if (isFirstAt) {
                // The leftmost "@" takes all that is left, so no character is lost: "@@" with
                // "123" gives "123", and with "5" gives " 5".
                out.prepend(next > 0 ? plain.left(next) : QStringLiteral(" "));
                next = 0;
            } else {
                out.prepend(next > 0 ? plain[--next] : QChar(u' '));
            }
        } else {
            out.prepend(it->text);
        }
    }
    return out;
}

// A section of a pattern read once: what every value formatted with it shares.
struct Section {
    std::vector<Token> tokens;
    bool at = false;  // "@" placeholders: the plain text, nothing else counts
    bool percent = false;
    bool hasPoint = false;
    std::vector<Token> intPart;  // before the point, without its commas
    std::vector<Token> fracPart;
    bool grouping = false;
    // `places` is where the number is rounded; zeros after `lastZeroPlace` are trimmed again.
    // ".0#" has 2 and 1.
    int places = 0, lastZeroPlace = 0;
    // Digits always shown: from the leftmost "0" to the point ("0#" shows two).
    int placeholders = 0, minDigits = 0;
};

// "#,##0.0#" gives grouping, four placeholders, one digit always shown, two places and
// lastZeroPlace 1. Grouping has to be read before the commas are erased from intPart.
Section sectionOf(std::vector<Token> tokens) {
    Section s;
    s.tokens = std::move(tokens);
    const std::vector<Token>& all = s.tokens;
    s.at = std::any_of(all.begin(), all.end(), [](const Token& t) { return t.kind == Tok::At; });
    s.percent =
        std::any_of(all.begin(), all.end(), [](const Token& t) { return t.kind == Tok::Percent; });
    auto point =
        std::find_if(all.begin(), all.end(), [](const Token& t) { return t.kind == Tok::Point; });
    s.hasPoint = point != all.end();
    s.intPart.assign(all.begin(), point);
    // Only the first point divides the pattern; a later one stays in fracPart and prints as text.
    s.fracPart.assign(point == all.end() ? point : point + 1, all.end());
    bool seenDigit = false;
    for (const Token& t : s.intPart) {
        if (isDigit(t.kind)) seenDigit = true;
        // A comma in front of the first digit placeholder is dropped without turning grouping on.
        if (t.kind == Tok::Comma && seenDigit) s.grouping = true;
    }
    std::erase_if(s.intPart, [](const Token& t) { return t.kind == Tok::Comma; });
    for (const Token& t : s.fracPart) {
        if (!isDigit(t.kind)) continue;
        ++s.places;
        if (t.kind == Tok::Zero) s.lastZeroPlace = s.places;
    }
    for (const Token& t : s.intPart) {
        if (!isDigit(t.kind)) continue;
        ++s.placeholders;
        if (t.kind == Tok::Zero || s.minDigits > 0) ++s.minDigits;
    }
    return s;
}

QString formatSection(const Section& s, const Decimal& value, bool withSign) {
    Rounded r;
    // Moving the point by two multiplies by 100 without touching a digit: 0.125 with "0.0%" gives
    // "12.5%". Several percent signs still scale once.
    if (s.percent && !value.digits.empty()) {
        Decimal d = value;
        d.pointPos += 2;
        r = roundAway(d, s.places);
    } else {
        r = roundAway(value, s.places);
    }
    std::string& digits = r.integer;
    // A zero arrives with no integer digits: "0" pads it to "0", while "#" leaves it empty.
    if (static_cast<int>(digits.size()) < s.minDigits)
        digits.insert(0, static_cast<size_t>(s.minDigits) - digits.size(), '0');
    // Looks at the rounded digits, so -0.04 with "0.0" loses its minus. It has to come before the
    // grouping, whose commas would count as something other than zero.
    const bool allZero = digits.find_first_not_of('0') == std::string::npos &&
                         r.fraction.find_first_not_of('0') == std::string::npos;
    // Works from the right so that the places still to come do not shift: 1234567 becomes
    // "1234,567", then "1,234,567". Padding zeros are grouped as well: 5 with "0,000" gives
    // "0,005".
    if (s.grouping)
        for (ptrdiff_t at = static_cast<ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
            digits.insert(static_cast<size_t>(at), 1, ',');

    // The integer part, filled from the right into `left` backwards; digits beyond the
    // placeholders go to the leftmost. The text is made once at the end.
    QVarLengthArray<char16_t, 48> left;
    const auto prependText = [&left](const QString& t) {
        for (qsizetype i = t.size(); i-- > 0;) left.push_back(t[i].unicode());
    };
    const auto prependDigits = [&left, &digits](size_t count) {
        for (size_t i = count; i-- > 0;) left.push_back(static_cast<unsigned char>(digits[i]));
    };
    size_t next = digits.size();
    int remaining = s.placeholders;
    for (auto it = s.intPart.rbegin(); it != s.intPart.rend(); ++it) {
        if (!isDigit(it->kind)) {
            // With grouping, all digits are written at the leftmost placeholder, so a literal
            // between placeholders has no place and is left out; those before or after them all
            // stay.
            if (!s.grouping || remaining == 0 || remaining == s.placeholders) prependText(it->text);
            continue;
        }
        --remaining;
        if (s.grouping) {
            if (remaining == 0) {
                prependDigits(digits.size());
                next = 0;
            }
        } else if (remaining == 0) {
            // The leftmost placeholder takes all remaining digits, so a short pattern never cuts a
            // number. With "####/##/##", 20240131 fills "31", "/", "01", "/", then "2024".
            prependDigits(next);
            next = 0;
        } else if (next > 0) {
            left.push_back(static_cast<unsigned char>(digits[--next]));
        }
    }
    QVarLengthArray<char16_t, 64> out;
    // The minus goes in front of everything, literals before the first digit included.
    if (withSign && value.negative && !allZero) out.push_back(u'-');
    for (qsizetype i = left.size(); i-- > 0;) out.push_back(left[i]);
    if (s.hasPoint) {
        out.push_back(u'.');
        std::string& fraction = r.fraction;
        // 1.5 with "0.0#" gives "1.5". A bare point remains when all fraction digits go: 2 with
        // "0.##" gives "2.".
        while (static_cast<int>(fraction.size()) > s.lastZeroPlace && fraction.back() == '0')
            fraction.pop_back();
        size_t at = 0;
        for (const Token& t : s.fracPart) {
            if (!isDigit(t.kind)) {
                if (t.kind != Tok::Comma)
                    for (QChar c : t.text) out.push_back(c.unicode());
            } else if (at < fraction.size()) {
                out.push_back(static_cast<unsigned char>(fraction[at++]));
            }
        }
    }
    return QString(reinterpret_cast<const QChar*>(out.data()), out.size());
}

using Sections = std::vector<Section>;

// There is always at least one section, even for an empty pattern, so formatDecimal may take the
// first unasked. After three sections a further ";" is an ordinary literal.
Sections sectionsOf(QStringView pattern) {
    std::vector<std::vector<Token>> parts(1);
    for (Token& t : tokenize(pattern)) {
        if (t.kind == Tok::Literal && t.text == u";" && parts.size() < 3)
            parts.emplace_back();
        else
            parts.back().push_back(std::move(t));
    }
    Sections sections;
    for (auto& tokens : parts) sections.push_back(sectionOf(std::move(tokens)));
    return sections;
}

// The sections of the patterns a thread formats with, kept: the same few patterns format
// every value of a screen or an export. Beyond the first ones a pattern is read each time.
const Sections& keptSectionsOf(QStringView pattern) {
    constexpr size_t kKept = 64;
    // The reserved room matters: callers hold references into this vector, and growing past it
    // would move the sections. Being per thread, it needs no lock.
    thread_local std::vector<std::pair<QString, Sections>> kept = [] {
        std::vector<std::pair<QString, Sections>> v;
        v.reserve(kKept);
        return v;
    }();
    thread_local Sections unkept;
    for (const auto& [text, sections] : kept)
        if (text == pattern) return sections;
    if (kept.size() < kKept)
        return kept.emplace_back(pattern.toString(), sectionsOf(pattern)).second;
    // This reference holds only until the same thread reads another pattern that is not kept;
    // formatDecimal is done with it before then.
    unkept = sectionsOf(pattern);
    return unkept;
}

// `plain`: the number's plain text, which only "@" placeholders show.
template <typename Plain>
QString formatDecimal(const Decimal& value, QStringView pattern, const Plain& plain) {
    const Sections& sections = keptSectionsOf(pattern);
    // A negative section replaces the minus: -5 with "0;(0)" gives "(5)". The section is chosen
    // before rounding, so -0.04 with "0.0;(0.0)" gives "(0.0)". A zero without a section of its
    // own uses the first.
    const bool sign = !(value.digits.empty() && sections.size() == 3) &&
                      !(value.negative && sections.size() >= 2);
    const Section& section = value.digits.empty() && sections.size() == 3 ? sections[2]
                             : value.negative && sections.size() >= 2     ? sections[1]
                                                                          : sections[0];
    if (section.at) return formatAt(section.tokens, plain());
    return formatSection(section, value, sign);
}

// ---- Numeric texts ----

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// The parts are views into the text or its narrowed form and live no longer than those.
struct NumberParts {
    bool negative = false;
    QStringView integer;
    QStringView fraction;
};

// `narrowed` keeps the ASCII form of a number typed with full-width digits, signs or point
// (as a Japanese input method types them), which the parts then view.
std::optional<NumberParts> parseNumber(QStringView text, QString& narrowed) {
    // Texts with no character from U+3000 up skip the conversion. The caller owns `narrowed`,
    // because the returned parts may point into it.
    if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x3000; })) {
        narrowed = toNarrow(text);
        text = narrowed;
    }
    qsizetype begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    QStringView s = text.sliced(begin, end - begin);
    NumberParts parts;
    if (!s.isEmpty() && (s[0] == u'+' || s[0] == u'-')) {
        parts.negative = s[0] == u'-';
        s = s.sliced(1);
    }
    const auto digitsAt = [&](qsizetype from) {
        qsizetype i = from;
        while (i < s.size() && s[i] >= u'0' && s[i] <= u'9') ++i;
        return i;
    };
    const qsizetype intEnd = digitsAt(0);
    parts.integer = s.first(intEnd);
    qsizetype stop = intEnd;
    if (stop < s.size() && s[stop] == u'.') {
        const qsizetype fracEnd = digitsAt(stop + 1);
        parts.fraction = s.sliced(stop + 1, fracEnd - stop - 1);
        stop = fracEnd;
    }
    // Anything left over refuses the text: "1,000" stops at the comma, "- 3" at the blank after
    // its sign. A lone "." fails because both parts are empty.
    if (stop != s.size() || (parts.integer.isEmpty() && parts.fraction.isEmpty())) return {};
    return parts;
}

}  // namespace

int64_t roundHalfEven(double value) {
    // NaN is neither above nor below the limits, so it has to be caught before the cast, which is
    // undefined for it.
    if (std::isnan(value)) return 0;
    constexpr double kLimit = 9223372036854775807.0;  // 2^63
    // 2^63 itself is already one too many for int64_t, hence ">=".
    if (value >= kLimit) return std::numeric_limits<int64_t>::max();
    if (value <= -kLimit) return std::numeric_limits<int64_t>::min();
    // The processor's own rounding to the nearest, ties to even: the mode nothing here changes.
    return static_cast<int64_t>(std::nearbyint(value));
}

QString str(double value) {
    return strOf(toDecimal(value, kDoubleDigits), kDoubleDigits);
}
// The single widens to a double exactly, and the cut to 7 digits removes the noise this shows:
// 0.1f gives " .1".
QString str(float value) {
    return strOf(toDecimal(value, kSingleDigits), kSingleDigits);
}
QString str(int64_t value) {
    return value < 0 ? QString::number(value) : u' ' + QString::number(value);
}

QString format(double value, QStringView pattern) {
    return formatDecimal(toDecimal(value, kDoubleDigits), pattern,
                         [value] { return str(value).trimmed(); });
}
QString format(float value, QStringView pattern) {
    return formatDecimal(toDecimal(value, kSingleDigits), pattern,
                         [value] { return str(value).trimmed(); });
}
QString format(int64_t value, QStringView pattern) {
    return formatDecimal(toDecimal(value), pattern, [value] { return QString::number(value); });
}

TenthsView::TenthsView(int64_t n, int places) {
    // n / 10^places has at most 15 significant digits here, so format's reading of the double
    // gives back exactly these digits; its halves away from zero are the integer rounding.
    uint64_t tenths = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    // Only 2 asks for rounding; otherwise n already counts tenths. 1995 gives (1995 + 5) / 10 =
    // 200, written "20.0".
    if (places == 2) tenths = (tenths + 5) / 10;
    int at = kRoom;
    m_digits[--at] = static_cast<char16_t>(u'0' + tenths % 10);
    m_digits[--at] = u'.';
    uint64_t whole = tenths / 10;
    do {
        m_digits[--at] = static_cast<char16_t>(u'0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    // Tested after the rounding: -4 with two places leaves no tenths and so no minus.
    if (n < 0 && tenths != 0) m_digits[--at] = u'-';
    m_begin = at;
}

QString formatTenths(int64_t n, int places) {
    return QStringView(TenthsView(n, places)).toString();
}

bool isNumeric(QStringView text) {
    QString narrowed;
    return parseNumber(text, narrowed).has_value();
}

namespace {

// The digits of a part are ASCII: narrowed into `out` without a string of their own.
char* narrowDigits(QStringView digits, char* out) {
    // The cast loses nothing, since parseNumber lets only "0" to "9" into a part. The caller
    // provides the room, and no end mark is written.
    for (QChar c : digits) *out++ = char(c.unicode());
    return out;
}

}  // namespace

std::optional<double> toNumber(QStringView text) {
    QString narrowed;
    const auto parts = parseNumber(text, narrowed);
    if (!parts) return {};
    double magnitude = 0;
    if (parts->fraction.isEmpty() && parts->integer.size() <= 15) {
        // Up to 15 digits a whole number is exact as a double: no text to convert.
        int64_t whole = 0;
        for (QChar c : parts->integer) whole = whole * 10 + (c.unicode() - u'0');
        magnitude = double(whole);
    } else {
        std::string long_;
        char small[64];
        // The three extra characters are the "0" before a bare point, the point and the closing
        // "0": ".5" is converted as "0.50".
        const qsizetype size = parts->integer.size() + parts->fraction.size() + 3;
        char* begin = small;
        if (size > qsizetype(sizeof small)) {
            long_.resize(size_t(size));
            begin = long_.data();
        }
        char* end = begin;
        if (parts->integer.isEmpty())
            *end++ = '0';
        else
            end = narrowDigits(parts->integer, end);
        *end++ = '.';
        end = narrowDigits(parts->fraction, end);
        *end++ = '0';
        std::from_chars(begin, end, magnitude);
    }
    // The sign is applied last, so "-0" gives a negative zero.
    return parts->negative ? -magnitude : magnitude;
}

std::optional<int64_t> toInteger(QStringView text) {
    QString narrowed;
    const auto parts = parseNumber(text, narrowed);
    if (!parts) return {};
    for (QChar c : parts->fraction)
        if (c != u'0') return {};
    if (parts->integer.isEmpty()) return 0;
    std::string long_;
    char small[32];
    // One more than the digits, for the minus. A plus is never written, as from_chars would refuse
    // it.
    const qsizetype size = parts->integer.size() + 1;
    char* begin = small;
    if (size > qsizetype(sizeof small)) {
        long_.resize(size_t(size));
        begin = long_.data();
    }
    char* end = begin;
    // The minus is converted together with the digits, because the lowest 64-bit value has a
    // magnitude that does not fit on its own.
    if (parts->negative) *end++ = '-';
    end = narrowDigits(parts->integer, end);
    int64_t result = 0;
    const auto [stop, ec] = std::from_chars(begin, end, result);
    // A number beyond 64 bits gives nothing instead of a clamped value.
    if (ec != std::errc() || stop != end) return {};
    return result;
}

}  // namespace ta::text
