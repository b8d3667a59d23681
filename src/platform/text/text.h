#pragma once
// Text as the system handles it: code page 932 in and out, byte widths, fixed-length
// record fields, wide/narrow forms, and the number texts and rules of the original language.

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>

namespace ta::text {

// ---- Code page 932 (iconv "CP932": "－", "～", "①".."⑳" differ from SHIFT_JIS) ----
// Bytes that form no CP932 character (a lone lead byte at the end included) become U+FFFD.
QString fromCp932(QByteArrayView bytes);
// Characters with no CP932 form become "?" (as the old platform wrote them).
QByteArray toCp932(QStringView text);
// The same encoding added at the end of `out`, for texts written one after another.
void appendCp932(QByteArray& out, QStringView text);
// The same bytes written at `out`, which has room for two a unit; returns their end.
char* encodeCp932(QStringView text, char* out);
// Bytes the text takes in CP932: 1 for ASCII and half-width katakana, 2 otherwise
// (1 for a character with no CP932 form, which is written as "?").
int cp932Length(QStringView text);
// A field of a fixed-length record, cut by byte offset (0-based) and width, decoded on its own.
// Bytes past the end of the record read as absent (a short record gives a shorter field).
QString field(QByteArrayView record, int offset, int width);

enum class Align { Left, Right };
// Pads or cuts a text to exactly `width` CP932 bytes (blanks on the right for Left, on the
// left for Right); a two-byte character straddling the edge is dropped and one blank added.
QByteArray fitCp932(QStringView text, int width, Align align = Align::Left);
// The same fitting, kept as text (for grids and the fixed-width files before encoding).
QString fitWidth(QStringView text, int width, Align align = Align::Left);

// ---- Wide and narrow forms (StrConv vbWide / vbNarrow on a Japanese system) ----
// ASCII -> full-width, space -> U+3000, ｶﾞ -> ガ, ﾊﾟ -> パ, ｰ -> ー, ｢｣､｡･ -> 「」、。・.
// As on code page 932, '"' '\'' '\\' '~' become ” ’ ￥ ￣ (JIS X 0208 has no full-width forms).
QString toWide(QStringView text);
// The reverse: full-width -> ASCII, U+3000 -> space, ガ -> ｶﾞ; hiragana and the katakana
// with no half-width form (ヰ ヱ ヵ ヶ ヮ) stay as they are.
QString toNarrow(QStringView text);

// ---- Numbers ----
// Nearest integer, a half to the even neighbour (CInt/CLng and storing into an integer).
// NaN gives 0; values beyond the 64-bit range are clamped.
int64_t roundHalfEven(double value);

// Plain number-to-text (Str): one leading blank for a non-negative number, "-" otherwise;
// no zero before the point (Str(0.5) = " .5"); 15 significant digits for a double, 7 for a
// single; exponent form ("1E+15", "1E-05") from 1E+15 up and below 1E-04.
QString str(double value);
QString str(float value);
QString str(int64_t value);
template <std::integral T>
QString str(T value) {
    return str(static_cast<int64_t>(value));
}

// The Format patterns the system uses: "0", "00", "000", "0#", "00.0", "0.0", "##0.0",
// "#00.0", "#,###,##0", "#,##0", "####/##/##", "@@" and similar: `0` a digit always shown,
// `#` a digit shown when there is one, `,` between digits groups thousands, `.` the point,
// `%` scales by 100, `@` a character right-aligned (blank when absent), `\x` and "..."
// literals, other characters literal; up to three sections "positive;negative;zero".
// Halves round away from zero on the number's 15 (single: 7) significant digits, so
// Format(2.5, "0") = "3" and Format(1.005, "0.00") = "1.01". A result that shows only
// zeros carries no minus sign.
QString format(double value, QStringView pattern);
QString format(float value, QStringView pattern);
QString format(int64_t value, QStringView pattern);
template <std::integral T>
QString format(T value, QStringView pattern) {
    return format(static_cast<int64_t>(value), pattern);
}

// A whole number's digits as QString::number writes them, held here without a text of their
// own: an export's record takes some two hundred of them a runner.
class NumberView {
public:
    explicit NumberView(int64_t value) {
        uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : uint64_t(value);
        m_begin = kRoom;
        do {
            m_digits[--m_begin] = static_cast<char16_t>(u'0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (value < 0) m_digits[--m_begin] = u'-';
    }
    operator QStringView() const { return QStringView(m_digits + m_begin, kRoom - m_begin); }
    QString toString() const { return QStringView(*this).toString(); }

private:
    static constexpr int kRoom = 21;  // 20 digits and a sign
    char16_t m_digits[kRoom];
    int m_begin;
};

// format(n / 10, "#0.0") of a whole number n with places 1, format(n / 100.0, "#0.0") with
// places 2 ("##0.0" writes alike), straight from the digits: an export writes a dozen a
// runner. 1234 with places 2 gives "12.3", -5 "-0.1", -4 "0.0".
QString formatTenths(int64_t n, int places);
// The same characters without a text of their own, for a writer that copies them at once.
class TenthsView {
public:
    TenthsView(int64_t n, int places);
    operator QStringView() const { return QStringView(m_digits + m_begin, kRoom - m_begin); }

private:
    static constexpr int kRoom = 24;  // 19 digits, the point, the tenth and a sign
    char16_t m_digits[kRoom];
    int m_begin;
};

// One strict test of "reads as a number": blanks around, an optional sign, digits with an
// optional fraction (".5" and "5." count). Full-width digits, signs and point read as the
// ASCII ones ("１２" is 12). Never "1e3", "&H10", "1,000", "- 3" or "".
bool isNumeric(QStringView text);
// The number of a text that isNumeric accepts; nullopt otherwise.
std::optional<double> toNumber(QStringView text);
// As toNumber, but the number must be whole ("5.0" gives 5, "5.5" nothing) and fit 64 bits.
std::optional<int64_t> toInteger(QStringView text);

// A text over a string literal, without a copy: for the fixed texts of code tables, taken
// at every cell of every screen. Only for literals (or text that lives as long).
inline QString literal(const char16_t* text) {
    return QString::fromRawData(reinterpret_cast<const QChar*>(text),
                                qsizetype(std::char_traits<char16_t>::length(text)));
}

}  // namespace ta::text
