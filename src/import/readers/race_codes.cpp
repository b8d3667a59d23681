/*
 * Turns the character codes of a race record into the numbers and keys that the system stores.
 * Most conversions search a small constant table; venue and condition codes also compute some
 * results from their digits, and the track conversion picks one of two columns by the jump
 * indicator. A code that matches nothing goes through one helper, which shows a message and hands
 * back that conversion's default. So a caller gets a value in any case, and where the default is
 * also a listed value only the message tells them apart. No state is kept between calls.
 */
#include "import/readers/race_codes.h"

#include "platform/text/text.h"
#include "platform/ui/messages.h"

#include <array>
#include <optional>
#include <utility>

namespace ta::import {
namespace {

// One line of a code table. The code is a pointer to a string literal, which lives as long as the
// program, so the tables can be constexpr and own no memory.
template <typename Result>
struct Row {
    const char16_t* code;
    Result value;
};

// First row equal to the code character for character.
template <typename Result, size_t N>
std::optional<Result> Lookup(const std::array<Row<Result>, N>& table, QStringView code) {
    // The comparison covers the length too: one blank and two blanks are different codes, and a
    // shortened or padded code does not match.
    for (const Row<Result>& row : table)
        if (code == QStringView(row.code)) return row.value;
    return std::nullopt;
}

// Result is deduced from the fallback, so the type of the default passed in must be the
// conversion's return type. Nothing here remembers a reported code: each failed conversion calls
// show again.
template <typename Result>
Result Unlisted(ui::Messages& messages, const QString& text, Result fallback) {
    messages.show(text);
    return fallback;
}

// Two digit characters, as the service numbers its racecourses.
std::optional<int> TwoDigits(QStringView code) {
    // Must come first, since the next line reads both characters.
    if (code.size() != 2) return std::nullopt;
    const QChar a = code[0], b = code[1];
    // Only the ASCII digits pass; blanks and full-width digits give nullopt.
    if (a < u'0' || a > u'9' || b < u'0' || b > u'9') return std::nullopt;
    return (a.unicode() - u'0') * 10 + (b.unicode() - u'0');
}

// 場コード by the service's code 00..42; 0 where the system keeps no racecourse.
constexpr std::array<uint8_t, 43> kVenues = {8,  9,  7,  10, 5,  6,  3,  4,  1,  2,   // 00..09
                                             44, 45, 43, 42, 32, 34, 33, 0,  31, 47,  // 10..19
                                             46, 56, 40, 55, 57, 41, 54, 39, 37, 36,  // 20..29
                                             38, 49, 52, 35, 48, 58, 59, 50, 53, 51,  // 30..39
                                             61, 60, 30};                             // 40..42

// "A" stands among the digits where its value 24 continues 21 to 23. The order has no effect on
// the search, as no code occurs twice.
constexpr std::array<Row<int>, 11> kRaceTypes = {{{u"0", 30},
                                                  {u"1", 11},
                                                  {u"2", 12},
                                                  {u"3", 13},
                                                  {u"4", 14},
                                                  {u"5", 21},
                                                  {u"6", 22},
                                                  {u"7", 23},
                                                  {u"A", 24},
                                                  {u"8", 18},
                                                  {u"9", 19}}};

// One course number with its result for a flat race and for a jump race.
struct TrackRow {
    int course;
    int flat;  // 0: not listed
    // 0 means not listed here as well, as for the courses 20 and 120.
    int jump;
};
// Each course number occurs once, so the first match is the only one. A new row must keep to that,
// because the search stops at the first match even when its value is 0.
constexpr std::array<TrackRow, 16> kTracks = {{{0, 24, 52},
                                               {10, 23, 52},
                                               {15, 0, 56},
                                               {20, 29, 0},
                                               {100, 17, 54},
                                               {101, 18, 55},
                                               {102, 20, 59},
                                               {104, 0, 51},
                                               {105, 21, 58},
                                               {106, 0, 57},
                                               {110, 11, 53},
                                               {111, 12, 53},
                                               {112, 14, 57},
                                               {113, 53, 53},
                                               {115, 15, 58},
                                               {120, 10, 0}}};

// The codes that do not follow the "nn000" pattern. None of them ends in "000", so they cannot
// clash with it.
constexpr std::array<Row<int>, 4> kConditions = {
    {{u"00001", 701}, {u"00002", 702}, {u"00003", 703}, {u"00004", 999}}};

// Many codes share "000", so a stored symbol cannot be turned back into the service's code. "999",
// the default for an unknown code, is not among the values.
constexpr std::array<Row<const char16_t*>, 37> kRaceSymbols = {
    {{u"  ", u"000"}, {u"00", u"000"}, {u"01", u"M00"}, {u"02", u"000"}, {u"03", u"020"},
     {u"04", u"A00"}, {u"05", u"B00"}, {u"06", u"D00"}, {u"07", u"F00"}, {u"08", u"000"},
     {u"09", u"E00"}, {u"10", u"A20"}, {u"11", u"C00"}, {u"12", u"000"}, {u"13", u"A01"},
     {u"14", u"000"}, {u"15", u"G00"}, {u"16", u"H00"}, {u"17", u"I00"}, {u"18", u"J00"},
     {u"19", u"K00"}, {u"20", u"L00"}, {u"21", u"001"}, {u"22", u"000"}, {u"23", u"000"},
     {u"24", u"000"}, {u"25", u"000"}, {u"26", u"000"}, {u"27", u"000"}, {u"28", u"030"},
     {u"29", u"N00"}, {u"30", u"001"}, {u"31", u"004"}, {u"32", u"003"}, {u"33", u"040"},
     {u"34", u"000"}, {u"35", u"000"}}};

// A blank is a listed code with the value 0, which is also the default; only an unknown code shows
// a message.
constexpr std::array<Row<int>, 7> kGrades = {
    {{u" ", 0}, {u"0", 1}, {u"1", 2}, {u"2", 3}, {u"3", 6}, {u"4", 7}, {u"5", 8}}};

// As with the grades, the blank code gives the default's 0 without a message, but here it must be
// two blanks.
constexpr std::array<Row<int>, 6> kWeightTypes = {
    {{u"  ", 0}, {u"00", 2}, {u"01", 3}, {u"02", 1}, {u"03", 4}, {u"90", 5}}};

// The digit plus 1, which leaves 0 free for an unknown code.
constexpr std::array<Row<int>, 4> kGoings = {{{u"0", 1}, {u"1", 2}, {u"2", 3}, {u"3", 4}}};

// The digit plus 1 only up to "4"; "5" gives 7, so arithmetic cannot replace the table.
constexpr std::array<Row<int>, 6> kWeathers = {
    {{u"0", 1}, {u"1", 2}, {u"2", 3}, {u"3", 4}, {u"4", 5}, {u"5", 7}}};

const QString kTrackError = QStringLiteral("トラックコードエラー：");

// Any indicator other than 0 counts as jumps, the same test that picks the column. 17 and 54 are
// also the values of course 100.
int TrackDefault(int jumpIndicator) {
    return jumpIndicator == 0 ? 17 : 54;
}

// An optional, because 0 is a valid digit and could not mark a failure.
std::optional<int> Digit(QChar c) {
    if (c < u'0' || c > u'9') return std::nullopt;
    return c.unicode() - u'0';
}

}  // namespace

int ConvertVenueCode(QStringView code, ui::Messages& messages) {
    if (const std::optional<int> n = TwoDigits(code)) {
        // The size test guards the index. Code "10" gives 44; "17", the one 0 in the table, falls
        // through to the next test and gives 117.
        if (*n < static_cast<int>(kVenues.size()) && kVenues[size_t(*n)] != 0)
            return kVenues[size_t(*n)];
        // Listed by the service, but no racecourse of the system: kept out without a word.
        if (*n == 17 || (*n >= 43 && *n <= 71) || *n == 90 || *n == 91 || *n == 99) return 100 + *n;
    }
    // Reached by anything but two digits and by numbers in neither list, such as "72" or "98". 255
    // lies above the largest computed value, 199.
    return Unlisted(messages, QStringLiteral("競馬場コードエラー：") + code.toString(), 255);
}

int ConvertRaceTypeCode(QStringView code, ui::Messages& messages) {
    if (auto value = Lookup(kRaceTypes, code)) return *value;
    // 99 is no value of the table, so an unknown type stays recognisable in the data.
    return Unlisted(messages, QStringLiteral("競走種別コードエラー：") + code.toString(), 99);
}

int ConvertTrackCode(int jumpIndicator, int courseNumber, ui::Messages& messages) {
    for (const TrackRow& row : kTracks) {
        if (row.course != courseNumber) continue;
        const int value = jumpIndicator == 0 ? row.flat : row.jump;
        // A 0 leaves the loop for the message: course 110 gives 11 flat and 53 over jumps, but
        // course 15 in a flat race is reported and gives 17.
        if (value != 0) return value;
        break;
    }
    return Unlisted(messages, kTrackError + text::str(courseNumber), TrackDefault(jumpIndicator));
}

int ConvertTrackCode(int jumpIndicator, QStringView courseDigits, ui::Messages& messages) {
    if (courseDigits.size() == 3) {
        const auto hundreds = Digit(courseDigits[0]);
        const auto tens = Digit(courseDigits[1]);
        // Only the third character may be blank: "11 " becomes 110, while a blank in the first or
        // second place is an error.
        const auto units = courseDigits[2] == u' ' ? std::optional<int>(0) : Digit(courseDigits[2]);
        // Tests whether the digits are present, not their values, so "000" passes as course 0.
        if (hundreds && tens && units)
            return ConvertTrackCode(jumpIndicator, *hundreds * 100 + *tens * 10 + *units, messages);
    }
    return Unlisted(messages, kTrackError + courseDigits.toString(), TrackDefault(jumpIndicator));
}

int ConvertConditionCode(QStringView code, ui::Messages& messages) {
    // The exact codes come first, then the pattern, whose size test guards the slicing. "03000"
    // gives 3 and "20000" gives 20; "02000" and "21000" are out of range and are reported.
    if (auto value = Lookup(kConditions, code)) return *value;
    // "nn000" for the classes 03 to 20.
    if (code.size() == 5 && code.sliced(2) == u"000")
        if (const std::optional<int> n = TwoDigits(code.first(2)); n && *n >= 3 && *n <= 20)
            return *n;
    return Unlisted(messages, QStringLiteral("条件コードエラー：") + code.toString(), 0);
}

QString ConvertRaceSymbolCode(QStringView code, ui::Messages& messages) {
    // Copies the literal up to its terminating null into a string of its own.
    if (auto value = Lookup(kRaceSymbols, code)) return QString::fromUtf16(*value);
    return Unlisted(messages, QStringLiteral("競走記号変換コードエラー：") + code.toString(),
                    QStringLiteral("999"));
}

int ConvertGradeCode(QStringView /*first*/, QStringView second, ui::Messages& messages) {
    if (auto value = Lookup(kGrades, second)) return *value;
    return Unlisted(messages, QStringLiteral("グレードエラー：") + second.toString(), 0);
}

int ConvertWeightTypeCode(QStringView code, ui::Messages& messages) {
    if (auto value = Lookup(kWeightTypes, code)) return *value;
    return Unlisted(messages, QStringLiteral("重量種別エラー：") + code.toString(), 0);
}

int ConvertGoingCode(QStringView code, ui::Messages& messages) {
    if (auto value = Lookup(kGoings, code)) return *value;
    return Unlisted(messages, QStringLiteral("馬場エラー：") + code.toString(), 0);
}

int ConvertWeatherCode(QStringView code, ui::Messages& messages) {
    if (auto value = Lookup(kWeathers, code)) return *value;
    return Unlisted(messages, QStringLiteral("天候エラー：") + code.toString(), 0);
}

}  // namespace ta::import
