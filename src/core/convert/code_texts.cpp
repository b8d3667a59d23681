/*
 * Turns code values into the short texts that screens show, and a few texts or rates into codes
 * and points. Most functions hand a small literal table to fromTable, which reads the code through
 * WholeNumber, so an integer and a text of digits find the same entry. Where codes form bands
 * instead, the function compares in a fixed order and the first match decides. No function depends
 * on another's having run before; the only lasting state is the constant letter and circled-number
 * tables, built at first use.
 */
#include "core/convert/code_texts.h"

#include "core/convert/field_value.h"
#include "platform/text/text.h"
#include "platform/ui/messages.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace ta::core {
namespace {

using CodeText = std::pair<int, const char16_t*>;

// Searches the table from the front and returns the first match. A Null, a fraction or a text that
// is no number has no whole number and gives `otherwise`, just as an unlisted code does.
QString fromTable(const QVariant& code, std::initializer_list<CodeText> table,
                  const QString& otherwise = QString()) {
    const auto n = WholeNumber(code);
    if (!n) return otherwise;
    for (const auto& [c, text] : table) {
        if (c == *n) return text::literal(text);
    }
    return otherwise;
}

}  // namespace

QString TrainingArrowText(const QVariant& code) {
    return fromTable(code,
                     {{1, u"一変"}, {2, u"平行"}, {3, u"下降"}, {4, u"良化"}, {5, u"下降気味"}});
}

// Strips only the half-width blank U+0020 from both ends; full-width blanks and tabs stay, which a
// general trim would remove.
QString TrimOrEmpty(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return QString();
    const QString s = value.toString();
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && s[begin] == u' ') ++begin;
    while (end > begin && s[end - 1] == u' ') --end;
    // For a text of blanks alone `begin` has already reached `end`, so the length is 0 and the
    // result is empty.
    return s.mid(begin, end - begin);
}

QString CornerPositionText(const QVariant& code) {
    return fromTable(code, {{1, u"最内"}, {2, u"内"}, {3, u"中"}, {4, u"外"}, {5, u"大外"}});
}

QString PredictionMarkText(const QVariant& code) {
    return fromTable(code, {{0, u""}, {1, u"◎"}, {2, u"○"}, {3, u"▲"}, {4, u"△"}, {5, u"×"}});
}

QString JrdbAptitudeMarkText(const QVariant& code) {
    return fromTable(code, {{0, u""}, {1, u"◎"}, {2, u"○"}, {3, u"△"}});
}

QString CourseUsageText(int32_t raceDate, const QVariant& trackCode, const QVariant& courseCode) {
    // Dates as yyyymmdd integers sort in calendar order, so a plain comparison serves: 19950512
    // gives no text, 19950513 goes on.
    if (raceDate < 19950513) return QString();
    const auto track = WholeNumber(trackCode);
    // Same upper limit as the turf band in SurfaceText: track codes from 23 on have no course
    // usage, nor has a missing one.
    if (!track || *track > 22) return QString();
    return fromTable(courseCode, {{1, u"Aｺｰｽ使用"},
                                  {2, u"Bｺｰｽ使用"},
                                  {3, u"Cｺｰｽ使用"},
                                  {4, u"Dｺｰｽ使用"},
                                  {5, u"A1ｺｰｽ使用"},
                                  {6, u"A2ｺｰｽ使用"}});
}

QString ProgressLapText(const QVariant& code) {
    return fromTable(code, {{1, u"逆"}, {2, u"１週"}, {3, u"逆１週"}, {4, u"２週"}});
}

QString ProgressPointText(const QVariant& code) {
    return fromTable(code, {{0, u"スタンド前"},
                            {1, u"向正面"},
                            {2, u"２角"},
                            {3, u"３角"},
                            {4, u"４角"},
                            {5, u"ﾀｽｷ"},
                            {6, u"ﾊﾞﾝｹｯﾄ"},
                            {7, u"水濠"},
                            {8, u"大竹柵"},
                            {9, u"大土塁"},
                            {10, u"赤レンガ"},
                            {11, u"発馬"},
                            {12, u"１角"},
                            {13, u"大いけ垣"}});
}

// The text must be exactly the one character; a blank beside it gives 0.
int RunningStyleCodeFromText(QStringView text) {
    if (text == u"逃") return 1;
    if (text == u"先") return 2;
    if (text == u"差") return 3;
    if (text == u"追") return 4;
    return 0;
}

QString WeightChangeText(const QVariant& change) {
    const auto n = WholeNumber(change);
    if (!n) return QString();
    const auto w = static_cast<int16_t>(*n);
    // The sign is taken off in int, where even -32768 has a positive counterpart.
    const QString digits = QString::number(w < 0 ? -int{w} : int{w});
    if (w == 0) return QStringLiteral("  0");
    // One- and two-digit changes come out three characters wide, so they line up in a column: 5
    // gives " +5", 12 gives "+12", -9 gives " -9". Three digits take four characters, as in
    // "+100".
    if (w >= 10) return u'+' + digits;
    if (w >= 1) return QStringLiteral(" +") + digits;
    if (w >= -9) return QStringLiteral(" -") + digits;
    return u'-' + digits;
}

QString BlinkerText(const QVariant& flag) {
    return fromTable(flag, {{1, u"Ｂ"}}, QStringLiteral(u"ﾅｼ"));
}

QString AptitudeMarkText(const QVariant& grade) {
    return fromTable(grade, {{0, u"？"}, {1, u"◎"}, {2, u"○"}, {3, u"▲"}, {4, u"×"}});
}

