/*
 * Breaks, cuts or narrows text for a box by adding up the advances of its characters, which come
 * from a TextMeasure. FitToBox builds on the rest: it wraps first, and only where that result will
 * not do does it measure each paragraph whole and narrow or cut it. Widths are in twips, and the
 * tests against a box's edge allow kSlack.
 */
#include "platform/report/text_wrap.h"

#include <algorithm>

namespace ta::report {

namespace {

// Rounding of twips sums must not push an exactly fitting character over the edge.
constexpr double kSlack = 0.01;

// Code units of the character at `at`: 2 for a complete surrogate pair, otherwise 1, so a stray
// surrogate still moves the callers' loops forward.
qsizetype CharLength(QStringView text, qsizetype at) {
    return (text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate())
               ? 2
               : 1;
}

void BreakParagraph(QStringView para, double width, const FontSpec& font,
                    const TextMeasure& measure, QStringList& out) {
    // An empty paragraph still takes up a line; FitToBox's comparison of counts relies on it.
    if (para.isEmpty()) {
        out << QString();
        return;
    }
    qsizetype start = 0;
    double used = 0;
    for (qsizetype i = 0; i < para.size();) {
        const qsizetype n = CharLength(para, i);
        const double w = measure.advanceTwips(para.mid(i, n), font);
        // The test i > start lets a line's first character through however wide it is. With a
        // width of 400 and characters of 200, three of them give a line of two and a line of one.
        if (i > start && used + w > width + kSlack) {
            out << para.mid(start, i - start).toString();
            start = i;
            used = 0;
        }
        used += w;
        i += n;
    }
    out << para.mid(start).toString();
}

// The paragraphs between the line ends (CR LF, LF or CR), empty ones kept: what splitting by
// the pattern \r\n|\n|\r gives, without a pattern match for every field of a sheet.
QStringList SplitLines(QStringView text) {
    QStringList out;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c != u'\r' && c != u'\n') continue;
        out << text.sliced(start, i - start).toString();
        // CR LF is one line end: stepping over the LF avoids an empty paragraph between the two.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    out << text.sliced(start).toString();
    return out;
}

// The text before its first line end.
QStringView FirstLine(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == u'\r' || text[i] == u'\n') return text.first(i);
    return text;
}

}  // namespace

double WidthOf(QStringView text, const FontSpec& font, const TextMeasure& measure) {
    double used = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = CharLength(text, i);
        used += measure.advanceTwips(text.mid(i, n), font);
        i += n;
    }
    return used;
}

bool IsHalfWidth(char32_t c) {
    return c < 0x100 || (c >= 0xFF61 && c <= 0xFF9F) || c == 0x203E || c == 0x2122;
}

double CellMeasure::advanceTwips(QStringView character, const FontSpec& font) const {
    const char32_t c = character.isEmpty() ? 0 : character.toUcs4().value(0);
    const double em = font.points * 20.0;
    return IsHalfWidth(c) ? em / 2 : em;
}

QStringList WrapPerCharacter(const QString& text, double widthTwips, const FontSpec& font,
                             const TextMeasure& measure) {
    QStringList out;
    if (text.isEmpty()) return out;
    for (const QString& para : SplitLines(text))
        BreakParagraph(para, widthTwips, font, measure, out);
    return out;
}

QString CutToWidth(const QString& text, double widthTwips, const FontSpec& font,
                   const TextMeasure& measure) {
    const QStringView first = FirstLine(text);
    double used = 0;
    for (qsizetype i = 0; i < first.size();) {
        const qsizetype n = CharLength(first, i);
        used += measure.advanceTwips(first.mid(i, n), font);
        // Unlike BreakParagraph, this may keep nothing: a first character wider than the box gives
        // an empty string.
        if (used > widthTwips + kSlack) return first.left(i).toString();
        i += n;
    }
    return first.size() == text.size() ? text : first.toString();
}

FittedLines FitToBox(const QString& text, const QSizeF& boxTwips, const FontSpec& font,
                     const TextMeasure& measure) {
    FittedLines out;
    out.lines = WrapPerCharacter(text, boxTwips.width(), font, measure);
    const QStringList paragraphs = text.isEmpty() ? QStringList() : SplitLines(text);
    const double line = measure.lineTwips(font);
    // With lines of 200 twips, a box 290 tall counts as one-line, since the second line needs
    // about 300 to show by half.
    const bool oneLineBox = LinesShown(2, line, boxTwips.height()) < 2;
    const bool wrappedFit = out.lines.size() * line <= boxTwips.height() + kSlack;
    // Every paragraph gives at least one line, so equal counts mean that nothing was wrapped.
    if (out.lines.size() == paragraphs.size() || wrappedFit ||
        (paragraphs.size() == 1 && !oneLineBox)) {
        out.scales.assign(out.lines.size(), 1.0);
        return out;
    }
    out.lines.clear();
    for (const QString& para : paragraphs) {
        const double natural = WidthOf(para, font, measure);
        if (natural <= boxTwips.width() + kSlack) {
            out.lines << para;
            out.scales.push_back(1.0);
            continue;
        }
        // A paragraph of 1000 in a box of 800 prints whole at 0.8. One of 2000 would need 0.4, so
        // it is held at 0.6 and cut at 800 / 0.6, about 1333 before narrowing.
        const double scale = std::max(kNarrowestScale, boxTwips.width() / natural);
        out.lines << CutToWidth(para, boxTwips.width() / scale, font, measure);
        out.scales.push_back(scale);
    }
    return out;
}

int LinesShown(int lineCount, double lineTwips, double heightTwips) {
    // A pitch of zero or less leaves no height to test against, so all lines count as shown.
    if (lineTwips <= 0) return lineCount;
    int shown = 0;
    while (shown < lineCount && shown * lineTwips + lineTwips / 2 <= heightTwips + kSlack) ++shown;
    return shown;
}

}  // namespace ta::report
