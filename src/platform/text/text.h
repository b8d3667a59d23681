#pragma once
// Text as the system handles it: code page 932 in and out, byte widths, fixed-length
// record fields, wide/narrow forms, and the number texts and rules of the original language.

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace ta::text {

// ---- Code page 932 (iconv "CP932": "－", "～", "①".."⑳" differ from SHIFT_JIS) ----
QString fromCp932(QByteArrayView bytes);
// Characters with no CP932 form become "?" (as the old platform wrote them).
QByteArray toCp932(QStringView text);
// Bytes the text takes in CP932: 1 for ASCII and half-width katakana, 2 otherwise.
int cp932Length(QStringView text);
// A field of a fixed-length record, cut by byte offset (0-based) and width, decoded on its own.
// Bytes past the end of the record read as absent (a short record gives a shorter field).
QString field(QByteArrayView record, int offset, int width);
// Pads or cuts a text to exactly `width` CP932 bytes (pads with blanks on the right;
// never splits a two-byte character: a cut that would, pads the last byte with a blank).
QByteArray fitCp932(QStringView text, int width);

// ---- Wide and narrow forms (StrConv vbWide / vbNarrow) ----
QString toWide(QStringView text);    // ASCII -> full-width, space -> U+3000, ｶﾞ -> ガ
QString toNarrow(QStringView text);  // the reverse: full-width -> ASCII, ガ -> ｶﾞ

// ---- Numbers ----
// Nearest integer, a half to the even neighbour (CInt/CLng and storing into an integer).
int64_t roundHalfEven(double value);
// Plain number-to-text (Str): one leading blank for a non-negative number, "-" otherwise.
QString str(double value);
QString str(int64_t value);
inline QString str(int value) { return str(static_cast<int64_t>(value)); }
// The Format patterns the system uses: "0", "00", "000", "0#", "00.0", "0.0", "##0.0",
// "#,###,##0", "#,##0" and similar digit/placeholder patterns with an optional fraction.
QString format(double value, QStringView pattern);
// One strict test of "reads as a number": blanks around, an optional sign, digits with an
// optional fraction. Never "1e3", "&H10", "1,000" or an empty text.
bool isNumeric(QStringView text);
// Val-like reading for texts already known numeric; nullopt when isNumeric fails.
std::optional<double> toNumber(QStringView text);
std::optional<int64_t> toInteger(QStringView text);  // the number must be whole

}  // namespace ta::text