// Steps of 25 points from 250 up to 500, tested from the top so that the first bound met decides.
// Bounds from 1500 up belong to the higher step and those from 1250 down to 250 to the lower: 1500
// gives 400, but 1250 gives 350 and 1251 gives 375.
int JockeyPointsFromWinRate(int r, ui::Messages& messages) {
    if (r >= 2500) return 500;
    if (r >= 2250) return 475;
    if (r >= 2000) return 450;
    if (r >= 1750) return 425;
    if (r >= 1500) return 400;
    if (r > 1250) return 375;
    if (r > 1000) return 350;
    if (r > 750) return 325;
    if (r > 500) return 300;
    if (r > 250) return 275;
    if (r >= 0) return 250;
    // The negative values -1 and -2 are markers with points of their own, not rates; they get here
    // because the test above takes everything from 0 up.
    if (r == -1) return 0;
    if (r == -2) return 200;
    messages.show(QStringLiteral("err"));
    return 0;
}

QString RunningStyleText(const QVariant& code) {
    return fromTable(code, {{0, u"？"}, {1, u"逃"}, {2, u"先"}, {3, u"差"}}, QStringLiteral(u"追"));
}

QString PaceLetter(const QVariant& pace) {
    const auto p = WholeNumber(pace);
    // 255 has to be tested before the bands, which would otherwise call it S. An empty optional
    // equals no number, so a Null pace passes every test and ends at S.
    if (p == 255) return QStringLiteral("?");
    if (p && *p <= 40) return QStringLiteral("H");
    if (p && *p <= 60) return QStringLiteral("M");
    return QStringLiteral("S");
}

QString PaceText(const QVariant& pace) {
    // ペース is a Single: 30.5 lies in the Ｈ band, so compare as a real number.
    std::optional<double> p;
    if (pace.isValid() && !pace.isNull()) {
        bool ok = false;
        const double d = pace.toDouble(&ok);
        // A text that is no number, an infinity or a NaN leaves `p` empty and so ends in the last
        // band, as Null does.
        if (ok && std::isfinite(d)) p = d;
    }
    if (p == 255) return QStringLiteral(u"不明");
    if (p && *p <= 30) return QStringLiteral(u"超Ｈペース");
    if (p && *p <= 40) return QStringLiteral(u"Ｈペース");
    if (p && *p <= 60) return QStringLiteral(u"Ｍペース");
    // The only band whose upper bound is excluded: 60 is still Ｍ, 69.5 is Ｓ and 70 is already 超Ｓ.
    if (p && *p < 70) return QStringLiteral(u"Ｓペース");
    return QStringLiteral(u"超Ｓペース");
}

QString PaceTextFromCode(const QVariant& code) {
    return fromTable(code, {{1, u"Ｈペース"}, {2, u"Ｍペース"}, {3, u"Ｓペース"}});
}

QString BreedText(const QVariant& code) {
    return fromTable(code, {{1, u"サラ"}}, QStringLiteral(u"アラブ"));
}

QString SurfaceText(const QVariant& trackCode) {
    const auto t = WholeNumber(trackCode);
    // Zero is taken out first, or the test for codes below 23 would call it turf. A missing code
    // fails all three tests and gets the final text.
    if (t == 0) return QString();
    if (t && *t < 23) return QStringLiteral(u"芝");
    if (t && *t <= 29) return QStringLiteral(u"ダート");
    return QStringLiteral(u"障害");
}

// Walks the text by whole characters and asks for each one's CP932 length, so "Aあ1" keeps only
// "あ".
QString FullWidthOnly(QStringView text) {
    QString kept;
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is measured as one character; a high surrogate at the very end counts
        // alone, so the step never runs past the text.
        const qsizetype width = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QStringView ch = text.mid(i, width);
        if (text::cp932Length(ch) == 2) kept += ch;
        i += width;
    }
    return kept;
}

QString VenueShortName(const QVariant& venueCode) {
    static const char16_t* const kCentral = u"札函福新東中名京阪小";  // codes 1..10
    static const char16_t* const kLocal =
        u"門北岩帯旭盛水上三足宇高浦船大川金笠名紀園姫益山知佐荒津札函新名";  // codes 30..61
    // A card writes one in every earlier run's cell: each letter's text made once.
    static const std::array<QString, 62> kLetters = [] {
        std::array<QString, 62> letters;
        for (int c = 1; c <= 10; ++c) letters[size_t(c)] = QString(QChar(kCentral[c - 1]));
        for (int c = 30; c <= 61; ++c) letters[size_t(c)] = QString(QChar(kLocal[c - 30]));
        return letters;
    }();
    const auto c = WholeNumber(venueCode);
    // Codes 11 to 29 have no letter and must not reach the table, where their entries are empty;
    // the same test keeps the index inside its 62 entries. Code 45 reads kLocal[15], 川.
    if (c && ((*c >= 1 && *c <= 10) || (*c >= 30 && *c <= 61))) return kLetters[size_t(*c)];
    return QStringLiteral(" ");
}

QString CircledNumber(const QVariant& number) {
    static const std::array<QString, 21> kCircled = [] {
        std::array<QString, 21> circled;
        // U+2460 is ① and the circled numbers run on without a gap to ⑳ at U+2473, so k = 20 still
        // lands on the right character.
        for (int k = 1; k <= 20; ++k) circled[size_t(k)] = QString(QChar(char16_t(0x2460 + k - 1)));
        return circled;
    }();
    const auto n = WholeNumber(number);
    if (n && *n >= 1 && *n <= 20) return kCircled[size_t(*n)];
    // Numbers above 20 lie outside that run of characters and are written as plain digits.
    if (n && *n >= 21 && *n <= 24) return QString::number(*n);
    return QStringLiteral(u"　 ");
}

}  // namespace ta::core
